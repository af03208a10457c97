#pragma once
// The VK/trans-Tasman module's place in the shell: its set-up, save and grid
// members, its statistics collector and entry-file dialog go into the
// VK/trans-Tasman slot of the contest switches (app/contestmod.h); the
// whole-log lists' hourly rescoring hook is its pass.
void InstallTTModule();
