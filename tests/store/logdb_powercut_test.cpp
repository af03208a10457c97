// Power cuts at any instant of the log store's work: a save into an empty
// folder and into a contest-sized log, an edit's save, a delete, a Recall
// and its re-log, a pack, and the rebuild of a lost log from its mirror.
// With durable saves on, every state a cut can leave opens with every
// acknowledged contact in log and mirror; with them off the same check
// finds contacts lost.
#include "powercut_testkit.h"

#include "store/contact.h"

using namespace logdbtest;

namespace {

class LogDbPowerCut : public LogDbTest {
protected:
    // A contact as a save builds it (Seq is given by the store step).
    static ContactRecord Contact(const char* call, const char* time)
    {
        ContactRecord r;
        r.zDate = "20260101";
        r.zTime = time;
        r.Mode = "SSB";
        r.Band = " 20 m ";
        r.IBand = "    14";
        r.Freq = "14200";
        r.callSign = call;
        r.baseSign = call;
        r.rptSent = "59";
        r.nmbSent = "001";
        r.Points = "2";
        r.Name = "power cut";
        return r;
    }

    // The save road's store step, as the frame runs it; true when stored.
    bool Save(const char* call, const char* time, long replaceSeq = -1)
    {
        StoreRequest request;
        request.folder = folder();
        request.label = "TeskFrame::SaveRDContact";
        request.replaceSeq = replaceSeq;
        ContactRecord rec = Contact(call, time);
        return StoreContact(request, rec, {}) == StoreResult::Stored;
    }

    // The folder as a new run of the program finds it, then recorded.
    std::unique_ptr<PowerCutScenario> Record()
    {
        ResetStore();
        return std::make_unique<PowerCutScenario>(folder());
    }
};

// A contest-sized log (20,000 contacts) with its mirror, made once (bulk
// appends) and copied into each folder that needs it.
void LayBigLog(const std::string& folder)
{
    static std::map<std::string, std::string> files;
    if (files.empty()) {
        testutil::TempDir made;
        LogDbFolder.clear();
        OpenLogDB(made.path(), "test");
        ASSERT_NE(LogTable, nullptr);
        d4appendBulk(LogTable, 1);
        for (int i = 0; i < 20000; ++i) {
            const std::string call = "VK" + std::to_string(i % 10) + "B" + std::to_string(i % 997);
            const std::string time = "0" + std::to_string(i / 3600 % 10) + ":" + std::to_string(10 + i / 60 % 50) +
                                     ":" + std::to_string(10 + i % 50) + " ";
            ASSERT_TRUE(AddContact(call.c_str(), "20260101", time.c_str(), 100000 + i));
        }
        ASSERT_EQ(d4appendBulk(LogTable, 0), r4success);
        ASSERT_TRUE(CopyLogToBackup(made.path()));
        LogDbFolder.clear();
        for (const char* name : {"Dazizi.DBF", "Dazizi.MDX", "TeskBck.DBF"})
            files[name] = testutil::readFile(made.file(name));
    }
    for (const auto& [name, bytes] : files)
        testutil::writeFile(folder + "/" + name, bytes);
}

}  // namespace

TEST_F(LogDbPowerCut, SavesIntoAnEmptyFolder)
{
    auto cut = Record();
    for (const char* call : {"VK1AA", "VK2BB", "VK3CC"}) {
        ASSERT_TRUE(Save(call, "07:00:00"));
        cut->Acknowledge();
    }
    ExpectNoLoss("save into an empty folder", cut->Run(2500), cut->changes());
}

TEST_F(LogDbPowerCut, SavesIntoAContestSizedLog)
{
    LayBigLog(folder());
    auto cut = Record();
    for (const char* call : {"VK4DD", "VK5EE"}) {
        ASSERT_TRUE(Save(call, "23:00:00"));
        cut->Acknowledge();
    }
    ExpectNoLoss("save into a 20,000-contact log", cut->Run(40), cut->changes());
}

TEST_F(LogDbPowerCut, RecallAndRelog)
{
    MakeLog(6, {}, true);
    auto cut = Record();
    RecallRequest recall;
    recall.folder = folder();
    const RecallResult got = RecallLast(recall);
    ASSERT_EQ(got.outcome, RecallOutcome::Recalled);
    cut->Acknowledge();
    ASSERT_TRUE(Save("VK6FIX", "01:05:00", got.record.Seq));
    cut->Acknowledge();
    cut->Retire(got.record.Seq);
    ExpectNoLoss("Recall and re-log", cut->Run(2500), cut->changes());
}

// The edit dialog's save: the record rewritten in the log, then its mirror
// copy; twice over one contact, then over one just saved.
TEST_F(LogDbPowerCut, EditSave)
{
    MakeLog(6, {}, true);
    auto cut = Record();
    ASSERT_TRUE(EditContact(folder(), 3, "edited once"));
    cut->Acknowledge();
    ASSERT_TRUE(EditContact(folder(), 3, "edited twice"));
    cut->Acknowledge();
    ASSERT_TRUE(Save("VK7EDT", "03:00:00"));
    cut->Acknowledge();
    ASSERT_TRUE(EditContact(folder(), 7, "edited after its save"));
    cut->Acknowledge();
    ExpectNoLoss("edit save", cut->Run(2500), cut->changes());
}

// The edit dialog's delete: the record marked in the log, then its mirror
// copy; a deleted contact never comes back once the delete was done.
TEST_F(LogDbPowerCut, Delete)
{
    MakeLog(6, {}, true);
    auto cut = Record();
    cut->Deleting(1002);
    ASSERT_TRUE(DeleteContact(folder(), 2));
    cut->Acknowledge();
    cut->Retire(1002);
    cut->Deleting(1005);
    ASSERT_TRUE(DeleteContact(folder(), 5));
    cut->Acknowledge();
    cut->Retire(1005);
    ExpectNoLoss("delete", cut->Run(2500), cut->changes());
}

TEST_F(LogDbPowerCut, Pack)
{
    MakeLog(40, {3, 17, 39}, true);
    auto cut = Record();
    ASSERT_TRUE(PackLogDB(folder()));
    cut->Acknowledge();
    ExpectNoLoss("pack", cut->Run(2500), cut->changes());
}

TEST_F(LogDbPowerCut, RebuildOfALostLogFromTheMirror)
{
    MakeLog(40, {}, true);
    ASSERT_TRUE(file4::remove(logPath()) && file4::remove(mdxPath()));
    auto cut = Record();
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_TRUE(CloseLogDB());
    cut->Acknowledge();
    ExpectNoLoss("rebuild of a lost log from the mirror", cut->Run(2500), cut->changes());
}

// The harness finds the loss that durable saves prevent: with the syncs off,
// a cut after a save was acknowledged can leave a folder without it.
TEST_F(LogDbPowerCut, WithoutSyncsAcknowledgedContactsAreLost)
{
    MakeLog(4, {}, true);
    SetLogDurable(false);
    auto cut = Record();
    ASSERT_TRUE(Save("VK7GG", "02:00:00"));
    cut->Acknowledge();
    ASSERT_TRUE(Save("VK8HH", "02:01:00"));
    cut->Acknowledge();
    SetLogDurable(true);
    const PowerCutResult r = cut->Run(1500);
    ReportStates("saves with the syncs off", r, cut->changes());
    EXPECT_GT(r.lost, 0u);
    std::printf("[ power cut ] first loss found: %s\n", r.firstLoss.c_str());
}
