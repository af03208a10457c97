// The John Moyle Field Day entry-file dialog: the hours preselected from the
// log's span and the question when the choice does not fit, the best section
// first, the operators file read bounded and written back, the location kept,
// and the failures told with the dialog left open and nothing half written.
#include <cstdlib>

#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vhf/jm_testkit.h"
#include "contests/vhf/jmprint.h"
#include "store/msgsink.h"

namespace {

using jmtest::JMLogTest;
using jmtest::Typed;

class JMDialog : public JMLogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        JMLogTest::SetUp();
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        SetCnfgText(CurCnfgRec.ownCall, "VK3XYZ/P");
        SetCnfgText(CurCnfgRec.homeLoctr, "QF22PE");
        CurCnfgRec.stnLocn = 1;
    }
    void TearDown() override
    {
        CloseConfigStore();
        JMLogTest::TearDown();
    }
    void SaveAt(const char* time, const char* call = "VK3ABC", const char* band = " 40 m ")
    {
        ASSERT_TRUE(Save({call, band, "CW ", time}).Stored());
    }
    MessageCapture answers{wxYES};
};

TEST_F(JMDialog, HoursFollowTheSpanAndTheBestSectionComesFirst)
{
    SaveAt("01:00:00");
    SaveAt("07:00:00", "VK3DEF");   // 360 minutes: a six-hour log
    JMPrintDialog dialog(nullptr);
    dialog.DoJMPrint();
    EXPECT_EQ(dialog.hoursBox->GetSelection(), 1);
    EXPECT_TRUE(dialog.sixHourLog);
    EXPECT_TRUE(answers.shown.empty());
    ASSERT_EQ(dialog.sectionChoice->GetCount(), 12u);
    EXPECT_EQ(dialog.sectionChoice->GetStringSelection(), "00008  H F/C W          ");

    // 24 hours asked for a log within six hours: Yes takes the 24 hours.
    dialog.hoursBox->SetSelection(0);
    dialog.CatgChanged();
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].caption, "Contest duration is less than SIX hours!");
    EXPECT_FALSE(dialog.sixHourLog);
}

TEST_F(JMDialog, SixHoursRefusedForALongLogGoesBackToTwentyFour)
{
    SaveAt("01:00:00");
    SaveAt("21:00:00", "VK3DEF");
    JMPrintDialog dialog(nullptr);
    dialog.DoJMPrint();
    EXPECT_EQ(dialog.hoursBox->GetSelection(), 0);
    answers.answer = wxNO;
    dialog.hoursBox->SetSelection(1);
    dialog.CatgChanged();
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].caption, "Contest duration exceeds SIX hours!");
    EXPECT_NE(answers.shown[0].text.Find("Press  Yes  to output a SIX hour log!"), wxNOT_FOUND);
    EXPECT_EQ(dialog.hoursBox->GetSelection(), 0);
    EXPECT_FALSE(dialog.sixHourLog);
}

TEST_F(JMDialog, WritesTheFileTheOperatorsAndTheLocation)
{
    CurCnfgRec.multiOp = 1;
    SaveAt("01:00:00");
    SaveAt("01:10:00", "VK3DEF", "  2 m ");
    // A long operators file with Windows line ends: the box takes its first 1024 bytes.
    std::string ops = "VK3AAA\r\nB\r\n";
    ops.append(3000, 'x');
    testutil::writeFile(dir.file("oprtrs.txt"), ops);
    JMPrintDialog dialog(nullptr);
    dialog.DoJMPrint();
    ASSERT_TRUE(dialog.oprtrsText);
    EXPECT_EQ(dialog.oprtrsText->GetValue().length(), 1024u - 2);
    EXPECT_TRUE(dialog.oprtrsText->GetValue().StartsWith("VK3AAA\nB\nxxx"));
    EXPECT_EQ(dialog.bandList, (std::vector<wxString>{" 40 m ", "  2 m "}));

    dialog.oprtrsText->SetValue("VK3AAA\nB");
    dialog.portLoctnText->SetValue(wxString('L', 60));
    ASSERT_TRUE(dialog.WriteOutput());
    EXPECT_EQ(dialog.outFilePath, folder() + "/VK3XYZ.TXT");
    const std::string text = testutil::readFile(dir.file("VK3XYZ.TXT"));
    EXPECT_NE(text.find("\n\tOperators:\tVK3AAA\n\t\t\tB\n"), std::string::npos);
    EXPECT_EQ(testutil::readFile(dir.file("oprtrs.txt")), "VK3AAA\nB\n");
    EXPECT_EQ(CnfgText(CurCnfgRec.clubName), wxString('L', 50));
    EXPECT_TRUE(answers.shown.empty());
}

TEST_F(JMDialog, FailuresAreToldAndLeaveNoFile)
{
    SaveAt("01:00:00");
    // The entry file's name is taken by a folder: the write fails whole.
    ASSERT_TRUE(wxMkdir(dir.file("VK3XYZ.TXT")));
    JMPrintDialog dialog(nullptr);
    dialog.DoJMPrint();
    answers.shown.clear();
    EXPECT_FALSE(dialog.WriteOutput());
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].text, "Cannot Open/Create output File!");
    wxArrayString files;
    wxDir::GetAllFiles(folder(), &files, wxEmptyString, wxDIR_FILES);
    for (const wxString& f : files)
        EXPECT_TRUE(f.EndsWith(".DBF") || f.EndsWith(".MDX") || f.EndsWith(".dbf") || f.EndsWith(".mdx") ||
                    f.EndsWith(".ini"))
            << f;

    SetCnfgText(CurCnfgRec.ownCall, "../VK3XYZ");
    JMPrintDialog refused(nullptr);
    refused.DoJMPrint();
    answers.shown.clear();
    EXPECT_FALSE(refused.WriteOutput());
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_NE(answers.shown[0].text.Find("cannot name the output file"), wxNOT_FOUND);
}

}  // namespace
