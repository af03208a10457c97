#include "app/entryform.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <wx/dialog.h>

#include "app/kit/fonts.h"
#include "config/cfgstore.h"
#include "config/confg.h"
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

const char* const EntrantNameKey = "/Global/Name";
const char* const EntrantEmailKey = "/Global/eMail";

const char* EntrantAdrsKey(int line)
{
    static const char* const keys[EntrantAdrsKeyCount] = {"/Global/Adrs1", "/Global/Adrs2", "/Global/Adrs3",
                                                          "/Global/Adrs4", "/Global/Adrs5"};
    return keys[line];
}

void WriteEntrantFields(const wxTextCtrl* name, const wxTextCtrl* const* adrs, int lines, const wxTextCtrl* email)
{
    WriteEntrantKey(EntrantNameKey, name->GetValue());
    for (int i = 0; i < lines; ++i)
        WriteEntrantKey(EntrantAdrsKey(i), adrs[i]->GetValue());
    if (email)
        WriteEntrantKey(EntrantEmailKey, email->GetValue());
}

EntrantTexts EntrantFromFields(const wxTextCtrl* name, wxTextCtrl* const (&adrs)[4], const wxTextCtrl* email)
{
    EntrantTexts e;
    e.ownCall = CnfgText(CurCnfgRec.ownCall);
    e.name = name->GetValue();
    e.email = email->GetValue();
    for (int i = 0; i < 4; ++i)
        e.adrs[i] = adrs[i]->GetValue();
    e.today = ShortDateText(wxDateTime::Now().Format("%Y%m%d"));
    return e;
}

void PlaceEntrantLabels(wxWindow* parent, const wxString& heading, const wxString& ownCall,
                        const EntrantLabelPlaces& at, const wxString& nameLabel)
{
    // Every entry dialog is 600 wide.
    auto* title = PlacedLabel(parent, heading, wxPoint(0, at.headingY), Font13Bold);
    title->Move(300 - title->GetSize().x / 2, at.headingY);
    PlacedLabel(parent, "Call Sign:", wxPoint(at.x, at.callY), Font11Bold);
    PlacedLabel(parent, ownCall, wxPoint(at.callX, at.callY), Font11Bold);
    PlacedLabel(parent, nameLabel, wxPoint(at.x, at.nameY), Font11Bold);
    PlacedLabel(parent, "Address:", wxPoint(at.x, at.adrsY), Font11Bold);
    PlacedLabel(parent, "eMail:", wxPoint(at.x, at.emailY), Font11Bold);
}

void PlaceEntrantFields(wxWindow* parent, const EntrantFieldPlaces& at, wxTextCtrl*& name, wxTextCtrl* (&adrs)[4],
                        wxTextCtrl*& email)
{
    name = new wxTextCtrl(parent, wxID_ANY, ReadEntrantKey(EntrantNameKey), wxPoint(at.x, at.nameY), wxSize(350, -1));
    name->SetToolTip("Enter your name.");
    for (int i = 0; i < 4; ++i)
        adrs[i] = new wxTextCtrl(parent, wxID_ANY, ReadEntrantKey(EntrantAdrsKey(i)),
                                 wxPoint(at.x, at.adrsY + at.adrsStep * i), wxSize(350, -1));
    adrs[0]->SetToolTip("Enter your mailing address.");
    email =
        new wxTextCtrl(parent, wxID_ANY, ReadEntrantKey(EntrantEmailKey), wxPoint(at.x, at.emailY), wxSize(350, -1));
}

wxStaticText* PlacedLabel(wxWindow* parent, const wxString& text, const wxPoint& pos, const wxFont& font)
{
    auto* t = new wxStaticText(parent, wxID_ANY, text, pos);
    t->SetFont(font);
    return t;
}

const char* const EntryCheckTail = "\n\n(You should check the log and correct\n  it if necessary by editing the file.)";

void EndEntryOutput(wxDialog* dialog, const wxString& path, const wxString& viewerTitle, const wxString& note,
                    const wxString& tail, int result)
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
    dialog->EndModal(result);
}

void ViewExistingOutput(wxDialog* dialog, const wxString& path, const wxString& viewerTitle)
{
    if (!path.empty())
        ViewOutFile(dialog, path, viewerTitle, true);
    dialog->EndModal(RetCancel);
}

void PlaceViewExisting(wxWindow* parent, int idView, const wxString& name, const wxString& path,
                       const wxPoint& labelAt, const wxPoint& buttonAt, wxStaticText*& label, wxButton*& button)
{
    if (path.empty() || !wxFileName::FileExists(path) || !HaveFileViewer())
        return;
    label = PlacedLabel(parent, "View existing output file:\n      " + name, labelAt, Font13Bold);
    button = new wxButton(parent, idView, "View", buttonAt, wxSize(60, 40));
    button->SetToolTip("Press to view existing log output file.");
}
