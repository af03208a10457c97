// The contests' own lists on real logs: their filters, cells, colours and
// claimed scores.
#include <string>
#include <vector>

#include "views/viewlist_rules.h"
#include "views/viewlog_testkit.h"

using namespace viewtest;

namespace {

class ContestList : public ViewLogTest {
protected:
    ViewListModel Fill(ContestCode code, const char* mode = "All", const char* ownCall = "")
    {
        ViewListRequest r;
        r.folder = folder();
        r.code = code;
        r.modeChoice = mode;
        r.ownCall = ownCall;
        return FillViewList(r);
    }
    static std::vector<std::string> Calls(const ViewListModel& m, int callCol = 4)
    {
        std::vector<std::string> calls;
        for (int i = 0; i < m.RowCount(); ++i)
            calls.push_back(m.Cell(i, callCol).text.Strip(wxString::both).ToStdString());
        return calls;
    }
    using Calls_ = std::vector<std::string>;
};

// Each list's filter under each of its choices.
TEST_F(ContestList, ModeFilters)
{
    MakeLog({
        Contact().Call("CW").Mode("CW "),
        Contact().Call("SSB").Mode("SSB"),
        Contact().Call("FM").Mode("FM "),
        Contact().Call("DIG").Mode("DIG"),
        Contact().Call("PSK").Mode("PSK"),
        Contact().Call("RTT").Mode("RTT"),
        Contact().Call("AM").Mode("AM "),
        Contact().Call("XYZ").Mode("XYZ"),
    });
    struct Case {
        ContestCode code;
        const char* mode;
        Calls_ calls;
    };
    const Case cases[] = {
        {ContestCode::QP, "CW", {"CW"}},
        {ContestCode::QP, "Ph", {"SSB", "FM", "DIG", "PSK", "RTT", "AM", "XYZ"}},
        {ContestCode::HA, "Ph", {"SSB", "FM", "DIG", "PSK", "RTT", "AM", "XYZ"}},
        {ContestCode::WT, "Ph", {"SSB", "FM", "DIG", "PSK", "RTT", "AM", "XYZ"}},
        {ContestCode::TT, "CW", {"CW"}},
        {ContestCode::TT, "Ph", {"SSB"}},   // FM and digital only under "All"
        {ContestCode::TT, "All", {"CW", "SSB", "FM", "DIG", "PSK", "RTT", "AM", "XYZ"}},
        {ContestCode::JF, "SSB", {"SSB"}},
        {ContestCode::JF, "PSK", {"PSK"}},
        {ContestCode::VS, "SSB", {"SSB"}},
        {ContestCode::VS, "CW", {"CW"}},
        {ContestCode::AJ, "SSB", {"SSB"}},
        {ContestCode::AJ, "FM ", {"FM"}},
        {ContestCode::NF, "CW", {"CW"}},
        {ContestCode::NF, "Ph", {"SSB", "FM", "AM"}},
        {ContestCode::NF, "Dig", {"PSK", "RTT"}},   // "DIG" and "XYZ" are in neither table
        {ContestCode::NF, "All", {"CW", "SSB", "FM", "DIG", "PSK", "RTT", "AM", "XYZ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(IndexOf(c.code)) + " " + c.mode);
        EXPECT_EQ(Calls(Fill(c.code, c.mode)), c.calls);
    }
    // The station log's call column is its sixth; "Ph" is every mode but CW.
    EXPECT_EQ(Calls(Fill(ContestCode::SL, "Ph"), 5), (Calls_{"SSB", "FM", "DIG", "PSK", "RTT", "AM", "XYZ"}));
    // National Field Day names the modes; a code not in the table is "????".
    const ViewListModel nf = Fill(ContestCode::NF);
    EXPECT_EQ(nf.Cell(7, 3).text, "????");
    EXPECT_NE(nf.Cell(1, 3).text, "????");
}

// Jack Files: the sent number with the area of the own call the contact was
// made from, by the home area of the configured own call.
TEST_F(ContestList, JackFilesAreaSuffix)
{
    MakeLog({
        Contact().Call("A").Sent("59", "001").Contnt("VK3"),
        Contact().Call("B").Sent("59", "002").Contnt("VK4"),
        Contact().Call("C").Sent("59", "003").Contnt("VK5"),
        Contact().Call("D").Sent("59", "004").Contnt(""),
    });
    struct Case {
        const char* ownCall;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"VK3XYZ", {"59001", "59002", "59003 (VK5)", "59004 (DX)"}},
        {"G3XYZ", {"59001 (VK3)", "59002", "59003 (VK5)", "59004"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownCall);
        const ViewListModel m = Fill(ContestCode::JF, "All", c.ownCall);
        ASSERT_EQ(m.RowCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.Cell(i, 5).text, c.sent[size_t(i)]);
    }
}

// Jack Files' marks, colours and score (contacts x marks over the whole log).
TEST_F(ContestList, JackFilesMarksColoursAndScore)
{
    MakeLog({
        Contact().Call("A").Mode("CW ").NPref("BR Brisbane").Country("QLD"),
        Contact().Call("B").Mode("SSB").NPref("TW"),
        Contact().Call("C").Mode("SSB").Status("E"),
        Contact().Call("D").Mode("CW ").Status("d").NPref("XX").Country("NSW"),
        Contact().Call("E").Mode("CW ").Status("I"),
        Contact().Call("F").Mode("CW ").Status("i").NPref("YY"),
    });
    const ViewListModel m = Fill(ContestCode::JF);
    ASSERT_EQ(m.RowCount(), 6);
    EXPECT_EQ(m.Cell(0, 7).text, "BR");
    EXPECT_EQ(m.Cell(0, 8).text, "QLD");
    EXPECT_EQ(m.Cell(1, 8).text, "");
    // "E" colours only the shire cell, "I" only the call, "d" is a repeat.
    for (int col = 0; col < 10; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(m.Cell(2, col).back, col == 7 ? ViewBack::Yellow : ViewBack::None);
        EXPECT_EQ(m.Cell(3, col).back, col <= 6 ? ViewBack::Red : ViewBack::None);
        EXPECT_EQ(m.Cell(4, col).back, col == 4 ? ViewBack::Yellow : ViewBack::None);
    }
    // A, B and C count (3 contacts), with 3 marks; the filter never changes it.
    for (const char* mode : {"All", "CW", "PSK"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Fill(ContestCode::JF, mode).score, 9);
    }
    EXPECT_EQ(Fill(ContestCode::JF, "PSK").RowCount(), 0);
    EXPECT_EQ(ViewClaimedScore(ContestCode::JF, folder()), 9);
}

// VK Shires: new shires and zones, the failed-check colour over a repeat's
// red, and the score counting the CW and SSB contacts the rules scored only.
TEST_F(ContestList, VKShiresCellsAndScore)
{
    MakeLog({
        Contact().Call("A").Mode("CW ").Rcvd("599", "BR").NCtry("S").Points(1),
        Contact().Call("B").Mode("SSB").Rcvd("59", "30").NCtry("Z").Points(1),
        // An exchange that earns nothing: Status blank, Multpl "S", no points.
        Contact().Call("C").Mode("SSB").Rcvd("59", "TW").Multpl("S").NoPoints(),
        Contact().Call("D").Mode("FM ").NCtry("S").Points(1),     // scored, but neither CW nor SSB
        Contact().Call("E").Mode("CW ").Status("D").Multpl("S").NCtry("S"),
        Contact().Call("F").Mode("CW ").Status("I"),
    });
    const ViewListModel m = Fill(ContestCode::VS);
    ASSERT_EQ(m.RowCount(), 6);
    EXPECT_EQ(m.Cell(0, 5).text, "599 025   ");
    EXPECT_EQ(m.Cell(0, 6).text, "599 BR    ");
    EXPECT_EQ(m.Cell(0, 7).text, "BR");
    EXPECT_EQ(m.Cell(0, 8).text, "");
    EXPECT_EQ(m.Cell(1, 7).text, "");
    EXPECT_EQ(m.Cell(1, 8).text, "30");
    EXPECT_EQ(m.Cell(4, 5).back, ViewBack::Red);
    EXPECT_EQ(m.Cell(4, 6).back, ViewBack::Yellow);   // over the red
    EXPECT_EQ(m.Cell(5, 4).back, ViewBack::Yellow);
    EXPECT_EQ(m.Cell(5, 5).back, ViewBack::None);
    // Contacts A and B (2) x their marks (2).
    EXPECT_EQ(m.score, 4);
    EXPECT_EQ(Fill(ContestCode::VS, "SSB").score, 4);
}

// VK/trans-Tasman: groups, bonus, colours; the hourly rescoring runs first.
TEST_F(ContestList, TransTasmanRunsTheHourlyRescoring)
{
    MakeLog({
        Contact().Call("A").Contnt("B").Bonus(10).Points(2),
        Contact().Call("B").Contnt("").Bonus(0).Status("S"),
        Contact().Call("C").Status("d"),
    });
    static std::vector<std::pair<int, int>> calls;
    static bool openDuring = false;
    calls.clear();
    ViewHourlyRescan = [](int firstHour, int flag) {
        calls.emplace_back(firstHour, flag);
        openDuring = LogTable != nullptr;
    };
    const ViewListModel m = Fill(ContestCode::TT);
    ViewHourlyRescan = nullptr;
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{8, 0}}));
    EXPECT_TRUE(openDuring);
    ASSERT_EQ(m.RowCount(), 3);
    EXPECT_EQ(m.Cell(0, 8).text, "B");
    EXPECT_EQ(m.Cell(0, 9).text, "10");
    EXPECT_EQ(m.Cell(1, 9).text, "");
    EXPECT_EQ(m.Cell(1, 3).back, ViewBack::None);   // "S" is an ordinary row
    EXPECT_EQ(m.Cell(2, 3).back, ViewBack::Red);
    EXPECT_EQ(m.Cell(2, 7).text, "     1");          // a repeat keeps its stored points
    EXPECT_FALSE(m.score.has_value());
    // Without the rescoring the list still fills.
    EXPECT_EQ(Fill(ContestCode::TT).RowCount(), 3);
}

// The points cells of the repeat and invalid rows, and the names' blanks.
TEST_F(ContestList, PointsOfRepeatsAndNames)
{
    MakeLog({
        Contact().Call("A").Status("D").Points(4).Bonus(5).Name("Ann"),
        Contact().Call("B").Status("I").Points(4).Bonus(5).Name("Ann"),
        Contact().Call("C").Points(7).Bonus(5).Name("Ann"),
        Contact().Call("D").Points(8).Name("Ann"),
    });
    struct Case {
        ContestCode code;
        int ptsCol;
        std::vector<std::string> pts;
        int nameCol;
        const char* name;
    };
    const Case cases[] = {
        {ContestCode::QP, 7, {"     4", "     4", "     7", "     8"}, 8, " Ann"},
        {ContestCode::HA, 7, {"  0", "  0", "     7", "     8"}, 8, "    Ann"},
        {ContestCode::WT, 7, {"  0", "  0", "     7", "     8"}, 9, "    Ann"},
        {ContestCode::AJ, 7, {"  0", "  0", "3.5", "4"}, 8, "Ann"},
        {ContestCode::NF, 7, {"", "", "     7", "     8"}, 8, "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IndexOf(c.code));
        const ViewListModel m = Fill(c.code);
        ASSERT_EQ(m.RowCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.Cell(i, c.ptsCol).text, c.pts[size_t(i)]) << "row " << i;
        EXPECT_TRUE(m.Cell(2, c.nameCol).text.StartsWith(c.name));
        EXPECT_EQ(m.Cell(2, c.nameCol).align, ViewAlign::Left);
    }
    // Westlakes Cup: a repeat or invalid row has no bonus.
    const ViewListModel wt = Fill(ContestCode::WT);
    EXPECT_EQ(wt.Cell(0, 8).text, "");
    EXPECT_EQ(wt.Cell(1, 8).text, "");
    EXPECT_EQ(wt.Cell(2, 8).text, "  5");
    EXPECT_EQ(wt.Cell(3, 8).text, "   ");
}

// Westlakes Cup and Athol Johnson claim their totals (their Cabrillo files
// claimed 0 whatever the log held): Westlakes Cup the points and bonuses,
// Athol Johnson half its stored half-points, of the contacts that are
// neither repeats nor invalid, over the whole log whatever the filter.
TEST_F(ContestList, WestlakesAndAtholJohnsonClaimTheirTotals)
{
    MakeLog({
        Contact().Call("A").Mode("SSB").Points(3).Bonus(3),
        Contact().Call("B").Mode("CW ").Points(4).Bonus(1),
        Contact().Call("C").Mode("SSB").Status("D").Points(4).Bonus(3),
        Contact().Call("D").Mode("FM ").Status("I").Points(4),
        Contact().Call("E").Mode("FM ").Points(2),
    });
    const struct {
        ContestCode code;
        const char* mode;
        long score;
    } cases[] = {
        {ContestCode::WT, "All", 3 + 3 + 4 + 1 + 2},
        {ContestCode::WT, "CW", 13},
        {ContestCode::AJ, "All", (3 + 4 + 2) / 2},   // 4.5 points claimed as 4
        {ContestCode::AJ, "FM ", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(IndexOf(c.code)) + " " + c.mode);
        EXPECT_EQ(Fill(c.code, c.mode).score, c.score);
        EXPECT_EQ(ViewClaimedScore(c.code, folder()), c.score);
    }
}

// National Field Day's score is the whole log's, whatever the filter shows,
// so the export never hands on the total of one mode.
TEST_F(ContestList, NationalFieldDayScoreIsTheWholeLog)
{
    MakeLog({
        Contact().Call("A").Mode("CW ").Points(2),
        Contact().Call("B").Mode("SSB").Points(3),
        Contact().Call("C").Mode("CW ").Status("D").Points(5),
        Contact().Call("D").Mode("PSK").Status("I").Points(7),
        Contact().Call("E").Mode("PSK").Status("S").Points(11),
    });
    for (const char* mode : {"CW", "Ph", "Dig", "All"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Fill(ContestCode::NF, mode).score, 16);
    }
    // The frequency stays centred in this list.
    EXPECT_EQ(Fill(ContestCode::NF).Cell(0, 2).align, ViewAlign::Centre);
}

// The station log: start and end, reports as stored, comments trimmed, no
// colours.
TEST_F(ContestList, StationLogColumns)
{
    MakeLog({
        Contact().Call("VK2ABC").Time("10:15:30").NPref("10:42:07").Sent("59", "").Rcvd("57", "")
            .Name("Nice chat").Status("D"),
    });
    const ViewListModel m = Fill(ContestCode::SL);
    ASSERT_EQ(m.RowCount(), 1);
    EXPECT_EQ(m.Cell(0, 1).text, "10:15");
    EXPECT_EQ(m.Cell(0, 2).text, "10:42");
    EXPECT_EQ(m.Cell(0, 5).text.Strip(wxString::both), "VK2ABC");
    EXPECT_EQ(m.Cell(0, 6).text, "59 ");
    EXPECT_EQ(m.Cell(0, 7).text, "57 ");
    EXPECT_EQ(m.Cell(0, 8).text, "Nice chat");
    for (int col = 0; col < 9; ++col)
        EXPECT_EQ(m.Cell(0, col).back, ViewBack::None);
    EXPECT_FALSE(m.score.has_value());
}

// A name with a Windows-1252 letter reads back as that letter.
TEST_F(ContestList, NamesKeepTheirLetters)
{
    MakeLog({Contact().Name("Jos\xc3\xa9")});
    EXPECT_EQ(Fill(ContestCode::RD).Cell(0, 8).text.Strip(), wxString::FromUTF8("Jos\xc3\xa9"));
}

}  // namespace
