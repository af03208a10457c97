// VK Shires: the contact save and the whole-log rescoring decide through one
// judge. Tables of typed contacts on a small "VKShires" fixture with what each
// must store; then the rescoring, which must leave a log its saves wrote byte
// for byte, and which mends a log whose scored fields are wrong.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/arcall.h"
#include "store/msgsink.h"
#include "vs_testkit.h"

using namespace vstest;

namespace {

struct Case {
    Typed typed;
    const char* status;
    const char* multpl;
    const char* points;    // "" blank
    const char* nCtry;
    const char* country;   // trailing blanks removed
    const char* nmbRcvd = nullptr;   // checked when given
    const char* rptRcvd = nullptr;
};

class VSRulesTest : public VSLogTest {
protected:
    void Run(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed.call) + " " + c.typed.band + c.typed.mode + c.typed.rcvd + " " +
                         c.typed.time);
            // The row's judge, asked about the log as the save finds it, says
            // what the save stores.
            const ContestRules& row = RulesFor(ContestCode::VS);
            OpenLogDB(DbPath, "test");
            ASSERT_NE(LogTable, nullptr);
            OpenLogState before;
            const Verdict judged = row.judge(row.build(Entry(c.typed), setup_), before, setup_);
            CloseLogDB();
            const SaveVerdict v = Save(c.typed);
            ASSERT_TRUE(v.Stored());
            const ContactRecord r = Records().back();
            EXPECT_EQ(c.status, std::string(1, judged.status));
            EXPECT_EQ(c.points, judged.points ? std::to_string(judged.points) : std::string());
            EXPECT_EQ(std::string(c.nCtry).empty(), judged.multKeys.empty());
            if (!judged.multKeys.empty()) {
                EXPECT_EQ(c.country, T(judged.multKeys[0]));
            }
            EXPECT_EQ(c.status, T(r.Status) == "" ? std::string(" ") : T(r.Status));
            EXPECT_EQ(c.multpl, T(r.Multpl) == "" ? std::string(" ") : T(r.Multpl));
            EXPECT_EQ(c.points, T(r.Points));
            EXPECT_EQ(c.nCtry, T(r.nCtry));
            EXPECT_EQ(c.country, T(r.Country));
            if (c.nmbRcvd) {
                EXPECT_EQ(c.nmbRcvd, T(r.nmbRcvd));
            }
            if (c.rptRcvd) {
                EXPECT_EQ(c.rptRcvd, T(r.rptRcvd));
            }
        }
    }
};

TEST_F(VSRulesTest, AustralianEntrantSavesAndTheirRescoring)
{
    Run({
        // A new shire on 40 m CW; again in SSB (the mode is part of the key);
        // a second station from the same shire counts without a mark.
        {{"VK3ABC", " 40 m ", "CW ", "599MB3", "01:00:00"}, " ", " ", "1", "S", "BN4 40 m CW MB3", "MB3", "599"},
        {{"VK3ABC", " 40 m ", "SSB", "MB3", "01:01:00"}, " ", " ", "1", "S", "BN4 40 m SSBMB3", "MB3", "59"},
        {{"VK3XYZ", " 40 m ", "CW ", "MB3", "01:02:00"}, " ", " ", "1", "", "BN4 40 m CW MB3", "MB3", "599"},
        // The same station, band, mode and shire again: a repeat, whatever
        // designator it is given under.
        {{"VK3ABC", " 40 m ", "CW ", "599MB3", "01:03:00"}, "D", " ", "", "", ""},
        {{"VK3ABC/P", " 40 m ", "CW ", "MB3", "01:04:00"}, "D", " ", "", "", ""},
        // The station from another shire of its state counts again.
        {{"VK3ABC", " 40 m ", "CW ", "BA3", "01:05:00"}, " ", " ", "1", "S", "BN4 40 m CW BA3"},
        // A code the table lacks, or none: marked, no points; a later valid
        // contact is no repeat of it.
        {{"VK2AAA", " 20 m ", "SSB", "XX2", "01:06:00"}, " ", "S", "", "", ""},
        {{"VK2AAA", " 20 m ", "SSB", "59", "01:07:00"}, " ", "S", "", "", "", "00"},
        {{"VK2AAA", " 20 m ", "SSB", "SY2", "01:08:00"}, " ", " ", "1", "S", "BN4 20 m SSBSY2"},
        // Stations outside Australia send their zone: 1 to 40.
        {{"G3ABC", " 20 m ", "CW ", "59914", "01:09:00"}, " ", " ", "1", "Z", "BN4 20 m CW 14", "14"},
        {{"G3ABC", " 20 m ", "CW ", "59914", "01:10:00"}, "D", " ", "", "", ""},
        {{"G3ABC", " 20 m ", "CW ", "59915", "01:11:00"}, "D", " ", "", "", ""},   // sent the same shire
        {{"JA1AA", " 15 m ", "SSB", "5940", "01:12:00"}, " ", " ", "1", "Z", "BN4 15 m SSB40"},
        {{"JA1BB", " 15 m ", "SSB", "5941", "01:13:00"}, " ", "Z", "", "", ""},
        {{"JA1CC", " 15 m ", "SSB", "5900", "01:14:00"}, " ", "Z", "", "", ""},
        {{"JA1DD", " 15 m ", "SSB", "59AB", "01:15:00"}, " ", "Z", "", "", ""},
        // The own station never counts.
        {{"VK4OWN/P", " 10 m ", "CW ", "GC4", "01:16:00"}, "I", " ", "", "", ""},
    });
    // Moved to another activated shire: the same stations count again.
    MoveTo("GC4");
    Run({
        {{"VK3ABC", " 40 m ", "CW ", "MB3", "02:00:00"}, " ", " ", "1", "S", "GC4 40 m CW MB3"},
        {{"G3ABC", " 20 m ", "CW ", "59914", "02:01:00"}, " ", " ", "1", "Z", "GC4 20 m CW 14"},
    });
    ExpectRescoreKeepsFiles();
}

TEST_F(VSRulesTest, EntrantOutsideAustraliaSavesAndTheirRescoring)
{
    DXEntrant("W1AW", 3);
    Run({
        {{"VK3ABC", " 20 m ", "SSB", "59MB3", "03:00:00"}, " ", " ", "1", "S", " 20 m SSBMB3"},
        // Another station outside Australia: invalid, whatever it sends.
        {{"G3ABC", " 20 m ", "SSB", "5914", "03:01:00"}, "I", " ", "", "", ""},
        {{"VK2/G3ABC", " 20 m ", "SSB", "59SY2", "03:02:00"}, " ", " ", "1", "S", " 20 m SSBSY2"},
        // The same shire again is a repeat; the same station from another shire is not.
        {{"VK3ABC", " 20 m ", "SSB", "59MB3", "03:03:00"}, "D", " ", "", "", ""},
        {{"VK3ABC", " 20 m ", "SSB", "59BA3", "03:04:00"}, " ", " ", "1", "S", " 20 m SSBBA3"},
        {{"VK3XYZ", " 20 m ", "SSB", "59MB3", "03:05:00"}, " ", " ", "1", "", " 20 m SSBMB3"},
    });
    const std::vector<ContactRecord> log = Records();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("03", T(log[0].nmbSent));
    ExpectRescoreKeepsFiles();
}

TEST_F(VSRulesTest, RescoringMendsScoredFields)
{
    for (const Typed& t : {Typed{"VK3ABC", " 40 m ", "CW ", "MB3", "01:00:00"},
                           Typed{"VK3ABC", " 40 m ", "CW ", "MB3", "01:01:00"},
                           Typed{"G3ABC", " 40 m ", "CW ", "59914", "01:02:00"}})
        ASSERT_TRUE(Save(t).Stored());
    const std::vector<ContactRecord> saved = Records();
    // Spoil every scored field, and then delete the first contact: the
    // repeat after it counts now, with the new multiplier mark.
    OpenLogDB(DbPath, "test");
    ASSERT_NE(LogTable, nullptr);
    for (long rec = 1; rec <= 3; ++rec) {
        d4go(LogTable, rec);
        FldStatus.assign("D");
        FldMultpl.assign("Z");
        FldPoints.assignLong(7);
        FldCountry.assign("Junk");
        FldNCtry.assign("Y");
        FldNPref.assign("P");
    }
    d4go(LogTable, 1);
    d4delete(LogTable);
    CloseLogDB();
    Rescore();
    const std::vector<ContactRecord> now = Records();
    ASSERT_EQ(3u, now.size());
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ("", T(now[i].Status));
        EXPECT_EQ("", T(now[i].Multpl));
        EXPECT_EQ("1", T(now[i].Points));
        EXPECT_EQ(T(saved[i == 1 ? 0 : 2].Country), T(now[i].Country));
        EXPECT_EQ(i == 1 ? "S" : "Z", T(now[i].nCtry));
        EXPECT_EQ("", T(now[i].nPref));
    }
    // A second run changes nothing.
    ExpectRescoreKeepsFiles();
}

TEST_F(VSRulesTest, ManualTimeOrderAgainstTheLastContact)
{
    ASSERT_TRUE(Save({"VK3ABC", " 40 m ", "CW ", "MB3", "10:15:50"}, true).Stored());
    // The same minute: five seconds after the last contact.
    ASSERT_TRUE(Save({"VK3XYZ", " 40 m ", "CW ", "MB3", "10:15:00"}, true).Stored());
    EXPECT_EQ("10:15:55", T(Records().back().zTime));
    MessageCapture messages;
    EXPECT_EQ(StoreResult::TimeRefused, Save({"VK3QQQ", " 40 m ", "CW ", "MB3", "10:15:30"}, true).result);
    EXPECT_EQ(StoreResult::TimeRefused, Save({"VK3QQQ", " 20 m ", "CW ", "MB3", "10:14:00"}, true).result);
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_EQ("Too many contacts in the same minute - increment time!", messages.shown[0].text);
    EXPECT_EQ("Next contact date/time must be later than previous!", messages.shown[1].text);
    EXPECT_EQ(2u, Records().size());
}

TEST_F(VSRulesTest, EmptyCallStoresNothing)
{
    const SaveVerdict v = Save({"  ", " 40 m ", "CW ", "MB3", "01:00:00"});
    EXPECT_EQ("ERR: No callsign!", v.check.errMsg);
    EXPECT_EQ(KeyFocusCall, v.check.pendingKey);
    EXPECT_FALSE(v.Stored());
    EXPECT_TRUE(Records().empty());
}

TEST_F(VSRulesTest, SentReportFallsBackByMode)
{
    struct {
        const char* sent;
        const char* mode;
        const char* stored;
    } cases[] = {{"579", "CW ", "579"}, {"57", "CW ", "599"}, {"699", "CW ", "599"},
                 {"55", "SSB", "55"},   {"599", "SSB", "59"}, {"", "SSB", "59"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sent) + " " + c.mode);
        EntryValues e = Entry({"VK3ABC", " 40 m ", c.mode, "MB3", "01:00:00"});
        e.sent = c.sent;
        EXPECT_EQ(c.stored, T(BuildVSRecord(e, setup_).rptSent));
    }
}

TEST(VSRulesPieces, ZonesKeysAndStates)
{
    for (auto [text, ok] : {std::pair{"1", true}, {"01", true}, {"40", true}, {" 14 ", true}, {"0", false},
                            {"41", false}, {"", false}, {"1A", false}, {"-3", false}, {"0000014", false}})
        EXPECT_EQ(ok, VSZoneValid(text)) << text;
    EXPECT_EQ("Z", VSMarkOf("14    "));
    EXPECT_EQ("S", VSMarkOf("MB3   "));
    // The state of a call is the area it is operated under.
    EXPECT_TRUE(VSShireInState("MB3", arCall("VK3ABC")));
    EXPECT_TRUE(VSShireInState("MB3", arCall("VK3/VK2ABC")));
    EXPECT_FALSE(VSShireInState("MB3", arCall("VK2ABC")));
    EXPECT_FALSE(VSShireInState("MB", arCall("VK3ABC")));
    ContactRecord c;
    c.nmbSent = "BN4   ";
    c.Band = " 80 m ";
    c.Mode = "CW ";
    c.nmbRcvd = "14";
    EXPECT_EQ("BN4 80 m CW 14    ", VSMultKey(c, true));
    EXPECT_EQ(" 80 m CW 14    ", VSMultKey(c, false));
}

}  // namespace
