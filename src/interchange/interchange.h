#pragma once
// interchange: the entry files and transfer files the whole-log view opens
// (the Cabrillo dialog and the ADIF dialog), and the output-file viewer they
// show files in.
#include <wx/string.h>

class wxWindow;

// The output-file viewer: shows a text file under a title, editable when
// allowed; the viewer's module installs it. Empty, nothing is shown.
using OutFileViewFn = void (*)(wxWindow* parent, const wxString& path, const wxString& title, bool allowEdit);
extern OutFileViewFn OutFileViewHook;

// Shows a file through the viewer hook (nothing while it is empty).
void ShowOutFile(wxWindow* parent, const wxString& path, const wxString& title, bool allowEdit);

// Puts the Cabrillo dialog and the ADIF dialog into the whole-log view's hooks.
void InstallInterchange();
