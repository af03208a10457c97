// The copies of the reference tables made for a run in the program's own
// folder under the temporary folder when the home folder refuses them: what
// is said when the copy cannot be made or filled either, and the removal of
// the folders that runs ended by a kill left behind.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "refdata_testkit.h"
#include "store/dxccdb.h"
#include "store/msgsink.h"
#include "store/reftable.h"
#include "support/iofaults.h"

namespace fs = std::filesystem;

namespace {

// The folders of run copies in a temporary folder.
std::vector<std::string> RunCopyFolders(const std::string& temp)
{
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(temp))
        if (e.path().filename().string().rfind("tesk-tables-", 0) == 0)
            found.push_back(e.path().string());
    return found;
}

// The files of a run's folder but its mark (the list of the files it made),
// one a line.
std::string TablesIn(const std::string& folder)
{
    std::string found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != ".tesk-run-files")
            found += e.path().filename().string() + "\n";
    return found;
}

// TMPDIR set to a folder of the test's own while it lives.
class TemporaryFolderIs {
public:
    explicit TemporaryFolderIs(const std::string& path)
    {
        const char* was = std::getenv("TMPDIR");
        had_ = was != nullptr;
        if (had_)
            previous_ = was;
        ::setenv("TMPDIR", path.c_str(), 1);
    }
    ~TemporaryFolderIs()
    {
        if (had_)
            ::setenv("TMPDIR", previous_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    bool had_ = false;
    std::string previous_;
};

// The home folder (the working directory) refuses every file it is asked to
// make, write or remove, as another user's folder does; the other calls go
// to the fault plan in force (the temporary folder's).
class HomeRefuses {
public:
    explicit HomeRefuses(const std::string& home)
    {
        Home() = home + "/";
        previous_ = dbase::ioFaultHook;
        Next() = previous_;
        dbase::ioFaultHook = &Hook;
    }
    ~HomeRefuses() { dbase::ioFaultHook = previous_; }

private:
    static std::string& Home()
    {
        static std::string home;
        return home;
    }
    static dbase::IoFaultHook& Next()
    {
        static dbase::IoFaultHook next = nullptr;
        return next;
    }
    static dbase::IoFault Hook(const dbase::IoCall& call)
    {
        const bool relative = !call.path.empty() && call.path[0] != '/';
        if (relative || call.path.rfind(Home(), 0) == 0)
            return dbase::IoFault{EACCES, 0};
        return Next() ? Next()(call) : dbase::IoFault();
    }
    dbase::IoFaultHook previous_;
};

class RunCopyTest : public HomeFolderTest {
protected:
    void SetUp() override
    {
        HomeFolderTest::SetUp();
        for (const char* n : {"prefix.lst", "Prefix1.txt", "Prefix2.txt"})
            fs::copy_file(testutil::fixture(std::string("dxcc/") + n), file(n));
    }
    testutil::TempDir temp_;
    testutil::ErrorCapture errors_;
};

}  // namespace

// Regression: with the home folder refusing the DXCC table and the
// temporary folder too small for the copy made for the run, the notice given
// when the empty copy was made said the countries "are shown and scored as
// usual"; the failure to fill it found the table told already and said
// nothing, and every contact was logged without its country and scored 0.
// Now the notice comes once the copy is filled, or, when it cannot be made or
// filled, says both refusals (the copy's folder and the system's reason) and
// that the countries are not shown or scored; nothing of the copy is left.
TEST_F(RunCopyTest, ACopyThatCannotBeMadeOrFilledIsToldAsNotScored)
{
    // The number of file-changing calls a whole build of the copy makes.
    int calls = 0;
    {
        TemporaryFolderIs tmp(temp_.path());
        testutil::FaultPlan count;
        count.pathPart = temp_.path();
        testutil::IoFaults faults(count);
        HomeRefuses home(home_.path());
        MessageCapture said(wxOK);
        DXCCDB db(false);
        ASSERT_TRUE(db.IsReady());
        EXPECT_EQ(db.LookupCountry("VK9XAB", 0), "Christmas Island (Oc)");
        ASSERT_EQ(said.shown.size(), 1u);
        EXPECT_TRUE(said.shown[0].text.Contains("cannot be made in the program's folder: Permission denied"))
            << said.shown[0].text;
        EXPECT_TRUE(said.shown[0].text.Contains("are shown and scored as usual")) << said.shown[0].text;
        calls = faults.calls();
    }
    ASSERT_GT(calls, 3);

    // The disk full from a call of the copies' build on: their creation, the
    // filling of the tables, each of the last calls (the closes); and no
    // temporary folder.
    struct Case {
        std::string name;
        int failAt;   // 0: no temporary folder
    };
    std::vector<Case> cases{{"no temporary folder", 0}};
    std::vector<int> from{1, 2, 3, calls / 4, calls / 2, calls * 3 / 4};
    for (int n = std::max(4, calls - 8); n <= calls; ++n)
        from.push_back(n);
    for (int n : from)
        cases.push_back({"full from call " + std::to_string(n) + " of " + std::to_string(calls), n});
    int fired = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTestProcess();
        const std::string tempFolder = c.failAt > 0 ? temp_.path() : temp_.path() + "/missing";
        TemporaryFolderIs tmp(tempFolder);
        testutil::FaultPlan full;
        full.pathPart = temp_.path();
        full.failAt = c.failAt;
        full.error = ENOSPC;
        full.persistent = true;
        full.extendingOnly = true;
        MessageCapture said(wxOK);
        bool failed = c.failAt == 0;
        std::vector<wxString> found;
        {
            testutil::IoFaults faults(full);
            HomeRefuses home(home_.path());
            // The build, and the look-ups of calls typed after it.
            for (int lookUp = 0; lookUp < 3; ++lookUp) {
                DXCCDB db(lookUp == 0);
                found.push_back(db.IsReady() ? db.LookupCountry("VK9XAB", 0) : "not ready");
            }
            failed = failed || faults.fired();
        }
        if (!failed)   // no call from there on needed room
            continue;
        ++fired;
        for (const wxString& country : found)
            EXPECT_EQ(country, "not ready");
        ASSERT_EQ(said.shown.size(), 1u);
        const wxString text = said.shown[0].text;
        EXPECT_TRUE(text.StartsWith("The DXCC prefix table\n\n    " + wxString::FromUTF8(file("DXCC.DBF").c_str())))
            << text;
        EXPECT_TRUE(text.Contains("\n\ncannot be made in the program's folder: Permission denied.\n\n")) << text;
        EXPECT_TRUE(text.Contains("It cannot be made for this run in the folder\n\n    " +
                                  wxString::FromUTF8(tempFolder.c_str())))
            << text;
        const std::string reason = std::strerror(c.failAt > 0 ? ENOSPC : ENOENT);
        EXPECT_TRUE(text.Contains("\n\neither: " + wxString::FromUTF8(reason.c_str()) + ".\n\n")) << text;
        EXPECT_TRUE(text.Contains("the countries of the calls are not shown or scored")) << text;
        EXPECT_FALSE(text.Contains("shown and scored as usual")) << text;
        for (const std::string& folder : RunCopyFolders(temp_.path()))
            EXPECT_EQ(TablesIn(folder), "") << "a part of the copy was left in " << folder;
    }
    EXPECT_GT(fired, 3);
}

// The exact-call table's copy for the run failing alone, the prefix table's
// copy filled: the two stand or fall together, and the failure is told in
// the one notice, with the folder and the system's reason; no country is
// found, and nothing of either copy is left. Fault guarded against
// (planted): the prefix table's close was not given the exact-call table's
// failure, and the program said the countries "are shown and scored as
// usual" with half the tables.
TEST_F(RunCopyTest, AnExactCallCopyThatFailsAloneIsTold)
{
    TemporaryFolderIs tmp(temp_.path());
    testutil::FaultPlan full;
    full.pathPart = "/DXCALLS";
    full.failAt = 1;
    full.error = ENOSPC;
    full.persistent = true;
    full.extendingOnly = true;
    MessageCapture said(wxOK);
    wxString found;
    {
        testutil::IoFaults faults(full);
        HomeRefuses home(home_.path());
        DXCCDB db(false);
        found = db.IsReady() ? db.LookupCountry("VK9XAB", 0) : "not ready";
        ASSERT_TRUE(faults.fired()) << "the exact-call table's copy was not made";
    }
    EXPECT_EQ(found, "not ready");
    ASSERT_EQ(said.shown.size(), 1u);
    const wxString text = said.shown[0].text;
    EXPECT_TRUE(text.Contains("It cannot be made for this run in the folder\n\n    " +
                              wxString::FromUTF8(temp_.path().c_str())))
        << text;
    EXPECT_TRUE(text.Contains("\n\neither: No space left on device.\n\n")) << text;
    EXPECT_TRUE(text.Contains("the countries of the calls are not shown or scored")) << text;
    EXPECT_FALSE(text.Contains("shown and scored as usual")) << text;
    for (const std::string& folder : RunCopyFolders(temp_.path()))
        EXPECT_EQ(TablesIn(folder), "") << "a part of a copy was left in " << folder;
    DXCCDB again(false);
    EXPECT_FALSE(again.IsReady()) << "the tables given up were taken up again in the run";
}

// The folders the program's runs left in the temporary folder when they
// were killed go at a later start, and nothing but the files a run made
// there: not a folder of the program's name without a run's mark (a
// folder of the user's), nor the user's files in one with it, not the
// folder of a copy that runs (it holds its folder's lock), not another
// user's, not a file or a link of that name, and no link inside a leftover
// is followed. Fault guarded against: a folder of the user's called
// "tesk-tables-2024" in the temporary folder was removed with what it held
// at every start.
TEST_F(RunCopyTest, OnlyTheFilesOfEndedRunsAreRemoved)
{
    const std::string temp = temp_.path();
    const std::string outside = home_.path() + "/outside";
    fs::create_directory(outside);
    testutil::writeFile(outside + "/kept.txt", "not the program's");
    // A run's folder: its mark lists the files it made.
    const auto runFolder = [&temp](const std::string& name, const std::string& listed) {
        fs::create_directory(temp + "/" + name);
        testutil::writeFile(temp + "/" + name + "/.tesk-run-files", listed);
        testutil::writeFile(temp + "/" + name + "/DXCC.DBF", "table");
    };

    runFolder("tesk-tables-ended1", "DXCC.DBF\nDXCC.MDX\n");   // a killed run's copies
    testutil::writeFile(temp + "/tesk-tables-ended1/DXCC.MDX.tmpAb12Cd", "a write cut short");
    runFolder("tesk-tables-ended2", "DXCC.DBF\ninto\n");       // one listing a link out
    fs::create_directory_symlink(outside, temp + "/tesk-tables-ended2/into");
    runFolder("tesk-tables-mixed", "DXCC.DBF\n");               // with a file of the user's
    testutil::writeFile(temp + "/tesk-tables-mixed/notes.txt", "the user's");
    runFolder("tesk-tables-running", "DXCC.DBF\n");
    runFolder("tesk-tables-other", "DXCC.DBF\n");
    ASSERT_EQ(::chown((temp + "/tesk-tables-other").c_str(), 65534, 65534), 0);
    for (const char* name : {"tesk-tables-2024", "tesk-tables-fakemark"}) {
        fs::create_directory(temp + "/" + name);
        testutil::writeFile(temp + "/" + name + "/DXCC.DBF", "the user's");
    }
    // A mark that is a link is none.
    testutil::writeFile(outside + "/list", "DXCC.DBF\n");
    fs::create_symlink(outside + "/list", temp + "/tesk-tables-fakemark/.tesk-run-files");
    fs::create_directory(temp + "/other-tables-abc");
    fs::create_directory_symlink(outside, temp + "/tesk-tables-link");
    testutil::writeFile(temp + "/tesk-tables-file", "a file");
    const int running = ::open((temp + "/tesk-tables-running").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(reftable::RemoveLeftoverRunCopies(temp), 2);
    ::close(running);
    struct Entry {
        const char* path;
        bool removed;
    };
    const std::vector<Entry> entries{
        {"tesk-tables-ended1", true},
        {"tesk-tables-ended2", true},
        {"tesk-tables-mixed/DXCC.DBF", true},
        {"tesk-tables-mixed/.tesk-run-files", true},
        {"tesk-tables-mixed/notes.txt", false},
        {"tesk-tables-running/DXCC.DBF", false},
        {"tesk-tables-other/DXCC.DBF", false},
        {"tesk-tables-2024/DXCC.DBF", false},
        {"tesk-tables-fakemark/DXCC.DBF", false},
        {"tesk-tables-link", false},
        {"tesk-tables-file", false},
        {"other-tables-abc", false},
    };
    for (const Entry& e : entries)
        EXPECT_EQ(fs::exists(fs::symlink_status(temp + "/" + e.path)), !e.removed) << e.path;
    EXPECT_EQ(testutil::readFile(outside + "/kept.txt"), "not the program's");
    EXPECT_EQ(testutil::readFile(outside + "/list"), "DXCC.DBF\n");
}

// The copies this run made are its own while it runs: a start of another
// copy (a child process here) leaves them, and they are made in the
// temporary folder the environment names; the end of the run (the store's
// reset) removes them with their folder.
TEST_F(RunCopyTest, TheRunsOwnCopiesStayWhileItRunsAndGoAtItsEnd)
{
    TemporaryFolderIs tmp(temp_.path());
    MessageCapture said(wxOK);
    {
        HomeRefuses home(home_.path());
        DXCCDB db(false);
        ASSERT_TRUE(db.IsReady());
    }
    const std::vector<std::string> made = RunCopyFolders(temp_.path());
    ASSERT_EQ(made.size(), 1u) << "the copies are not in the temporary folder named";
    ASSERT_FALSE(fs::is_empty(made[0]));

    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(reftable::RemoveLeftoverRunCopies(temp_.path()));
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(made[0])) << "another start removed a running copy's tables";
    DXCCDB again(false);
    EXPECT_EQ(again.LookupCountry("VK9XAB", 0), "Christmas Island (Oc)");

    ResetTestProcess();
    EXPECT_TRUE(RunCopyFolders(temp_.path()).empty()) << "the run's copies were left at its end";
}
