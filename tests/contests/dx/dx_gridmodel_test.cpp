// The DX logging grid as the frame draws it, on logs of 200, 2,000 and
// 20,000 contacts, against the straightforward full computation: every
// contact of the band made into its cell and text, and the grid filled from
// them. The grid makes its cells only as it draws them and measures each
// text once; what it shows must be the same: texts, colours, rows, columns,
// sizes, cursor and scroll position, in time order, call order and for a
// typed call.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <wx/grid.h>
#include <wx/radiobox.h>

#include "app/lgnggrid.h"
#include "app/logging.h"
#include "contests/dx/cq_rules.h"
#include "contests/dx/dx_grid.h"
#include "dx_frame_kit.h"
#include "edit/scandups.h"
#include "store/contact.h"

using namespace dxframe;

namespace {

// What the grid shows.
struct GridModel {
    std::vector<std::string> lines;   // the shape, then one line per cell

    std::string Text() const
    {
        std::string all;
        for (const std::string& l : lines)
            all += l + "\n";
        return all;
    }
};

std::string ColourText(const wxColour& c)
{
    return c.IsOk() ? std::string(c.GetAsString(wxC2S_HTML_SYNTAX).utf8_str()) : "-";
}

GridModel Capture(TeskFrame* f)
{
    GridModel m;
    wxGrid* g = f->lgngGrid;
    if (!g) {
        m.lines.push_back("no grid");
        return m;
    }
    int x = 0, y = 0;
    g->GetViewStart(&x, &y);
    char shape[256];
    std::snprintf(shape, sizeof shape, "rows %d cols %d width %d height %d label %d font %d view %d,%d cursor %d,%d",
                  g->GetNumberRows(), g->GetNumberCols(), g->GetDefaultColSize(), g->GetDefaultRowSize(),
                  g->GetColLabelSize(), g->GetDefaultCellFont().GetPointSize(), x, y, g->GetGridCursorRow(),
                  g->GetGridCursorCol());
    m.lines.push_back(shape);
    m.lines.push_back("label " + std::string(g->GetColLabelValue(0).utf8_str()));
    wxString recNos;
    for (const wxString& n : f->lgngRecNos)
        recNos << n << ' ';
    m.lines.push_back("records " + std::string(recNos.utf8_str()));
    for (int col = 0; col < g->GetNumberCols(); ++col)
        for (int row = 0; row < g->GetNumberRows(); ++row) {
            if (g->GetColSize(col) != g->GetDefaultColSize())
                m.lines.push_back("column " + std::to_string(col) + " of its own width");
            m.lines.push_back(std::string(g->GetCellValue(row, col).utf8_str()) + "|" +
                              ColourText(g->GetCellBackgroundColour(row, col)) + "|" +
                              ColourText(g->GetCellTextColour(row, col)));
        }
    return m;
}

class DXGridModel : public DXFrame {
protected:
    // A CQ WorldWide log of `contacts` written straight into the table over
    // two days on the six bands (a few calls again on their band, some on
    // phone), then scored once as saves leave it.
    void StartWithLog(long contacts)
    {
        Start(ContestCode::CQ, [&](CnfgRec&) { WriteLog(contacts); });
    }

    void WriteLog(long contacts)
    {
        static const char* const prefixes[] = {"ZL", "W", "JA", "DL", "G", "VE", "LU", "VK", "UA9", "EA8"};
        OpenLogDB(contest, "test");
        ASSERT_NE(LogTable, nullptr);
        unsigned seed = 11;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
        for (long i = 0; i < contacts; ++i) {
            const long minute = i * 2880 / (contacts + 1);
            ContactRecord r;
            r.Band = HFBands6[next() % HFBands6Count];
            r.IBand = BandToMHz(r.Band);
            r.Mode = next() % 7 == 0 ? "SSB" : "CW ";
            r.zDate = minute < 1440 ? "20261128" : "20261129";
            r.zTime = wxString::Format("%02ld:%02ld:00", (minute % 1440) / 60, minute % 60);
            // A call of one to four letters after the digit; now and then a
            // call from a short list, worked again.
            wxString suffix;
            const unsigned letters = 1 + next() % 4;
            for (unsigned k = 0; k < letters; ++k)
                suffix << char('A' + next() % 26);
            r.callSign = next() % 13 == 0 ? wxString::Format("DL%uAA", unsigned(next() % 3))
                                          : wxString::Format("%s%u%s", prefixes[next() % 10],
                                                             unsigned(next() % 10), suffix);
            if (next() % 29 == 0)
                r.callSign += "/P";
            r.baseSign = r.callSign.BeforeFirst('/');
            r.rptSent = "599";
            r.nmbSent = "30";
            r.rptRcvd = "599";
            r.nmbRcvd = wxString::Format("%.02u", 1 + unsigned(next() % 40));
            r.Seq = 1000000 + i;
            d4appendStart(LogTable);
            d4blank(LogTable);
            AssignContact(r);
            d4append(LogTable);
        }
        {
            ScanDups pass(IndexOf(ContestCode::CQ), -1);
            (void)pass;
        }
        CopyLogToBackup(contest);
        CloseLogDB();
    }

    static std::vector<long> Counts(const DXGridResult& r)
    {
        std::vector<long> v = {r.qsoScope, r.pointsScope, r.zonesScope, r.countriesScope, r.multsScope, r.score};
        for (const DXBandCounts& b : r.bands)
            v.insert(v.end(), {b.qso, b.cw, b.ph, b.points, b.zones, b.countries, b.mults, b.invalid});
        return v;
    }

    // The grid filled from every cell of the full computation, as the
    // frame's refresh reads its input.
    GridModel FullComputation()
    {
        DXGridInput in;
        FillFrameGridFields(frame, in);
        in.setup = DXSetupNow();
        const bool callTyped = !DXTrim(in.call).empty();
        in.orderByCall = !callTyped && OrderBoxOnCall(frame);
        in.ctryText = frame->ctryText;
        in.dxccReady = true;
        DXGridInput later = in;
        later.cellsMade = false;
        const DXGridResult counted = ComputeDXGrid(CQContest(), later);
        const DXGridResult r = ComputeDXGrid(CQContest(), in);
        // The counts of a walk that makes no cells are those of the full one.
        EXPECT_TRUE(counted.cells.empty());
        EXPECT_EQ(r.cells.size(), r.shown.size());
        EXPECT_EQ(Counts(counted), Counts(r));
        for (size_t i = 0; i < r.shown.size() && i < counted.shown.size(); ++i)
            EXPECT_EQ(counted.shown[i].shade, r.cells[i].shade) << "cell " << i;
        const std::vector<LgngCell> cells = DXLgngCells(r.cells);
        FillLgngGrid(frame->lgngChild->panel, frame, DXGridHeader(), cells,
                     [&](size_t i, const std::function<int(const wxString&)>& m) {
                         return DXCellText(ContestCode::CQ, r.cells[i], m);
                     },
                     0, OrderBoxOnCall(frame));
        Pump();
        return Capture(frame);
    }

    // The frame's own refresh, then the full computation; both the same.
    void ExpectSameAsFull(const std::string& what)
    {
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        const GridModel drawn = Capture(frame);
        Dump(what, drawn);
        const GridModel full = FullComputation();
        ASSERT_EQ(drawn.lines.size(), full.lines.size()) << what;
        for (size_t i = 0; i < drawn.lines.size(); ++i)
            ASSERT_EQ(drawn.lines[i], full.lines[i]) << what << ", line " << i;
        // Drawn again over the full grid: the same again.
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        EXPECT_EQ(Capture(frame).Text(), drawn.Text()) << what;
    }

    // With TESK_GRID_MODEL_DIR set, the model is written there (to compare
    // builds).
    static void Dump(const std::string& what, const GridModel& m)
    {
        if (const char* dir = std::getenv("TESK_GRID_MODEL_DIR"))
            std::ofstream(std::string(dir) + "/" + what + ".txt") << m.Text();
    }
};

TEST_F(DXGridModel, SameAsTheFullComputation)
{
    for (long contacts : {200L, 2000L, 20000L}) {
        SCOPED_TRACE(testing::Message() << contacts << " contacts");
        if (frame) {
            frame->Destroy();
            frame = nullptr;
            Pump();
            CloseLogDB();
            LogDbFolder.clear();
            CloseConfigStore();
            std::filesystem::remove_all(std::string(contest.utf8_str()));
        }
        StartWithLog(contacts);
        ASSERT_NE(frame, nullptr);
        const std::string size = std::to_string(contacts);
        ExpectSameAsFull("cq-" + size + "-time");

        // Another band, then call order.
        frame->bandRadio->SetStringSelection(" 40 m ");
        ExpectSameAsFull("cq-" + size + "-40m");
        ASSERT_NE(frame->orderRadio, nullptr);
        frame->orderRadio->SetStringSelection("Call");
        ExpectSameAsFull("cq-" + size + "-call");
        frame->orderRadio->SetStringSelection("Time");

        // A typed call: the run of calls that begin with it.
        TypeCall("DL1");
        ExpectSameAsFull("cq-" + size + "-typed");
        TypeCall("");

        // A save adds a cell.
        LogQso("DL0QQ", "14");
        ExpectSameAsFull("cq-" + size + "-saved");
    }
}

}  // namespace
