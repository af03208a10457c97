#pragma once
// The DX contest modules' place in the shell: the set-up, save and grid
// members of Oceania DX, CQ WorldWide DX, CQ WPX, IARU HF and Japan
// International DX go into their slots of the contest switches.
void InstallDXModules();
// ARRL International DX and ARRL 10-Meter (ar.cpp); InstallDXModules calls it.
void InstallARModules();

// Polish DX and Russian DX: their members (spua.cpp) into their slots.
void InstallSPUAModules();
