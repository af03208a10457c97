// The version check and the About box: the version file's number, the check
// against a loopback FTP server (up to date, newer, letters, first password
// refused, no host, a server that never answers), and the About box's one
// check per opening and its "/Frame/verchk" setting.
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/stattext.h>

#include "app/about.h"
#include "app/about_rules.h"
#include "app/verchk.h"
#include "app/kit/fonts.h"
#include "config/cfgstore.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "support/ftpserver.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace {

// The two functions are tested as a chain: the number read from the file's text goes straight into
// the comparison with the program's own number. Versions compare as decimals, so "3.1" is 3.1 and
// newer than 3.016. Text that gives no number yields 0, which is below 3.016 and so counts as not
// newer.
TEST(VerChkRules, VersionFileNumberAndComparison)
{
    struct {
        const char* bytes;
        double number;
        bool newer;
    } cases[] = {
        {"3.016\n", 3.016, false},
        {"3.017\n", 3.017, true},
        {"3.1\r\n", 3.1, true},
        {"3.0170123", 3.017, true},   // only six characters count
        {"  3.02", 3.02, true},
        {"abc\n", 0, false},
        {"", 0, false},
        {"-4", -4, false},
        {"inf", 0, false},
        {"0x3.1", 0, false},
        {"3,017", 3, false},          // the C locale's decimal point only
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(VersionFileNumber(c.bytes), c.number) << c.bytes;
        EXPECT_EQ(IsNewerVersion(VersionFileNumber(c.bytes), ProgramVersionNumber()), c.newer) << c.bytes;
    }
    // The newer column above holds for this number: with a program version of 3.017, the "3.017"
    // row would have to turn false.
    EXPECT_DOUBLE_EQ(ProgramVersionNumber(), 3.016);

    // A port of 0 or one past 65535, the top of an unsigned short, is not split off: the text
    // stays whole as the host and the port is 21, as when none is given.
    struct {
        const char* text;
        const char* host;
        int port;
    } hosts[] = {{"ftp.example.org", "ftp.example.org", 21}, {"127.0.0.1:2121", "127.0.0.1", 2121},
                 {"host:0", "host:0", 21}, {"host:99999", "host:99999", 21}, {"", "", 21}};
    for (const auto& h : hosts) {
        wxString host;
        // Starting from 0 shows that the 21 is written by the call even when the text has no port.
        unsigned short port = 0;
        SplitHostPort(h.text, &host, &port);
        EXPECT_EQ(host, h.host);
        EXPECT_EQ(port, h.port) << h.text;
    }
}

TEST(AboutRules, VersionAndBuildReference)
{
    EXPECT_EQ(AboutVersionText("Tesk Contest Log (Ver 3.10a)"), "3.10a");
    // The third number of the list is padded to five digits, 12 to "00012"; a list that stops
    // before it gives zeros, while an empty text gives an empty reference.
    EXPECT_EQ(BuildReference("3,10,12,345"), "00012.0003");
    EXPECT_EQ(BuildReference("3,10"), "00000.0000");
    EXPECT_EQ(BuildReference(""), "");
    EXPECT_EQ(CopyrightLine("2026-12-13"), "Copyright (C) 2024-26  The Tesk Project contributors");
}

class VerChkTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests can rely on
    // a started server and a filled-in "at".
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs the toolkit";
        if (!testutil::FtpServer::Available())
            GTEST_SKIP() << "python3-pyftpdlib is not installed";
        const std::string dir = root.path() + "/public_html/tesk";
        wxMkdir(root.path() + "/public_html");
        wxMkdir(dir);
        // The name has to be the one VerChkServer holds by default, since at.file is left unset.
        versionFile = dir + "/version.txt";
        testutil::writeFile(versionFile, "3.016\r\n");
        ASSERT_TRUE(server.Start(root.path(), "teskuser", "second-pw"));
        at.host = "127.0.0.1";
        at.port = static_cast<unsigned short>(server.port());
        at.user = "teskuser";
        at.password1 = "first-pw";     // refused: the second is tried
        at.password2 = "second-pw";
        at.directory = "/public_html/tesk";
    }

    testutil::TempDir root;
    // Declared after root, so it is destroyed first and does not outlive the directory object it
    // serves.
    testutil::FtpServer server;
    std::string versionFile;
    VerChkServer at;
};

TEST_F(VerChkTest, ReadsTheVersionFileWithTheSecondPassword)
{
    MessageCapture messages(wxOK);
    struct {
        const char* file;
        unsigned char newVersion;
    } cases[] = {{"3.016\r\n", 0}, {"3.017\n", 1}, {"3.1\n", 1}, {"abc\n", 0}};
    for (const auto& c : cases) {
        testutil::writeFile(versionFile, c.file);
        // Not quiet, so a report of the refused first password would be caught; the empty list at
        // the end shows that a login saved by the second password is no failure. "abc" still
        // counts as read, just not as newer.
        const VerChkResult r = CheckVersionAt(at, false, 3);
        EXPECT_EQ(r.fileRead, 1) << c.file;
        EXPECT_EQ(r.newVersion, c.newVersion) << c.file;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(VerChkTest, FailuresAreReportedUnlessQuiet)
{
    // One capture serves the whole test, so the counts below depend on the order of the checks and
    // on the clear halfway.
    MessageCapture messages(wxOK);
    VerChkServer wrong = at;
    wrong.password2 = "nope";
    VerChkResult r = CheckVersionAt(wrong, false, 3);
    EXPECT_EQ(r.fileRead, 0);
    EXPECT_EQ(r.newVersion, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot connect to Server!!");
    EXPECT_EQ(messages.shown[0].caption, "Version Check!");

    VerChkServer noDir = at;
    noDir.directory = "/public_html/none";
    r = CheckVersionAt(noDir, false, 3);
    EXPECT_EQ(r.fileRead, 0);
    // The three texts differ, so a message left from the check before cannot pass for this one.
    EXPECT_EQ(messages.shown.back().text, "Failed to change directory on Server!");

    VerChkServer noFile = at;
    noFile.file = "missing.txt";
    r = CheckVersionAt(noFile, false, 3);
    EXPECT_EQ(r.fileRead, 0);
    EXPECT_EQ(messages.shown.back().text, "No data is Available from Server!");

    // No host (the default settings): quiet says nothing, the About box says
    // it cannot connect.
    messages.shown.clear();
    r = CheckVersionAt(VerChkServer(), true, 3);
    EXPECT_EQ(r.fileRead, 0);
    EXPECT_TRUE(messages.shown.empty());
    r = CheckVersionAt(ReadVerChkServer(nullptr), false, 3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot connect to Server!!");

    // A server that takes the connection and never answers: the check
    // returns after its time-out.
    testutil::SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    VerChkServer quietServer = at;
    quietServer.port = static_cast<unsigned short>(silent.port());
    r = CheckVersionAt(quietServer, true, 1);
    EXPECT_EQ(r.fileRead, 0);
    // Still the one message of the unquiet check above: the timed-out quiet one added none.
    EXPECT_EQ(messages.shown.size(), 1u);
}

// ---- The About box ---------------------------------------------------------------

std::vector<wxString> LinksOpened;
// OpenLink is a plain function pointer and cannot carry captures, so the addresses go to a
// variable outside the test, which clears it before use.
bool RecordLink(const wxString& url)
{
    LinksOpened.push_back(url);
    return true;
}

TEST_F(VerChkTest, AboutBoxChecksOncePerOpeningAndWritesTheSettingAtOnce)
{
    ResetTestProcess();
    CreateGlobalFonts();
    OpenConfigStore(wxString(root.file("Tesk3.ini")));
    ConfigStore->Write("/VerChk/Host", wxString::Format("127.0.0.1:%d", server.port()));
    ConfigStore->Write("/VerChk/User", "teskuser");
    ConfigStore->Write("/VerChk/Password1", "second-pw");
    ConfigStore->Write("/VerChk/Directory", "/public_html/tesk");
    ConfigStore->Write("/VerChk/UpdatePage", "https://example.invalid/tesk");
    auto* previous = OpenLink;
    OpenLink = RecordLink;
    LinksOpened.clear();
    MessageCapture messages(wxOK);

    // ShowModal blocks until the dialog ends, so the steps are queued beforehand and run inside
    // its event loop. A failed ASSERT in them leaves just their own lambda: the dialog is still
    // ended and the clean-up at the test's end is still reached.
    auto open = [](const std::function<void(AboutDialog&)>& steps) {
        AboutDialog dlg(nullptr);
        dlg.DoAbout();
        dlg.CallAfter([&dlg, steps] {
            steps(dlg);
            if (dlg.IsModal())
                dlg.EndModal(RetCancel);
        });
        dlg.ShowModal();
    };
    open([](AboutDialog& d) {
        EXPECT_FALSE(d.verChkBox->GetValue());
        wxCommandEvent ev(wxEVT_BUTTON, AboutDialog::IdVersion);
        // ProcessEvent runs the handler before it returns, so the result can be checked on the
        // next line.
        d.GetEventHandler()->ProcessEvent(ev);
        EXPECT_FALSE(d.versionButton->IsEnabled());
        ASSERT_NE(d.upToDateText, nullptr);
        EXPECT_EQ(d.upToDateText->GetLabel(), "Tesk is up to date!!");
        // Ticked, then the box is left: the key is already written.
        d.verChkBox->SetValue(true);
        // SetValue sends no event of its own, so the handler that writes the setting has to be
        // called by hand.
        wxCommandEvent tick(wxEVT_CHECKBOX, AboutDialog::IdVerChk);
        d.GetEventHandler()->ProcessEvent(tick);
    });
    EXPECT_EQ(ConfigStore->Read("/Frame/verchk", "No"), "Yes");
    // Read from the disk while the store is still open: the setting does not wait for
    // CloseConfigStore.
    EXPECT_NE(testutil::readFile(root.file("Tesk3.ini")).find("verchk=Yes"), std::string::npos);

    // A newer version opens the update page; the next opening may check again.
    testutil::writeFile(versionFile, "3.020\n");
    open([](AboutDialog& d) {
        EXPECT_TRUE(d.verChkBox->GetValue());
        EXPECT_TRUE(d.versionButton->IsEnabled());
        wxCommandEvent ev(wxEVT_BUTTON, AboutDialog::IdVersion);
        d.GetEventHandler()->ProcessEvent(ev);
        EXPECT_EQ(d.upToDateText, nullptr);
    });
    // Exactly one entry also proves that the first opening, which found the program up to date,
    // opened no page.
    EXPECT_EQ(LinksOpened, (std::vector<wxString>{"https://example.invalid/tesk"}));
    EXPECT_TRUE(messages.shown.empty());
    OpenLink = previous;
    CloseConfigStore();
    ResetTestProcess();
}

}  // namespace
