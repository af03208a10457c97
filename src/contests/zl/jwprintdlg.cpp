/*
 * Runs the dialog that collects the entrant's details and writes the entry file. InstallJWPrint
 * hooks it into the contest module; each run builds a new dialog, fills it with DoJWPrint and
 * shows it modally. DoJWPrint must come before any output, because it creates the controls and
 * sets the path and the operator groups that WriteOutput and Groups use. On output the fields go
 * to the configuration, the log is read, and JWEntryText makes the text that is written.
 */
#include "contests/zl/jwprintdlg.h"

#include <wx/textctrl.h>

#include "app/contestmod.h"
#include "app/entryform.h"
#include "app/kit/fonts.h"
#include "config/confg.h"
#include "contests/zl/jwprint_rules.h"
#include "contests/zl/mejw_form.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "views/viewdlg.h"

namespace {

const char* const kViewerTitle = "NZART Jock White Field Day Log";
const char* const kOutputCaption = "Create Log Output File";

wxTextCtrl* Field(wxWindow* parent, const wxString& value, const wxPoint& pos, const wxSize& size, long style = 0)
{
    auto* f = new wxTextCtrl(parent, wxID_ANY, value, pos, size, style);
    f->SetFont(Font13Bold);
    return f;
}

}  // namespace

JWPrintDialog::JWPrintDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "NZART Jock White Field Day File Output", wxDefaultPosition, wxSize(600, 600),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    // Only the handlers are bound here; the controls do not exist until DoJWPrint has run.
    Bind(wxEVT_BUTTON, &JWPrintDialog::OnButtonOutput, this, IdOutput);
    Bind(wxEVT_BUTTON, &JWPrintDialog::OnButtonCancel, this, IdCancel);
    Bind(wxEVT_BUTTON, &JWPrintDialog::OnButtonView, this, IdView);
    CentreOnScreen();
}

void JWPrintDialog::DoJWPrint()
{
    // Taken before the layout and set again at its end, so a font given to the dialog in between
    // does not stay.
    const wxFont saved = GetFont();
    const bool zl = CurCnfgRec.ownInZL != 0;
    const wxString ownCall = CnfgText(CurCnfgRec.ownCall);
    // An empty name leaves outPath_ empty as well; the dialog still opens, and WriteOutput then
    // shows the reason kept in refusal_.
    const wxString fileName = EntryFileName(ownCall, &refusal_);
    outPath_ = fileName.empty() ? wxString() : TrimRight(DbPath) + "/" + fileName;

    PlaceMEJWEntrantLabels(this, "NZART Jock White Field Day Contest Log Output", ownCall);
    if (zl)
        PlacedLabel(this, "Branch:" + wxString::Format("     %02d", int(CurCnfgRec.nzBranch)), wxPoint(300, 50),
                    Font11Bold);
    PlaceMEJWEntrantFields(this, nameCtrl, adrsCtrl, emailCtrl);

    // Every group is read, so that the groups after one this entrant does not
    // show stay in step; the hidden ones are written back as they were.
    read_ = ReadCountedOperators(DbPath, JWGroupCount);
    // read_ is indexed directly from here on, so it has to hold all JWGroupCount groups, empty
    // ones included. For an entrant outside New Zealand three control pointers stay null, and
    // Groups relies on that.
    if (zl) {
        PlacedLabel(this, "NZART Mbr Ops (Name + Callsign) (one per line):", wxPoint(70, 260), Font13Bold);
        membersCtrl = Field(this, BoxText(read_[JWMembers]), wxPoint(70, 280), wxSize(330, 60), wxTE_MULTILINE);
        PlacedLabel(this, "Senior Operator:", wxPoint(70, 350), Font13Bold);
        // A single-line field, so only the first line of the group is shown.
        seniorCtrl = Field(this, read_[JWSenior].empty() ? wxString() : read_[JWSenior][0], wxPoint(70, 370),
                           wxSize(330, -1));
        PlacedLabel(this, "NON-Member operators (one per line):", wxPoint(70, 395), Font13Bold);
        nonMembersCtrl = Field(this, BoxText(read_[JWNonMembers]), wxPoint(70, 415), wxSize(330, 50),
                               wxTE_MULTILINE);
        PlacedLabel(this, "Equipment Used:", wxPoint(70, 475), Font13Bold);
        equipmentCtrl = Field(this, BoxText(read_[JWEquipment]), wxPoint(70, 495), wxSize(330, 60), wxTE_MULTILINE);
        PlacedLabel(this, "Power Output:", wxPoint(450, 475), Font13Bold);
        powerCtrl = Field(this, wxString(), wxPoint(450, 495), wxSize(100, -1));
    } else {
        PlacedLabel(this, "Equipment Used:", wxPoint(70, 300), Font13Bold);
        equipmentCtrl =
            Field(this, BoxText(read_[JWEquipment]), wxPoint(70, 320), wxSize(330, 100), wxTE_MULTILINE);
        PlacedLabel(this, "Power Output:", wxPoint(70, 445), Font13Bold);
        powerCtrl = Field(this, wxString(), wxPoint(70, 465), wxSize(100, -1));
    }
    // Filled once for both layouts, each of which has created powerCtrl by now. ChangeValue sets
    // the text without sending a text event.
    if (!read_[JWPower].empty())
        powerCtrl->ChangeValue(read_[JWPower][0]);

    PlaceMEJWButtons(this, IdOutput, IdCancel, IdView, outPath_);
    SetFont(saved);
}

OperatorGroups JWPrintDialog::Groups() const
{
    // Starts from what was read, so the groups without a control pass through unchanged; resize
    // makes the indexing below valid even if fewer groups were read. Equipment and power have a
    // control in both layouts and need no null test, but DoJWPrint must have run.
    OperatorGroups g = read_;
    g.resize(JWGroupCount);
    if (membersCtrl)
        g[JWMembers] = BoxLines(membersCtrl->GetValue());
    if (seniorCtrl)
        g[JWSenior] = FieldLines(seniorCtrl->GetValue());
    if (nonMembersCtrl)
        g[JWNonMembers] = BoxLines(nonMembersCtrl->GetValue());
    g[JWEquipment] = BoxLines(equipmentCtrl->GetValue());
    g[JWPower] = FieldLines(powerCtrl->GetValue());
    return g;
}

bool JWPrintDialog::WriteOutput()
{
    // Comes before the checks, so the typed name, address and e-mail are handed on even when no
    // entry file can be written.
    WriteEntrantFields(nameCtrl, adrsCtrl, 4, emailCtrl);
    if (outPath_.empty()) {
        ShowMessage(refusal_, kOutputCaption, wxOK | wxICON_ERROR, this);
        return false;
    }
    std::vector<ContactRecord> log;
    if (!ReadLogInTimeOrder(DbPath, "JWPrintDialog::OnButtonOutput", &log))
        return false;   // told by the log opener

    JWEntrant e;
    e.texts = MEJWEntrantTexts(nameCtrl, adrsCtrl, emailCtrl);
    e.ownInZL = CurCnfgRec.ownInZL != 0;
    e.nzBranch = CurCnfgRec.nzBranch;
    e.stnLocn = CurCnfgRec.stnLocn;
    // Collected once, so the entry file and the operators file get the same groups.
    e.groups = Groups();
    if (!WriteEntryFile(outPath_, JWEntryText(log, e))) {
        ShowMessage("Cannot Open/Create output File!", kOutputCaption, wxOK | wxICON_ERROR, this);
        return false;
    }
    // Written only after the entry file has succeeded. A failure here brings a warning and the
    // result stays true, because the entry itself is complete.
    if (!WriteCountedOperators(DbPath, e.groups))
        ShowMessage("The operators and equipment could not be kept in \"" + TrimRight(DbPath) +
                        "/oprtrs.txt\": the entry file was written, they must be typed again next time.",
                    kOutputCaption, wxOK | wxICON_WARNING, this);
    return true;
}

void JWPrintDialog::OnButtonOutput(wxCommandEvent&)
{
    // WriteOutput has already told the reason or the log opener has, so nothing more is shown and
    // the dialog stays open for another try.
    if (!WriteOutput())
        return;
    EndEntryOutput(this, outPath_, kViewerTitle);
}

void JWPrintDialog::OnButtonView(wxCommandEvent&)
{
    // Works on the file already at outPath_; the fields are neither saved nor written out first,
    // so changes typed since the last output are not in it.
    ViewExistingOutput(this, outPath_, kViewerTitle);
}

void JWPrintDialog::OnButtonCancel(wxCommandEvent&)
{
    // Saves nothing itself; the fields are passed on only by WriteOutput.
    Cancel();
}

void InstallJWPrint(ContestModule& m)
{
    // The dialog is a local object that lives until ShowModal returns, and a new one each time
    // reads the configuration and the operators file afresh.
    m.runEntryFileDialog = [](ViewDialog* view) {
        JWPrintDialog dialog(view);
        dialog.DoJWPrint();
        return dialog.ShowModal();
    };
}
