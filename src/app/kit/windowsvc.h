#pragma once
// Connects the store's window-free roads to the window side: the message box
// and bell of ShowMessage and RingBell, the output-file viewer of ViewOutFile,
// the busy notice of long passes (the
// reference tables' rebuilds, a rescoring), and tooltips shown only over the
// active window (tooltipguard.h), and buttons pressed by a key acting at once
// (buttonkeys.h), and every key read seen from the start, so that the keys
// typed ahead of any box are kept from it (WatchKeys, keyhandover.h). The
// application calls it once at start-up.
#include <wx/string.h>

void InstallWindowServices();
// Whether the operator may be typing into the application's main window:
// the application says so once the start's set-up is done, and no more
// while a set-up runs again. Meanwhile a message that asks nothing, with no
// dialog of the program in front, is told in a notice (MessageRoadFor).
void SetMainWindowInUse(bool inUse);
// The busy notice alone (part of InstallWindowServices).
void InstallBusyNotice();

class wxWindow;
// The notices of ShowNotice stand over the main window but never over
// `window` (the entry fields and the error line under them, which the
// operator types into and reads while they stand), and follow its place as
// the main window is moved or resized (NoticeRoom, PlaceNotices).
void KeepNoticesOff(wxWindow* window);

class wxTopLevelWindow;
// Shows `top` and lets the toolkit put it on the screen and the window
// manager hand it the keyboard (up to a few seconds), handling screen
// updates only: keys typed meanwhile stay queued, in order, for the window
// that has the keyboard once the caller's work is done.
void ShowAndAwaitKeyboard(wxTopLevelWindow* top);

// Keeps the place a top-level window was given before it is shown. GTK under
// a window manager that tells the windows' borders on request can map a
// window at the screen's corner instead of where it was asked to go (a
// dialog shown after the put-back question at start-up, whose box the
// manager let go before it was destroyed, does so): the first move reported
// after `top` is shown that finds it in the corner takes it to the asked
// place. Call it just before showing the window.
void KeepAskedPlace(wxTopLevelWindow* top);
