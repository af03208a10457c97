// The shire picker, the branch picker and the add-prefix dialog: their rules
// without a window, and the dialogs under Xvfb in a home folder holding the
// supplied tables as the set-up writes them.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "config/confg_dialog.h"
#include "config/pickers.h"
#include "config/pickers_dialog.h"
#include "config/pickers_rules.h"
#include "store/fileview.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace fs = std::filesystem;
using testutil::TempDir;

namespace {

// The padded contest names (read when used: the table is another unit's static).
wxString JackFiles() { return ContestNames[IndexOf(ContestCode::JF)]; }
wxString VKShires() { return ContestNames[IndexOf(ContestCode::VS)]; }

// ---- Rules -----------------------------------------------------------------------

TEST(PickerRules, StateOfTheCall)
{
    const std::pair<const char*, const char*> cases[] = {
        {"VK3ABC", "Vic"}, {"VK2XYZ/P", "NSW"}, {"VK8AA", "NT "}, {"VK5AA", "SA "},
        {"VK9XX", "All"},  {"VK0AB", "All"},    {"K1ABC", "All"}, {"", "All"},
    };
    for (const auto& [call, state] : cases)
        EXPECT_EQ(state, ShireStateOfCall(call, VKShires())) << call;
    EXPECT_EQ("Qld", ShireStateOfCall("VK3ABC", JackFiles()));
}

TEST(PickerRules, PickedCodesAndBranchNumbers)
{
    EXPECT_EQ("AU4,BL4,", PickedShiresText({"Aurukun        AU4", "Balonne      BL4"}));
    EXPECT_EQ("AU,", PickedShiresText({"Aurukun       AU"}));
    EXPECT_EQ("", PickedShiresText({}));
    EXPECT_EQ(2, BranchNumberOfLine("Auckland        002"));
    EXPECT_EQ(5, BranchNumberOfLine("Christchurch      5"));
    EXPECT_EQ(89, BranchNumberOfLine("Radio Electronics Group  89"));
}

TEST(PickerRules, NewPrefixIsCheckedBeforeAnythingIsWritten)
{
    wxString prefix, error;
    EXPECT_TRUE(CheckNewPrefix("  vk0x ", &prefix, &error));
    EXPECT_EQ("VK0X", prefix);
    const std::pair<const char*, const char*> refused[] = {
        {"   ", "No prefix/callsign to save!"},
        {"VK0:X", "A prefix cannot hold \":\" or control characters!"},
        {"VK\t0", "A prefix cannot hold \":\" or control characters!"},
        {"ABCDEFGHI", "A prefix has at most 8 characters!"},
    };
    for (const auto& [typed, message] : refused) {
        EXPECT_FALSE(CheckNewPrefix(typed, &prefix, &error)) << typed;
        EXPECT_EQ(message, error);
    }
}

TEST(PickerRules, RecordGoesBeforeTheEndLine)
{
    const wxString start = "-----------------------------------------(Start of data - DONOT EDIT THIS LINE)\n";
    const wxString end = "-----------------------------------------(End of data - DONOT EDIT THIS LINE)\n";
    const wxString header =
        "Additional prefixes that are not found in  Prefix.lst  file,\nadded locally by the user of Tesk.\n\n"
        "This file is only used if  Prefix.lst  exists in the Tesk home directory.\n\n";
    // A missing or short file starts anew with its header.
    EXPECT_EQ(header + start + "QQ9:X:Oc:1:2:::::\n" + end, InsertPrefixRecord("junk", true, "QQ9:X:Oc:1:2:::::"));
    // Earlier records and the lines after the end line stay.
    EXPECT_EQ("head\n" + start + "AA1:Y\nBB2:Z\n" + end + "after\n",
              InsertPrefixRecord("head\r\n" + start + "AA1:Y\n" + end + "after\n", false, "BB2:Z"));
    // No end line: the record and an end line are added.
    EXPECT_EQ("head\n" + start + "AA1:Y\nBB2:Z\n" + end, InsertPrefixRecord("head\n" + start + "AA1:Y\n", false, "BB2:Z"));
    EXPECT_EQ("VK0:Australia:Oc:30:29::-25.0:-133.0::",
              PrefixRecordLine("VK0", "Australia (Oc);  30;  29", true, "-25.0", "-133.0"));
    EXPECT_EQ("VK0:Australia:Oc:30:29:::::", PrefixRecordLine("VK0", "Australia (Oc);  30;  29", false, "", ""));
}

// ---- Dialogs ---------------------------------------------------------------------

class PickerDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        ResetTestProcess();
        CreateGlobalFonts();
        char* cwd = getcwd(nullptr, 0);
        previousDir_ = cwd ? cwd : ".";
        free(cwd);
        int rc = -1;
        testutil::writeFile(home.file("VKShires-user.txt"), "Vic,MB3,Melbourne\nVic,BA3,Ballarat\n");
        std::string out = testutil::run(std::string(TESK_BINARY_DIR) + "/tools/mktables " + testutil::sourceDir() +
                                            "/data " + home.path() + " 2>&1",
                                        &rc);
        ASSERT_EQ(0, rc) << out;
        ASSERT_EQ(0, chdir(home.path().c_str()));
        savedShire_ = RunShirePicker;
    }
    void TearDown() override
    {
        RunShirePicker = savedShire_;
        CloseConfigStore();
        ResetTestProcess();
        (void)chdir(previousDir_.c_str());
    }
    static void Select(wxListBox* list, int row)
    {
        list->SetSelection(row);
        wxCommandEvent ev(wxEVT_LISTBOX, list->GetId());
        ev.SetEventObject(list);
        ev.SetInt(row);
        list->GetParent()->GetEventHandler()->ProcessEvent(ev);
    }
    static void Press(wxWindow* dlg, int id)
    {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        dlg->GetEventHandler()->ProcessEvent(ev);
    }
    static int Row(wxListBox* list, const wxString& start)
    {
        for (unsigned i = 0; i < list->GetCount(); ++i)
            if (list->GetString(i).StartsWith(start))
                return int(i);
        return -1;
    }

    TempDir home, folder;
    MessageCapture capture{wxYES};
    ShirePickerRunner savedShire_ = nullptr;

private:
    std::string previousDir_;
};

TEST_F(PickerDialogTest, ShirePickerWritesTheChosenCodes)
{
    {
        // Jack Files: Queensland only, two-character codes, several shires.
        GetShireDialog dlg(nullptr, wxString(folder.path()));
        dlg.DoGetShire(64, "AU,", "VK3ABC", JackFiles());
        EXPECT_EQ("Qld", dlg.StateChoice()->GetStringSelection());
        EXPECT_FALSE(dlg.StateChoice()->IsEnabled());
        EXPECT_EQ(73u, dlg.List()->GetCount());
        EXPECT_EQ("No.of Shires: 73", dlg.CountText()->GetLabel());
        const int aurukun = Row(dlg.List(), "Aurukun"), balonne = Row(dlg.List(), "Balonne");
        ASSERT_GE(aurukun, 0);
        EXPECT_TRUE(dlg.List()->GetString(aurukun).EndsWith(" AU"));
        Select(dlg.List(), balonne);
        Select(dlg.List(), aurukun);
        EXPECT_FALSE(dlg.OrderRadio()->IsEnabled());   // a new order would lose the selections
        EXPECT_EQ("Selected: 2     ", dlg.SelectedText()->GetLabel());
        Press(&dlg, 6219);
        EXPECT_EQ(RetReopen, dlg.GetReturnCode());
        EXPECT_EQ("AU,BL,", testutil::readFile(folder.file("slcts.txt")));
    }
    {
        // VK Shires home shire of a Victorian: only the state's shires, one pick.
        GetShireDialog dlg(nullptr, wxString(folder.path()));
        dlg.DoGetShire(32, "", "VK3ABC", VKShires());
        EXPECT_EQ("Vic", dlg.StateChoice()->GetStringSelection());
        ASSERT_EQ(2u, dlg.List()->GetCount());
        EXPECT_TRUE(dlg.List()->GetString(0).StartsWith("Ballarat"));
        Press(&dlg, 6219);   // nothing chosen: the bell only
        EXPECT_EQ(1, capture.bells);
        EXPECT_NE(RetReopen, dlg.GetReturnCode());
        Select(dlg.List(), Row(dlg.List(), "Melbourne"));
        Press(&dlg, 6219);
        EXPECT_EQ("MB3,", testutil::readFile(folder.file("slcts.txt")));
        // Code order, then another state: the list is rebuilt and the radio enabled again.
        dlg.OrderRadio()->SetSelection(1);
        wxCommandEvent order(wxEVT_RADIOBOX, 6223);
        dlg.GetEventHandler()->ProcessEvent(order);
        EXPECT_TRUE(dlg.List()->GetString(0).EndsWith("BA3"));
        dlg.StateChoice()->SetStringSelection("All");
        wxCommandEvent state(wxEVT_CHOICE, 6221);
        dlg.GetEventHandler()->ProcessEvent(state);
        EXPECT_EQ(75u, dlg.List()->GetCount());
        EXPECT_EQ("Selected: 0", dlg.SelectedText()->GetLabel());
    }
    // A failed write is told and no reopening follows.
    fs::create_directory(folder.file("blocked"));
    fs::create_directory(folder.file("blocked/slcts.txt"));
    GetShireDialog dlg(nullptr, wxString(folder.file("blocked")));
    dlg.DoGetShire(64, "", "VK4ABC", VKShires());
    Select(dlg.List(), 0);
    Press(&dlg, 6219);
    EXPECT_NE(RetReopen, dlg.GetReturnCode());
    ASSERT_FALSE(capture.shown.empty());
    EXPECT_TRUE(capture.shown.back().text.StartsWith("Could not write"));
}

TEST_F(PickerDialogTest, MissingShireTableGivesOneMessageAndAnEmptyList)
{
    fs::remove(home.file("VKShires.DBF"));
    testutil::ErrorCapture errors;
    GetShireDialog dlg(nullptr, wxString(folder.path()));
    dlg.DoGetShire(64, "", "VK4ABC", VKShires());
    EXPECT_EQ(0u, dlg.List()->GetCount());
    ASSERT_EQ(1u, capture.shown.size());
    EXPECT_TRUE(capture.shown[0].text.Contains("\"VKShires\" is missing or damaged"));
    // A damaged one likewise.
    testutil::writeFile(home.file("NZBranch.DBF"), "not a table");
    capture.shown.clear();
    GetBranchDialog branches(nullptr, wxString());
    int number = 7;
    branches.DoGetBranch("", &number);
    EXPECT_EQ(0u, branches.List()->GetCount());
    ASSERT_EQ(1u, capture.shown.size());
    EXPECT_TRUE(capture.shown[0].text.Contains("\"NZBranch\""));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PickerDialogTest, BranchPickerReturnsTheNumberOnlyOnSave)
{
    int number = 42;
    {
        GetBranchDialog dlg(nullptr, wxString());
        dlg.DoGetBranch("12  Hamilton", &number);
        EXPECT_EQ(88u, dlg.List()->GetCount());
        EXPECT_TRUE(dlg.List()->GetString(0).StartsWith("Asburton"));
        dlg.OrderRadio()->SetSelection(1);
        wxCommandEvent order(wxEVT_RADIOBOX, 6331);
        dlg.GetEventHandler()->ProcessEvent(order);
        EXPECT_TRUE(dlg.List()->GetString(8).EndsWith(" 10"));   // number order
        Press(&dlg, 6329);   // nothing chosen
        EXPECT_EQ(42, number);
        EXPECT_EQ(1, capture.bells);
        Press(&dlg, 6330);
        EXPECT_EQ(RetCancel, dlg.GetReturnCode());
        EXPECT_EQ(42, number);
    }
    GetBranchDialog dlg(nullptr, wxString());
    dlg.DoGetBranch("", &number);
    dlg.List()->SetSelection(Row(dlg.List(), "Hamilton"));
    Press(&dlg, 6329);
    EXPECT_EQ(RetReopen, dlg.GetReturnCode());
    EXPECT_EQ(12, number);
}

// The configuration dialog's shires button: a VK Shires home station takes
// the picked shire, a rover and Jack Files append it.
TEST_F(PickerDialogTest, ConfigurationShiresFieldTakesThePick)
{
    OpenConfigStore(wxString(home.file("Tesk3.ini")));
    ConfigStore->Write("/Select/dbPath", wxString(folder.path()));
    static int modeSeen = 0;
    static wxString picked;
    RunShirePicker = [](wxWindow*, const wxString& dir, int mode, const wxString&, const wxString&,
                        const wxString&) {
        modeSeen = mode;
        testutil::writeFile(std::string((dir + "/slcts.txt").utf8_str()), std::string(picked.utf8_str()));
        return int(RetReopen);
    };
    struct Case {
        ContestCode code;
        const char* category;
        const char* typed;
        const char* pick;
        int mode;
        const char* shown;
    };
    const Case cases[] = {
        {ContestCode::VS, "Single-Op      ", "AU4", "BL4,", 32, "BL4,"},
        {ContestCode::VS, "Single-Op Rover", "AU4", "BL4,", 64, "AU4,BL4,"},
        {ContestCode::VS, "Single-Op Rover", "AU4,", "BL4,", 64, "AU4,BL4,"},
        {ContestCode::JF, "Single Op - SSB", "", "AU,BL,", 64, "AU,BL,"},
        {ContestCode::JF, "Single Op - SSB", "CT", "AU,", 64, "CT,AU,"},
    };
    for (const Case& c : cases) {
        CnfgRec rec{};
        SetNewFolderDefaults(rec);
        SetCnfgText(rec.verTag, "Ver3c");
        SetCnfgText(rec.contestName, ContestNames[IndexOf(c.code)]);
        SetCnfgText(rec.catgName, c.category);
        SetCnfgText(rec.ownCall, "VK4ABC");
        rec.ownInVK = 1;
        ASSERT_TRUE(WriteCnfgFile(CnfgFilePath(wxString(folder.path())), rec, true).ok);
        CnfgDialog dlg(nullptr);
        dlg.DoCnfg(RetSaved);
        ASSERT_NE(nullptr, dlg.ShiresField()) << c.shown;
        dlg.ShiresField()->ChangeValue(c.typed);
        picked = c.pick;
        Press(&dlg, 6088);
        EXPECT_EQ(c.mode, modeSeen) << c.shown;
        EXPECT_EQ(c.shown, dlg.ShiresField()->GetValue());
        EXPECT_EQ(c.shown, RememberedShires);
    }
}

TEST_F(PickerDialogTest, AddPrefixWritesPrefix2AndTheTableFindsIt)
{
    if (!fs::exists("/usr/share/hamradio-files/cty.dat"))
        GTEST_SKIP() << "package hamradio-files is not installed";
    int rc = -1;
    std::string out = testutil::run(std::string(TESK_BINARY_DIR) + "/tools/cty2prefix /usr/share/hamradio-files/cty.dat " +
                                        home.file("prefix.lst") + " 2>&1",
                                    &rc);
    ASSERT_EQ(0, rc) << out;
    {
        DXCCDB db(true);
        ASSERT_TRUE(db.IsReady());
        EXPECT_EQ("", db.LookupCountry("QQ9XYZ", 0));
    }
    // Lines after the end line of an existing file are kept.
    const std::string start = "-----------------------------------------(Start of data - DONOT EDIT THIS LINE)\n";
    const std::string end = "-----------------------------------------(End of data - DONOT EDIT THIS LINE)\n";
    testutil::writeFile(home.file("Prefix2.txt"), "My own additions, kept as they are.\n" + start + end + "notes\n");

    DXPrfxDialog dlg(nullptr);
    dlg.DoPrfx("qq9xyz/p");
    EXPECT_EQ("qq9xyz", dlg.PrefixText()->GetValue());
    // The view buttons of the lists that exist ("Prefix1.txt" does not):
    // only the operator's own additions open editable.
    EXPECT_TRUE(dlg.ViewButton(0)->IsEnabled());
    EXPECT_FALSE(dlg.ViewButton(1)->IsEnabled());
    EXPECT_TRUE(dlg.ViewButton(2)->IsEnabled());
    static wxString viewedPath, viewedTitle;
    static bool viewedEditable = false;
    SetFileViewer([](wxWindow*, const wxString& path, const wxString& title, bool edit) {
        viewedPath = path;
        viewedTitle = title;
        viewedEditable = edit;
    });
    Press(&dlg, 6103);
    EXPECT_EQ("Prefix2.txt", viewedPath);
    EXPECT_EQ("Your additions to DXCC List.", viewedTitle);
    EXPECT_TRUE(viewedEditable);
    Press(&dlg, 6101);
    EXPECT_EQ("prefix.lst", viewedPath);
    EXPECT_EQ("DXCC List text file", viewedTitle);
    EXPECT_FALSE(viewedEditable);
    SetFileViewer(nullptr);
    int australia = -1;
    for (unsigned i = 0; i < dlg.List()->GetCount(); ++i)
        if (dlg.List()->GetString(i).StartsWith("Australia (Oc);  "))
            australia = int(i);
    ASSERT_GE(australia, 0);
    const wxString entry = dlg.List()->GetString(australia);

    Press(&dlg, 6100);   // no entity chosen
    ASSERT_EQ(1u, capture.shown.size());
    EXPECT_EQ("No country selected!", capture.shown[0].text);
    dlg.List()->SetSelection(australia);
    dlg.PrefixText()->ChangeValue("qq9");
    Press(&dlg, 6100);
    EXPECT_EQ(RetReopen, dlg.GetReturnCode());

    wxString latd, longd;
    ASSERT_TRUE(DxccEntityPosition("Australia", &latd, &longd));
    const wxString itu = entry.AfterFirst(';').BeforeFirst(';').Trim(false);
    const wxString cq = entry.AfterLast(';').Trim(false);
    const std::string record = std::string(("QQ9:Australia:Oc:" + itu + ":" + cq + "::" + latd + ":" + longd + "::").utf8_str());
    EXPECT_EQ("My own additions, kept as they are.\n" + start + record + "\n" + end + "notes\n",
              testutil::readFile(home.file("Prefix2.txt")));
    EXPECT_FALSE(fs::exists(home.file("dxtemp.txt")));
    DXCCDB db(false);
    EXPECT_EQ("Australia (Oc)", db.LookupCountry("QQ9XYZ", 0));
}

TEST_F(PickerDialogTest, AddPrefixFailedWriteKeepsTheDialogAndTheFile)
{
    testutil::writeFile(home.file("Prefix2.txt"), "unchanged but longer than fifty bytes, so it is kept as it is\n");
    fs::create_directory(home.file("dxtemp.txt"));   // the working copy cannot be written
    fs::create_directory(home.file("dxtemp.txt/x"));
    DXPrfxDialog dlg(nullptr);
    dlg.DoPrfx("QQ9");
    dlg.List()->Append("Australia (Oc);  59;  30");
    dlg.List()->SetSelection(0);
    dlg.SetReturnCode(0);
    Press(&dlg, 6100);
    EXPECT_EQ(0, dlg.GetReturnCode());
    ASSERT_EQ(1u, capture.shown.size());
    EXPECT_EQ("Cannot Open/Create Local DX File!", capture.shown[0].text);
    EXPECT_EQ("unchanged but longer than fifty bytes, so it is kept as it is\n",
              testutil::readFile(home.file("Prefix2.txt")));
}

}  // namespace
