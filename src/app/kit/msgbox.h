#pragma once
// The program's message box and bell: what ShowMessage and RingBell use in
// the running program (installed by InstallWindowServices).
#include <wx/string.h>

#include "store/msgsink.h"

class wxDialog;
class wxWindow;

// The box ShowMessage shows: the style's icon (error, warning, question,
// information; GTK 3's own message box shows none), the text and the style's
// buttons (OK or Yes and No, and Cancel), the default one holding the
// keyboard (wxNO_DEFAULT, wxCANCEL_DEFAULT choose it); Esc answers Cancel,
// else No, else OK. Shown, it comes in front unless another application has
// the keyboard. ShowModal returns the button's id (wxID_OK, wxID_YES, ...).
wxDialog* NewMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style);

// The program's window a message or notice without a window of its own
// stands over: the newest modal dialog it shows, else its main window (shown
// or about to be), else none.
wxWindow* WindowInFront();

// Shows the message in that box, modally; returns the button pressed (wxOK,
// wxYES, wxNO, wxCANCEL).
int PresentMessageBox(const ShownMessage& message, wxWindow* parent);
// The system's bell.
void RingSystemBell();
