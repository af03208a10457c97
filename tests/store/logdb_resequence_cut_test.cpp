// A re-sequence of the sent numbers cut off part-way (the program killed,
// the power cut) is finished by the next start, in the log and the backup
// log alike, and the operator told once; a cut before its marker is on the
// disk leaves every old number. Also when the next start is cut off in turn.
#include "powercut_testkit.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "store/appstate.h"
#include "store/contestcode.h"
#include "store/resequence.h"
#include "support/iofaults.h"

using namespace logdbtest;

namespace {

constexpr int kContacts = 12;
constexpr const char* kMarker = "ReSequence.pending";

// A file-changing call of the table layer, as the kill hook saw it.
struct Call {
    dbase::IoOp op;
    std::string path;
    size_t len = 0;
};

// Every file-changing call (a folder's sync too) is noted; the one whose
// number KillAt holds kills the process before it is made.
std::vector<Call> Seen;
size_t KillAt = 0;

dbase::IoFault KillHook(const dbase::IoCall& c)
{
    if (c.op != dbase::IoOp::OpenWrite) {
        Seen.push_back({c.op, c.path, c.len});
        if (Seen.size() == KillAt)
            raise(SIGKILL);
    }
    return dbase::IoFault();
}

bool Ends(const std::string& path, const char* name)
{
    const std::string n = name;
    return path.size() >= n.size() && path.compare(path.size() - n.size(), n.size(), n) == 0;
}

bool OnMarker(const Call& c)
{
    return c.path.find(kMarker) != std::string::npos;
}

// A record of the log or the mirror written (not their headers).
bool RecordWrite(const Call& c, const char* table)
{
    return c.op == dbase::IoOp::Write && Ends(c.path, table) && c.len == size_t(LogRecWidth);
}

// Sent numbers by Seq of a table's live records.
std::map<long, std::string> SentOf(const std::string& bytes)
{
    std::map<long, std::string> sent;
    for (const std::string& r : LiveRecords(ParseDbf(bytes)))
        sent[SeqOf(r)] = r.substr(72, 6);
    return sent;
}

// Every text shown, for a failure's message.
std::string Texts(const std::vector<ShownMessage>& shown)
{
    std::string out;
    for (const ShownMessage& m : shown)
        out += "[" + m.text.ToStdString() + "] ";
    return out;
}

// Twelve contacts appended out of time order, three of them on 40 m and the
// others on 20 m, and the backup log. In time order their sent numbers run
// 001 002 004 005 ... 013: a re-sequence of the whole log renumbers the
// last ten; one of 20 m alone numbers the 20 m contacts among themselves
// and leaves the 40 m ones.
class ReSequenceCut : public LogDbTest {
protected:
    void SetUp() override
    {
        LogDbTest::SetUp();
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        for (int i = 0; i < kContacts; ++i) {
            const int minute = (i * 5) % kContacts;   // its place in time order
            const std::string call = "VK" + std::to_string(i % 10) + "RS" + std::string(1, char('A' + i));
            const std::string time = "02:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) + ":00 ";
            ASSERT_TRUE(AddContact(call.c_str(), "20260101", time.c_str(), 1001 + i, i % 4 == 3 ? " 40 m " : " 20 m "));
            const int sent = minute < 2 ? minute + 1 : minute + 2;
            FldNmbSent.assign(wxString::Format("%.03d", sent).ToStdString());
            ASSERT_EQ(d4flush(LogTable), r4success);
        }
        ASSERT_TRUE(CopyLogToBackup(folder()));
        ResetStore();
        for (const char* name : {"Dazizi.DBF", "Dazizi.MDX", "TeskBck.DBF"})
            laid[name] = testutil::readFile(dir.file(name));
        old = SentOf(laid["Dazizi.DBF"]);
        ASSERT_EQ(old.size(), size_t(kContacts));
        for (const char* band : {"All", " 20 m "})
            renumbered[band] = Expected(band);
        messages.shown.clear();
    }

    // The sent numbers a whole re-sequence of `band` gives.
    std::map<long, std::string> Expected(const std::string& band) const
    {
        std::vector<std::pair<std::string, long>> byTime;
        for (const std::string& r : LiveRecords(ParseDbf(laid.at("Dazizi.DBF"))))
            if (band == "All" || r.substr(22, 6) == band)
                byTime.emplace_back(r.substr(2, 17), SeqOf(r));
        std::sort(byTime.begin(), byTime.end());
        std::map<long, std::string> sent = old;
        for (size_t i = 0; i < byTime.size(); ++i)
            sent[byTime[i].second] = wxString::Format("%.03zu   ", i + 1).ToStdString();
        return sent;
    }

    // Puts a folder's files back as `files` holds them, and nothing else.
    void Lay(const std::map<std::string, std::string>& files)
    {
        ResetStore();
        for (const auto& e : std::filesystem::directory_iterator(folder()))
            std::filesystem::remove(e.path());
        for (const auto& [name, bytes] : files)
            testutil::writeFile(dir.file(name), bytes);
    }

    std::map<std::string, std::string> Files() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(folder()))
            files[e.path().filename().string()] = testutil::readFile(e.path().string());
        return files;
    }

    // Runs `work` in a child killed at its file-changing call `k` (0: none);
    // the calls it saw when none.
    std::vector<Call> KilledAt(size_t k, const std::function<void()>& work)
    {
        if (k == 0) {
            Seen.clear();
            KillAt = 0;
            const dbase::IoFaultHook previous = dbase::ioFaultHook;
            dbase::ioFaultHook = &KillHook;
            work();
            dbase::ioFaultHook = previous;
            ResetStore();
            return Seen;
        }
        const pid_t child = fork();
        if (child == 0) {
            ResetStore();
            Seen.clear();
            KillAt = k;
            dbase::ioFaultHook = &KillHook;
            work();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child was not killed at call " << k;
        return {};
    }

    // Lays the folder as SetUp made it and kills a re-sequence of the whole
    // log at its middle record: its marker stands, some numbers are new.
    void KillInTheMiddle();

    // The next start, then the one after: every contact once in log and
    // backup log, with the sent numbers `want` in both; the first tells
    // once that the re-sequence was finished when `told`, else nothing,
    // and asks nothing; the second says nothing. No marker is left.
    void ExpectStartsFind(const std::map<long, std::string>& want, bool told)
    {
        std::vector<long> all;
        for (const auto& [seq, sent] : old)
            all.push_back(seq);
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start == 0 ? "the next start" : "the start after it");
            ResetStore();
            messages.shown.clear();
            int questions = 0;
            PutBackContactsHook = [&questions](const std::vector<BackupOnlyContact>&) {
                ++questions;
                return PutBackAnswer::Later;
            };
            const FolderState st = Reopen(folder());
            PutBackContactsHook = nullptr;
            ExpectInStep(st, all, {});
            EXPECT_EQ(questions, 0);
            EXPECT_EQ(SentOf(testutil::readFile(logPath())), want) << "in the log";
            EXPECT_EQ(SentOf(testutil::readFile(mirrorPath())), want) << "in the backup log";
            if (told && start == 0) {
                ASSERT_EQ(messages.shown.size(), 1u) << Texts(messages.shown);
                EXPECT_EQ(messages.shown[0].caption, logstore::StoreNoticeTitle) << messages.shown[0].text;
                EXPECT_TRUE(messages.shown[0].text.Contains("was cut off before it finished"))
                    << messages.shown[0].text;
                EXPECT_TRUE(messages.shown[0].text.Contains("It is finished now")) << messages.shown[0].text;
            } else {
                EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
            }
            for (const auto& e : std::filesystem::directory_iterator(folder()))
                EXPECT_EQ(e.path().filename().string().find("ReSequence"), std::string::npos)
                    << e.path().filename().string() << " is left in the folder";
            ResetStore();
        }
        messages.shown.clear();
    }

    // A power-cut state's next start, by the files laid and those it left:
    // where a marker stood, every number is new and the start told it once;
    // elsewhere every number is old (unless `begun`: the state was laid
    // after the re-sequence began) or new, and nothing was told. No marker
    // is left. What is wrong, "" when nothing.
    std::string Verdict(const std::map<std::string, std::string>& laidState,
                        const std::map<std::string, std::string>& opened, bool begun)
    {
        std::string why;
        const bool marker = laidState.count(kMarker) != 0;
        const auto log = opened.find("Dazizi.DBF");
        const std::map<long, std::string> sent =
            log == opened.end() ? std::map<long, std::string>() : SentOf(log->second);
        if (sent != renumbered["All"] && (marker || begun || sent != old))
            why += "the sent numbers are partly renumbered; ";
        if (opened.count(kMarker))
            why += "the marker is left; ";
        const size_t notices = size_t(std::count_if(messages.shown.begin(), messages.shown.end(),
                                                    [](const ShownMessage& m) {
                                                        return m.text.Contains("It is finished now");
                                                    }));
        if (notices != (marker ? 1u : 0u) || messages.shown.size() != notices)
            why += "told " + std::to_string(messages.shown.size()) + " times (" + std::to_string(notices) +
                   " that it is finished); ";
        messages.shown.clear();
        return why;
    }

    std::map<std::string, std::string> laid;   // the folder as SetUp made it
    std::map<long, std::string> old;           // its sent numbers by Seq
    std::map<std::string, std::map<long, std::string>> renumbered;   // by band
};

// Where in the re-sequence's calls a point lies (the index of the call the
// kill comes before), or npos when the calls hold no such point.
using Finder = std::function<size_t(const std::vector<Call>&)>;

size_t NthWhere(const std::vector<Call>& calls, const std::function<bool(const Call&)>& is, size_t n)
{
    for (size_t i = 0; i < calls.size(); ++i)
        if (is(calls[i]) && n-- == 0)
            return i;
    return std::string::npos;
}

size_t LastWhere(const std::vector<Call>& calls, const std::function<bool(const Call&)>& is)
{
    for (size_t i = calls.size(); i-- > 0;)
        if (is(calls[i]))
            return i;
    return std::string::npos;
}

size_t CountWhere(const std::vector<Call>& calls, const std::function<bool(const Call&)>& is)
{
    return size_t(std::count_if(calls.begin(), calls.end(), is));
}

const auto LogRecordWrite = [](const Call& c) { return RecordWrite(c, "Dazizi.DBF"); };
const auto MirrorRecord = [](const Call& c) { return RecordWrite(c, "TeskBck.DBF"); };
const auto MarkerRename = [](const Call& c) { return OnMarker(c) && c.op == dbase::IoOp::Rename; };

void ReSequenceCut::KillInTheMiddle()
{
    auto work = [this] { ReSequenceSentNumbers(folder(), "All"); };
    Lay(laid);
    const std::vector<Call> calls = KilledAt(0, work);
    Lay(laid);
    KilledAt(NthWhere(calls, LogRecordWrite, CountWhere(calls, LogRecordWrite) / 2) + 1, work);
}

struct Point {
    const char* name;
    const char* band;
    Finder at;
};

const std::vector<Point>& Points()
{
    static const std::vector<Point> points = {
        {"before its first write", "All", [](const std::vector<Call>&) { return size_t(0); }},
        {"while its marker is written", "All",
         [](const std::vector<Call>& c) {
             return NthWhere(c, [](const Call& x) { return OnMarker(x) && x.op == dbase::IoOp::Write; }, 0);
         }},
        {"its marker written, before it takes the marker's name", "All",
         [](const std::vector<Call>& c) { return NthWhere(c, MarkerRename, 0); }},
        {"its marker in place, before the folder is synced", "All",
         [](const std::vector<Call>& c) {
             const size_t renamed = NthWhere(c, MarkerRename, 0);
             return renamed == std::string::npos ? renamed : renamed + 1;
         }},
        {"before the first record", "All", [](const std::vector<Call>& c) { return NthWhere(c, LogRecordWrite, 0); }},
        {"early: the second record", "All", [](const std::vector<Call>& c) { return NthWhere(c, LogRecordWrite, 1); }},
        {"the middle record", "All",
         [](const std::vector<Call>& c) { return NthWhere(c, LogRecordWrite, CountWhere(c, LogRecordWrite) / 2); }},
        {"the middle record, of the 20 m contacts alone", " 20 m ",
         [](const std::vector<Call>& c) { return NthWhere(c, LogRecordWrite, CountWhere(c, LogRecordWrite) / 2); }},
        {"the last record", "All", [](const std::vector<Call>& c) { return LastWhere(c, LogRecordWrite); }},
        {"the backup log's copy of the middle record", "All",
         [](const std::vector<Call>& c) { return NthWhere(c, MirrorRecord, CountWhere(c, MirrorRecord) / 2); }},
        {"the backup log's copy of the last record", "All",
         [](const std::vector<Call>& c) { return LastWhere(c, MirrorRecord); }},
        {"while its marker is removed", "All",
         [](const std::vector<Call>& c) {
             return NthWhere(c, [](const Call& x) { return OnMarker(x) && x.op == dbase::IoOp::Remove; }, 0);
         }},
    };
    return points;
}

}  // namespace

// The re-sequence killed at each point of the table: a kill before its
// marker has its name leaves every old number and the next start says
// nothing; any later kill is finished by the next start, which tells it
// once, and log and backup log then agree by Seq on every new number.
// Fault guarded against: a kill part-way left some contacts renumbered and
// the others not (the backup log alike), and the next start said nothing.
TEST_F(ReSequenceCut, KilledAtEachPointTheNextStartFinishesItOrFindsItNotBegun)
{
    for (const Point& point : Points()) {
        SCOPED_TRACE(std::string("killed ") + point.name);
        const wxString band = point.band;
        auto work = [this, &band] { ReSequenceSentNumbers(folder(), band); };
        // The calls of a whole re-sequence, then the folder as it was.
        Lay(laid);
        const std::vector<Call> calls = KilledAt(0, work);
        ASSERT_EQ(SentOf(testutil::readFile(logPath())), renumbered[point.band]) << "the re-sequence itself";
        ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        const size_t at = point.at(calls);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no such point among the " << calls.size() << " calls";
            continue;
        }
        // The marker has its name once its rename was made.
        const size_t marker = NthWhere(calls, MarkerRename, 0);
        const bool markerStands = marker != std::string::npos && at > marker;

        Lay(laid);
        KilledAt(at + 1, work);
        if (HasFatalFailure())
            return;
        ExpectStartsFind(markerStands ? renumbered[point.band] : old, markerStands);
    }
}

// A power cut at any instant of the next start while it finishes a
// re-sequence killed in the middle (every state its writes can leave): the
// start after it finishes what is left and tells it once, with every
// contact once and log and backup log alike.
TEST_F(ReSequenceCut, APowerCutWhileTheNextStartFinishesItIsFinishedByTheStartAfter)
{
    KillInTheMiddle();
    ASSERT_TRUE(file4::exists(dir.file(kMarker)));
    const std::map<long, std::string> cutOff = SentOf(testutil::readFile(logPath()));
    ASSERT_NE(cutOff, old);
    ASSERT_NE(cutOff, renumbered["All"]);

    ResetStore();
    PowerCutScenario cut(folder());
    cut.AlsoCheck([this](const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& opened) {
        return Verdict(before, opened, true);
    });
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    CloseLogDB();
    cut.Acknowledge();
    ASSERT_EQ(messages.shown.size(), 1u);
    messages.shown.clear();
    ASSERT_EQ(SentOf(testutil::readFile(logPath())), renumbered["All"]);
    ExpectNoLoss("the next start finishing a re-sequence", cut.Run(1500), cut.changes());
}

// A power cut at any instant of a re-sequence (every state of its writes,
// synced or not, that a cut can leave, within a budget), with durable
// saves on and off (a re-sequence puts each step on the disk either way),
// the next start also taking a cut that kept the log's writes but lost its
// times: the next start finds every number old (the marker never reached
// the disk) or finishes the re-sequence and tells it once; the kit's checks
// hold too (every contact once, log and backup log alike, the index whole).
TEST_F(ReSequenceCut, APowerCutAtAnyWriteLeavesEveryNumberOldOrAllFinished)
{
    for (const bool durable : {true, false}) {
        SCOPED_TRACE(durable ? "durable saves on" : "durable saves off");
        Lay(laid);
        PowerCutScenario cut(folder());
        cut.AlsoCheck([this](const std::map<std::string, std::string>& before,
                             const std::map<std::string, std::string>& opened) {
            return Verdict(before, opened, false);
        });
        SetLogDurable(durable);
        ASSERT_TRUE(ReSequenceSentNumbers(folder(), "All"));
        SetLogDurable(true);
        cut.Acknowledge();
        ASSERT_EQ(SentOf(testutil::readFile(logPath())), renumbered["All"]);
        messages.shown.clear();
        ExpectNoLoss(durable ? "re-sequence" : "re-sequence, durable saves off", cut.Run(1200), cut.changes());
    }
}

// The next start cannot write the log (a sync of it fails) while it
// finishes a re-sequence killed in the middle: one box says the
// re-sequence cannot be finished now and why, the marker stays, and the
// start after it, on a sound disk, finishes it and tells it once.
TEST_F(ReSequenceCut, ANextStartThatCannotWriteTheLogSaysSoAndTheStartAfterFinishesIt)
{
    KillInTheMiddle();
    const std::map<std::string, std::string> cutOff = Files();
    ASSERT_NE(SentOf(cutOff.at("Dazizi.DBF")), renumbered["All"]);
    // The log's sync that follows the first record the start renumbers
    // (the syncs before it are the start's repairs).
    const std::vector<Call> start = KilledAt(0, [this] { Reopen(folder()); });
    const auto logSync = [](const Call& c) { return c.op == dbase::IoOp::Sync && Ends(c.path, "Dazizi.DBF"); };
    const size_t firstRecord = NthWhere(start, LogRecordWrite, 0);
    ASSERT_NE(firstRecord, std::string::npos);
    const size_t syncsBefore =
        size_t(std::count_if(start.begin(), start.begin() + long(firstRecord), logSync));
    Lay(cutOff);
    messages.shown.clear();
    {
        testutil::FaultPlan plan;
        plan.failAt = int(syncsBefore) + 1;
        plan.syncsOnly = true;
        plan.pathPart = "Dazizi.DBF";
        testutil::IoFaults faults(plan);
        OpenLogDB(folder(), "TeskFrame::OnInit");
        EXPECT_TRUE(faults.fired());
        EXPECT_NE(LogTable, nullptr);
        ResetStore();
    }
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[1].text;
    const wxString text = messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!") << text;
    EXPECT_TRUE(text.Contains("cannot be finished now")) << text;
    EXPECT_TRUE(text.Contains(std::strerror(EIO))) << text;
    EXPECT_TRUE(text.Contains("The next start of the program tries again")) << text;
    EXPECT_TRUE(file4::exists(dir.file(kMarker)));
    const std::map<long, std::string> left = SentOf(testutil::readFile(logPath()));
    EXPECT_NE(left, renumbered["All"]);
    EXPECT_EQ(SentOf(testutil::readFile(mirrorPath())), left);
    ExpectStartsFind(renumbered["All"], true);
}

// The next start finishes a re-sequence killed in the middle while the
// backup log cannot put its copies on the disk: the log takes every
// number, the backup log's failure is told once, beside the finish's
// notice; the start after it, on a sound disk, brings the backup log in
// step and says nothing.
TEST_F(ReSequenceCut, ANextStartWhoseBackupLogFailsFinishesItInTheLog)
{
    KillInTheMiddle();
    ResetStore();
    messages.shown.clear();
    {
        testutil::FaultPlan plan;
        plan.failAt = 1;
        plan.syncsOnly = true;
        plan.persistent = true;
        plan.countedOnly = true;
        plan.pathPart = "TeskBck.DBF";
        testutil::IoFaults faults(plan);
        OpenLogDB(folder(), "TeskFrame::OnInit");
        EXPECT_TRUE(faults.fired());
        ResetStore();
    }
    ASSERT_EQ(messages.shown.size(), 2u) << (messages.shown.empty() ? wxString() : messages.shown[0].text);
    EXPECT_TRUE(messages.shown[0].text.Contains("TeskBck.DBF")) << messages.shown[0].text;
    EXPECT_TRUE(messages.shown[1].text.Contains("It is finished now")) << messages.shown[1].text;
    EXPECT_EQ(SentOf(testutil::readFile(logPath())), renumbered["All"]);
    ExpectStartsFind(renumbered["All"], false);
}

// A file under the marker's name that is no whole marker (not one this
// program wrote): the start cannot know which contacts to renumber, so it
// renumbers none, says so once and keeps the file aside; the start after it
// says nothing.
TEST_F(ReSequenceCut, AMarkerThatNamesNoBandIsToldAndKeptAside)
{
    const std::string foreign = "not a marker\n";
    testutil::writeFile(dir.file(kMarker), foreign);
    const FolderState st = Reopen(folder());
    ASSERT_TRUE(st.opened);
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[1].text;
    EXPECT_TRUE(messages.shown[0].text.Contains("but not of which contacts")) << messages.shown[0].text;
    EXPECT_TRUE(messages.shown[0].text.Contains("It is kept as")) << messages.shown[0].text;
    EXPECT_FALSE(file4::exists(dir.file(kMarker)));
    EXPECT_TRUE(FolderHolds(folder(), foreign));
    ResetStore();
    messages.shown.clear();
    Reopen(folder());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_EQ(SentOf(testutil::readFile(logPath())), old);
    EXPECT_EQ(SentOf(testutil::readFile(mirrorPath())), old);
}

// The marker cannot be put on the disk (the disk is full): the re-sequence
// is refused in one box that says why, and no number changes.
TEST_F(ReSequenceCut, AMarkerThatCannotBeWrittenChangesNothing)
{
    testutil::FaultPlan plan;
    plan.failAt = 1;
    plan.error = ENOSPC;
    plan.persistent = true;
    plan.pathPart = kMarker;
    {
        testutil::IoFaults faults(plan);
        EXPECT_FALSE(ReSequenceSentNumbers(folder(), "All"));
        EXPECT_TRUE(faults.fired());
    }
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[1].text;
    EXPECT_TRUE(messages.shown[0].text.Contains("cannot be re-sequenced")) << messages.shown[0].text;
    EXPECT_TRUE(messages.shown[0].text.Contains(std::strerror(ENOSPC))) << messages.shown[0].text;
    EXPECT_TRUE(messages.shown[0].text.Contains("No sent number is changed")) << messages.shown[0].text;
    ExpectStartsFind(old, false);
}

namespace {

// While it lives, the contest folder refuses the marker's removal, as a
// folder made read-only (its files still writable) does.
class MarkerRemovalRefused {
public:
    MarkerRemovalRefused() : previous_(dbase::ioFaultHook) { dbase::ioFaultHook = &Hook; }
    ~MarkerRemovalRefused() { dbase::ioFaultHook = previous_; }
    MarkerRemovalRefused(const MarkerRemovalRefused&) = delete;
    MarkerRemovalRefused& operator=(const MarkerRemovalRefused&) = delete;

private:
    static dbase::IoFault Hook(const dbase::IoCall& c)
    {
        dbase::IoFault f;
        if (c.op == dbase::IoOp::Remove && c.path.find(kMarker) != std::string::npos)
            f.error = EACCES;
        return f;
    }
    dbase::IoFaultHook previous_;
};

}  // namespace

// A re-sequence that finishes while its marker cannot be removed, in the
// run and at the next start after a kill: the operator is told once that
// the numbers are finished and why the marker stays; no later start calls
// the re-sequence cut off or says anything, and the first start that can
// remove the marker does so without a word. Fault guarded against: the
// removal's failure was ignored; every later start said "was cut off ...
// It is finished now" again (0 contacts renumbered), and a re-sequence
// finished in the run was called cut off by an ended program.
TEST_F(ReSequenceCut, AMarkerThatCannotBeRemovedIsToldOnceAndNeverTakenForACutOne)
{
    const struct {
        const char* name;
        std::function<void()> finish;   // run with the marker's removal refused
        const char* said;               // what the one notice says of the numbers
    } roads[] = {
        {"finished in the run", [this] { EXPECT_TRUE(ReSequenceSentNumbers(folder(), "All")); },
         "are re-sequenced"},
        {"finished by the next start after a kill",
         [this] {
             ResetStore();
             EXPECT_TRUE(Reopen(folder()).opened);
         },
         "It is finished now"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        Lay(laid);
        if (std::string(road.name).find("kill") != std::string::npos) {
            KillInTheMiddle();
            ASSERT_TRUE(file4::exists(dir.file(kMarker)));
        }
        messages.shown.clear();
        {
            const MarkerRemovalRefused refused;
            road.finish();
            ResetStore();
        }
        ASSERT_EQ(messages.shown.size(), 1u) << Texts(messages.shown);
        const wxString text = messages.shown[0].text;
        EXPECT_EQ(messages.shown[0].caption, logstore::StoreNoticeTitle) << text;
        EXPECT_TRUE(text.Contains(road.said)) << text;
        EXPECT_TRUE(text.Contains("cannot be removed")) << text;
        EXPECT_TRUE(text.Contains(std::strerror(EACCES))) << text;
        EXPECT_TRUE(text.Contains("marked as finished")) << text;
        EXPECT_EQ(SentOf(testutil::readFile(logPath())), renumbered["All"]);
        EXPECT_EQ(SentOf(testutil::readFile(mirrorPath())), renumbered["All"]);
        ASSERT_TRUE(file4::exists(dir.file(kMarker)));

        // Later starts while the folder still refuses the removal: nothing
        // said, nothing renumbered (a contact's number set by hand stays).
        for (int start = 0; start < 2; ++start) {
            messages.shown.clear();
            const MarkerRemovalRefused refused;
            EXPECT_TRUE(Reopen(folder()).opened);
            ResetStore();
            EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
            EXPECT_TRUE(file4::exists(dir.file(kMarker)));
        }
        // The folder writable again: the marker goes, and nothing is said.
        ExpectStartsFind(renumbered["All"], false);
    }
}

// A whole marker that names a band no re-sequence of this log names: a
// band no contact of the log is on, or any band in a contest whose
// re-sequence always renumbers the whole log. It is kept aside and told as
// a marker that names no band is, and no number changes; a band of a
// contest counted by band is finished as usual. Fault guarded against:
// such a marker was "finished now ... (0 contacts took their new number
// now)" and removed, the numbers left out of time order with no word.
TEST_F(ReSequenceCut, AMarkerOfABandThisLogHasNoReSequenceOfIsToldAndKeptAside)
{
    const struct {
        const char* name;
        const char* band;
        ContestCode contest;   // the current contest, its folder this one
        bool finished;
    } cases[] = {
        {"a band no contact is on", " 99 m ", ContestCode::None, false},
        {"a band the contest never re-sequences alone", " 40 m ", ContestCode::CX, false},
        {"a band of a contest counted by band", " 20 m ", ContestCode::JM, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(laid);
        const std::string text = std::string("Tesk re-sequence of the sent numbers\nband [") + c.band + "]\n";
        testutil::writeFile(dir.file(kMarker), text);
        DbPath = wxString::FromUTF8(folder().c_str());
        ContestIndex = IndexOf(c.contest);
        messages.shown.clear();
        EXPECT_TRUE(Reopen(folder()).opened);
        ResetStore();
        ASSERT_EQ(messages.shown.size(), 1u) << Texts(messages.shown);
        const wxString said = messages.shown[0].text;
        EXPECT_FALSE(file4::exists(dir.file(kMarker)));
        if (c.finished) {
            EXPECT_TRUE(said.Contains("It is finished now")) << said;
            ExpectStartsFind(renumbered[c.band], false);
            continue;
        }
        EXPECT_TRUE(said.Contains("which no re-sequence of this log names")) << said;
        EXPECT_TRUE(said.Contains("It is kept as")) << said;
        EXPECT_FALSE(said.Contains("finished now")) << said;
        EXPECT_TRUE(FolderHolds(folder(), text)) << "the marker was not kept";
        // The kept file read, the operator takes it away.
        for (const auto& e : std::filesystem::directory_iterator(folder()))
            if (e.path().filename().string().find("ReSequence-kept") == 0)
                std::filesystem::remove(e.path());
        ExpectStartsFind(old, false);
    }
}

// The log missing at the next start after a kill in the middle of a
// re-sequence: the start rebuilds it from the backup log, and that open is
// the folder's first as any other: it finishes the re-sequence and tells
// it once. Fault guarded against: the rebuild's road did not count as a
// first open, and the numbers were left part renumbered with no word.
TEST_F(ReSequenceCut, ALogRebuiltFromItsBackupLogAtTheNextStartIsFinishedToo)
{
    KillInTheMiddle();
    ASSERT_TRUE(file4::exists(dir.file(kMarker)));
    ASSERT_NE(SentOf(testutil::readFile(mirrorPath())), renumbered["All"]);
    std::filesystem::remove(logPath());
    std::filesystem::remove(dir.file("Dazizi.MDX"));
    ExpectStartsFind(renumbered["All"], true);
}
