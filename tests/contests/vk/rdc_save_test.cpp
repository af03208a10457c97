// The Remembrance Day contact save on real log tables: entry errors, validity,
// the repeat rule, the stored record and its mirror copy, the manual-mode time
// order, Seq, and failed writes.
#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "contests/vk/rd_testkit.h"
#include "contests/vk/rdc_grid.h"
#include "store/logdb.h"
#include "store/reftable.h"
#include "../../store/logdb_testkit.h"

using namespace rdtest;
using logdbtest::DbfImage;
using logdbtest::LiveRecords;
using logdbtest::ReadDbf;
using logdbtest::SeqOf;

namespace {

class RDSave : public RDLogTest {
protected:
    // The live records of the log, read from the file.
    std::vector<std::string> LogRecords() const { return LiveRecords(ReadDbf(logPath())); }
    std::vector<std::string> MirrorRecords() const { return LiveRecords(ReadDbf(mirrorPath())); }
};

// Field of a record image by its offset and width in the layout.
std::string Field(const std::string& image, size_t at, size_t width)
{
    return image.substr(at, width);
}
std::string StatusOf(const std::string& r) { return Field(r, 68, 1); }
std::string PointsOf(const std::string& r) { return Field(r, 128, 6); }
std::string TimeOf(const std::string& r) { return Field(r, 10, 9); }

// Limits the size of files this process may write, so that a write past it
// fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lim = saved_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    sighandler_t previous_;
};

}  // namespace

// Every check in order; the last failed one decides the pending key. Nothing is
// opened or written when a check fails.
TEST_F(RDSave, EntryErrorsGiveTheirTextsAndTheFieldToFocus)
{
    struct Case {
        const char *call, *sent, *rcvd, *mode, *warn, *err;
        int key;
    };
    const char* none = "ERR: None/Invalid Rcvd Report!";
    const char* badRcvd = "ERR: Invalid Rcvd Report!";
    const char* badSent = "ERR: Invalid Sent Report!";
    const char* noCall = "ERR: No callsign!";
    const char* badCall = "ERR: Invalid/NO Callsign!";
    const Case cases[] = {
        {"", "59", "", "SSB", none, noCall, 344},         // both lines; the call wins the focus
        {"   ", "59", "59012", "SSB", "", noCall, 344},
        {"VK3ABC", "59", "0", "SSB", none, "", 346},
        {"VK3ABC", "59", "abc", "SSB", none, "", 346},
        {"VK3ABC", "59", "-5", "SSB", badRcvd, "", 346},       // reads as -5, not as none
        {"VK3ABC", "59", "  ", "SSB", none, "", 346},
        {"VK3ABC", "59", "59000", "SSB", badRcvd, "", 346},    // the number reads as 0
        {"VK3ABC", "59", "5901234", "SSB", badRcvd, "", 346},  // seven digits
        {"VK3ABC", "59", "59012XYZ", "SSB", badRcvd, "", 346}, // suffix not P, M or two letters
        {"VK3ABC", "599", "59012", "CW ", badRcvd, "", 346},   // five digits in CW
        {"VK3ABC", "59", "69012", "SSB", badRcvd, "", 346},    // report above 59
        {"VK3ABC", "5", "59012", "SSB", "", badSent, 345},
        {"VK3ABC", "599", "59012", "SSB", "", badSent, 345},   // three digits in phone
        {"VK3ABC", "61", "59012", "SSB", "", badSent, 345},
        {"VK3ABC", "59", "599012", "CW ", "", badSent, 345},   // two digits in CW
        {"VK3ABC", "5a9", "599012", "DIG", "", badSent, 345},
        {"", "5", "0", "SSB", none, noCall, 344},
        // The log holds calls of A-Z, 0-9 and "/" only.
        {"VK3ÓÁ", "59", "59012", "SSB", "", badCall, 344},
        {"VK3ÓÁ", "5", "0", "SSB", none, badCall, 344},
        {"VK3AB?", "59", "59012", "SSB", "", badCall, 344},
        {"VK3-AB", "59", "59012", "SSB", "", badCall, 344},
        {"VK3 AB", "59", "59012", "SSB", "", badCall, 344},
        {" VK3AB", "59", "59012", "SSB", "", badCall, 344},
        {"VK3AB.", "59", "59012", "SSB", "", badCall, 344},
        {"VK3ABC", "59", "59", "SSB", "", "", 0},
        {"VK3ABC", "599", "599012", "DIG", "", "", 0},
        {"vk3abc/p  ", "599", "599012", "DIG", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + "|" + c.sent + "|" + c.rcvd + "|" + c.mode);
        EntryValues e;
        e.call = wxString::FromUTF8(c.call);
        e.sent = c.sent;
        e.rcvd = c.rcvd;
        e.mode = c.mode;
        const EntryCheck check = CheckRDEntry(e);
        EXPECT_EQ(check.warnMsg, c.warn);
        EXPECT_EQ(check.errMsg, c.err);
        EXPECT_EQ(check.pendingKey, c.key);
    }

    for (const char* call : {"", "VK3ÓÁ"}) {
        RDEntry bad = Entry("", " 40 m ", "SSB", "20260815", "10:00:00");
        bad.entry.call = wxString::FromUTF8(call);
        const RDSaveVerdict v = SaveRD(bad);
        EXPECT_FALSE(v.checked);
        EXPECT_FALSE(v.Stored());
        EXPECT_EQ(LogTable, nullptr);
        EXPECT_TRUE(logPath().empty()) << "a refused entry must not create the log";
    }
}

// The repeat rule on a log that holds the earlier contacts; each case on a
// folder of its own.
TEST_F(RDSave, RepeatRuleAgainstTheLogAtTheMomentOfTheSave)
{
    const std::vector<Prior> log = {
        {"VK3ABC", " 40 m ", "CW ", "20260815", "10:00:00"},
        {"VK4DEF", " 40 m ", "SSB", "20260815", "23:50:00"},
        {"VK6GHI", " 40 m ", "CW ", "20260815", "10:00:00", "D"},
        {"VK7JKL", " 40 m ", "CW ", "20260815", "15:00:00"},
        {"VK2/VK8MNO", " 20 m ", "SSB", "20260815", "10:00:00"},
    };
    struct Case {
        const char *call, *band, *mode, *date, *time, *status;
    };
    const Case cases[] = {
        {"VK3ABC/P", " 40 m ", "DIG", "20260815", "12:59:00", "D"},   // 179 minutes, CW group
        {"VK3ABC/P", " 40 m ", "DIG", "20260815", "13:00:00", " "},   // 180 minutes
        {"VK3ABC", " 40 m ", "SSB", "20260815", "10:30:00", " "},     // other group
        {"VK3ABC", " 80 m ", "CW ", "20260815", "10:01:00", " "},     // other band
        {"VK2/VK3ABC", " 40 m ", "CW ", "20260815", "11:00:00", "D"}, // same station, portable
        {"VK3ABC", " 40 m ", "CW ", "20260816", "10:00:00", " "},     // next day
        {"VK4DEF", " 40 m ", "FM ", "20260816", "00:20:00", "D"},     // across midnight
        {"VK4DEF", " 40 m ", "AM ", "20260816", "02:50:00", " "},
        {"VK6GHI", " 40 m ", "CW ", "20260815", "10:30:00", " "},     // a repeat does not count
        {"VK7JKL", " 40 m ", "CW ", "20260815", "14:00:00", " "},     // a later contact does not
        {"VK8MNO", " 20 m ", "AM ", "20260815", "12:00:00", "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.band + c.mode + " " + c.date + " " + c.time);
        Reset();
        testutil::TempDir d;
        const wxString f = wxString::FromUTF8(d.path().c_str());
        MakeLogIn(f, log);
        RDEntry e = Entry(c.call, c.band, c.mode, c.date, c.time);
        e.folder = f;
        const RDSaveVerdict v = SaveRD(e);
        ASSERT_EQ(v.result, StoreResult::Stored);
        const auto live = LiveRecords(ReadDbf(file4::findIgnoreCase(d.path() + "/DAZIZI.DBF")));
        ASSERT_EQ(live.size(), log.size() + 1);
        EXPECT_EQ(StatusOf(live.back()), c.status);
        EXPECT_EQ(v.record.Status, c.status);
        if (std::string(c.status) == "D") {
            EXPECT_EQ(PointsOf(live.back()), "      ");
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Who counts: VK, ZL and P2 stations, by the prefix the call is operated
// under, other than the own station. The grid's warning and the rescoring
// judge each call the same way: the warning "Only VK, ZL, and P2" comes
// exactly with the calls stored as invalid for their prefix.
TEST_F(RDSave, InvalidCallsAreStoredAsIWithoutPoints)
{
    struct Case {
        const char* call;
        const char* status;
        bool listed;   // RDListedStation: the grid does not warn "Only VK, ZL, and P2"
    };
    const Case cases[] = {
        {"ZL1ABC", " ", true},     {"P29AB", " ", true},      {"VK9XX", " ", true},
        {"VK2/G3ABC", " ", true},  {"G3ABD/VK2", " ", true},  {"ZL1/VK3ABC", " ", true},
        {"VK3ABD/ZL1", " ", true}, {"W1AW/VK3", " ", true},   {"VK3ABE/G", " ", true},
        {"W1AW", "I", false},      {"G3ABC", "I", false},     {"VK3ABC/W1", "I", false},
        {"K1ABC/P", "I", false},   {"ZL1AB/3D2", "I", false}, {"3D2AB", "I", false},
        {"VK5XYZ", "I", true},     {"VK5XYZ/P", "I", true},   {"VK3/VK5XYZ", "I", true},
    };
    MakeLog({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(RDListedStation(arCall(c.call)), c.listed);
        EXPECT_EQ(RDCallWarning(c.call) == "WARNING: Only VK, ZL, and P2 are valid!", !c.listed);
        RDEntry e = Entry(c.call, " 40 m ", "CW ", "20260815", "03:00:00");
        e.folder = folder();
        e.setup.ownCall = "VK5XYZ";
        const RDSaveVerdict v = SaveRD(e);
        ASSERT_EQ(v.result, StoreResult::Stored);
        const auto live = LogRecords();
        EXPECT_EQ(StatusOf(live.back()), c.status);
        EXPECT_EQ(PointsOf(live.back()), std::string(c.status) == "I" ? "      " : "     2");
    }
    const auto stored = LogRecords();
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    RDRescoreOpenLog("VK5XYZ", StandardBiasMinutes(std::time(nullptr)));
    Reset();
    EXPECT_EQ(LogRecords(), stored);
}

// The appended record, field by field, and the same bytes in the mirror.
TEST_F(RDSave, StoredRecordAndItsMirrorCopyAreIdentical)
{
    MakeLog({{"VK2AAA", " 20 m ", "SSB", "20260815", "09:00:00"}});
    RDEntry e = Entry("vk3abc/p", " 40 m ", "SSB", "20260815", "16:30:00");
    e.folder = folder();
    e.entry.sent = "57";
    e.entry.rcvd = "58012";
    e.entry.name = "Bob";
    e.entry.rigFreq = 7090;
    const long before = long(std::time(nullptr));
    const RDSaveVerdict v = SaveRD(e);
    ASSERT_EQ(v.result, StoreResult::Stored);
    EXPECT_TRUE(v.check.errMsg.empty() && v.check.warnMsg.empty());

    const auto log = LogRecords();
    const auto mirror = MirrorRecords();
    ASSERT_EQ(log.size(), 2u);
    ASSERT_EQ(mirror.size(), 2u);
    EXPECT_EQ(log.back(), mirror.back());

    // 16:30 UTC is 02:00 Adelaide standard time: 1 point for phone, tripled.
    std::string expected = std::string(" ") + " " + "20260815" + "16:30:00 " + "SSB" + " 40 m " +
                           "     7" + "      7090" + "VK3ABC/P    " + "VK3ABC      " + " " +
                           "57 " + "025   " + "58 " + "012   " + std::string(30, ' ') +
                           std::string(10, ' ') + " " + "     3" + "   " + std::string(12, ' ') +
                           " " + "Bob" + std::string(27, ' ');
    ASSERT_EQ(log.back().size(), 190u);
    EXPECT_EQ(log.back().substr(0, 180), expected);
    EXPECT_GE(SeqOf(log.back()), before);
    EXPECT_EQ(v.record.Seq, SeqOf(log.back()));
    EXPECT_EQ(LogTable, nullptr);
}

// The received exchange as stored, and a blank Freq without a rig reading.
TEST_F(RDSave, ReceivedExchangeAndFrequencyAsStored)
{
    struct Case {
        const char *mode, *rcvd, *rpt, *nmb;
        long rig;
        const char* freq;
    };
    const Case cases[] = {
        {"SSB", "59", "59 ", "059   ", 0, "          "},
        {"SSB", "59012", "59 ", "012   ", -1, "          "},
        {"SSB", "57012P", "57 ", "012   ", 14150, "     14150"},
        {"CW ", "12", "599", "012   ", 7010, "      7010"},
        {"DIG", "579012", "579", "012   ", 0, "          "},
    };
    MakeLog({});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + c.rcvd);
        RDEntry e = Entry("VK3ABC", " 40 m ", c.mode, "20260815", "10:00:00");
        e.folder = folder();
        e.entry.rcvd = c.rcvd;
        e.entry.rigFreq = c.rig;
        ASSERT_EQ(SaveRD(e).result, StoreResult::Stored);
        const std::string r = LogRecords().back();
        EXPECT_EQ(Field(r, 78, 3), c.rpt);
        EXPECT_EQ(Field(r, 81, 6), c.nmb);
        EXPECT_EQ(Field(r, 34, 10), c.freq);
    }
}

// Post-contest entry: contacts typed for one minute are stored 5 seconds
// apart until the minute is full; an earlier time is refused. Both refusals
// store nothing.
TEST_F(RDSave, ManualModeTimeOrder)
{
    MakeLog({{"VK2AAA", " 40 m ", "SSB", "20260815", "10:00:00"}});
    std::vector<std::string> times;
    for (int i = 0; i < 11; ++i) {
        RDEntry e = Entry(("VK3A" + std::string(1, char('A' + i))).c_str(), " 40 m ", "SSB",
                          "20260815", "10:00:00");
        e.folder = folder();
        e.manualDTime = true;
        const RDSaveVerdict v = SaveRD(e);
        ASSERT_EQ(v.result, StoreResult::Stored) << i;
        times.push_back(TimeOf(LogRecords().back()));
    }
    EXPECT_EQ(times.front(), "10:00:05 ");
    EXPECT_EQ(times.back(), "10:00:55 ");
    EXPECT_TRUE(messages.shown.empty());

    const size_t count = LogRecords().size();
    struct Refusal {
        const char* time;
        const char* message;
    };
    for (const Refusal& r : {Refusal{"10:00:30", "Too many contacts in the same minute - increment time!"},
                             Refusal{"09:59:00", "Next contact date/time must be later than previous!"}}) {
        messages.shown.clear();
        RDEntry e = Entry("VK3ZZZ", " 40 m ", "SSB", "20260815", r.time);
        e.folder = folder();
        e.manualDTime = true;
        const RDSaveVerdict v = SaveRD(e);
        EXPECT_EQ(v.result, StoreResult::TimeRefused);
        EXPECT_FALSE(v.Stored());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, r.message);
        EXPECT_EQ(messages.shown[0].caption, "Save Verification.");
        EXPECT_EQ(LogRecords().size(), count);
        EXPECT_EQ(LogTable, nullptr);
    }

    // A multi-operator station's band without contacts has no time order yet.
    RDEntry e = Entry("VK3ZZZ", " 80 m ", "SSB", "20260815", "09:00:00");
    e.folder = folder();
    e.manualDTime = true;
    e.setup.multiOp = true;
    EXPECT_EQ(SaveRD(e).result, StoreResult::Stored);
    EXPECT_EQ(TimeOf(LogRecords().back()), "09:00:00 ");
}

// Seq stays unique: saves in the same second, and a log whose Seq runs ahead
// of the clock.
TEST_F(RDSave, SeqIsUnique)
{
    const long ahead = long(std::time(nullptr)) + 100000;
    Prior p{"VK2AAA", " 40 m ", "SSB", "20260815", "09:00:00"};
    p.seq = ahead;
    MakeLog({p});
    std::vector<long> seqs;
    for (const char* call : {"VK3AAA", "VK3BBB", "VK3CCC"}) {
        RDEntry e = Entry(call, " 40 m ", "SSB", "20260815", "10:00:00");
        e.folder = folder();
        ASSERT_EQ(SaveRD(e).result, StoreResult::Stored);
        seqs.push_back(SeqOf(LogRecords().back()));
    }
    EXPECT_EQ(seqs, (std::vector<long>{ahead + 1, ahead + 2, ahead + 3}));
}

// A recalled contact logged again replaces its mirror copy instead of adding
// a second one.
TEST_F(RDSave, RecalledContactReplacesItsMirrorCopy)
{
    MakeLog({{"VK2AAA", " 40 m ", "SSB", "20260815", "09:00:00"},
             {"VK2BBB", " 40 m ", "SSB", "20260815", "09:01:00"}});
    // The recall takes the contact out of the log; its mirror copy stays.
    OpenLogDB(folder(), "test");
    ASSERT_EQ(d4go(LogTable, 2), r4success);
    d4delete(LogTable);
    ASSERT_TRUE(CloseLogDB());
    ASSERT_EQ(MirrorRecords().size(), 2u);

    RDEntry e = Entry("VK2BBC", " 40 m ", "SSB", "20260815", "09:01:00");
    e.folder = folder();
    e.replaceSeq = 1002;
    ASSERT_EQ(SaveRD(e).result, StoreResult::Stored);
    const auto log = LogRecords();
    const auto mirror = MirrorRecords();
    ASSERT_EQ(log.size(), 2u);
    ASSERT_EQ(mirror.size(), 2u);
    EXPECT_EQ(mirror.back(), log.back());
    EXPECT_EQ(Field(mirror.back(), 44, 6), "VK2BBC");
}

// A log that cannot grow (a full disk) is reported, nothing is taken as
// stored, and the mirror is left as it was.
TEST_F(RDSave, FailedLogWriteIsReportedAndNotStored)
{
    MakeLog({{"VK2AAA", " 40 m ", "SSB", "20260815", "09:00:00"}});
    const std::string mirrorBefore = testutil::readFile(mirrorPath());
    const size_t logSize = testutil::readFile(logPath()).size();
    RDEntry e = Entry("VK3ABC", " 40 m ", "SSB", "20260815", "10:00:00");
    e.folder = folder();
    RDSaveVerdict v;
    {
        FileSizeLimit limit(logSize);
        v = SaveRD(e);
    }
    EXPECT_EQ(v.result, StoreResult::AppendFailed);
    EXPECT_FALSE(v.Stored());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.Contains("cannot be written")) << messages.shown.back().text;
    EXPECT_EQ(LogTable, nullptr);
    EXPECT_EQ(LogRecords().size(), 1u);
    EXPECT_EQ(testutil::readFile(mirrorPath()), mirrorBefore);
}

// Rescoring a log stored by the save changes no byte, and puts back the save's
// verdicts where a stored Status or Points was changed by hand.
TEST_F(RDSave, RescoringAgreesWithTheSave)
{
    MakeLog({});
    struct Contact {
        const char *call, *band, *mode, *date, *time;
    };
    const Contact contacts[] = {
        {"VK3ABC", " 40 m ", "CW ", "20260815", "10:00:00"},
        {"VK3ABC/P", " 40 m ", "DIG", "20260815", "11:00:00"},   // D
        {"VK3ABC", " 40 m ", "SSB", "20260815", "11:30:00"},
        {"VK2/VK3ABC", " 40 m ", "CW ", "20260815", "13:00:00"}, // 180 minutes: valid
        {"W1AW", " 40 m ", "CW ", "20260815", "13:10:00"},       // I
        {"VK5XYZ", " 80 m ", "SSB", "20260815", "13:20:00"},     // own call: I
        {"ZL1AB", "160 m ", "CW ", "20260815", "17:00:00"},      // tripled
        {"ZL1AB", "160 m ", "FM ", "20260815", "23:50:00"},
        {"ZL1AB", "160 m ", "AM ", "20260816", "00:20:00"},      // D across midnight
        {"P29AB", " 23 cm", "DIG", "20260816", "00:30:00"},
    };
    for (const Contact& c : contacts) {
        RDEntry e = Entry(c.call, c.band, c.mode, c.date, c.time);
        e.folder = folder();
        ASSERT_EQ(SaveRD(e).result, StoreResult::Stored) << c.call;
    }
    const auto stored = LogRecords();
    std::string statuses;
    for (const std::string& r : stored)
        statuses += StatusOf(r);
    EXPECT_EQ(statuses, " D  II  D ");

    const int bias = StandardBiasMinutes(std::time(nullptr));
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    RDRescoreOpenLog("VK5XYZ", bias);
    Reset();
    EXPECT_EQ(LogRecords(), stored);

    // Hand-made damage: a valid contact marked D, a repeat made valid with points.
    OpenLogDB(folder(), "test");
    ASSERT_EQ(d4go(LogTable, 1), r4success);
    FldStatus.assign("D");
    ASSERT_EQ(d4go(LogTable, 2), r4success);
    FldStatus.assign(" ");
    FldPoints.assignLong(9);
    RDRescoreOpenLog("VK5XYZ", bias);
    Reset();
    EXPECT_EQ(LogRecords(), stored);
}
