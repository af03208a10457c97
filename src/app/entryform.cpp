#include "app/entryform.h"

#include <wx/fileconf.h>
#include <wx/stattext.h>

#include <wx/dialog.h>

#include "config/cfgstore.h"
#include "store/fileview.h"
#include "store/globls.h"
#include "store/msgsink.h"

wxString ReadEntrantKey(const char* key)
{
    return ConfigStore ? ConfigStore->Read(key, wxString()) : wxString();
}

void WriteEntrantKey(const char* key, const wxString& value)
{
    if (ConfigStore)
        ConfigStore->Write(key, value);
}

wxStaticText* PlacedLabel(wxWindow* parent, const wxString& text, const wxPoint& pos, const wxFont& font)
{
    auto* t = new wxStaticText(parent, wxID_ANY, text, pos);
    t->SetFont(font);
    return t;
}

void EndEntryOutput(wxDialog* dialog, const wxString& path, const wxString& viewerTitle, const wxString& note,
                    const wxString& tail)
{
    wxString question = "Log printed to\n\n" + path + "\n\ntext format file!" + note;
    if (HaveFileViewer())
        question += "\n\n      View Output File?";
    question += tail;
    const long style = HaveFileViewer() ? wxYES_NO | wxICON_QUESTION : wxOK | wxICON_INFORMATION;
    if (ShowMessage(question, "Contest Log Output", style, dialog) == wxYES)
        ViewOutFile(dialog, path, viewerTitle, true);
    // The dialog ends once, with the writer's result, whether the file was
    // viewed or not.
    dialog->EndModal(RetSaved);
}
