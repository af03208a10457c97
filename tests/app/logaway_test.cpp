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
    void SetUp() override
    {
        WithContestLog<ProgramWithControls>::SetUp();
        refused = dir.path() + "/write-refused";
        full = dir.path() + "/disk-full";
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

    // The program's environment in which the contest folder's disk can fill
    // up: once `full` is there, a write that would make a file of the
    // folder longer fails with ENOSPC.
    std::vector<std::string> FillableDisk() const
    {
        return {std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_FAILWRITE_NAME=" + contest + "/",
                "TESK_FAILWRITE_SWITCH=" + full};
    }

    // The program's environment in which the backup log can be made
    // unchangeable (as chattr +i does): an open of it for writing then
    // fails with EPERM, and the change of its mode tells the program that
    // it changed under it.
    std::vector<std::string> RefusableBackupLog() const
    {
        return {std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_FAILOPEN_NAME=/TeskBck.DBF",
                "TESK_FAILOPEN_SWITCH=" + refused, "TESK_FAILOPEN_ERRNO=EPERM"};
    }
    void MakeBackupLogUnchangeable() const
    {
        testutil::writeFile(refused, "");
        testutil::run("chmod a-w '" + MirrorPath() + "'");
    }

    // Starts the program with `env` and logs a first contact, in the log
    // and its backup log. False when the test cannot go on (skipped, or
    // failed on the way).
    bool StartWithAContactLogged(const std::vector<std::string>& env)
    {
        StartWithControlsByName(env);
        if (HasFatalFailure() || IsSkipped())
            return false;
        Type("VK3ABC 59012\n", 20);
        EXPECT_TRUE(WaitLogged(1)) << "the first contact was not logged";
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return MirrorContacts() == 1; }))
            << "the first contact is not in the backup log";
        return !HasFailure();
    }

    std::string refused, full;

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

class LogRightsTakenBack : public FailureWhileTyping {};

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
    if (!StartWithAContactLogged(RefusableLog()))
        return;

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

// Regression: the station log's save ended on its own road: a contact the
// log refused because it could no longer be written left the error line
// empty (the other contests say why there), and the operator saw nothing
// under the fields but the notice that had come once. Its save now ends as
// every contest's does: each refused Enter says why on the error line, the
// entry is kept, and the Enter after the rights are given back stores it.
TEST_F(LogRightsTakenBack, TheStationLogSaysWhyOnTheErrorLine)
{
    CnfgRec rec = rdconfig::ForContest(ContestCode::SL, "VK5XYZ", "H F", " 20 m ", "SSB");
    ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
    contestName = "Station Log";
    StartWithControlsByName(RefusableLog());
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK3ABC 57", 20);
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }))
        << "the first contact was not logged";

    TakeRightsBack();
    Type("VK4XYZ 55", 20);
    Key("Return");
    EXPECT_FALSE(WaitForLabel("cannot be opened for writing").empty()) << "no notice";
    const std::string refusal = WaitForLabel("ERR: QSO not saved");
    EXPECT_EQ(refusal.rfind("ERR: QSO not saved - the log cannot be written: ", 0), 0u) << Listed(Labels("ERR"));
    EXPECT_NE(refusal.find("Dazizi.DBF"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("Permission denied"), std::string::npos) << refusal;
    ExpectKeyboardWithFrame("after the Enter refused");
    EXPECT_EQ(LogContacts(), 1u);

    GiveRightsBack();
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 2; }))
        << "the contact kept in the entry was not logged once the log could be written";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return Labels("ERR: QSO not saved").empty(); }))
        << "the refusal stayed on the error line after the contact was stored";
    CloseProgram();
    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].at("callSign"), "VK4XYZ");
    EXPECT_EQ(log[1].at("rptRcvd"), "55");
}

class BackupFailsWhileTyping : public FailureWhileTyping {};

// Regression: F9 and the next contact typed at once, into a backup folder
// that cannot be written: the "Backup Error!" box took the letters typed
// after it came up, the Space closed it unread, the rest went into the call
// field, and the contact was stored nowhere. Now the failure is told in a
// notice that takes no key, and each contact typed is stored as typed; the
// notice goes once a backup works.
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
    // The drive there again, a backup that works takes the notice away.
    testutil::run("mkdir -p '" + dir.path() + "/no-such-drive'");
    Key("F9");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        return !file4::findIgnoreCase(dir.path() + "/no-such-drive/Dazizi.CFG").empty();
    })) << "the backup did not run";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Labels("failed:").empty(); }))
        << "the notice of the failed backup stayed after a backup worked";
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

class DiskFillsWhileTyping : public FailureWhileTyping {};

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
    if (!StartWithAContactLogged(FillableDisk()))
        return;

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
    // The one notice of the full disk now tells of this contact.
    Key("Escape");
    Type("VK6ZZ 59014\n", 20);
    EXPECT_EQ(WaitForLabel("ERR: QSO not saved"), "ERR: QSO not saved - Dazizi.DBF: No space left on device");
    EXPECT_FALSE(WaitForLabel("VK6ZZ").empty()) << "the notice does not tell of the second contact";
    EXPECT_EQ(Labels("No space left on device").size(), 2u) << "one notice and the error line";
    EXPECT_TRUE(Labels("VK4XYZ").empty()) << "the notice of the first contact stayed";
    ExpectKeyboardWithFrame("after the second Enter");
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"VK6ZZ", "59", "59014", ""}));
    EXPECT_EQ(LogContacts(), 1u);
    // Room on the disk again: the Enter stores the contact kept, and the
    // notice that it was not saved goes with it.
    std::remove(full.c_str());
    Key("Return");
    EXPECT_TRUE(WaitLogged(2)) << "the contact kept was not stored once the disk had room";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Labels("No space left on device").empty(); }))
        << "the notice stayed after the contact was stored";
    CloseProgram();
}

// Regression: a contact refused on a full disk, and then the log's rights
// taken back: the notice of the full disk stayed beside the one that the
// log cannot be opened for writing, telling of a reason that no longer
// held. The log of the folder is one cause: the newer reason takes the
// notice's place.
TEST_F(DiskFillsWhileTyping, ANewerReasonForTheLogTakesTheNoticesPlace)
{
    std::vector<std::string> env = FillableDisk();
    const std::vector<std::string> log = RefusableLog();
    env.insert(env.end(), log.begin() + 1, log.end());
    if (!StartWithAContactLogged(env))
        return;

    testutil::writeFile(full, "");
    Type("VK4XYZ 59013\n", 20);
    EXPECT_FALSE(WaitForLabel("It is not saved; the entry is kept.").empty()) << "no notice of the full disk";
    TakeRightsBack();
    Key("Return");
    const std::string notice = WaitForLabel("cannot be opened for writing (Permission denied)");
    EXPECT_FALSE(notice.empty()) << "no notice of the log's rights";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Labels("No space left on device").empty(); }))
        << "the notice of the full disk stayed beside the newer one";
    ExpectKeyboardWithFrame("after the second refusal");
    EXPECT_EQ(LogContacts(), 1u);

    // Both mended: the contact kept is stored, and the notice goes.
    std::remove(full.c_str());
    GiveRightsBack();
    Key("Return");
    EXPECT_TRUE(WaitLogged(2)) << "the contact kept was not stored once the log could be written";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs,
                                  [&] { return Labels("cannot be opened for writing").empty(); }))
        << "the notice stayed after the contact was stored";
    CloseProgram();
}

}  // namespace

namespace {

// Notices of several causes standing at once at 800x620 (the frame's own
// size): the backup log that cannot be opened, a failed backup run, and the
// full disk that refuses the contacts typed; with four, the question the
// entry asks before a recalled contact is cleared too. With the desktop's
// text at its size and larger.
struct StandingCauses {
    int causes;
    const char* textSize;   // "" or the larger text's setting
};

class NoticesOverTheEntry : public FailureWhileTyping, public ::testing::WithParamInterface<StandingCauses> {
protected:
    // The label that shows the words holding `part` on a notice (never the
    // error line), and the notice's window that holds it: the window over
    // it in the program's tree.
    struct Words {
        std::string part;
        a11y::Control label, window;
    };
    std::vector<Words> NoticeWords(const std::vector<std::string>& parts, std::string* missing) const
    {
        const std::vector<a11y::Control> all = a11y::ControlsOf(program->pid());
        std::vector<Words> out;
        for (const std::string& part : parts) {
            size_t found = all.size();
            for (size_t i = 0; i < all.size() && found == all.size(); ++i)
                if (all[i].role == "label" && all[i].showing && all[i].name.find(part) != std::string::npos &&
                    all[i].name.rfind("ERR: ", 0) != 0)
                    found = i;
            if (found == all.size()) {
                *missing += "[" + part + "]";
                continue;
            }
            Words w{part, all[found], a11y::Control()};
            int depth = all[found].depth;
            for (size_t j = found; j-- > 0;)
                if (all[j].depth < depth) {
                    if (all[j].role == "window") {
                        w.window = all[j];
                        break;
                    }
                    depth = all[j].depth;
                }
            out.push_back(w);
        }
        return out;
    }
};

bool Meet(const a11y::Control& a, const a11y::Control& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Within(const a11y::Control& inner, const a11y::Control& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
std::string Where(const a11y::Control& c)
{
    return std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) + "x" + std::to_string(c.h);
}

// Regression: each contact refused on a full disk got a notice of its own
// (its call named), stacked down the window and, past the screen's edge,
// one exactly over the other; at 800x620 from the second refusal on they
// covered the entry fields and the error line, so that the operator typed
// into fields he could not see. Then, one notice for each cause, three
// causes at 800x620 stood one over another, the log's over most of the
// failed backup's words. Now every cause's words show whole, none under
// another notice, none over the entry fields or the error line; the full
// disk's goes once a contact is stored, the others stay while their causes
// last.
TEST_P(NoticesOverTheEntry, EveryCauseReadsWholeAndNoneOverAnotherOrTheEntry)
{
    testutil::writeFile(contest + "/backup.txt", dir.path() + "/no-such-drive\n5 Mins\nAutomatic\nnone\n");
    std::vector<std::string> env = FillableDisk();
    const std::vector<std::string> backupLog = RefusableBackupLog();
    env.insert(env.end(), backupLog.begin() + 1, backupLog.end());
    const bool question = GetParam().causes == 4;
    if (*GetParam().textSize)
        env.push_back(GetParam().textSize);
    if (!StartWithAContactLogged(env))
        return;

    // The backup log refused, a backup run failed, then the disk full.
    MakeBackupLogUnchangeable();
    Type("VK3ABD 59013\n", 20);
    ASSERT_TRUE(WaitLogged(2)) << "the second contact was not logged";
    EXPECT_FALSE(WaitForLabel("cannot be opened (Operation not permitted)").empty()) << "no notice of the backup log";
    std::vector<std::string> causes{"cannot be opened (Operation not permitted)", "The backup to",
                                    "No space left on device"};
    testutil::writeFile(full, "");
    Key("F9");
    const std::vector<std::string> calls{"VK2AA", "VK2AB", "VK2AC", "VK2AD", "VK2AE", "VK2AF", "VK2AG",
                                         "VK2AH", "VK2AI", "VK2AJ", "VK2AK", "VK2AL", "VK2AM", "VK2AN"};
    for (size_t i = 0; i < calls.size(); ++i) {
        Key("Escape");
        Type(calls[i] + " 590" + std::to_string(20 + i) + "\n", 12);
    }
    const std::string last = calls.back();
    EXPECT_TRUE(Labels(calls.front()).empty()) << "the notice of the first refusal stayed";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return !Labels(last).empty(); }))
        << "no notice tells of the last contact refused";
    EXPECT_EQ(Labels("No space left on device").size(), 2u) << "one notice and the error line";
    EXPECT_EQ(LogContacts(), 2u);
    ExpectKeyboardWithFrame("after the refusals");
    if (question) {
        // The entry cleared, the last contact logged recalled, and Esc: the
        // entry asks whether the recalled contact is to be lost.
        Key("Escape");
        Key("F2");
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
            return !EntryTexts().empty() && EntryTexts().front() == "VK3ABD";
        })) << "F2 did not recall the last contact";
        Key("Escape");
        causes.push_back("WARNING: Recalled QSO will be lost!");
    }

    // The entry fields and the error line, and the words of every cause
    // once all of them stand.
    std::vector<a11y::Control> keptClear;
    std::vector<Words> words;
    std::string missing;
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        missing.clear();
        words = NoticeWords(causes, &missing);
        keptClear.clear();
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if ((c.role == "text" && c.singleLine && c.showing && c.w > 0) ||
                (c.role == "label" && c.showing && c.name.rfind("ERR: ", 0) == 0))
                keptClear.push_back(c);
        return missing.empty();
    })) << "the words of a cause do not show: " << missing;
    EXPECT_GE(keptClear.size(), 4u) << "the entry fields and the error line were not found";
    a11y::Control frame;
    std::string frames;
    for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
        if (c.role == "frame") {
            frames += "[" + c.name + " " + Where(c) + "]";
            if (c.name.find("Contest:") != std::string::npos)
                frame = c;
        }
    EXPECT_GT(frame.w, 0) << "the frame was not found: " << frames;
    for (const Words& w : words) {
        SCOPED_TRACE(w.part);
        // Whole: within its notice, and the notice within the frame.
        EXPECT_GT(w.window.w, 0) << "no window holds the words";
        EXPECT_TRUE(Within(w.label, w.window)) << "the words at " << Where(w.label) << " are cut by their notice at "
                                               << Where(w.window);
        EXPECT_TRUE(Within(w.window, frame)) << "the notice at " << Where(w.window) << " is not over the frame at "
                                             << Where(frame);
        for (const a11y::Control& c : keptClear)
            EXPECT_FALSE(Meet(w.window, c)) << "the notice at " << Where(w.window) << " covers the " << c.role << " \""
                                            << c.name << c.text << "\" at " << Where(c);
        // Under no other notice, and over none of another's words.
        for (const Words& o : words) {
            if (&o == &w)
                continue;
            EXPECT_FALSE(Meet(w.label, o.label)) << "its words at " << Where(w.label) << " meet those of \"" << o.part
                                                 << "\" at " << Where(o.label);
            if (!Within(o.window, w.window) || !Within(w.window, o.window)) {
                EXPECT_FALSE(Meet(w.label, o.window))
                    << "its words at " << Where(w.label) << " lie under the notice of \"" << o.part << "\" at "
                    << Where(o.window);
            }
        }
    }

    // Room on the disk again: the contact kept is stored (with four, Esc
    // again lets the recalled contact go, and another is typed) and the
    // notice of the full disk goes; the others stay while their causes last.
    if (question)
        Key("Escape");
    std::remove(full.c_str());
    if (question)
        Type("VK7ZZ 59030\n", 20);
    else
        Key("Return");
    EXPECT_TRUE(WaitLogged(question ? 2 : 3)) << "the contact kept was not stored once the disk had room";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Labels("No space left on device").empty(); }))
        << "the notice of the full disk stayed after the contact was stored";
    EXPECT_EQ(Labels("The backup to").size(), 1u);
    EXPECT_EQ(Labels("cannot be opened (Operation not permitted)").size(), 1u);
    CloseProgram();
}

INSTANTIATE_TEST_SUITE_P(CausesAndTextSizes, NoticesOverTheEntry,
                         ::testing::Values(StandingCauses{3, ""}, StandingCauses{3, "GDK_DPI_SCALE=1.25"},
                                           StandingCauses{4, ""}, StandingCauses{4, "GDK_DPI_SCALE=1.25"}),
                         [](const ::testing::TestParamInfo<StandingCauses>& p) {
                             return std::string(p.param.causes == 3 ? "Three" : "Four") +
                                    (*p.param.textSize ? "Larger" : "Normal");
                         });

// The backup log made unchangeable while the program runs.
class BackupLogMadeUnchangeable : public FailureWhileTyping {};

// Regression: the backup log made unchangeable, and the next contact typed
// at once after an Enter: the contact went into the contest log, and the
// "Tesk Error!!" box that said the backup log could not take it was answered
// by the typed keys unread; the next contact was lost into it ("VK599012"
// left in the call field), and no word stayed. Now a notice names the backup
// log and the reason and stays until clicked, told once for the contacts
// that meet it; each contact typed is stored in the contest log.
TEST_F(BackupLogMadeUnchangeable, ToldInANoticeThatStaysAndEachContactTypedIsStored)
{
    if (!StartWithAContactLogged(RefusableBackupLog()))
        return;

    MakeBackupLogUnchangeable();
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
    // Clicked away, it stays away while the backup log stays as it is: the
    // next contact is stored without it. (The call typed after the Enter
    // shows once the program has handled the save.)
    Type("VK6ZZ 59015\nVK7", 20);
    ASSERT_TRUE(WaitLogged(4)) << "the contact typed after the notice was clicked away was not logged";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return EntryTexts().at(0) == "VK7"; }))
        << "the call typed after the Enter does not show";
    EXPECT_TRUE(Labels("cannot be opened (Operation not permitted)").empty())
        << "the notice clicked away came back at the next contact";
    Key("Escape");
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].at("callSign"), "VK4XYZ");
    EXPECT_EQ(log[1].at("nmbRcvd"), "013");
    EXPECT_EQ(log[2].at("callSign"), "VK5QQ");
    EXPECT_EQ(log[2].at("nmbRcvd"), "014");
    EXPECT_EQ(log[3].at("callSign"), "VK6ZZ");
}

// Regression: with the backup log unchangeable, the contest log changed by
// another program (opened afresh, as at a start) and then the backup log
// writable again: the fresh open told the backup log's failure a second
// time, in a notice of its own that no later save took back ("cannot take
// the contacts of the contest log that it lacks"), beside the standing one;
// once the backup log took contacts again, the first notice went, the
// second stayed, and the contacts stored meanwhile stayed out of the backup
// log until the next start. Now one notice stands for the backup log, in
// its newest words and with its own reason, and once the backup log can be
// written it takes what it lacks and the notice goes, before the close.
TEST_F(BackupLogMadeUnchangeable, OneNoticeStandsForItAndGoesOnceItHoldsTheLogAgain)
{
    if (!StartWithAContactLogged(RefusableBackupLog()))
        return;
    // Notices that name the backup log (the error line names its file only).
    const auto backupNotices = [this] { return Labels(MirrorPath()); };

    MakeBackupLogUnchangeable();
    Type("VK3AAC 59013\nVK3AAE 59014\n", 20);
    ASSERT_TRUE(WaitLogged(3)) << "a contact typed was not logged";
    EXPECT_FALSE(WaitForLabel("cannot be opened (Operation not permitted)").empty());
    EXPECT_EQ(MirrorContacts(), 1u);

    // Another program writes the contest log: the next use opens it afresh,
    // and finds the backup log lacking two of its contacts.
    testutil::run("touch '" + LogPath() + "'");
    Type("VK3AAF 59015\n", 20);
    ASSERT_TRUE(WaitLogged(4)) << "the contact typed after the log was opened afresh was not logged";
    std::string lacks = WaitForLabel("cannot take the contacts of the contest log that it lacks");
    EXPECT_FALSE(lacks.empty()) << "the fresh open did not tell the backup log's failure; shown: "
                                << Listed(backupNotices());
    // The notice wraps its lines where they are long.
    std::replace(lacks.begin(), lacks.end(), '\n', ' ');
    EXPECT_NE(lacks.find("that it lacks (Operation not permitted)"), std::string::npos)
        << "not with the backup log's own reason: " << lacks;
    EXPECT_EQ(backupNotices().size(), 1u) << "the backup log's one cause stands in several notices: "
                                          << Listed(backupNotices());
    ExpectKeyboardWithFrame("after the fresh open");

    // The backup log can be written again: the next contact reaches it, it
    // takes the three it lacks, and its notice goes.
    std::remove(refused.c_str());
    testutil::run("chmod u+w '" + MirrorPath() + "'");
    Type("VK3AAG 59016\n", 20);
    ASSERT_TRUE(WaitLogged(5)) << "the contact typed once the backup log was writable was not logged";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return MirrorContacts() == 5; }))
        << "the backup log holds " << MirrorContacts() << " of the log's 5 contacts before the close";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return backupNotices().empty(); }))
        << "a notice of the backup log stays: " << Listed(backupNotices());
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    const auto mirror = dbfread::ReadWithDbfread(MirrorPath());
    ASSERT_EQ(log.size(), 5u);
    ASSERT_EQ(mirror.size(), log.size());
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(mirror[i], log[i]) << "contact " << i + 1 << " of the backup log differs from the log's";
}

}  // namespace

namespace {

// The contest folder's drive fails to read while the program runs: a read
// of the log fails with EIO while the switch file exists.
class LogReadFailsWhileTyping : public FailureWhileTyping {
protected:
    void SetUp() override
    {
        FailureWhileTyping::SetUp();
        failing = dir.path() + "/read-fails";
    }
    std::vector<std::string> FailingReads() const
    {
        return {std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_FAILREAD_NAME=/Dazizi.DBF",
                "TESK_FAILREAD_SWITCH=" + failing};
    }
    std::string failing;
};

}  // namespace

// Regression: the Enter of a contact with the log's reads failing (a failing
// drive) brought up "Unknown database revision! Aborting!": no file, no
// reason, and nothing aborted. Now a notice that takes no key names the log
// and the system's reason, the Enter refuses on the error line and keeps
// the entry, and the first Enter once the log reads again stores the
// contact as typed; the notice then goes.
TEST_F(LogReadFailsWhileTyping, ToldWithTheReasonAndTheEntryIsStoredOnceReadable)
{
    StartWithControlsByName(FailingReads());
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK3ABC 59012\n", 20);
    ASSERT_TRUE(WaitLogged(1)) << "the first contact was not logged";

    testutil::writeFile(failing, "");
    Type("VK4XYZ 59013", 20);
    Key("Return");
    const std::string notice = WaitForLabel("cannot be read (");
    EXPECT_NE(notice.find(LogPath()), std::string::npos) << notice;
    EXPECT_NE(notice.find("(Input/output error)"), std::string::npos) << notice;
    EXPECT_TRUE(Labels("revision").empty()) << Listed(Labels("revision"));
    const std::string refusal = WaitForLabel("ERR: QSO not saved");
    EXPECT_NE(refusal.find("the log cannot be read: Dazizi.DBF: Input/output error"), std::string::npos) << refusal;
    ExpectKeyboardWithFrame("after the Enter refused");
    EXPECT_EQ(EntryTexts().empty() ? std::string() : EntryTexts().front(), "VK4XYZ") << Listed(EntryTexts());
    Key("Return");
    EXPECT_FALSE(WaitForLabel("ERR: QSO not saved").empty());
    EXPECT_EQ(Labels("cannot be read (").size(), 1u) << "the notice came again";

    std::remove(failing.c_str());
    Key("Return");
    EXPECT_TRUE(WaitLogged(2)) << "the contact kept in the entry was not logged once the log could be read";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Labels("cannot be read (").empty(); }))
        << "the notice stayed once the log could be read";
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].at("callSign"), "VK4XYZ");
    EXPECT_EQ(log[1].at("nmbRcvd"), "013");
}

namespace {

// F2 on a log that cannot be written. Faults guarded against: the notice
// came but no error line, and once the notice was clicked away F2 showed
// nothing at all.
TEST_F(LogRightsTakenBack, EachRecallItRefusesSaysWhyOnTheErrorLine)
{
    StartWithControlsByName(RefusableLog());
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK3ABC 59012\n", 20);
    ASSERT_TRUE(WaitLogged(1)) << "the first contact was not logged";

    TakeRightsBack();
    const std::string said = "ERR: QSO not recalled - the log cannot be written: Dazizi.DBF: Permission denied";
    Key("F2");
    EXPECT_FALSE(WaitForLabel("cannot be opened for writing").empty()) << "no notice";
    EXPECT_EQ(WaitForLabel("ERR: QSO not recalled"), said);
    ExpectKeyboardWithFrame("after the Recall refused");
    CloseNoticeByClick("cannot be opened for writing");
    // The entry cleared, its lines with it: the next F2 says it again.
    Key("Escape");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Labels("ERR: QSO not recalled").empty(); }))
        << "Esc did not clear the error line";
    Key("F2");
    EXPECT_EQ(WaitForLabel("ERR: QSO not recalled"), said) << "the second F2 said nothing";
    EXPECT_TRUE(Labels("cannot be opened for writing").empty()) << "the notice came again";
    ExpectKeyboardWithFrame("after the second Recall refused");
    EXPECT_EQ(LogContacts(), 1u);
    GiveRightsBack();
    CloseProgram();
    EXPECT_EQ(LogContacts(), 1u);
}

// The log the edit dialog stands on becomes one that cannot be written while
// the dialog is open.
class LogRefusedUnderTheEditDialog : public LogRightsTakenBack {
protected:
    // Some text field of the program's windows holds `text`.
    bool FieldHolds(const std::string& text) const
    {
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "text" && c.showing && c.text == text)
                return true;
        return false;
    }

    // A press that the log refuses: the box over the dialog, in the step's
    // words with the file and the reason, and nothing in the entry's words;
    // after its OK the dialog is in front again with the edit kept.
    void ExpectToldInTheDialog(const char* step, const std::string& file, const char* reason)
    {
        // The dialog's time-order question and the deletion's are answered Yes.
        const std::string box = BoxAfterQuestions({"Save Verification.", "QSO Delete"}, {"Tesk Error!!"}).id;
        ASSERT_FALSE(box.empty()) << "no box came over the dialog";
        const std::vector<std::string> texts = Labels(step);
        ASSERT_EQ(texts.size(), 1u) << "no box says \"" << step << "\"";
        EXPECT_NE(texts[0].find(file), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(reason), std::string::npos) << texts[0];
        EXPECT_TRUE(Labels("Log QSO").empty()) << "told in the entry's words";
        AnswerQuestion(box, "Return");
        EXPECT_FALSE(WaitForWindow("Edit  QSO").empty()) << "the dialog did not stay";
        EXPECT_TRUE(FieldHolds("BOB")) << "the edit was not kept";
    }
};

// Save QSO and Delete in the edit dialog, the log's rights taken back, then
// its folder renamed. Faults guarded against: nothing showed in the dialog
// (the button seemed to do nothing), the message went to a notice over the
// main window, behind the dialog, in the entry's words.
TEST_F(LogRefusedUnderTheEditDialog, SaveAndDeleteAreToldInTheDialogWhichKeepsTheEdit)
{
    StartWithControlsByName(RefusableLog());
    if (HasFatalFailure() || IsSkipped())
        return;
    LogThirtyContacts();
    if (HasFatalFailure())
        return;
    const std::string moved = dir.path() + "/moved";
    struct Way {
        const char* what;
        bool folderRenamed;   // else the log's rights go
        const char* reason;
    } ways[] = {
        {"the log's rights taken back", false, "Permission denied"},
        {"its folder renamed", true, "No such file or directory"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const std::string log = contest + "/Dazizi.DBF";
        ClickLoggedContact(1);
        PressInFrame("Edit  QSO");
        ASSERT_FALSE(WaitForWindow("Edit  QSO").empty()) << "the edit dialog did not open";
        if (way.folderRenamed)
            testutil::run("mv '" + contest + "' '" + moved + "'");
        else
            TakeRightsBack();
        Key("Tab Tab Tab Tab");   // to the name, its text selected
        Type("BOB", 30);
        Key("alt+s");
        ExpectToldInTheDialog("The edited contact cannot be written", log, way.reason);
        PressInDialog("Delete");
        ExpectToldInTheDialog("The deletion cannot be written", log, way.reason);
        // Cancel; the main window's next look in the log says it in its own
        // words.
        Key("Escape");
        EXPECT_TRUE(WaitGone("Edit  QSO"));
        Type("VK", 20);
        EXPECT_FALSE(WaitForLabel("Log QSO keeps").empty()) << "the main window was not told";
        Key("Escape");
        if (way.folderRenamed)
            testutil::run("mv '" + moved + "' '" + contest + "'");
        else
            GiveRightsBack();
        // A call typed looks in the log again: the notice goes, the contacts
        // come back.
        Type("VK", 20);
        Key("Escape");
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Labels("Log QSO keeps").empty(); }))
            << "the notice stayed once the log could be written";
        ASSERT_TRUE(WaitLogged(30)) << "the contacts did not come back";
    }
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    EXPECT_EQ(log.size(), 30u);
    for (const auto& r : log)
        EXPECT_NE(r.at("Name"), "BOB");
}

}  // namespace

namespace {

// The log's rights taken back and given again, then its disk filled: the
// next Enter cannot open the log afresh, whose index must be rebuilt on a
// disk with no room. Faults guarded against: the contact was refused with
// the error line empty, and once the disk had room again and contacts were
// stored, the notice that the log stays closed until its index is rebuilt
// stood on.
TEST_F(DiskFillsWhileTyping, TheClosedLogsNoticeGoesWithItsCauseAndTheRefusalSaysWhy)
{
    std::vector<std::string> env = FillableDisk();
    const std::vector<std::string> log = RefusableLog();
    env.insert(env.end(), log.begin() + 1, log.end());
    if (!StartWithAContactLogged(env))
        return;

    TakeRightsBack();
    Type("VK4XYZ 59013\n", 20);
    EXPECT_FALSE(WaitForLabel("cannot be opened for writing").empty()) << "no notice of the log's rights";
    GiveRightsBack();
    testutil::writeFile(full, "");
    Key("Return");
    const std::string refusal = WaitForLabel("ERR: QSO not saved");
    EXPECT_NE(refusal.find("No space left on device"), std::string::npos) << "the error line: \"" << refusal << "\"";
    EXPECT_EQ(LogContacts(), 1u);
    EXPECT_EQ(EntryTexts().empty() ? std::string() : EntryTexts().front(), "VK4XYZ") << "the entry was not kept";
    ExpectKeyboardWithFrame("after the Enter refused");

    // Room on the disk again: the contact kept is stored, and no notice of
    // the log stays.
    std::remove(full.c_str());
    Key("Return");
    EXPECT_TRUE(WaitLogged(2)) << "the contact kept was not stored once the disk had room";
    Type("VK5AAA 59014\n", 20);
    EXPECT_TRUE(WaitLogged(3)) << "the next contact was not stored";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        return Labels("stays closed").empty() && Labels("No space left on device").empty() &&
               Labels("cannot be opened for writing").empty();
    })) << "a notice of the log stayed after contacts were stored: "
        << Listed(Labels("The contest log")) << Listed(Labels("No space"));
    CloseProgram();

    const auto stored = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].at("callSign"), "VK4XYZ");
    EXPECT_EQ(stored[2].at("callSign"), "VK5AAA");
}

// F9 while the log is known to be unwritable (a contact refused for it):
// into a folder that takes the copies, and into one that no longer does.
// Regression: with nothing changed since the last backup (the log refused
// every contact), F9 with the backup folder unwritable copied nothing and
// said nothing, no notice and no error line.
TEST_F(LogRightsTakenBack, F9CopiesWhatIsOnTheDiskOrTellsItsFailure)
{
    const std::string drive = dir.path() + "/backup-drive";
    testutil::run("mkdir -p '" + drive + "'");
    testutil::writeFile(contest + "/backup.txt", drive + "\n5 Mins\nAutomatic\nnone\n");
    // The backup folder can be made one the program may not write: once the
    // link `locked` names it.
    const std::string locked = dir.path() + "/locked";
    std::vector<std::string> env = RefusableLog();
    env.front() += std::string(":") + TESK_NOWRITE_LIBRARY;
    env.push_back("TESK_NOWRITE_FOLDER=" + locked);
    if (!StartWithAContactLogged(env))
        return;

    TakeRightsBack();
    Type("VK4XYZ 59013\n", 20);
    EXPECT_FALSE(WaitForLabel("cannot be opened for writing").empty()) << "no notice of the log's rights";
    Key("F9");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        return !file4::findIgnoreCase(drive + "/Dazizi.DBF").empty();
    })) << "F9 made no backup of the log";
    const auto copied = dbfread::ReadWithDbfread(file4::findIgnoreCase(drive + "/Dazizi.DBF"));
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].at("callSign"), "VK3ABC");
    ExpectKeyboardWithFrame("after the backup");
    // Again, nothing changed since: the copies stand as they are.
    Key("F9");
    EXPECT_TRUE(WaitForLabel("The backup to").empty()) << "a backup with nothing to copy was told as failed";

    // The backup folder no longer writable either, nothing changed since
    // the last backup: told in a notice and on the error line.
    testutil::run("ln -s '" + drive + "' '" + locked + "'");
    Key("F9");
    // The notice's words wrap to its width: read them as one line.
    std::string notice = WaitForLabel("The backup to");
    std::replace(notice.begin(), notice.end(), '\n', ' ');
    EXPECT_NE(notice.find("backup-drive"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Permission denied"), std::string::npos) << notice;
    EXPECT_EQ(WaitForLabel("ERR: backup failed"), "ERR: backup failed - Permission denied");
    ExpectKeyboardWithFrame("after the failed backup");
    GiveRightsBack();
    CloseProgram();
}

}  // namespace
