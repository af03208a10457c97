// Power cuts at any instant of the log store's work: a save into an empty
// folder and into a contest-sized log, an edit's save, a delete, a Recall
// and its re-log, a pack, and the rebuild of a lost log from its mirror.
// With durable saves on, every state a cut can leave opens with every
// acknowledged contact in log and mirror; with them off the same check
// finds acknowledged work lost on every road.
#include "powercut_testkit.h"

#include "edit/editqso_rules.h"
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

    // The roads: each makes its folder ready (not recorded), then does its
    // work under the recorder, acknowledging each step as the program tells
    // the operator.
    struct Road {
        const char* id;     // for the test names
        const char* name;
        void (LogDbPowerCut::*prepare)();
        void (LogDbPowerCut::*work)(PowerCutScenario& cut);
        bool large = false;   // the same work as another road's, on a contest-sized log
        bool alwaysDurable = false;   // synced with durable saves off too (it replaces the whole log)
    };
    static const std::vector<Road>& Roads();

    // Runs a road's work recorded, with the syncs of durable saves on or off.
    std::unique_ptr<PowerCutScenario> Recorded(const Road& road, bool durable)
    {
        (this->*road.prepare)();
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        auto cut = Record();
        SetLogDurable(durable);
        (this->*road.work)(*cut);
        SetLogDurable(true);
        return ::testing::Test::HasFatalFailure() ? nullptr : std::move(cut);
    }
    std::unique_ptr<PowerCutScenario> Recorded(const char* name, bool durable = true)
    {
        for (const Road& road : Roads())
            if (std::string(road.name) == name)
                return Recorded(road, durable);
        ADD_FAILURE() << "no road " << name;
        return nullptr;
    }

    void Nothing() {}
    void SmallLog() { MakeLog(6, {}, true); }
    void LogWithDeletions() { MakeLog(40, {3, 17, 39}, true); }
    void MirrorOnly()
    {
        MakeLog(40, {}, true);
        ASSERT_TRUE(file4::remove(logPath()) && file4::remove(mdxPath()));
    }
    void ContestSizedLog();

    void ThreeSaves(PowerCutScenario& cut)
    {
        for (const char* call : {"VK1AA", "VK2BB", "VK3CC"}) {
            ASSERT_TRUE(Save(call, "07:00:00"));
            cut.Acknowledge();
        }
    }
    // Two saves: the first opens the folder, the second goes into the log
    // the first left open.
    void TwoLateSaves(PowerCutScenario& cut)
    {
        for (const char* call : {"VK4DD", "VK5EE"}) {
            ASSERT_TRUE(Save(call, "23:00:00"));
            cut.Acknowledge();
        }
    }
    // A Recall and its re-log are one change: at no cut may the next start
    // hold the recalled contact beside its re-log.
    void RecallAndRelog(PowerCutScenario& cut)
    {
        RecallRequest recall;
        recall.folder = folder();
        const RecallResult got = RecallLast(recall);
        ASSERT_EQ(got.outcome, RecallOutcome::Recalled);
        cut.Acknowledge();
        const std::vector<std::string> before = ReadDbf(logPath()).records;
        ASSERT_GE(before.size(), size_t(got.recNo));
        ASSERT_TRUE(Save("VK6FIX", "01:05:00", got.record.Seq));
        const std::vector<std::string> after = ReadDbf(logPath()).records;
        ASSERT_FALSE(after.empty());
        cut.OneOf(before[size_t(got.recNo - 1)], after.back());
        cut.Acknowledge();
        cut.Retire(got.record.Seq);
    }
    // The edit dialog's save of record recNo, through the dialog's own road
    // (the record rewritten in the log, then its mirror copy); true when done.
    bool Edit(long recNo, const char* name, const char* call)
    {
        return editqso::RewriteContact(
                   folder(), recNo, -1,
                   [&](ContactRecord& r) {
                       r.Name = name;
                       r.callSign = call;
                       r.baseSign = call;
                   },
                   "EditDialog::OnButtonSave") == editqso::Outcome::Done;
    }
    // Edits twice over one contact, then over one just saved. Each edit
    // changes the call, which the index holds, so its keys move too.
    void EditSaves(PowerCutScenario& cut)
    {
        ASSERT_TRUE(Edit(3, "edited once", "VK3ONCE"));
        cut.Acknowledge();
        ASSERT_TRUE(Edit(3, "edited twice", "VK3TWICE"));
        cut.Acknowledge();
        ASSERT_TRUE(Save("VK7EDT", "03:00:00"));
        cut.Acknowledge();
        ASSERT_TRUE(Edit(7, "edited after its save", "VK7AFTER"));
        cut.Acknowledge();
    }
    // The edit dialog's delete, through its own road: the record marked in
    // the log, then its mirror copy; a deleted contact never comes back once
    // the delete was done.
    void Deletes(PowerCutScenario& cut)
    {
        cut.Deleting(1002);
        ASSERT_EQ(editqso::DeleteContact(folder(), 2, -1), editqso::Outcome::Done);
        cut.Acknowledge();
        cut.Retire(1002);
        cut.Deleting(1005);
        ASSERT_EQ(editqso::DeleteContact(folder(), 5, -1), editqso::Outcome::Done);
        cut.Acknowledge();
        cut.Retire(1005);
    }
    void Pack(PowerCutScenario& cut)
    {
        ASSERT_TRUE(PackLogDB(folder()));
        cut.Acknowledge();
    }
    void Rebuild(PowerCutScenario& cut)
    {
        OpenLogDB(folder(), "TeskFrame::OnInit");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_TRUE(CloseLogDB());
        cut.Acknowledge();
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

void LogDbPowerCut::ContestSizedLog()
{
    LayBigLog(folder());
}

const std::vector<LogDbPowerCut::Road>& LogDbPowerCut::Roads()
{
    static const std::vector<Road> roads = {
        {"SaveIntoAnEmptyFolder", "save into an empty folder", &LogDbPowerCut::Nothing, &LogDbPowerCut::ThreeSaves},
        {"SaveIntoAContestSizedLog", "save into a 20,000-contact log", &LogDbPowerCut::ContestSizedLog,
         &LogDbPowerCut::TwoLateSaves, true},
        {"RecallAndRelog", "Recall and re-log", &LogDbPowerCut::SmallLog, &LogDbPowerCut::RecallAndRelog},
        {"EditSave", "edit save", &LogDbPowerCut::SmallLog, &LogDbPowerCut::EditSaves},
        {"Delete", "delete", &LogDbPowerCut::SmallLog, &LogDbPowerCut::Deletes},
        {"Pack", "pack", &LogDbPowerCut::LogWithDeletions, &LogDbPowerCut::Pack, false, true},
        {"Rebuild", "rebuild of a lost log from the mirror", &LogDbPowerCut::MirrorOnly, &LogDbPowerCut::Rebuild,
         false, true},
    };
    return roads;
}

}  // namespace

TEST_F(LogDbPowerCut, SavesIntoAnEmptyFolder)
{
    auto cut = Recorded("save into an empty folder");
    ASSERT_TRUE(cut);
    ExpectNoLoss("save into an empty folder", cut->Run(2500), cut->changes());
}

// The contest-sized log's two saves, a test each: the cuts of the first save
// (the folder's first open), then those of the second (into the open log).
TEST_F(LogDbPowerCut, SavesIntoAContestSizedLog)
{
    auto cut = Recorded("save into a 20,000-contact log");
    ASSERT_TRUE(cut);
    ExpectNoLoss("first save into a 20,000-contact log", cut->Run(24, 0, 1), cut->changes());
}

TEST_F(LogDbPowerCut, SecondSaveIntoAContestSizedLog)
{
    auto cut = Recorded("save into a 20,000-contact log");
    ASSERT_TRUE(cut);
    ExpectNoLoss("second save into a 20,000-contact log", cut->Run(24, 1, 2), cut->changes());
}

TEST_F(LogDbPowerCut, RecallAndRelog)
{
    auto cut = Recorded("Recall and re-log");
    ASSERT_TRUE(cut);
    ExpectNoLoss("Recall and re-log", cut->Run(2500), cut->changes());
}

TEST_F(LogDbPowerCut, EditSave)
{
    auto cut = Recorded("edit save");
    ASSERT_TRUE(cut);
    ExpectNoLoss("edit save", cut->Run(2500), cut->changes());
}

TEST_F(LogDbPowerCut, Delete)
{
    auto cut = Recorded("delete");
    ASSERT_TRUE(cut);
    ExpectNoLoss("delete", cut->Run(2500), cut->changes());
}

TEST_F(LogDbPowerCut, Pack)
{
    auto cut = Recorded("pack");
    ASSERT_TRUE(cut);
    ExpectNoLoss("pack", cut->Run(2500), cut->changes());
}

TEST_F(LogDbPowerCut, RebuildOfALostLogFromTheMirror)
{
    auto cut = Recorded("rebuild of a lost log from the mirror");
    ASSERT_TRUE(cut);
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

// The same for every other road: with the syncs off, some state of its work
// fails the check (acknowledged work missing or undone), so a pass of the
// road's durable run says something. The pack and the rebuild of a lost log
// replace the whole log: they sync with durable saves off too, and lose
// nothing.
class LogDbPowerCutWithoutSyncs : public LogDbPowerCut, public ::testing::WithParamInterface<size_t> {
public:
    static std::vector<size_t> SmallRoads()
    {
        std::vector<size_t> small;
        for (size_t i = 0; i < Roads().size(); ++i)
            if (!Roads()[i].large)   // the large road's work is another's on a small log
                small.push_back(i);
        return small;
    }
    static std::string Name(const ::testing::TestParamInfo<size_t>& info) { return Roads()[info.param].id; }
};

TEST_P(LogDbPowerCutWithoutSyncs, TheCheckFails)
{
    const Road& road = Roads()[GetParam()];
    auto cut = Recorded(road, false);
    ASSERT_TRUE(cut);
    const PowerCutResult r = cut->Run(1500);
    if (road.alwaysDurable) {
        ExpectNoLoss((std::string(road.name) + " with the syncs off").c_str(), r, cut->changes());
        return;
    }
    ReportStates((std::string(road.name) + " with the syncs off").c_str(), r, cut->changes());
    ExpectRecordedAndLaid(road.name, r, cut->changes());
    EXPECT_GT(r.failed, 0u);
    if (!r.failures.empty())
        std::printf("[ power cut ] first failure found: %s\n", r.failures.front().c_str());
}

// Fault guarded against (durable saves off): the index-lag mark was cleared
// after every save without a sync, the pack and the index rebuild were not
// synced, and torn records were taken for contacts, so a cut left contacts
// with a blank call, contacts twice after a pack, contacts of earlier runs
// lost and a broken index used as it stood; and a save's record torn by a
// cut (NUL bytes where the rest never landed) stayed live in both files when
// the mirror was not yet made or the log was rebuilt from it. Now a cut may
// take back the work of this run only: never what the folder held before
// it, and never a contact twice or torn, a live record holding NUL bytes,
// log and mirror that differ, or an index that does not walk the log.
TEST_P(LogDbPowerCutWithoutSyncs, OnlyTheWorkOfThisRunIsAtRisk)
{
    const Road& road = Roads()[GetParam()];
    auto cut = Recorded(road, false);
    ASSERT_TRUE(cut);
    cut->AllowLossOfThisRun();
    // A cut in the middle of a rewrite of a contact's record in place may
    // leave that contact in both files as a mix of its saves. A save's new
    // record torn by a cut (NUL bytes where the rest never landed) is not
    // accepted: the open takes the other file's whole copy or drops it.
    for (const char* rewritesContacts : {"RecallAndRelog", "EditSave"})
        if (std::string(road.id) == rewritesContacts)
            cut->AllowTornAtTheCut();
    const PowerCutResult r = cut->Run(1500);
    ReportStates((std::string(road.name) + ", the syncs off, this run's work at risk").c_str(), r, cut->changes());
    ExpectRecordedAndLaid(road.name, r, cut->changes());
    EXPECT_EQ(r.failed, 0u);
    for (const std::string& f : r.failures)
        ADD_FAILURE() << road.name << ": " << f;
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, LogDbPowerCutWithoutSyncs,
                         ::testing::ValuesIn(LogDbPowerCutWithoutSyncs::SmallRoads()),
                         &LogDbPowerCutWithoutSyncs::Name);
