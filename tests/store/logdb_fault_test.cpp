// Fault injection over the log store's file writes: every file-changing call
// of an operation fails in turn (an I/O error once, a file system gone
// read-only, a full disk, a short write). After each run the folder is opened
// afresh, as the next start of the program would, and must hold every contact
// it held before in log and mirror, each once, with an index that agrees with
// the log, and every foreign or damaged file it held (kept aside or where it
// was).
#include "logdb_testkit.h"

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
