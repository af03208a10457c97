// The edit dialog's layout and save of VK/trans-Tasman: the two bands (one in
// the 80 m phone category) with the modes of the chosen band, the sent serial
// shown, the received serial. The save rescores the contest hours through the
// rescoring pass. The rules are editqso_tt_rules.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "app/kit/fonts.h"
#include "config/confg.h"
#include "edit/editqso.h"
#include "edit/editqso_tt_rules.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

constexpr int kTT = 4;

}  // namespace

void EditDialog::InitTTEdit()
{
    const ContactRecord rec = ReadContact();
    const wxString catg = CnfgText(CurCnfgRec.catgName);
    bandChoice = new wxChoice(this, IdBandChoice, wxPoint(20, 110), wxSize(100, 40), editqso::TTEditBands(catg));
    bandChoice->SetStringSelection(storedBand_);   // a band not in the list: no selection
    bandChoice->SetToolTip("Operation band.");
    modeChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 160), wxSize(100, 40),
                              editqso::TTEditModes(catg, storedBand_));
    modeChoice->SetStringSelection(storedMode_);
    modeChoice->SetToolTip("Select revised mode.");
    // Another band offers its own modes; the mode chosen stays when offered.
    bandChoice->Bind(wxEVT_CHOICE, [this, catg](wxCommandEvent&) {
        const wxString mode = modeChoice->GetStringSelection();
        modeChoice->Set(editqso::TTEditModes(catg, bandChoice->GetStringSelection()));
        // A mode the band does not offer (SSB on 80 m) gives way to CW.
        if (!modeChoice->SetStringSelection(mode) && bandChoice->GetStringSelection().Contains("80"))
            modeChoice->SetStringSelection("CW ");
        modeChoice->SetToolTip("Select revised mode.");
    });
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, "Rpt    Exg", wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, "Rpt    Exg", wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, "Name/Cmnt:", wxPoint(355, 210));
    wxString sent = rec.nmbSent;
    sent.Trim(false);
    new wxStaticText(this, wxID_ANY, editqso::SpacedNumber(vparse::Value(sent)), wxPoint(185, 233));
    if (ManualDTime)
        reSeqCheck = new wxCheckBox(this, wxID_ANY, "Re-Sequence Sent Serial Nos", wxPoint(190, 270));
    nmbRcvdText = new srTextCtrl(this, IdNmbRcvd, wxPoint(275, 230), wxSize(65, 25));
    nmbRcvdText->SetToolTip("Received serial number to edit, 3 digits max");
    nmbRcvdText->ChangeValue(TrimRight(rec.nmbRcvd));
    nmbRcvdText->digitsOnly = 1;
}

void EditDialog::OnTTButtonSave()
{
    const editqso::TTNumbers n = editqso::CheckTTSave(nmbRcvdText->GetValue());
    if (n.refusal.Refused()) {
        Refuse(n.refusal);
        return;
    }
    Rewrite(kTT,
            [&](ContactRecord& rec) {
                CommonWrites(rec);
                rec.Mode = rec.Mode.Left(3);
                rec.nmbRcvd = n.nmbRcvd;
            },
            "EditDialog::OnTTButtonSave");
}
