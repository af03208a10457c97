// Polish DX and Russian DX frame members: set-up, save and grid. They read
// the controls into plain values, call the rules (sp_rules, ua_rules) and the
// grid computation (spua_grid), and write the results back to the controls.
#include "contests/dx/dx.h"

#include <memory>
#include <utility>
#include <vector>

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/framesave.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/prefill.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "app/radiofit.h"
#include "app/select_rules.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/dx/cx_rules.h"
#include "contests/dx/dx_install.h"
#include "contests/dx/dx_stats.h"
#include "contests/dx/sp_rules.h"
#include "contests/dx/spua_grid.h"
#include "contests/dx/ua_rules.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "store/oblstdb.h"
#include "views/cphgraph_rules.h"

namespace {

using C = ContestCode;

const char* const kSumTextName = "SPUASummaryText";

// The call the country display was last made for: a save takes the entity
// picked there only for that call.
wxString CountryShownFor;
// Polish DX: the warning bell of the typed call has not rung yet.
bool BellArmed = true;
// Russian DX: the received field's fill with the typed call's oblast.
FieldPrefill OblastFill;

bool OwnSide(ContestCode code)
{
    return code == C::SP ? CurCnfgRec.ownInSP != 0 : CurCnfgRec.ownInUA != 0;
}

wxString OwnExchangeLabel(ContestCode code)
{
    if (code == C::SP && CurCnfgRec.ownInSP)
        return DXTrim(CnfgText(CurCnfgRec.spProvince));
    if (code == C::UA && CurCnfgRec.ownInUA)
        return DXTrim(CnfgText(CurCnfgRec.ownOblast));
    return SerialDisplayText(SerialNmb);
}

// ---- Set-up ----------------------------------------------------------------------

void InitSPUA(TeskFrame* f, ContestCode code)
{
    const wxString contestMode = DXTrim(CnfgText(CurCnfgRec.contestMode));
    const wxString catg = CnfgText(CurCnfgRec.catgName);
    f->leftPanel->SetFont(FontDefault);
    DestroyAndNull(f->bandRadio);
    DestroyAndNull(f->rangeRadio);
    DestroyAndNull(f->modeRadio);

    f->bandRadio = NewRadioColumn(f->leftPanel, TeskFrame::IdBandRadio, wxPoint(110, 20),
                                  wxSize(70, code == C::UA ? 205 : 285), wxArrayString(HFBands6Count, HFBands6));
    f->bandRadio->SetToolTip("Select band for operation.");
    // Polish DX starts on the band the configuration saved (its categories
    // name no band); Russian DX on it for all bands, else the category's band.
    const wxString curBand = CnfgText(CurCnfgRec.curBand);
    wxString wanted = curBand;
    if (code == C::UA && !catg.Contains("All Bands"))
        wanted = catg.AfterFirst('/');
    int band = f->bandRadio->FindString(wanted, true);
    if (band == wxNOT_FOUND)
        band = f->bandRadio->FindString(" 20 m ", true);
    f->bandRadio->SetSelection(band);
    SetCnfgText(CurCnfgRec.curBand, f->bandRadio->GetStringSelection());

    wxArrayString modes;
    if (contestMode == "MIX") {
        modes.Add("CW ");
        modes.Add("SSB");
    } else if (contestMode == "SSB") {
        modes.Add("SSB");
    } else {
        modes.Add("CW ");
    }
    f->modeRadio = NewRadioColumn(f->leftPanel, modes.size() > 1 ? int(TeskFrame::IdModeRadio) : int(wxID_ANY),
                                  wxPoint(110, 370), wxSize(70, 90), modes);
    if (modes.size() > 1) {
        f->modeRadio->SetToolTip("Select mode of operation.");
        f->modeRadio->SetSelection(CnfgText(CurCnfgRec.curMode) == "CW " ? 0 : 1);
    }
    const wxString mode = f->modeRadio->GetStringSelection();
    SetCnfgText(CurCnfgRec.curMode, mode);
    SetModeByBand(CurCnfgRec, f->bandRadio->GetSelection(), f->modeRadio->GetSelection());
    RstMode = mode == "CW " ? 1 : 0;
    if (f->sentEntry)
        f->sentEntry->SetQuietly(DefaultReport(mode));
    if (f->rcvdEntry) {
        if (code == C::SP && CurCnfgRec.ownInSP) {
            f->rcvdEntry->digitsOnly = 1;
            f->rcvdEntry->SetToolTip("Enter the signal report and/or serial number.");
        } else {
            f->rcvdEntry->digitsOnly = 0;
            f->rcvdEntry->SetToolTip(code == C::SP ? "Enter the signal report and/or Province code."
                                                   : "Enter the signal report and/or oblast or serial number.");
        }
    }
    if (f->serialText)
        f->serialText->SetLabel(OwnExchangeLabel(code));
    const DXSetup s = DXSetupNow();
    f->hostCtryText = code == C::SP ? DXTrim(s.ctrySP) : UAHostText(s.refs);
    f->ctryText.clear();
    CountryShownFor.clear();
    BellArmed = true;
    OblastFill = FieldPrefill();
}

// ---- Save --------------------------------------------------------------------------

void SaveSPUAContact(TeskFrame* f, ContestCode code)
{
    const DXContest* row = DXContestFor(code);
    if (!row)
        return;
    const SaveInput in = FrameDXSaveInput(f, code, 0, CountryShownFor);

    // The entry's own errors first; then an exchange the parser refuses is
    // stored only after the operator says so: the question is asked on the
    // entry (a second Enter on it unchanged saves), never in a box that the
    // keys typed on would answer.
    const EntryCheck pre = row->check(in.entry, in.setup);
    if (!pre.Failed()) {
        const bool ask = code == C::SP ? SPNeedsQuestion(in.entry, in.setup) : UANeedsQuestion(in.entry, in.setup);
        if (ask && !f->SaveAnsweredYes()) {
            f->AskInEntry(EntryQuestionKind::SaveAnyway, "Save Verification.",
                          code == C::SP ? SPSaveQuestion : UASaveQuestion,
                          code == C::SP ? SPRefusedText : UARefusedText);
            KeepEntryForAnotherTry(f);
            return;
        }
    }
    SaveEnd end;
    if (!OwnSide(code))
        end.serialLabel = SerialDisplayText;
    SaveDXContact(f, code, in, end);
}

// ---- Grid ----------------------------------------------------------------------------

void ShowSummary(TeskFrame* f, LgngPanel* panel, ContestCode code, const SPUAGridInput& in, const SPUAGridResult& r)
{
    ShowDXSummaryBox(
        f, panel, kSumTextName, wxPoint(20, 60), wxPoint(code == C::SP ? 10 : 15, 80), wxSize(195, 190),
        [&](const TextMeasure& measure) { return SPUASummaryText(code, in, r, measure); }, "\n");
    ShowDXScoreLabels(f, SPUAScoreText(code, in, r));
}

// The texts this grid writes into the status lines; any other text there (a
// save's error) is left until the operator types or saves again.
bool GridMessage(const wxString& text)
{
    return text == "Only SP contacts earn points!" || text == "Only non-SP contacts earn points!" ||
           text == "Unknown Province Code" || text.StartsWith("Prov:  ");
}

void ShowStatus(TeskFrame* f, wxStaticText* line, const wxString& text)
{
    if (line && (line->GetLabel().empty() || GridMessage(line->GetLabel())))
        f->ShowEntryMessage(line, text);
}

void PaintYellow(kvTextCtrl* field)
{
    if (!field)
        return;
    field->SetBackgroundColour(wxColour("YELLOW"));
    field->SetForegroundColour(*wxBLACK);
    field->Refresh(true);
}

// The province or oblast list of the typed call (shown again by every redraw).
void ShowRegionList(TeskFrame* f, ContestCode code, const SPUAEntryView& e)
{
    wxArrayString rows;
    if (code == C::SP)
        rows = wxArrayString(PolishProvListCount, PolishProvList);
    else
        rows = wxArrayString(OblastListCount, OblastList);
    wxChoice* list = f->ShowPickList(wxPoint(15, 230), 195, rows);
    list->SetSelection(e.listRow);
    list->Enable(e.listEnabled);
    f->snpList = list;
}

void DisplSPUAGrid(LgngPanel* panel, ContestCode code, int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    const DXContest* row = DXContestFor(code);
    if (!f || !row)
        return;
    SPUAGridInput in;
    FillFrameGridFields(f, in);
    const arCall typed(DXTrim(in.call));
    const wxString station = StationKey(typed.GetBaseSign());
    // An oblast put in for another station (or before the call was removed)
    // goes before the received text is judged.
    if (code == C::UA)
        ApplyPrefill(OblastFill, f->rcvdEntry, station, wxString(), false);
    in.rcvd = FieldValue(f->rcvdEntry);
    in.setup = DXSetupNow();
    in.prefillDeclined = OblastFill.Declined();
    const bool callTyped = !typed.IsEmpty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    const wxString label = wxString("LgngPanel::Displ") + RulesFor(code).tag + "Grid";
    DXCCDB dxcc(false, label);
    in.dxccReady = dxcc.IsReady();
    if (code == C::UA) {
        DestroyAndNull(f->oblastLabel);
        DestroyAndNull(f->oblastText);
    }
    if (callTyped && !keep && dxcc.IsReady()) {
        dxcc.ShowCountry(f->rightPanel, &f->ctryLabel, &f->infoText, &f->ctryRadio, &f->ctryChoice,
                         TeskFrame::IdCtryRadio, wxPoint(15, 80), in.call, f->ctryText, IndexOf(code), 0);
        if (f->infoText)
            f->ctryText = f->infoText->GetLabel().BeforeFirst('\n');
        else if (f->ctryRadio)
            f->ctryText = RadioLabel(f->ctryRadio);
        else
            f->ctryText.clear();
        CountryShownFor = DXTrim(in.call).Upper();
    } else if (!callTyped) {
        f->ctryText.clear();
        CountryShownFor.clear();
    }
    in.ctryText = f->ctryText;
    if (code == C::UA && callTyped && UARussian(in.ctryText, in.setup.refs)) {
        Oblast oblasts(false);
        in.oblastText = oblasts.ShowOblast(f->rightPanel, &f->oblastLabel, &f->oblastText, wxPoint(10, 180),
                                           in.call, true);
    }

    const wxString typedPlain = typed.GetPlainSign();
    in.cellsMade = false;   // made from the shown rows as the grid draws them
    SPUAGridResult r = ComputeSPUAGrid(*row, in, [&](const DXOther& o) {
        panel->DisplOtherContacts(f->panelBottom - 200, 0, o.band, typedPlain, o.count, label);
    });

    auto source = std::make_shared<DXGridSource>(code, in);
    std::vector<DXShownRow> rows;
    rows.swap(r.grid.shown);   // the rows go to the grid whole, not copied
    source->result = r.grid;
    source->result.shown = std::move(rows);
    FillLgngGrid(panel, f, DXGridHeader(), source, recNo, OrderBoxOnCall(f));

    if (!f->othersText)
        f->ShowRightPanelBoxes(in.band);
    if (!r.grid.callTyped) {
        ShowSummary(f, panel, code, in, r);
        f->SetEntryColour(r.entry.entryCode);
        BellArmed = true;
        if (f->lastEntry)
            f->lastEntry->TakeFocus();
        return;
    }
    if (!keep)
        HideSummaryBox(f, kSumTextName);
    const SPUAEntryView& e = r.entry;
    if (code == C::UA || !OwnSide(code))
        ShowRegionList(f, code, e);
    if (f->rcvdEntry) {
        if (!e.prefill.empty())
            ApplyPrefill(OblastFill, f->rcvdEntry, station, e.prefill, true);
        else if (e.replaceRcvd)
            f->rcvdEntry->SetQuietly(e.rcvdKept, long(e.rcvdKept.length()));
    }
    if (e.entryCode >= 0)
        f->SetEntryColour(e.entryCode);
    if (e.callYellow)
        PaintYellow(f->callEntry);
    if (e.rcvdYellow)
        PaintYellow(f->rcvdEntry);
    // Polish DX rings once per call for its warnings; a duplicate every time.
    if (e.bell && (code == C::UA || e.entryCode == 5 || BellArmed)) {
        RingBell();
        if (code == C::SP && e.entryCode != 5)
            BellArmed = false;
    }
    ShowStatus(f, f->errText, e.status1);
    ShowStatus(f, f->warnText, e.status2);
    if (f->lastEntry)
        f->lastEntry->TakeFocus();
}

}  // namespace

void InstallSPUAModules()
{
    InstallDXSlot<C::SP, InitSPUA, SaveSPUAContact, DisplSPUAGrid>();
    InstallDXSlot<C::UA, InitSPUA, SaveSPUAContact, DisplSPUAGrid>();
}
