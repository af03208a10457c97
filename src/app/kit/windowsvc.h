#pragma once
// Connects the store's window-free roads to the window side: the message box
// and bell of ShowMessage and RingBell, the output-file viewer of ViewOutFile,
// the busy notice of long passes (the
// reference tables' rebuilds, a rescoring), and tooltips shown only over the
// active window (tooltipguard.h). The application calls it once at start-up.
void InstallWindowServices();
// The busy notice alone (part of InstallWindowServices).
void InstallBusyNotice();
