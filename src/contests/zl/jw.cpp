// Jock White Memorial Field Day frame members: they read the controls into
// plain values, call the rules (jw_rules) and the grid computation (jw_grid),
// and write the results back to the controls. No rule is decided here.
#include "contests/zl/jw.h"

#include <string>

#include <algorithm>

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "app/radiofit.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "config/stationsetup.h"
#include "contests/vk/vkframe.h"
#include "contests/zl/jw_grid.h"
#include "contests/zl/jw_rules.h"
#include "contests/zl/jwprintdlg.h"
#include "contests/zl/mejw_cells.h"
#include "contests/zl/wa_stats.h"
#include "contests/zl/ylframe.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "views/cphgraph_rules.h"

int JWEntryStatus = 0;

namespace {

// Window names: InitJW finds the old branch label by its name, so making and finding it must use
// the same constant.
const char* const kQsoName = "JWQsoText";
const char* const kMultsName = "JWMultsText";
const char* const kScoreName = "JWScoreText";
const char* const kSumTextName = "JWSummaryText";
const char* const kBranchLabelName = "JWOwnBranch";

// Can run again on the same frame: the old radios, serial and branch label are removed before new
// ones are made. The band comes first because the mode is remembered per band, and each selection
// is written back to the configuration.
void InitJW(TeskFrame* f)
{
    const wxString catg = CnfgText(CurCnfgRec.catgName);
    f->leftPanel->SetFont(FontDefault);
    DestroyAndNull(f->bandRadio);
    DestroyAndNull(f->modeRadio);
    wxArrayString bands;
    bands.Add(" 80 m ");
    if (catg != "80m Only")
        bands.Add(" 40 m ");
    f->bandRadio = NewRadioColumn(f->leftPanel, TeskFrame::IdBandRadio, wxPoint(110, 20), wxSize(70, 285), bands);
    if (bands.size() > 1) {
        f->bandRadio->SetToolTip("Select band for operation.");
        const int band = f->bandRadio->FindString(CnfgText(CurCnfgRec.curBand), false);
        // A stored band that is not among the buttons falls back to the first, 80 m.
        f->bandRadio->SetSelection(band != wxNOT_FOUND ? band : 0);
    }
    SetCnfgText(CurCnfgRec.curBand, f->bandRadio->GetStringSelection());

    // Without a slash the whole category is kept, so "80m Only" matches neither "Phone" nor "CW"
    // below and offers both modes.
    wxString modePart = catg.BeforeFirst('/');
    modePart.Trim(true);
    wxArrayString modes;
    if (modePart != "Phone")
        modes.Add("CW ");
    if (modePart != "CW")
        modes.Add("SSB");
    f->modeRadio = NewRadioColumn(f->leftPanel, TeskFrame::IdModeRadio, wxPoint(110, 370), wxSize(70, 110), modes);
    const int slot = f->bandRadio->GetSelection();
    if (modes.size() > 1) {
        const int m = ModeByBand(CurCnfgRec, slot, -1);
        // With both buttons present 0 is CW and 1 is SSB; a remembered value outside these becomes
        // SSB.
        f->modeRadio->SetSelection(m >= 0 && m < 2 ? m : 1);
    }
    f->modeRadio->SetToolTip("Select mode of operation.");
    const wxString mode = f->modeRadio->GetStringSelection();
    SetCnfgText(CurCnfgRec.curMode, mode);
    SetModeByBand(CurCnfgRec, slot, f->modeRadio->GetSelection());
    // The label's trailing blank is part of the comparison: "CW" alone would not match.
    RstMode = mode == "CW " ? 1 : 0;
    if (f->sentEntry)
        f->sentEntry->SetQuietly(DefaultReport(mode));

    // One serial sequence and one time order per band.
    CurCnfgRec.multiOp = -2;

    if (f->serialText)
        f->serialText->Destroy();
    if (wxWindow* old = f->mainPanel->FindWindow(kBranchLabelName)) {
        // It is a contest control: the frame's list must not keep it.
        auto& kept = f->contestControls;
        kept.erase(std::remove(kept.begin(), kept.end(), old), kept.end());
        old->Destroy();
    }
    const bool zl = CurCnfgRec.ownInZL != 0;
    // For a New Zealand entrant the serial sits 7 pixels higher, making room for the own branch
    // below it; branch 7 shows as "07".
    f->serialText = new wxStaticText(f->mainPanel, wxID_ANY, "0 0 1", wxPoint(430, zl ? 38 : 45));
    f->serialText->SetFont(Font11Bold);
    if (zl) {
        auto* own = new wxStaticText(f->mainPanel, wxID_ANY, wxString::Format("%02d", CurCnfgRec.nzBranch),
                                     wxPoint(438, 53), wxDefaultSize, 0, kBranchLabelName);
        own->SetFont(Font11Bold);
        f->AddContestControl(own);
    }
    if (f->rcvdEntry)
        f->rcvdEntry->digitsOnly = 0;
    if (f->callEntry) {
        f->callEntry->TakeFocus();
        // DisplJWGrid gives the focus back to this field after each refresh.
        f->lastEntry = f->callEntry;
    }
}

// Matches the four warnings ComputeJWGrid can set, letter for letter; a wording changed there must
// be changed here too.
bool GridMessage(const wxString& text)
{
    return text == "INVALID:Only NZ stations are allowed!" ||
           text == "INVALID:Only NZ, and South Pacific are allowed!" ||
           text == "INVALID: Five minute rule broken!" || text == "WARNING: Own callsign!";
}

// The branch list as an aid for a New Zealand call: choosing a row writes its
// number after a "/" in the received field (TeskFrame::OnSPListChoice).
void ShowBranchChoice(TeskFrame* f)
{
    f->ShowPickList(wxPoint(15, 320), 195, wxArrayString(BranchListCount, BranchList));
}

void ShowSummary(TeskFrame* f, const wxString& band, const JWGridResult& r)
{
    wxTextCtrl* text = SummaryBox(f, wxPoint(20, 40), "Band      QSO  CW   Ph   Pts  Mlts", wxPoint(30, 55),
                                  wxPoint(15, 75), wxSize(195, 140), kSumTextName, false);
    const char* const labels[2] = {" 80 m ", " 40 m "};
    std::vector<SummaryLine> lines;
    // The index ties each label to its line in r.bands, so the labels must keep the order 80 m, 40
    // m.
    for (int b = 0; b < 2; ++b)
        lines.push_back({JWSummaryLine(labels[b], band == labels[b], r.bands[b]), band == labels[b]});
    ShowSummaryLines(text, LinesUnderHeader(f, text, lines));
}

// Gathers the fields and clock, lets ComputeJWGrid read and judge, then draws. The typed station's
// earlier contacts are listed through the callback from ListOtherContacts while the log is being
// read.
void DisplJWGrid(LgngPanel* panel, int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    JWGridInput in;
    FillFrameGridFields(f, in);
    in.qsoDate = f->qsoDate;
    in.qsoTime = f->qsoTime;
    in.rcvd = FieldValue(f->rcvdEntry);
    in.ownCall = CnfgText(CurCnfgRec.ownCall);
    in.setup = StationSetupOfConfig();
    const arCall typed(TrimRight(in.call));
    in.orderByCall = FollowOrderBox(f, !typed.IsEmpty());
    const JWGridResult r = ComputeJWGrid(in, ListOtherContacts(panel, f, in.call, keep, "LgngPanel::DisplJWGrid"));
    JWEntryStatus = r.verdict;

    // A cell's text width is known by the fields it is made of.
    const auto keyOf = [](const JWCell& c, std::string& key) {
        // Covers what JWCellText prints, the multiplier's "*" included. Anything added to that
        // text must be added here, or cells of different width would share a key.
        for (const wxString* field : {&c.call, &c.when, &c.sent, &c.rcvd})
            AddKeyField(key, *field);
        key += c.mult ? '*' : ' ';
    };
    ShowMEJWGrid(panel, f, r, JWCellText, keyOf, recNo, in.orderByCall, in.band, GridMessage);
    if (r.callTyped && typed.IsZL()) {
        ShowBranchChoice(f);
        if (f->warnText && !r.branchText.empty())
            f->ShowEntryMessage(f->warnText, r.branchText);
    }
    // The totals are filled only when no call is typed; shown otherwise, they would read zero. The
    // score is points times multipliers: 150 points and 12 multipliers give 1800.
    if (!r.callTyped) {
        ShowSummary(f, in.band, r);
        ShowLeftScore(f, kQsoName, JWQsoText(r.contacts), wxPoint(10, 245));
        ShowLeftScore(f, kMultsName, JWMultsText(r.mults, r.points), wxPoint(10, 290));
        ShowLeftScore(f, kScoreName, JWScoreText(r.mults, r.points), wxPoint(10, 335));
    } else if (!keep) {
        // The summary and its title come back with the next refresh without
        // a call; meanwhile the typed station's earlier contacts have the room.
        HideSummaryBox(f, kSumTextName);
    }
    if (f->lastEntry)
        f->lastEntry->TakeFocus();
}

}  // namespace

void InstallJWModule()
{
    ContestModule& m = ModuleSlot(ContestCode::JW);
    m.initControls = [](TeskFrame* f) { InitJW(f); };
    // SaveJW checks the entry and judges the record again while storing it, so the save does not
    // depend on JWEntryStatus.
    m.saveContact = [](TeskFrame* f) { SaveZLContact(f, SaveJW); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { DisplJWGrid(p, recNo, keep); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectWAHourly(folder, band, ContestCode::JW), d);
    };
    InstallJWPrint(m);
}
