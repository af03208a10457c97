#pragma once
// The one road by which any part of the program shows a text file it wrote or
// is about to read (entry files, exported and imported files, the country
// lists): the output-file viewer, reached through a hook so that window-free
// code (the entry-file writers, the configuration's list buttons) can open it
// without depending on the window side. The application installs the viewer
// (app/kit/outfileview) at start-up; tests install a recorder.
#include <wx/string.h>

class wxWindow;

// Shows `path` under `title` (an empty title keeps the viewer's own) and lets
// the operator edit and save it when `allowEdit` is set. Modal; returns when
// the viewer is closed.
using FileViewer = void (*)(wxWindow* parent, const wxString& path, const wxString& title,
                            bool allowEdit);

// Installs the viewer (null removes it) and returns the previous one.
FileViewer SetFileViewer(FileViewer viewer);

// Whether a viewer is installed (dialogs offer viewing only then).
bool HaveFileViewer();

// Opens the installed viewer; without one nothing is shown and false comes back.
bool ViewOutFile(wxWindow* parent, const wxString& path, const wxString& title, bool allowEdit);
