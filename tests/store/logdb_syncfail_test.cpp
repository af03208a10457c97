// A sync of the log itself that fails during a step that writes it (a save,
// an edit, a deletion, a Recall, a re-log, the close): the step fails with
// one message in the store's words that names the error, what the step
// wrote is put back in the file, a later sync through a handle opened since
// is not taken for proof at the clean close, and the next start finds in the
// log and the mirror what the operator was told, without a question. The
// same for the backup mirror's sync after the log took a step (the step is
// stored), the index's at the close, and a log the system lets the program
// only read.
#include <cstring>
#include <functional>

#include "edit/editqso_rules.h"
#include "logdb_testkit.h"
#include "store/contact.h"
#include "support/iofaults.h"
#include "support/powercut.h"

using namespace logdbtest;

namespace {

// A save as the main window makes it; the Seq given, 0 when not stored.
long SaveIn(const std::string& folder, const char* call, const char* time, long replaceSeq = -1)
{
    StoreRequest request;
    request.folder = wxString::FromUTF8(folder.c_str());
    request.label = "TeskFrame::SaveRDContact";
    request.replaceSeq = replaceSeq;
    ContactRecord rec;
    rec.zDate = "20260101";
    rec.zTime = time;
    rec.callSign = call;
    rec.baseSign = call;
    rec.Band = " 20 m ";
    rec.Mode = "SSB";
    return IsStored(StoreContact(request, rec, {})) ? rec.Seq : 0;
}

class LogSyncFails : public LogDbTest {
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
        warm = Save("VK2WARM", "01:30:00 ");
        ASSERT_GT(warm, 0);
        messages.shown.clear();
    }

    long Save(const char* call, const char* time, long replaceSeq = -1)
    {
        return SaveIn(folder(), call, time, replaceSeq);
    }

    // The log's next sync fails once (EIO).
    static testutil::FaultPlan LogSyncFailsOnce()
    {
        testutil::FaultPlan plan;
        plan.syncsOnly = true;
        plan.failAt = 1;
        plan.pathPart = "Dazizi.DBF";
        return plan;
    }

    // Exactly one box was shown, under the caption, naming the error.
    void ExpectOneBoxNamingEio(const wxString& caption, const wxString& words)
    {
        ASSERT_EQ(messages.shown.size(), 1u);
        const wxString text = messages.shown[0].text;
        EXPECT_EQ(messages.shown[0].caption, caption) << text;
        EXPECT_TRUE(text.Contains(std::strerror(EIO))) << text;
        EXPECT_FALSE(text.Contains("earlier sync")) << text;
        EXPECT_TRUE(text.Contains(words)) << text;
        messages.shown.clear();
    }

    // A later save in the same run (through a handle opened since), then
    // the clean close: the log keeps its index-lag flag (no clean mark), and
    // the next start holds `live` in log and mirror alike, asks nothing and
    // tells nothing. Record 1 holds "Op name" and VK1ABC.
    void ExpectRestartHolds(std::vector<long> live)
    {
        const long later = Save("VK2LATER", "01:40:00 ");
        ASSERT_GT(later, 0);
        live.push_back(later);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        ResetStore();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        EXPECT_EQ(testutil::readFile(logPath())[14], 1) << "the close marked the log clean";
        int questions = 0;
        PutBackContactsHook = [&questions](const std::vector<BackupOnlyContact>&) {
            ++questions;
            return PutBackAnswer::Later;
        };
        DbContext.accessMode = 0;
        const FolderState st = Reopen(folder());
        EXPECT_EQ(questions, 0);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        ExpectInStep(st, live, {});
        std::sort(live.begin(), live.end());
        std::vector<long> log = st.log, mirror = st.mirror;
        std::sort(log.begin(), log.end());
        std::sort(mirror.begin(), mirror.end());
        EXPECT_EQ(log, live);
        EXPECT_EQ(mirror, live);
        const DbfImage img = ReadDbf(logPath());
        ASSERT_FALSE(img.records.empty());
        EXPECT_EQ(img.records[0].substr(150, 7), "Op name");
        EXPECT_EQ(img.records[0].substr(44, 6), "VK1ABC");
        const DbfImage mir = ReadDbf(mirrorPath());
        ASSERT_FALSE(mir.records.empty());
        EXPECT_EQ(mir.records[0], img.records[0]);
    }

    // A rescoring pass as the edit dialog runs it: it rewrites the score of
    // record 2, whose sync then comes after the step's own.
    static void PassRescoresRecord2(int, int)
    {
        const long at = d4recNo(LogTable);
        d4tagSelect(LogTable, nullptr);
        d4go(LogTable, 2);
        FldPoints.assignLong(7);
        d4flush(LogTable);
        d4go(LogTable, at);
    }

    // The step's own sync succeeds, the pass's fails.
    static testutil::FaultPlan PassSyncFails()
    {
        testutil::FaultPlan plan = LogSyncFailsOnce();
        plan.failAt = 2;
        return plan;
    }

    long warm = 0;
};

// Fault guarded against: under exclusive access the save could not read its
// taken-back record through a handle of its own, went on as stored, and the
// mirror's write then said "not saved" after two boxes of the table library
// while the entry was cleared.
TEST_F(LogSyncFails, ASaveFailsWithOneBoxAndNothingOfItIsLeft)
{
    long seq = 0;
    {
        testutil::IoFaults faults(LogSyncFailsOnce());
        seq = Save("VK2SYNC", "01:35:00 ");
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(seq, 0) << "a save whose sync failed counts as stored";
    ExpectOneBoxNamingEio("Tesk Error!!", "It is not saved; the entry is kept.");
    ExpectRestartHolds({1001, 1002, 1003, warm});
}

// Every write and sync of the log fails for the while of the save: the
// taking back cannot be put on the disk either, and the one box says so.
// Fault guarded against: the contact the operator was told is not saved
// stayed live in the log, and the next start took it into the mirror. Now
// the taking back is tried again as the log is next used.
TEST_F(LogSyncFails, ASaveWhoseTakingBackCannotBeSyncedSaysSo)
{
    testutil::FaultPlan plan = LogSyncFailsOnce();
    plan.persistent = true;
    long seq = 0;
    {
        testutil::IoFaults faults(plan);
        seq = Save("VK2SYNC", "01:35:00 ");
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(seq, 0);
    ExpectOneBoxNamingEio("Tesk Error!!", "tried again each time the log is used");
    ExpectRestartHolds({1001, 1002, 1003, warm});
}

// The contact's own sync succeeds and a later one of the same save fails
// (the sync of a rescoring pass's rewrites made after the append). Fault
// guarded against: the mirror's write said "It is not saved" while the save
// counted as stored and the entry was cleared. Now the contact is stored, in
// the mirror too, with one box that says so and names the error.
TEST_F(LogSyncFails, ASyncFailingAfterTheContactsOwnLeavesItSavedAndSaysSo)
{
    testutil::FaultPlan plan = LogSyncFailsOnce();
    plan.failAt = 2;
    StoreRequest request;
    request.folder = wxString::FromUTF8(folder().c_str());
    request.label = "TeskFrame::SaveRDContact";
    request.afterAppend = [] {
        FldPoints.assignLong(3);   // the pass scores the new contact
        d4flush(LogTable);
    };
    ContactRecord rec;
    rec.zDate = "20260101";
    rec.zTime = "01:35:00 ";
    rec.callSign = "VK2PASS";
    rec.baseSign = "VK2PASS";
    rec.Band = " 20 m ";
    rec.Mode = "SSB";
    StoreResult result;
    {
        testutil::IoFaults faults(plan);
        result = StoreContact(request, rec, {});
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_TRUE(IsStored(result));
    ExpectOneBoxNamingEio("Tesk Error!!", "The contact is saved");
    ExpectRestartHolds({1001, 1002, 1003, warm, rec.Seq});
}

// Fault guarded against: the edited record stayed in the file (only the copy
// in memory was put back), and the next start gave the mirror the log's copy.
TEST_F(LogSyncFails, AnEditFailsWithOneBoxAndTheFileKeepsTheContact)
{
    editqso::Outcome outcome;
    {
        testutil::IoFaults faults(LogSyncFailsOnce());
        outcome = editqso::RewriteContact(folder(), 1, -1, [](ContactRecord& c) {
            c.callSign = "VK9EDIT";
            c.Name = "Edited";
        }, "EditDialog::OnButtonSave");
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(outcome, editqso::Outcome::LogFailed);
    ExpectOneBoxNamingEio("Tesk Error!!", "It is not saved; the dialog keeps the entry.");
    ExpectRestartHolds({1001, 1002, 1003, warm});
}

// Fault guarded against: an edit whose write the full disk refused showed the
// table library's box before the store's, where a save shows one.
TEST_F(LogSyncFails, AnEditOnAFullDiskShowsOneBox)
{
    testutil::FaultPlan full;
    full.failAt = 1;
    full.error = ENOSPC;
    full.pathPart = "Dazizi.DBF";
    editqso::Outcome outcome;
    {
        testutil::IoFaults faults(full);
        outcome = editqso::RewriteContact(folder(), 1, -1, [](ContactRecord& c) { c.Name = "Edited"; },
                                          "EditDialog::OnButtonSave");
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(outcome, editqso::Outcome::LogFailed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!");
    EXPECT_TRUE(messages.shown[0].text.Contains(std::strerror(ENOSPC))) << messages.shown[0].text;
    messages.shown.clear();
    ExpectRestartHolds({1001, 1002, 1003, warm});
}

// The edit's own sync succeeds and the rescoring pass's fails. Fault guarded
// against: the box said "The contact is saved" of an edit.
TEST_F(LogSyncFails, AnEditWhosePassSyncFailsIsSavedAndSaysSo)
{
    RescoreLogHook = &PassRescoresRecord2;
    editqso::Outcome outcome;
    {
        testutil::IoFaults faults(PassSyncFails());
        outcome = editqso::RewriteContact(folder(), 3, 0, [](ContactRecord& c) { c.Name = "Edited"; },
                                          "EditDialog::OnButtonSave");
        EXPECT_TRUE(faults.fired());
    }
    RescoreLogHook = nullptr;
    EXPECT_EQ(outcome, editqso::Outcome::Done);
    ExpectOneBoxNamingEio("Tesk Error!!", "The edited contact is saved");
    ExpectRestartHolds({1001, 1002, 1003, warm});
    for (const std::string& r : LiveRecords(ReadDbf(mirrorPath()))) {
        if (SeqOf(r) == 1003)
            EXPECT_EQ(r.substr(150, 6), "Edited");
    }
}

// The deletion's own sync succeeds and the rescoring pass's fails. Fault
// guarded against: three boxes of the table library and one saying the
// deletion "cannot be written" (no error named), the dialog closed as if it
// had worked, the mirror kept the contact live, and the next start asked
// "QSO Recall", whose default brought the deleted contact back.
TEST_F(LogSyncFails, ADeletionWhosePassSyncFailsIsStoredAndSaysSo)
{
    RescoreLogHook = &PassRescoresRecord2;
    editqso::Outcome outcome;
    {
        testutil::IoFaults faults(PassSyncFails());
        outcome = editqso::DeleteContact(folder(), 3, 0);
        EXPECT_TRUE(faults.fired());
    }
    RescoreLogHook = nullptr;
    EXPECT_EQ(outcome, editqso::Outcome::Done);
    ExpectOneBoxNamingEio("Tesk Error!!", "The deletion is stored");
    ExpectRestartHolds({1001, 1002, warm});
}

// Fault guarded against: the deletion mark stayed in the file, and the next
// start asked "QSO Recall" about a contact the operator was told is kept.
TEST_F(LogSyncFails, ADeletionFailsWithOneBoxAndTheContactStays)
{
    editqso::Outcome outcome;
    {
        testutil::IoFaults faults(LogSyncFailsOnce());
        outcome = editqso::DeleteContact(folder(), 1, -1);
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(outcome, editqso::Outcome::LogFailed);
    ExpectOneBoxNamingEio("Tesk Error!!", "The contact is kept.");
    ExpectRestartHolds({1001, 1002, 1003, warm});
}

// The Recall's own box is the main window's; the store gives it the reason
// and shows nothing itself.
TEST_F(LogSyncFails, ARecallFailsWithTheReasonAndTheContactStays)
{
    RecallRequest request;
    request.folder = wxString::FromUTF8(folder().c_str());
    RecallResult recall;
    {
        testutil::IoFaults faults(LogSyncFailsOnce());
        recall = RecallLast(request);
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(recall.outcome, RecallOutcome::NotTaken);
    EXPECT_EQ(recall.record.Seq, warm);
    EXPECT_EQ(recall.why, std::strerror(EIO));
    EXPECT_TRUE(recall.putBack);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    const wxString text = RecallNotTakenText("VK2WARM", recall.why, recall.putBack);
    EXPECT_TRUE(text.Contains(std::strerror(EIO))) << text;
    ExpectRestartHolds({1001, 1002, 1003, warm});
}

// The re-log fails; the recall stays active, and the main window's close puts
// the recalled contact back: the next start holds it once, its re-log nowhere.
TEST_F(LogSyncFails, AReLogFailsWithOneBoxAndTheRecalledContactGoesBackOnce)
{
    RecallRequest request;
    request.folder = wxString::FromUTF8(folder().c_str());
    const RecallResult recall = RecallLast(request);
    ASSERT_EQ(recall.outcome, RecallOutcome::Recalled);
    ASSERT_EQ(recall.record.Seq, warm);
    long seq = 0;
    {
        testutil::IoFaults faults(LogSyncFailsOnce());
        seq = Save("VK2FIX", "01:30:00 ", warm);
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(seq, 0);
    ExpectOneBoxNamingEio("Tesk Error!!", "It is not saved; the entry is kept.");
    EXPECT_EQ(PutBackRecalled(folder(), recall.recNo, warm), PutBackOutcome::PutBack);
    ExpectRestartHolds({1001, 1002, 1003, warm});
    for (const std::string& r : LiveRecords(ReadDbf(logPath())))
        EXPECT_NE(r.substr(44, 6), "VK2FIX");
}

// The close's own sync fails (durable saves off: the close syncs the log):
// one box naming the error, no clean mark, and the next start holds every
// contact without a word.
TEST_F(LogSyncFails, ACloseWhoseSyncFailsIsToldOnceAndNotMarkedClean)
{
    SetLogDurable(false);
    const long more = Save("VK2MORE", "01:45:00 ");
    ASSERT_GT(more, 0);
    {
        testutil::IoFaults faults(LogSyncFailsOnce());
        CloseAllTables();
        EXPECT_TRUE(faults.fired());
    }
    ExpectOneBoxNamingEio("Tesk Error!!", "cannot be put on the disk as it is closed");
    SetLogDurable(true);
    ExpectRestartHolds({1001, 1002, 1003, warm, more});
}

// A log in a folder the system lets the program only read (every file opens
// read-only): a save, an edit and a deletion are each refused in one box
// that names the system's reason, and nothing is written. Fault guarded
// against: the edit's and the deletion's box added that putting the log back
// "cannot be put on the disk now either" and is tried again, for a file
// never written, and every box named no error ("the file is open
// read-only").
TEST_F(LogSyncFails, ALogOpenOnlyToReadRefusesEachStepInOneBoxWithTheReason)
{
    struct Step {
        const char* name;
        const char* words;
        std::function<bool()> refused;
    };
    const std::vector<Step> steps = {
        {"a save", "It is not saved; the entry is kept.", [this] { return Save("VK2RO", "01:35:00 ") == 0; }},
        {"an edit", "It is not saved; the dialog keeps the entry.",
         [this] {
             return editqso::RewriteContact(folder(), 1, -1, [](ContactRecord& c) { c.Name = "Edited"; },
                                            "EditDialog::OnButtonSave") == editqso::Outcome::LogFailed;
         }},
        {"a deletion", "The contact is kept.",
         [this] { return editqso::DeleteContact(folder(), 1, -1) == editqso::Outcome::LogFailed; }},
    };
    ResetStore();
    const std::string log = testutil::readFile(logPath()), mirror = testutil::readFile(mirrorPath());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        {
            testutil::FailIo readOnly(dbase::IoOp::OpenWrite, EACCES);
            EXPECT_TRUE(step.refused());
            ResetStore();
        }
        ASSERT_EQ(messages.shown.size(), 1u) << (messages.shown.empty() ? wxString() : messages.shown[1].text);
        const wxString text = messages.shown[0].text;
        EXPECT_TRUE(text.Contains(step.words)) << text;
        EXPECT_TRUE(text.Contains("(" + wxString(std::strerror(EACCES)) + ")")) << text;
        EXPECT_FALSE(text.Contains("read-only")) << text;
        EXPECT_FALSE(text.Contains("either")) << text;
        messages.shown.clear();
        EXPECT_EQ(testutil::readFile(logPath()), log);
        EXPECT_EQ(testutil::readFile(mirrorPath()), mirror);
    }
}

// The index's sync at the clean close fails, with durable saves on and off
// (the close syncs the log and its index in either setting). Fault guarded
// against: nothing was said, though the close left the log unmarked for the
// next start to rebuild its index. Now one box names the index and the
// error, and the next start rebuilds the index without a word.
TEST_F(LogSyncFails, ACloseWhoseIndexSyncFailsIsToldOnce)
{
    std::vector<long> live = {1001, 1002, 1003, warm};
    for (const bool durable : {true, false}) {
        SCOPED_TRACE(durable ? "durable saves" : "durable saves off");
        SetLogDurable(durable);
        const long more = Save(durable ? "VK2MORE" : "VK2LESS", "01:45:00 ");
        ASSERT_GT(more, 0);
        live.push_back(more);
        testutil::FaultPlan plan = LogSyncFailsOnce();
        plan.pathPart = "Dazizi.MDX";
        {
            testutil::IoFaults faults(plan);
            CloseAllTables();
            EXPECT_TRUE(faults.fired());
        }
        ExpectOneBoxNamingEio("Tesk Error!!", "Dazizi.MDX");
        SetLogDurable(true);
        ExpectRestartHolds(live);
        live = LiveSeqs(logPath());   // with the later save ExpectRestartHolds made
        messages.shown.clear();
    }
}

}  // namespace

namespace {

// Fails the first sync of a folder while it lives.
class FirstFolderSyncFails {
public:
    FirstFolderSyncFails() : previous_(dbase::ioFaultHook) { dbase::ioFaultHook = &Hook; Left() = 1; }
    ~FirstFolderSyncFails() { dbase::ioFaultHook = previous_; }

private:
    static int& Left()
    {
        static int left = 0;
        return left;
    }
    static dbase::IoFault Hook(const dbase::IoCall& call)
    {
        dbase::IoFault f;
        if (call.op == dbase::IoOp::SyncFolder && Left() > 0) {
            --Left();
            f.error = EIO;
        }
        return f;
    }
    dbase::IoFaultHook previous_;
};

class LogSyncFailsAtStart : public LogDbTest {};

// Fault guarded against: a log left with its index lagging (as a failed
// sync leaves it), whose index rebuild at the start failed on the sync of
// the folder, was announced as an index "another program may have changed",
// with an error that named no folder ("cannot sync the folder of : ...").
TEST_F(LogSyncFailsAtStart, AnIndexRebuildWhoseFolderSyncFailsIsToldInTrueWords)
{
    MakeLog(3, {}, true);
    ResetStore();
    std::string log = testutil::readFile(logPath());
    log[14] = 1;   // the index lags the log
    testutil::writeFile(logPath(), log);
    FolderState st;
    {
        FirstFolderSyncFails fault;
        st = Reopen(folder());
    }
    ExpectInStep(st, {1001, 1002, 1003}, {});
    ASSERT_EQ(messages.shown.size(), 1u);
    const wxString text = messages.shown[0].text;
    EXPECT_FALSE(text.Contains("another program")) << text;
    EXPECT_FALSE(text.Contains("folder of :")) << text;
    EXPECT_TRUE(text.Contains("the folder " + wxString::FromUTF8(folder().c_str()) + ": " + std::strerror(EIO)))
        << text;
    EXPECT_TRUE(text.Contains("No contact was changed.")) << text;
}

}  // namespace

namespace {

class LogSyncFailsInAPack : public LogDbTest {};

// Fault guarded against: the operator's pack whose sync failed showed the
// table library's "CODEBASE ERROR" box before the store's own.
TEST_F(LogSyncFailsInAPack, EachFailedSyncIsToldInOneBox)
{
    MakeLog(3, {}, true);
    ResetStore();
    InstallTableErrorSink();
    int syncs = 0;
    {
        testutil::FaultPlan count;
        count.syncsOnly = true;
        testutil::IoFaults counting(count);
        ASSERT_TRUE(PackLogDB(folder()));
        syncs = counting.calls();
    }
    ASSERT_GT(syncs, 0);
    messages.shown.clear();
    for (const testutil::FaultPlan& plan : testutil::SyncSweepPlans(syncs)) {
        SCOPED_TRACE(testutil::Describe(plan));
        bool packed;
        {
            testutil::IoFaults faults(plan);
            packed = PackLogDB(folder());
            if (!faults.fired())
                continue;
        }
        if (!packed) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!");
            EXPECT_TRUE(messages.shown[0].text.Contains(std::strerror(EIO))) << messages.shown[0].text;
        }
        for (const ShownMessage& m : messages.shown)
            EXPECT_NE(m.caption, "CODEBASE ERROR") << m.text;
        messages.shown.clear();
        ResetStore();
        ExpectInStep(Reopen(folder()), {1001, 1002, 1003}, {});
        messages.shown.clear();
        ResetStore();
    }
}

}  // namespace

namespace {

class LogSyncFailsBeforeAPack : public LogSyncFails {};

// A save's taking back that cannot be put on the disk is still pending when
// the operator packs. Fault guarded against: the pack kept the contact the
// operator was told is not saved live (at a new record number), and the
// pending taking back then wrote it, deleted, over the record that number
// named after the pack, a later contact: the next start held the unsaved
// contact and not the saved one. Now the pack takes it back first, and
// refuses while that cannot be put on the disk.
TEST_F(LogSyncFailsBeforeAPack, ThePackTakesBackWhatAFailedSaveLeftFirst)
{
    ASSERT_EQ(editqso::DeleteContact(folder(), 2, -1), editqso::Outcome::Done);
    testutil::FaultPlan plan = LogSyncFailsOnce();
    plan.persistent = true;
    {
        testutil::IoFaults faults(plan);
        EXPECT_EQ(Save("VK2SYNC", "01:35:00 "), 0);
        ExpectOneBoxNamingEio("Tesk Error!!", "tried again each time the log is used");
        // The disk still fails: the pack is refused and changes nothing.
        const std::string before = testutil::readFile(logPath());
        EXPECT_FALSE(PackLogDB(folder()));
        EXPECT_EQ(testutil::readFile(logPath()), before);
        ASSERT_EQ(messages.shown.size(), 1u);
        const wxString text = messages.shown[0].text;
        EXPECT_TRUE(text.Contains("cannot be packed")) << text;
        EXPECT_TRUE(text.Contains("still to be taken back")) << text;
        messages.shown.clear();
    }
    EXPECT_TRUE(testutil::readFile(folder() + "/ToPack.dbf").empty());
    // The disk answers again.
    ASSERT_TRUE(PackLogDB(folder()));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    for (const std::string& r : ReadDbf(logPath()).records)
        EXPECT_NE(r.substr(44, 7), "VK2SYNC");
    const long later = Save("VK2BBB", "01:50:00 ");
    ASSERT_GT(later, 0);
    ExpectRestartHolds({1001, 1003, warm, later});
    for (const std::string& r : ReadDbf(logPath()).records)
        EXPECT_NE(r.substr(44, 7), "VK2SYNC");
}

}  // namespace

namespace {

// The backup mirror's sync fails after the log's own write and sync held.
class MirrorSyncFails : public LogSyncFails {
protected:
    static testutil::FaultPlan MirrorSyncFailsOnce()
    {
        testutil::FaultPlan plan;
        plan.syncsOnly = true;
        plan.failAt = 1;
        plan.pathPart = "TeskBck.DBF";
        return plan;
    }

    // The clean close left no word that the mirror is in step with the log:
    // the next start compares the two by Seq instead of trusting a mirror
    // the disk may not hold as it was written.
    void ExpectMirrorNotVouchedFor()
    {
        ResetStore();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        DATA4* log = d4open(&DbContext, (folder() + "/Dazizi").c_str());
        ASSERT_NE(log, nullptr);
        const std::string note = d4stampNote(log);
        d4close(log);
        const std::string mirror = dbf4identity(mirrorPath());
        ASSERT_FALSE(mirror.empty());
        EXPECT_NE(note.substr(0, mirror.size()), mirror) << "the close vouched for the mirror";
    }
};

// A step of the operator's: it gets the contacts the log holds live and
// changes them as the step does; true when the step counts as stored.
struct MirrorCase {
    const char* name;
    const char* words;   // what the box says is stored
    std::function<bool(const std::string& folder, long warm, std::vector<long>& live)> step;
    bool edited = false;
};

void PrintTo(const MirrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class MirrorSyncFailsIn : public MirrorSyncFails, public ::testing::WithParamInterface<MirrorCase> {};

// A save, a re-log, an edit and a deletion, each with the mirror's sync
// failing once, as the program runs. Fault guarded against: the table
// library's two boxes ("Cannot sync the table", then the same "in an earlier
// sync of the file") and the program's "cannot be written", though the step
// was stored in log and mirror alike; the edit counted as not saved, so its
// dialog stayed open; the clean close vouched for the mirror, so that the
// next start trusted it unchecked. Now the step is stored and says so in one
// box that names the error and what becomes of the backup log.
TEST_P(MirrorSyncFailsIn, TheStepIsStoredAndToldInOneBox)
{
    std::vector<long> live = {1001, 1002, 1003, warm};
    bool stored;
    {
        testutil::IoFaults faults(MirrorSyncFailsOnce());
        stored = GetParam().step(folder(), warm, live);
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_TRUE(stored) << "the step counts as not stored";
    ASSERT_EQ(messages.shown.size(), 1u) << (messages.shown.empty() ? wxString() : messages.shown[1].text);
    const wxString text = messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!") << text;
    EXPECT_TRUE(text.Contains(GetParam().words)) << text;
    EXPECT_TRUE(text.Contains(std::strerror(EIO))) << text;
    EXPECT_FALSE(text.Contains("earlier sync")) << text;
    EXPECT_TRUE(text.Contains("TeskBck.DBF")) << text;
    EXPECT_TRUE(text.Contains("brought in step with the contest log the next time")) << text;
    EXPECT_FALSE(text.Contains("cannot be written")) << text;
    messages.shown.clear();
    const long later = Save("VK2LATER", "01:40:00 ");
    ASSERT_GT(later, 0);
    live.push_back(later);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    ExpectMirrorNotVouchedFor();
    int questions = 0;
    PutBackContactsHook = [&questions](const std::vector<BackupOnlyContact>&) {
        ++questions;
        return PutBackAnswer::Later;
    };
    const FolderState st = Reopen(folder());
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    ExpectInStep(st, live, {});
    const DbfImage log = ReadDbf(logPath()), mirror = ReadDbf(mirrorPath());
    EXPECT_EQ(LiveRecords(log), LiveRecords(mirror));
    if (GetParam().edited) {
        EXPECT_EQ(log.records[0].substr(150, 6), "Edited");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MirrorSyncFailsIn,
    ::testing::Values(
        MirrorCase{"Save", "The contact is saved in the contest log",
                   [](const std::string& folder, long, std::vector<long>& live) {
                       const long seq = SaveIn(folder, "VK2SYNC", "01:35:00 ");
                       live.push_back(seq);
                       return seq > 0;
                   }},
        MirrorCase{"ReLog", "The contact is saved in the contest log",
                   [](const std::string& folder, long warm, std::vector<long>&) {
                       RecallRequest request;
                       request.folder = wxString::FromUTF8(folder.c_str());
                       return RecallLast(request).outcome == RecallOutcome::Recalled &&
                              SaveIn(folder, "VK2FIX", "01:30:00 ", warm) == warm;
                   }},
        MirrorCase{"Edit", "The edited contact is saved in the contest log",
                   [](const std::string& folder, long, std::vector<long>&) {
                       return editqso::RewriteContact(folder, 1, -1,
                                                      [](ContactRecord& c) { c.Name = "Edited"; },
                                                      "EditDialog::OnButtonSave") == editqso::Outcome::Done;
                   },
                   true},
        MirrorCase{"Deletion", "The deletion is stored in the contest log",
                   [](const std::string& folder, long, std::vector<long>& live) {
                       live.erase(std::find(live.begin(), live.end(), 1001));
                       return editqso::DeleteContact(folder, 1, -1) == editqso::Outcome::Done;
                   }}),
    [](const ::testing::TestParamInfo<MirrorCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// What a failed step could not take back on the disk waits to be taken back
// (every write and sync of the log failing from the save's sync on, so that
// the save's contact stays live in the file meanwhile).
class WaitingTakingBack : public LogSyncFails {
protected:
    void SetUp() override
    {
        LogSyncFails::SetUp();
        if (HasFatalFailure())
            return;
        testutil::FaultPlan plan = LogSyncFailsOnce();
        plan.persistent = true;
        {
            testutil::IoFaults faults(plan);
            ASSERT_EQ(Save("VK2SYNC", "01:35:00 "), 0);
        }
        ExpectOneBoxNamingEio("Tesk Error!!", "tried again each time the log is used");
        AskNothing();
    }

    // Counts the next start's questions (none is expected) and answers Later.
    void AskNothing()
    {
        questions = 0;
        PutBackContactsHook = [this](const std::vector<BackupOnlyContact>&) {
            ++questions;
            return PutBackAnswer::Later;
        };
    }

    // The program closed with nothing shown, and the next start (a new
    // process) finds log and mirror in step without the contact the operator
    // was told is not saved, and asks nothing.
    void CloseAndExpectTheContactTakenBack()
    {
        ResetStore();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        ResetLogDbState();
        AskNothing();
        const FolderState st = Reopen(folder());
        EXPECT_EQ(questions, 0);
        ExpectInStep(st, {1001, 1002, 1003, warm}, {});
        for (const std::string& path : {logPath(), mirrorPath()})
            for (const std::string& call : LiveCalls(path))
                EXPECT_NE(call, "VK2SYNC     ") << path;
    }

    // The calls of the live records of a table file.
    static std::vector<std::string> LiveCalls(const std::string& path)
    {
        std::vector<std::string> calls;
        for (const std::string& r : LiveRecords(ReadDbf(path)))
            calls.push_back(r.substr(44, 12));
        return calls;
    }

    int questions = 0;
};

// The disk answers again and the program is closed with no other use of the
// log; the next start is a new process, in which nothing waits. Fault
// guarded against (planted): the close did not take back what was waiting,
// and the next start found the contact the operator was told is not saved
// live in the log, and copied it into the mirror.
TEST_F(WaitingTakingBack, TheCloseTakesItBack)
{
    CloseAndExpectTheContactTakenBack();
}

// The configuration moves the program on to another contest folder, whose
// log is used, and the program is closed there. Fault guarded against: the
// close took back only what waited in the folder open at the end, and the
// contact the operator was told is not saved in the folder left was live at
// its next start.
TEST_F(WaitingTakingBack, TheCloseTakesItBackInAFolderLeftSince)
{
    testutil::TempDir other;
    MakeLogIn(other.path(), 2, 5001, true);
    ASSERT_GT(SaveIn(other.path(), "VK3THERE", "02:00:00 "), 0);
    CloseAndExpectTheContactTakenBack();
}

// The disk still fails the log's writes and syncs at the close, the last
// try. Fault guarded against: the close said nothing, and the operator, told
// at the save that it would be tried again at the close, took the contact
// for gone; the next start found it in the log and copied it into the
// mirror without a word. Now one box names the log and the error, and says
// what the next start may find.
TEST_F(WaitingTakingBack, ACloseThatCannotTakeItBackEitherSaysSo)
{
    testutil::FaultPlan plan = LogSyncFailsOnce();
    plan.persistent = true;
    {
        testutil::IoFaults faults(plan);
        CloseAllTables();
        EXPECT_TRUE(faults.fired());
    }
    ASSERT_FALSE(messages.shown.empty()) << "the close said nothing";
    EXPECT_TRUE(messages.shown[0].text.Contains(wxString::FromUTF8(logPath().c_str()))) << messages.shown[0].text;
    ExpectOneBoxNamingEio("Tesk Error!!", "cannot be put on the disk at the close either");
    ResetLogDbState();   // the program has ended
    AskNothing();
    const FolderState st = Reopen(folder());
    EXPECT_EQ(questions, 0);
    ExpectInStep(st, {1001, 1002, 1003, warm}, {});
    EXPECT_EQ(LiveCalls(logPath()), LiveCalls(mirrorPath())) << "the next start left log and mirror apart";
}

// While the taking back waits, its record comes to hold another contact
// (another Seq), as when the log is rewritten meanwhile. Fault guarded
// against (planted): the taking back, made at the next use of the log,
// wrote the failed save's image over that contact, and it was lost.
TEST_F(WaitingTakingBack, AnotherContactAtItsRecordStays)
{
    std::string log = testutil::readFile(logPath());
    const size_t header = size_t(uint8_t(log[8])) | size_t(uint8_t(log[9])) << 8;
    size_t record = 0;   // the failed save's, counted from 0
    while (header + (record + 1) * LogRecWidth <= log.size() &&
           log.compare(header + record * LogRecWidth + 44, 12, "VK2SYNC     ") != 0)
        ++record;
    ASSERT_LE(header + (record + 1) * LogRecWidth, log.size()) << "the failed save left no record";
    const size_t at = header + record * LogRecWidth;
    std::string other = log.substr(header, LogRecWidth);   // a whole contact's image
    other.replace(44, 12, "VK9OTHER    ");
    other.replace(56, 12, "VK9OTHER    ");
    other.replace(180, 10, "      4242");
    log.replace(at, LogRecWidth, other);
    testutil::writeFile(logPath(), log);

    ASSERT_GT(Save("VK2NEXT", "01:40:00 "), 0);   // the next use: the taking back is tried
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_EQ(questions, 0);
    const DbfImage img = ReadDbf(logPath());
    ASSERT_GT(img.records.size(), record);
    EXPECT_EQ(img.records[record], other) << "the other contact was written over";
    ResetStore();
    const FolderState st = Reopen(folder());
    ExpectInStep(st, {1001, 1002, 1003, warm, 4242}, {});
}

// With durable saves off, the close of a table syncs it only when it clears
// the mark that its index lags; here no write of the index goes through, so
// the taking back, tried again at the close once the log's own writes and
// syncs go through, is on the disk only by its own sync. Every state a
// power cut right after the close can leave holds the failed save's contact
// deleted. Fault guarded against (planted): the taking back's own sync left
// out, so that its write could be lost and the contact come back at the
// next start.
TEST_F(WaitingTakingBack, TheTakingBackIsSyncedWhenTheCloseSyncsNothing)
{
    SetLogDurable(false);
    testutil::DiskRecorder recorder(folder());
    {
        testutil::FaultPlan index;
        index.failAt = 1;
        index.persistent = true;
        index.pathPart = "Dazizi.MDX";
        testutil::IoFaults faults(index);
        CloseAllTables();
    }
    recorder.stop();
    SetLogDurable(true);
    const size_t closed = recorder.mark();
    const std::vector<testutil::CutState> states = recorder.States(256, closed, closed);
    ASSERT_FALSE(states.empty());
    for (const testutil::CutState& state : states) {
        const std::map<std::string, std::string> files = recorder.FilesAt(state);
        const auto log = files.find("Dazizi.DBF");
        ASSERT_NE(log, files.end());
        for (const std::string& r : LiveRecords(ParseDbf(log->second)))
            EXPECT_NE(r.substr(44, 12), "VK2SYNC     ") << "a cut after the close left the contact live";
    }
}

}  // namespace
