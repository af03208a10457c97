// The edit dialog's layout and save of ARRL International DX and ARRL
// 10-Meter: the DX skeleton with the contests' items and the pick list of
// received codes, the checks from editqso_ar_rules.
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "config/confg.h"
#include "config/stationsetup.h"
#include "edit/editqso.h"
#include "edit/editqso_ar_rules.h"
#include "edit/editqso_dx_rules.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/dxccdb.h"
#include "store/globls.h"

namespace {

using C = ContestCode;

// The stored country and continent of the contact being edited (one modal
// dialog at a time): the save's fallback when no country is shown.
wxString StoredCountry, StoredContnt;

// The selection is set by text, so a stored value missing from items leaves nothing selected;
// ChosenBand and ChosenMode then fall back to the stored value on saving.
wxChoice* Choice(wxWindow* parent, const wxPoint& pos, const wxArrayString& items, const wxString& selected)
{
    auto* c = new wxChoice(parent, wxID_ANY, pos, wxSize(100, 40), items);
    c->SetStringSelection(selected);
    return c;
}

// The pick list of received codes, its heading selected; a picked row copies
// its code into the received field.
wxChoice* NewExchList(EditDialog* d, const A1List& list, int width)
{
    auto* exch = new wxChoice(d, EditDialog::IdExchChoice, wxPoint(410, 160), wxSize(width, -1),
                              wxArrayString(size_t(list.count), list.rows));
    // Selecting by code raises no wxEVT_CHOICE, so the received exchange stays untouched until the
    // user picks a row.
    exch->SetSelection(0);
    exch->Bind(wxEVT_CHOICE, [d, exch](wxCommandEvent&) {
        const wxString picked = editqso::ARPickedCode(exch->GetStringSelection());
        // The heading and the blank row give an empty code; picking one leaves the typed exchange
        // alone instead of clearing it.
        if (!picked.empty())
            d->PutPickedCode(picked);
    });
    return exch;
}

}  // namespace

// Labels, hints and the digit filter hang on two questions: whether this is the 10-Meter contest
// (ten) and, if not, whether the own station is in the USA or Canada (wve), which decides who
// sends a power and who a state or province. The log must stand on the edited record, since
// ReadContact is given no record number.
void EditDialog::InitAREdit()
{
    const ContestCode code = CodeOf(contest_);
    const bool ten = code == C::A1;
    const StationSetup setup = StationSetupOfConfig();
    const ContactRecord rec = ReadContact();
    const wxString tenBand[] = {" 10 m "};
    bandChoice = Choice(this, wxPoint(20, 110), ten ? wxArrayString(1, tenBand) : wxArrayString(HFBands6Count, HFBands6),
                        storedBand_);
    if (!ten)
        bandChoice->SetToolTip("Select revised band.");
    wxArrayString modes;
    modes.Add("CW ");
    modes.Add("SSB");
    modeChoice = Choice(this, wxPoint(20, 160), modes, storedMode_);
    // In International DX the choice only shows the mode; it can be changed in 10-Meter alone.
    modeChoice->Enable(ten);
    if (ten)
        modeChoice->SetToolTip("Select revised mode.");
    // Child controls take the dialog's font when they are created, so it is switched before the
    // labels and put back after the received field.
    SetFont(Font11Bold);
    const bool wve = setup.arrlLocn != 0;
    new wxStaticText(this, wxID_ANY, ten ? "Rpt    Exch" : wve ? "Rpt    St/Pv" : "Rpt    Pwr", wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, ten ? "Rpt    Exch" : wve ? "Rpt    Power" : "Rpt    State/Prov",
                     wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, "Name/Cmnt:", wxPoint(355, 210));
    new wxStaticText(this, wxID_ANY, editqso::ARSentDisplay(code, rec.nmbSent, setup), wxPoint(185, 233));
    nmbRcvdText = new srTextCtrl(this, IdNmbRcvd, wxPoint(275, 230), wxSize(65, 25));
    nmbRcvdText->SetToolTip(ten ? "Received exchange to edit."
                                : wve ? "Received transmitter power to edit." : "Received state/province to edit.");
    nmbRcvdText->ChangeValue(TrimRight(rec.nmbRcvd));
    // Only a USA or Canada station in International DX receives a plain power. The other cases
    // need letters, such as "MA" or "R2", which the filter would block.
    nmbRcvdText->digitsOnly = !ten && wve ? 1 : 0;
    SetFont(FontDefault);
    // These outlive the dialog, so they are set again at each opening; otherwise a save could fall
    // back on the country of the contact edited before.
    StoredCountry = rec.Country;
    StoredContnt = rec.Contnt;
    const wxString stored = ARCountryText(rec.Country, rec.Contnt);
    DXCCDB dxcc(false, "EditDialog::InitEdit");
    if (dxcc.IsReady())
        dxcc.ShowCountry(this, &distText, &ctryLabel, &ctryRadio, &ctryChoice, wxID_ANY, wxPoint(420, 20),
                         TrimRight(rec.callSign), stored, 0, 0);

    const A1List list = editqso::ARExchList(code, stored, setup);
    if (list.rows)
        exchChoice = NewExchList(this, list, ten ? 195 : 190);
}

void EditDialog::ShowA1Call()
{
    // The list follows the country now shown: none for a country without one.
    if (exchChoice) {
        // The old list is destroyed and the pointer cleared first, so a country without a list
        // leaves null and not a pointer to a dead control.
        exchChoice->Destroy();
        exchChoice = nullptr;
    }
    const A1List list =
        editqso::ARExchList(ContestCode::A1, ShownCountry(), StationSetupOfConfig());
    if (list.rows)
        exchChoice = NewExchList(this, list, 195);
}

void EditDialog::OnARButtonSave()
{
    const ContestCode code = CodeOf(contest_);
    const StationSetup setup = StationSetupOfConfig();
    // The country is settled before the check, because its text decides what kind of exchange
    // CheckARReceived expects.
    const DXCountry ctry = editqso::EditCountry(ShownCountry(), StoredCountry, StoredContnt);
    const editqso::Received rcvd = editqso::CheckARReceived(
        code, rptRcvdText ? rptRcvdText->GetValue() : wxString(), nmbRcvdText ? nmbRcvdText->GetValue() : wxString(),
        ChosenMode(), ARCountryText(ctry.country, ctry.continent), setup);
    // Done before the refusal is looked at, so a corrected report stands in the field even when
    // the exchange is refused. ChangeValue sends no text event.
    if (rcvd.rptChanged && rptRcvdText)
        rptRcvdText->ChangeValue(rcvd.rptField);
    if (rcvd.refusal.Refused()) {
        Refuse(rcvd.refusal);
        return;
    }
    const wxString sent = editqso::ARSentStored(code, setup);
    Rewrite(IndexOf(code),
            [&](ContactRecord& rec) {
                CommonWrites(rec);
                // 10-Meter gives an empty text here, which keeps the stored sent exchange;
                // International DX overwrites it with the state or power of the present setup.
                if (!sent.empty())
                    rec.nmbSent = sent;
                rec.rptRcvd = rcvd.rptRcvd;
                rec.nmbRcvd = rcvd.nmbRcvd;
                rec.Country = ctry.country;
                rec.Contnt = ctry.continent;
            },
            wxString("EditDialog::On") + RulesFor(code).tag + "ButtonSave");
}
