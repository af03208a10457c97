#pragma once
// The station log's place in the shell: its set-up, save and grid members go
// into the station log's slot of the contest switches.
void InstallSLModule();
