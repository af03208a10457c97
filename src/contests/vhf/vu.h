#pragma once
// The VHF-UHF Field Day module's place in the shell: set-up, save, grid and
// statistics go into its slots of the contest switches.
class TeskFrame;

void InstallVUModule();

// The activated-locator choice of the frame at y (rebuilt from "loctrs.txt").
void CreateVULoctrChoice(TeskFrame* frame, int y);
