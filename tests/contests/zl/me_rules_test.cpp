// NZART Memorial: the entry checks, and logs typed through the save judged
// contact by contact (stations that may not be worked, consecutive contacts,
// hourly repeats per mode, points, prefix-per-mode multipliers), then
// rescored twice without a changed byte.
#include <gtest/gtest.h>

#include "contests/zl/al_rules.h"
#include "contests/zl/me_rules.h"
#include "contests/zl/zl_testkit.h"

namespace {

using zltest::Expect;
using zltest::Typed;

// Two flags must agree here: Save passes ownInZL in its setup, while the rescoring is handed no
// setup, so the tests set CurCnfgRec.ownInZL to the same value first.
class MELogTest : public zltest::ZLLogTest {
protected:
    // Stores one contact the way the entry form would. The serial moves on only when the contact
    // was stored, so a refused one leaves its number for the next.
    SaveVerdict Save(const Typed& t)
    {
        SaveInput in;
        in.entry = Entry(t);
        in.setup.ownInZL = ownInZL;
        in.folder = folder();
        in.setup.serial = serial;
        const SaveVerdict v = SaveME(in);
        if (v.Stored())
            ++serial;
        return v;
    }
    bool ownInZL = true;
    long serial = 1;
};

// Runs CheckMEEntry on typed values alone, with no log. In the last row both the call and the
// received report are missing: both messages are filled, and the focus goes to the call, so an
// error outranks a warning.
TEST(MEEntry, ChecksInTheSaveOrder)
{
    struct Case {
        const char *call, *sent, *rcvd, *mode;
        const char *errMsg, *warnMsg;
        int key;
    } cases[] = {
        {"ZL1AA", "599", "599012", "CW ", "", "", 0},
        {"ZL1AA", "59", "59012", "SSB", "", "", 0},
        {"ZL1AA", "599", "12", "CW ", "", "", 0},   // a serial alone takes the default report
        {"ZL1AA", "599", "", "CW ", "", "ERR: Invalid/NO Rcvd Report/serial number!", KeyFocusRcvd},
        {"ZL1AA", "599", "5990123", "CW ", "", "ERR: Invalid/NO Rcvd Report/serial number!", KeyFocusRcvd},
        {"ZL1AA", "59", "599012", "CW ", "ERR: Invalid/NO Sent Report!", "", KeyFocusSent},
        {"ZL1AA", "599", "59012", "SSB", "ERR: Invalid/NO Sent Report!", "", KeyFocusSent},
        {"", "599", "", "CW ", "ERR: No callsign!", "ERR: Invalid/NO Rcvd Report/serial number!",
         KeyFocusCall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + "|" + c.sent + "|" + c.rcvd + "|" + c.mode);
        EntryValues e;
        e.call = c.call;
        e.sent = c.sent;
        e.rcvd = c.rcvd;
        e.mode = c.mode;
        const EntryCheck check = CheckMEEntry(e);
        EXPECT_EQ(check.errMsg, c.errMsg);
        EXPECT_EQ(check.warnMsg, c.warnMsg);
        EXPECT_EQ(check.pendingKey, c.key);
    }
}

// The key is prefix, blank and mode, without the "/P" and without the mode's padding blank. The
// flag of MEStationAllowed says whether the entrant is in New Zealand; when false, the call needs
// a ZL prefix. The label pads to three spaced digits, 12 giving "0 1 2", and leaves four digits
// unspaced.
TEST(MERules, KeysPointsAndSerialLabel)
{
    EXPECT_EQ(MEMultKey("ZL2ABC", "CW "), "ZL2 CW");
    EXPECT_EQ(MEMultKey("ZL2ABC/P", "SSB"), "ZL2 SSB");
    EXPECT_EQ(MEPoints("CW "), 2);
    EXPECT_EQ(MEPoints("SSB"), 1);
    EXPECT_TRUE(MEStationAllowed("VK2ABC", true));
    EXPECT_FALSE(MEStationAllowed("VK2ABC", false));
    EXPECT_TRUE(MEStationAllowed("ZL2ABC", false));
    EXPECT_TRUE(MEStationAllowed("ZL2/VK2ABC", false));   // operated under a ZL prefix
    EXPECT_EQ(YLSerialLabel(12), "0 1 2");
    EXPECT_EQ(YLSerialLabel(999), "9 9 9");
    EXPECT_EQ(YLSerialLabel(1000), "1000");
}

// The pairs are kept in the order typed, because a contact's marks depend on those stored before
// it.
struct LogCase {
    const char* name;
    bool ownInZL;
    std::vector<std::pair<Typed, Expect>> contacts;
};

// The row's judge asks the open log as the save does: its verdict carries the
// marks, the points and the multiplier key the contact opens.
TEST_F(MELogTest, RowJudgeAsksTheOpenLog)
{
    // These two leave ZL2BB as the last station and "ZL1 CW" and "ZL2 CW" as held keys. The cases
    // below are judged but not saved, so they all meet this same log.
    ASSERT_TRUE(Save(Typed{"ZL1AA", "CW ", "08:00:00"}).Stored());
    ASSERT_TRUE(Save(Typed{"ZL2BB", "CW ", "08:05:00"}).Stored());
    struct Case {
        Typed typed;
        char status;
        int points;
        const char* key;
    } cases[] = {
        {{"ZL2BB", "CW ", "08:10:00"}, 'T', 0, ""},
        {{"ZL1AA", "CW ", "08:10:00"}, 'D', 0, ""},
        {{"ZL1AA", "SSB", "08:10:00"}, ' ', 1, "ZL1 SSB"},
        {{"ZL3CC", "CW ", "08:10:00"}, ' ', 2, "ZL3 CW"},
        {{"ZL1XY", "CW ", "08:10:00"}, ' ', 2, ""},   // ZL1 on CW is held already
    };
    const ContestRules& row = RulesFor(ContestCode::ME);
    // A default setup is enough: every case is a ZL call, which may be worked wherever the entrant
    // is.
    const StationSetup setup;
    // The judge is given no folder, so the log has to stay open for the whole loop.
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed.call << " " << c.typed.mode);
        // A fresh state for each case, so nothing found for one contact carries over to the next.
        OpenLogState before;
        const Verdict v = row.judge(row.build(Entry(c.typed), setup), before, setup);
        EXPECT_EQ(v.status, c.status);
        EXPECT_EQ(v.points, c.points);
        // A verdict without keys is compared as an empty text.
        EXPECT_EQ(v.multKeys.empty() ? wxString() : v.multKeys[0], c.key);
    }
    CloseLogDB();
}

TEST_F(MELogTest, LogsJudgedBySaveAndRescoring)
{
    const char* d2 = "20260614";
    // The order of the checks shows where two marks would fit. With the entrant overseas, VK2AB at
    // 08:01 is "I" and does not become the last station, so ZL1AA at 08:02 is "T" against 08:00,
    // though it also repeats that hour and mode. Off 80 m, ZL3BB at 08:12 is "T" and not "I", so
    // the band is looked at after the consecutive check. ZL3AA at 08:14 scores because its 40 m
    // contact did not count, but opens no key, as ZL3BB already holds "ZL3 CW".
    const std::vector<LogCase> cases = {
        {"consecutive contacts, however far apart", true,
         {{{"ZL1AA", "CW ", "08:00:00"}, {" ", "2", "ZL1 CW"}},
          {{"ZL2BB", "CW ", "08:01:00"}, {" ", "2", "ZL2 CW"}},
          {{"ZL2BB", "SSB", "08:40:00"}, {"T", "", ""}},
          {{"ZL2BB/P", "SSB", "09:40:00"}, {"T", "", ""}},
          {{"ZL1AA", "SSB", "09:41:00"}, {" ", "1", "ZL1 SSB"}}}},
        {"a repeat in the clock hour and mode, on any band", true,
         {{{"ZL3AA", "CW ", "08:10:00"}, {" ", "2", "ZL3 CW"}},
          {{"ZL1BB", "CW ", "08:20:00"}, {" ", "2", "ZL1 CW"}},
          {{"ZL3AA", "CW ", "08:50:00", "20260613", " 40 m "}, {"D", "", ""}},
          {{"ZL1BB", "SSB", "08:51:00"}, {" ", "1", "ZL1 SSB"}},
          {{"ZL3AA", "SSB", "08:52:00"}, {" ", "1", "ZL3 SSB"}},
          {{"ZL1BB", "SSB", "08:53:00"}, {"D", "", ""}},
          {{"ZL3AA", "CW ", "09:05:00"}, {" ", "2", ""}}}},
        {"a repeat stays the previous contact for the next one", true,
         {{{"ZL3AA", "CW ", "08:10:00"}, {" ", "2", "ZL3 CW"}},
          {{"ZL1BB", "CW ", "08:20:00"}, {" ", "2", "ZL1 CW"}},
          {{"ZL3AA", "CW ", "08:30:00"}, {"D", "", ""}},
          {{"ZL3AA", "SSB", "08:31:00"}, {"T", "", ""}}}},
        {"the same hour on another date is another hour", true,
         {{{"ZL1AA", "CW ", "08:00:00"}, {" ", "2", "ZL1 CW"}},
          {{"ZL2BB", "CW ", "08:01:00"}, {" ", "2", "ZL2 CW"}},
          {{"ZL1AA", "CW ", "08:02:00", d2}, {" ", "2", ""}}}},
        {"not allowed, then consecutive, then repeat", false,
         {{{"ZL1AA", "CW ", "08:00:00"}, {" ", "2", "ZL1 CW"}},
          {{"VK2AB", "CW ", "08:01:00"}, {"I", "", ""}},
          {{"ZL1AA", "CW ", "08:02:00"}, {"T", "", ""}},
          {{"ZL2BB", "CW ", "08:03:00"}, {" ", "2", "ZL2 CW"}},
          {{"VK2AB", "CW ", "08:04:00"}, {"I", "", ""}},
          {{"ZL1AA", "CW ", "08:05:00"}, {"D", "", ""}}}},
        {"a contact off 80 m counts for nothing, not even as the last station", true,
         {{{"ZL3AA", "CW ", "08:10:00", "20260613", " 40 m "}, {"I", "", ""}},
          {{"ZL3BB", "CW ", "08:11:00"}, {" ", "2", "ZL3 CW"}},
          {{"ZL3BB", "SSB", "08:12:00", "20260613", " 40 m "}, {"T", "", ""}},
          {{"ZL1CC", "SSB", "08:13:00", "20260613", "160 m "}, {"I", "", ""}},
          {{"ZL3AA", "CW ", "08:14:00"}, {" ", "2", ""}},
          {{"ZL1CC", "SSB", "08:15:00"}, {" ", "1", "ZL1 SSB"}}}},
        {"a call that begins another's is another station", true,
         {{{"ZL1AB", "CW ", "08:00:00"}, {" ", "2", "ZL1 CW"}},
          {{"ZL1ABC", "CW ", "08:01:00"}, {" ", "2", ""}},
          {{"ZL2XX", "CW ", "08:02:00"}, {" ", "2", "ZL2 CW"}},
          {{"ZL1ABC", "CW ", "08:03:00"}, {"D", "", ""}}}},
        {"an entrant in New Zealand works anyone", true,
         {{{"VK2AB", "SSB", "08:00:00"}, {" ", "1", "VK2 SSB"}},
          {{"W1AW", "CW ", "08:01:00"}, {" ", "2", "W1 CW"}}}},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and starts again at serial 1, so no earlier case's
        // contacts can turn up as repeats.
        UseFolder(c.name);
        serial = 1;
        ownInZL = c.ownInZL;
        CurCnfgRec.ownInZL = c.ownInZL ? 1 : 0;
        std::vector<Expect> expected;
        for (const auto& tc : c.contacts) {
            // Contacts marked "T", "D" or "I" are stored too; the marks take away points and key,
            // not the record.
            ASSERT_TRUE(Save(tc.first).Stored());
            expected.push_back(tc.second);
        }
        // Checked before the rescoring, so that the marks are known to come from the saves.
        ExpectLog(expected);
        ExpectRescoreKeepsBytes(ContestCode::ME);
    }
}

TEST_F(MELogTest, RescoringMendsAnEditedLog)
{
    // A log whose marks are all wrong (as after an edit or a pasted log) is
    // scored as the saves would have scored it.
    CurCnfgRec.ownInZL = 1;
    for (const Typed& t : {Typed{"ZL1AA", "CW ", "08:00:00"}, Typed{"ZL2BB", "CW ", "08:01:00"},
                           Typed{"ZL1AA", "CW ", "08:02:00"}})
        ASSERT_TRUE(Save(t).Stored());
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    // Without a tag the walk follows record order, so changing a field cannot move a record within
    // the walk.
    d4tagSelect(LogTable, nullptr);
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        // CodeBase writes a changed record when d4skip leaves it, so the loop needs no write of
        // its own.
        FldStatus.assign("D");
        FldPoints.assign("");
        FldNPref.assign("XX");
    }
    CloseLogDB();
    // Opened anew, so the rescoring starts from the spoiled marks as stored in the file.
    OpenLogDB(folder(), "test");
    ScanDups(IndexOf(ContestCode::ME), -1);
    CloseLogDB();
    // The first two get back 2 points and their keys in place of "D" and "XX". The third stays "D"
    // on its merits: ZL1AA again in hour 08 on CW, with ZL2BB in between.
    ExpectLog({{" ", "2", "ZL1 CW"}, {" ", "2", "ZL2 CW"}, {"D", "", ""}});
}

}  // namespace
