#pragma once
// The John Moyle Field Day module's place in the shell: its set-up, save, grid,
// statistics, edit layout and entry-file dialog go into the John Moyle slot of
// the contest switches (app/contestmod.h).
void InstallJMModule();

// The repeat state of the contact in the entry fields as the last refresh of
// the logging grid left it: 1 a repeat, 0 new. The save judges again from the
// fields at Enter with the grid's own function; this is what the grid showed.
extern int JMEntryStatus;
