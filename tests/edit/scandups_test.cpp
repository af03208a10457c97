// The whole-log rescoring pass on small logs made with the table layer: a
// table of contacts per contest with the status, points and bonus each must
// end with, and the passes that must write nothing (byte-identical files).
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/appglobals.h"
#include "config/confg.h"
#include "contests/contest.h"
#include "contests/vk/rdc_rules.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/iofaults.h"
#include "support/testutil.h"

namespace {

// A contact as written, and what the pass must leave in it.
struct Row {
    const char* call;
    const char* band;
    const char* mode;
    const char* time;      // "hh:mm:ss" or any odd text
    const char* status;    // wanted Status
    const char* points;    // wanted Points ("" blank)
    const char* bonus = "";
    const char* date = "20260815";
    const char* nmbSent = "001";
    const char* nmbRcvd = "010";
    const char* stored = " ";   // Status as stored before the pass
};

class ScanDupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        savedTz_ = tz ? tz : "";
        setenv("TZ", "Australia/Adelaide", 1);
        tzset();
        DbPath = wxString::FromUTF8(dir.path().c_str());
        SetCnfgText(CurCnfgRec.ownCall, "VK5XYZ");
        InstallScanDups();
    }
    void TearDown() override
    {
        CloseLogDB();
        ResetProcessState();
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    wxString folder() const { return DbPath; }

    // Writes the rows with wrong stored scores (Points 9, Bonus 7, a country)
    // for the pass to put right, and closes the log.
    void Write(const std::vector<Row>& rows)
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        Append(rows, 5000);
        ASSERT_TRUE(CopyLogToBackup(folder()));   // closes the log
        ASSERT_EQ(LogTable, nullptr);
    }
    // The rows appended to the open log, Seq after `seq`.
    void Append(const std::vector<Row>& rows, long seq)
    {
        for (const Row& r : rows) {
            ASSERT_EQ(d4appendStart(LogTable), r4success);
            d4blank(LogTable);
            FldZDate.assign(r.date);
            FldZTime.assign(r.time);
            FldMode.assign(r.mode);
            FldBand.assign(r.band);
            FldCallSign.assign(r.call);
            FldBaseSign.assign(arCall(r.call).GetBaseSign().ToStdString().c_str());
            FldStatus.assign(r.stored);
            FldRptSent.assign("59");
            FldNmbSent.assign(r.nmbSent);
            FldRptRcvd.assign("59");
            FldNmbRcvd.assign(r.nmbRcvd);
            FldCountry.assign("Somewhere");
            FldPoints.assignLong(9);
            FldBonus.assignLong(7);
            FldSeq.assignLong(++seq);
            ASSERT_EQ(d4append(LogTable), r4success);
        }
    }

    // Runs the pass as the store's hook does, on the opened log, and closes it.
    void Rescore(ContestCode code)
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_NE(RescoreLogHook, nullptr);
        RescoreLogHook(IndexOf(code), -1);
        ASSERT_TRUE(CloseLogDB());
    }

    // Every record in record order.
    std::vector<ContactRecord> Read()
    {
        std::vector<ContactRecord> out;
        OpenLogDB(folder(), "test");
        if (!LogTable)
            return out;
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            out.push_back(ReadContact());
        CloseLogDB();
        return out;
    }

    // Status, Points and Bonus as the rows want; Country kept, or cleared on
    // a contact that does not count (clearsCountry).
    void Check(const std::vector<Row>& rows, bool clearsCountry)
    {
        const std::vector<ContactRecord> got = Read();
        ASSERT_EQ(got.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            SCOPED_TRACE(testing::Message() << "row " << i << " " << r.call << " " << r.band << " "
                                            << r.mode << " " << r.date << " " << r.time);
            EXPECT_EQ(got[i].Status, r.status);
            EXPECT_EQ(got[i].Points, r.points);
            EXPECT_EQ(got[i].Bonus, r.bonus);
            const bool counted = std::string(r.status) == " ";
            EXPECT_EQ(TrimRight(got[i].Country), counted || !clearsCountry ? "Somewhere" : "");
        }
    }

    // The log's file DAZIZI.<ext> (found ignoring case); never empty.
    std::string Bytes(const char* ext) const
    {
        const std::string path = file4::findIgnoreCase(dir.file(std::string("DAZIZI.") + ext));
        const std::string bytes = path.empty() ? std::string() : testutil::readFile(path);
        EXPECT_FALSE(bytes.empty()) << ext;
        return bytes;
    }

    testutil::TempDir dir;
    MessageCapture messages;

private:
    bool hadTz_ = false;
    std::string savedTz_;
};

// A Windows-1252 log holds fixed-width fields: the bonus of a contest that
// does not score one keeps what was stored.
const char* const Kept = "7";

}  // namespace

// National Field Day: a station once per band, mode class and clock hour
// (dates not compared); a group number is never a repeat nor makes one; the
// country is never touched.
TEST_F(ScanDupsTest, NationalFieldDay)
{
    const std::vector<Row> rows = {
        {"VK3ABC", " 40 m ", "SSB", "10:05:00 ", " ", "1", Kept},
        {"VK3ABC", " 40 m ", "FM ", "10:40:00 ", "D", "", Kept},                      // phone class
        {"VK3ABC", " 40 m ", "CW ", "10:50:00 ", " ", "1", Kept},                     // other class
        {"VK3ABC", " 40 m ", "SSB", "11:00:00 ", " ", "1", Kept},                     // other hour
        {"VK3ABC", " 40 m ", "SSB", "10:20:00 ", "D", "", Kept, "20260816"},          // next day, same hour
        {"VK3ABC", " 40 m ", "SSB", "10:30:00 ", " ", "50", Kept, "20260815", "G12"},  // group sent: 50
        {"VK3ABC", " 20 m ", "SSB", "10:10:00 ", " ", "1", Kept},                     // other band
        {"VK2GRP", " 40 m ", "SSB", "10:00:00 ", " ", "1", Kept, "20260815", "001", "G05"},
        {"VK2GRP", " 40 m ", "SSB", "10:10:00 ", " ", "1", Kept},                     // a group made no repeat
        {"VK2GRP", " 40 m ", "PSK", "12:00:00 ", " ", "1", Kept},
        {"VK2GRP", " 40 m ", "RTT", "12:30:00 ", "D", "", Kept},                      // digital class
        {"VK4ODD", " 40 m ", "SSB", "xx:yy    ", "D", "", Kept},                      // no digits: hour 0
        {"VK4ODD", " 40 m ", "SSB", "00:30:00 ", " ", "1", Kept},                     // (keyed before it)
        {"VK4ODD", " 40 m ", "SSB", "07:00:00 ", " ", "1", Kept, "20260815", "001", "010", "D"},
    };
    Write(rows);
    Rescore(ContestCode::NF);
    // National Field Day never clears a country.
    const std::vector<ContactRecord> got = Read();
    ASSERT_EQ(got.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << " " << rows[i].call << " " << rows[i].time);
        EXPECT_EQ(got[i].Status, rows[i].status);
        EXPECT_EQ(got[i].Points, rows[i].points);
        EXPECT_EQ(got[i].Bonus, rows[i].bonus);
        EXPECT_EQ(TrimRight(got[i].Country), "Somewhere");
    }
}

// Remembrance Day through the pass: the repeat window of 180 minutes by mode
// group, invalid stations, the own station, and the local-time triple with
// the standard bias of the contact's zone (Adelaide, UTC+9:30).
TEST_F(ScanDupsTest, RemembranceDay)
{
    const std::vector<Row> rows = {
        {"VK3ABC", " 40 m ", "SSB", "10:00:00 ", " ", "1", Kept},
        {"VK3ABC", " 40 m ", "SSB", "12:59:00 ", "D", "", Kept},     // 179 minutes
        {"VK3ABC", " 40 m ", "SSB", "13:00:00 ", " ", "1", Kept},    // 180 minutes
        {"VK3ABC", " 40 m ", "CW ", "13:05:00 ", " ", "2", Kept},    // CW after phone
        {"VK3ABC", " 40 m ", "DIG", "13:10:00 ", "D", "", Kept},     // DIG is CW's group
        {"VK3ABC", " 40 m ", "FM ", "15:00:00 ", "D", "", Kept},     // FM is phone's group
        {"VK2DEF", "160 m ", "CW ", "17:00:00 ", " ", "12", Kept},   // 02:30 local: 2 x 2 x 3
        {"VK2DEF", " 23 cm", "SSB", "19:30:00 ", " ", "6", Kept},    // 05:00 local, 23 cm doubled
        {"VK2DEF", " 70 cm", "SSB", "20:30:00 ", " ", "1", Kept},    // 06:00 local, 70 cm single
        {"G3ABC", " 40 m ", "SSB", "10:00:00 ", "I", "", Kept},
        {"VK5XYZ/P", " 40 m ", "SSB", "10:00:00 ", "I", "", Kept},   // the own station
        {"VK2/G3ABC", " 20 m ", "SSB", "10:00:00 ", " ", "1", Kept}, // operated under VK2
        {"ZL1AA", " 20 m ", "SSB", "no time  ", " ", "1", Kept},     // 00:00 UTC: 09:30 local
        {"ZL1AB", " 20 m ", "SSB", "40:30:00 ", " ", "3", Kept},     // 50:00 local wraps to 02:00
    };
    Write(rows);
    Rescore(ContestCode::RD);
    Check(rows, true);
}

// Westlakes Cup, location 0: a station once per contest on any band and mode,
// a bonus station once per clock hour; bonus 3 or 1.
TEST_F(ScanDupsTest, WestlakesCup)
{
    const std::vector<Row> rows = {
        {"VK3ABC", " 40 m ", "SSB", "10:05:00 ", " ", "1"},
        {"VK3ABC", " 20 m ", "CW ", "11:10:00 ", "D", ""},            // once per contest
        {"VK3BBB/B", " 40 m ", "SSB", "10:00:00 ", " ", "1", "3"},
        {"VK3BBB/B", " 20 m ", "SSB", "10:30:00 ", "D", ""},          // same hour
        {"VK3BBB/BONUS", " 40 m ", "SSB", "11:00:00 ", " ", "1", "3"},
        {"VK3BBB/BON", " 40 m ", "SSB", "12:00:00 ", " ", "1", "3"},
        {"VK3CCC/C", " 40 m ", "SSB", "10:00:00 ", " ", "1", "1"},
        {"VK3CCC/CLUB", " 40 m ", "SSB", "11:00:00 ", "D", ""},       // a club station once
        {"VK5XYZ", " 40 m ", "SSB", "10:00:00 ", "I", ""},            // the own station
    };
    Write(rows);
    Rescore(ContestCode::WT);
    Check(rows, false);
}

// Westlakes Cup, location 2: every station once per clock hour.
TEST_F(ScanDupsTest, WestlakesCupHourly)
{
    CurCnfgRec.locnWT = 2;
    const std::vector<Row> rows = {
        {"VK3ABC", " 40 m ", "SSB", "10:05:00 ", " ", "1"},
        {"VK3ABC", " 20 m ", "CW ", "10:55:00 ", "D", ""},
        {"VK3ABC", " 20 m ", "CW ", "11:10:00 ", " ", "1"},
        {"VK3CCC/CLUB", " 40 m ", "SSB", "10:00:00 ", " ", "1", "1"},
        {"VK3CCC/C", " 40 m ", "SSB", "11:00:00 ", " ", "1", "1"},
    };
    Write(rows);
    Rescore(ContestCode::WT);
    Check(rows, false);
}

// Athol Johnson Memorial: VK7 stations only; again on a band and mode after
// 60 minutes, after 20 when either call is mobile; points by band, doubled
// mobile or portable, half again for a Foundation call.
TEST_F(ScanDupsTest, AtholJohnson)
{
    SetCnfgText(CurCnfgRec.ownCall, "VK7XYZ");
    const std::vector<Row> rows = {
        {"VK7AB", " 40 m ", "SSB", "10:00:00 ", " ", "2", Kept},
        {"VK7AB", " 40 m ", "SSB", "10:59:00 ", "D", "", Kept},
        {"VK7AB", " 40 m ", "CW ", "10:30:00 ", " ", "2", Kept},      // other mode
        {"VK7AB", " 40 m ", "SSB", "11:00:00 ", " ", "2", Kept},
        {"VK7AB/M", " 40 m ", "SSB", "11:20:00 ", " ", "4", Kept},    // mobile: 20 minutes
        {"VK7AB/M", " 40 m ", "SSB", "11:39:00 ", "D", "", Kept},
        {"VK7CD", "  6 m ", "FM ", "10:00:00 ", " ", "4", Kept},
        {"VK7CD/P", "  2 m ", "FM ", "10:00:00 ", " ", "8", Kept},
        {"VK7CD", " 23 cm", "FM ", "10:00:00 ", " ", "8", Kept},
        {"VK7FABC/P", " 70 cm", "FM ", "10:00:00 ", " ", "18", Kept}, // (6 x 2) + 6
        {"VK7FABC", " 80 m ", "SSB", "10:00:00 ", " ", "3", Kept},    // 2 + 1
        {"VK7/VK3XY", " 80 m ", "SSB", "10:00:00 ", " ", "2", Kept},  // operated under VK7
        {"VK3AB", " 40 m ", "SSB", "10:00:00 ", "I", "", Kept},
        {"DL7ABC", " 40 m ", "SSB", "10:00:00 ", "I", "", Kept},      // not Australian
        {"VK7XYZ", " 40 m ", "SSB", "10:00:00 ", "I", "", Kept},      // the own station
    };
    Write(rows);
    Rescore(ContestCode::AJ);
    const std::vector<ContactRecord> got = Read();
    ASSERT_EQ(got.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << " " << rows[i].call << " " << rows[i].time);
        EXPECT_EQ(got[i].Status, rows[i].status);
        EXPECT_EQ(got[i].Points, rows[i].points);
        EXPECT_EQ(TrimRight(got[i].Country), "Somewhere");
    }
}

// Passes that must write nothing: the station log and no contest, which have
// no branch, and a second pass of each built branch leave the log and its
// index byte for byte as they were.
TEST_F(ScanDupsTest, PassesThatWriteNothing)
{
    Write({
        {"VK3ABC", " 40 m ", "SSB", "10:00:00 ", "", ""},
        {"VK3ABC", " 40 m ", "SSB", "10:30:00 ", "", ""},
        {"VK7AB/B", " 20 m ", "CW ", "11:00:00 ", "", ""},
        {"G3ABC", " 20 m ", "CW ", "11:00:00 ", "", "", "", "20260815", "G01"},
    });
    const std::string dbf = Bytes("DBF"), mdx = Bytes("MDX");
    for (ContestCode code : {ContestCode::SL, ContestCode::None}) {
        SCOPED_TRACE(IndexOf(code));
        EXPECT_FALSE(ScanDups::HasBranch(IndexOf(code)));
        Rescore(code);
        EXPECT_TRUE(Bytes("DBF") == dbf);
        EXPECT_TRUE(Bytes("MDX") == mdx);
    }
    for (ContestCode code : {ContestCode::NF, ContestCode::RD, ContestCode::QP, ContestCode::HA,
                             ContestCode::WT, ContestCode::AJ, ContestCode::JM, ContestCode::RH,
                             ContestCode::VU, ContestCode::VS}) {
        SCOPED_TRACE(IndexOf(code));
        EXPECT_TRUE(ScanDups::HasBranch(IndexOf(code)));
        Rescore(code);
        const std::string once = Bytes("DBF"), onceIndex = Bytes("MDX");
        EXPECT_FALSE(once == dbf) << "the first pass scores the log";
        Rescore(code);
        EXPECT_TRUE(Bytes("DBF") == once);
        EXPECT_TRUE(Bytes("MDX") == onceIndex);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Contacts logged through the Remembrance Day save (repeats, an invalid
// station, a night-time triple) are scored as the pass scores them: the pass
// writes nothing.
TEST_F(ScanDupsTest, RemembranceDaySaveAndPassAgree)
{
    ContestIndex = IndexOf(ContestCode::RD);
    Write({});
    struct Typed {
        const char *call, *band, *mode, *time;
    };
    const Typed typed[] = {
        {"VK3ABC", " 40 m ", "SSB", "10:00:00"}, {"VK3ABC", " 40 m ", "SSB", "11:00:00"},
        {"VK3ABC", " 40 m ", "CW ", "11:05:00"}, {"G3ABC", " 40 m ", "SSB", "11:10:00"},
        {"VK2DEF", "160 m ", "CW ", "17:00:00"}, {"VK2DEF", "160 m ", "DIG", "18:00:00"},
        {"VK5XYZ", " 20 m ", "SSB", "18:10:00"}, {"ZL1AA", " 23 cm", "FM ", "19:00:00"},
    };
    for (const Typed& t : typed) {
        RDEntry e;
        e.entry.call = t.call;
        const bool cw = std::string(t.mode) == "CW " || std::string(t.mode) == "DIG";
        e.entry.sent = cw ? "599" : "59";
        e.entry.rcvd = cw ? "599012" : "59012";
        e.entry.band = t.band;
        e.entry.mode = t.mode;
        e.entry.qsoDate = "20260815";
        e.entry.qsoTime = t.time;
        e.folder = folder();
        e.setup.ownCall = "VK5XYZ";
        e.setup.exchNmb = 25;
        e.setup.biasMinutes = StandardBiasAt(e.entry.qsoDate, e.entry.qsoTime);
        const RDSaveVerdict v = SaveRD(e);
        ASSERT_TRUE(v.Stored()) << t.call << v.check.errMsg << v.check.warnMsg;
    }
    CloseLogDB();
    const std::vector<ContactRecord> saved = Read();
    ASSERT_EQ(saved.size(), 8u);
    EXPECT_EQ(saved[1].Status, "D");
    EXPECT_EQ(saved[3].Status, "I");
    EXPECT_EQ(saved[4].Points, "12");
    EXPECT_EQ(saved[5].Status, "D");
    EXPECT_EQ(saved[6].Status, "I");

    const std::string dbf = Bytes("DBF"), mdx = Bytes("MDX");
    Rescore(ContestCode::RD);
    EXPECT_TRUE(Bytes("DBF") == dbf);
    EXPECT_TRUE(Bytes("MDX") == mdx);
    EXPECT_TRUE(messages.shown.empty());
}

// Fault guarded against: after an import whose index could not be made
// again (a full disk: the index lags the log until the next start), the pass
// walked the lagging index: it lacks the imported contacts (after such a
// failed build its trees do not even walk), so contacts were left as stored,
// unjudged, until the next start. Now the walk of a lagging index takes its
// order from the records, and every contact is judged with all the others.
TEST_F(ScanDupsTest, ContactsTheLaggingIndexLacksAreJudgedToo)
{
    struct Case {
        ContestCode code;
        bool clearsCountry;
        std::vector<Row> before, imported;
    } cases[] = {
        // Judged over the station walk.
        {ContestCode::WT, false,
         {{"VK3ABC", " 40 m ", "SSB", "10:05:00 ", " ", "1"}, {"VK3DEF", " 40 m ", "SSB", "10:10:00 ", "D", ""}},
         {{"VK3ABC", " 20 m ", "CW ", "11:10:00 ", "D", ""},
          {"VK3DEF", " 20 m ", "CW ", "09:00:00 ", " ", "1"},   // earlier: the stored one repeats it
          {"VK3NEW", " 40 m ", "SSB", "12:00:00 ", " ", "1"}}},
        // Judged over the band and station walk.
        {ContestCode::RD, true,
         {{"VK3ABC", " 40 m ", "SSB", "10:00:00 ", " ", "1", Kept}, {"VK3DEF", " 40 m ", "SSB", "10:10:00 ", "D", "", Kept}},
         {{"VK3ABC", " 40 m ", "SSB", "12:59:00 ", "D", "", Kept},
          {"VK3DEF", " 40 m ", "SSB", "09:00:00 ", " ", "1", Kept},
          {"VK3NEW", " 40 m ", "SSB", "12:00:00 ", " ", "1", Kept}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "contest code " << int(c.code));
        CloseAllTables();
        for (const char* name : {"DAZIZI.DBF", "DAZIZI.MDX", "TESKBCK.DBF"}) {
            const std::string path = file4::findIgnoreCase(dir.file(name));
            if (!path.empty())
                file4::remove(path);
        }
        LogDbFolder.clear();
        Write(c.before);
        // The import's bulk load: its closing index build fails on a full disk.
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_EQ(d4appendBulk(LogTable, 1), r4success);
        Append(c.imported, 6000);
        {
            testutil::FaultPlan full;
            full.failAt = 1;
            full.error = ENOSPC;
            full.persistent = true;
            full.pathPart = "MDX";
            testutil::IoFaults faults(full);
            EXPECT_LT(d4appendBulk(LogTable, 0), 0);
            ASSERT_TRUE(faults.fired());
            ASSERT_FALSE(d4indexLag(LogTable).empty());
            RescoreLogHook(IndexOf(c.code), -1);
            CloseLogDB();
        }
        std::vector<Row> all = c.before;
        all.insert(all.end(), c.imported.begin(), c.imported.end());
        Check(all, c.clearsCountry);
    }
}

// The pass needs the log open: with the log closed it does nothing.
TEST_F(ScanDupsTest, ClosedLogIsLeftAlone)
{
    Write({{"VK3ABC", " 40 m ", "SSB", "10:00:00 ", "", ""}});
    const std::string dbf = Bytes("DBF");
    ASSERT_EQ(LogTable, nullptr);
    ScanDups pass(IndexOf(ContestCode::RD), -1);
    (void)pass;
    EXPECT_EQ(LogTable, nullptr);
    EXPECT_TRUE(Bytes("DBF") == dbf);
}

// The open log answers a judge about a station on every band in date and time
// order (the station index), and stops when asked to.
TEST_F(ScanDupsTest, OpenLogAnswersByStation)
{
    Write({
        {"VK3ABC", " 40 m ", "SSB", "11:00:00 ", "", ""},
        {"VK3ABD", " 40 m ", "SSB", "10:30:00 ", "", ""},
        {"VK3ABC/P", " 20 m ", "CW ", "10:00:00 ", "", ""},
        {"VK3ABC", " 80 m ", "SSB", "09:00:00 ", "", "", "", "20260816"},
    });
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    OpenLogState log;
    std::vector<wxString> seen;
    log.ForStation("VK3ABC", [&](const ContactRecord& r) {
        seen.push_back(TrimRight(r.zTime));
        return true;
    });
    EXPECT_EQ(seen, (std::vector<wxString>{"10:00:00", "11:00:00", "09:00:00"}));
    seen.clear();
    log.ForStation("VK3ABC", [&](const ContactRecord& r) {
        seen.push_back(TrimRight(r.zTime));
        return false;
    });
    EXPECT_EQ(seen.size(), 1u);
    seen.clear();
    log.ForStation("VK3AB", [&](const ContactRecord& r) {   // no station is a part of another
        seen.push_back(TrimRight(r.zTime));
        return true;
    });
    EXPECT_TRUE(seen.empty());
    CloseLogDB();
}

// What each contest's rules row gives the pass: the walk its judge is folded
// over (None: its own pass, or no rescoring) and whether the busy cursor
// shows. The long passes show it; Harry Angel and Westlakes Cup judge each
// station across the bands.
TEST(ScanDupsRows, WalkAndBusyCursorOfEveryCode)
{
    using C = ContestCode;
    using W = RescoreWalk;
    struct Want {
        W walk;
        bool busy;
    };
    auto want = [](C code) -> Want {
        switch (code) {
        case C::NF: case C::RD: case C::AJ: return {W::BandAndStation, true};
        case C::QP: return {W::BandAndStation, false};
        case C::HA: case C::WT: return {W::Station, false};
        case C::JM: case C::RH: case C::VU: case C::ME: case C::JW: return {W::None, true};
        default: return {W::None, false};
        }
    };
    for (int i = 0; i < ContestCodeCount; ++i) {
        SCOPED_TRACE(i);
        const ContestRules& rules = RulesFor(i);
        const Want w = want(CodeOf(i));
        EXPECT_EQ(rules.rescoreWalk, w.walk);
        EXPECT_EQ(rules.busyWhileRescoring, w.busy);
    }
}
