/*
 * Runs a shared dialog that collects the entrant's details and writes a contest log as an entry
 * file, with the differences between contests supplied by an EntryDialogForm. LayOutFields must
 * run before WriteOutput, because it creates the controls and settles the output path. Create File
 * then stores the details, reads the log, has the form's function build the text and writes it; a
 * failure leaves the dialog open. QPPrintDialog and HAPrintDialog only fill in the form.
 */
#include "contests/vk/entrydlg.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/entryform.h"
#include "app/kit/fonts.h"
#include "store/fileview.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vk/haprint_rules.h"
#include "contests/vk/qpprint_rules.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace {

// The index matches adrsCtrl and EntrantTexts::adrs. The keys are shared by the forms, so an
// address typed for one contest appears in the other.
const char* const kAdrsKeys[5] = {"/Global/Adrs1", "/Global/Adrs2", "/Global/Adrs3", "/Global/Adrs4",
                                  "/Global/Adrs5"};

// Without a configuration store the fields start empty, and WriteKey drops the values.
wxString ReadKey(const char* key)
{
    return ConfigStore ? ConfigStore->Read(key, wxString()) : wxString();
}

void WriteKey(const char* key, const wxString& value)
{
    if (ConfigStore)
        ConfigStore->Write(key, value);
}

// The parent window owns the label and destroys it, so callers need not keep the pointer.
wxStaticText* Label(wxWindow* parent, const wxString& text, const wxPoint& pos, const wxFont& font)
{
    auto* t = new wxStaticText(parent, wxID_ANY, text, pos);
    t->SetFont(font);
    return t;
}

}  // namespace

EntryFileDialog::EntryFileDialog(wxWindow* parent, const wxString& title, EntryDialogForm form)
    : TeskDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(600, 550),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      form_(std::move(form))
{
    // Bound by id on the dialog, which button events reach from its children, so this can be done
    // before LayOutFields creates the buttons.
    Bind(wxEVT_BUTTON, &EntryFileDialog::OnButtonOutput, this, form_.idOutput);
    Bind(wxEVT_BUTTON, &EntryFileDialog::OnButtonCancel, this, form_.idCancel);
    Bind(wxEVT_BUTTON, &EntryFileDialog::OnButtonView, this, form_.idView);
    CentreOnScreen();
}

void EntryFileDialog::LayOutFields()
{
    const wxFont saved = GetFont();
    const wxString ownCall = CnfgText(CurCnfgRec.ownCall);
    // A call that cannot name a file does not stop the layout: the path stays empty and the reason
    // waits in refusal_ until Create File is pressed.
    const wxString name = form_.fileName ? form_.fileName(ownCall, &refusal_) : EntryFileName(ownCall, &refusal_);
    outPath_ = name.empty() ? wxString() : TrimRight(DbPath) + "/" + name;

    auto* heading = Label(this, form_.heading, wxPoint(0, 20), Font13Bold);
    // Centres on the 600-pixel dialog width once the font has set the label's size: a heading 200
    // wide starts at 200.
    heading->Move(300 - heading->GetSize().x / 2, 20);
    Label(this, "Call Sign:", wxPoint(70, 60), Font11Bold);
    Label(this, ownCall + (form_.multiMark && CurCnfgRec.multiOp ? "   (Multi)" : ""), wxPoint(70, 80), Font11Bold);
    Label(this, "Name:", wxPoint(70, 100), Font11Bold);
    Label(this, "Address:", wxPoint(70, 140), Font11Bold);
    nameCtrl = new wxTextCtrl(this, wxID_ANY, ReadKey("/Global/Name"), wxPoint(70, 120), wxSize(350, -1));
    nameCtrl->SetToolTip("Enter your name.");
    for (int i = 0; i < 5; ++i)
        adrsCtrl[i] = new wxTextCtrl(this, wxID_ANY, ReadKey(kAdrsKeys[i]), wxPoint(70, 160 + 20 * i),
                                     wxSize(350, -1));
    adrsCtrl[0]->SetToolTip("Enter your mailing address.");
    // Without this field emailCtrl stays null, which WriteOutput checks before using it.
    if (form_.email) {
        Label(this, "e-Mail:", wxPoint(70, 270), Font11Bold);
        emailCtrl = new wxTextCtrl(this, wxID_ANY, ReadKey("/Global/eMail"), wxPoint(70, 290), wxSize(350, -1));
        emailCtrl->SetToolTip("Enter your e-mail address.");
    }
    auto* output = new wxButton(this, form_.idOutput, "Create &File", wxPoint(450, 170), wxSize(120, 50));
    output->SetFont(Font13Bold);
    output->SetToolTip(form_.outputTip);
    // This button answers the Enter key when the form has an e-mail field or sets cancelDefault;
    // otherwise Create File does.
    auto* cancel = new wxButton(this, form_.idCancel, "&Cancel", wxPoint(450, 370), wxSize(120, 50));
    cancel->SetFont(Font13Bold);
    cancel->SetToolTip("Press to exit without creating file.");
    (form_.email || form_.cancelDefault ? cancel : output)->SetDefault();
    // Tested once during layout, so the button is there only if the file already existed when the
    // dialog was laid out and a viewer is available.
    if (!outPath_.empty() && wxFileName::FileExists(outPath_) && HaveFileViewer()) {
        Label(this, "View existing output file:", wxPoint(70, 460), Font13Bold);
        auto* view = new wxButton(this, form_.idView, "View", wxPoint(270, 450), wxSize(60, 40));
        view->SetFont(Font13Bold);
        view->SetToolTip("Press to view exiting log output file.");
    }
    SetFont(saved);
}

bool EntryFileDialog::WriteOutput()
{
    // Stored before anything can fail, so the typed details are kept even when no file gets
    // written.
    WriteKey("/Global/Name", nameCtrl->GetValue());
    for (int i = 0; i < 5; ++i)
        WriteKey(kAdrsKeys[i], adrsCtrl[i]->GetValue());
    // A form without the field leaves the stored e-mail address as it was.
    if (emailCtrl)
        WriteKey("/Global/eMail", emailCtrl->GetValue());
    if (outPath_.empty()) {
        ShowMessage(refusal_, "Create Log Output File", wxOK | wxICON_ERROR, this);
        return false;
    }
    // The log is read afresh on each press, and nothing is written to the output path if that
    // fails.
    std::vector<ContactRecord> log;
    if (!ReadLogInTimeOrder(DbPath, form_.logLabel, &log))
        return false;   // told by the log opener
    EntrantTexts e;
    e.ownCall = CnfgText(CurCnfgRec.ownCall);
    e.catgName = CnfgText(CurCnfgRec.catgName);
    e.multiOp = CurCnfgRec.multiOp != 0;
    e.name = nameCtrl->GetValue();
    e.email = emailCtrl ? emailCtrl->GetValue() : wxString();
    for (int i = 0; i < 5; ++i)
        e.adrs[i] = adrsCtrl[i]->GetValue();
    e.today = ShortDateText(wxDateTime::Now().Format("%Y%m%d"));
    if (!WriteEntryFile(outPath_, form_.text(log, e))) {
        ShowMessage("Cannot Open/Create output File!", "Create Log Output File", wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

void EntryFileDialog::OnButtonOutput(wxCommandEvent&)
{
    if (!WriteOutput())
        return;
    EndEntryOutput(this, outPath_, form_.viewerTitle, form_.doneMessageNote, form_.doneMessageTail);
}

void EntryFileDialog::OnButtonView(wxCommandEvent&)
{
    // Shows the file already on disk and then closes the dialog as cancelled; details typed in the
    // fields are not stored on this path.
    if (!outPath_.empty())
        ViewOutFile(this, outPath_, form_.viewerTitle, true);
    EndModal(RetCancel);
}

void EntryFileDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

// The form is filled by position, so the values must follow the member order of EntryDialogForm; a
// member added in the middle shifts the rest. The empty fileName selects EntryFileName, and the
// e-mail field makes Cancel the default button.
QPPrintDialog::QPPrintDialog(wxWindow* parent)
    : EntryFileDialog(parent, "QRP Day File Output",
                      EntryDialogForm{"QRP Day Contest Log Output", "QRP Day Contest Log", 6153, 6154, 6155, true, true,
                                      "Press to create log output file.", wxString(),
                                      "QPPrintDialog::OnButtonOutput", QPEntryText, {}, false, {}})
{
}

// With neither an e-mail field nor cancelDefault, Create File is the default button here, and the
// e-mail text handed to HAEntryText is empty.
HAPrintDialog::HAPrintDialog(wxWindow* parent)
    : EntryFileDialog(parent, "Harry Angel Sprint File Output",
                      EntryDialogForm{"Harry Angel Memorial 80m Sprint Log Output", "Harry Angel Memorial Sprint Log",
                                      6168, 6169, 6170, false, false, "Press to create new log output file.",
                                      "\n\n(You should check the log and correct\n  it if necessary by editing the file.)",
                                      "HAPrintDialog::OnButtonOutput", HAEntryText, {}, false, {}})
{
}
