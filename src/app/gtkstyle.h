#pragma once
// What the program asks of GTK 3 directly, beyond what wxWidgets offers: the
// toolkit style its fixed geometry was laid out for, and the keyboard focus
// of a window that is not the active one. The calls are looked up at run
// time; where they are missing (another toolkit port) each does nothing.
class wxWindow;
class wxTextCtrl;

// Installs, once, a style sheet on the default screen that trims the padding
// and minimum heights of GTK 3's entries, buttons, radio and check items, so
// that controls given fixed pixel sizes show their whole text. Does nothing
// where the GTK 3 style calls are not present. Returns true once installed.
bool InstallCompactToolkitStyle();

// The style sheet itself (for tests and for reading).
const char* CompactToolkitStyleSheet();

// Gives an entry field the narrow inner padding of the style sheet's
// "narrow" entries: a field a few characters wide shows its whole text.
void UseNarrowEntryStyle(wxTextCtrl* field);

// The width of an entry field's text area (inside border and padding), in
// pixels; -1 when the toolkit cannot tell.
int EntryTextAreaWidth(wxTextCtrl* field);

// True when the top-level window holding w is the window the keyboard goes
// to (the active window of the desktop).
bool WindowIsActive(const wxWindow* w);

// Makes w the control of its top-level window that gets the keyboard once
// that window is active again, without activating or raising the window.
void SetFocusWhenActive(wxWindow* w);

// Gives w the keyboard now when its top-level window is the active one;
// otherwise only makes it the control that gets the keyboard once that window
// is active again (SetFocusWhenActive), so that the keyboard is never taken
// from the application or dialog the operator is using.
void FocusNowOrWhenActive(wxWindow* w);
