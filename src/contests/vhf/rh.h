#pragma once
// The Ross Hull module's place in the shell: set-up, save, grid and
// statistics go into its slots of the contest switches.
class TeskFrame;

void InstallRHModule();

// The activated-locator choice of the frame at y (rebuilt from "loctrs.txt").
void CreateRHLoctrChoice(TeskFrame* frame, int y);
