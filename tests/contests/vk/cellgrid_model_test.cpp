// The logging grids of the Australian HF contests as the frame draws them,
// on logs of 200, 2,000 and 20,000 contacts, against the straightforward
// full computation: every contact shown made into its cell and text, and the
// grid filled from them. The grid makes its cells' texts only as it draws
// them; what it shows must be the same: texts, colours, rows, columns,
// sizes, font, cursor and scroll position, in time order, call order, for a
// typed call and after a save. VK Shires and the station log are compared
// with their grid computations drawn whole; Remembrance Day, Jack Files, QRP
// Day, trans-Tasman and Harry Angel with the frame's refresh making every
// cell.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/radiobox.h>

#include "app/appglobals.h"
#include "app/kit/controls.h"
#include "app/kit/textwidth.h"
#include "app/logging.h"
#include "config/stationsetup.h"
#include "contests/vk/hag.h"
#include "contests/vk/jf.h"
#include "contests/vk/qpd.h"
#include "contests/vk/rdc.h"
#include "contests/vk/rdframe.h"
#include "contests/vk/slog.h"
#include "contests/vk/slog_grid.h"
#include "contests/vk/tt.h"
#include "contests/vk/vkframe.h"
#include "contests/vk/vs.h"
#include "contests/vk/vs_grid.h"
#include "contests/vk/vs_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/keptlog.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/gridmodel.h"
#include "gridmodelrun.h"
#include "vs_testkit.h"

namespace {

// Saves are stamped with a fixed time, so that models of two builds compare.
wxDateTime FixedClock()
{
    return wxDateTime(13, wxDateTime::Dec, 2026, 23, 10, 20).FromTimezone(wxDateTime::UTC);
}

using gridmodel::Capture;
using gridmodel::GridModel;
using rdframe::Pump;

// A log of `contacts` over two days on the bands given, written straight
// into the contest's table (a few calls again, some on another mode).
void WriteLog(const wxString& folder, long contacts, const std::vector<wxString>& bands, bool shires)
{
    static const char* const prefixes[] = {"VK2", "VK3", "VK4", "VK5", "ZL1", "W1", "JA1", "VK7"};
    static const char* const shireCodes[] = {"BN4", "GC4", "TW4", "BAL", "MEL", "SYD"};
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    unsigned seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
    for (long i = 0; i < contacts; ++i) {
        const long minute = i * 2880 / (contacts + 1);
        ContactRecord r;
        r.Band = bands[next() % bands.size()];
        r.IBand = BandToMHz(r.Band);
        r.Mode = next() % 5 == 0 ? "SSB" : "CW ";
        r.zDate = minute < 1440 ? "20261212" : "20261213";
        r.zTime = wxString::Format("%02ld:%02ld:00", (minute % 1440) / 60, minute % 60);
        wxString suffix;
        const unsigned letters = 1 + next() % 3;
        for (unsigned k = 0; k < letters; ++k)
            suffix << char('A' + next() % 26);
        r.callSign = next() % 11 == 0 ? wxString::Format("VK3%uAA", unsigned(next() % 3))
                                      : wxString(prefixes[next() % 8]) + suffix;
        if (next() % 23 == 0)
            r.callSign += "/P";
        r.baseSign = r.callSign.BeforeFirst('/');
        if (shires) {
            r.nmbSent = VSSentExchange(StationSetupOfConfig());
            r.nmbRcvd = shireCodes[next() % 6];
        } else {
            r.rptSent = "59";
            r.rptRcvd = wxString::Format("5%u", 1 + unsigned(next() % 9));
            r.nPref = wxString::Format("     %02u:%02u", unsigned(next() % 24), unsigned(next() % 60));
            if (next() % 3 == 0)
                r.Name = wxString::Format("note %u", unsigned(next() % 50));
        }
        r.Seq = 1000000 + i;
        d4appendStart(LogTable);
        d4blank(LogTable);
        AssignContact(r);
        d4append(LogTable);
    }
    CloseLogDB();
}

// A station log of `contacts` over two days: calls, reports, end times and
// some notes (of a few widths) on the bands given.
void WriteStationLog(const wxString& folder, long contacts, const std::vector<wxString>& bands)
{
    static const char* const prefixes[] = {"VK2", "VK3", "VK4", "VK5", "ZL1", "W1", "JA1", "VK7"};
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    unsigned seed = 11;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
    for (long i = 0; i < contacts; ++i) {
        const long minute = i * 2880 / (contacts + 1);
        ContactRecord r;
        r.Band = bands[next() % bands.size()];
        r.IBand = BandToMHz(r.Band);
        r.Mode = next() % 5 == 0 ? "SSB" : next() % 7 == 0 ? "DIG" : "CW ";
        r.zDate = minute < 1440 ? "20261212" : "20261213";
        r.zTime = wxString::Format("%02ld:%02ld:00", (minute % 1440) / 60, minute % 60);
        r.callSign = wxString::Format("%s%c%c%c", prefixes[next() % 8], char('A' + next() % 26),
                                      char('A' + next() % 26), char('A' + next() % 26));
        r.baseSign = r.callSign;
        r.rptSent = next() % 2 ? "59" : "599";
        r.rptRcvd = next() % 3 ? "57" : "5";
        r.nPref = wxString::Format("     %02u:%02u", unsigned(next() % 24), unsigned(next() % 60));
        if (next() % 3 == 0)
            r.Name = wxString::Format("note %u", unsigned(next() % 150));
        d4appendStart(LogTable);
        d4blank(LogTable);
        AssignContact(r);
        d4append(LogTable);
    }
    CloseLogDB();
}

// Saves stamped a day before the fixed clock, among the log's contacts.
wxDateTime EarlierClock()
{
    return wxDateTime(12, wxDateTime::Dec, 2026, 10, 0, 30).FromTimezone(wxDateTime::UTC);
}

using gridmodelrun::CellGridModel;

class VSGridModel : public CellGridModel {
protected:
    void SetUp() override
    {
        char* cwd = getcwd(nullptr, 0);
        previousDir_ = cwd ? cwd : ".";
        free(cwd);
        ASSERT_EQ(0, chdir(dir.path().c_str()));
        vstest::MakeShireTable();
        CellGridModel::SetUp();
    }
    void TearDown() override
    {
        CellGridModel::TearDown();
        (void)chdir(previousDir_.c_str());
    }
    CnfgRec Config() const override
    {
        testutil::writeFile(dir.path() + "/contest/shires.txt", "gc4, BN4\r\n");
        CnfgRec rec = rdconfig::Record("VK4OWN", "Single Op");
        rec.contestIdx = IndexOf(ContestCode::VS);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::VS)]);
        SetCnfgText(rec.curBand, " 40 m ");
        SetCnfgText(rec.curMode, "CW ");
        rec.ownInVK = 1;
        SetCnfgText(rec.actvShire, "TW4");
        return rec;
    }
    void InstallModule() override
    {
        InstallVSModule();
        ClockNow = FixedClock;
    }
    void FillFull() override
    {
        VSGridInput in;
        in.folder = DbPath;
        in.band = RadioLabel(frame->bandRadio);
        in.mode = RadioLabel(frame->modeRadio);
        in.call = FieldValue(frame->callEntry);
        in.rcvd = FieldValue(frame->rcvdEntry);
        in.setup = StationSetupOfConfig();
        const bool callTyped = !arCall(TrimRight(in.call)).IsEmpty();
        in.orderByCall = !callTyped && frame->orderRadio && frame->orderRadio->GetSelection() == 0;
        FollowOpenLogWalksWhole = true;
        const VSGridResult r = ComputeVSGrid(in);
        FollowOpenLogWalksWhole = false;
        LgngPanel* panel = frame->lgngChild->panel;
        wxClientDC dc(panel);
        dc.SetFont(panel->GetFont());
        const TextMeasure measure = CachedMeasure(dc);
        std::vector<GridCellOut> cells;
        for (const VSCell& c : CellsOf(r.shown, VSCellOf))
            cells.push_back({c.recNo, VSCellText(c, measure),
                             c.shade == VSShade::Cyan       ? GridShade::Cyan
                             : c.shade == VSShade::RedWhite ? GridShade::RedWhite
                             : c.shade == VSShade::Yellow   ? GridShade::Yellow
                                                            : GridShade::Plain});
        DrawCellGrid(panel, cells, 0, in.orderByCall, "Call               Time     Sent    Rcvd");
    }

    MessageCapture startMessages{wxOK};

    std::string previousDir_;

    void Steps(long contacts)
    {
        RunSteps(
            "vs-" + std::to_string(contacts),
            [&] { WriteLog(contest, contacts, {" 80 m ", " 40 m ", " 20 m ", " 15 m ", " 10 m "}, true); }, " 20 m ",
            "VK3", [this] {
            Type(frame->callEntry, "VK3ZZZ");
            Type(frame->rcvdEntry, "GC4");
            frame->SaveVSContact();
        });
    }
};

TEST_F(VSGridModel, SameAsTheFullComputationAt200)
{
    Steps(200);
}

TEST_F(VSGridModel, SameAsTheFullComputationAt2000)
{
    Steps(2000);
}

TEST_F(VSGridModel, SameAsTheFullComputationAt20000)
{
    Steps(20000);
}

class SLGridModel : public CellGridModel {
protected:
    CnfgRec Config() const override
    {
        CnfgRec rec = rdconfig::Record("VK3ABC", "H F");
        rec.contestIdx = IndexOf(ContestCode::SL);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::SL)]);
        SetCnfgText(rec.curBand, " 20 m ");
        SetCnfgText(rec.curMode, "SSB");
        return rec;
    }
    void InstallModule() override
    {
        InstallSLModule();
        ClockNow = FixedClock;
    }
    void FillFull() override
    {
        LgngPanel* panel = frame->lgngChild->panel;
        SLGridInput in;
        in.folder = DbPath;
        in.hfRange = !frame->rangeRadio || frame->rangeRadio->GetSelection() == 0;
        in.band = RadioLabel(frame->bandRadio);
        in.call = FieldValue(frame->callEntry);
        in.rows = frame->lgngRows;
        const bool callTyped = !arCall(in.call).IsEmpty();
        in.orderByCall = !callTyped && frame->orderRadio && frame->orderRadio->GetStringSelection() == "Call";
        FollowOpenLogWalksWhole = true;
        const SLGridResult r = ComputeSLGrid(in, RadioLabel(frame->modeRadio));
        FollowOpenLogWalksWhole = false;
        wxClientDC dc(panel);
        dc.SetFont(panel->GetFont());
        const TextMeasure measure = CachedMeasure(dc);
        wxClientDC hdc(panel);
        hdc.SetFont(panel->GetFont().Bold());
        const TextMeasure headingMeasure = CachedMeasure(hdc);
        const SLGridStops stops = SLGridStopsFor(r.cells, measure, headingMeasure);
        std::vector<GridCellOut> cells;
        for (const SLCell& c : r.cells)
            cells.push_back({c.recNo, SLCellText(c, stops, measure),
                             c.shade == SLShade::Cyan         ? GridShade::Cyan
                             : c.shade == SLShade::LightGreen ? GridShade::LightGreen
                             : c.shade == SLShade::LightBlue  ? GridShade::LightBlue
                                                              : GridShade::Plain});
        DrawCellGrid(panel, cells, 0, in.orderByCall, SLGridHeading(stops, headingMeasure), 450);
    }

    MessageCapture messages{wxOK};

    // Changes the record of the grid's cell i in the log, as an edit or a
    // deletion writes it.
    void ChangeShownContact(size_t i, const std::function<void()>& change)
    {
        gridmodel::ChangeGridContact(frame, contest, i, change);
    }

    // The grid keeps its band's rows between refreshes: saves one after
    // another, one stamped among the log's contacts (the dates written
    // after it move), pieces wider than any before (the stops move), saves
    // in call order, an edit and a deletion (the whole log read again), and
    // another panel height (the dates written move) each give the grid the
    // full computation gives.
    void KeptSteps(long contacts)
    {
        const std::string size = "sl-kept-" + std::to_string(contacts);
        WriteStationLog(contest, contacts, {" 80 m ", " 40 m ", " 20 m "});
        ASSERT_FALSE(HasFatalFailure());
        ClockNow = FixedClock;
        const auto save = [this](const wxString& call, const wxString& sent, const wxString& rcvd,
                                 const wxString& comment) {
            Type(frame->callEntry, call);
            Type(frame->sentEntry, sent);
            Type(frame->rcvdEntry, rcvd);
            Type(frame->nameEntry, comment);
            frame->ReInitDTime();   // the contact's time from the clock
            frame->SaveLogContact();
            Pump();
        };
        ExpectSameAsFull(size + "-time");
        save("VK3ZZZ", "59", "57", "first");
        ExpectSameAsFull(size + "-saved");
        save("VK2QQ", "599", "5", "");
        save("W1QQ", "59", "57", "note 3");
        ExpectSameAsFull(size + "-saved-twice");
        ClockNow = EarlierClock;
        save("JA1QQ", "59", "57", "among the others");
        ExpectSameAsFull(size + "-saved-earlier");
        ClockNow = FixedClock;
        save("VK2WWW/QRPP", "5999", "579", "");
        ExpectSameAsFull(size + "-wider-call");
        save("VK4QQ", "59", "57", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
        ExpectSameAsFull(size + "-widest-comment");
        frame->orderRadio->SetStringSelection("Call");
        ExpectSameAsFull(size + "-call");
        save("VK3AAA", "59", "57", "");
        ExpectSameAsFull(size + "-call-saved");
        frame->orderRadio->SetStringSelection("Time");
        ExpectSameAsFull(size + "-time-again");
        ChangeShownContact(2, [] { FldCallSign.assign("ZZ9ZZZ"); });
        ExpectSameAsFull(size + "-edited");
        ChangeShownContact(5, [] { d4delete(LogTable); });
        ExpectSameAsFull(size + "-deleted");
        save("VK5QQ", "59", "57", "after the deletion");
        ExpectSameAsFull(size + "-saved-after-deletion");
        const wxSize was = frame->GetSize();
        frame->SetSize(wxSize(was.x, was.y - 60));
        Pump();
        ExpectSameAsFull(size + "-shorter");
        frame->SetSize(was);
        Pump();
    }

    void Steps(long contacts)
    {
        RunSteps(
            "sl-" + std::to_string(contacts),
            [&] { WriteLog(contest, contacts, {" 80 m ", " 40 m ", " 20 m ", " 15 m "}, false); }, " 40 m ", "VK3",
            [this] {
            Type(frame->callEntry, "VK3ZZZ");
            frame->SaveLogContact();
        });
    }
};

TEST_F(SLGridModel, SameAsTheFullComputationAt200)
{
    Steps(200);
}

TEST_F(SLGridModel, SameAsTheFullComputationAt2000)
{
    Steps(2000);
}

TEST_F(SLGridModel, SameAsTheFullComputationAt20000)
{
    Steps(20000);
}

TEST_F(SLGridModel, KeptRowsFollowSavesEditsAndMovedStopsAt200)
{
    KeptSteps(200);
}

TEST_F(SLGridModel, KeptRowsFollowSavesEditsAndMovedStopsAt2000)
{
    KeptSteps(2000);
}


class GridTexts : public rdframe::RDFrameTest {};

// A whole grid filled again after a typed call's small one makes only the
// texts it shows: the widths of its texts are kept through the small fill.
// Both the logging grid and the plain grid.
TEST_F(GridTexts, AGridAfterATypedCallsMakesOnlyTheTextsItShows)
{
    LgngPanel* panel = frame->lgngChild->panel;
    for (const bool plain : {false, true}) {
        size_t made = 0;
        const auto fill = [&](size_t count) {
            made = 0;
            auto cells = std::make_shared<gridmodel::CountedTexts>(count, made, "VK");
            if (plain)
                FillPlainLgngGrid(panel, frame, "Call", cells, 0, false, 190);
            else
                FillLgngGrid(panel, frame, "Call", cells, 0, false);
            Pump();
        };
        fill(5000);
        ASSERT_GE(made, 5000u) << "every text measured once";
        fill(20);
        fill(5001);
        EXPECT_LT(made, 1000u) << (plain ? "plain grid" : "logging grid");
    }
}

// Cells of the same fields whose texts two contests make differently: the
// second kind's texts are wider.
template <int Width>
class KindOfCells : public LgngGridSource {
public:
    size_t Count() const override { return 40; }
    LgngCell CellAt(size_t i) const override
    {
        LgngCell cell;
        cell.recNo = long(i) + 1;
        return cell;
    }
    wxString TextAt(size_t i, const std::function<int(const wxString&)>&) const override
    {
        return wxString('W', Width) + std::to_string(i);
    }
    void KeyAt(size_t i, std::string& key) const override { key = std::to_string(i); }
};

// A contest's grid after another's whose cells have the same fields takes
// its columns' width from its own texts: the logging grid and the plain grid.
TEST_F(GridTexts, ColumnsAreAsWideAsTheContestsOwnTexts)
{
    LgngPanel* panel = frame->lgngChild->panel;
    for (const bool plain : {false, true}) {
        const auto widthOf = [&](std::shared_ptr<const LgngGridSource> cells) {
            if (plain)
                FillPlainLgngGrid(panel, frame, "Call", cells, 0, false, 20);
            else
                FillLgngGrid(panel, frame, "Call", cells, 0, false);
            Pump();
            return frame->lgngGrid->GetDefaultColSize();
        };
        widthOf(std::make_shared<KindOfCells<4>>());
        const int afterOther = widthOf(std::make_shared<KindOfCells<30>>());
        LgngFillMakesEveryCell = true;
        const int measuredWhole = widthOf(std::make_shared<KindOfCells<30>>());
        LgngFillMakesEveryCell = false;
        EXPECT_EQ(afterOther, measuredWhole) << (plain ? "plain grid" : "logging grid");
    }
}

// Cells copied from a kept walk's rows (of one origin): record `wide` makes
// the widest text.
class OriginCells : public LgngGridSource {
public:
    OriginCells(uint64_t origin, std::vector<long> recNos, long wide)
        : origin_(origin), recNos_(std::move(recNos)), wide_(wide)
    {
    }
    size_t Count() const override { return recNos_.size(); }
    LgngCell CellAt(size_t i) const override
    {
        LgngCell cell;
        cell.recNo = recNos_[i];
        return cell;
    }
    long RecNoAt(size_t i) const override { return recNos_[i]; }
    wxString TextAt(size_t i, const std::function<int(const wxString&)>&) const override
    {
        return recNos_[i] == wide_ ? wxString("VK3ABC/P  12:34  001  599 a long note")
                                   : wxString::Format("VK%ld  12:34  001  599", recNos_[i]);
    }
    void KeyAt(size_t i, std::string& key) const override
    {
        key = std::to_string(recNos_[i]) + (recNos_[i] == wide_ ? "w" : "");
    }
    uint64_t Origin() const override { return origin_; }

private:
    uint64_t origin_;
    std::vector<long> recNos_;
    long wide_;
};

// A grid of a kept walk's cells, then a typed call's few of them, then a
// walk after an edit that widened another record: each as wide as its own
// widest text (a width kept by record number is not taken from another
// walk).
TEST_F(GridTexts, WidthsKeptByRecordFollowTheKeptWalk)
{
    LgngPanel* panel = frame->lgngChild->panel;
    std::vector<long> all, typed;
    for (long n = 1; n <= 400; ++n) {
        all.push_back(n);
        if (n % 7 == 0)
            typed.push_back(n);   // not record 10
    }
    const auto widthOf = [&](uint64_t origin, const std::vector<long>& recNos, long wide, bool whole) {
        LgngFillMakesEveryCell = whole;
        FillPlainLgngGrid(panel, frame, "Call", std::make_shared<OriginCells>(origin, recNos, wide), 0, false,
                          20);
        LgngFillMakesEveryCell = false;
        Pump();
        return frame->lgngGrid->GetDefaultColSize();
    };
    const int band = widthOf(1, all, 10, false);
    const int typedWidth = widthOf(1, typed, 10, false);
    // An edit: another walk, where record 14 is the wide one.
    const int edited = widthOf(2, typed, 14, false);
    EXPECT_EQ(band, widthOf(1, all, 10, true));
    EXPECT_LT(typedWidth, band);
    EXPECT_EQ(typedWidth, widthOf(1, typed, 10, true));
    EXPECT_EQ(edited, widthOf(2, typed, 14, true));
}

// The other contests drawn by the plain grid, and Remembrance Day, on logs
// of 200, 2,000 and 20,000 contacts.
using gridmodelrun::ContestGridModel;
using gridmodelrun::GridCase;

const GridCase VKCases[] = {
    {"rd", ContestCode::RD, InstallRDModule, "VK5XYZ", "Single Op", " 80 m ", "SSB",
     {" 80 m ", " 40 m ", " 20 m ", " 15 m ", " 10 m "}, " 20 m ", "VK3", "VK3ZZZ", "57012"},
    {"jf", ContestCode::JF, InstallJFModule, "VK4XYZ", "Single Op - SSB", " 80 m ", "SSB", {" 80 m ", " 40 m "},
     " 40 m ", "VK3", "VK3ZZZ", "59012", "",
     [](CnfgRec& rec, const std::string& folder) {
         rec.ownInVK4 = 1;
         rec.ownInVK = 1;
         SetCnfgText(rec.actvShire, "BR");
         testutil::writeFile(folder + "/shires.txt", "br\r\ngc\r\n");
     }},
    {"qp", ContestCode::QP, InstallQDModule, "VK3ABC", "Single-Op/All Modes", " 80 m ", "SSB",
     {" 80 m ", " 40 m ", " 20 m "}, " 40 m ", "VK2", "VK2ZZZ", "012"},
    {"tt", ContestCode::TT, InstallTTModule, "VK3ABC", " Both Bands ", " 80 m ", "SSB", {" 80 m ", " 40 m "},
     " 40 m ", "ZL1", "ZL1ZZZ", "012"},
    {"ha", ContestCode::HA, InstallHAModule, "VK3ABC", "Mixed", " 80 m ", "SSB", {" 80 m ", " 40 m ", " 20 m "},
     " 40 m ", "VK2", "VK2ZZZ", "012"},
};

TEST_P(ContestGridModel, SameAsTheFullComputation)
{
    Run();
}

INSTANTIATE_TEST_SUITE_P(VK, ContestGridModel,
                         ::testing::Combine(::testing::ValuesIn(VKCases), ::testing::Values(200L, 2000L, 20000L)),
                         gridmodelrun::CaseName);

// The date is written at the head of every column of the grid, whatever
// the panel's height: the computation lays the cells out in as many rows as
// the grid has (the heading row's height is the heading font's, not a fixed
// one).
TEST_F(SLGridModel, DateHeadsEveryColumnAtEveryPanelHeight)
{
    WriteLog(contest, 150, {" 20 m "}, false);
    ASSERT_FALSE(HasFatalFailure());
    const wxSize size = frame->GetSize();
    for (int grow = 0; grow < 40; ++grow) {
        frame->SetSize(wxSize(size.x, size.y + grow));
        Pump();
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        wxGrid* g = frame->lgngGrid;
        ASSERT_NE(g, nullptr);
        const int count = int(frame->lgngRecNos.size());
        ASSERT_GT(count, g->GetNumberRows());
        for (int col = 0; col * g->GetNumberRows() < count; ++col)
            EXPECT_TRUE(g->GetCellValue(0, col).Contains("2026-12-"))
                << "panel height " << frame->lgngChild->panel->GetClientSize().y << ", column " << col << ": "
                << g->GetCellValue(0, col);
    }
}

}  // namespace
