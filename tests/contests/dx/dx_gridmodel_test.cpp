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
#include <wx/textctrl.h>

#include "app/kit/controls.h"
#include "app/kit/textwidth.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "contests/dx/cq_rules.h"
#include "contests/dx/ua_rules.h"
#include "contests/dx/sp_rules.h"
#include "contests/dx/spua_grid.h"
#include "contests/dx/a1_rules.h"
#include "contests/dx/ar_rules.h"
#include "contests/dx/ar_grid.h"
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
    void StartWithLog(long contacts, ContestCode contestCode = ContestCode::CQ)
    {
        code = contestCode;
        Start(code, [&](CnfgRec&) { WriteLog(contacts); });
    }

    // The frame and its folder gone, for a start with another log.
    void Restart()
    {
        if (!frame)
            return;
        frame->Destroy();
        frame = nullptr;
        Pump();
        CloseLogDB();
        LogDbFolder.clear();
        CloseConfigStore();
        std::filesystem::remove_all(std::string(contest.utf8_str()));
    }
    ContestCode code = ContestCode::CQ;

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
            // Polish and Russian DX: a station of the country sends its
            // province or oblast, a few of them.
            if (code == ContestCode::SP && next() % 5 == 0) {
                r.callSign = wxString::Format("SP%u%s", unsigned(next() % 10), suffix);
                r.nmbRcvd = wxString(PolishProvCodes[2 * (next() % 6)]);
                r.Country = "Poland";
                r.Contnt = "Eu";
            } else if (code == ContestCode::UA && next() % 5 == 0) {
                r.callSign = wxString::Format("UA%u%s", unsigned(1 + next() % 6), suffix);
                r.nmbRcvd = OblastCodes.Mid(3 * (next() % 20), 2);
                r.Country = "European Russia";
                r.Contnt = "Eu";
            }
            r.baseSign = r.callSign.BeforeFirst('/');
            r.Seq = 1000000 + i;
            d4appendStart(LogTable);
            d4blank(LogTable);
            AssignContact(r);
            d4append(LogTable);
        }
        {
            ScanDups pass(IndexOf(code), -1);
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
        gridmodel::ChangeGridContact(frame, contest, i, change, &deleted);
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
        if (code == ContestCode::AR || code == ContestCode::A1)
            return FullARComputation(in);
        if (code == ContestCode::SP || code == ContestCode::UA)
            return FullSPUAComputation(in);
        DXGridInput later = in;
        later.cellsMade = false;
        const DXGridResult counted = ComputeDXGrid(CQContest(), later);
        const DXGridResult r = ComputeDXGrid(CQContest(), in);
        // The counts of a walk that makes no cells are those of the full one
        // (a typed call's result holds none: nothing shows them then).
        EXPECT_TRUE(counted.cells.empty());
        EXPECT_EQ(r.cells.size(), r.shown.size());
        if (!callTyped) {
            EXPECT_EQ(Counts(counted), Counts(r));
        }
        for (size_t i = 0; i < r.shown.size() && i < counted.shown.size(); ++i)
            EXPECT_EQ(counted.shown[i].shade, r.cells[i].shade) << "cell " << i;
        return Filled(r.cells, [&](size_t i, const TextMeasure& m) { return DXCellText(code, r.cells[i], m); });
    }

    GridModel Filled(const std::vector<DXCell>& cells,
                     const std::function<wxString(size_t, const std::function<int(const wxString&)>&)>& textOf)
    {
        FillLgngGrid(frame->lgngChild->panel, frame, DXGridHeader(), DXLgngCells(cells), textOf, 0,
                     OrderBoxOnCall(frame));
        Pump();
        return Capture(frame);
    }

    // The summary box's text (empty without one).
    std::string SummaryText(const char* name) const
    {
        auto* box = wxDynamicCast(frame->rightPanel->FindWindow(name), wxTextCtrl);
        return box && box->IsShown() ? std::string(box->GetValue().utf8_str()) : std::string();
    }

    // ARRL: every cell made, and the states and provinces still to work of
    // the full computation in the summary the frame shows.
    GridModel FullARComputation(const DXGridInput& base)
    {
        ARGridInput in;
        static_cast<DXGridInput&>(in) = base;
        in.rcvd = FieldValue(frame->rcvdEntry);
        const DXContest& row = code == ContestCode::AR ? ARContest() : A1Contest();
        const ARGridResult r = ComputeARGrid(row, in);
        EXPECT_EQ(r.cells.size(), r.shown.size());
        if (code == ContestCode::AR && !r.callTyped) {
            EXPECT_NE(SummaryText("ARSummaryText").find(std::string(r.toWork.list.utf8_str())), std::string::npos)
                << r.toWork.list;
        }
        return Filled(r.cells, [&](size_t i, const TextMeasure& m) { return ARCellText(r.cells[i], m); });
    }

    // Polish and Russian DX: every cell made, and the codes still to work of
    // the full computation in the summary the frame shows.
    GridModel FullSPUAComputation(const DXGridInput& base)
    {
        SPUAGridInput in;
        static_cast<DXGridInput&>(in) = base;
        in.rcvd = FieldValue(frame->rcvdEntry);
        const SPUAGridResult r = ComputeSPUAGrid(code == ContestCode::SP ? SPContest() : UAContest(), in);
        EXPECT_EQ(r.grid.cells.size(), r.grid.shown.size());
        if (!r.grid.callTyped) {
            // Struck from the cells: a valid contact with the multiplier
            // mark strikes the code it received.
            wxString toWork = code == ContestCode::SP ? PolishProvCodes : OblastCodes;
            int left = code == ContestCode::SP ? 16 : 92;
            for (const DXCell& cell : r.grid.cells) {
                if (cell.trail != " *" || cell.shade == DXShade::RedWhite || cell.shade == DXShade::Yellow)
                    continue;
                const wxString received = DXTrim(cell.rcvd.Left(3));
                const int at = received.empty() ? wxNOT_FOUND : (" " + toWork).Find(" " + received + " ");
                if (at != wxNOT_FOUND) {
                    toWork.erase(size_t(at), received.length() + 1);
                    --left;
                }
            }
            EXPECT_EQ(r.toWork, toWork);
            EXPECT_EQ(r.toWorkCount, left);
            const std::string summary = SummaryText("SPUASummaryText");
            EXPECT_NE(summary.find(": " + std::to_string(left) + " "), std::string::npos) << summary;
            EXPECT_NE(summary.find(std::string(toWork.utf8_str())), std::string::npos) << toWork;
            EXPECT_LT(left, code == ContestCode::SP ? 16 : 92) << "some codes are worked";
        }
        return Filled(r.grid.cells,
                      [&](size_t i, const TextMeasure& m) { return DXCellText(code, r.grid.cells[i], m); });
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
        Restart();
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

        // A save adds a cell, to the typed call's cells too.
        LogQso("DL0QQ", "14");
        ExpectSameAsFull("cq-" + size + "-saved");
        TypeCall("DL0");
        ExpectSameAsFull("cq-" + size + "-saved-typed");
        TypeCall("");

        // In call order a save's cell goes among the others.
        frame->orderRadio->SetStringSelection("Call");
        ExpectSameAsFull("cq-" + size + "-call-before-save");
        LogQso("G4QQ", "14");
        ExpectSameAsFull("cq-" + size + "-call-saved");
        // A call typed in call order: its cells still in base-call order.
        TypeCall("G");
        ExpectSameAsFull("cq-" + size + "-call-typed");
        TypeCall("");
        frame->orderRadio->SetStringSelection("Time");

        // A contact of the band shown edited, another deleted, a deleted one
        // recalled: the grid follows the log.
        ExpectSameAsFull("cq-" + size + "-before-edit");
        ChangeShownContact(0, [] { FldCallSign.assign("ZZ9ZZZ"); });
        ExpectSameAsFull("cq-" + size + "-edited");
        ChangeShownContact(1, [] { d4delete(LogTable); });
        ExpectSameAsFull("cq-" + size + "-deleted");
        TypeCall("DL1");
        ExpectSameAsFull("cq-" + size + "-deleted-typed");
        TypeCall("");
        RecallDeleted();
        ExpectSameAsFull("cq-" + size + "-recalled");
    }
}

// A typed call lists the typed station's own earlier contacts, on every
// band and under any of its calls, but not those of a longer base call
// beginning with it; the grid shows every call of the band beginning with it.
TEST_F(DXGridModel, TypedCallListsTheStationsOwnContacts)
{
    StartWithLog(2000);
    ASSERT_NE(frame, nullptr);
    frame->bandRadio->SetStringSelection(" 40 m ");
    LogQso("VK9AB", "14");
    frame->bandRadio->SetStringSelection(" 20 m ");
    LogQso("VK9ABC", "14");
    LogQso("VK9AB/P", "14");
    TypeCall("");
    TypeCall("VK9AB");
    ASSERT_TRUE(frame->othersLabel && frame->othersText);
    EXPECT_EQ("Other Contacts for:  VK9AB  (2)", frame->othersLabel->GetLabel());
    wxString lines = frame->othersText->GetValue();
    EXPECT_TRUE(lines.Trim(false).StartsWith("40 m")) << lines;
    EXPECT_EQ(lines.Freq('\n'), 2) << lines;
    EXPECT_TRUE(lines.AfterFirst('\n').Trim(false).StartsWith("20 m")) << lines;
    ExpectSameAsFull("typed-station");
    std::vector<std::string> calls;
    for (int col = 0; col < frame->lgngGrid->GetNumberCols(); ++col)
        for (int row = 0; row < frame->lgngGrid->GetNumberRows(); ++row) {
            const wxString cell = frame->lgngGrid->GetCellValue(row, col);
            const int at = cell.Find("VK9");
            if (at != wxNOT_FOUND)
                calls.push_back(std::string(cell.Mid(size_t(at)).BeforeFirst(' ').utf8_str()));
        }
    EXPECT_EQ(calls, (std::vector<std::string>{"VK9AB/P", "VK9ABC"})) << "base call order";
}

// ARRL International DX and 10-Meter, Polish DX and Russian DX make their
// cells as the grid draws them too, and keep their to-work lists.
TEST_F(DXGridModel, OtherDXContestsSameAsTheFullComputation)
{
    const struct {
        ContestCode code;
        const char* name;
    } contests[] = {{ContestCode::AR, "ar"}, {ContestCode::A1, "a1"}, {ContestCode::SP, "sp"}, {ContestCode::UA, "ua"}};
    for (const auto& c : contests)
        for (long contacts : {200L, 2000L}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << contacts << " contacts");
            Restart();
            StartWithLog(contacts, c.code);
            ASSERT_NE(frame, nullptr);
            const std::string what = std::string(c.name) + "-" + std::to_string(contacts);
            ExpectSameAsFull(what + "-time");
            if (frame->bandRadio->GetCount() > 1) {
                frame->bandRadio->SetStringSelection(" 40 m ");
                ExpectSameAsFull(what + "-40m");
            }
            if (frame->orderRadio) {
                frame->orderRadio->SetStringSelection("Call");
                ExpectSameAsFull(what + "-call");
                frame->orderRadio->SetStringSelection("Time");
            }
            TypeCall("DL1");
            ExpectSameAsFull(what + "-typed");
            TypeCall("");
            // A save adds a cell (followed, not read again), in time and in
            // call order, and to a typed call's cells.
            LogQso("DL0QQ", "14");
            ExpectSameAsFull(what + "-saved");
            TypeCall("DL0");
            ExpectSameAsFull(what + "-saved-typed");
            TypeCall("");
            if (frame->orderRadio) {
                frame->orderRadio->SetStringSelection("Call");
                ExpectSameAsFull(what + "-call-before-save");
                LogQso("G4QQ", "14");
                ExpectSameAsFull(what + "-call-saved");
                TypeCall("G");
                ExpectSameAsFull(what + "-call-typed");
                TypeCall("");
                frame->orderRadio->SetStringSelection("Time");
            }
            ChangeShownContact(0, [] { FldCallSign.assign("ZZ9ZZZ"); });
            ExpectSameAsFull(what + "-edited");
            ChangeShownContact(1, [] { d4delete(LogTable); });
            ExpectSameAsFull(what + "-deleted");
        }
}

}  // namespace

namespace {


}  // namespace

// Text widths forgotten (a fresh start in a benchmark) are forgotten by the
// grid too: its next fill makes and measures every text again.
TEST_F(DXGridModel, AFillAfterTheWidthsAreForgottenMeasuresEveryTextAgain)
{
    StartWithLog(200);
    ASSERT_NE(frame, nullptr);
    LgngPanel* panel = frame->lgngChild->panel;
    size_t made = 0;
    const auto fill = [&] {
        made = 0;
        FillLgngGrid(panel, frame, "Call", std::make_shared<gridmodel::CountedTexts>(3000, made, "DL"), 0, false);
        Pump();
        return made;
    };
    ASSERT_GE(fill(), 3000u);
    EXPECT_LT(fill(), 1000u) << "the widths kept";
    ForgetTextWidths();
    EXPECT_GE(fill(), 3000u) << "the widths forgotten";
}
