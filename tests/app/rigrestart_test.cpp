// The restart of rig control after a contest change, in the built program
// with real X keys, while the radio's server is gone: the operator types
// contacts with a contester's pauses from the moment the configuration is
// saved, and no window takes the keyboard from the main window meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../store/logdb_testkit.h"
#include "support/dbfread.h"
#include "support/programcontrols.h"
#include "support/rigctld.h"

namespace {

using namespace programrun;

class RigRestart : public ProgramWithControls {
protected:
    void SetUp() override
    {
        ProgramWithControls::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* tool : {"rigctld", "rigctl"})
            if (!testutil::haveProgram(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh)";
        // The program starts in QRP Day; a second folder holds a Remembrance
        // Day contest, chosen later in the configuration dialog.
        CnfgRec qrp = rdconfig::ForContest(ContestCode::QP, "VK5XYZ", "Single-Op/All Modes", " 80 m ", "SSB");
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), qrp));
        contestName = "QRP Day";
        rd = dir.path() + "/rd";
        testutil::run("mkdir -p '" + rd + "'");
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(rd.c_str()), rdconfig::Record()));
    }

    // The contacts of the Remembrance Day folder's log.
    size_t RdContacts() const
    {
        const std::string path = file4::findIgnoreCase(rd + "/Dazizi.DBF");
        return path.empty() ? 0 : logdbtest::LiveRecords(logdbtest::ReadDbf(path)).size();
    }

    // The window with the keyboard, by its name when it is not the frame.
    std::string KeyboardWith() const
    {
        const std::string focus = FocusWindow();
        return focus == frameWindow() ? std::string("the frame") : "\"" + NameOf(focus) + "\" (" + focus + ")";
    }

    testutil::Rigctld rig;
    std::string rd;
};

}  // namespace

// Regression: rig control on, its server gone, and the contest changed: the
// restart ran from a timer once the entry was in use, waited there for a rig,
// then opened "Rig Settings", whose port field took the contacts typed, and
// after it "Rig Status Error! ... Try again?", answered by the keys typed;
// its Yes opened the settings again, a loop. Now the restart takes no
// keyboard: it tells that no rig answers in a notice that takes no key, with
// the way to the settings, every contact typed is stored whole, and the
// notice goes once the rig answers again.
TEST_F(RigRestart, NoWindowTakesTheKeysTypedForTheEntry)
{
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.Set({"F", "3550000", "M", "CW", "0"}));
    testutil::writeFile(home + "/.Tesk3", testutil::readFile(home + "/.Tesk3") + "[Rig1]\nModel=2\nPort=" +
                                              rig.address() + "\n[Rig2]\nModel=0\n");
    StartWithControlsByName();
    if (IsSkipped() || HasFatalFailure())
        return;

    // Rig control started by the operator, with the radio there.
    SaveConfig([this] {
        PressInDialog("Start Omni-Rig");
        Find("push button", "Stop Omni-Rig");
    });
    if (HasFatalFailure())
        return;
    Find("radio button", "Rig1");   // the frame follows the radio
    ASSERT_TRUE(WindowNamed("Rig Settings").empty());

    // The server gone, and the Remembrance Day folder chosen: saved, the
    // contest's set-up restarts rig control, and the contacts are typed as
    // soon as the frame has the keyboard again.
    rig.Kill();
    OpenFolderChooser();
    if (HasFatalFailure())
        return;
    ChooseFolder(rd);
    ASSERT_TRUE(WaitGone("Select Contest Folder")) << "the chooser stayed";
    ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the configuration dialog did not come back";
    PressInDialog("Save Config");
    contestName = "Remembrance Day";
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] {
        const std::string frame = frameWindow();
        return !frame.empty() && ActiveWindow() == frame && FocusWindow() == frame;
    })) << "the frame of the contest chosen did not get the keyboard";

    // Contacts with pauses of 0.3 to 1 s between them: 24 over some 20 s,
    // past the restart and its wait for the radio; then, once the notice
    // tells that no rig answers, three more under it. After each, the frame
    // has the keyboard.
    std::vector<std::string> calls;
    const auto typeContact = [&] {
        const size_t i = calls.size();
        const std::string call = "VK3Q" + std::string(1, char('A' + i / 26)) + std::string(1, char('A' + i % 26));
        Type(call + " 59" + std::to_string(101 + i) + "\n", 15);
        calls.push_back(call);
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + (i * 7) % 8 * 100));
        const std::string with = KeyboardWith();
        EXPECT_EQ(with, "the frame") << "contact " << i + 1 << " typed: the keyboard went to another window";
        return with == "the frame";
    };
    for (int i = 0; i < 24; ++i)
        if (!typeContact())
            return;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return !Labels("No rig on-line!!").empty(); }))
        << "no notice told that no rig answers";
    for (int i = 0; i < 3; ++i)
        if (!typeContact())
            return;
    EXPECT_TRUE(WindowNamed("Rig Settings").empty()) << "the rig settings came up";
    EXPECT_TRUE(WindowNamed("Rig Status Error!").empty()) << "a box asked about the rig";

    const std::vector<std::string> notice = Labels("No rig on-line!!");
    ASSERT_EQ(notice.size(), 1u);
    EXPECT_NE(notice[0].find("Rig1:  Rig is not responding"), std::string::npos) << notice[0];
    EXPECT_NE(notice[0].find("\"Stop Omni-Rig\", tick \"Settings\""), std::string::npos) << notice[0];
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return RdContacts() == calls.size(); }))
        << RdContacts() << " of " << calls.size() << " contacts stored";

    // The radio answers again: followed, and the notice goes.
    ASSERT_TRUE(rig.Restart());
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Labels("No rig on-line!!").empty(); }))
        << "the notice stayed once the rig answered";
    Find("radio button", "Rig1");
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(file4::findIgnoreCase(rd + "/Dazizi.DBF"));
    ASSERT_EQ(log.size(), calls.size());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].at("callSign"), calls[i]) << "contact " << i + 1;
        EXPECT_EQ(log[i].at("rptRcvd"), "59") << "contact " << i + 1;
        EXPECT_EQ(log[i].at("nmbRcvd"), std::to_string(101 + i)) << "contact " << i + 1;
    }
}
