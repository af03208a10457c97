#pragma once
// The DX contest modules' place in the shell: the set-up, save and grid
// members of Oceania DX, CQ WorldWide DX, CQ WPX, IARU HF and Japan
// International DX go into their slots of the contest switches.
void InstallDXModules();

// Polish DX and Russian DX: their members (spua.cpp) into their slots.
void InstallSPUAModules();
