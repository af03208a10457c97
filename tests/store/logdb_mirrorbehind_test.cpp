// The backup log left behind the log and brought back in step within the
// run: a backup log the system will not open for writing (made
// unchangeable) while the log takes contacts, and the scores a rescoring
// pass writes over the log's records. The backup log's failure stands in
// one notice of its own cause, with its own reason, and goes once the
// backup log holds what the log holds; that happens at the next save that
// reaches it, or at the next use of the log, not at the next start.
#include <cerrno>
#include <algorithm>
#include <cstring>

#include "logdb_testkit.h"
#include "platform/dbase/file_shim.h"
#include "store/contact.h"
#include "store/msgroad.h"

using namespace logdbtest;

namespace {

// While one lives, an open of the backup log for writing fails with EPERM,
// as for a file made unchangeable; the log and every other file open as
// usual.
class BackupLogUnchangeable {
public:
    BackupLogUnchangeable() : previous_(dbase::ioFaultHook) { dbase::ioFaultHook = &Hook; }
    ~BackupLogUnchangeable() { dbase::ioFaultHook = previous_; }

private:
    static dbase::IoFault Hook(const dbase::IoCall& call)
    {
        if (call.op == dbase::IoOp::OpenWrite && call.path.find("TeskBck") != std::string::npos)
            return dbase::IoFault{EPERM, 0};
        return dbase::IoFault();
    }
    dbase::IoFaultHook previous_;
};

// A save as the main window makes it; the Seq given, 0 when not stored.
long SaveIn(const std::string& folder, const char* call, const char* time)
{
    StoreRequest request;
    request.folder = wxString::FromUTF8(folder.c_str());
    request.label = "TeskFrame::SaveRDContact";
    ContactRecord rec;
    rec.zDate = "20260101";
    rec.zTime = time;
    rec.callSign = call;
    rec.baseSign = call;
    rec.Band = " 20 m ";
    rec.Mode = "SSB";
    return IsStored(StoreContact(request, rec, {})) ? rec.Seq : 0;
}

class MirrorBehind : public LogDbTest {
protected:
    void SetUp() override
    {
        LogDbTest::SetUp();
        MakeLog(3, {}, true);
        // Two contacts the backup log lacks, as a run whose backup log
        // could not take them leaves the folder.
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_TRUE(AddContact("VK3AAC", "20260101", "02:00:00 ", 2001));
        ASSERT_TRUE(AddContact("VK3AAE", "20260101", "02:01:00 ", 2002));
        ResetStore();
        messages.shown.clear();
    }

    wxString Cause() const { return NoticeCause(NoticeAbout::BackupLogWrite, wxString::FromUTF8(folder().c_str())); }

    // Every message shown so far is of the backup log's cause.
    void ExpectAllOfTheBackupLogsCause()
    {
        for (const ShownMessage& m : messages.shown)
            EXPECT_EQ(m.cause, Cause()) << m.text;
    }

    bool Withdrawn() const
    {
        return std::find(messages.withdrawn.begin(), messages.withdrawn.end(), Cause()) != messages.withdrawn.end();
    }
};

// The first open meets a backup log that lacks two contacts of the log and
// cannot be opened for writing; a contact is saved meanwhile; then the
// backup log can be written again, and the next save, or the next use of
// the log (a refresh), finds it so. Faults guarded against: the first
// open's message stood under no cause of its own, so a second notice came
// beside the save's and was never withdrawn; its reason was whatever the
// table library said last; and the contacts the backup log lacked stayed
// out of it until the next start.
TEST_F(MirrorBehind, TheBackupLogTakesWhatItLacksOnceItCanAndItsOneNoticeGoes)
{
    struct Case {
        const char* name;
        bool bySave;   // a save reaches the backup log, else a use of the log
    };
    const std::string log = testutil::readFile(logPath()), mdx = testutil::readFile(mdxPath()),
                      mirror = testutil::readFile(mirrorPath());
    for (const Case& c : {Case{"the next save", true}, Case{"the next use", false}}) {
        SCOPED_TRACE(c.name);
        ResetStore();
        testutil::writeFile(logPath(), log);
        testutil::writeFile(mdxPath(), mdx);
        testutil::writeFile(mirrorPath(), mirror);
        messages.shown.clear();
        messages.withdrawn.clear();
        {
            const BackupLogUnchangeable unchangeable;
            LogDbFolder.clear();
            OpenLogDB(folder(), "TeskFrame::OnInit");
            ASSERT_NE(LogTable, nullptr);
            ASSERT_EQ(messages.shown.size(), 1u);
            const wxString text = messages.shown[0].text;
            EXPECT_TRUE(text.Contains("cannot take the contacts of the contest log that it lacks (" +
                                      wxString(std::strerror(EPERM)) + ")"))
                << text;
            EXPECT_TRUE(text.Contains("TeskBck.DBF")) << text;
            CloseLogDB();
            // A save meanwhile meets the same refusal: told in the same
            // notice, never beside it.
            ASSERT_GT(SaveIn(folder(), "VK4AAF", "02:02:00 "), 0);
        }
        ExpectAllOfTheBackupLogsCause();
        EXPECT_FALSE(Withdrawn());
        EXPECT_EQ(LiveSeqs(mirrorPath()).size(), 3u);
        const size_t told = messages.shown.size();
        if (c.bySave) {
            ASSERT_GT(SaveIn(folder(), "VK5AAG", "02:03:00 "), 0);
        } else {
            OpenLogDB(folder(), "TeskFrame::RefreshGrid");
            ASSERT_NE(LogTable, nullptr);
            CloseLogDB();
        }
        EXPECT_EQ(messages.shown.size(), told) << messages.shown.back().text;
        EXPECT_TRUE(Withdrawn()) << "the backup log's notice stays";
        // Before any close: the backup log holds every contact of the log.
        EXPECT_EQ(LiveRecords(ReadDbf(mirrorPath())), LiveRecords(ReadDbf(logPath())));
        EXPECT_EQ(LiveSeqs(mirrorPath()).size(), c.bySave ? 7u : 6u);
    }
}

// A pass that writes over scored fields of the log's records (as the first
// open's scoring of contacts stored without a country, the export's and an
// edit's rescoring do): the backup log takes the same records, paired by
// Seq, before the pass's caller goes on. With the backup log unchangeable
// the failure is told under the backup log's cause, and the next save that
// reaches it brings it in step. Fault guarded against: the backup log kept
// blank countries and no points, and only a later start put that right, for
// seconds on end at tens of thousands of contacts.
TEST_F(MirrorBehind, TheBackupLogTakesWhatAPassWroteOverInTheLog)
{
    // The backup log holds all five first.
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ResetStore();
    ASSERT_EQ(LiveRecords(ReadDbf(mirrorPath())), LiveRecords(ReadDbf(logPath())));
    messages.shown.clear();

    bool followed = false;
    const auto pass = [this, &followed](const char* country, long points) {
        OpenLogDB(folder(), "ScanDups");
        ASSERT_NE(LogTable, nullptr);
        const LogAppendMark mark = MarkOpenLog();
        d4holdWrites(LogTable, 1);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            FldCountry.assign(country);
            FldPoints.assignLong(points);
        }
        d4holdWrites(LogTable, 0);
        followed = MirrorTakesRewrites(mark);
        CloseLogDB();
    };
    pass("Japan", 3);
    EXPECT_TRUE(followed);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    std::vector<std::string> live = LiveRecords(ReadDbf(mirrorPath()));
    ASSERT_EQ(live.size(), 5u);
    EXPECT_EQ(live, LiveRecords(ReadDbf(logPath())));
    EXPECT_EQ(live[0].substr(offsetof(LogRecord, Country), 5), "Japan");
    EXPECT_EQ(live[4].substr(offsetof(LogRecord, Points), 6), "     3");

    {
        // Made unchangeable between runs: the next start opens it afresh.
        ResetStore();
        const BackupLogUnchangeable unchangeable;
        pass("Chile", 4);
    }
    EXPECT_FALSE(followed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].cause, Cause());
    EXPECT_TRUE(messages.shown[0].text.Contains(std::strerror(EPERM))) << messages.shown[0].text;
    EXPECT_NE(LiveRecords(ReadDbf(mirrorPath())), LiveRecords(ReadDbf(logPath())));
    ASSERT_GT(SaveIn(folder(), "VK5AAG", "02:03:00 "), 0);
    EXPECT_TRUE(Withdrawn());
    live = LiveRecords(ReadDbf(mirrorPath()));
    EXPECT_EQ(live, LiveRecords(ReadDbf(logPath())));
    ASSERT_EQ(live.size(), 6u);
    EXPECT_EQ(live[0].substr(offsetof(LogRecord, Country), 5), "Chile");
}

}  // namespace
