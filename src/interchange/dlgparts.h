#pragma once
// The controls the interchange dialogs build alike: their buttons in the
// 13-point bold font, a heading centred on a point, and the import file's
// picker, which remembers its folder and file per contest.
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxButton;
class wxFont;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

wxButton* NewBoldButton(wxWindow* parent, int id, const wxString& text, const wxPoint& pos, const wxSize& size,
                        const wxString& tip);
// A label sized to its text in `font`, centred on x.
wxStaticText* NewCentredLabel(wxWindow* parent, const wxString& text, int x, int y, const wxFont& font);

// The open-file dialog "Select Import File": starts in `dir` (else the
// store's key + "Path", else the working directory) with `file` (else key +
// "File"); on OK keeps the choice in dir, file, the store and the path
// field. The working directory is the same afterwards.
void BrowseForImport(wxWindow* parent, const wxString& key, const wxString& filter, wxString& dir, wxString& file,
                     wxTextCtrl* path);
