// The edit dialog's layout and save of National Field Day: the own number's
// suffix, the received number with its suffix, the sixteen long mode names
// and the distance of the worked station. The rules are editqso_nf_rules.
#include <wx/choice.h>
#include <wx/stattext.h>

#include "app/kit/fonts.h"
#include "config/confg.h"
#include "edit/editqso.h"
#include "edit/editqso_nf_rules.h"
#include "store/cdist.h"
#include "store/contact.h"
#include "store/globls.h"

namespace {

constexpr int kNF = 1;

}  // namespace

void EditDialog::InitNFEdit()
{
    const ContactRecord rec = ReadContact();
    bandChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 110), wxSize(100, 40),
                              wxArrayString(BandNames24Count, BandNames24));
    bandChoice->SetStringSelection(storedBand_);   // a band not in the list: no selection
    bandChoice->SetToolTip("Select revised band.");
    modeChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 160), wxSize(100, 40), editqso::NFModes());
    const wxString modeName = editqso::NFModeName(storedMode_);
    if (!modeName.empty())
        modeChoice->SetStringSelection(modeName);
    modeChoice->SetToolTip("Select revised mode.");
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, "       Nbr", wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, "       Nbr", wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, "Name/Cmnt:", wxPoint(355, 210));
    storedNmbSent_ = rec.nmbSent;
    const editqso::NFSentShown sent = editqso::NFSentDisplay(rec.nmbSent);
    sentSfxText = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(195, 230), wxSize(20, 25));
    sentSfxText->ChangeValue(sent.suffix);
    sentSfxText->SetToolTip("Sent serial number suffix");
    new wxStaticText(this, wxID_ANY, sent.label, wxPoint(155, 233));
    nmbRcvdText = new srTextCtrl(this, IdNmbRcvd, wxPoint(255, 230), wxSize(65, 25));
    nmbRcvdText->SetToolTip("Received serial number to edit, 3 digits max");
    nmbRcvdText->ChangeValue(TrimRight(rec.nmbRcvd));
    ShowNameDistance();
}

void EditDialog::OnNFButtonSave()
{
    editqso::NFEntry e;
    e.rcvd = nmbRcvdText->GetValue();
    e.sentSfx = sentSfxText ? sentSfxText->GetValue() : wxString();
    e.homeStation = CurCnfgRec.stnLocn == 0;
    e.storedNmbSent = storedNmbSent_;   // the dialog edits only its suffix
    const editqso::NFNumbers n = editqso::CheckNFSave(e);
    if (n.refusal.Refused()) {
        Refuse(n.refusal);
        return;
    }
    Rewrite(kNF,
            [&](ContactRecord& rec) {
                // No report fields: the stored reports stay.
                CommonWrites(rec);
                rec.Mode = rec.Mode.Left(3);
                rec.nmbSent = n.nmbSent;
                rec.nmbRcvd = n.nmbRcvd;
            },
            "EditDialog::OnNFButtonSave");
}
