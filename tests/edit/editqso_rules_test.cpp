// The edit dialog's decisions without a window: the shared checks of a save,
// the report corrections, Remembrance Day's received check, the digits-only
// key rule, edit times, the neighbour finder, and the rewrite and deletion of
// a stored contact in the log and its mirror.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../store/logdb_testkit.h"
#include "edit/editqso_rules.h"
#include "store/appstate.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "platform/dbase/file_shim.h"

using namespace editqso;

TEST(EditTimes, SecondsSince2001AndTheTimeFieldsForm)
{
    EXPECT_EQ(EditSeconds("20010101", "00:00:00"), 0);
    EXPECT_EQ(EditSeconds("20010102", "01:02:03"), 86400 + 3723);
    EXPECT_EQ(EditSeconds("20260815", "10:00:00") - EditSeconds("20260814", "23:59:59"), 36001);
    EXPECT_EQ(EditSeconds("2026131 ", "10:00:00"), -1);

    struct Case {
        const char* time;
        bool ok;
    } cases[] = {{"23:59:59", true}, {"00:00:00", true}, {"24:00:00", false}, {"7:05:00", false},
                 {"07:05", false},   {"07:60:00", false}, {"07:05:60", false}, {"07:05:00  ", true},
                 {"0a:05:00", false}, {"07-05-00", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsEditTime(c.time), c.ok) << c.time;

    EXPECT_EQ(DateFromDialog("15/08/2026"), "20260815");
    EXPECT_EQ(DateFromDialog("31/02/2026"), "");
    EXPECT_EQ(DateFromDialog("15/8/2026"), "");
    EXPECT_EQ(DateForDialog("20260815"), "15/08/2026");
}

TEST(EditFrequency, ParsedWithABoundAndMatchedToTheBand)
{
    struct Case {
        const char* text;
        long kHz;
        const char* band;
    } cases[] = {
        {"", 0, ""},
        {"14025", 14025, " 20 m "},
        {"14.025M", 14025, " 20 m "},
        {"14.025m", 14025, " 20 m "},
        {"1.2965G", 1296500, " 23 cm"},
        {"3750", 3750, ""},             // between the two 80 m ranges
        {"3790", 3790, " 80 m "},
        {"0", 0, ""},
        {"99999999999999999999", -1, ""},   // no overflow: refused
        {"1e30M", 1000, ""},             // the number at the start: 1 MHz
        {"99999999999M", -1, ""},
        {"abc", -1, ""},
        {"144100 ", 144100, "  2 m "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditFrequency(c.text), c.kHz) << c.text;
        if (c.kHz > 0) {
            EXPECT_EQ(BandOfFrequency(c.kHz), c.band) << c.text;
        }
    }
}

TEST(EditReports, SentCorrectionAndReceivedCorrection)
{
    struct Case {
        const char *rpt, *mode;
        bool ok;
        const char* corrected;
    } sent[] = {{"59", "SSB", true, "59"},   {"599", "SSB", true, "59"}, {"59", "CW ", true, "599"},
                {"57", "CW ", false, "57"},  {"579", "CW ", true, "579"}, {"", "SSB", false, ""},
                {"599", "DIG", true, "599"}, {"69", "SSB", false, "69"}};
    for (const Case& c : sent) {
        const SentReport s = CheckSentReport(c.rpt, c.mode);
        EXPECT_EQ(s.ok, c.ok) << c.rpt << c.mode;
        if (s.ok) {
            EXPECT_EQ(s.corrected, c.corrected) << c.rpt << c.mode;
        }
    }
    EXPECT_EQ(AdjustRptRcvd("SSB", "599"), "59");
    EXPECT_EQ(AdjustRptRcvd("CW ", "59"), "599");
    EXPECT_EQ(AdjustRptRcvd("DIG", "59"), "599");
    EXPECT_EQ(AdjustRptRcvd("SSB", "59"), "");
    EXPECT_EQ(AdjustRptRcvd("CW ", "599"), "");
    EXPECT_EQ(AdjustRptRcvd("FM ", "57"), "");
}

TEST(EditReports, RemembranceDayReceivedCheck)
{
    struct Case {
        const char *rpt, *nmb, *mode;
        bool ok;
        const char *rptAfter, *stored;   // the report stored (refused: the field after the check)
    } cases[] = {
        {"59", "012", "SSB", true, "59", "012"},
        {"59", "12", "SSB", false, "59", ""},     // 5912: a four-digit number, no report
        {"599", "012", "CW ", true, "599", "012"},
        {"599", "012", "SSB", true, "59", "012"},  // corrected, read again
        {"59", "012", "CW ", true, "599", "012"},
        {"599", "12", "SSB", true, "59", "912"},   // read by length: 59 and 912
        {"5999", "12", "SSB", false, "5999", ""},
        {"59", "000", "SSB", false, "59", ""},    // no years
        {"", "025", "SSB", true, "59", "025"},    // the default report
        {"59", "", "SSB", true, "59", "059"},      // "59" alone is a number
        {"59", "1234", "SSB", false, "59", ""},
    };
    for (const Case& c : cases) {
        const Received r = CheckRDReceived(c.rpt, c.nmb, c.mode);
        EXPECT_EQ(!r.refusal.Refused(), c.ok) << c.rpt << "/" << c.nmb << " " << c.mode;
        EXPECT_EQ(r.rptRcvd, c.rptAfter) << c.rpt << "/" << c.nmb;
        if (c.ok) {
            EXPECT_EQ(r.nmbRcvd, c.stored) << c.rpt << "/" << c.nmb;
        } else {
            EXPECT_EQ(r.refusal.message, "Invalid RECEIVED Signal Report/Year Lic!");
            EXPECT_EQ(r.refusal.focus, Field::NmbRcvd);
        }
    }
}

TEST(EditReports, WestlakesAndAtholJohnsonReceivedChecks)
{
    struct Case {
        const char *rpt, *mode;
        bool ok;
        const char* stored;
    } wt[] = {{"57", "SSB", true, "57"}, {"5", "SSB", false, "5"}, {"60", "SSB", false, "60"},
              {"599", "SSB", true, "59"}, {"", "AM ", false, ""}, {"5a", "SSB", false, "5a"}};
    for (const Case& c : wt) {
        const Received r = CheckWTReceived(c.rpt, c.mode);
        EXPECT_EQ(!r.refusal.Refused(), c.ok) << c.rpt;
        EXPECT_EQ(r.rptRcvd, c.stored) << c.rpt;
        if (!c.ok) {
            EXPECT_EQ(r.refusal.message, "Invalid/none RECEIVED signal report!");
            EXPECT_EQ(r.refusal.focus, Field::RptRcvd);
        }
    }
    struct AJCase {
        const char *rpt, *nmb, *mode;
        bool ok;
        const char *rptStored, *nmbStored;
    } aj[] = {{"59", "7", "SSB", true, "59", "007"},
              {"599", "7", "SSB", false, "", ""},   // no correction here
              {"59", "12P", "FM ", true, "59", "012P"},
              {"59", "1234", "SSB", false, "", ""},
              {"59", "", "SSB", false, "", ""}};
    for (const AJCase& c : aj) {
        const Received r = CheckAJReceived(c.rpt, c.nmb, c.mode);
        EXPECT_EQ(!r.refusal.Refused(), c.ok) << c.rpt << "/" << c.nmb;
        if (c.ok) {
            EXPECT_EQ(r.rptRcvd, c.rptStored);
            EXPECT_EQ(r.nmbRcvd, c.nmbStored);
        } else {
            EXPECT_EQ(r.refusal.message, "Invalid/none RECEIVED signal report/serial number!");
        }
    }
}

TEST(EditReports, QrpDayAndHarryAngelReceivedChecks)
{
    struct Case {
        const char *rpt, *nmb, *mode;
        bool ok;
        const char *rptStored, *nmbStored, *message;
    } qp[] = {
        {"", "7", "SSB", true, "", "007", ""},
        {"", "0", "SSB", false, "", "", "Invalid/none RECEIVED serial number!"},
        {"", "", "SSB", false, "", "", "Invalid/none RECEIVED serial number!"},
        {"", "1234", "SSB", false, "", "", "Invalid/none RECEIVED serial number!"},
        {"59", "7", "SSB", true, "59", "007", ""},
        {"599", "7", "SSB", true, "59", "007", ""},   // corrected, read again
        {"59", "1234", "SSB", false, "", "", "Invalid/none RECEIVED signal report/serial number!"},
        {"599", "12", "CW ", true, "599", "012", ""},
    };
    for (const Case& c : qp) {
        const Received r = CheckQPReceived(c.rpt, c.nmb, c.mode);
        EXPECT_EQ(!r.refusal.Refused(), c.ok) << c.rpt << "/" << c.nmb;
        EXPECT_EQ(r.refusal.message, c.message) << c.rpt << "/" << c.nmb;
        if (c.ok) {
            EXPECT_EQ(r.rptRcvd, c.rptStored) << c.rpt << "/" << c.nmb;
            EXPECT_EQ(r.nmbRcvd, c.nmbStored) << c.rpt << "/" << c.nmb;
        }
    }
    EXPECT_FALSE(CheckQPSent("", "SSB").Refused());
    EXPECT_FALSE(CheckQPSent("57", "SSB").Refused());
    EXPECT_EQ(CheckQPSent("5", "SSB").message, "Invalid SENT signal report!");
    EXPECT_EQ(CheckQPSent("59", "CW ").focus, Field::RptSent);

    EXPECT_EQ(CheckHAReceived("59", "7", "SSB").nmbRcvd, "007");
    EXPECT_TRUE(CheckHAReceived("59", "1234", "SSB").refusal.Refused());
    EXPECT_EQ(CheckHAReceived("599", "12", "SSB").nmbRcvd, "012");   // corrected, read again
    EXPECT_TRUE(CheckHAReceived("599", "", "SSB").refusal.Refused());

    EXPECT_EQ(QPModes("Single-Op/Phone").size(), 1u);
    EXPECT_EQ(QPModes("Single-Op/Phone")[0], "SSB");
    EXPECT_EQ(QPModes("Single-Op/CW")[0], "CW ");
    EXPECT_EQ(QPModes("Single-Op/All Modes").size(), 2u);
    EXPECT_EQ(HAModes("Mixed").size(), 2u);
    EXPECT_EQ(HAModes("Phone")[0], "SSB");
    EXPECT_EQ(HAModes("CW ")[0], "CW ");
}

TEST(EditLayout, RemembranceDayModesAndTheSentNumber)
{
    EXPECT_EQ(RDModes("CW ").size(), 2u);
    EXPECT_EQ(RDModes("CW ")[1], "DIG");
    EXPECT_EQ(RDModes("SSB").size(), 5u);
    EXPECT_EQ(RDModes("MIX")[3], "FM ");
    EXPECT_EQ(SpacedNumber(25), "0 2 5");
    EXPECT_EQ(SpacedNumber(7), "0 0 7");
    EXPECT_EQ(SpacedNumber(1234), "1234");
}

namespace {

struct Answers {
    std::vector<wxString> asked;
    std::vector<bool> replies;
    Asker asker()
    {
        return [this](const wxString& text, bool) {
            asked.push_back(text);
            const bool r = replies.empty() ? true : replies.front();
            if (!replies.empty())
                replies.erase(replies.begin());
            return r;
        };
    }
};

CommonEntry GoodEntry()
{
    CommonEntry e;
    e.contest = 2;
    e.date = "15/08/2026";
    e.time = "10:00:00";
    e.freq = "14025";
    e.band = " 20 m ";
    e.mode = "SSB";
    e.call = "VK3ABC";
    e.rptSent = "59";
    return e;
}

}  // namespace

TEST(EditCommonChecks, FirstRefusalInTheDispatchersOrder)
{
    struct Case {
        void (*change)(CommonEntry&);
        const char* message;
        Field focus;
    } cases[] = {
        {[](CommonEntry&) {}, "", Field::None},
        {[](CommonEntry& e) { e.date = "32/08/2026"; }, "Invalid date format and/or value!", Field::Date},
        {[](CommonEntry& e) { e.time = "24:00:00"; }, "Invalid time format and/or value!", Field::Time},
        {[](CommonEntry& e) { e.freq = "7050"; },
         "The entered frequnce is not\nin the selected band!", Field::Freq},
        {[](CommonEntry& e) { e.call = "VK"; }, "Invalid/NO Callsign!", Field::Call},
        // Longer than the log keeps: never stored cut to it.
        {[](CommonEntry& e) { e.call = "UA3ABCRA9XYUV"; }, "Callsign longer than 12 characters!", Field::Call},
        {[](CommonEntry& e) { e.call = "UA3ABCRA9XYU  "; }, "", Field::None},
        {[](CommonEntry& e) { e.rptSent = "5"; }, "None or invalid SENT signal report!", Field::RptSent},
        {[](CommonEntry& e) { e.rptSent = "5", e.contest = 1; }, "", Field::None},   // NF: no reports
        {[](CommonEntry& e) { e.freq = ""; }, "", Field::None},
        {[](CommonEntry& e) { e.contest = 27, e.endTime = "1:00"; },
         "Invalid end time format and/or value!", Field::EndTime},
        {[](CommonEntry& e) { e.contest = 27, e.time = "x"; },
         "Invalid start time format and/or value!", Field::Time},
    };
    for (const Case& c : cases) {
        CommonEntry e = GoodEntry();
        e.endTime = "10:05:00";
        c.change(e);
        Answers a;
        const CommonResult r = CheckCommon(e, a.asker());
        EXPECT_EQ(r.refusal.message, c.message) << c.message;
        EXPECT_EQ(r.refusal.focus, c.focus) << c.message;
    }
    CommonEntry e = GoodEntry();
    e.rptSent = "599";
    Answers a;
    const CommonResult r = CheckCommon(e, a.asker());
    EXPECT_TRUE(r.rptSentChanged);
    EXPECT_EQ(r.rptSent, "59");
    EXPECT_EQ(r.freqKHz, 14025);
    EXPECT_EQ(r.zDate, "20260815");
    EXPECT_EQ(r.editTime, EditSeconds("20260815", "10:00:00"));
}

TEST(EditCommonChecks, OrderAgainstTheNeighbours)
{
    const long t = 1000;
    // Equal to the previous contact: asked; Yes to the override skips the
    // question about the next contact.
    Answers a;
    EXPECT_TRUE(Chronology(t, t, t, 0, a.asker()));
    ASSERT_EQ(a.asked.size(), 1u);
    EXPECT_TRUE(a.asked[0].StartsWith("The edited date/time SHOULD be\nlater"));
    // No stops the save.
    Answers no;
    no.replies = {false};
    EXPECT_FALSE(Chronology(t, t, -1, 0, no.asker()));
    // Later than the next contact.
    Answers next;
    EXPECT_TRUE(Chronology(t, 10, t, 0, next.asker()));
    ASSERT_EQ(next.asked.size(), 1u);
    EXPECT_TRUE(next.asked[0].StartsWith("The edited date/time SHOULD be \nearlier"));
    // Unknown previous neighbour one second before the kept time: no question.
    Answers quiet;
    EXPECT_TRUE(Chronology(t, t - 1, t + 1, -1, quiet.asker()));
    EXPECT_TRUE(quiet.asked.empty());
    // Unknown neighbours ask about another operator, for both sides.
    Answers other;
    EXPECT_TRUE(Chronology(t, t, t, -1, other.asker()));
    ASSERT_EQ(other.asked.size(), 2u);
    EXPECT_TRUE(other.asked[1].StartsWith("The next contact may have been made"));
    // None (-1) and 0 are never tested.
    Answers none;
    EXPECT_TRUE(Chronology(t, -1, 0, 0, none.asker()));
    EXPECT_TRUE(none.asked.empty());
    // A date with No in the common check: stopped, focus on the time.
    CommonEntry e = GoodEntry();
    e.prevTime = EditSeconds("20260815", "10:00:00");
    Answers stop;
    stop.replies = {false};
    const CommonResult r = CheckCommon(e, stop.asker());
    EXPECT_TRUE(r.answeredNo);
    EXPECT_EQ(r.refusal.focus, Field::Time);
}

// Each neighbour's boundary on both sides: the edited time must be later than
// the previous contact's and earlier than the next one's; a time equal to a
// neighbour's asks as one past it does. An unknown neighbour (another
// operator's band) asks its own question; No stops the save.
TEST(EditCommonChecks, EachNeighboursBoundary)
{
    const char* const later = "The edited date/time SHOULD be\nlater";
    const char* const earlier = "The edited date/time SHOULD be \nearlier";
    const char* const otherPrev = "The previous contact may have been made";
    const char* const otherNext = "The next contact may have been made";
    const long prev = 1000, next = 2000;
    struct Case {
        long edit;
        int unknown;
        std::vector<bool> replies;
        bool saved;
        std::vector<const char*> asked;
    } cases[] = {
        {prev - 1, 0, {}, true, {later}},
        {prev, 0, {}, true, {later}},
        {prev + 1, 0, {}, true, {}},
        {next - 1, 0, {}, true, {}},
        {next, 0, {}, true, {earlier}},
        {next + 1, 0, {}, true, {earlier}},
        {prev, 0, {false}, false, {later}},
        {next, 0, {false}, false, {earlier}},
        {prev, -1, {}, true, {otherPrev}},
        {next, 1, {}, true, {otherNext}},
        {prev + 1, -1, {}, true, {}},
        {next - 1, 1, {}, true, {}},
        {prev, -1, {false}, false, {otherPrev}},
        {next, 1, {false}, false, {otherNext}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edited " << c.edit << ", neighbour unknown " << c.unknown);
        Answers a;
        a.replies = c.replies;
        EXPECT_EQ(c.saved, Chronology(c.edit, prev, next, c.unknown, a.asker()));
        EXPECT_EQ(c.asked.size(), a.asked.size());
        for (size_t i = 0; i < c.asked.size() && i < a.asked.size(); ++i) {
            EXPECT_TRUE(a.asked[i].StartsWith(c.asked[i])) << a.asked[i];
        }
    }
}

// ---- The log and the mirror ---------------------------------------------------------

namespace {

class EditLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetStoreState();
        RescoreLogHook = &logdbtest::RecordRescore;
        logdbtest::RescoreCalls().clear();
    }
    void TearDown() override { ResetStoreState(); }

    // Contacts at 01:00, 01:01, ... on 20 m (Seq 1001 ...), log and mirror.
    void MakeLog(int n, const std::vector<const char*>& bands = {})
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        for (int i = 0; i < n; ++i) {
            const std::string call = "VK" + std::to_string(i % 9 + 1) + "ABC";
            const std::string time = "01:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00 ";
            ASSERT_TRUE(logdbtest::AddContact(call.c_str(), "20260815", time.c_str(), 1001 + i,
                                              i < int(bands.size()) ? bands[size_t(i)] : " 20 m "));
            FldNmbSent.assign(wxString::Format("%.03d", i + 1).ToStdString().c_str());
        }
        ASSERT_TRUE(CopyLogToBackup(folder()));
        CloseLogDB();
    }
    std::string folder() const { return dir.path(); }
    std::string Bytes(const char* name) const
    {
        return testutil::readFile(file4::findIgnoreCase(dir.file(name)));
    }
    std::vector<std::string> Live(const char* name) const
    {
        return logdbtest::LiveRecords(logdbtest::ReadDbf(file4::findIgnoreCase(dir.file(name))));
    }

    testutil::TempDir dir;
    MessageCapture messages{wxYES};
};

std::string Slice(const std::string& image, int at, int width)
{
    return image.substr(size_t(at), size_t(width));
}

}  // namespace

TEST_F(EditLog, RewriteKeepsSeqAndMirrorsTheSameRecord)
{
    MakeLog(3);
    const Outcome o = RewriteContact(folder(), 2, 2,
                                     [](ContactRecord& r) {
                                         r.callSign = "VK7XYZ";
                                         r.baseSign = "VK7XYZ";
                                         r.Seq = 99;   // never written
                                         r.Freq = "";
                                     },
                                     "test");
    EXPECT_EQ(o, Outcome::Done);
    ASSERT_EQ(logdbtest::RescoreCalls().size(), 1u);
    EXPECT_EQ(logdbtest::RescoreCalls()[0].contest, 2);
    const auto log = Live("Dazizi.DBF");
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(log.size(), 3u);
    ASSERT_EQ(mirror.size(), 3u);
    EXPECT_EQ(Slice(log[1], 44, 12), "VK7XYZ      ");
    EXPECT_EQ(logdbtest::SeqOf(log[1]), 1002);
    EXPECT_EQ(Slice(log[1], 34, 10), std::string(10, ' '));   // a blank frequency
    // The mirror copy with that Seq holds the same record, byte for byte.
    EXPECT_EQ(mirror[1], log[1]);
    EXPECT_EQ(mirror[0], log[0]);
    EXPECT_EQ(mirror[2], log[2]);
}

// An older log numbered two contacts alike: records 2 and 3 both hold Seq
// 1002, in the log and in its mirror. An edit or a delete of either touches
// that contact's own mirror copy only, found by the call, date and time it
// held before the edit.
TEST_F(EditLog, ASeqHeldTwiceFindsTheEditedContactsOwnMirrorCopy)
{
    auto makeDupLog = [this] {
        // A fresh folder each time: the log, its index and the mirror go.
        CloseLogDB();
        for (const auto& f : std::filesystem::directory_iterator(folder()))
            std::filesystem::remove(f.path());
        MakeLog(3);
        OpenLogDB(folder(), "test");
        d4tagSelect(LogTable, nullptr);
        d4go(LogTable, 3);
        FldSeq.assignLong(1002);
        std::remove(file4::findIgnoreCase(dir.file("TeskBck.DBF")).c_str());
        ASSERT_TRUE(CopyLogToBackup(folder()));
        CloseLogDB();
    };
    for (long target : {2L, 3L}) {
        SCOPED_TRACE(target);
        const size_t own = size_t(target - 1), other = target == 2 ? 2u : 1u;
        makeDupLog();
        const auto before = Live("TeskBck.DBF");
        ASSERT_EQ(before.size(), 3u);
        ASSERT_EQ(logdbtest::SeqOf(before[1]), 1002);
        ASSERT_EQ(logdbtest::SeqOf(before[2]), 1002);
        ASSERT_EQ(RewriteContact(folder(), target, 2,
                                 [](ContactRecord& r) {
                                     r.callSign = "VK7XYZ";
                                     r.baseSign = "VK7XYZ";
                                     r.zTime = "02:30:00";
                                 },
                                 "test"),
                  Outcome::Done);
        const auto log = Live("Dazizi.DBF");
        auto mirror = Live("TeskBck.DBF");
        ASSERT_EQ(mirror.size(), 3u);
        EXPECT_EQ(Slice(log[own], 44, 12), "VK7XYZ      ");
        EXPECT_EQ(mirror[own], log[own]);           // the edited contact's copy rewritten
        EXPECT_EQ(mirror[other], before[other]);    // the other copy with that Seq untouched
        EXPECT_EQ(mirror[0], before[0]);

        // A second edit of the same contact finds its copy by what it now holds.
        ASSERT_EQ(RewriteContact(folder(), target, 2, [](ContactRecord& r) { r.Name = "again"; },
                                 "test"),
                  Outcome::Done);
        mirror = Live("TeskBck.DBF");
        EXPECT_EQ(mirror, Live("Dazizi.DBF"));
        EXPECT_EQ(mirror[other], before[other]);

        makeDupLog();
        ASSERT_EQ(DeleteContact(folder(), target, 2), Outcome::Done);
        mirror = Live("TeskBck.DBF");
        ASSERT_EQ(mirror.size(), 2u);
        EXPECT_EQ(mirror[0], before[0]);
        EXPECT_EQ(mirror[1], before[other]);   // the other contact's copy stays live, unchanged
        EXPECT_EQ(mirror, Live("Dazizi.DBF"));
    }
}

TEST_F(EditLog, NoLiveRecordOpensAndWritesNothing)
{
    MakeLog(3);
    OpenLogDB(folder(), "test");
    d4go(LogTable, 3);
    d4delete(LogTable);
    CloseLogDB();
    const std::string log = Bytes("Dazizi.DBF"), mirror = Bytes("TeskBck.DBF");
    for (long recNo : {0L, 3L, 4L, -1L}) {
        EXPECT_FALSE(GoToLiveRecord(folder(), recNo, "test")) << recNo;
        CloseLogDB();
        EXPECT_EQ(RewriteContact(folder(), recNo, 2, [](ContactRecord& r) { r.Name = "x"; }, "test"),
                  Outcome::NoRecord)
            << recNo;
        EXPECT_EQ(DeleteContact(folder(), recNo, 2), Outcome::NoRecord) << recNo;
    }
    EXPECT_TRUE(logdbtest::RescoreCalls().empty());
    EXPECT_EQ(Bytes("Dazizi.DBF"), log);
    EXPECT_EQ(Bytes("TeskBck.DBF"), mirror);
}

TEST_F(EditLog, DeleteRemovesTheContactFromBothFiles)
{
    MakeLog(3);
    EXPECT_EQ(DeleteContact(folder(), 2, 2), Outcome::Done);
    EXPECT_EQ(logdbtest::RescoreCalls().size(), 1u);
    const auto log = Live("Dazizi.DBF");
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(log.size(), 2u);
    ASSERT_EQ(mirror.size(), 2u);
    EXPECT_EQ(logdbtest::SeqOf(log[1]), 1003);
    EXPECT_EQ(logdbtest::SeqOf(mirror[1]), 1003);
    EXPECT_EQ(LogTable, nullptr);
    // The station log runs no rescoring.
    EXPECT_EQ(DeleteContact(folder(), 1, -1), Outcome::Done);
    EXPECT_EQ(logdbtest::RescoreCalls().size(), 1u);
}

TEST_F(EditLog, NeighboursInTimeOrder)
{
    MakeLog(3);
    OpenLogDB(folder(), "test");
    Neighbours first = FindNeighbours(1, {});
    EXPECT_EQ(first.prev.kind, Neighbour::None);
    EXPECT_EQ(first.prev.seconds, -1);
    EXPECT_EQ(first.next.kind, Neighbour::Found);
    EXPECT_EQ(first.next.date, "15/08/2026");
    EXPECT_EQ(first.next.time, "01:01:00");
    EXPECT_EQ(first.next.seconds, EditSeconds("20260815", "01:01:00"));
    EXPECT_EQ(d4recNo(LogTable), 1);
    Neighbours last = FindNeighbours(3, {});
    EXPECT_EQ(last.prev.time, "01:01:00");
    EXPECT_EQ(last.next.kind, Neighbour::None);
    CloseLogDB();
}

TEST_F(EditLog, NeighboursOfAMultiOperatorBand)
{
    // Serials 001 .. 005 with record 4 on 40 m: on 20 m, 3 is followed by 5.
    MakeLog(5, {" 20 m ", " 20 m ", " 20 m ", " 40 m ", " 20 m "});
    OpenLogDB(folder(), "test");
    NeighbourRule rule;
    rule.multiOp = true;
    rule.firstSerial = FirstSerialOnBand(1);
    EXPECT_EQ(rule.firstSerial, 1);
    Neighbours first = FindNeighbours(1, rule);
    EXPECT_EQ(first.prev.kind, Neighbour::None);
    EXPECT_EQ(first.next.kind, Neighbour::Found);
    Neighbours third = FindNeighbours(3, rule);
    EXPECT_EQ(third.prev.kind, Neighbour::Found);
    EXPECT_EQ(third.next.kind, Neighbour::Unknown);   // 5 does not continue 3
    EXPECT_EQ(third.neighbourUnknown, 1);
    EXPECT_EQ(third.next.seconds, EditSeconds("20260815", "01:02:00") + 1);
    Neighbours fifth = FindNeighbours(5, rule);
    EXPECT_EQ(fifth.prev.kind, Neighbour::Unknown);
    EXPECT_EQ(fifth.neighbourUnknown, 1);   // the band's last: next unknown too
    // A band whose first serial is not 1: its first contact's predecessor is unknown.
    rule.firstSerial = 5;
    Neighbours band = FindNeighbours(1, rule);
    EXPECT_EQ(band.prev.kind, Neighbour::Unknown);
    EXPECT_EQ(band.prev.seconds, EditSeconds("20260815", "01:00:00") - 1);
    CloseLogDB();
}

TEST_F(EditLog, ReSequenceRewritesOnlyTheOutOfStepSerialsAndMirrorsThem)
{
    MakeLog(4);
    OpenLogDB(folder(), "test");
    d4tagSelect(LogTable, nullptr);
    d4go(LogTable, 3);
    FldNmbSent.assign("004");
    d4go(LogTable, 4);
    FldNmbSent.assign("005");
    d4go(LogTable, 1);
    std::remove(file4::findIgnoreCase(dir.file("TeskBck.DBF")).c_str());
    ASSERT_TRUE(CopyLogToBackup(folder()));
    CloseLogDB();
    const auto before = Live("Dazizi.DBF");
    ASSERT_TRUE(ReSequence(folder(), "All"));
    CloseLogDB();
    const auto log = Live("Dazizi.DBF");
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], before[0]);
    EXPECT_EQ(log[1], before[1]);
    EXPECT_EQ(Slice(log[2], 72, 6), "003   ");
    EXPECT_EQ(Slice(log[3], 72, 6), "004   ");
    EXPECT_EQ(mirror, log);
}

// Re-sequencing while the backup log cannot take the new numbers: every
// sync of it fails (a disk going bad under it), or every write. The log
// takes each new number, the one step is told in one box that names the
// backup log and the error, and the next start brings the backup log in
// step. Fault guarded against: a box for each contact renumbered, each
// saying "The contact is saved"; and where the writes failed, the pass
// stopped at the first, leaving the log with some numbers changed.
TEST_F(EditLog, ReSequenceWhoseBackupLogFailsIsToldOnceAndDoneInTheLog)
{
    static dbase::IoOp failing;
    for (const dbase::IoOp op : {dbase::IoOp::Sync, dbase::IoOp::Write}) {
        SCOPED_TRACE(op == dbase::IoOp::Sync ? "syncs fail" : "writes fail");
        ResetStoreState();
        for (const char* file : {"Dazizi.DBF", "Dazizi.MDX", "TeskBck.DBF"})
            std::remove(dir.file(file).c_str());
        MakeLog(4);
        OpenLogDB(folder(), "test");
        d4tagSelect(LogTable, nullptr);
        for (long r = 2; r <= 4; ++r) {
            d4go(LogTable, r);
            FldNmbSent.assign(wxString::Format("%.03ld", r + 5).ToStdString().c_str());
        }
        d4go(LogTable, 1);
        std::remove(file4::findIgnoreCase(dir.file("TeskBck.DBF")).c_str());
        ASSERT_TRUE(CopyLogToBackup(folder()));
        CloseLogDB();
        messages.shown.clear();
        failing = op;
        const dbase::IoFaultHook previous = dbase::ioFaultHook;
        dbase::ioFaultHook = [](const dbase::IoCall& call) {
            dbase::IoFault f;
            if (call.op == failing && call.path.find("TeskBck.DBF") != std::string::npos)
                f.error = EIO;
            return f;
        };
        EXPECT_TRUE(ReSequence(folder(), "All"));
        CloseLogDB();
        dbase::ioFaultHook = previous;
        ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[1].text;
        const wxString text = messages.shown[0].text;
        EXPECT_TRUE(text.Contains("The new sent number is saved")) << text;
        EXPECT_TRUE(text.Contains("TeskBck.DBF")) << text;
        EXPECT_TRUE(text.Contains(std::strerror(EIO))) << text;
        const auto log = Live("Dazizi.DBF");
        ASSERT_EQ(log.size(), 4u);
        for (size_t i = 0; i < log.size(); ++i)
            EXPECT_EQ(Slice(log[i], 72, 6), wxString::Format("%.03zu   ", i + 1).ToStdString());

        // The next start, on a sound disk.
        CloseAllTables();
        ResetStoreState();
        messages.shown.clear();
        OpenLogDB(folder(), "test");
        CloseAllTables();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        EXPECT_EQ(Live("Dazizi.DBF"), log);
        EXPECT_EQ(Live("TeskBck.DBF"), log);
    }
}

// A multi-operator station counts the sent serials of each band on its own:
// re-sequencing one band renumbers only its contacts, in time order from 1,
// mirrors each, and leaves the other bands' records as they were.
TEST_F(EditLog, ReSequenceOfOneBandLeavesTheOthers)
{
    MakeLog(5, {" 20 m ", " 40 m ", " 20 m ", " 40 m ", " 20 m "});
    const auto before = Live("Dazizi.DBF");
    ASSERT_TRUE(ReSequence(folder(), " 20 m "));
    CloseLogDB();
    const auto log = Live("Dazizi.DBF");
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], before[0]);                // 001 stays 001
    EXPECT_EQ(log[1], before[1]);                // 40 m untouched (002)
    EXPECT_EQ(Slice(log[2], 72, 6), "002   ");
    EXPECT_EQ(log[3], before[3]);                // 40 m untouched (004)
    EXPECT_EQ(Slice(log[4], 72, 6), "003   ");
    EXPECT_EQ(Live("TeskBck.DBF"), log);

    struct {
        ContestCode code;
        bool multiOp;
        const char* band;
        const char* expected;
    } cases[] = {
        {ContestCode::OD, true, " 20 m ", " 20 m "},
        {ContestCode::JM, true, "  2 m ", "  2 m "},
        {ContestCode::OD, false, " 20 m ", "All"},
        {ContestCode::QP, true, " 80 m ", "All"},
        {ContestCode::CX, true, " 20 m ", "All"},
        {ContestCode::OD, true, "", "All"},
        {ContestCode::JW, true, " 40 m ", " 40 m "},   // one series per band
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReSequenceBand(c.code, c.multiOp, c.band), c.expected) << int(c.code) << c.band;
}
