#pragma once
// Connects the store's window-free roads to the window side: the message box
// and bell of ShowMessage and RingBell, and the busy notice of the reference
// tables' rebuilds. The application calls it once at start-up.
void InstallWindowServices();
