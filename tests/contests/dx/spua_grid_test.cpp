// Polish DX and Russian DX grids and hourly statistics computed without
// drawing, on logs stored by the saves: cells and marks, the provinces and
// oblasts still to work on the band, summary and score texts, the verdict
// on the typed call, and the collector's slots and active period.
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include "contests/dx/dx_stats.h"
#include "contests/dx/sp_rules.h"
#include "contests/dx/spua_grid.h"
#include "contests/dx/ua_rules.h"
#include "views/viewlist_rules.h"
#include "spua_testkit.h"

using namespace dxtest;

namespace {

std::string S(const wxString& s)
{
    return s.ToStdString();
}

class SPUAGridTest : public SPUALogTest {
protected:
    SPUAGridInput Input(const char* call = "", const char* rcvd = "")
    {
        SPUAGridInput in;
        in.folder = DbPath;
        in.band = " 20 m ";
        in.mode = "CW ";
        in.call = call;
        in.rcvd = rcvd;
        in.setup = setup_;
        in.ctryText = DXLookupCountry(*dxcc_, call, 0);
        return in;
    }
    void SaveAll(const DXContest& row, const std::vector<Typed>& typed)
    {
        for (const Typed& t : typed)
            ASSERT_TRUE(SaveAt(row, t).Stored()) << t.call;
    }
    // One character, one pixel: the texts' blanks are countable.
    static int Chars(const wxString& s) { return int(s.length()); }
};

TEST_F(SPUAGridTest, PolishDXOutsidePolandCountsProvincesAndLeavesTheRestToWork)
{
    Station("DL1ABC", "Germany", "Eu");
    setup_.catgName = "Single Band";
    SaveAll(SPContest(), {
        {"SP9ABC", " 20 m ", "CW ", "599B", "15:00:00"},
        {"SP8XYZ", " 20 m ", "CW ", "599Z", "15:01:00"},
        {"SP7AAA", " 20 m ", "CW ", "599X", "15:02:00"},   // "i"
        {"SP9ABC", " 20 m ", "CW ", "599B", "15:03:00"},   // "D"
        {"SP6AAA", " 40 m ", "CW ", "599C", "15:04:00"},
    });
    const SPUAGridInput in = Input();
    const SPUAGridResult r = ComputeSPUAGrid(SPContest(), in);
    ASSERT_EQ(4u, r.grid.cells.size());
    EXPECT_EQ(" *", S(r.grid.cells[0].trail));
    EXPECT_EQ("0001", S(r.grid.cells[0].sent));
    EXPECT_EQ(DXShade::Plain, r.grid.cells[2].shade);   // an "i" record gets no colour
    EXPECT_EQ(DXShade::RedWhite, r.grid.cells[3].shade);
    EXPECT_EQ("C D F G J K L M O P R S U W ", S(r.toWork));
    EXPECT_EQ(14, r.toWorkCount);
    EXPECT_EQ(2, r.grid.qsoScope);          // valid records of the band only
    EXPECT_EQ(6, r.grid.pointsScope);
    EXPECT_EQ(12L, r.grid.score);           // 2 provinces x 6 points, the band only
    const DXSummary s = SPUASummaryText(ContestCode::SP, in, r, Chars);
    EXPECT_EQ("Band       QSO      Pnts   Provinces", S(s.header));
    ASSERT_EQ(6u, s.lines.size());
    EXPECT_TRUE(s.lines[3].current);
    wxString line = s.lines[3].text;
    EXPECT_EQ("=>", S(line.Left(2)));
    EXPECT_EQ(" 20 m ", S(line.Mid(34, 6)));   // the band ends 40 pixels in
    wxArrayString words = wxSplit(line.Trim(), ' ');
    wxArrayString nonEmpty;
    for (const wxString& w : words)
        if (!w.empty())
            nonEmpty.Add(w);
    EXPECT_EQ("=> 20 m 2 6 2", S(wxJoin(nonEmpty, ' ')));
    EXPECT_EQ("To work:  Provincess: 14 \nC D F G J K L M O P R S U W ", S(s.footer));
    const DXScoreTexts t = SPUAScoreText(ContestCode::SP, in, r);
    EXPECT_EQ("QSOs     Pnts.\n   2         6", S(t.qsoPts));
    EXPECT_EQ("Provinces:\n       2", S(t.mult));
    EXPECT_EQ(" 20 m  Score:\n            12", S(t.score));
}

TEST_F(SPUAGridTest, TypedCallVerdicts)
{
    Station("DL1ABC", "Germany", "Eu");
    SaveAll(SPContest(), {{"SP9ABC", " 20 m ", "CW ", "599B", "15:00:00"}});
    struct {
        const char *call, *rcvd;
        bool allowed, provinceValid;
        const char* kept;   // the received field's text put in its place, nullptr: left
        bool callYellow, rcvdYellow;
        int entryCode;
        const char *status1, *status2;
        int listRow;
        bool listEnabled;
    } cases[] = {
        {"SP8XYZ", "599B", true, true, nullptr, false, false, 1, "", "Prov:  Lubuskie", 1, true},
        {"SP8XYZ", "599X", true, false, nullptr, false, true, -1, "", "Unknown Province Code", 0, true},
        {"SP8XYZ", "599EI", true, false, nullptr, false, true, -1, "", "Unknown Province Code", 0, true},
        {"SP9ABC", "599B", true, true, nullptr, false, false, 5, "", "", 0, true},
        // another country: the province goes, the report typed in front stays
        {"DL2ZZZ", "599B", false, true, "599", true, false, -1, "Only SP contacts earn points!", "", 0, false},
        {"DL2ZZZ", "B", false, true, "", true, false, -1, "Only SP contacts earn points!", "", 0, false},
        {"DL2ZZZ", "599", false, true, nullptr, true, false, -1, "Only SP contacts earn points!", "", 0, false},
        // no known country: no Polish station either, but its text stays
        {"Q1AB", "599B", false, true, nullptr, true, false, -1, "Only SP contacts earn points!", "Prov:  Lubuskie", 1,
         false},
        {"Q1AB", "", false, true, nullptr, true, false, -1, "Only SP contacts earn points!", "", 0, false},
        // a call still being typed names no country yet: no warning
        {"S", "", true, true, nullptr, false, false, 1, "", "", 0, false},
        {"SP", "599B", true, true, nullptr, false, false, 1, "", "Prov:  Lubuskie", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.rcvd);
        const SPUAGridResult r = ComputeSPUAGrid(SPContest(), Input(c.call, c.rcvd));
        const SPUAEntryView& e = r.entry;
        EXPECT_EQ(c.allowed, e.pointsAllowed);
        EXPECT_EQ(c.provinceValid, e.provinceValid);
        EXPECT_EQ(c.kept != nullptr, e.replaceRcvd);
        if (c.kept) {
            EXPECT_EQ(c.kept, S(e.rcvdKept));
        }
        EXPECT_EQ(c.callYellow, e.callYellow);
        EXPECT_EQ(c.rcvdYellow, e.rcvdYellow);
        EXPECT_EQ(c.entryCode, e.entryCode);
        EXPECT_EQ(c.status1, S(e.status1));
        EXPECT_EQ(c.status2, S(e.status2));
        EXPECT_EQ(c.listRow, e.listRow);
        EXPECT_EQ(c.listEnabled, e.listEnabled);
        CloseLogDB();
    }
    SetSP(1, "K");
    const SPUAGridResult home = ComputeSPUAGrid(SPContest(), Input("SP8XYZ", "599001"));
    EXPECT_EQ("Only non-SP contacts earn points!", S(home.entry.status1));
    EXPECT_TRUE(home.entry.callYellow);
    CloseLogDB();
    // a station in Poland scores a station of no known country
    const SPUAGridResult unknown = ComputeSPUAGrid(SPContest(), Input("Q1AB", "599001"));
    EXPECT_TRUE(unknown.entry.pointsAllowed);
    EXPECT_EQ("", S(unknown.entry.status1));
    CloseLogDB();
}

TEST_F(SPUAGridTest, RussianDXOblastsCountriesAndPrefill)
{
    Station("DL1ABC", "Germany", "Eu");
    setup_.catgName = "Single Op/All Bands";
    SaveAll(UAContest(), {
        {"UA3ABC", " 20 m ", "CW ", "599MA", "12:00:00"},
        {"UA9ABC", " 40 m ", "CW ", "599NS", "12:01:00"},
        {"G3ABC", " 20 m ", "CW ", "599001", "12:02:00"},
    });
    const SPUAGridInput in = Input();
    const SPUAGridResult r = ComputeSPUAGrid(UAContest(), in);
    EXPECT_EQ(91, r.toWorkCount);
    EXPECT_FALSE(r.toWork.Contains("MA "));
    EXPECT_TRUE(r.toWork.Contains("NS "));
    EXPECT_EQ("*  ", S(r.grid.cells[0].lead));
    EXPECT_EQ(3, r.grid.qsoScope);
    EXPECT_EQ(23, r.grid.pointsScope);       // 10 + 10 + 3
    EXPECT_EQ(23L * (2 + 3), r.grid.score);   // (oblasts + countries) x points
    const DXScoreTexts t = SPUAScoreText(ContestCode::UA, in, r);
    EXPECT_EQ("Oblst: + Ctry:\n   2          3", S(t.mult));
    EXPECT_EQ("          Score:\n           115", S(t.score));
    EXPECT_EQ("Band       QSO      Pnts   Oblast  Cntrys", S(SPUASummaryText(ContestCode::UA, in, r, Chars).header));

    SPUAGridInput typed = Input("UA3XYZ", "");
    typed.oblastText = "City of Moscow [MA] (Eu)";
    SPUAGridResult v = ComputeSPUAGrid(UAContest(), typed);
    CloseLogDB();
    EXPECT_EQ("MA", S(v.entry.prefill));
    EXPECT_TRUE(v.entry.listEnabled);
    typed.prefillDeclined = true;
    v = ComputeSPUAGrid(UAContest(), typed);
    CloseLogDB();
    EXPECT_EQ("", S(v.entry.prefill));
    typed.rcvd = "599K";   // the start of a code: no warning yet
    EXPECT_EQ(1, ComputeSPUAGrid(UAContest(), typed).entry.entryCode);
    CloseLogDB();
    typed.rcvd = "599XX";
    EXPECT_EQ(6, ComputeSPUAGrid(UAContest(), typed).entry.entryCode);
    CloseLogDB();
    SPUAGridInput foreign = Input("G4ABC", "599MA");
    const SPUAEntryView emptied = ComputeSPUAGrid(UAContest(), foreign).entry;
    EXPECT_TRUE(emptied.replaceRcvd);
    EXPECT_EQ("", S(emptied.rcvdKept));
    CloseLogDB();
}

// The score the main window shows, the claim of the Cabrillo file and the
// rules' points per contact agree, on both sides of the border; a station
// the country table does not know (Q1AB) is no Polish station.
class SPScoreTest : public SPUAGridTest {
protected:
    struct Contact {
        Typed typed;
        const char* points;   // the stored points ("" for a contact that scores nothing)
    };
    void Expect(const std::vector<Contact>& log, long score)
    {
        setup_.catgName = "All Bands";
        for (const Contact& c : log)
            ASSERT_TRUE(SaveAt(SPContest(), c.typed).Stored()) << c.typed.call;
        const std::vector<ContactRecord> recs = Records();
        ASSERT_EQ(log.size(), recs.size());
        for (size_t i = 0; i < recs.size(); ++i)
            EXPECT_EQ(log[i].points, T(recs[i].Points)) << log[i].typed.call;
        const SPUAGridResult r = ComputeSPUAGrid(SPContest(), Input());
        CloseLogDB();
        EXPECT_EQ(score, r.grid.score);
        EXPECT_EQ(std::optional<long>(score), ViewClaimedScore(ContestCode::SP, DbPath));
        ExpectRescoreKeepsFiles(ContestCode::SP);
    }
};

TEST_F(SPScoreTest, OutsidePolandShownAndClaimedIsTheRulesScore)
{
    Station("DL1ABC", "Germany", "Eu");
    Expect({
               {{"SP9ABC", " 20 m ", "CW ", "599B", "15:00:00"}, "3"},
               {{"SP8XYZ", " 20 m ", "CW ", "599C", "15:01:00"}, "3"},
               {{"SP7AAA", " 40 m ", "CW ", "599B", "15:02:00"}, "3"},
               {{"Q1AB", " 20 m ", "CW ", "599D", "15:03:00"}, ""},     // no known country
               {{"DL2ZZZ", " 20 m ", "CW ", "599", "15:04:00"}, ""},    // another country
               {{"SP9ABC", " 20 m ", "CW ", "599B", "15:05:00"}, ""},   // duplicate
               {{"SP6BBB", " 20 m ", "CW ", "599X", "15:06:00"}, ""},   // no province
           },
           3L * 9);   // B and C on 20 m, B on 40 m; 3 x 3 points
}

TEST_F(SPScoreTest, InPolandShownAndClaimedIsTheRulesScore)
{
    Station("SP9XYZ", "Poland", "Eu");
    SetSP(1, "K");
    Expect({
               {{"DL1ABC", " 20 m ", "CW ", "599001", "15:00:00"}, "1"},
               {{"JA1ABC", " 20 m ", "CW ", "599002", "15:01:00"}, "3"},
               {{"Q1AB", " 20 m ", "CW ", "599003", "15:02:00"}, "3"},    // no known country: "U"
               {{"SP8AAA", " 20 m ", "CW ", "599004", "15:03:00"}, ""},   // Polish
               {{"DL2ABC", " 40 m ", "CW ", "599005", "15:04:00"}, "1"},
           },
           3L * 8);   // Germany and Japan on 20 m, Germany on 40 m; 1 + 3 + 3 + 1 points
}

TEST(SPUACodes, AcceptableWhileTyping)
{
    struct {
        const char* code;
        bool ok;
    } cases[] = {{"", true}, {"M", true}, {"MA", true}, {"MAA", false}, {"XX", false}, {"1", false},
                 {"B ", false}, {"Q", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.ok, SPUACodeAcceptable(c.code, OblastCodes)) << c.code;
}

TEST_F(SPUAGridTest, HourlyCollectorsCountBothMarksAndTheirActivePeriods)
{
    Station("DL1ABC", "Germany", "Eu");
    SaveAll(UAContest(), {
        {"UA3ABC", " 20 m ", "CW ", "599MA", "12:10:00"},   // oblast and country
        {"G3ABC", " 20 m ", "CW ", "599001", "12:20:00"},   // country
        {"UA3ABC", " 20 m ", "CW ", "599MA", "13:00:00"},   // duplicate: not counted
        {"XX1XX", " 20 m ", "CW ", "599002", "13:05:00"},   // "U" is no mark
    });
    const DXHourly h = CollectDXHourly(ContestCode::UA, DbPath, "All");
    EXPECT_EQ(12, h.actFirst);
    EXPECT_EQ(36, h.actLast);
    const int sat = 12;   // 2026-11-28 is a Saturday
    EXPECT_EQ(2, h.slots[sat].nQso);
    EXPECT_EQ(3, h.slots[sat].nMult);
    EXPECT_EQ(3 * 13, h.slots[sat].points);
    EXPECT_EQ(1, h.slots[sat + 1].nQso);
    EXPECT_EQ(0, h.slots[sat + 1].nMult);
    const DXHourly sp = CollectDXHourly(ContestCode::SP, DbPath, " 40 m ");
    EXPECT_EQ(15, sp.actFirst);
    EXPECT_EQ(39, sp.actLast);
    EXPECT_EQ(0, sp.slots[sat].nQso);
}

}  // namespace
