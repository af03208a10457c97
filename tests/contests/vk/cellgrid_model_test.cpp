// The plain logging grid of VK Shires and the station log as the frame draws
// it, on logs of 200, 2,000 and 20,000 contacts, against the straightforward
// full computation: every contact of the band made into its cell and text,
// and the grid filled from them. The grid makes its cells' texts only as it
// draws them; what it shows must be the same: texts, colours, rows, columns,
// sizes, font, cursor and scroll position, in time order, call order, for a
// typed call and after a save.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/radiobox.h>

#include "app/appglobals.h"
#include "app/kit/controls.h"
#include "app/kit/textwidth.h"
#include "app/logging.h"
#include "config/stationsetup.h"
#include "contests/vk/rdframe.h"
#include "contests/vk/slog.h"
#include "contests/vk/slog_grid.h"
#include "contests/vk/vkframe.h"
#include "contests/vk/vs.h"
#include "contests/vk/vs_grid.h"
#include "contests/vk/vs_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/gridmodel.h"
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

class CellGridModel : public rdframe::RDFrameTest {
protected:
    struct GridState {
        int x = 0, y = 0, row = -1, col = -1;
    };
    static GridState StateOf(wxGrid* g)
    {
        GridState s;
        if (g) {
            g->GetViewStart(&s.x, &s.y);
            s.row = g->GetGridCursorRow();
            s.col = g->GetGridCursorCol();
        }
        return s;
    }
    static void Restore(wxGrid* g, const GridState& s)
    {
        if (!g)
            return;
        if (s.row >= 0 && s.col >= 0 && s.row < g->GetNumberRows() && s.col < g->GetNumberCols())
            g->SetGridCursor(s.row, s.col);
        g->Scroll(s.x, s.y);
        Pump();
    }

    // The frame's own refresh, then the full computation; both the same,
    // and the frame's refresh again over the full grid the same again.
    // Each fill starts from the scroll position and cursor the last one
    // left, as the frame's are; the full computation from the same (the
    // grid keeps the position a fill finds unless the cursor's cell is out
    // of view, and a smaller grid cuts a position down). The refresh is
    // run twice so that the first leaves the shape the second fills over.
    void ExpectSameAsFull(const std::string& what)
    {
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        const GridState before = StateOf(frame->lgngGrid);
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        const GridModel drawn = Capture(frame);
        gridmodel::DumpGridModel(what, drawn);
        Restore(frame->lgngGrid, before);
        FillFull();
        Pump();
        gridmodel::ExpectSameModel(drawn, Capture(frame), what);
        if (HasFatalFailure())
            return;
        Restore(frame->lgngGrid, before);
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        EXPECT_EQ(Capture(frame).Text(), drawn.Text()) << what;
    }
    // The grid filled from every cell of the full computation.
    virtual void FillFull() = 0;

    // The same steps on a log of `contacts`: time order, another band,
    // call order, a typed call, a save.
    void RunSteps(const std::string& name, long contacts, const std::vector<wxString>& bands, bool shires,
                  const wxString& otherBand, const wxString& typed, const std::function<void()>& save)
    {
        WriteLog(contest, contacts, bands, shires);
        if (HasFatalFailure())
            return;
        const std::string size = name + "-" + std::to_string(contacts);
        ExpectSameAsFull(size + "-time");
        frame->bandRadio->SetStringSelection(otherBand);
        ExpectSameAsFull(size + "-band");
        ASSERT_NE(frame->orderRadio, nullptr);
        const int order = frame->orderRadio->GetSelection();
        frame->orderRadio->SetStringSelection("Call");
        ExpectSameAsFull(size + "-call");
        frame->orderRadio->SetSelection(order);
        Type(frame->callEntry, typed);
        ExpectSameAsFull(size + "-typed");
        save();
        Pump();
        ExpectSameAsFull(size + "-saved");
    }
};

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
        const VSGridResult r = ComputeVSGrid(in);
        LgngPanel* panel = frame->lgngChild->panel;
        wxClientDC dc(panel);
        dc.SetFont(panel->GetFont());
        const TextMeasure measure = CachedMeasure(dc);
        std::vector<GridCellOut> cells;
        for (const VSCell& c : r.cells)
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
        RunSteps("vs", contacts, {" 80 m ", " 40 m ", " 20 m ", " 15 m ", " 10 m "}, true, " 20 m ", "VK3", [this] {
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
        const SLGridResult r = ComputeSLGrid(in, RadioLabel(frame->modeRadio));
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
    void Steps(long contacts)
    {
        RunSteps("sl", contacts, {" 80 m ", " 40 m ", " 20 m ", " 15 m "}, false, " 40 m ", "VK3", [this] {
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
