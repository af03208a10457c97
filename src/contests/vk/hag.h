#pragma once
// The Harry Angel Sprint module's place in the shell: its set-up, save and
// grid members go into the contest's slot of the contest switches.
void InstallHAModule();
