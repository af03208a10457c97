// WARO Thelma Souper frame members: they read the controls into plain values,
// call the rules (wa_rules) and the grid computation (wa_grid), and write the
// results back to the controls. No rule is decided here.
#include "contests/zl/wa.h"

#include <string>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/prefill.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "app/radiofit.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/vk/vkframe.h"
#include "contests/zl/mejw_cells.h"
#include "contests/zl/wa_grid.h"
#include "contests/zl/wa_rules.h"
#include "contests/zl/wa_stats.h"
#include "contests/zl/waprintdlg.h"
#include "contests/zl/ylframe.h"
#include "views/cphgraph_rules.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

// DisplWAGrid sets this as its last step. A refresh that ends early, without a frame or a contest
// folder, leaves the previous verdict standing.
int WAEntryStatus = 0;

namespace {

const char* const kQsoName = "WAQsoText";
const char* const kPntsName = "WAPntsText";
const char* const kScoreName = "WAScoreText";
const char* const kCatgTextName = "WACatgText";

// The name field's fill from the last contact with the typed station.
FieldPrefill WANameFill;

// Prepares the entry panel for this contest. The old radio boxes are destroyed and their pointers
// nulled before new ones are made, so no box of an earlier set-up stays on the panel.
void InitWA(TeskFrame* f)
{
    // The prefill state outlives a set-up, so it is reset here; otherwise a station remembered
    // from before could affect the first name fill.
    WANameFill = FieldPrefill();
    f->leftPanel->SetFont(FontDefault);
    DestroyAndNull(f->bandRadio);
    DestroyAndNull(f->rangeRadio);
    DestroyAndNull(f->modeRadio);
    DestroyAndNull(f->catgRadio);

    f->bandRadio = NewRadioColumn(f->leftPanel, wxID_ANY, wxPoint(110, 20), wxSize(70, 285),
                                  wxArrayString(Band80mCount, Band80m));
    // The selection comes first because the configured band is then copied from the selected text.
    f->bandRadio->SetSelection(0);
    SetCnfgText(CurCnfgRec.curBand, f->bandRadio->GetStringSelection());

    const wxString modes[] = {"CW ", "SSB"};
    ShowYLModeBox(f, wxArrayString(2, modes), 0);

    // These letters are also the first character of a stored name: DisplWAGrid looks that
    // character up in this box to restore a station's category.
    const wxString letters[] = {"O", "M", "N"};
    ShowYLCategoryBox(f, wxArrayString(3, letters), &Font11Bold, "OM   / Mbr / Non");
    ShowYLSerial(f, 38,
                 YLCategoryShort(CnfgText(CurCnfgRec.catgName),
                                 {{"WARO Member", "Mbr"}, {"WARO Non-Member", "Non"}}),
                 kCatgTextName);
    ShowYLNameLabel(f, "[OMN]+Name:");
}

// Gathers the controls into a WAGridInput, has ComputeWAGrid work out cells, score and verdict,
// and spreads the result over the panels. With keep set, the country display and the name fill are
// left out.
void DisplWAGrid(LgngPanel* panel, int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    WAGridInput in;
    in.folder = DbPath;
    in.mode = RadioLabel(f->modeRadio);
    in.qsoDate = f->qsoDate;
    in.qsoTime = f->qsoTime;
    in.call = FieldValue(f->callEntry);
    in.ownCall = CnfgText(CurCnfgRec.ownCall);
    in.ownInZL = CurCnfgRec.ownInZL != 0;
    const bool callTyped = !TrimRight(in.call).empty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    const WAGridResult r = ComputeWAGrid(in, ListOtherContacts(panel, f, in.call, keep, "LgngPanel::DisplWAGrid"));

    // A cell's text is made when the grid draws it; its width is known by
    // the fields it is made of.
    const auto keyOf = [](const WACell& c, std::string& key) {
        // The key must hold everything WACellText prints. If a field were missing, two cells with
        // different texts could share a key and so a wrong width.
        for (const wxString* field : {&c.call, &c.when, &c.sent, &c.rcvd, &c.letter})
            AddKeyField(key, *field);
        // The multiplier mark belongs in the key because the text begins with "*" for a multiplier
        // and with two blanks otherwise.
        key += c.mult ? '*' : ' ';
    };
    // The grid is drawn even without a folder; the result is then empty, which clears old cells
    // before the early return.
    DrawCellGrid(panel, KeptCellsOf(r, WACellText, keyOf), recNo, in.orderByCall, kCellGridHeader);
    if (in.folder.empty())
        return;
    if (!f->othersText)
        f->ShowRightPanelBoxes(RadioLabel(f->bandRadio));

    f->SetEntryColour(r.entryCode);
    // A repeat has verdict 1 but no warning text, while the own call has a warning but verdict 0,
    // so both are tested.
    if (r.verdict == 1 || !r.warning.empty())
        RingBell();
    // An empty warning leaves the error line untouched, so a message already there stays.
    if (f->errText && !r.warning.empty())
        f->ShowEntryMessage(f->errText, r.warning);

    // ComputeWAGrid fills the totals only when no call is typed. Showing them otherwise would
    // replace the score with zeros. For 40 points and 3 multipliers the score text shows 120.
    if (!r.callTyped) {
        ShowLeftScore(f, kQsoName, WAQsoText(r.contacts), wxPoint(10, 250));
        ShowLeftScore(f, kPntsName, WAPointsText(r.points, r.mults), wxPoint(10, 290));
        ShowLeftScore(f, kScoreName, WAScoreText(r.points, r.mults), wxPoint(10, 330));
    } else if (!keep) {
        ShowCountryOf(f, TrimRight(in.call));
    }
    if (!keep) {
        // The name is remembered by the station's base call, the same form ComputeWAGrid uses to
        // look up its earlier contacts.
        const wxString station = StationKey(arCall(TrimRight(in.call)).GetBaseSign());
        // The category follows the name only when the fill was really put in, so a refresh that
        // fills nothing does not override the operator's choice. A name beginning with "N" selects
        // the third entry.
        if (ApplyPrefill(WANameFill, f->nameEntry, station, r.lastName, true) == PrefillAction::Put) {
            const int sel = f->catgRadio ? f->catgRadio->FindString(r.lastName.Left(1)) : wxNOT_FOUND;
            if (sel != wxNOT_FOUND)
                f->catgRadio->SetSelection(sel);
        }
    }
    if (f->lastEntry)
        f->lastEntry->TakeFocus();
    WAEntryStatus = r.verdict;
}

}  // namespace

// The functions above are local to their namespace, and the shell reaches them only through this
// slot, so this must run before the contest is used.
void InstallWAModule()
{
    ContestModule& m = ModuleSlot(ContestCode::WA);
    m.initControls = [](TeskFrame* f) { InitWA(f); };
    m.saveContact = [](TeskFrame* f) { SaveZLContact(f, SaveWA); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { DisplWAGrid(p, recNo, keep); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectWAHourly(folder, band, ContestCode::WA), d);
    };
    // ScanWAROLog works on the open log, so it runs between opening and closing. A null LogTable
    // means the log did not open, and the pass ends with nothing to close.
    m.clearPass = [](const wxString& folder) {
        OpenLogDB(folder, "TeskFrame::OnButtonClear");
        if (!LogTable)
            return;
        ScanWAROLog(CurCnfgRec.ownInZL != 0);
        CloseLogDB();
    };
    InstallWAPrint(m);
}
