#pragma once
// The Remembrance Day module's place in the shell: its set-up, save and grid
// members go into the Remembrance Day slot of the contest switches (app/contestmod.h).
void InstallRDModule();
