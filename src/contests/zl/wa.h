#pragma once
// The WARO Thelma Souper module's place in the shell: its set-up, save and
// grid go into its slot of the contest switches (app/contestmod.h).
void InstallWAModule();

// The verdict on the contact in the entry fields as the last refresh of the
// logging grid left it: 1 a repeat, -1 a station that may not be worked, 0
// acceptable. The save judges again from the fields at Enter with the grid's
// own function; this is what the grid showed.
extern int WAEntryStatus;
