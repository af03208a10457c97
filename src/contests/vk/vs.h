#pragma once
// The VK Shires module's place in the shell: its set-up, save, grid and
// statistics collector go into the VK Shires slot of the contest switches
// (app/contestmod.h).
void InstallVSModule();
