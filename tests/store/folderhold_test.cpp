#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "logdb_testkit.h"
#include "platform/dbase/dbase.h"
#include "store/folderhold.h"
#include "support/testutil.h"

// Run once, by the next flock of this process, before it locks: the moment
// between a taker's open of a lock file and its lock.
std::function<void()> BeforeNextFlock;

extern "C" int flock(int fd, int operation) noexcept
{
    using Flock = int (*)(int, int);
    static const Flock real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
    if (BeforeNextFlock) {
        const std::function<void()> act = std::move(BeforeNextFlock);
        BeforeNextFlock = nullptr;
        act();
    }
    return real(fd, operation);
}

namespace {

using testutil::TempDir;

// A child process that does `start` (which answers whether it did what it
// was asked), then waits until the object goes and does `end`.
class Child {
public:
    Child(const std::function<bool()>& start, const std::function<void()>& end = {})
    {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            const char did = start();
            (void)!::write(ready[1], &did, 1);
            char c;
            (void)!::read(done[0], &c, 1);
            if (end)
                end();
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        done_ = done[1];
        char c = 0;
        did_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c;
        ::close(ready[0]);
    }
    ~Child()
    {
        if (done_ >= 0)
            ::close(done_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool did() const { return did_; }

private:
    pid_t pid_ = -1;
    int done_ = -1;
    bool did_ = false;
};

// Another process that deletes the file `path` and makes it again, holding
// the lock on the new file (when `hold`) until the object goes.
class Remaker {
public:
    Remaker(const std::string& path, bool hold)
        : child_([path, hold] {
              ::unlink(path.c_str());
              const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
              return fd >= 0 && (!hold || ::flock(fd, LOCK_EX | LOCK_NB) == 0);
          })
    {
    }
    bool made() const { return child_.did(); }

private:
    Child child_;
};

// Runs `ask` in a child process as the user "nobody" and returns what it
// answered (-1 when the child could not run as that user). The test
// process holds no folder when it asks: a child would inherit the hold.
template <typename Ask>
int AsAnotherUser(Ask ask)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(255);
        ::_exit(ask());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// A copy of this user's that holds `folder` in a child process until the
// object goes.
class FirstCopy {
public:
    explicit FirstCopy(const std::string& folder)
        : child_([folder] { return HoldContestFolder(wxString::FromUTF8(folder.c_str())) == FolderHoldResult::Held; },
                 [] { ReleaseContestFolder(); })
    {
    }
    bool held() const { return child_.did(); }

private:
    Child child_;
};

int HoldAnswer(const std::string& folder)
{
    return static_cast<int>(HoldContestFolder(wxString::FromUTF8(folder.c_str())));
}

}  // namespace

// The folder this copy holds, named another way (a doubled or trailing '/',
// a symbolic link to it), is still this copy's: asking to hold it again
// keeps the hold, and it is not in use by another copy. Before, the names
// were compared as text, and the second open of the lock file met this
// copy's own lock.
TEST(FolderHold, TheHeldFolderByAnotherNameIsOurs)
{
    TempDir base;
    const std::string folder = base.file("c");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string link = base.file("link");
    ASSERT_EQ(::symlink(folder.c_str(), link.c_str()), 0);
    ASSERT_EQ(HoldContestFolder(wxString::FromUTF8(folder.c_str())), FolderHoldResult::Held);

    for (const std::string& name : {base.path() + "//c", folder + "/", link, link + "/"}) {
        const wxString n = wxString::FromUTF8(name.c_str());
        EXPECT_FALSE(FolderHeldElsewhere(n)) << name;
        EXPECT_EQ(HoldContestFolder(n), FolderHoldResult::Held) << name;
    }
    // The hold is the one it was: another open of the lock file is refused.
    const int other = ::open((folder + "/" + FolderHoldFileName).c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
    ReleaseContestFolder();
    EXPECT_NE(::access((folder + "/" + FolderHoldFileName).c_str(), F_OK), 0) << "the lock file stayed";
}

// A copy run by another user over the same folder (a shared disk) opens the
// lock file this copy made: it is told the folder is held, not that no lock
// can be made there (after which it went on to the tables the first copy
// has open). A lock file another user left behind, not open to all, is
// still taken once nobody holds it.
TEST(FolderHold, AnotherUsersCopySeesTheHold)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's copy needs a run as root";
    TempDir base;
    const std::string folder = base.file("c");
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(base.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string lock = folder + "/" + FolderHoldFileName;

    {
        const FirstCopy first(folder);
        ASSERT_TRUE(first.held());
        struct stat st {};
        ASSERT_EQ(::stat(lock.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666u) << "the lock file is not open to all";
        EXPECT_EQ(AsAnotherUser([&] { return HoldAnswer(folder); }),
                  static_cast<int>(FolderHoldResult::HeldElsewhere));
        EXPECT_EQ(AsAnotherUser([&] { return FolderHeldElsewhere(wxString::FromUTF8(folder.c_str())) ? 1 : 0; }),
                  1);
    }
    ASSERT_NE(::access(lock.c_str(), F_OK), 0) << "the first copy left its lock file";

    // Left by a crashed run, writable by its owner alone.
    const int left = ::open(lock.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(left, 0);
    ASSERT_EQ(::fchmod(left, 0644), 0);
    ::close(left);
    EXPECT_EQ(AsAnotherUser([&] { return HoldAnswer(folder); }), static_cast<int>(FolderHoldResult::Held));
}

// Another process deletes the lock file and makes it again between this
// copy's open of the file and its lock (a holder letting go and another copy
// starting): the lock this copy gets is on a file no longer named there. It
// is taken again on the file now named: refused while the new one is held,
// this copy's once it is free. Checked by the file itself, not by the lock:
// a lock on the old file would leave two copies each holding "the" lock.
TEST(FolderHold, TheLockIsTakenOnTheFileNowNamed)
{
    for (const bool newOneHeld : {true, false}) {
        SCOPED_TRACE(newOneHeld ? "the new file held" : "the new file free");
        TempDir dir;
        const std::string path = dir.file(FolderHoldFileName);
        testutil::writeFile(path, "");   // left by a run that ended
        std::unique_ptr<Remaker> other;
        BeforeNextFlock = [&] { other = std::make_unique<Remaker>(path, newOneHeld); };
        bool elsewhere = false;
        const int fd = TakeLockFile(path, true, &elsewhere);
        BeforeNextFlock = nullptr;
        ASSERT_TRUE(other && other->made()) << "the file was not made again between the open and the lock";
        if (newOneHeld) {
            EXPECT_EQ(fd, -1) << "a lock was taken on the deleted file";
            EXPECT_TRUE(elsewhere);
        } else {
            ASSERT_GE(fd, 0);
            struct stat held {}, named {};
            ASSERT_EQ(::fstat(fd, &held), 0);
            ASSERT_EQ(::stat(path.c_str(), &named), 0);
            EXPECT_EQ(held.st_ino, named.st_ino) << "the lock is on the deleted file";
            ::close(fd);
        }
    }
}

// Regression: another copy starting over the folder looks whether it is held
// by taking a shared lock on its lock file for an instant; a copy taking its
// lock at that instant was refused it and told the folder was in use.
TEST(FolderHold, TheLockOutlastsAnotherCopysBriefLook)
{
    TempDir dir;
    const std::string path = dir.file(FolderHoldFileName);
    testutil::writeFile(path, "");
    const int look = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(look, 0);
    ASSERT_EQ(::flock(look, LOCK_SH | LOCK_NB), 0);
    std::thread lookEnds([look] {
        ::usleep(5000);
        ::close(look);
    });
    bool elsewhere = false;
    const int fd = TakeLockFile(path, true, &elsewhere);
    lookEnds.join();
    EXPECT_GE(fd, 0) << "the lock was refused for a look";
    EXPECT_FALSE(elsewhere);
    if (fd >= 0)
        ::close(fd);
}

// Another copy that has the folder's log open holds the folder even where it
// made no lock file (a lock file that is a folder, here): asking to hold it,
// or whether another holds it, says so, and the lock file is left as it is.
// The log this copy has open itself (taken exclusively by the table library,
// in this process) holds nothing against it.
TEST(FolderHold, ALogAnotherCopyHasOpenHoldsTheFolder)
{
    TempDir base;
    const std::string folder = base.file("c");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((folder + "/" + FolderHoldFileName).c_str(), 0755), 0);
    {
        CODE4 c4;
        const FIELD4INFO fields[] = {{"K", 'C', 1, 0, 0}, {nullptr, 0, 0, 0, 0}};
        DATA4* d = d4create(&c4, (folder + "/Dazizi").c_str(), fields, nullptr);
        ASSERT_NE(d, nullptr);
        d4close(d);
    }
    const wxString name = wxString::FromUTF8(folder.c_str());
    const std::string log = file4::findIgnoreCase(folder + "/Dazizi.DBF"), mirror = folder + "/TeskBck.DBF";
    ASSERT_FALSE(log.empty());
    for (const std::string& table : {log, mirror}) {
        SCOPED_TRACE(table);
        if (table == mirror) {
            ASSERT_EQ(::rename(log.c_str(), mirror.c_str()), 0);
        }
        const int other = ::open(table.c_str(), O_RDWR);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        EXPECT_TRUE(FolderHeldElsewhere(name));
        EXPECT_EQ(HoldContestFolder(name), FolderHoldResult::HeldElsewhere);
        ::close(other);
        EXPECT_FALSE(FolderHeldElsewhere(name));
        EXPECT_EQ(HoldContestFolder(name), FolderHoldResult::NotHeld);
    }

    CODE4 own;
    own.accessMode = 1;
    DATA4* d = d4open(&own, (folder + "/TeskBck").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(FolderHeldElsewhere(name));
    EXPECT_EQ(HoldContestFolder(name), FolderHoldResult::NotHeld);
    d4close(d);
    struct stat st {};
    ASSERT_EQ(::stat((folder + "/" + FolderHoldFileName).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// The copy moves from the folder it holds to one where no lock file can be
// made (here "TeskLog.Loc" is a folder): the folder it leaves is let go, its
// lock file gone and its lock free for another copy. Fault guarded against:
// the copy kept the lock of the folder it had left for the rest of its run,
// and another copy over that folder was told it is in use by another copy.
TEST(FolderHold, AFolderLeftForOneWithoutALockFileIsLetGo)
{
    TempDir base;
    const std::string left = base.file("a"), taken = base.file("b");
    ASSERT_EQ(::mkdir(left.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(taken.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((taken + "/" + FolderHoldFileName).c_str(), 0755), 0);
    ASSERT_EQ(HoldContestFolder(wxString::FromUTF8(left.c_str())), FolderHoldResult::Held);

    EXPECT_EQ(HoldContestFolder(wxString::FromUTF8(taken.c_str())), FolderHoldResult::NotHeld);
    const std::string lock = left + "/" + FolderHoldFileName;
    EXPECT_NE(::access(lock.c_str(), F_OK), 0) << "the lock file of the folder left stayed";
    bool elsewhere = false;
    const int fd = TakeLockFile(lock, true, &elsewhere);
    EXPECT_GE(fd, 0) << "the folder left is still held";
    EXPECT_FALSE(elsewhere);
    if (fd >= 0) {
        ::unlink(lock.c_str());
        ::close(fd);
    }
    ReleaseContestFolder();
}

// A copy that holds a folder where no lock file can be made (here
// "TeskLog.Loc" is a folder) guards its log and backup log for as long as the
// folder is its own, though the table library has them closed (its
// configuration dialog showing another folder): another copy is told the
// folder is in use. The guard follows a log replaced since the hold began
// (a pack, a rebuild) once the store lets its tables go, and goes with the
// hold. Fault guarded against: the folder was held only while its tables
// were open, and a second copy opened it while the first copy's dialog
// showed another folder.
TEST(FolderHold, AFolderWithoutALockFileStaysHeldWithItsTablesClosed)
{
    TempDir base;
    const std::string folder = base.file("c");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((folder + "/" + FolderHoldFileName).c_str(), 0755), 0);
    const auto make = [&folder](const std::string& name) {
        CODE4 c4;
        const FIELD4INFO fields[] = {{"K", 'C', 1, 0, 0}, {nullptr, 0, 0, 0, 0}};
        DATA4* d = d4create(&c4, (folder + "/" + name).c_str(), fields, nullptr);
        if (d)
            d4close(d);
        return d != nullptr;
    };
    ASSERT_TRUE(make("Dazizi"));
    ASSERT_TRUE(make("TeskBck"));
    const wxString name = wxString::FromUTF8(folder.c_str());
    const std::string log = file4::findIgnoreCase(folder + "/Dazizi.DBF");
    ASSERT_FALSE(log.empty());

    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "the tables replaced during the hold" : "the tables as held");
        {
            const Child first([&] {
                if (HoldContestFolder(name) != FolderHoldResult::NotHeld || !HoldsContestFolder(name))
                    return false;
                if (replaced) {
                    // Each made again under a name of its own and moved over
                    // the one held, as a pack leaves it.
                    for (const char* table : {"Dazizi", "TeskBck"}) {
                        const std::string path = file4::findIgnoreCase(folder + "/" + table + ".DBF");
                        if (!make("New") ||
                            ::rename(file4::findIgnoreCase(folder + "/New.DBF").c_str(), path.c_str()) != 0)
                            return false;
                    }
                    KeepHeldFolderGuarded(name);
                }
                return true;
            },
                              [] { ReleaseContestFolder(); });
            ASSERT_TRUE(first.did());
            EXPECT_TRUE(FolderHeldElsewhere(name));
            EXPECT_EQ(HoldContestFolder(name), FolderHoldResult::HeldElsewhere);
        }
        EXPECT_FALSE(FolderHeldElsewhere(name)) << "the hold outlived the copy";
    }

    // This copy's own guard holds nothing against it.
    EXPECT_EQ(HoldContestFolder(name), FolderHoldResult::NotHeld);
    EXPECT_TRUE(HoldsContestFolder(name));
    EXPECT_FALSE(FolderHeldElsewhere(name));
    CODE4 own;
    own.accessMode = 1;
    DATA4* d = d4open(&own, (folder + "/Dazizi").c_str());
    EXPECT_NE(d, nullptr);
    if (d)
        d4close(d);
    ReleaseContestFolder();
    EXPECT_FALSE(HoldsContestFolder(name));
}

// The same hold through the log store: the folder's log held without a lock
// file, its backup log made by the first open and the log replaced by a pack,
// then the store's close. The close takes the guards on the files as now
// named, so another copy is told the folder is in use while this copy's
// tables are closed. Fault guarded against (planted): the close no longer
// took the guards again, they stayed on the log the pack replaced, and the
// folder passed for free.
TEST(FolderHold, TheStoresCloseGuardsTheTablesAPackReplaced)
{
    TempDir base;
    const std::string folder = base.file("d");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((folder + "/" + FolderHoldFileName).c_str(), 0755), 0);
    const wxString name = wxString::FromUTF8(folder.c_str());
    {
        const Child first([&] {
            // A log of one contact and no backup log, as another program left it.
            OpenLogDB(name, "test");
            if (!LogTable || !logdbtest::AddContact("VK3ABC", "20260101", "01:00:00 ", 1001))
                return false;
            CloseAllTables();
            logstore::RemoveFile(folder + "/TeskBck.DBF");
            LogDbFolder.clear();
            const std::string before = file4::findIgnoreCase(folder + "/Dazizi.DBF");
            struct stat held {};
            if (before.empty() || ::stat(before.c_str(), &held) != 0)
                return false;
            if (HoldContestFolder(name) != FolderHoldResult::NotHeld)
                return false;
            OpenLogDB(name, "TeskFrame::OnInit");
            if (!LogTable || !PackLogDB(name))
                return false;
            OpenLogDB(name, "test");
            CloseAllTables();
            // The pack made the log anew and the open made the backup log.
            struct stat now {};
            return ::stat(file4::findIgnoreCase(folder + "/Dazizi.DBF").c_str(), &now) == 0 &&
                   now.st_ino != held.st_ino && !file4::findIgnoreCase(folder + "/TeskBck.DBF").empty();
        },
                          [] { ReleaseContestFolder(); });
        ASSERT_TRUE(first.did()) << "the log could not be made, opened and packed";
        EXPECT_TRUE(FolderHeldElsewhere(name)) << "the folder passed for free once its tables were closed";
        EXPECT_EQ(HoldContestFolder(name), FolderHoldResult::HeldElsewhere);
    }
    EXPECT_FALSE(FolderHeldElsewhere(name)) << "the hold outlived the copy";
}
