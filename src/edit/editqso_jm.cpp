// The edit dialog's layout and save of John Moyle Field Day: the category's
// bands and modes, the received number with its suffix and the distance of the
// worked station. The rules are editqso_jm_rules.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "app/kit/fonts.h"
#include "config/confg.h"
#include "edit/editqso.h"
#include "edit/editqso_jm_rules.h"
#include "store/appstate.h"
#include "store/cdist.h"
#include "store/contact.h"
#include "store/globls.h"

namespace {

constexpr int kJM = 9;

}  // namespace

// Uses nameText, catgText, storedBand_ and storedMode_ as they stand, so the common part of the
// dialog has to be set up before this runs.
void EditDialog::InitJMEdit()
{
    const ContactRecord rec = ReadContact();
    const wxArrayString bands = editqso::JMEditBands(catgText);
    bandChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 110), wxSize(100, 40), bands);
    // The item is looked up by index because the stored spelling of a band may differ from the
    // list's; an absent band leaves the choice without a selection.
    const int band = editqso::JMBandItem(bands, storedBand_);
    if (band != wxNOT_FOUND)
        bandChoice->SetSelection(band);
    bandChoice->SetToolTip("Select revised band.");
    modeChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 160), wxSize(100, 40), editqso::JMEditModes(catgText));
    modeChoice->SetStringSelection(storedMode_);
    modeChoice->SetToolTip("Select revised mode.");
    // Set on the dialog before the labels are made, since new child controls take over their
    // parent's font.
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, "Rpt    Nbr", wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, "Rpt    Nbr", wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, "Loctn+Name:", wxPoint(355, 210));
    new wxStaticText(this, wxID_ANY, editqso::JMSentLabel(rec.nmbSent), wxPoint(185, 233));
    if (ManualDTime)
        reSeqCheck = new wxCheckBox(this, wxID_ANY, "Re-Sequence Sent Serial Nos", wxPoint(190, 270));
    nmbRcvdText = new srTextCtrl(this, IdNmbRcvd, wxPoint(275, 230), wxSize(65, 25));
    nmbRcvdText->SetToolTip("Received serial number to edit, 3 digits max");
    // ChangeValue fills the field without sending a text event, so loading the stored number does
    // not look like typing.
    nmbRcvdText->ChangeValue(TrimRight(rec.nmbRcvd));
    nameText->SetToolTip("Location & name/comment to edit.");
    ShowNameDistance();
}

void EditDialog::OnJMButtonSave()
{
    const editqso::Received rcvd =
        editqso::CheckJMReceived(rptRcvdText->GetValue(), nmbRcvdText->GetValue(), ChosenMode());
    // A corrected report goes back into its field before the refusal is tested, so the user sees
    // the correction even when the save stops.
    if (rcvd.rptChanged)
        rptRcvdText->ChangeValue(rcvd.rptField);
    if (rcvd.refusal.Refused()) {
        Refuse(rcvd.refusal);
        return;
    }
    Rewrite(kJM,
            [&](ContactRecord& rec) {
                CommonWrites(rec);
                rec.rptRcvd = rcvd.rptRcvd;
                rec.nmbRcvd = rcvd.nmbRcvd;
                // Cleared after CommonWrites, so the record leaves this function without points,
                // whatever was stored before.
                rec.Points.clear();
            },
            "EditDialog::OnJMButtonSave");
}
