// The logging grids of the New Zealand and ladies' contests as the frame
// draws them, on logs of 200, 2,000 and 20,000 contacts, against the
// straightforward full computation: every cell of the grid computation made
// into its text, and the grid filled from them. The grid makes its cells'
// texts only as it draws them; what it shows must be the same: texts,
// colours, rows, columns, sizes, font, cursor and scroll position, in time
// order, on another band, in call order, for a typed call and after saves
// (one after another, one timed before the last, one in call order), an edit
// and a deletion. The grids keep their rows and score between refreshes;
// the full computation walks the whole log afresh, and the score and summary
// texts must be what that walk gives too.
#include <functional>
#include <string>
#include <vector>

#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/controls.h"
#include "app/kit/textwidth.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "config/stationsetup.h"
#include "contests/vk/vkframe.h"
#include "contests/zl/al_grid.h"
#include "contests/zl/jw_grid.h"
#include "contests/zl/me_grid.h"
#include "contests/zl/mejw_cells.h"
#include "contests/zl/wa_grid.h"
#include "contests/zl/zl_kept.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "support/gridmodel.h"
#include "zl_frametest.h"

namespace {

using gridmodel::Capture;
using gridmodel::GridModel;
using rdframe::Pump;

// A log of `contacts` written straight into the contest's table: three in
// four over the two days before the clock's hour, the rest in the ten
// minutes of it before the clock (the contacts the grids show), with calls
// worked again, some on another mode, some marked as multipliers, a few
// duplicates.
void WriteLog(const wxString& folder, long contacts, const std::vector<wxString>& bands, bool branchRcvd)
{
    static const char* const prefixes[] = {"ZL1", "ZL2", "ZL3", "ZL4", "VK2", "VK3", "W1", "JA1"};
    static const char* const names[] = {"M: Mary", "N: Jane", "O: Bob", "C: Club"};
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    unsigned seed = 11;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
    const long early = contacts * 3 / 4;
    for (long i = 0; i < contacts; ++i) {
        // Seconds from 2026-06-11 00:00 UTC.
        const long at = i < early ? i * (2 * 86400L + 8 * 3600L) / (early + 1)
                                  : 2 * 86400L + 8 * 3600L + (i - early) * 600 / (contacts - early + 1);
        ContactRecord r;
        r.Band = bands[next() % bands.size()];
        r.IBand = BandToMHz(r.Band);
        r.Mode = next() % 5 == 0 ? "SSB" : "CW ";
        r.zDate = wxString::Format("202606%02ld", 11 + at / 86400);
        r.zTime = wxString::Format("%02ld:%02ld:%02ld", at % 86400 / 3600, at % 3600 / 60, at % 60);
        wxString suffix;
        const unsigned letters = 1 + next() % 3;
        for (unsigned k = 0; k < letters; ++k)
            suffix << char('A' + next() % 26);
        r.callSign = next() % 11 == 0 ? wxString::Format("ZL3%uAA", unsigned(next() % 3))
                                      : wxString(prefixes[next() % 8]) + suffix;
        if (next() % 23 == 0)
            r.callSign += "/P";
        r.baseSign = r.callSign.BeforeFirst('/');
        r.nmbSent = wxString::Format("%03ld", 1 + i % 999);
        r.nmbRcvd = branchRcvd ? wxString::Format("%03u/%02u", 1 + unsigned(next() % 999), unsigned(next() % 40))
                               : wxString::Format("%03u", 1 + unsigned(next() % 999));
        r.rptSent = r.Mode == "CW " ? "599" : "59";
        r.rptRcvd = r.rptSent;
        r.Name = names[next() % 4];
        if (next() % 7 == 0)
            r.nPref = r.callSign.Left(3);
        r.Points = wxString::Format("%u", 1 + unsigned(next() % 3));
        if (next() % 13 == 0)
            r.Status = "D";
        r.Seq = 1000000 + i;
        d4appendStart(LogTable);
        d4blank(LogTable);
        AssignContact(r);
        d4append(LogTable);
    }
    CloseLogDB();
}

// One contest: its configuration, its log's bands, the full computation of
// its grid, and a valid contact to save.
struct Family {
    const char* name;
    ContestCode code;
    const char* catg;
    std::function<void(CnfgRec&)> adjust;
    std::vector<wxString> bands;
    bool branchRcvd;
    std::function<void(TeskFrame*)> fillFull;
    const char *call, *rcvd, *contactName;
};

bool CallTyped(TeskFrame* f)
{
    return !TrimRight(FieldValue(f->callEntry)).empty();
}

// The measure of the panel's font, as the plain grids line their cells up in.
template <class Cell, class TextOf>
void DrawAll(TeskFrame* f, const std::vector<Cell>& cells, TextOf textOf, bool orderByCall)
{
    LgngPanel* panel = f->lgngChild->panel;
    wxClientDC dc(panel);
    dc.SetFont(panel->GetFont());
    const TextMeasure measure = CachedMeasure(dc);
    std::vector<GridCellOut> out;
    for (const Cell& c : cells)
        out.push_back({c.recNo, textOf(c, measure), GridShadeOf(c.shade)});
    DrawCellGrid(panel, out, 0, orderByCall, kCellGridHeader);
}

// Every text made and measured, as the grid of a chosen font size is filled.
template <class Result, class TextOf>
void FillAll(TeskFrame* f, const Result& r, TextOf textOf, bool orderByCall)
{
    std::vector<LgngCell> cells;
    for (const auto& c : r.cells)
        cells.push_back(MEJWCell(c.recNo, c.shade));
    FillLgngGrid(
        f->lgngChild->panel, f, "Call               Time     Sent    Rcvd", cells,
        [&](size_t i, const std::function<int(const wxString&)>& measure) { return textOf(r.cells[i], measure); }, 0,
        orderByCall);
}

const Family kFamilies[] = {
    {"me", ContestCode::ME, "Open Phone & CW", nullptr, {" 80 m ", " 40 m "}, false,
     [](TeskFrame* f) {
         MEGridInput in;
         FillFrameGridFields(f, in);
         in.qsoDate = f->qsoDate;
         in.qsoTime = f->qsoTime;
         in.ownCall = CnfgText(CurCnfgRec.ownCall);
         in.ownInZL = CurCnfgRec.ownInZL != 0;
         in.orderByCall = !CallTyped(f) && OrderBoxOnCall(f);
         FillAll(f, ComputeMEGrid(in), MECellText, in.orderByCall);
     },
     "ZL3ZZZ", "599013", ""},
    {"jw", ContestCode::JW, "CW / 80m & 40m", nullptr, {" 80 m ", " 40 m "}, true,
     [](TeskFrame* f) {
         JWGridInput in;
         FillFrameGridFields(f, in);
         in.qsoDate = f->qsoDate;
         in.qsoTime = f->qsoTime;
         in.rcvd = FieldValue(f->rcvdEntry);
         in.ownCall = CnfgText(CurCnfgRec.ownCall);
         in.setup = StationSetupOfConfig();
         in.orderByCall = !CallTyped(f) && OrderBoxOnCall(f);
         FillAll(f, ComputeJWGrid(in), JWCellText, in.orderByCall);
     },
     "ZL3ZZZ", "599013/23", ""},
    {"wa", ContestCode::WA, "CW/WARO Member", nullptr, {" 80 m ", " 40 m "}, false,
     [](TeskFrame* f) {
         WAGridInput in;
         in.folder = DbPath;
         in.mode = RadioLabel(f->modeRadio);
         in.qsoDate = f->qsoDate;
         in.qsoTime = f->qsoTime;
         in.call = FieldValue(f->callEntry);
         in.ownCall = CnfgText(CurCnfgRec.ownCall);
         in.ownInZL = CurCnfgRec.ownInZL != 0;
         in.orderByCall = !CallTyped(f) && OrderBoxOnCall(f);
         DrawAll(f, ComputeWAGrid(in).cells, WACellText, in.orderByCall);
     },
     "ZL3ZZZ", "599013", "M: Mary"},
    {"al", ContestCode::AL, "H F/YL Membe",
     [](CnfgRec& rec) {
         SetCnfgText(rec.ownCall, "VK3XYZ");
         rec.ownInZL = 0;
         SetCnfgText(rec.curBand, " 40 m ");
         SetCnfgText(rec.curMode, "CW ");
     },
     {" 40 m ", " 20 m "}, false,
     [](TeskFrame* f) {
         ALGridInput in;
         FillFrameGridFields(f, in);
         in.qsoDate = f->qsoDate;
         in.qsoTime = f->qsoTime;
         in.name = FieldValue(f->nameEntry);
         in.catgLetter = f->catgRadio ? f->catgRadio->GetStringSelection() : wxString("O");
         in.setup = StationSetupOfConfig();
         in.timeToGo = CurCnfgRec.timeToGo != 0;
         in.orderByCall = !CallTyped(f) && OrderBoxOnCall(f);
         DrawAll(f, ComputeALGrid(in).cells, ALCellText, in.orderByCall);
     },
     "VK3ZZZ", "599013", "M: Mary"},
};

// The texts the frame shows besides the grid: every static text's label and
// every read-only text box's value (the score and the summary), in window
// order.
void CollectTexts(wxWindow* w, std::vector<std::string>& out)
{
    if (auto* label = dynamic_cast<wxStaticText*>(w))
        out.push_back(label->GetName().ToStdString() + ": " + label->GetLabel().ToStdString());
    else if (auto* box = dynamic_cast<wxTextCtrl*>(w); box && !box->IsEditable())
        out.push_back(box->GetName().ToStdString() + ": " + box->GetValue().ToStdString());
    for (wxWindow* child : w->GetChildren())
        CollectTexts(child, out);
}

// A minute before the log's last contacts, on the clock's day.
wxDateTime EarlierClock()
{
    return wxDateTime(13, wxDateTime::Jun, 2026, 8, 4, 10).FromTimezone(wxDateTime::UTC);
}

// The family's call with its last letter put to `last`.
wxString CallEnding(const Family& family, char last)
{
    wxString call(family.call);
    call.Last() = last;
    return call;
}

class ZLGridModel : public zltest::ZLFrameTest,
                    public ::testing::WithParamInterface<std::tuple<const Family*, long>> {
protected:
    using GridState = gridmodel::GridState;
    static GridState StateOf(wxGrid* g) { return gridmodel::StateOf(g); }
    static void Restore(wxGrid* g, const GridState& s)
    {
        gridmodel::SetState(g, s);
        Pump();
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        CollectTexts(frame, texts);
        return texts;
    }

    // A contact of the grid shown changed in the log (not by a save).
    void ChangeShownContact(size_t i, const std::function<void()>& change)
    {
        gridmodel::ChangeGridContact(frame, contest, i, change);
    }

    // The frame's own refresh (twice, so that the second fills over the
    // shape the first left), then the full computation from the same
    // scroll position and cursor; both the same, and the frame's refresh
    // over the full grid the same again. The frame's texts are those of a
    // refresh that walks the whole log.
    void ExpectSameAsFull(const Family& family, const std::string& what)
    {
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        const GridState before = StateOf(frame->lgngGrid);
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        const GridModel drawn = Capture(frame);
        const std::vector<std::string> texts = Texts();
        gridmodel::DumpGridModel(what, drawn);
        Restore(frame->lgngGrid, before);
        ZLGridsReadWholeLog = true;
        family.fillFull(frame);
        ZLGridsReadWholeLog = false;
        Pump();
        gridmodel::ExpectSameModel(drawn, Capture(frame), what);
        if (HasFatalFailure())
            return;
        Restore(frame->lgngGrid, before);
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        EXPECT_EQ(Capture(frame).Text(), drawn.Text()) << what;
        ZLGridsReadWholeLog = true;
        frame->lgngChild->panel->DisplGrid(false, "test");
        ZLGridsReadWholeLog = false;
        Pump();
        EXPECT_EQ(Texts(), texts) << what;
    }

    MessageCapture messages{wxOK};
};

TEST_P(ZLGridModel, SameAsTheFullComputation)
{
    const Family& family = *std::get<0>(GetParam());
    const long contacts = std::get<1>(GetParam());
    Start(family.code, family.catg, family.adjust);
    if (HasFatalFailure())
        return;
    WriteLog(contest, contacts, family.bands, family.branchRcvd);
    if (HasFatalFailure())
        return;
    const std::string size = std::string(family.name) + "-" + std::to_string(contacts);
    ExpectSameAsFull(family, size + "-time");
    ASSERT_NE(frame->bandRadio, nullptr);
    const int band = frame->bandRadio->GetSelection();
    frame->bandRadio->SetStringSelection(family.bands[1]);
    ExpectSameAsFull(family, size + "-band");
    frame->bandRadio->SetSelection(band);
    ASSERT_NE(frame->orderRadio, nullptr);
    const int order = frame->orderRadio->GetSelection();
    frame->orderRadio->SetStringSelection("Call");
    ExpectSameAsFull(family, size + "-call");
    frame->orderRadio->SetSelection(order);
    TypeCall(family.call[0] == 'Z' ? "ZL3" : "VK3");
    ExpectSameAsFull(family, size + "-typed");
    LogQso(family.call, family.rcvd, family.contactName);
    ExpectSameAsFull(family, size + "-saved");

    // Saves one after another; one timed before the last contacts goes
    // among them, in time order and in call order.
    LogQso(CallEnding(family, 'Y'), family.rcvd, family.contactName);
    ExpectSameAsFull(family, size + "-saved-again");
    ClockNow = EarlierClock;
    LogQso(CallEnding(family, 'X'), family.rcvd, family.contactName);
    ClockNow = zltest::FixedClock;
    ExpectSameAsFull(family, size + "-saved-earlier");
    frame->orderRadio->SetStringSelection("Call");
    ExpectSameAsFull(family, size + "-call-before-save");
    LogQso(CallEnding(family, 'W'), family.rcvd, family.contactName);
    ExpectSameAsFull(family, size + "-call-saved");
    frame->orderRadio->SetSelection(order);

    // A contact shown edited, another deleted: the grid follows the log.
    ExpectSameAsFull(family, size + "-before-edit");
    ChangeShownContact(0, [] { FldCallSign.assign("ZZ9ZZZ"); });
    ExpectSameAsFull(family, size + "-edited");
    ChangeShownContact(1, [] { d4delete(LogTable); });
    ExpectSameAsFull(family, size + "-deleted");
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<const Family*, long>>& info)
{
    return std::string(std::get<0>(info.param)->name) + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Logs, ZLGridModel,
                         ::testing::Combine(::testing::Values(&kFamilies[0], &kFamilies[1], &kFamilies[2],
                                                              &kFamilies[3]),
                                            ::testing::Values(200L, 2000L, 20000L)),
                         CaseName);

}  // namespace
