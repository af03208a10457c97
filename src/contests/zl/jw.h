#pragma once
// The Jock White Memorial Field Day module's place in the shell: its set-up,
// save and grid go into its slot of the contest switches (app/contestmod.h).
void InstallJWModule();

// The verdict on the contact in the entry fields as the last refresh of the
// logging grid left it: 0 acceptable, 1 repeat, -1 invalid. The save judges
// again from the fields at Enter with the grid's own function; this is what
// the grid showed.
extern int JWEntryStatus;
