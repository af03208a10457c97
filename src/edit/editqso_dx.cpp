// The edit dialog's layout and save of the DX contests (Oceania DX, CQ
// WorldWide, CQ WPX, IARU HF, Japan International DX): one skeleton, the
// contest's items from editqso_dx_rules.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "config/confg.h"
#include "edit/editqso.h"
#include "edit/editqso_dx_rules.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/dxccdb.h"
#include "store/globls.h"

namespace {

using C = ContestCode;

// What sets one contest's layout apart from another, so that InitDXEdit can build them all by the
// same steps. reSequence only asks for the re-sequence box, which also depends on ManualDTime, and
// zoneMode is handed unchanged to ShowCountry.
struct DXEditItems {
    ContestCode code;
    const char *sentLabel, *rcvdLabel;   // over the sent and received exchange
    const char* sentHint;                // the sent report's hint (null: InitEdit's)
    const char* rcvdHint;
    int rcvdWidth;
    bool digitsOnly, boldCountry, reSequence;
    int zoneMode;                        // of the country display
};

// Gives the contest's row, or null for a code without one. The rows are static, so the pointer
// stays valid after the call. JA has two rows because its two sides exchange different things:
// with ownInJA the prefecture is sent and a zone received, without it the zone is sent and a
// prefecture received.
const DXEditItems* ItemsFor(ContestCode code, bool ownInJA)
{
    static const DXEditItems rows[] = {
        {C::CQ, "Rpt    Zone", "Rpt    Zone", "Sent signal report to edit. (CQ Zone number cannot be edited.)",
         "Received CQ zone to edit, 2 digits max", 65, true, false, false, 1},
        {C::CX, "Rpt    Nbr", "Rpt    Nbr", nullptr, "Received serial number to edit, 4 digits max", 65, true,
         true, true, 0},
        {C::OD, "Rpt    Nbr", "Rpt    Nbr", nullptr, "Received serial number to edit, 3 digits max", 65, true,
         true, true, 0},
        {C::IA, "Rpt    Exch", "Rpt    Exch", nullptr, "Received ITU zone/abbriev to edit.", 70, false, false,
         false, 2},
        {C::AA, "Rpt    Age", "Rpt    Age", "Sent signal report to edit. (Age cannot be edited.)",
         "Received age to edit, 3 digits max", 65, true, false, false, 0},
    };
    static const DXEditItems inJA = {C::JA, "Rpt    Prf", "Rpt    Zon",
                                     "Sent signal report to edit. (Prefecture cannot be edited.)",
                                     "Received CQ zone/prefecture to edit.", 70, true, false, false, 1};
    static const DXEditItems outJA = {C::JA, "Rpt    Zon", "Rpt    Prf",
                                      "Sent signal report to edit. (CQ Zone number cannot be edited.)",
                                      "Received prefecture to edit.", 70, true, false, false, 1};
    if (code == C::JA)
        return ownInJA ? &inJA : &outJA;
    for (const DXEditItems& r : rows)
        if (r.code == code)
            return &r;
    return nullptr;
}

// The match covers the whole item text with its blanks: the stored mode "CW " finds its item,
// while "CW" would not.
wxChoice* Choice(wxWindow* parent, const wxPoint& pos, const wxArrayString& items, const wxString& selected)
{
    auto* c = new wxChoice(parent, wxID_ANY, pos, wxSize(100, 40), items);
    c->SetStringSelection(selected);   // a stored value not in the list: no selection
    return c;
}

}  // namespace

void EditDialog::InitDXEdit()
{
    const ContestCode code = CodeOf(contest_);
    // Without a row the method returns before it creates a control, so the pointers it would set
    // stay null; OnDXButtonSave therefore tests the text fields before reading them.
    const DXEditItems* items = ItemsFor(code, CurCnfgRec.ownInJA != 0);
    if (!items)
        return;
    const ContactRecord rec = ReadContact();
    bandChoice = Choice(this, wxPoint(20, 110), editqso::DXEditBands(code, CnfgText(CurCnfgRec.curMode)),
                        storedBand_);
    bandChoice->SetToolTip("Select revised band.");
    wxArrayString modes;
    modes.Add("CW ");
    modes.Add("SSB");
    modeChoice = Choice(this, wxPoint(20, 160), modes, storedMode_);
    // The mode can be changed only for IA and only when the category text is exactly "Mixed (Ph or
    // CW)"; otherwise the choice just shows the mode, disabled.
    const bool modeEditable = code == C::IA && catgText == "Mixed (Ph or CW)";
    modeChoice->Enable(modeEditable);
    if (modeEditable)
        modeChoice->SetToolTip("Select revised mode.");
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, items->sentLabel, wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, items->rcvdLabel, wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, "Name/Cmnt:", wxPoint(355, 210));
    if (items->sentHint && rptSentText)
        rptSentText->SetToolTip(items->sentHint);
    // A label and not a field, since the sent exchange is not typed here. What a save writes comes
    // from DXSentStored, not from this text.
    new wxStaticText(this, wxID_ANY,
                     editqso::DXSentDisplay(code, rec.nmbSent, CurCnfgRec.exchNmb, CnfgText(CurCnfgRec.ownIaruExch)),
                     wxPoint(185, 233));
    // Of the rows, only CX and OD ask for this box. Without ManualDTime it is not created and
    // reSeqCheck stays null, so it must be tested before use.
    if (items->reSequence && ManualDTime)
        reSeqCheck = new wxCheckBox(this, wxID_ANY, "Re-Sequence Sent Serial Nos", wxPoint(190, 270));
    nmbRcvdText = new srTextCtrl(this, IdNmbRcvd, wxPoint(275, 230), wxSize(items->rcvdWidth, 25));
    nmbRcvdText->SetToolTip(items->rcvdHint);
    nmbRcvdText->ChangeValue(TrimRight(rec.nmbRcvd));
    // The filter acts on typed keys only, so a stored exchange with other characters is still
    // shown whole.
    nmbRcvdText->digitsOnly = items->digitsOnly ? 1 : 0;
    // New controls take the dialog's font at creation. With boldCountry the bold font is therefore
    // still set when ShowCountry runs; for the other contests it is reset first.
    if (!items->boldCountry)
        SetFont(FontDefault);
    // The trailing blanks of both stored fields are cut before they are joined, so "Japan" and
    // "AS" give "Japan (AS)".
    const wxString stored = TrimRight(rec.Country) + " (" + TrimRight(rec.Contnt) + ")";
    DXCCDB dxcc(false, "EditDialog::InitEdit");
    if (dxcc.IsReady())
        dxcc.ShowCountry(this, &distText, &ctryLabel, &ctryRadio, &ctryChoice, wxID_ANY, wxPoint(420, 20),
                         editqso::DXEditCountryCall(code, rec.callSign), stored, 0, items->zoneMode);
}

// The received fields are checked before anything is written, so a refusal ends the save ahead of
// Rewrite and leaves the record as it was. The texts stored are those the check returns, not the
// raw contents of the fields.
void EditDialog::OnDXButtonSave()
{
    const ContestCode code = CodeOf(contest_);
    const editqso::Received rcvd =
        editqso::CheckDXReceived(code, rptRcvdText ? rptRcvdText->GetValue() : wxString(),
                                 nmbRcvdText ? nmbRcvdText->GetValue() : wxString(), ChosenMode(),
                                 CurCnfgRec.ownInJA != 0);
    if (rcvd.refusal.Refused()) {
        Refuse(rcvd.refusal);
        return;
    }
    const wxString shown = ShownCountry();
    const wxString sent = editqso::DXSentStored(code, CurCnfgRec.exchNmb, CnfgText(CurCnfgRec.ownIaruExch));
    Rewrite(IndexOf(code),
            [&](ContactRecord& rec) {
                // Worked out inside the change, so the fallback is the country held by the very
                // record being written. It has to come before Country and Contnt are overwritten
                // below, or the stored values would be lost.
                const DXCountry ctry = editqso::EditCountry(shown, rec.Country, rec.Contnt);
                CommonWrites(rec);
                // An empty text means there is nothing to put in place of the stored sent
                // exchange, which then stays.
                if (!sent.empty())
                    rec.nmbSent = sent;
                rec.rptRcvd = rcvd.rptRcvd;
                rec.nmbRcvd = rcvd.nmbRcvd;
                rec.Country = ctry.country;
                rec.Contnt = ctry.continent;
            },
            wxString("EditDialog::On") + RulesFor(code).tag + "ButtonSave");
}
