// Polish DX and Russian DX: the province and oblast lists, the received
// exchange as the saves read it, the points tables, and saves on a real log
// (DXCC and oblast tables) whose rescoring changes no byte.
#include <string>

#include <gtest/gtest.h>

#include "contests/dx/sp_rules.h"
#include "contests/dx/ua_rules.h"
#include "spua_testkit.h"

using namespace dxtest;

namespace {

// Checks the Polish DX and Russian DX rules in two stages. Tables of cases first call the pure
// functions directly: code lists, reading of the received exchange, entry check, points. The
// fixtures then store contacts on a real log through SaveAt, read them back with Records and
// compare status, points, marks, report and number. Station, and SetSP or SetUA for an own station
// inside the country, must come before the saves, because the own side decides both the form of
// the exchange and the points. The save tests end with a rescore that must leave the files as they
// are; the last fixture writes wrong scores past the saves and expects Rescore to correct them.
std::string S(const wxString& s)
{
    return s.ToStdString();
}

// A code counts only as one whole upper-case letter from the list: "b", "BB" and "EI" are refused,
// and so are the empty text and a blank. The name comes back exactly as the table holds it, so
// Dolnoslaskie keeps its trailing blank.
TEST(SPProvinces, WholeCodesOnlyWithTheirNames)
{
    struct {
        const char *code, *name;
    } cases[] = {
        {"B", "Lubuskie"}, {"D", "Dolnoslaskie "}, {"Z", "Zachodniopomorskie"}, {"R", "Mazowieckie"},
        {"b", ""}, {"A", ""}, {"BB", ""}, {"", ""}, {" ", ""}, {"EI", ""}, {"1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.name, S(SPProvinceName(c.code)));
        // The expected membership is derived from the name column: an empty name in the table
        // means the code must be no province, so the two functions cannot drift apart.
        EXPECT_EQ(*c.name != 0, SPIsProvince(c.code));
    }
}

// numberForm picks the reading: false expects a province, true a serial number. A missing report
// is filled in from the mode, 599 in CW and 59 in SSB, so "B" in SSB reads as 59 and B. exchValid
// covers the whole exchange, reportOk the report alone; "599X" fails only the first, while "59B"
// in CW fails both. Serials are filled to four digits, and a four-digit "5912" in SSB is taken
// whole as the serial, not as 59 and 12. A refused "60012" stays entirely in rpt with nmb empty.
TEST(SPReceived, ReportAndProvinceOrSerialAsTheSaveStoresThem)
{
    struct {
        bool numberForm;
        const char *rcvd, *mode;
        bool exchValid, reportOk;
        const char *rpt, *nmb;
    } cases[] = {
        // outside Poland: report and province
        {false, "599B", "CW ", true, true, "599", "B"},
        {false, "b", "CW ", true, true, "599", "B"},
        {false, "B", "SSB", true, true, "59", "B"},
        {false, "59B", "CW ", false, false, "59", "B"},     // a phone report in CW: refused
        {false, "599X", "CW ", false, true, "599", "X"},    // asks the question
        {false, "599BB", "CW ", false, true, "599", "BB"},
        {false, "5999B", "CW ", false, false, "5999", "B"},
        {false, "600B", "CW ", false, false, "600", "B"},
        {false, "", "CW ", false, true, "599", ""},
        {false, "599", "CW ", false, true, "599", ""},
        // in Poland: report and serial
        {true, "599123", "CW ", true, true, "599", "0123"},
        {true, "123", "CW ", true, true, "599", "0123"},
        {true, "5912", "SSB", true, true, "59", "5912"},
        {true, "60012", "CW ", false, false, "60012", ""},
        {true, "", "SSB", false, true, "59", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rcvd) + "/" + c.mode);
        const SPReceived r = SPReadReceived(c.numberForm, c.rcvd, c.mode);
        EXPECT_EQ(c.exchValid, r.exchValid);
        EXPECT_EQ(c.reportOk, r.reportOk);
        EXPECT_EQ(c.rpt, S(r.rpt));
        EXPECT_EQ(c.nmb, S(r.nmb));
    }
}

// A wrong report fails the check outright, whereas a wrong province passes it and only asks the
// question. The question must stay silent while the report is bad, or the operator would be asked
// about an exchange that cannot be saved yet.
TEST(SPEntryCheck, ReportErrorsBeforeTheQuestion)
{
    // The default setup reads the exchange in the province form, which is why "599B" raises no
    // question further down.
    DXSetup s;
    EntryValues e;
    e.call = "SP9ABC";
    e.sent = "599";
    e.mode = "CW ";
    e.rcvd = "59B";
    EntryCheck c = CheckSPEntry(e, s);
    EXPECT_EQ("ERR: Invalid Rcvd Report!", S(c.warnMsg));
    EXPECT_EQ(0, c.pendingKey);   // a received error sets no key
    EXPECT_FALSE(SPNeedsQuestion(e, s));
    // The report is now right and only the province is unknown, so the refusal gives way to the
    // question.
    e.rcvd = "599X";
    EXPECT_FALSE(CheckSPEntry(e, s).Failed());
    EXPECT_TRUE(SPNeedsQuestion(e, s));
    e.rcvd = "599B";
    EXPECT_FALSE(SPNeedsQuestion(e, s));
    // A missing call is reported through errMsg, unlike the received report, which uses warnMsg; a
    // caller has to look at both.
    e.call = "";
    c = CheckSPEntry(e, s);
    EXPECT_EQ("ERR: No callsign!", S(c.errMsg));
}

// Builds a setup for an own station with the Russian entities named as the country table writes
// them, continent in brackets. ownCtry and the country passed to UAPoints carry no such suffix, so
// the rules have to match "Asiatic Russia" with "Asiatic Russia (As)". ctryText is not set here; a
// test that needs a worked country sets it itself.
DXSetup UASetup(int ownInUA, const char* ownCtry, const char* ownContnt)
{
    DXSetup s;
    s.ownInUA = ownInUA;
    s.ownCtry = ownCtry;
    s.ownContnt = ownContnt;
    s.refs.ctryUA1 = "European Russia (Eu)";
    s.refs.ctryUA9 = "Asiatic Russia (As)";
    s.refs.ctryUA2 = "Kaliningrad (Eu)";
    s.refs.ctryR1FJ = "Franz Josef Land (Eu)";
    s.refs.ctryR1MV = "Malyj Vysotskij (Eu)";
    s.refs.ctryUAAnt = "Russia [Antarctic] (An)";
    return s;
}

// From outside Russia a Russian entity brings 10 wherever it lies, even in Antarctica; otherwise
// another continent brings 5, another country on the same continent 3 and the own country 2. From
// inside, the 10 is gone and the same steps apply between the Russian entities: European Russia
// works Asiatic Russia for 5 and Franz Josef Land for 3. Kaliningrad is the exception, counting as
// own country for European Russia with 2 points. Maritime mobile brings 5 from either side.
TEST(UAPointsTable, ByOwnClassAndWorkedEntity)
{
    struct {
        int ownInUA;
        const char *ownCtry, *ownContnt, *country, *contnt;
        int points;
    } cases[] = {
        {0, "Germany", "Eu", "European Russia", "Eu", 10},
        {0, "Germany", "Eu", "Asiatic Russia", "As", 10},
        {0, "Germany", "Eu", "Russia [Antarctic]", "An", 10},
        {0, "Germany", "Eu", "Marine Mobile", "Mb", 5},
        {0, "Germany", "Eu", "Japan", "As", 5},
        {0, "Germany", "Eu", "England", "Eu", 3},
        {0, "Germany", "Eu", "Germany", "Eu", 2},
        {1, "European Russia", "Eu", "Asiatic Russia", "As", 5},
        {1, "European Russia", "Eu", "Russia [Antarctic]", "An", 5},
        {1, "European Russia", "Eu", "European Russia", "Eu", 2},
        {1, "European Russia", "Eu", "Kaliningrad", "Eu", 2},
        {1, "European Russia", "Eu", "Franz Josef Land", "Eu", 3},
        {1, "European Russia", "Eu", "United States of Am", "NA", 5},
        {1, "European Russia", "Eu", "Germany", "Eu", 3},
        {2, "Franz Josef Land", "Eu", "Franz Josef Land", "Eu", 2},
        {2, "Franz Josef Land", "Eu", "Asiatic Russia", "As", 5},
        {2, "Franz Josef Land", "Eu", "European Russia", "Eu", 3},
        {3, "Malyj Vysotskij", "Eu", "Malyj Vysotskij", "Eu", 2},
        {4, "Asiatic Russia", "As", "Asiatic Russia", "As", 2},
        {4, "Asiatic Russia", "As", "European Russia", "Eu", 5},
        {4, "Asiatic Russia", "As", "Japan", "As", 3},
        {4, "Asiatic Russia", "As", "Marine Mobile", "Mb", 5},
        {5, "Russia [Antarctic]", "An", "Russia [Antarctic]", "An", 2},
        {5, "Russia [Antarctic]", "An", "Asiatic Russia", "As", 5},
        {5, "Russia [Antarctic]", "An", "Antarctica", "An", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ownInUA) + " " + c.country);
        // The own class, country and continent have to be passed together: a class that does not
        // fit the country name would describe a station the table does not cover.
        EXPECT_EQ(c.points, UAPoints(c.country, c.contnt, UASetup(c.ownInUA, c.ownCtry, c.ownContnt)));
    }
}

// UAOblastRow goes by the two letters in brackets, not by the name: "City of Moscow [MA] (Eu)"
// finds the row "MA   Moscow", while plain "Moscow" finds none.
TEST(UAOblasts, CodesAndTheRowOfAnOblastText)
{
    for (const char* code : {"MA", "AB", "YR", "KA", "AN"})
        EXPECT_TRUE(UAIsOblast(code)) << code;
    for (const char* code : {"ma", "M", "MAA", "XX", "B ", " B", "", "A B"})
        EXPECT_FALSE(UAIsOblast(code)) << code;
    EXPECT_EQ("MA   Moscow", S(OblastList[UAOblastRow("Moscow [MA] (Eu)")]));
    EXPECT_EQ("KA   Kaliningrad", S(OblastList[UAOblastRow("kaliningrad [KA] ")]));
    EXPECT_EQ("MA   Moscow", S(OblastList[UAOblastRow("City of Moscow [MA] (Eu)")]));
    // -1 stands for an unknown code, a bracket cut short, an empty text and a text without
    // brackets, so a result must be tested before it is used as an index into OblastList.
    EXPECT_EQ(-1, UAOblastRow("Nowhere [XX] (Eu)"));
    EXPECT_EQ(-1, UAOblastRow("Short [M"));
    EXPECT_EQ(-1, UAOblastRow(""));
    EXPECT_EQ(-1, UAOblastRow("Moscow"));
}

// The country of the worked station decides what is expected: an oblast from Russia, a serial from
// elsewhere, so "599MA" is invalid from Germany. With no country the text itself decides, and both
// "599012" and "599MA" are accepted. Lower case is raised, "ma" giving MA.
TEST(UAReceived, FormByTheWorkedStationAndByTheTextWithoutACountry)
{
    const DXSetup s = UASetup(0, "Germany", "Eu");
    struct {
        const char *ctry, *rcvd, *mode;
        bool exchValid, reportOk;
        const char *rpt, *nmb;
    } cases[] = {
        {"European Russia (Eu)", "599MA", "CW ", true, true, "599", "MA"},
        {"European Russia (Eu)", "ma", "CW ", true, true, "599", "MA"},
        {"European Russia (Eu)", "599XX", "CW ", false, true, "599", "XX"},
        {"European Russia (Eu)", "599", "CW ", false, true, "599", ""},
        {"European Russia (Eu)", "59MA", "CW ", false, false, "59", "MA"},
        {"Germany (Eu)", "599012", "CW ", true, true, "599", "0012"},
        {"Germany (Eu)", "12", "CW ", true, true, "599", "0012"},
        {"Germany (Eu)", "599MA", "CW ", false, true, "599", "MA"},
        {"", "599012", "CW ", true, true, "599", "0012"},   // no country: a serial
        {"", "599MA", "CW ", true, true, "599", "MA"},      // no country: an oblast
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ctry) + " " + c.rcvd);
        const UAReceived r = UAReadReceived(c.ctry, c.rcvd, c.mode, s.refs);
        EXPECT_EQ(c.exchValid, r.exchValid);
        EXPECT_EQ(c.reportOk, r.reportOk);
        EXPECT_EQ(c.rpt, S(r.rpt));
        EXPECT_EQ(c.nmb, S(r.nmb));
    }
    // an unknown country is never asked about its oblast
    DXSetup noCountry = s;
    EntryValues e;
    e.call = "RZ9ZZZ";
    e.sent = "599";
    e.mode = "CW ";
    e.rcvd = "599XX";
    EXPECT_FALSE(UANeedsQuestion(e, noCountry));
    // Call and exchange stay the same and only the country text changes, so the question depends
    // on that text and not on the prefix of the call.
    noCountry.ctryText = "European Russia (Eu)";
    EXPECT_TRUE(UANeedsQuestion(e, noCountry));
}

// ---- Saves on a real log ------------------------------------------------------------

struct Want {
    // Expected fields of one stored record. Empty points mean the contact does not count, "0" that
    // it is valid but worth nothing. nPref is the multiplier key, the code filled to seven
    // characters and then the band, so the same code on another band is a new key. nCtry is "Y"
    // for a new country, "U" for an unknown one, and empty otherwise.
    const char *status, *points, *nPref, *nCtry, *rpt, *nmb;
};

class SPUASaveTest : public SPUALogTest {
protected:
    // Compares by position in the file, not by time, so the expected rows must stand in the order
    // in which the contacts were written.
    void Expect(const std::vector<Want>& want)
    {
        const std::vector<ContactRecord> recs = Records();
        // Stops here on a different count, since the loop indexes both lists with the same i.
        ASSERT_EQ(want.size(), recs.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(want[i].status, T(recs[i].Status));
            EXPECT_EQ(want[i].points, T(recs[i].Points));
            EXPECT_EQ(want[i].nPref, T(recs[i].nPref));
            EXPECT_EQ(want[i].nCtry, T(recs[i].nCtry));
            EXPECT_EQ(want[i].rpt, T(recs[i].rptRcvd));
            EXPECT_EQ(want[i].nmb, T(recs[i].nmbRcvd));
        }
    }
    // Rows that raise the question are stored as well, as if it had been answered with Yes. A
    // failed ASSERT leaves only this helper; the test runs on, and the count in Expect then
    // differs too.
    void SaveAll(const DXContest& row, const std::vector<Typed>& typed)
    {
        for (const Typed& t : typed) {
            SCOPED_TRACE(t.call);
            const SaveVerdict v = SaveAt(row, t);
            ASSERT_TRUE(v.Stored()) << v.check.errMsg << v.check.warnMsg;
        }
    }
};

TEST_F(SPUASaveTest, PolishDXFromOutsidePoland)
{
    Station("DL1ABC", "Germany", "Eu");
    // Duplicates go by call, band and mode, but the province key by band alone: SP9ABC in SSB is a
    // new contact worth 3 points, yet brings no key because B on 20 m is already taken.
    SaveAll(SPContest(), {
        {"SP9ABC", " 20 m ", "CW ", "599B", "15:00:00"},
        {"SP8XYZ", " 20 m ", "CW ", "B", "15:01:00"},     // B again on 20 m: no key
        {"SP8XYZ", " 40 m ", "CW ", "599B", "15:02:00"},  // new on 40 m
        {"SP9ABC", " 20 m ", "CW ", "599B", "15:03:00"},  // duplicate
        {"SP9ABC", " 20 m ", "SSB", "59B", "15:04:00"},   // other mode: new
        {"SP7AAA", " 20 m ", "CW ", "599X", "15:05:00"},  // saved after Yes: "i"
        {"DL2ZZZ", " 20 m ", "CW ", "599", "15:06:00"},   // not Polish: "I"
        {"SP6BBB", "160 m ", "CW ", "599C", "15:07:00"},
        {"SP6BBC", "160 m ", "CW ", "599C", "15:08:00"},  // second C on 160 m: no key
        {"XX1XX", " 20 m ", "CW ", "599D", "15:09:00"},   // no country: no Polish station, "I"
        {"SP5EE", " 20 m ", "CW ", "599EI", "15:10:00"},  // no whole code: "i"
    });
    // Two marks tell the uncounted contacts apart: "I" for a station that is not Polish, "i" for a
    // Polish one without a valid province. Both leave points and key empty but keep the exchange
    // as received.
    Expect({
        {"", "3", "B       20 m", "", "599", "B"},
        {"", "3", "", "", "599", "B"},
        {"", "3", "B       40 m", "", "599", "B"},
        {"D", "", "", "", "599", "B"},
        {"", "3", "", "", "59", "B"},
        {"i", "", "", "", "599", "X"},
        {"I", "", "", "", "599", ""},
        {"", "3", "C      160 m", "", "599", "C"},
        {"", "3", "", "", "599", "C"},
        {"I", "", "", "", "599", "D"},
        {"i", "", "", "", "599", "EI"},
    });
    ExpectRescoreKeepsFiles(ContestCode::SP);
}

// From Poland the multipliers are countries per band, so nPref stays empty and nCtry carries the
// mark. Germany brings 1 point and Japan 3; an unknown country also brings 3 and is marked "U".
TEST_F(SPUASaveTest, PolishDXFromPoland)
{
    Station("SP9XYZ", "Poland", "Eu");
    SetSP(1, "K");
    SaveAll(SPContest(), {
        {"DL1ABC", " 20 m ", "CW ", "599001", "15:00:00"},
        {"JA1ABC", " 20 m ", "CW ", "12", "15:01:00"},
        {"DL2ABC", " 20 m ", "CW ", "599003", "15:02:00"},  // Germany again on 20 m
        {"SP8AAA", " 20 m ", "CW ", "599004", "15:03:00"},  // Polish: "I"
        {"XX1XX", " 20 m ", "CW ", "5", "15:04:00"},        // no country
        // saved after "Save it anyway?": no points, so no country multiplier,
        // which the next German contact on 40 m brings
        {"DL1ABC", " 40 m ", "CW ", "", "15:05:00"},
        {"DL3ABC", " 40 m ", "CW ", "599006", "15:06:00"},
    });
    // The contact without a serial keeps an empty status and "0" points, unlike the Polish
    // station, whose points are empty.
    Expect({
        {"", "1", "", "Y", "599", "0001"},
        {"", "3", "", "Y", "599", "0012"},
        {"", "1", "", "", "599", "0003"},
        {"I", "", "", "", "599", "0004"},
        {"", "3", "", "U", "599", "0005"},
        {"", "0", "", "", "599", ""},
        {"", "1", "", "Y", "599", "0006"},
    });
    const std::vector<ContactRecord> recs = Records();
    // The own province from SetSP is what gets stored as the number sent.
    EXPECT_EQ("K", T(recs[0].nmbSent));
    ExpectRescoreKeepsFiles(ContestCode::SP);
}

TEST_F(SPUASaveTest, RussianDXFromOutsideRussia)
{
    Station("DL1ABC", "Germany", "Eu");
    SaveAll(UAContest(), {
        {"UA3ABC", " 20 m ", "CW ", "599MA", "12:00:00"},     // country and oblast
        {"RW3XYZ", " 20 m ", "CW ", "MA", "12:01:00"},        // both worked
        {"UA3ABC", " 20 m ", "CW ", "599MA", "12:02:00"},     // duplicate
        {"UA3ABC", " 20 m ", "SSB", "59MA", "12:03:00"},      // other mode: new contact
        {"UA9ABC", " 20 m ", "CW ", "599NS", "12:04:00"},
        {"UA3QQQ", " 20 m ", "CW ", "599XX", "12:05:00"},     // after Yes: "I"
        {"KC4AAA", " 20 m ", "CW ", "599001", "12:06:00"},    // Antarctica
        {"RI1ANA", " 20 m ", "CW ", "599AN", "12:07:00"},     // same country multiplier
        {"G3ABC", " 20 m ", "CW ", "599012", "12:08:00"},
        {"DL5ABC", " 20 m ", "CW ", "599013", "12:09:00"},    // own country: 2
        {"XX1XX", " 20 m ", "CW ", "599XX", "12:10:00"},      // unknown country: "U", no question
        {"W1AW/MM", " 20 m ", "CW ", "599014", "12:11:00"},   // maritime mobile: 5, no country
    });
    // Oblast and country are marked independently: RI1ANA brings the new oblast AN but no country,
    // as KC4AAA already took Antarctica on 20 m. The own country still counts once as a
    // multiplier. "599XX" makes UA3QQQ invalid but not XX1XX, which has no country to require an
    // oblast and is stored with 0 points.
    Expect({
        {"", "10", "MA      20 m", "Y", "599", "MA"},
        {"", "10", "", "", "599", "MA"},
        {"D", "", "", "", "599", "MA"},
        {"", "10", "", "", "59", "MA"},
        {"", "10", "NS      20 m", "Y", "599", "NS"},
        {"I", "", "", "", "599", "XX"},
        {"", "5", "", "Y", "599", "0001"},
        {"", "10", "AN      20 m", "", "599", "AN"},
        {"", "3", "", "Y", "599", "0012"},
        {"", "2", "", "Y", "599", "0013"},
        {"", "0", "", "U", "599", "XX"},
        {"", "5", "", "", "599", "0014"},
    });
    ExpectRescoreKeepsFiles(ContestCode::UA);
}

TEST_F(SPUASaveTest, RussianDXFromEuropeanRussia)
{
    Station("UA3XYZ", "European Russia", "Eu");
    SetUA(1, "MA");
    SaveAll(UAContest(), {
        {"UA9ABC", " 15 m ", "CW ", "599NS", "12:00:00"},
        {"UA3ABC", " 15 m ", "CW ", "599MO", "12:01:00"},
        {"UA2ABC", " 15 m ", "CW ", "599KA", "12:02:00"},
        {"W1AW", " 15 m ", "CW ", "599001", "12:03:00"},
        {"RI1ANA", " 15 m ", "CW ", "599AN", "12:04:00"},
    });
    // RI1ANA brings a country here, since no other Antarctic station was worked before it.
    // Kaliningrad earns the 2 points of the own country and yet is marked as a country of its own.
    Expect({
        {"", "5", "NS      15 m", "Y", "599", "NS"},
        {"", "2", "MO      15 m", "Y", "599", "MO"},
        {"", "2", "KA      15 m", "Y", "599", "KA"},
        {"", "5", "", "Y", "599", "0001"},
        {"", "5", "AN      15 m", "Y", "599", "AN"},
    });
    EXPECT_EQ("MA", T(Records()[0].nmbSent));
    ExpectRescoreKeepsFiles(ContestCode::UA);
}

// ---- Rescoring a log whose stored scores are wrong ---------------------------------

class SPUARescoreTest : public SPUASaveTest {
protected:
    // The time stands before the received number here, the reverse of the order in Typed. All
    // fields are plain strings, so a swapped row would still compile.
    struct Stored {
        const char *call, *band, *mode, *time, *nmbRcvd;
    };
    // Contacts with wrong scores and no country, for the pass to put right.
    void Write(const std::vector<Stored>& rows)
    {
        OpenLogDB(DbPath, "test");
        ASSERT_NE(LogTable, nullptr);
        // Seq rises in the order of writing, which a test may set against the order of the times.
        long seq = 1000;
        for (const Stored& st : rows) {
            EntryValues e;
            e.call = st.call;
            e.band = st.band;
            e.mode = st.mode;
            e.qsoDate = "20261128";
            e.qsoTime = st.time;
            ContactRecord r = CommonFields(e);
            r.rptRcvd = "599";
            r.nmbRcvd = st.nmbRcvd;
            // A wrong value goes into each scoring field, so a field the pass fails to rewrite or
            // clear shows up in Expect.
            r.Status = "D";
            r.Points = "9";
            r.nPref = "JUNK";
            r.nCtry = "Y";
            r.Seq = ++seq;
            ASSERT_EQ(d4appendStart(LogTable), r4success);
            // Clears the record buffer before the fields are assigned, so that nothing from the
            // previous contact is carried into this one.
            d4blank(LogTable);
            AssignContact(r);
            ASSERT_EQ(d4append(LogTable), r4success);
        }
        // The log is closed before Rescore works on the same folder.
        CloseLogDB();
    }
};

TEST_F(SPUARescoreTest, RussianDXPutRightInTimeOrderWithCountriesFilled)
{
    Station("DL1ABC", "Germany", "Eu");
    Write({
        {"UA3ABC", " 20 m ", "SSB", "12:05:00", "MA"},   // written first, worked later
        {"UA3ABC", " 20 m ", "CW ", "12:00:00", "MA"},
        {"UA3ABC", " 20 m ", "CW ", "12:01:00", "MA"},
        {"KC4AAA", " 20 m ", "CW ", "12:02:00", "0001"},
        {"RI1ANA", " 20 m ", "CW ", "12:03:00", "AN"},
        {"UA9ABC", " 20 m ", "CW ", "12:04:00", "12"},   // a serial from a Russian station
    });
    Rescore(ContestCode::UA);
    // The first row was worked last, at 12:05, so it keeps its 10 points but loses the oblast and
    // country marks to the 12:00 contact in the second row. In the last row "12" is no oblast,
    // which makes the Russian station invalid.
    Expect({
        {"", "10", "", "", "599", "MA"},
        {"", "10", "MA      20 m", "Y", "599", "MA"},
        {"D", "", "", "", "599", "MA"},
        {"", "5", "", "Y", "599", "0001"},
        {"", "10", "AN      20 m", "", "599", "AN"},
        {"I", "", "", "", "599", "12"},
    });
    // The records were written without a country, so this name can only come from the pass itself;
    // it is stored without the continent.
    EXPECT_EQ("European Russia", T(Records()[0].Country));
    // A second pass over the corrected log must find nothing left to change.
    ExpectRescoreKeepsFiles(ContestCode::UA);
}

TEST_F(SPUARescoreTest, PolishDXFromPolandPutRight)
{
    Station("SP9XYZ", "Poland", "Eu");
    SetSP(1, "K");
    Write({
        {"DL1ABC", " 20 m ", "CW ", "15:00:00", "0001"},
        {"JA1ABC", " 20 m ", "CW ", "15:01:00", "0002"},
        {"SP8AAA", " 20 m ", "CW ", "15:02:00", "0003"},
        {"DL1ABC", " 20 m ", "CW ", "15:03:00", "0004"},
    });
    Rescore(ContestCode::SP);
    // All four rows began as "D" with 9 points, and only the repeated DL1ABC may keep that status,
    // with its points and marks cleared.
    Expect({
        {"", "1", "", "Y", "599", "0001"},
        {"", "3", "", "Y", "599", "0002"},
        {"I", "", "", "", "599", "0003"},
        {"D", "", "", "", "599", "0004"},
    });
    ExpectRescoreKeepsFiles(ContestCode::SP);
}

}  // namespace
