// The DX logging grid as the frame draws it, on logs of 200, 2,000 and
// 20,000 contacts, against the straightforward full computation: every
// contact of the band made into its cell and text, and the grid filled from
// them. The grid makes its cells only as it draws them and measures each
// text once; what it shows must be the same: texts, colours, rows, columns,
// sizes, cursor and scroll position, in time order, call order and for a
// typed call.
#include <functional>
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
#include "support/gridmodel.h"

using namespace dxframe;

namespace {

using gridmodel::Capture;
using gridmodel::GridModel;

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

    // Changes the record of the grid's cell i in the log, as an edit or a
    // deletion writes it.
    void ChangeShownContact(size_t i, const std::function<void()>& change)
    {
        ASSERT_LT(i, frame->lgngRecNos.size());
        long recNo = 0;
        ASSERT_TRUE(frame->lgngRecNos[i].ToLong(&recNo));
        OpenLogDB(contest, "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_EQ(d4go(LogTable, recNo), r4success);
        change();
        ASSERT_EQ(d4write(LogTable, recNo), r4success);
        deleted = recNo;
        CloseLogDB();
    }

    void RecallDeleted()
    {
        OpenLogDB(contest, "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_EQ(d4go(LogTable, deleted), r4success);
        d4recall(LogTable);
        ASSERT_EQ(d4write(LogTable, deleted), r4success);
        CloseLogDB();
    }
    long deleted = 0;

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
        gridmodel::DumpGridModel(what, drawn);
        const GridModel full = FullComputation();
        gridmodel::ExpectSameModel(drawn, full, what);
        if (HasFatalFailure())
            return;
        // Drawn again over the full grid: the same again.
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        EXPECT_EQ(Capture(frame).Text(), drawn.Text()) << what;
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

        // In call order a save's cell goes among the others.
        frame->orderRadio->SetStringSelection("Call");
        ExpectSameAsFull("cq-" + size + "-call-before-save");
        LogQso("G4QQ", "14");
        ExpectSameAsFull("cq-" + size + "-call-saved");
        frame->orderRadio->SetStringSelection("Time");

        // A contact of the band shown edited, another deleted, a deleted one
        // recalled: the grid follows the log.
        ExpectSameAsFull("cq-" + size + "-before-edit");
        ChangeShownContact(0, [] { FldCallSign.assign("ZZ9ZZZ"); });
        ExpectSameAsFull("cq-" + size + "-edited");
        ChangeShownContact(1, [] { d4delete(LogTable); });
        ExpectSameAsFull("cq-" + size + "-deleted");
        RecallDeleted();
        ExpectSameAsFull("cq-" + size + "-recalled");
    }
}

}  // namespace
