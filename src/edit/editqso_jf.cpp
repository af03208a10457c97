// The edit dialog's layout and save of Jack Files: the single band, the modes
// of the category, the worked shire picked from the VK4 list (for a VK4 call),
// the own shire sent shown below the serial, and the received number with the
// shire behind the serial. The save rescores the log with the state-and-shire
// pass. The rules are editqso_jf_rules.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/kit/fonts.h"
#include "config/confg.h"
#include "edit/editqso.h"
#include "edit/editqso_jf_rules.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "store/vparse.h"

namespace {

constexpr int kJF = 5;

}  // namespace

void EditDialog::InitJFEdit()
{
    const ContactRecord rec = ReadContact();
    bandChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 110), wxSize(100, 40),
                              wxArrayString(Band80mCount, Band80m));
    bandChoice->SetStringSelection(storedBand_);   // another band stored: no selection, kept
    bandChoice->SetToolTip("Operation band.");
    modeChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 160), wxSize(100, 40), editqso::JFModes(catgText));
    modeChoice->SetStringSelection(storedMode_);   // a mode not offered: no selection, the stored one kept
    modeChoice->SetToolTip("Select revised mode.");
    SetFont(FontDefault);
    auto* shires = new wxChoice(this, IdExchChoice, wxPoint(410, 160), wxSize(190, -1),
                                wxArrayString(ShireListCount, ShireList));
    shires->SetSelection(0);
    shires->SetToolTip("Select shire/city for contact.");
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, "Select Worked Shire", wxPoint(410, 140));
    new wxStaticText(this, wxID_ANY, "Rpt    Nbr", wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, "Rpt    Nbr", wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, "Cmnt/Name:", wxPoint(355, 210));
    new wxStaticText(this, wxID_ANY, editqso::SpacedNumber(vparse::Value(rec.nmbSent)), wxPoint(185, 233));
    if (CurCnfgRec.ownInVK4 > 0)
        new wxStaticText(this, wxID_ANY, editqso::JFOwnShireShown(rec.nmbSent), wxPoint(190, 250));
    if (ManualDTime)
        reSeqCheck = new wxCheckBox(this, wxID_ANY, "Re-Sequence Sent Serial Nos", wxPoint(190, 270));
    nmbRcvdText = new srTextCtrl(this, IdNmbRcvd, wxPoint(275, 230), wxSize(65, 25));
    nmbRcvdText->SetToolTip("Received serial number to edit, 3 digits max");
    nmbRcvdText->ChangeValue(TrimRight(rec.nmbRcvd));   // letters may follow the serial
    shires->Enable(arCall(callText->GetValue()).GetVKArea() == "VK4");
    exchChoice = shires;   // a changed call enables it again by the same rule
    // A shire picked from the list goes behind the received serial of a VK4
    // station; the heading, or another station, only sounds the bell.
    shires->Bind(wxEVT_CHOICE, [this, shires](wxCommandEvent&) {
        const wxString code = TrimRight(shires->GetStringSelection().Left(2));
        if (code.empty() || arCall(callText->GetValue()).GetVKArea() != "VK4") {
            RingBell();
            return;
        }
        PutPickedCode(editqso::JFWithShire(nmbRcvdText->GetValue(), code));
    });
}

void EditDialog::OnJFButtonSave()
{
    const editqso::JFReceived rcvd =
        editqso::CheckJFReceived(rptRcvdText->GetValue(), nmbRcvdText->GetValue(), ChosenMode());
    if (rcvd.refusal.Refused()) {
        Refuse(rcvd.refusal);
        return;
    }
    // The whole log is rescored by the state-and-shire pass; Contnt and
    // nmbSent stay as stored.
    Rewrite(kJF,
            [&](ContactRecord& rec) {
                CommonWrites(rec);
                rec.rptRcvd = rcvd.rptRcvd;
                rec.nmbRcvd = rcvd.nmbRcvd;
            },
            "EditDialog::OnJFButtonSave");
}
