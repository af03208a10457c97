/*
 * Builds a modal dialog that collects the entrant's details, writes a contest entry file through
 * WriteTTEntry and offers it for viewing. The constructor connects the events alone; DoTTPrint
 * must run before the dialog is shown, because the output handler reads controls made there. The
 * configuration and the category choice decide outPath_, which the view and output handlers share.
 * Entrant texts are read from the configuration store and go back to it when output is requested.
 */
#include "contests/vk/entrydlg_tt.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "app/kit/msgbox.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vk/ttprint_rules.h"
#include "contests/vk/ttrun.h"
#include "store/appstate.h"
#include "store/fileview.h"
#include "store/globls.h"

namespace {

constexpr int IdOutput = 6149, IdCancel = 6150, IdView = 6151, IdCatg = 6152;

const char* const kAdrsKeys[5] = {"/Global/Adrs1", "/Global/Adrs2", "/Global/Adrs3", "/Global/Adrs4",
                                  "/Global/Adrs5"};

// A missing store and a missing key both read as an empty string, so the fields then start blank.
wxString ReadKey(const char* key)
{
    return ConfigStore ? ConfigStore->Read(key, wxString()) : wxString();
}

void WriteKey(const char* key, const wxString& value)
{
    if (ConfigStore)
        ConfigStore->Write(key, value);
}

wxStaticText* Label(wxWindow* parent, const wxString& text, const wxPoint& pos, const wxFont& font)
{
    auto* t = new wxStaticText(parent, wxID_ANY, text, pos);
    t->SetFont(font);
    return t;
}

// Tests for a value above zero, while the operators box and the entrant's multiOp flag test for
// non-zero; the call sign's suffix, the category list and the file name follow this one.
bool MultiTx()
{
    return CurCnfgRec.multiOp > 0;
}

}  // namespace

TTPrintDialog::TTPrintDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Trans-Tasman File Output", wxDefaultPosition, wxSize(600, 550),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    Bind(wxEVT_BUTTON, &TTPrintDialog::OnButtonOutput, this, IdOutput);
    Bind(wxEVT_BUTTON, &TTPrintDialog::OnButtonCancel, this, IdCancel);
    Bind(wxEVT_BUTTON, &TTPrintDialog::OnButtonView, this, IdView);
    Bind(wxEVT_CHOICE, &TTPrintDialog::OnCatgChoice, this, IdCatg);
    CentreOnParent();
}

void TTPrintDialog::DoTTPrint()
{
    const wxFont saved = GetFont();
    const wxString ownCall = CnfgText(CurCnfgRec.ownCall);
    auto* heading = Label(this, "VK/trans-Tasman Contest Log Output", wxPoint(0, 20), Font13Bold);
    // Centred about x = 300, half the dialog's width of 600. This waits until Label has set the
    // font, as the width depends on it: a heading 240 wide lands at x = 180.
    heading->Move(300 - heading->GetSize().x / 2, 20);
    // Where the category leaves no choice, catgChoice stays null, and later code takes choice 0
    // and the configured category name instead.
    if (TTHasCategoryChoice(CnfgText(CurCnfgRec.catgName))) {
        Label(this, "Select Category for Log:", wxPoint(220, 60), Font11Bold);
        wxArrayString items;
        for (const TTCategory& c : TTCategories(MultiTx()))
            items.Add(c.text);
        catgChoice = new wxChoice(this, IdCatg, wxPoint(220, 80), wxSize(200, -1), items);
        catgChoice->SetFont(Font11Bold);
        catgChoice->SetSelection(TTDefaultCategory(MultiTx()));
    }
    Label(this, "Call Sign:", wxPoint(70, 60), Font11Bold);
    Label(this, ownCall + (MultiTx() ? " (MultiTX)" : ""), wxPoint(70, 80), Font11Bold);
    Label(this, "Name:", wxPoint(70, 100), Font11Bold);
    nameCtrl = new wxTextCtrl(this, wxID_ANY, ReadKey("/Global/Name"), wxPoint(70, 120), wxSize(350, -1));
    nameCtrl->SetToolTip("Enter your name.");
    Label(this, "Address:", wxPoint(70, 140), Font11Bold);
    for (int i = 0; i < 5; ++i)
        adrsCtrl[i] = new wxTextCtrl(this, wxID_ANY, ReadKey(kAdrsKeys[i]), wxPoint(70, 160 + 20 * i),
                                     wxSize(350, -1));
    adrsCtrl[0]->SetToolTip("Enter your mailing address.");
    Label(this, "e-Mail:", wxPoint(70, 270), Font11Bold);
    emailCtrl = new wxTextCtrl(this, wxID_ANY, ReadKey("/Global/eMail"), wxPoint(70, 290), wxSize(350, -1));
    emailCtrl->SetToolTip("Enter your e-mail address.");
    if (CurCnfgRec.multiOp != 0) {
        Label(this, "Enter operators (one per line):", wxPoint(70, 330), Font11Bold);
        oprtrsCtrl = new wxTextCtrl(this, wxID_ANY, ReadOperators(DbPath), wxPoint(70, 350), wxSize(280, 80),
                                    wxTE_MULTILINE);
        oprtrsCtrl->SetFont(Font11Bold);
    }
    auto* output = new wxButton(this, IdOutput, "Create &File", wxPoint(450, 170), wxSize(120, 50));
    output->SetFont(Font13Bold);
    output->SetToolTip("Press to create log output file.");
    output->SetDefault();
    auto* cancel = new wxButton(this, IdCancel, "&Cancel", wxPoint(450, 370), wxSize(120, 50));
    cancel->SetFont(Font13Bold);
    cancel->SetToolTip("Press to exit without creating file.");
    if (oprtrsCtrl)
        oprtrsCtrl->SetFocus();
    SetFont(saved);
    // Setting the selection in code raises no choice event, so the first file lookup is made here,
    // once catgChoice exists.
    ShowCategoryFile();
}

// Works out outPath_ for the present choice and rebuilds the view controls to match. It runs at
// layout and again at each category change, so it must cope with those controls being absent or
// present.
void TTPrintDialog::ShowCategoryFile()
{
    const int choice = catgChoice ? catgChoice->GetSelection() : 0;
    const wxString name = TTEntryFileName(CnfgText(CurCnfgRec.ownCall), CnfgText(CurCnfgRec.catgName), MultiTx(),
                                          choice, &refusal_);
    outPath_ = name.empty() ? wxString() : TrimRight(DbPath) + "/" + name;
    // The old controls go first and their pointers are cleared, so the early return below leaves
    // neither another category's file on show nor a pointer to a destroyed window.
    for (wxWindow** w : {reinterpret_cast<wxWindow**>(&viewLabel_), reinterpret_cast<wxWindow**>(&viewButton_),
                         reinterpret_cast<wxWindow**>(&fileLabel_)})
        if (*w) {
            (*w)->Destroy();
            *w = nullptr;
        }
    // outPath_ keeps its value even when the file does not exist yet.
    if (outPath_.empty() || !wxFileName::FileExists(outPath_) || !HaveFileViewer())
        return;
    viewLabel_ = Label(this, "View existing output file:", wxPoint(70, 460), Font13Bold);
    viewButton_ = new wxButton(this, IdView, "View", wxPoint(270, 450), wxSize(60, 40));
    viewButton_->SetFont(Font13Bold);
    viewButton_->SetToolTip("Press to view exiting log output file.");
    fileLabel_ = Label(this, outPath_, wxPoint(70, 490), FontDefault);
}

void TTPrintDialog::OnCatgChoice(wxCommandEvent&)
{
    ShowCategoryFile();
}

// Saves the entrant fields, fills the request from controls and configuration, and turns the
// outcome into whether the caller may go on. True means outPath_ holds the path returned by
// WriteTTEntry.
bool TTPrintDialog::WriteOutput()
{
    // Stored before the file is attempted, so what was typed is handed to the store even when the
    // writing fails.
    WriteKey("/Global/Name", nameCtrl->GetValue());
    for (int i = 0; i < 5; ++i)
        WriteKey(kAdrsKeys[i], adrsCtrl[i]->GetValue());
    WriteKey("/Global/eMail", emailCtrl->GetValue());

    TTEntryRequest q;
    q.folder = TrimRight(DbPath);
    q.catgName = CnfgText(CurCnfgRec.catgName);
    q.choice = catgChoice ? catgChoice->GetSelection() : 0;
    q.run = TTRunOfConfig();
    TTEntryTexts& t = q.texts;
    t.entrant.ownCall = CnfgText(CurCnfgRec.ownCall);
    t.entrant.catgName = q.catgName;
    t.entrant.multiOp = CurCnfgRec.multiOp != 0;
    t.entrant.name = nameCtrl->GetValue();
    t.entrant.email = emailCtrl->GetValue();
    for (int i = 0; i < 5; ++i)
        t.entrant.adrs[i] = adrsCtrl[i]->GetValue();
    t.entrant.today = ShortDateText(wxDateTime::Now().Format("%Y%m%d"));
    t.multiOp = CurCnfgRec.multiOp;
    t.qrpStn = CurCnfgRec.qrpStn != 0;
    t.fndtnLic = CurCnfgRec.fndtnLic != 0;
    t.category = catgChoice ? catgChoice->GetStringSelection() : q.catgName;
    t.operators = oprtrsCtrl ? oprtrsCtrl->GetValue() : wxString();

    const TTEntryResult r = WriteTTEntry(q);
    switch (r.outcome) {
    case TTEntryOutcome::Written:
        outPath_ = r.path;
        return true;
    case TTEntryOutcome::LogUnavailable:
        return false;   // told by the log opener
    // The user is told, yet the path is taken over and the result is true, so OnButtonOutput still
    // goes on to its own message.
    case TTEntryOutcome::OperatorsFailed:
        outPath_ = r.path;
        ShowMessage(r.message, "Create Log Output File", wxOK | wxICON_ERROR, this);
        return true;
    default:
        ShowMessage(r.message, "Create Log Output File", wxOK | wxICON_ERROR, this);
        return false;
    }
}

void TTPrintDialog::OnButtonOutput(wxCommandEvent&)
{
    if (!WriteOutput())
        return;
    wxString question = "Log printed to\n\n" + outPath_ + "\n\ntext format file!";
    if (HaveFileViewer())
        question += "\n\n      View Output File?";
    question += "\n\n(You should check the log and correct\n  it if necessary by editing the file.)";
    // Without a viewer the box has just an OK button, so the answer is not wxYES and the dialog
    // closes below.
    const long style = HaveFileViewer() ? wxYES_NO | wxICON_QUESTION : wxOK | wxICON_INFORMATION;
    if (ShowMessage(question, "Contest Log Output", style, this) == wxYES) {
        // OnButtonView is called directly and ends the modal loop itself, hence the return: a
        // second EndModal must not follow.
        wxCommandEvent view(wxEVT_BUTTON, IdView);
        OnButtonView(view);
        return;
    }
    EndModal(RetCancel);
}

// Reached from the View button and from OnButtonOutput; either way the dialog closes afterwards,
// with the same RetCancel code as an output not viewed.
void TTPrintDialog::OnButtonView(wxCommandEvent&)
{
    if (!outPath_.empty())
        ViewOutFile(this, outPath_, "VK/Trans Tasman Contest Log", true);
    EndModal(RetCancel);
}

void TTPrintDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}
