#pragma once
// The ALARA module's place in the shell: its set-up, save and grid go into
// its slot of the contest switches (app/contestmod.h).
void InstallALModule();

// The repeat state of the contact in the entry fields as the last refresh of
// the logging grid left it: 1 a repeat, -1 a station the entrant may not
// work, 0 new. The save's own pass decides what is stored.
extern int ALEntryStatus;
