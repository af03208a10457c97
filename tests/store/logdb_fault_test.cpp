// Fault injection over the log store's file writes: every file-changing call
// of an operation fails in turn (an I/O error once, a file system gone
// read-only, a full disk, a short write). After each run the folder is opened
// afresh, as the next start of the program would, and must hold every contact
// it held before in log and mirror, each once, with an index that agrees with
// the log, and every foreign or damaged file it held (kept aside or where it
// was).
#include "logdb_testkit.h"

#include <cstring>

#include "support/iofaults.h"

using namespace logdbtest;

namespace {

class LogDbFaults : public LogDbTest {
protected:
    // Writes the saved files into a fresh folder.
    void Lay(const testutil::TempDir& d) const
    {
        for (const auto& [name, bytes] : files)
            testutil::writeFile(d.file(name), bytes);
    }
    void Save(const std::string& folder, const std::vector<std::string>& names)
    {
        files.clear();
        for (const std::string& n : names)
            files.emplace_back(n, testutil::readFile(folder + "/" + n));
    }

    // Runs op over the laid-out folder once per fault plan of a sweep over
    // every file-changing call it makes, and checks the folder after each.
    template <class Op>
    void Sweep(const char* what, Op op, const std::vector<long>& acked, const std::vector<long>& gone,
               const std::vector<std::string>& precious)
    {
        int calls = 0;
        {
            testutil::TempDir d;
            Lay(d);
            ResetStore();
            testutil::IoFaults count;
            op(d.path());
            calls = count.calls();
        }
        ASSERT_GT(calls, 0) << what;
        for (const testutil::FaultPlan& plan : testutil::SweepPlans(calls)) {
            SCOPED_TRACE(std::string(what) + ": " + testutil::Describe(plan));
            testutil::TempDir d;
            Lay(d);
            ResetStore();
            {
                testutil::IoFaults faults(plan);
                op(d.path());
                if (!faults.fired())
                    continue;   // a call only the counting run made
            }
            ResetStore();
            const FolderState st = Reopen(d.path());
            ExpectInStep(st, acked, gone);
            for (const std::string& bytes : precious)
                EXPECT_TRUE(FolderHolds(d.path(), bytes)) << "a file of " << bytes.size() << " bytes is gone";
            if (HasFailure())
                return;   // one plan's report is enough to go on
        }
    }

    std::vector<std::pair<std::string, std::string>> files;
};

}  // namespace

// The first open of a folder that needs every repair at once.
TEST_F(LogDbFaults, EveryWriteOfTheOpensRepairs)
{
    std::vector<std::string> precious;
    std::vector<long> contacts;
    MakeFolderNeedingRepairs(folder(), &precious, &contacts);
    Save(folder(), {"Dazizi.DBF", "TeskBck.DBF", "ToPack.dbf", "TEMP.DBF", "Dazizi.DBF.tmpAbCdEf"});
    Sweep("open", [](const std::string& f) { OpenLogDB(f, "TeskFrame::OnInit"); }, contacts, {}, precious);
}

// A pack of a log with deleted contacts (the index missing, as after an
// upgrade).
TEST_F(LogDbFaults, EveryWriteOfAPack)
{
    MakeLog(8, {1, 4, 6}, true);   // the mirror holds the live contacts only
    Save(folder(), {"Dazizi.DBF", "Dazizi.MDX", "TeskBck.DBF"});
    Sweep("pack", [](const std::string& f) { PackLogDB(f); }, {1001, 1003, 1004, 1006, 1008},
          {1002, 1005, 1007}, {});
}

// The mirror's writes: a contact's backup, a deletion, and the mirror built
// anew from the log.
TEST_F(LogDbFaults, EveryWriteOfTheMirror)
{
    MakeLog(4, {}, true);
    Save(folder(), {"Dazizi.DBF", "Dazizi.MDX", "TeskBck.DBF"});
    // A contact edited and backed up with its Seq.
    Sweep("backup of an edit",
          [](const std::string& f) {
              OpenLogDB(f, "TeskFrame::EditSave");
              if (!LogTable || d4go(LogTable, 2) != r4success)
                  return;
              FldName.assign("Edited");
              BackupLogRecord(f, 1002);
          },
          {1001, 1002, 1003, 1004}, {}, {});
    // A contact deleted in the log, then in the mirror.
    Sweep("deletion",
          [](const std::string& f) {
              OpenLogDB(f, "TeskFrame::EditDelete");
              if (!LogTable || d4go(LogTable, 3) != r4success)
                  return;
              d4delete(LogTable);
              if (!CloseLogDB())
                  return;
              DeleteBackupRecord(f, 1003);
          },
          {1001, 1002, 1004}, {}, {});
    // The mirror gone: the first open builds it anew from the log.
    files.erase(files.begin() + 2);
    Sweep("mirror built anew", [](const std::string& f) { OpenLogDB(f, "TeskFrame::OnInit"); },
          {1001, 1002, 1003, 1004}, {}, {});
}

// Fault guarded against: the pack took no notice of a sync that failed (the
// new log's before its index was built, the folder's after the log was
// moved aside, after the new log was made and after its index was put in
// place): it completed, removed the old log and said nothing, though the
// new one might not be on the disk; a data sync tried again after it failed
// was taken as proof that it was. Now every sync of the pack failing once
// fails the pack, with a message that names the error, and the log and its
// index are left as they were.
TEST_F(LogDbFaults, EverySyncOfAPackThatFailsFailsIt)
{
    MakeLog(8, {1, 4, 6}, true);
    CloseAllTables();
    Save(folder(), {"Dazizi.DBF", "Dazizi.MDX", "TeskBck.DBF"});
    int syncs = 0;
    {
        testutil::TempDir d;
        Lay(d);
        ResetStore();
        testutil::FaultPlan counting;
        counting.syncsOnly = true;
        testutil::IoFaults count(counting);
        ASSERT_TRUE(PackLogDB(d.path()));
        syncs = count.calls();
    }
    ASSERT_GT(syncs, 3);
    for (const testutil::FaultPlan& plan : testutil::SyncSweepPlans(syncs)) {
        SCOPED_TRACE(testutil::Describe(plan));
        testutil::TempDir d;
        Lay(d);
        ResetStore();
        messages.shown.clear();
        bool packed;
        {
            testutil::IoFaults faults(plan);
            packed = PackLogDB(d.path());
            ASSERT_TRUE(faults.fired());
        }
        EXPECT_FALSE(packed);
        ASSERT_EQ(messages.shown.size(), 1u);
        const wxString text = messages.shown[0].text;
        EXPECT_TRUE(text.Contains("cannot be packed")) << text;
        EXPECT_TRUE(text.Contains(std::strerror(EIO))) << text;
        EXPECT_TRUE(text.Contains("The log has been left as it was.")) << text;
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(testutil::readFile(d.file(name)), bytes) << name;
        EXPECT_FALSE(file4::exists(d.file("ToPack.dbf")));
        EXPECT_FALSE(file4::exists(d.file("ToPack.mdx")));
        if (HasFailure())
            return;
    }
}

// Fault guarded against: a pack that could not move the old index aside
// removed it and still said the log had been left as it was. Now the log
// and its index are both as they were.
TEST_F(LogDbFaults, APackThatCannotMoveTheOldIndexAsideLeavesLogAndIndex)
{
    MakeLog(8, {1, 4, 6}, true);
    CloseAllTables();
    const std::string log = testutil::readFile(logPath()), index = testutil::readFile(mdxPath());
    ResetStore();
    bool packed;
    {
        testutil::FaultPlan plan;
        plan.failAt = 1;
        plan.pathPart = "Dazizi.MDX";
        testutil::IoFaults faults(plan);
        packed = PackLogDB(folder());
        ASSERT_TRUE(faults.fired());
    }
    EXPECT_FALSE(packed);
    EXPECT_EQ(testutil::readFile(logPath()), log);
    EXPECT_EQ(testutil::readFile(mdxPath()), index);
    EXPECT_FALSE(file4::exists(dir.file("ToPack.dbf")));
    EXPECT_FALSE(file4::exists(dir.file("ToPack.mdx")));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.Contains("The log has been left as it was.")) << messages.shown.back().text;
}
