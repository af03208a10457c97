#pragma once
// interchange: the entry files and transfer files the whole-log view opens
// (the Cabrillo dialog and the ADIF dialog), and the output-file viewer they
// show files in.
#include <wx/string.h>

class wxWindow;

// Shows a file in the output-file viewer (ViewOutFile; nothing without one).
void ShowOutFile(wxWindow* parent, const wxString& path, const wxString& title, bool allowEdit);

// Puts the Cabrillo dialog and the ADIF dialog into the whole-log view's hooks.
void InstallInterchange();
