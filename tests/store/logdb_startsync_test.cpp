// Syncs that fail on the roads of a contest's first open (the backup log
// brought in step with the log, the contacts only the backup log holds put
// back or thrown away, a missing backup log made), in a re-sequence of the
// sent numbers, and what the store's boxes then advise. Each failure is told
// in one box in the store's words, true about what the files hold when read
// afresh, and the next start on a sound disk finds log and backup log alike
// without a question.
#include <cstring>
#include <functional>

#include "edit/editqso_rules.h"
#include "logdb_testkit.h"
#include "store/contact.h"
#include "support/iofaults.h"

using namespace logdbtest;

namespace {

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

// Every sync of the files whose path holds `part` fails (EIO), from the
// first on, while their writes go through, as under a disk that takes
// writes and cannot put them down.
testutil::FaultPlan SyncsFail(const char* part)
{
    testutil::FaultPlan plan;
    plan.syncsOnly = true;
    plan.failAt = 1;
    plan.persistent = true;
    plan.countedOnly = true;
    plan.pathPart = part;
    return plan;
}

class StartSyncFails : public LogDbTest {
protected:
    void SetUp() override
    {
        LogDbTest::SetUp();
        MakeLog(3, {}, true);
        ResetStore();
        // As the program runs: tables opened exclusively, the table
        // library's reports shown as boxes among the store's own.
        DbContext.accessMode = 1;
        InstallTableErrorSink();
        messages.shown.clear();
    }

    // The first open of the folder, as a start makes it, answering the
    // put-back question with `answer` (counted in `questions`).
    void Start(PutBackAnswer answer)
    {
        PutBackContactsHook = [this, answer](const std::vector<BackupOnlyContact>&) {
            ++questions;
            return answer;
        };
        LogDbFolder.clear();
        OpenLogDB(folder(), "TeskFrame::OnInit");
    }

    // One box was shown, the store's, naming the error and the file; its text.
    wxString OneBox(const char* file)
    {
        EXPECT_EQ(messages.shown.size(), 1u);
        for (const ShownMessage& m : messages.shown)
            EXPECT_EQ(m.caption, "Tesk Error!!") << m.text;
        if (messages.shown.empty())
            return wxString();
        const wxString text = messages.shown[0].text;
        EXPECT_TRUE(text.Contains(std::strerror(EIO))) << text;
        EXPECT_FALSE(text.Contains("earlier sync")) << text;
        EXPECT_TRUE(text.Contains(file)) << text;
        messages.shown.clear();
        return text;
    }

    // The program closed and started again on a sound disk: nothing is said
    // or asked, and log and backup log hold `live` alike.
    void ExpectRestartHolds(std::vector<long> live)
    {
        ResetStore();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        questions = 0;
        PutBackContactsHook = [this](const std::vector<BackupOnlyContact>&) {
            ++questions;
            return PutBackAnswer::Later;
        };
        DbContext.accessMode = 0;
        const FolderState st = Reopen(folder());
        EXPECT_EQ(questions, 0);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        ExpectInStep(st, live, {});
        std::sort(live.begin(), live.end());
        std::vector<long> log = st.log;
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, live);
        EXPECT_EQ(LiveRecords(ReadDbf(logPath())), LiveRecords(ReadDbf(mirrorPath())));
    }

    // Record recNo (1-based) of the log is deleted in the log only, as a
    // Recall or a deletion cut short leaves it.
    void DeleteInLogOnly(long recNo)
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_EQ(d4go(LogTable, recNo), r4success);
        d4delete(LogTable);
        ResetStore();
    }

    int questions = 0;
};

// A start whose backup log lacks two contacts of the log, with the backup
// log's syncs failing, or its writes too. Fault guarded against: the table
// library's "Cannot sync the table" box, then the store's "the contacts it
// lacks cannot be added to it" while the backup log, read right after, held
// them. Now one box, in the store's words, says what the backup log holds.
TEST_F(StartSyncFails, TheBackupLogBroughtInStepIsToldAsItIs)
{
    struct Case {
        const char* name;
        bool writesFail;     // the writes fail too: the backup log lacks them
        const char* words;   // what the box says
    };
    const std::string made = testutil::readFile(logPath()), madeMirror = testutil::readFile(mirrorPath());
    for (const Case& c : {Case{"syncs fail", false, "was brought in step with the contest log"},
                          Case{"writes fail", true, "cannot take the contacts of the contest log that it lacks"}}) {
        SCOPED_TRACE(c.name);
        testutil::writeFile(logPath(), made);
        testutil::writeFile(mirrorPath(), madeMirror);
        file4::remove(mdxPath());
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_TRUE(AddContact("VK4NEW", "20260101", "02:00:00 ", 1004));
        ASSERT_TRUE(AddContact("VK5NEW", "20260101", "02:01:00 ", 1005));
        ResetStore();
        messages.shown.clear();
        testutil::FaultPlan plan = SyncsFail("TeskBck.DBF");
        if (c.writesFail) {
            plan.syncsOnly = false;
            plan.countedOnly = false;
        }
        {
            testutil::IoFaults faults(plan);
            Start(PutBackAnswer::Later);
            EXPECT_TRUE(faults.fired());
            EXPECT_NE(LogTable, nullptr);
            ResetStore();
        }
        const wxString text = OneBox("TeskBck.DBF");
        EXPECT_TRUE(text.Contains(c.words)) << text;
        EXPECT_EQ(LiveSeqs(mirrorPath()).size(), c.writesFail ? 3u : 5u);
        ExpectRestartHolds({1001, 1002, 1003, 1004, 1005});
    }
}

// A contact the log holds deleted and the backup log live, thrown away
// (No) with the backup log's syncs failing, or its writes too. Fault guarded
// against: the table library's box, then "cannot be marked deleted" of a
// deletion mark the file held; and (planted) "marked deleted" told of a mark
// the file does not hold, its write having failed. Now one box says what the
// file holds, read back through a handle of its own, and the next start asks
// again only when the mark is not there.
TEST_F(StartSyncFails, AContactThrownAwayIsToldAsTheBackupLogHoldsIt)
{
    struct Case {
        const char* name;
        bool writesFail;     // the writes fail too: the mark is not written
        const char* words;   // what the box says
        const char* not_;    // what it must not say
    };
    const std::string made = testutil::readFile(logPath()), madeMirror = testutil::readFile(mirrorPath());
    for (const Case& c : {Case{"syncs fail", false, "are marked deleted in the backup log", "cannot be marked"},
                          Case{"writes fail", true, "cannot be marked deleted in the backup log", "are marked"}}) {
        SCOPED_TRACE(c.name);
        // The folder and the store as SetUp left them.
        ResetTestProcess();
        RescoreLogHook = &RecordRescore;
        testutil::writeFile(logPath(), made);
        testutil::writeFile(mirrorPath(), madeMirror);
        file4::remove(mdxPath());
        DeleteInLogOnly(2);
        DbContext.accessMode = 1;
        InstallTableErrorSink();
        messages.shown.clear();
        questions = 0;
        testutil::FaultPlan plan = SyncsFail("TeskBck.DBF");
        if (c.writesFail) {
            plan.syncsOnly = false;
            plan.countedOnly = false;
        }
        {
            testutil::IoFaults faults(plan);
            Start(PutBackAnswer::ThrowAway);
            EXPECT_TRUE(faults.fired());
            ResetStore();
        }
        EXPECT_EQ(questions, 1);
        const wxString text = OneBox("TeskBck.DBF");
        EXPECT_TRUE(text.Contains(c.words)) << text;
        EXPECT_FALSE(text.Contains(c.not_)) << text;
        EXPECT_EQ(LiveSeqs(mirrorPath()).size(), c.writesFail ? 3u : 2u);
        if (c.writesFail) {
            // Asked again on a sound disk, and thrown away now.
            ResetStore();
            PutBackContactsHook = [this](const std::vector<BackupOnlyContact>&) {
                ++questions;
                return PutBackAnswer::ThrowAway;
            };
            questions = 0;
            DbContext.accessMode = 0;
            const FolderState st = Reopen(folder());
            EXPECT_EQ(questions, 1) << "the contact still in the backup log was not asked about again";
            EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
            ExpectInStep(st, {1001, 1003}, {});
        }
        ExpectRestartHolds({1001, 1003});
        ResetStore();
    }
}

// The same contact put back (Yes) with the log's syncs failing from the
// first, second or third on, as on a disk gone bad: the sync of the mark
// that the index lags fails before the record is written, or the record's
// own. Fault guarded against: five boxes of the table library and the
// store's "cannot all be put back" of a contact the log held. Now one box
// says what the log holds, and the next start asks about the contact again
// only when the log does not hold it.
namespace {

// Set by the rescoring hook below: from the rescoring on, every sync of the
// log fails (EIO), as on a disk that goes bad under it.
bool LogSyncsFailFromTheRescoring = false;

void RescoreThenLogSyncsFail(int contest, int fromMinute)
{
    RecordRescore(contest, fromMinute);
    LogSyncsFailFromTheRescoring = true;
}

dbase::IoFault FailLogSyncsOnceRescored(const dbase::IoCall& c)
{
    dbase::IoFault f;
    const std::string log = "Dazizi.DBF";
    if (LogSyncsFailFromTheRescoring && c.op == dbase::IoOp::Sync && c.path.size() >= log.size() &&
        c.path.compare(c.path.size() - log.size(), log.size(), log) == 0)
        f.error = EIO;
    return f;
}

}  // namespace

// The rescoring that follows a repair at the start of the current contest's
// folder (contacts of the backup log put back, a missing log rebuilt from
// its backup log), its sync of the log failing: one box says what the
// repair did and that the scores worked out again are not on the disk, with
// the reason; the next start on a sound disk says nothing. Fault guarded
// against (planted): the rebuild's road rescored without a word of the
// failed sync.
TEST_F(StartSyncFails, TheRescoringAfterARepairThatCannotBePutOnTheDiskIsToldOnce)
{
    const std::string log = testutil::readFile(logPath()), mirror = testutil::readFile(mirrorPath());
    const struct {
        const char* name;
        std::function<void()> lay;
        const char* words;
    } roads[] = {
        {"contacts put back", [this] { DeleteInLogOnly(2); }, "are put back into the contest log"},
        {"a missing log rebuilt",
         [this] {
             file4::remove(logPath());
             file4::remove(mdxPath());
         },
         "is rebuilt from its backup log"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        testutil::writeFile(logPath(), log);
        testutil::writeFile(mirrorPath(), mirror);
        file4::remove(mdxPath());
        road.lay();
        ContestIndex = 5;
        DbPath = wxString::FromUTF8(folder().c_str());
        RescoreCalls().clear();
        RescoreLogHook = &RescoreThenLogSyncsFail;
        messages.shown.clear();
        questions = 0;
        {
            const dbase::IoFaultHook previous = dbase::ioFaultHook;
            dbase::ioFaultHook = &FailLogSyncsOnceRescored;
            Start(PutBackAnswer::PutBack);
            dbase::ioFaultHook = previous;
            LogSyncsFailFromTheRescoring = false;
            ResetStore();
        }
        RescoreLogHook = &RecordRescore;
        EXPECT_EQ(RescoreCalls().size(), 1u) << "the repair was not rescored";
        const wxString text = OneBox("Dazizi.DBF");
        EXPECT_TRUE(text.Contains(road.words)) << text;
        EXPECT_TRUE(text.Contains("scores worked out again for it cannot be put on the disk")) << text;
        ExpectRestartHolds({1001, 1002, 1003});
        ResetStore();
    }
}

TEST_F(StartSyncFails, AContactPutBackIsToldAsTheLogHoldsIt)
{
    const std::string log = testutil::readFile(logPath()), mirror = testutil::readFile(mirrorPath());
    bool toldHeld = false, toldNotHeld = false;
    for (int from = 1; from <= 3; ++from) {
        SCOPED_TRACE("the log's syncs fail from the " + std::to_string(from) + ". on");
        testutil::writeFile(logPath(), log);
        testutil::writeFile(mirrorPath(), mirror);
        DeleteInLogOnly(2);
        messages.shown.clear();
        questions = 0;
        testutil::FaultPlan plan = SyncsFail("Dazizi.DBF");
        plan.failAt = from;
        {
            testutil::IoFaults faults(plan);
            Start(PutBackAnswer::PutBack);
            EXPECT_NE(LogTable, nullptr) << "the log is not open after the start";
            CloseLogDB();
            ResetStore();
            if (!faults.fired())
                break;
        }
        EXPECT_EQ(questions, 1);
        const wxString text = OneBox("Dazizi.DBF");
        const bool held = LiveSeqs(logPath()) == std::vector<long>{1001, 1002, 1003};
        (held ? toldHeld : toldNotHeld) = true;
        EXPECT_EQ(text.Contains("are put back into the contest log"), held) << text;
        EXPECT_EQ(text.Contains("cannot all be put back"), !held) << text;
        EXPECT_TRUE(text.Contains("offered again")) << text;
        if (held) {
            ExpectRestartHolds({1001, 1002, 1003});
        } else {
            // Asked again, and put back now.
            ResetStore();
            PutBackContactsHook = [this](const std::vector<BackupOnlyContact>&) {
                ++questions;
                return PutBackAnswer::PutBack;
            };
            questions = 0;
            const FolderState st = Reopen(folder());
            EXPECT_EQ(questions, 1);
            EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
            ExpectInStep(st, {1001, 1002, 1003}, {});
        }
        ResetStore();
    }
    EXPECT_TRUE(toldHeld) << "no sync failed after the put-back's write";
}

// No backup log, and none can be made (its syncs fail): the start and each
// save say so once. Fault guarded against: a table library box beside the
// store's at the start and at every save, and the save's box did not say
// the contact is stored in the contest log.
TEST_F(StartSyncFails, ABackupLogThatCannotBeMadeIsToldOnceAStep)
{
    ASSERT_TRUE(logstore::RemoveFile(mirrorPath()));
    long seq = 0;
    {
        testutil::IoFaults faults(SyncsFail("TeskBck"));
        Start(PutBackAnswer::Later);
        EXPECT_TRUE(faults.fired());
        CloseLogDB();
        wxString text = OneBox("TeskBck.DBF");
        EXPECT_TRUE(text.Contains("cannot be made from the contest log")) << text;
        seq = SaveIn(folder(), "VK2SAVE", "02:00:00 ");
        text = OneBox("TeskBck.DBF");
        EXPECT_TRUE(text.Contains("The contact is saved in the contest log")) << text;
        EXPECT_TRUE(text.Contains("cannot be made")) << text;
        EXPECT_FALSE(text.Contains("answer No")) << text;
        ResetStore();
    }
    ASSERT_GT(seq, 0) << "the save counts as not stored";
    EXPECT_TRUE(file4::findIgnoreCase(folder() + "/TeskBck.DBF").empty());
    EXPECT_TRUE(file4::findIgnoreCase(folder() + "/TeskBckNew.DBF").empty());
    ExpectRestartHolds({1001, 1002, 1003, seq});
}

// A step the log took whose backup log cannot take it (its writes fail):
// only a deletion leaves the backup log holding a contact the next start
// asks about, so only its box says to answer No. Fault guarded against
// (planted): every such box gave the deletion's advice, for a question that
// never comes.
TEST_F(StartSyncFails, OnlyADeletionTheBackupLogMissedAdvisesAnsweringNo)
{
    struct Step {
        const char* name;
        bool deletion;
        std::function<bool()> run;
    };
    const std::vector<Step> steps = {
        {"a save", false, [this] { return SaveIn(folder(), "VK2SAVE", "02:00:00 ") > 0; }},
        {"an edit", false,
         [this] {
             return editqso::RewriteContact(folder(), 1, -1, [](ContactRecord& c) { c.Name = "Edited"; },
                                            "EditDialog::OnButtonSave") == editqso::Outcome::MirrorFailed;
         }},
        {"a deletion", true,
         [this] { return editqso::DeleteContact(folder(), 2, -1) == editqso::Outcome::MirrorFailed; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Every write of the backup log fails: a full disk.
        testutil::FaultPlan full;
        full.failAt = 1;
        full.persistent = true;
        full.countedOnly = true;
        full.error = ENOSPC;
        full.pathPart = "TeskBck.DBF";
        {
            testutil::IoFaults faults(full);
            EXPECT_TRUE(step.run());
            EXPECT_TRUE(faults.fired());
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        const wxString text = messages.shown[0].text;
        EXPECT_TRUE(text.Contains(std::strerror(ENOSPC))) << text;
        EXPECT_TRUE(text.Contains("cannot take it")) << text;
        EXPECT_EQ(text.Contains("answer No"), step.deletion) << text;
        messages.shown.clear();
        // The next start brings the backup log in step, the deletion's
        // contact thrown away.
        ResetStore();
        PutBackContactsHook = [](const std::vector<BackupOnlyContact>&) { return PutBackAnswer::ThrowAway; };
        Reopen(folder());
        messages.shown.clear();
        ResetStore();
    }
}

// A handle on the log whose sync failed as it was opened (the sync that
// puts the records down before their index is rebuilt), though nothing was
// written through it: the next step opens the log afresh and is saved once
// the disk answers. Fault guarded against (planted): the handle was kept for
// the next use, whose sync then failed "in an earlier sync of the file", and
// the save was refused on a sound disk.
TEST_F(StartSyncFails, ALogHandleWhoseSyncFailedIsNotKept)
{
    const long warm = SaveIn(folder(), "VK2WARM", "01:30:00 ");
    ASSERT_GT(warm, 0);
    CloseLogDB();
    // The log left with its index lagging, as a step whose index could not
    // follow leaves it, while no handle is kept: the next open syncs the
    // records before it rebuilds the index.
    ResetStore();
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    CloseLogDB();
    logstore::ReleaseLogFiles();
    std::string log = testutil::readFile(logPath());
    log[14] = 1;
    testutil::writeFile(logPath(), log);
    messages.shown.clear();
    {
        testutil::FaultPlan once = SyncsFail("Dazizi.DBF");
        once.persistent = false;
        testutil::IoFaults faults(once);
        OpenLogDB(folder(), "TeskFrame::ReInitGrid");
        EXPECT_TRUE(faults.fired()) << "the open did not sync the log";
        ASSERT_NE(LogTable, nullptr);
        CloseLogDB();
    }
    messages.shown.clear();   // the index that lags may be told
    const long seq = SaveIn(folder(), "VK2NEXT", "01:40:00 ");
    EXPECT_GT(seq, 0) << "a save on a sound disk was refused";
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    ExpectRestartHolds({1001, 1002, 1003, warm, seq});
}

}  // namespace

namespace {

// A log whose sent numbers in time order run 001 002 004 005 006 007, and
// its backup log: a re-sequence renumbers the last four.
class ReSequenceSyncFails : public LogDbTest {
protected:
    void SetUp() override
    {
        LogDbTest::SetUp();
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        const char* sent[] = {"001", "002", "004", "005", "006", "007"};
        for (int i = 0; i < 6; ++i) {
            const std::string call = "VK" + std::to_string(i + 1) + "QRP";
            const std::string time = "01:0" + std::to_string(i) + ":00 ";
            ASSERT_TRUE(AddContact(call.c_str(), "20260101", time.c_str(), 1001 + i));
            FldNmbSent.assign(sent[i]);
            ASSERT_EQ(d4flush(LogTable), r4success);
        }
        ASSERT_TRUE(CopyLogToBackup(folder()));
        ResetStore();
        DbContext.accessMode = 1;
        InstallTableErrorSink();
        files = {testutil::readFile(logPath()), testutil::readFile(mdxPath()), testutil::readFile(mirrorPath())};
        messages.shown.clear();
    }

    // The folder as SetUp left it, the store as at a start.
    void PutFilesBack()
    {
        ResetStore();
        ResetLogDbState();
        DbContext.accessMode = 1;
        InstallTableErrorSink();
        testutil::writeFile(logPath(), files[0]);
        testutil::writeFile(mdxPath(), files[1]);
        testutil::writeFile(mirrorPath(), files[2]);
        messages.shown.clear();
    }

    // The sent numbers of the live records of a table file, in record order.
    static std::vector<std::string> Sent(const std::string& path)
    {
        std::vector<std::string> out;
        for (const std::string& r : LiveRecords(ReadDbf(path)))
            out.push_back(r.substr(72, 3));
        return out;
    }

    // The next start on a sound disk asks and says nothing, and finds in log
    // and backup log the sent numbers `sent`.
    void ExpectRestartFinds(const std::vector<std::string>& sent)
    {
        ResetStore();
        int questions = 0;
        PutBackContactsHook = [&questions](const std::vector<BackupOnlyContact>&) {
            ++questions;
            return PutBackAnswer::Later;
        };
        DbContext.accessMode = 0;
        const FolderState st = Reopen(folder());
        EXPECT_EQ(questions, 0);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        ExpectInStep(st, {1001, 1002, 1003, 1004, 1005, 1006}, {});
        EXPECT_EQ(Sent(logPath()), sent);
        EXPECT_EQ(Sent(mirrorPath()), sent);
    }

    std::vector<std::string> files;
    const std::vector<std::string> before = {"001", "002", "004", "005", "006", "007"};
    const std::vector<std::string> renumbered = {"001", "002", "003", "004", "005", "006"};
};

// Each sync of the log that the re-sequence makes fails once in turn.
// Fault guarded against: the re-sequence stopped at the record whose sync
// failed, after three boxes of the table library and the store's "cannot be
// written" without a reason, and left the log half renumbered (001 002 003
// 004 006 007) with the backup log holding the old number there; the next
// start said nothing and gave the backup log the log's half. Now the
// re-sequence is done whole or taken back whole, told in one box with the
// reason, and log and backup log agree.
TEST_F(ReSequenceSyncFails, ItIsDoneWholeOrTakenBackWhole)
{
    int syncs = 0;
    {
        testutil::FaultPlan count;
        count.syncsOnly = true;
        count.pathPart = "Dazizi.DBF";
        testutil::IoFaults counting(count);
        ASSERT_TRUE(editqso::ReSequence(folder(), "All"));
        syncs = counting.calls();
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    ASSERT_GE(syncs, 4) << "a sync for each renumbered record";
    for (int n = 1; n <= syncs; ++n) {
        SCOPED_TRACE("the log's sync " + std::to_string(n) + " fails");
        PutFilesBack();
        testutil::FaultPlan plan = SyncsFail("Dazizi.DBF");
        plan.persistent = false;
        plan.failAt = n;
        bool done;
        {
            testutil::IoFaults faults(plan);
            done = editqso::ReSequence(folder(), "All");
            EXPECT_TRUE(faults.fired());
        }
        if (done) {
            EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
            ExpectRestartFinds(renumbered);
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[1].caption << ": " << messages.shown[1].text;
        const wxString text = messages.shown[0].text;
        EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!") << text;
        EXPECT_TRUE(text.Contains("(" + wxString(std::strerror(EIO)) + ")")) << text;
        EXPECT_TRUE(text.Contains("taken back")) << text;
        messages.shown.clear();
        EXPECT_EQ(Sent(logPath()), before);
        EXPECT_EQ(Sent(mirrorPath()), before);
        ExpectRestartFinds(before);
    }
}

// The backup log's sync fails instead: the log takes every number, one box
// says so, and the next start brings the backup log in step.
TEST_F(ReSequenceSyncFails, ABackupLogThatCannotBePutOnTheDiskIsToldOnce)
{
    {
        testutil::IoFaults faults(SyncsFail("TeskBck.DBF"));
        EXPECT_TRUE(editqso::ReSequence(folder(), "All"));
        EXPECT_TRUE(faults.fired());
    }
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[1].text;
    const wxString text = messages.shown[0].text;
    EXPECT_TRUE(text.Contains("The new sent number is saved in the contest log")) << text;
    EXPECT_TRUE(text.Contains(std::strerror(EIO))) << text;
    messages.shown.clear();
    EXPECT_EQ(Sent(logPath()), renumbered);
    ExpectRestartFinds(renumbered);
}

}  // namespace
