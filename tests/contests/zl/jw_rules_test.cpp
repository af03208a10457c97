// Jock White Memorial Field Day: the entry checks, and logs typed through the
// save judged contact by contact (the area test, repeats per band and mode in
// the clock hour, the five-minute rule on real minutes, points, branch
// multipliers), then rescored twice without a changed byte.
#include <gtest/gtest.h>

#include "contests/zl/jw_rules.h"
#include "contests/zl/zl_testkit.h"
#include "store/arcall.h"

namespace {

using zltest::Expect;
using zltest::Typed;

// Contacts go through SaveJW with one setup and a running serial, so every contact is judged
// against those already in the folder. A test that changes folder must set serial back to 1
// itself.
class JWLogTest : public zltest::ZLLogTest {
protected:
    SaveVerdict Save(const Typed& t)
    {
        SaveInput in;
        in.entry = Entry(t);
        // CheckJWEntry refuses a ZL call without a branch number and a VK call with one, so branch
        // 23 is added for ZL stations alone. A contact with its own received text keeps it as
        // typed, as "599012/5" does.
        if (!t.rcvd && arCall(t.call).IsZL())
            in.entry.rcvd += "/23";
        in.setup = setup;
        in.folder = folder();
        // Must follow the copy of setup, which would otherwise overwrite the serial.
        in.setup.serial = serial;
        const SaveVerdict v = SaveJW(in);
        // A refused contact uses up no number, so the serials in the log have no gaps.
        if (v.Stored())
            ++serial;
        return v;
    }
    JWSetup setup;
    long serial = 1;
};

// Faults in the call or sent report arrive in errMsg, those in the received text in warnMsg, and
// one entry can set both. In the last row the empty call and the short "59912" are both reported,
// and the key focus goes to the call.
TEST(JWEntry, ChecksInTheSaveOrder)
{
    // A single-digit branch is stored with two digits: "57012 8" gives "012/08". Branch 7 is
    // refused while 8 and 0 pass, so the missing leading zero is not what fails it.
    struct Case {
        const char *call, *sent, *rcvd, *mode;
        const char *errMsg, *warnMsg;
        int key;
        const char* nmbRcvd;   // of the record built, when the check passes
    } cases[] = {
        {"ZL1AA", "599", "599012/23", "CW ", "", "", 0, "012/23"},
        {"ZL1AA", "59", "57012 8", "SSB", "", "", 0, "012/08"},
        {"ZL1AA", "599", "599012/0", "CW ", "", "", 0, "012/00"},
        {"VK2AB", "599", "599012", "CW ", "", "", 0, "012"},
        {"VK2AB", "599", "599012/23", "CW ", "", "ERR: Branch Number not required!", KeyFocusRcvd, ""},
        {"ZL1AA", "599", "599012", "CW ", "", "ERR: Invalid Branch Number!", KeyFocusRcvd, ""},
        {"ZL1AA", "599", "599012/7", "CW ", "", "ERR: Invalid Branch Number!", KeyFocusRcvd, ""},
        {"ZL1AA", "599", "599012/90", "CW ", "", "ERR: Invalid Branch Number!", KeyFocusRcvd, ""},
        {"ZL1AA", "599", "59912/23", "CW ", "", "ERR: Invalid/NO Rcvd Report!", KeyFocusRcvd, ""},
        {"ZL1AA", "59", "599012/23", "CW ", "ERR: Invalid/NO Sent Report!", "", KeyFocusSent, ""},
        {"", "599", "59912", "CW ", "ERR: No callsign!", "ERR: Invalid/NO Rcvd Report!", KeyFocusCall, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + "|" + c.sent + "|" + c.rcvd + "|" + c.mode);
        SaveInput in;
        in.entry.call = c.call;
        in.entry.sent = c.sent;
        in.entry.rcvd = c.rcvd;
        in.entry.mode = c.mode;
        const EntryCheck check = CheckJWEntry(in.entry);
        EXPECT_EQ(check.errMsg, c.errMsg);
        EXPECT_EQ(check.warnMsg, c.warnMsg);
        EXPECT_EQ(check.pendingKey, c.key);
        // The rows that fail leave nmbRcvd empty, and no record is built from them.
        if (!check.Failed()) {
            EXPECT_EQ(BuildJWRecord(in.entry, in.setup).nmbRcvd, c.nmbRcvd);
        }
    }
}

// A key is the two branch digits, the three-character mode and the six-character band run
// together: "23" + "CW " + " 80 m ". The blanks are part of it, so the same branch counts anew on
// another band or mode. An empty key means no multiplier.
TEST(JWRules, BranchesAndKeys)
{
    struct Case {
        const char *call, *nmbRcvd, *mode, *band;
        const char* key;
    } cases[] = {
        {"ZL1AA", "012/23", "CW ", " 80 m ", "23CW  80 m "},
        {"ZL1AA", "012/23", "SSB", " 40 m ", "23SSB 40 m "},
        {"ZL1AA", "012/05", "CW ", " 80 m ", ""},        // the entrant's own branch
        {"ZL1AA", "012/00", "CW ", " 80 m ", ""},        // no branch
        {"ZL1AA", "012/90", "CW ", " 80 m ", "90CW  80 m "},   // a stored 90 scores as stored
        {"ZL1AA", "012/X", "CW ", " 80 m ", ""},
        {"ZL1AA", "012", "CW ", " 80 m ", ""},
        {"VK2AB", "012/23", "CW ", " 80 m ", ""},        // branches are New Zealand's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.nmbRcvd);
        ContactRecord rec;
        rec.callSign = c.call;
        rec.nmbRcvd = c.nmbRcvd;
        rec.Mode = c.mode;
        rec.Band = c.band;
        // The 5 is the entrant's own branch, which is why "012/05" gives no key.
        EXPECT_EQ(JWMultKey(rec, 5), c.key);
    }
    EXPECT_EQ(JWPoints("ZL1AA", "CW "), 5);
    EXPECT_EQ(JWPoints("ZL1AA", "SSB"), 3);
    EXPECT_EQ(JWPoints("VK2AB", "CW "), 10);
    // The second argument tells whether the entrant is in New Zealand: if so VK2AB counts but W1AW
    // does not, if not VK2AB fails too and ZL1AA still counts.
    EXPECT_TRUE(JWStationAllowed("VK2AB", true));
    EXPECT_FALSE(JWStationAllowed("W1AW", true));
    EXPECT_FALSE(JWStationAllowed("VK2AB", false));
    EXPECT_TRUE(JWStationAllowed("ZL1AA", false));
}

// The contacts stand in the order they are saved, each with the status, points and multiplier
// expected in the finished log. That need not be time order: one case saves 00:01 of the second
// day before 23:30 of the first.
struct LogCase {
    const char* name;
    bool ownInZL;
    std::vector<std::pair<Typed, Expect>> contacts;
};

// Times are picked at the edges of the rules. From 13:58 to 14:01 is 3 minutes, so I, unless
// another station was worked on the band between; 14:06 to 14:11 is exactly 5 and counts. 14:02 to
// 15:01 is under an hour but in a new clock hour, so no repeat. The SSB contact at 14:11 counts
// although the same station was logged at 14:10, because that one was a D.
TEST_F(JWLogTest, LogsJudgedBySaveAndRescoring)
{
    const char* d1 = "20260613";
    const char* d2 = "20260614";
    const char* m80 = " 80 m ";
    const char* m40 = " 40 m ";
    const std::vector<LogCase> cases = {
        {"a repeat in the clock hour on the band and mode", true,
         {{{"ZL1AA", "CW ", "14:02:00"}, {" ", "5", "23CW  80 m"}},
          {{"ZL2BB", "CW ", "14:05:00"}, {" ", "5", ""}},
          {{"ZL1AA", "CW ", "14:10:00"}, {"D", "", ""}},
          {{"ZL1AA", "SSB", "14:11:00"}, {" ", "3", "23SSB 80 m"}},
          {{"ZL1AA", "CW ", "14:12:00", d1, m40}, {" ", "5", "23CW  40 m"}},
          {{"ZL1AA", "CW ", "15:00:00"}, {" ", "5", ""}}}},
        {"five minutes across the hour, same mode", true,
         {{{"ZL1AA", "CW ", "13:58:00"}, {" ", "5", "23CW  80 m"}},
          {{"ZL1AA", "CW ", "14:01:00"}, {"I", "", ""}},
          {{"ZL2BB", "CW ", "14:02:00"}, {" ", "5", ""}},
          {{"ZL2BB", "CW ", "15:01:00"}, {" ", "5", ""}}}},
        {"another contact on the band in between", true,
         {{{"ZL1AA", "CW ", "13:58:00"}, {" ", "5", "23CW  80 m"}},
          {{"ZL2BB", "CW ", "14:00:00"}, {" ", "5", ""}},
          {{"ZL1AA", "CW ", "14:01:00"}, {" ", "5", ""}}}},
        {"another mode within five minutes", true,
         {{{"ZL1AA", "CW ", "14:02:00"}, {" ", "5", "23CW  80 m"}},
          {{"ZL1AA", "SSB", "14:05:00"}, {"I", "", ""}},
          {{"ZL3CC", "CW ", "14:06:00"}, {" ", "5", ""}},
          {{"ZL3CC", "SSB", "14:11:00"}, {" ", "3", "23SSB 80 m"}}}},
        {"another mode hours later is real minutes apart", true,
         {{{"ZL1AA", "CW ", "10:02:00"}, {" ", "5", "23CW  80 m"}},
          {{"ZL1AA", "SSB", "13:04:00"}, {" ", "3", "23SSB 80 m"}}}},
        {"00 and 01 follow 23", true,
         {{{"ZL1AA", "SSB", "23:58:00", d1}, {" ", "3", "23SSB 80 m"}},
          {{"ZL1AA", "SSB", "00:01:00", d2}, {"I", "", ""}},
          {{"ZL2BB", "SSB", "23:30:00", d1, m40}, {" ", "3", "23SSB 40 m"}},
          {{"ZL2BB", "SSB", "00:30:00", d2, m40}, {" ", "3", ""}}}},
        {"a call that begins another's is another station", true,
         {{{"ZL1AB", "CW ", "14:00:00"}, {" ", "5", "23CW  80 m"}},
          {{"ZL1ABC", "CW ", "14:02:00"}, {" ", "5", ""}},
          {{"ZL1ABC", "CW ", "14:20:00"}, {"D", "", ""}}}},
        {"an entrant in New Zealand works Oceania", true,
         {{{"VK2AB", "CW ", "14:00:00"}, {" ", "10", ""}},
          {{"W1AW", "CW ", "14:01:00"}, {"I", "", ""}}}},
        {"an entrant overseas works New Zealand", false,
         {{{"VK2AB", "CW ", "14:00:00"}, {"I", "", ""}},
          {{"ZL1AA", "SSB", "14:01:00"}, {" ", "3", "23SSB 80 m"}}}},
        {"own branch and no branch are no multiplier", true,
         {{{"ZL1AA", "CW ", "14:00:00", d1, m80, "599012/5"}, {" ", "5", ""}},
          {{"ZL2BB", "CW ", "14:01:00", d1, m80, "599012/0"}, {" ", "5", ""}},
          {{"ZL3CC", "CW ", "14:02:00", d1, m80, "599012/8"}, {" ", "5", "08CW  80 m"}}}},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps its contacts from being judged as repeats of an earlier
        // case's.
        UseFolder(c.name);
        serial = 1;
        setup.ownInZL = c.ownInZL;
        setup.nzBranch = 5;
        // The entrant's place and branch are set twice: Save passes on setup, while
        // ExpectRescoreKeepsBytes gets only the contest code and no setup. Keep the two in step.
        CurCnfgRec.ownInZL = c.ownInZL ? 1 : 0;
        CurCnfgRec.nzBranch = 5;
        std::vector<Expect> expected;
        for (const auto& tc : c.contacts) {
            ASSERT_TRUE(Save(tc.first).Stored());
            expected.push_back(tc.second);
        }
        // The marks left by saving are checked first; the rescoring must then reproduce the same
        // bytes, so both ways of judging have to agree.
        ExpectLog(expected);
        ExpectRescoreKeepsBytes(ContestCode::JW);
    }
}

}  // namespace
