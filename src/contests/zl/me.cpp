// NZART Memorial frame members: they read the controls into plain values,
// call the rules (me_rules) and the grid computation (me_grid), and write the
// results back to the controls. No rule is decided here.
#include "contests/zl/me.h"

#include <string>

#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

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
#include "contests/vk/vkframe.h"
#include "contests/zl/me_grid.h"
#include "contests/zl/mejw_cells.h"
#include "contests/zl/me_rules.h"
#include "contests/zl/ylframe.h"
#include "contests/zl/meprintdlg.h"
#include "contests/zl/wa_stats.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "views/cphgraph_rules.h"

// Verdict on the typed call, as the latest redraw left it: 0 acceptable, 1 repeat, -1 may not be
// worked, -2 consecutive. It is 0 as well when no call is typed.
int MEEntryStatus = 0;

namespace {

const char* const kQsoName = "MEQsoText";
const char* const kPointsName = "MEPointsText";
const char* const kScoreName = "MEScoreText";

// The section's modes: "CW Only" CW alone, "Phone Only" or "SSB" phone alone,
// any other both.
wxArrayString SectionModes(const wxString& section)
{
    wxArrayString modes;
    if (section.Contains("CW Only")) {
        // The trailing blank belongs to the value: MEPoints and the RstMode test in InitME compare
        // with "CW " exactly, so a trimmed label would count as phone.
        modes.Add("CW ");
    } else if (section.Contains("Phone Only") || section.Contains("SSB")) {
        modes.Add("SSB");
    } else {
        modes.Add("CW ");
        modes.Add("SSB");
    }
    return modes;
}

void InitME(TeskFrame* f)
{
    f->leftPanel->SetFont(FontDefault);
    // The old radio boxes go first, so that running this again does not leave two sets on the
    // panel.
    DestroyAndNull(f->bandRadio);
    DestroyAndNull(f->modeRadio);
    const wxString bands[] = {" 80 m "};
    f->bandRadio = NewRadioColumn(f->leftPanel, TeskFrame::IdBandRadio, wxPoint(110, 20), wxSize(70, 285),
                                  wxArrayString(1, bands));
    f->bandRadio->SetSelection(0);
    SetCnfgText(CurCnfgRec.curBand, bands[0]);

    const wxArrayString modes = SectionModes(CnfgText(CurCnfgRec.catgName));
    f->modeRadio = NewRadioColumn(f->leftPanel, TeskFrame::IdModeRadio, wxPoint(110, 370), wxSize(70, 110), modes);
    // The match is case-sensitive and on the whole label. A mode the section does not offer falls
    // back to the first one: with "SSB" stored and a "CW Only" section the search gives
    // wxNOT_FOUND, index 0 is selected and "CW " is written back to the configuration.
    const int stored = f->modeRadio->FindString(CnfgText(CurCnfgRec.curMode), true);
    f->modeRadio->SetSelection(stored != wxNOT_FOUND ? stored : 0);
    f->modeRadio->SetToolTip("Select mode of operation.");
    const wxString mode = f->modeRadio->GetStringSelection();
    SetCnfgText(CurCnfgRec.curMode, mode);
    RstMode = mode == "CW " ? 1 : 0;
    if (f->sentEntry)
        f->sentEntry->SetQuietly(DefaultReport(mode));

    // A new child window takes its parent's font at creation, so the panel turns bold just for the
    // serial text and is then set back.
    f->mainPanel->SetFont(Font11Bold);
    if (f->serialText)
        f->serialText->Destroy();
    f->serialText = new wxStaticText(f->mainPanel, wxID_ANY, "0 0 1", wxPoint(430, 45));
    f->mainPanel->SetFont(FontDefault);
    if (f->callEntry) {
        f->callEntry->TakeFocus();
        f->lastEntry = f->callEntry;
    }
}

// The texts a redraw writes into the error line; any other text there (a
// save's error) is left for the operator.
bool GridMessage(const wxString& text)
{
    // These must equal the warnings ComputeMEGrid sets, character for character; one missing here
    // would stay in the error line after its cause is gone.
    return text == "INVALID:Only NZ stations are allowed!" || text == "INVALID: Consecutive contact!" ||
           text == "WARNING: Own callsign!" || text == "New MULTIPLIER";
}

void DisplMEGrid(LgngPanel* panel, int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    MEGridInput in;
    FillFrameGridFields(f, in);
    in.qsoDate = f->qsoDate;
    in.qsoTime = f->qsoTime;
    in.ownCall = CnfgText(CurCnfgRec.ownCall);
    in.ownInZL = CurCnfgRec.ownInZL != 0;
    const arCall typed(TrimRight(in.call));
    in.orderByCall = FollowOrderBox(f, !typed.IsEmpty());
    // The callback runs inside ComputeMEGrid while the log is open and standing on a contact of
    // the typed station; with no call typed it is not run.
    const MEGridResult r = ComputeMEGrid(in, ListOtherContacts(panel, f, in.call, keep, "LgngPanel::DisplMEGrid"));
    MEEntryStatus = r.verdict;

    // A cell's text width is known by the fields it is made of.
    const auto keyOf = [](const MECell& c, std::string& key) {
        for (const wxString* field : {&c.call, &c.when, &c.sent, &c.rcvd, &c.name1})
            AddKeyField(key, *field);
        // The multiplier mark changes the cell's text too ("*" or two blanks), so it must be in
        // the key; recNo and shade do not, and are left out.
        key += c.mult ? '*' : ' ';
    };
    ShowMEJWGrid(panel, f, r, MECellText, keyOf, recNo, in.orderByCall, in.band, GridMessage);
    // ComputeMEGrid fills the totals only when no call is typed; otherwise they stay 0 and drawing
    // them would wipe the score. With 120 points and 15 multipliers the score reads 1800.
    if (!r.callTyped) {
        ShowLeftScore(f, kQsoName, MEQsoText(r.contacts), wxPoint(10, 250));
        ShowLeftScore(f, kPointsName, MEPointsText(r.points, r.mults), wxPoint(10, 290));
        ShowLeftScore(f, kScoreName, MEScoreText(r.points, r.mults), wxPoint(10, 330));
    } else if (!keep) {
        ShowCountryOf(f, TrimRight(in.call));
    }
    if (f->lastEntry)
        f->lastEntry->TakeFocus();
}

}  // namespace

void InstallMEModule()
{
    ContestModule& m = ModuleSlot(ContestCode::ME);
    m.initControls = [](TeskFrame* f) { InitME(f); };
    // SaveME stops at a failed entry check; otherwise it stores the record with the verdict
    // JudgeME gives on the open log.
    m.saveContact = [](TeskFrame* f) { SaveZLContact(f, SaveME); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { DisplMEGrid(p, recNo, keep); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectWAHourly(folder, band, ContestCode::ME), d);
    };
    InstallMEPrint(m);
}
