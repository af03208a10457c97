/*
 * Runs a modal dialog that collects the entrant's texts and writes the entry file. The constructor
 * only binds the buttons; DoMEPrint makes the controls and fills them, and has to run before
 * WriteOutput, which uses several of them without a null test. Branch and certificate controls
 * exist only for some entrants, and their null pointers later tell WriteOutput what to print and
 * keep. The output path is worked out once in DoMEPrint and shared by writing and viewing.
 */
#include "contests/zl/meprintdlg.h"

#include <wx/textctrl.h>

#include "app/contestmod.h"
#include "app/entryform.h"
#include "app/kit/fonts.h"
#include "config/confg.h"
#include "contests/zl/meprint_rules.h"
#include "contests/zl/mejw_form.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "views/viewdlg.h"

namespace {

const char* const kViewerTitle = "NZART Memorial Contest Log";
const char* const kCaption = "Create Log Output File";

// Lets the optional branch and certificate fields be read without a test at each use: a control
// that was not made gives an empty text.
wxString Value(const wxTextCtrl* ctrl)
{
    return ctrl ? ctrl->GetValue() : wxString();
}

}  // namespace

MEPrintDialog::MEPrintDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "NZART Memrial Contest File Output", wxDefaultPosition, wxSize(600, 600),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    Bind(wxEVT_BUTTON, &MEPrintDialog::OnButtonOutput, this, IdOutput);
    Bind(wxEVT_BUTTON, &MEPrintDialog::OnButtonCancel, this, IdCancel);
    Bind(wxEVT_BUTTON, &MEPrintDialog::OnButtonView, this, IdView);
    CentreOnScreen();
}

void MEPrintDialog::DoMEPrint()
{
    // The dialog's own font is put back at the end, whatever the placing calls in between have
    // set.
    const wxFont saved = GetFont();
    const wxString ownCall = CnfgText(CurCnfgRec.ownCall);
    const bool inZL = CurCnfgRec.ownInZL != 0;

    PlaceMEJWEntrantLabels(this, "NZART Memorial Contest Log Output", ownCall);
    if (inZL) {
        PlacedLabel(this, "Branch:", wxPoint(290, 50), Font11Bold);
        branchCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(360, 50), wxSize(200, -1));
    }
    PlaceMEJWEntrantFields(this, nameCtrl, adrsCtrl, emailCtrl);
    // The configured category is read once, while the dialog is built, so the certificate field
    // does not follow a later change.
    if (MEWantsCertificate(CnfgText(CurCnfgRec.catgName))) {
        PlacedLabel(this, "Operator Cert Number and Date of Issue:", wxPoint(70, 270), Font13Bold);
        certificateCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(70, 290), wxSize(350, -1));
    }
    PlacedLabel(this, "Equipment Used:", wxPoint(70, 320), Font13Bold);
    equipmentCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(70, 340), wxSize(350, 120), wxTE_MULTILINE);
    PlacedLabel(this, "Power Output:", wxPoint(70, 475), Font13Bold);
    powerCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(70, 495), wxSize(100, -1));

    // Every group is read, so the later ones stay in step whichever fields
    // this entrant has; a field that is not shown is left alone.
    MEEntrant kept;
    // Branch and certificate are the third and fourth groups. For an entrant without these fields
    // their texts are read and then dropped.
    MEFieldsFromGroups(ReadCountedOperators(DbPath, MEOperatorGroupCount), kept);
    equipmentCtrl->SetValue(kept.equipment);
    powerCtrl->SetValue(kept.power);
    if (branchCtrl)
        branchCtrl->SetValue(kept.branch);
    if (certificateCtrl)
        certificateCtrl->SetValue(kept.certificate);

    // A call that cannot name a file does not stop the dialog: the reason is kept in refusal_ and
    // shown when the operator asks for the output.
    const wxString name = EntryFileName(ownCall, &refusal_);
    outPath_ = name.empty() ? wxString() : TrimRight(DbPath) + "/" + name;
    // The path must be set by now, because it decides whether the button for viewing an existing
    // file is made.
    PlaceMEJWButtons(this, IdOutput, IdCancel, IdView, outPath_);
    PlacedLabel(this, "(NOTE: To print the log file, open it in", wxPoint(250, 490), Font11Bold);
    PlacedLabel(this, " a word processor, edit and highlight", wxPoint(250, 510), Font11Bold);
    PlacedLabel(this, " as required, and PRINT from there.)", wxPoint(250, 530), Font11Bold);
    SetFont(saved);
}

bool MEPrintDialog::WriteOutput()
{
    // The entrant's fields are stored before anything can fail, so they need not be typed again
    // after a refused file name or a log that does not open.
    WriteEntrantFields(nameCtrl, adrsCtrl, 4, emailCtrl);
    if (outPath_.empty()) {
        ShowMessage(refusal_, kCaption, wxOK | wxICON_ERROR, this);
        return false;
    }
    std::vector<ContactRecord> log;
    // Time order matters to the text: the year comes from the first contact, and the log pages put
    // a blank line wherever the hour changes.
    if (!ReadLogInTimeOrder(DbPath, "MEPrintDialog::OnButtonOutput", &log))
        return false;  // told by the log opener

    MEEntrant m;
    m.entrant = MEJWEntrantTexts(nameCtrl, adrsCtrl, emailCtrl);
    // Taken from the control and not from the configuration again, so the file has a branch line
    // exactly when the dialog showed the field.
    m.ownInZL = branchCtrl != nullptr;
    m.branch = Value(branchCtrl);
    m.certificate = Value(certificateCtrl);
    m.equipment = equipmentCtrl->GetValue();
    m.power = powerCtrl->GetValue();

    // The operators file is written only after the entry file has succeeded; a failure here leaves
    // it as it was.
    if (!WriteEntryFile(outPath_, MEEntryText(log, m))) {
        ShowMessage("Cannot Open/Create output File!", kCaption, wxOK | wxICON_ERROR, this);
        return false;
    }
    // A failure here only warns and the result stays true, since the entry file itself is
    // complete.
    if (!WriteCountedOperators(DbPath, MEOperatorGroups(m, branchCtrl != nullptr, certificateCtrl != nullptr)))
        ShowMessage("The equipment, power, branch and certificate could not be kept in \"" + TrimRight(DbPath) +
                        "/oprtrs.txt\": the entry file was written, they must be typed again next time.",
                    kCaption, wxOK | wxICON_WARNING, this);
    return true;
}

void MEPrintDialog::OnButtonOutput(wxCommandEvent&)
{
    // WriteOutput has already told the operator why, so the dialog just stays open for another
    // try.
    if (!WriteOutput())
        return;
    EndEntryOutput(this, outPath_, kViewerTitle, "\n\n(REMEMBER: To use a word processor\n   to PRINT the file.)");
}

void MEPrintDialog::OnButtonView(wxCommandEvent&)
{
    ViewExistingOutput(this, outPath_, kViewerTitle);
}

void MEPrintDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

// The lambda captures nothing and the dialog lives on its stack, so each call starts with fresh
// controls and a newly worked out path. DoMEPrint must come before ShowModal, or the window would
// open empty.
void InstallMEPrint(ContestModule& m)
{
    // The view has rescored the log (the contest's pass) before it opens the
    // dialog.
    m.runEntryFileDialog = [](ViewDialog* view) {
        MEPrintDialog dialog(view);
        dialog.DoMEPrint();
        return dialog.ShowModal();
    };
}
