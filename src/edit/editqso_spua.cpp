// The edit dialog's layout and save of Polish DX and Russian DX: the DX
// skeleton with the province or oblast list, enabled for a station of that
// country; the checks are editqso_spua_rules'.
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "config/confg.h"
#include "config/stationsetup.h"
#include "contests/dx/sp_rules.h"
#include "contests/dx/ua_rules.h"
#include "edit/editqso.h"
#include "edit/editqso_dx_rules.h"
#include "edit/editqso_spua_rules.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "store/oblstdb.h"

namespace {

using C = ContestCode;

const char* const kSaveCaption = "Save Verification.";

wxChoice* Choice(wxWindow* parent, const wxPoint& pos, const wxArrayString& items, const wxString& selected)
{
    auto* c = new wxChoice(parent, wxID_ANY, pos, wxSize(100, 40), items);
    c->SetStringSelection(selected);   // a stored value not in the list: no selection
    return c;
}

// The region list is for a station of the contest's country: Poland in
// Polish DX, the six Russian entities in Russian DX.
bool RegionCountry(ContestCode code, const wxString& ctry)
{
    // A blank country is answered first: with a blank ctrySP too, the comparison below would find
    // two empty texts equal and call the contact Polish.
    if (TrimRight(ctry).empty())
        return false;
    const StationSetup s = StationSetupOfConfig();
    return code == C::SP ? TrimRight(ctry) == TrimRight(s.ctrySP) : UARussian(ctry, s.refs);
}

}  // namespace

// Fills the controls from the stored record. The country comes before the region list because
// ctryStr decides whether that list is enabled and whether a row is preselected.
void EditDialog::InitSPUAEdit()
{
    const ContestCode code = CodeOf(contest_);
    const bool sp = code == C::SP;
    const ContactRecord rec = ReadContact();
    bandChoice = Choice(this, wxPoint(20, 110), wxArrayString(HFBands6Count, HFBands6), storedBand_);
    bandChoice->SetToolTip("Select revised band.");
    wxArrayString modes;
    modes.Add("CW ");
    modes.Add("SSB");
    modeChoice = Choice(this, wxPoint(20, 160), modes, storedMode_);
    // Outside the "MIX" contest mode the list still shows the stored mode but cannot be changed.
    const bool modeEditable = TrimRight(CnfgText(CurCnfgRec.contestMode)) == "MIX";
    modeChoice->Enable(modeEditable);
    if (modeEditable)
        modeChoice->SetToolTip("Select revised mode.");
    // New child controls take over the dialog's font when they are made, so the font is switched
    // before the headings and set back afterwards.
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, "Rpt    Nbr", wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, "Rpt    Nbr", wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, "Name/Cmnt:", wxPoint(355, 210));
    new wxStaticText(this, wxID_ANY, TrimRight(rec.nmbSent), wxPoint(185, 233));
    nmbRcvdText = new srTextCtrl(this, IdNmbRcvd, wxPoint(275, 230), wxSize(65, 25));
    nmbRcvdText->SetToolTip("Received state/province to edit, 3 digits max");
    // ChangeValue sends no text event, so loading the stored number does not look like typing.
    nmbRcvdText->ChangeValue(TrimRight(rec.nmbRcvd));
    // In Polish DX a station in Poland receives serials, which CheckSPEdit reads as digits only; a
    // station elsewhere receives a province letter and must be able to type it.
    nmbRcvdText->digitsOnly = (sp ? CurCnfgRec.ownInSP : CurCnfgRec.ownInUA) ? 1 : 0;
    SetFont(FontDefault);

    // Stays empty on the fallback branch below, where RegionCountry therefore answers false and
    // the province list is disabled.
    ctryStr.clear();
    // Country and continent in one text, e.g. "Poland" and "Eu" as "Poland (Eu)", the form the
    // fallback choice uses as well.
    const wxString stored = TrimRight(rec.Country) + " (" + TrimRight(rec.Contnt) + ")";
    DXCCDB dxcc(false, "EditDialog::InitEdit");
    // Only Polish DX has this two-way choice for a DXCC table that is not ready; Russian DX goes
    // through ShowCountry in either case.
    if (sp && !dxcc.IsReady()) {
        SetFont(Font11Bold);
        distText = new wxStaticText(this, wxID_ANY, "Country of QSO:", wxPoint(420, 20));
        wxArrayString choices;
        choices.Add("Outside Poland");
        choices.Add("Poland (Eu)");
        spCtryChoice = new wxChoice(this, wxID_ANY, wxPoint(420, 40), wxSize(150, -1), choices);
        SetFont(FontDefault);
        // The starting row follows the station's own side and not the stored country: "Outside
        // Poland" for a station in Poland, "Poland (Eu)" for one elsewhere. The save writes the
        // country of whichever row is then selected.
        spCtryChoice->SetSelection(CurCnfgRec.ownInSP ? 0 : 1);
    } else {
        dxcc.ShowCountry(this, &distText, &ctryLabel, &ctryRadio, &ctryChoice, IdCtryRadio, wxPoint(420, 20),
                         TrimRight(rec.callSign), stored, IndexOf(code), 0);
        ctryStr = ShownCountry();
    }

    oblastLabel = new wxStaticText(this, wxID_ANY, sp ? "Province:" : "Oblast:", wxPoint(410, 135));
    oblastLabel->SetFont(Font11Bold);
    const wxArrayString rows = sp ? wxArrayString(PolishProvListCount, PolishProvList)
                                  : wxArrayString(OblastListCount, OblastList);
    exchChoice = new wxChoice(this, IdExchChoice, wxPoint(410, 160), wxSize(190, -1), rows);
    // Row 0 is the heading; it stays selected when the list is disabled or no region is found.
    exchChoice->SetSelection(0);
    const bool enabled = RegionCountry(code, ctryStr);
    if (enabled && sp) {
        exchChoice->SetSelection(editqso::SPEditListRow(rec.nmbRcvd));
    } else if (enabled) {
        Oblast oblasts(false);
        // The oblast row is looked up from the call sign, unlike the province row above, which
        // comes from the stored number.
        const int row = UAOblastRow(oblasts.ShowOblast(this, nullptr, nullptr, wxPoint(0, 0), TrimRight(rec.callSign),
                                                       false));
        if (row > 0)
            exchChoice->SetSelection(row);
    }
    exchChoice->Enable(enabled);
    Bind(wxEVT_CHOICE, &EditDialog::OnSPUAExchChoice, this, IdExchChoice);
    Bind(wxEVT_RADIOBOX, &EditDialog::OnSPUACtryRadio, this, IdCtryRadio);
}

void EditDialog::OnSPUAExchChoice(wxCommandEvent&)
{
    if (!exchChoice || !nmbRcvdText || exchChoice->GetSelection() <= 0)
        return;   // the heading copies nothing
    const wxString row = exchChoice->GetStringSelection();
    // A Polish row starts with its one-letter province code; a Russian row keeps its code in the
    // first four characters, so the blanks that pad a shorter code are cut.
    PutPickedCode(CodeOf(contest_) == C::SP ? row.Left(1) : TrimRight(row.Left(4)));
}

void EditDialog::OnSPUACtryRadio(wxCommandEvent&)
{
    if (!ctryRadio)
        return;
    // Set before the list is enabled or disabled, and kept for the save: CheckUAEdit chooses
    // between oblast and serial by ctryStr, and EditCountry takes the country to store from it.
    ctryStr = RadioLabel(ctryRadio);
    if (exchChoice)
        exchChoice->Enable(RegionCountry(CodeOf(contest_), ctryStr));
}

// Takes the country now shown and enables or disables the oblast list to match. The selected row
// and the received number are left as they are.
void EditDialog::ShowUACall()
{
    ctryStr = ShownCountry();
    if (exchChoice)
        exchChoice->Enable(RegionCountry(C::UA, ctryStr));
}

// The check decides everything before the log is touched: a refusal stops the save, a question
// needs a "Yes", and only then does Rewrite store what the check returned. The typed texts are not
// read again after the check.
void EditDialog::OnSPUAButtonSave()
{
    const ContestCode code = CodeOf(contest_);
    const StationSetup setup = StationSetupOfConfig();
    const wxString rpt = rptRcvdText ? rptRcvdText->GetValue() : wxString();
    const wxString nmb = nmbRcvdText ? nmbRcvdText->GetValue() : wxString();
    const editqso::SPUAEditCheck c = code == C::SP
                                         ? editqso::CheckSPEdit(setup.ownInSP != 0, rpt, nmb, ChosenMode())
                                         : editqso::CheckUAEdit(ctryStr, rpt, nmb, ChosenMode(), setup.refs);
    // Done ahead of the refusal and the question, so the operator sees the corrected report even
    // when the save stops there.
    if (c.rptChanged && rptRcvdText)
        rptRcvdText->ChangeValue(c.rptField);
    if (c.refusal.Refused()) {
        Refuse(c.refusal);
        return;
    }
    // Every answer but "Yes" leaves the dialog open with the focus on the received number; nothing
    // has been written by then.
    if (!c.question.empty() &&
        ShowMessage(c.question, kSaveCaption, wxYES_NO | wxICON_QUESTION | wxCENTRE) != wxYES) {
        Focus(editqso::Field::NmbRcvd);
        return;
    }
    // The country is copied here, so the change passed to Rewrite works with what was shown when
    // the save began.
    const wxString choice = spCtryChoice ? spCtryChoice->GetStringSelection() : wxString();
    const wxString shown = ctryStr;
    Rewrite(IndexOf(code),
            [&](ContactRecord& r) {
                // Worked out before r.Country and r.Contnt are overwritten, since both branches
                // take the stored values as input. spCtryChoice exists only when the layout was
                // built without a ready DXCC table.
                const DXCountry ctry = spCtryChoice ? editqso::SPFallbackCountry(choice, setup.ctrySP, r.Country,
                                                                                r.Contnt)
                                                    : editqso::EditCountry(shown, r.Country, r.Contnt);
                CommonWrites(r);
                r.rptRcvd = c.rptRcvd;
                r.nmbRcvd = c.nmbRcvd;
                r.Country = ctry.country;
                r.Contnt = ctry.continent;
            },
            wxString("EditDialog::On") + RulesFor(code).tag + "ButtonSave");
}
