// ALARA frame members: they read the controls into plain values, call the
// rules (al_rules) and the grid computation (al_grid), and write the results
// back to the controls. No rule is decided here.
#include "contests/zl/al.h"

#include <string>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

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
#include "config/stationsetup.h"
#include "contests/vk/vkframe.h"
#include "contests/zl/al_config.h"
#include "contests/zl/al_grid.h"
#include "contests/zl/al_rules.h"
#include "contests/zl/al_stats.h"
#include "contests/zl/mejw_cells.h"
#include "contests/zl/alprintdlg.h"
#include "contests/zl/ylframe.h"
#include "views/cphgraph_rules.h"
#include "views/viewdlg.h"
#include "views/viewlist_rules.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

// DisplALGrid sets this in its last statement, so its early returns (no frame, empty folder) leave
// the previous value standing.
int ALEntryStatus = 0;

namespace {

const char* const kScoreName = "ALScoreText";
const char* const kSumTextName = "ALSummaryText";

// The name field's fill from the last contact with the typed station.
FieldPrefill ALNameFill;

// Builds the controls in order of dependence: the range picks the category and band list, the
// chosen band gives the index for the mode box, and the serial display reads the category name
// settled before it.
void InitAL(TeskFrame* f)
{
    ALNameFill = FieldPrefill();
    ShowYLNameLabel(f, "[OCMN]+Name:");

    f->leftPanel->SetFont(FontDefault);
    DestroyAndNull(f->bandRadio);
    DestroyAndNull(f->rangeRadio);
    DestroyAndNull(f->modeRadio);
    DestroyAndNull(f->catgRadio);

    auto* ttg = new wxCheckBox(f->leftPanel, TeskFrame::IdCheck1, "Time to Go", wxPoint(10, 380));
    ttg->SetToolTip("Check to show time to repeat contact.");
    ttg->SetValue(CurCnfgRec.timeToGo != 0);
    f->AddContestControl(ttg);

    // Stays false when the log keeps a single range, which then gets the HF band list.
    bool vhf = false;
    if (CurCnfgRec.rangeMode) {
        const wxString ranges[] = {"HF", "V+"};
        f->rangeRadio = new wxRadioBox(f->leftPanel, TeskFrame::IdRangeRadio, "Band Range", wxPoint(10, 230),
                                       wxSize(90, -1), 2, ranges, 1, wxRA_SPECIFY_ROWS);
        FitRadioBox(f->rangeRadio);
        vhf = CurCnfgRec.bandRange != 0;
        f->rangeRadio->SetSelection(vhf ? 1 : 0);
        // Must come before the band fallback and the serial display below, as both read catgName.
        SetCnfgText(CurCnfgRec.catgName, vhf ? CnfgText(CurCnfgRec.vhfCatg) : CnfgText(CurCnfgRec.hfCatg));
    }
    const wxArrayString bands = vhf ? wxArrayString(2, ALVHFBands) : wxArrayString(HFBands6Count, HFBands6);
    f->bandRadio = NewRadioColumn(f->leftPanel, TeskFrame::IdBandRadio, wxPoint(110, 20), wxSize(70, 285), bands);
    f->bandRadio->SetToolTip("Select frequency band for operation.");
    int band = f->bandRadio->FindString(CnfgText(CurCnfgRec.curBand), false);
    // When the saved band is missing from this range's list, the category name picks a usual one,
    // 40 m for an HF category and 2 m otherwise. If that is missing too, the first button is
    // taken.
    if (band == wxNOT_FOUND)
        band = f->bandRadio->FindString(CnfgText(CurCnfgRec.catgName).Contains("H F") ? " 40 m " : "  2 m ");
    f->bandRadio->SetSelection(band != wxNOT_FOUND ? band : 0);
    // Written back because the band selected may differ from the saved one after the fallback.
    SetCnfgText(CurCnfgRec.curBand, f->bandRadio->GetStringSelection());

    const wxString modes[] = {"CW ", "SSB", "AM ", "FM "};
    // The last argument counts through the HF bands and then the VHF ones, so the second VHF band
    // is HFBands6Count + 1.
    ShowYLModeBox(f, wxArrayString(4, modes), (vhf ? HFBands6Count : 0) + f->bandRadio->GetSelection());

    const wxString letters[] = {"O", "C", "M", "N"};
    ShowYLCategoryBox(f, wxArrayString(4, letters), nullptr, "OM   /  Clb / Mbr / Non");
    ShowYLSerial(f, 40,
                 YLCategoryShort(CnfgText(CurCnfgRec.catgName),
                                 {{"Club", "Clb"}, {"YL Membe", "Mbr"}, {"YL Non-M", "Non"}}));
}

// Gathers the entry fields into plain input, lets ComputeALGrid read the log, then draws the cells
// and updates the boxes around them. With keep set, the country display and the name and category
// fields are left alone.
void DisplALGrid(LgngPanel* panel, int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    ALGridInput in;
    FillFrameGridFields(f, in);
    in.qsoDate = f->qsoDate;
    in.qsoTime = f->qsoTime;
    in.name = FieldValue(f->nameEntry);
    in.catgLetter = f->catgRadio ? f->catgRadio->GetStringSelection() : wxString("O");
    in.setup = StationSetupOfConfig();
    in.timeToGo = CurCnfgRec.timeToGo != 0;
    const bool callTyped = !TrimRight(in.call).empty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    const ALGridResult r = ComputeALGrid(in, ListOtherContacts(panel, f, in.call, keep, "LgngPanel::DisplALGrid"));

    // A cell's text is made when the grid draws it; its width is known by
    // the fields it is made of.
    const auto keyOf = [](const ALCell& c, std::string& key) {
        // These are the fields ALCellText joins. A field added there must be added here as well,
        // or cells with different text would share a key.
        for (const wxString* field : {&c.call, &c.when, &c.sent, &c.rcvd, &c.letter})
            AddKeyField(key, *field);
    };
    DrawCellGrid(panel, KeptCellsOf(r, ALCellText, keyOf), recNo, in.orderByCall, kCellGridHeader);
    // Without a folder the result holds only uncounted band lines, so the empty grid is drawn and
    // the rest is skipped.
    if (in.folder.empty())
        return;
    if (!f->othersText)
        f->ShowRightPanelBoxes(in.band);

    f->SetEntryColour(r.entryCode);
    if (r.repeat || r.mayNotWork)
        RingBell();
    // The summary and score are filled in only without a call; with one typed, ComputeALGrid
    // leaves those totals at zero.
    if (!r.callTyped) {
        wxTextCtrl* text = SummaryBox(f, wxPoint(15, 40), "Band            CW    Ph     Pnts     Dups", wxPoint(20, 60),
                                      wxPoint(15, 80), wxSize(195, 150), kSumTextName);
        std::vector<SummaryLine> lines;
        for (const ALBandLine& l : r.lines)
            lines.push_back({wxString::Format("%s%s %4d %4d %6ld %4d\n", l.band == in.band ? "=>" : "  ", l.band,
                                              l.cw, l.ph, l.points, l.dups),
                             l.band == in.band});
        for (const SummaryLine& line : LinesUnderHeader(f, text, lines))
            AppendSummaryLine(text, line.text, line.current);
        ShowLeftScore(f, kScoreName, ALScoreText(r.contacts, r.points), wxPoint(10, 300));
    } else if (!keep) {
        // The summary (with its title, which the refresh took away) comes
        // back with the next refresh without a call; meanwhile the typed
        // station's country and earlier contacts have the room.
        HideSummaryBox(f, kSumTextName);
        ShowCountryOf(f, TrimRight(in.call));
    }
    if (!keep) {
        const wxString station = StationKey(arCall(TrimRight(in.call)).GetBaseSign());
        // The category follows only when the name was really put into the field, so a refresh that
        // leaves the name alone does not change the operator's choice. The first character of a
        // stored name is its category letter: one starting with "M" selects the third button.
        if (ApplyPrefill(ALNameFill, f->nameEntry, station, r.lastName, true) == PrefillAction::Put) {
            const int sel = f->catgRadio ? f->catgRadio->FindString(r.lastName.Left(1)) : wxNOT_FOUND;
            if (sel != wxNOT_FOUND)
                f->catgRadio->SetSelection(sel);
        }
    }
    if (f->lastEntry)
        f->lastEntry->TakeFocus();
    // The two flags exclude each other, as ComputeALGrid tests mayNotWork only when the contact is
    // no repeat.
    ALEntryStatus = r.repeat ? 1 : (r.mayNotWork ? -1 : 0);
}

}  // namespace

// Fills the contest's slot with small adapters. They read the configuration when they are called,
// not here, so later changes to category or range take effect without installing again.
void InstallALModule()
{
    ContestModule& m = ModuleSlot(ContestCode::AL);
    m.initControls = [](TeskFrame* f) { InitAL(f); };
    m.saveContact = [](TeskFrame* f) { SaveZLContact(f, SaveAL); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { DisplALGrid(p, recNo, keep); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectALHourly(folder, band, CnfgText(CurCnfgRec.catgName)), d);
    };
    m.clearPass = [](const wxString& folder) {
        RescoreALFolder(folder, StationSetupOfConfig(), "TeskFrame::OnButtonClear");
    };
    m.runEntryFileDialog = [](ViewDialog* view) {
        // The range the view's " Category " box shows (two ranges), else the
        // configured one.
        ViewCategory range;
        range.rangeMode = CurCnfgRec.rangeMode != 0;
        range.selection = view->catgBox ? view->catgBox->GetSelection() : 0;
        range.catgName = CnfgText(CurCnfgRec.catgName);
        // A nonzero result stands for the VHF file; it selects the category in ALSetupOfFile and
        // is handed on to DoALPrint.
        const int vhfFile = ViewExportArgument(ContestCode::AL, range, 0);
        // The dialog is filled and shown inside the callback, so it works on the log as scored for
        // the file's range. DoALPrint has to come before ShowModal, which does not return until
        // the dialog is closed; its result becomes the result of the whole call.
        return WithALFileRangeScored(DbPath, StationSetupOfConfig(), ALSetupOfFile(vhfFile != 0), [view, vhfFile] {
            ALPrintDialog dialog(view);
            dialog.DoALPrint(vhfFile);
            return dialog.ShowModal();
        });
    };
}
