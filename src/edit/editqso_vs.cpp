// The edit dialog's layout and save of VK Shires: the sent exchange shown,
// the received shire code or zone with its check, the shire picker for an
// Australian call and the country of the call. The rules are
// editqso_vs_rules.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "app/kit/fonts.h"
#include "app/kit/typedtext.h"
#include "config/confg.h"
#include "config/pickers.h"
#include "edit/editqso.h"
#include "edit/editqso_vs_rules.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace {

constexpr int kVS = 12;

// The received exchange yellow with a bell when the layout's rule calls it
// wrong for the call in the dialog, else white.
void ShowVSExchange(EditDialog* d)
{
    const bool wrong = editqso::VSExchangeShownWrong(d->callText->GetValue(), d->nmbRcvdText->GetValue());
    if (wrong)
        RingBell();
    d->nmbRcvdText->SetBackgroundColour(wrong ? wxColour("YELLOW") : *wxWHITE);
    d->nmbRcvdText->Refresh();
}

}  // namespace

void EditDialog::InitVSEdit()
{
    const ContactRecord rec = ReadContact();
    bandChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 110), wxSize(100, 40),
                              wxArrayString(HFBands5Count, HFBands5));
    bandChoice->SetStringSelection(storedBand_);   // a band not in the list: no selection
    bandChoice->SetToolTip("Select revised band.");
    static const wxArrayString modes = [] {
        wxArrayString a;
        a.Add("CW ");
        a.Add("SSB");
        return a;
    }();
    modeChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 160), wxSize(100, 40), modes);
    modeChoice->SetStringSelection(storedMode_);
    modeChoice->SetToolTip("Select revised mode.");
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, "Rpt    Exg", wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, "Rpt    Exg", wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, "Cmnt/Name:", wxPoint(355, 210));
    new wxStaticText(this, wxID_ANY, TrimRight(rec.nmbSent), wxPoint(185, 233));
    nmbRcvdText = new srTextCtrl(this, IdNmbRcvd, wxPoint(275, 230), wxSize(65, 25));
    nmbRcvdText->SetToolTip("Received exchange to edit, shire or zone");
    nmbRcvdText->ChangeValue(TrimRight(rec.nmbRcvd));
    nmbRcvdText->digitsOnly = 0;
    if (arCall(TrimRight(callText->GetValue())).IsVK()) {
        auto* picker = new wxButton(this, IdShire, "SelectShire", wxPoint(450, 125), wxSize(100, -1));
        picker->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            const wxString title = ContestNames[IndexOf(ContestCode::VS)];
            if (RunShirePicker &&
                RunShirePicker(this, DbPath, 128, wxString(), callText->GetValue(), title) == RetReopen) {
                wxString picked;
                if (ReadPickedShires(DbPath, &picked) && picked.length() > 2) {
                    picked.RemoveLast();   // the picker ends each code with ","
                    nmbRcvdText->SetValue(picked);
                }
            }
            nmbRcvdText->SetFocus();
        });
    }
    ShowVSExchange(this);
    // Typed text is upper-cased and checked again (then the dialog's own
    // handler of the field runs).
    nmbRcvdText->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        RewriteTypedText(nmbRcvdText, nmbRcvdText->GetValue().Upper());
        ShowVSExchange(this);
        event.Skip();
    });
    SetFont(FontDefault);
    const wxString stored = TrimRight(rec.Country) + " (" + TrimRight(rec.Contnt) + ")";
    DXCCDB dxcc(false, "EditDialog::InitEdit");
    if (dxcc.IsReady())
        dxcc.ShowCountry(this, &distText, &ctryLabel, &ctryRadio, &ctryChoice, wxID_ANY, wxPoint(420, 20),
                         TrimRight(rec.callSign), stored, 0, 1);
}

void EditDialog::OnVSButtonSave()
{
    editqso::VSEditEntry e;
    e.call = callText->GetValue();
    e.rptRcvd = rptRcvdText ? rptRcvdText->GetValue() : wxString();
    e.nmbRcvd = nmbRcvdText ? nmbRcvdText->GetValue() : wxString();
    e.mode = ChosenMode();
    const editqso::Received rcvd = editqso::CheckVSEditSave(e);
    if (rcvd.refusal.Refused()) {
        Refuse(rcvd.refusal);
        return;
    }
    Rewrite(kVS,
            [&](ContactRecord& rec) {
                CommonWrites(rec);
                rec.rptRcvd = rcvd.rptRcvd;
                rec.nmbRcvd = rcvd.nmbRcvd;
            },
            "EditDialog::OnVSButtonSave");
}
