/*
 * Builds controls for the interchange dialogs and runs their import file picker, which keeps its
 * state in the caller's strings and in ConfigStore.
 */
#include "interchange/dlgparts.h"

#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "config/cfgstore.h"

wxButton* NewBoldButton(wxWindow* parent, int id, const wxString& text, const wxPoint& pos, const wxSize& size,
                        const wxString& tip)
{
    auto* b = new wxButton(parent, id, text, pos, size);
    b->SetFont(Font13Bold);
    b->SetToolTip(tip);
    return b;
}

wxStaticText* NewCentredLabel(wxWindow* parent, const wxString& text, int x, int y, const wxFont& font)
{
    wxStaticText* t = NewFittedLabel(parent, text, wxPoint(x, y), font);
    // The width is known only once the label has been fitted to its text, so it is placed at x
    // first and then moved: 101 pixels wide and centred on 200, it starts at 150.
    t->Move(x - t->GetSize().GetWidth() / 2, y);
    return t;
}

void BrowseForImport(wxWindow* parent, const wxString& key, const wxString& filter, wxString& dir, wxString& file,
                     wxTextCtrl* path)
{
    const wxString cwd = wxGetCwd();
    // A folder the caller already holds wins over the stored one, so browsing again starts from
    // the last choice.
    if (dir.empty())
        dir = ConfigStore ? ConfigStore->Read(key + "Path", cwd) : cwd;
    if (file.empty())
        file = ConfigStore ? ConfigStore->Read(key + "File", wxString()) : wxString();
    wxFileDialog pick(parent, "Select Import File", dir, file, filter, wxFD_OPEN);
    if (pick.ShowModal() == wxID_OK) {
        dir = pick.GetDirectory();
        file = pick.GetFilename();
        if (path)
            path->SetValue(pick.GetPath());
        if (ConfigStore) {
            ConfigStore->Write(key + "Path", dir);
            ConfigStore->Write(key + "File", file);
        }
    }
    // Reached after OK and cancel alike, so relative paths keep their meaning.
    wxSetWorkingDirectory(cwd);
}
