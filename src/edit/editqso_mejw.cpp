// The edit dialog's layouts and saves of NZART Memorial and Jock White Field
// Day: the contest's bands and modes by the category, the sent exchange as
// stored, the received exchange, the country of the call, and in Jock White
// the branch picker for a New Zealand call. The rules are
// editqso_mejw_rules; the save rescores the log with the contest's pass.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "app/kit/fonts.h"
#include "config/confg.h"
#include "config/pickers.h"
#include "edit/editqso.h"
#include "edit/editqso_mejw_rules.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/dxccdb.h"
#include "store/globls.h"

namespace {

// The contest numbers handed to Rewrite; kJW is also what the shared save compares with Contest()
// to tell the two contests apart.
constexpr int kME = 24;
constexpr int kJW = 25;

}  // namespace

// Shows nothing when the country database is not ready; the rest of the dialog still opens.
void EditDialog::ShowMEJWCountry(const wxString& stored)
{
    DXCCDB dxcc(false, "EditDialog::InitEdit");
    if (dxcc.IsReady())
        dxcc.ShowCountry(this, &distText, &ctryLabel, &ctryRadio, &ctryChoice, wxID_ANY, wxPoint(420, 20),
                         TrimRight(callText->GetValue()), stored, 0, 1);
}

namespace {

// The controls both layouts share below the choices.
void MEJWFields(EditDialog* d, const ContactRecord& rec, srTextCtrl** nmbRcvd, wxCheckBox** reSeq)
{
    // The labels and the received field are created under the bold font, and the default font is
    // put back at the end for whatever is created next.
    d->SetFont(Font11Bold);
    new wxStaticText(d, wxID_ANY, "Rpt    Exg", wxPoint(145, 210));
    new wxStaticText(d, wxID_ANY, "Rpt    Exg", wxPoint(235, 210));
    new wxStaticText(d, wxID_ANY, "Cmnt/Name:", wxPoint(355, 210));
    new wxStaticText(d, wxID_ANY, TrimRight(rec.nmbSent), wxPoint(185, 233));
    // The check box exists only with manual time; otherwise the caller's pointer is left as it
    // was.
    if (ManualDTime)
        *reSeq = new wxCheckBox(d, wxID_ANY, "Re-Sequence Sent Serial Nos", wxPoint(190, 270));
    *nmbRcvd = new srTextCtrl(d, EditDialog::IdNmbRcvd, wxPoint(275, 230), wxSize(65, 25));
    (*nmbRcvd)->SetToolTip("Received exchange to edit, shire or zone");
    (*nmbRcvd)->ChangeValue(TrimRight(rec.nmbRcvd));
    d->SetFont(FontDefault);
}

wxString StoredCountry(const ContactRecord& rec)
{
    // Both parts are trimmed first, so padded record fields give "New Zealand (OC)" without blanks
    // inside the brackets.
    return TrimRight(rec.Country) + " (" + TrimRight(rec.Contnt) + ")";
}

}  // namespace

void EditDialog::InitMEEdit()
{
    const ContactRecord rec = ReadContact();
    bandChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 110), wxSize(100, 40),
                              wxArrayString(Band80mCount, Band80m));
    bandChoice->SetStringSelection(storedBand_);   // a band not in the list: no selection
    modeChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 160), wxSize(100, 40),
                              editqso::MEModes(CnfgText(CurCnfgRec.catgName)));
    modeChoice->SetStringSelection(storedMode_);
    modeChoice->SetToolTip("Select revised mode.");
    // The helper is no member of the dialog, so it gets the addresses of the two control pointers
    // and fills them in.
    MEJWFields(this, rec, &nmbRcvdText, &reSeqCheck);
    ShowMEJWCountry(StoredCountry(rec));
}

void EditDialog::InitJWEdit()
{
    const ContactRecord rec = ReadContact();
    const wxString catg = CnfgText(CurCnfgRec.catgName);
    bandChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 110), wxSize(100, 40), editqso::JWBands(catg));
    bandChoice->SetStringSelection(storedBand_);
    bandChoice->SetToolTip("Select revised band.");
    modeChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 160), wxSize(100, 40), editqso::JWModes(catg));
    modeChoice->SetStringSelection(storedMode_);
    modeChoice->SetToolTip("Select revised mode.");
    MEJWFields(this, rec, &nmbRcvdText, &reSeqCheck);
    // The button comes and goes with the call; its clicks reach the dialog.
    Bind(wxEVT_BUTTON, &EditDialog::OnButtonBranch, this, IdBranch);
    // Has to follow MEJWFields, because ShowJWCall returns at once without the received field.
    // Passing true skips its country lookup, as the next line shows the stored country instead.
    ShowJWCall(true);
    ShowMEJWCountry(StoredCountry(rec));
}

// Brings the branch button and the received exchange into line with the call in the field. It can
// run repeatedly: a button is made only when none exists and removed only when one does.
void EditDialog::ShowJWCall(bool atOpen)
{
    if (!nmbRcvdText)
        return;
    if (arCall(TrimRight(callText->GetValue())).IsZL()) {
        if (!selectBranchButton) {
            selectBranchButton = new wxButton(this, IdBranch, "SelectBranch", wxPoint(440, 125), wxSize(120, -1));
            selectBranchButton->SetFont(Font11Bold);
        }
    } else {
        if (selectBranchButton) {
            selectBranchButton->Destroy();
            // The pointer is cleared with the button, so a later New Zealand call creates a new
            // one instead of using a destroyed window.
            selectBranchButton = nullptr;
        }
        // Only a New Zealand call carries a branch, so "012/05" is cut to "012"; text without a
        // slash is left untouched.
        const wxString serial = editqso::JWSerialOnly(nmbRcvdText->GetValue());
        if (serial != nmbRcvdText->GetValue())
            nmbRcvdText->ChangeValue(serial);
    }
    if (!atOpen)
        ShowCallCountry();
}

void EditDialog::OnButtonBranch(wxCommandEvent&)
{
    // Read before the picker opens, because the serial in this text is kept and only the branch is
    // replaced.
    const wxString text = nmbRcvdText->GetValue();
    const wxString current = text.Contains("/") ? text.AfterFirst('/') : wxString();
    int branch = 0;
    // The picker is a hook that may be unset. Any result other than RetReopen leaves the exchange
    // as it was, and the focus returns to the field either way.
    if (RunBranchPicker && RunBranchPicker(this, current, &branch) == RetReopen)
        nmbRcvdText->ChangeValue(editqso::JWPickedExchange(text, branch));
    nmbRcvdText->SetFocus();
}

namespace {

const char* const kMESave = "EditDialog::OnMEButtonSave";
const char* const kJWSave = "EditDialog::OnJWButtonSave";

}  // namespace

// Saves for both contests. The contest in force, not the button's handler, decides whether a
// branch is checked and which number and name Rewrite gets.
void EditDialog::OnMEButtonSave()
{
    const bool jw = Contest() == kJW;
    const editqso::Received r = editqso::CheckMEJWReceived(jw, callText->GetValue(), rptRcvdText->GetValue(),
                                                           nmbRcvdText->GetValue(), ChosenMode());
    if (r.rptChanged)
        rptRcvdText->ChangeValue(r.rptField);
    // Nothing is written to the log before this point, so a refusal leaves the stored contact as
    // it was.
    if (r.refusal.Refused()) {
        Refuse(r.refusal);
        return;
    }
    Rewrite(jw ? kJW : kME,
            [&](ContactRecord& rec) {
                // The common fields go first, so the checked report and exchange set below are the
                // values that stand.
                CommonWrites(rec);
                rec.rptRcvd = r.rptRcvd;
                rec.nmbRcvd = r.nmbRcvd;
            },
            jw ? kJWSave : kMESave);
}

void EditDialog::OnJWButtonSave()
{
    // No separate rules are needed here, since the shared save asks Contest() itself.
    OnMEButtonSave();
}
