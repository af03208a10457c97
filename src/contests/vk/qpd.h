#pragma once
// The QRP Day module's place in the shell: its set-up, save and grid members
// go into the QRP Day slot of the contest switches (app/contestmod.h).
void InstallQDModule();
