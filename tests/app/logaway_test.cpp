// Failures found while the operator types, in the built program with real X
// keys typed at once: the contest log that can no longer be written (its
// rights taken back, the disk full), the backup log that can no longer be
// written, and a backup run that fails. Each is told in a notice that never
// takes the keyboard, the keys typed reach the entry fields in order, and
// the contact typed is stored once it can be. The program runs without the
// test's message log, so that a box would take the keyboard as it does for
// the operator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/dbfread.h"
#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

// Texts in brackets, one after another.
std::string Listed(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts)
        out += "[" + t + "]";
    return out;
}

class FailureWhileTyping : public WithContestLog<ProgramWithControls> {
protected:
    // The labels the program shows (in any of its windows) that hold `part`.
    std::vector<std::string> Labels(const std::string& part) const
    {
        std::vector<std::string> out;
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.showing && c.name.find(part) != std::string::npos)
                out.push_back(c.name);
        return out;
    }
    // Waits until the program shows a label holding `part`; its text ("" when
    // none came).
    std::string WaitForLabel(const std::string& part) const
    {
        std::string found;
        testutil::waitFor(15000, [&] {
            const std::vector<std::string> labels = Labels(part);
            found = labels.empty() ? std::string() : labels.front();
            return !found.empty();
        });
        return found;
    }

    // The frame is the active window and has the keyboard: no box took it.
    void ExpectKeyboardWithFrame(const char* when)
    {
        const std::string frame = frameWindow();
        EXPECT_EQ(ActiveWindow(), frame) << when << ": in front is \"" << NameOf(ActiveWindow()) << "\"";
        EXPECT_EQ(FocusWindow(), frame) << when << ": the keyboard is with \"" << NameOf(FocusWindow()) << "\"";
        EXPECT_TRUE(WindowNamed("Tesk Error!!").empty()) << when << ": a box came up";
    }

    // Clicks the notice that shows `part` and waits until it is gone.
    void CloseNoticeByClick(const std::string& part)
    {
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.showing && c.name.find(part) != std::string::npos) {
                testutil::run("xdotool mousemove " + std::to_string(c.centreX()) + " " +
                              std::to_string(c.centreY()) + " click 1");
                break;
            }
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Labels(part).empty(); }))
            << "a click did not close the notice";
    }
};

class LogRightsTakenBack : public FailureWhileTyping {
protected:
    void SetUp() override
    {
        FailureWhileTyping::SetUp();
        refused = dir.path() + "/write-refused";
    }

    // The program's environment in which the log's rights can be taken back.
    std::vector<std::string> RefusableLog() const
    {
        return {std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_FAILOPEN_NAME=/Dazizi.DBF",
                "TESK_FAILOPEN_SWITCH=" + refused};
    }
    // No process may open the log for writing from now on; the change of its
    // mode tells the program that the log changed under it.
    void TakeRightsBack() const
    {
        testutil::writeFile(refused, "");
        testutil::run("chmod a-w '" + LogPath() + "'");
    }
    void GiveRightsBack() const
    {
        std::remove(refused.c_str());
        testutil::run("chmod u+w '" + LogPath() + "'");
    }

    std::string refused;
};

// Regression: the first key of the next call opened the log afresh; that
// open could not rebuild the index of a log it could only read, and said so
// in a "Tesk Error!!" box that took the rest of the call, its Space pressing
// OK: "599013" landed in the call field, the grid and summary went blank,
// and no Enter stored the contact, not even once the log could be written
// again. Now a notice that takes no key names the log and the system's
// reason, each Enter refuses with the reason and keeps the entry, and the
// first Enter after the rights are given back stores the contact as typed.
// Meanwhile the totals and the contacts summary show nothing, and the notice
// goes by itself once the log can be written again. Faults guarded against:
// the totals kept showing the contacts of before ("QSOs 1 / Pnts. 2"), with
// the entry cleared the totals and summary showed the zeros of a log not
// read, and the notice stayed after the contact was stored.
TEST_F(LogRightsTakenBack, ToldWithoutTakingKeysAndTheEntryIsStoredOnceWritable)
{
    // The totals and the summary show: the labels of either that show.
    const auto totalsShown = [this] {
        std::vector<std::string> shown = Labels("QSOs");
        for (const std::string& s : Labels("Contacts Summary"))
            shown.push_back(s);
        return shown;
    };
    StartWithControlsByName(RefusableLog());
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK3ABC 59012\n", 20);
    ASSERT_TRUE(WaitLogged(1)) << "the first contact was not logged";

    TakeRightsBack();
    Type("VK4XYZ 59013", 20);
    Key("Return");
    const std::string notice = WaitForLabel("cannot be opened for writing");
    EXPECT_NE(notice.find(LogPath()), std::string::npos) << notice;
    EXPECT_NE(notice.find("Permission denied"), std::string::npos) << notice;
    const std::string refusal = WaitForLabel("ERR: QSO not saved");
    EXPECT_NE(refusal.find("Dazizi.DBF"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("Permission denied"), std::string::npos) << refusal;
    ExpectKeyboardWithFrame("after the Enter refused");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Labels("QSOs").empty(); }))
        << "the totals show while the log is closed";
    // A second Enter refuses again, with no second notice.
    Key("Return");
    EXPECT_FALSE(WaitForLabel("ERR: QSO not saved").empty());
    EXPECT_EQ(Labels("cannot be opened for writing").size(), 1u) << "the notice came again";
    EXPECT_EQ(LogContacts(), 1u);
    CloseNoticeByClick("cannot be opened for writing");
    ExpectKeyboardWithFrame("after the notice was clicked away");

    GiveRightsBack();
    Key("Return");
    EXPECT_TRUE(WaitLogged(2)) << "the contact kept in the entry was not logged once the log could be written";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return totalsShown().size() == 2; }))
        << "the totals and the summary did not come back once the log could be written";

    // Again, with the entry cleared while the log is closed, and the notice
    // left standing until the log can be written.
    TakeRightsBack();
    Type("VK5AAA 59014", 20);
    Key("Return");
    EXPECT_FALSE(WaitForLabel("cannot be opened for writing").empty()) << "no notice the second time";
    Key("Escape");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return totalsShown().empty(); }))
        << "the totals or the summary show while the log is closed";
    Type("VK5AAA 59014", 20);
    GiveRightsBack();
    Key("Return");
    EXPECT_TRUE(WaitLogged(3)) << "the contact was not logged once the log could be written";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Labels("cannot be opened for writing").empty(); }))
        << "the notice stayed once the log could be written and the contact was stored";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        const std::vector<std::string> totals = Labels("QSOs");
        return totals.size() == 1 && totals[0].find("\n   3 ") != std::string::npos;
    })) << "the totals do not show the three contacts";
    ExpectKeyboardWithFrame("after the notice went");
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].at("callSign"), "VK4XYZ");
    EXPECT_EQ(log[1].at("nmbRcvd"), "013");
    EXPECT_EQ(log[2].at("callSign"), "VK5AAA");
    EXPECT_EQ(log[2].at("nmbRcvd"), "014");
}

class BackupFailsWhileTyping : public FailureWhileTyping {};

// Regression: F9 and the next contact typed at once, into a backup folder
// that cannot be written: the "Backup Error!" box took the letters typed
// after it came up, the Space closed it unread, the rest went into the call
// field, and the contact was stored nowhere. Now the failure is told in a
// notice that takes no key, and each contact typed is stored as typed.
TEST_F(BackupFailsWhileTyping, TheFailureIsToldAndTheContactTypedIsStored)
{
    testutil::writeFile(contest + "/backup.txt", dir.path() + "/no-such-drive\n5 Mins\nAutomatic\nnone\n");
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    Key("F9");
    Type("VK3ABC 59012", 20);
    Key("Return");
    const std::string notice = WaitForLabel("failed:");
    EXPECT_NE(notice.find("The backup to"), std::string::npos) << notice;
    EXPECT_NE(notice.find("no-such-drive"), std::string::npos) << notice;
    ASSERT_TRUE(WaitLogged(1)) << "the contact typed after F9 was not logged";
    ExpectKeyboardWithFrame("after the failed backup");
    Type("VK4XYZ 59013\n", 20);
    ASSERT_TRUE(WaitLogged(2)) << "the next contact was not logged";
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].at("callSign"), "VK3ABC");
    EXPECT_EQ(log[0].at("nmbRcvd"), "012");
    EXPECT_EQ(log[1].at("callSign"), "VK4XYZ");
    EXPECT_EQ(log[1].at("nmbRcvd"), "013");
}

}  // namespace

namespace {

// The contest folder's disk fills up while the program runs: a write that
// would make a file of the folder longer fails with ENOSPC.
class DiskFillsWhileTyping : public FailureWhileTyping {
protected:
    void SetUp() override
    {
        FailureWhileTyping::SetUp();
        full = dir.path() + "/disk-full";
    }
    std::vector<std::string> FillableDisk() const
    {
        return {std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_FAILWRITE_NAME=" + contest + "/",
                "TESK_FAILWRITE_SWITCH=" + full};
    }
    std::string full;
};

// Regression: on a full disk, the Enter of a contact and the next contact
// typed straight after it: the "Tesk Error!!" box ("... (No space left on
// device). It is not saved; the entry is kept.") came up under the typed
// keys and was answered by them unread; the next contact went into it, two
// of its digits into the kept received field, and nothing on the screen said
// the disk was full. Now a notice that takes no key says so, the error line
// gives the reason, the entry is kept, and the keys typed after the Enter
// land in the entry fields as they would with no message at all.
TEST_F(DiskFillsWhileTyping, TheFullDiskIsToldWithoutTakingTheKeysTypedAfterTheEnter)
{
    StartWithControlsByName(FillableDisk());
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK3ABC 59012\n", 20);
    ASSERT_TRUE(WaitLogged(1)) << "the first contact was not logged";

    testutil::writeFile(full, "");
    Type("VK4XYZ 59013\nVK5QQ 5", 20);
    const std::string notice = WaitForLabel("No space left on device");
    EXPECT_NE(notice.find("VK4XYZ"), std::string::npos) << notice;
    EXPECT_NE(notice.find("It is not saved; the entry is kept."), std::string::npos) << notice;
    ExpectKeyboardWithFrame("after the Enter refused");
    // The Enter refused the contact with the keyboard in the received field,
    // where it stays: of the keys typed after it the field takes the digit
    // and refuses the letters, and the Space takes the last digit on to the
    // call field, as with no message at all. (The keys typed there let the
    // refreshes write the error line again.)
    const std::vector<std::string> kept{"VK4XYZ5", "59", "590135", ""};
    std::vector<std::string> now;
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        now = EntryTexts();
        return now == kept;
    })) << "the entry fields hold " << Listed(now);
    EXPECT_EQ(LogContacts(), 1u);
    // The entry cleared and another contact typed, the disk still full:
    // refused with the reason on the error line, and kept.
    Key("Escape");
    Type("VK6ZZ 59014\n", 20);
    EXPECT_EQ(WaitForLabel("ERR: QSO not saved"), "ERR: QSO not saved - Dazizi.DBF: No space left on device");
    EXPECT_EQ(Labels("No space left on device").size(), 3u) << "two notices and the error line";
    ExpectKeyboardWithFrame("after the second Enter");
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"VK6ZZ", "59", "59014", ""}));
    EXPECT_EQ(LogContacts(), 1u);
    CloseProgram();
}

}  // namespace

namespace {

// The backup log made unchangeable while the program runs (as chattr +i
// does): an open of it for writing fails with EPERM, and the change of its
// mode tells the program that it changed under it.
class BackupLogMadeUnchangeable : public FailureWhileTyping {
protected:
    void SetUp() override
    {
        FailureWhileTyping::SetUp();
        refused = dir.path() + "/backup-unchangeable";
    }
    std::vector<std::string> RefusableBackupLog() const
    {
        return {std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_FAILOPEN_NAME=/TeskBck.DBF",
                "TESK_FAILOPEN_SWITCH=" + refused, "TESK_FAILOPEN_ERRNO=EPERM"};
    }
    void MakeUnchangeable() const
    {
        testutil::writeFile(refused, "");
        testutil::run("chmod a-w '" + MirrorPath() + "'");
    }
    std::string refused;
};

// Regression: the backup log made unchangeable, and the next contact typed
// at once after an Enter: the contact went into the contest log, and the
// "Tesk Error!!" box that said the backup log could not take it was answered
// by the typed keys unread; the next contact was lost into it ("VK599012"
// left in the call field), and no word stayed. Now a notice names the backup
// log and the reason and stays until clicked, told once for the contacts
// that meet it; each contact typed is stored in the contest log.
TEST_F(BackupLogMadeUnchangeable, ToldInANoticeThatStaysAndEachContactTypedIsStored)
{
    StartWithControlsByName(RefusableBackupLog());
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK3ABC 59012\n", 20);
    ASSERT_TRUE(WaitLogged(1)) << "the first contact was not logged";
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return MirrorContacts() == 1; }));

    MakeUnchangeable();
    Type("VK4XYZ 59013\nVK5QQ 59014\n", 20);
    ASSERT_TRUE(WaitLogged(3)) << "a contact typed after the Enter was not logged";
    const std::string notice = WaitForLabel("cannot be opened (Operation not permitted)");
    EXPECT_NE(notice.find(MirrorPath()), std::string::npos) << notice;
    EXPECT_NE(notice.find("is saved in the contest log"), std::string::npos) << notice;
    const std::string line = WaitForLabel("ERR: QSO saved");
    EXPECT_EQ(line, "ERR: QSO saved; TeskBck.DBF cannot be opened: Operation not permitted");
    ExpectKeyboardWithFrame("after the contacts were stored");
    EXPECT_EQ(Labels("cannot be opened (Operation not permitted)").size(), 1u) << "told more than once";
    EXPECT_EQ(EntryTexts().at(0), "") << "keys were left in the call field";
    EXPECT_EQ(MirrorContacts(), 1u);
    CloseNoticeByClick("cannot be opened (Operation not permitted)");
    ExpectKeyboardWithFrame("after the notice was clicked away");
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].at("callSign"), "VK4XYZ");
    EXPECT_EQ(log[1].at("nmbRcvd"), "013");
    EXPECT_EQ(log[2].at("callSign"), "VK5QQ");
    EXPECT_EQ(log[2].at("nmbRcvd"), "014");
}

}  // namespace
