#pragma once
// The output-file viewer as the entry-file dialogs reach it: shows the text
// file at `path` under `title`, modally, on `parent`. Empty until the viewer
// installs itself; a dialog whose viewer is not there offers no viewing.
#include <wx/string.h>

class wxWindow;

using OutFileViewFn = void (*)(wxWindow* parent, const wxString& path, const wxString& title);
extern OutFileViewFn OutFileViewHook;
