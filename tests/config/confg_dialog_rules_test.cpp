// The save's derivations, run without the dialog.
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "config/cfgstore.h"
#include "config/confg_dialog_rules.h"
#include "config/confg.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/folderhold.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/processreset.h"
#include "support/testutil.h"

using testutil::TempDir;

namespace {

int Rescores = 0;
void CountRescore(int, int) { ++Rescores; }

class CnfgSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestProcess();
        OpenConfigStore(wxString(home.file("Tesk3.ini")));
        SetNewFolderDefaults(copy);
        RigFreq = 7050;
        Rescores = 0;
        RescoreLogHook = CountRescore;
        form.folder = wxString(folder.path());
    }
    void TearDown() override
    {
        CloseConfigStore();
        ResetTestProcess();
    }

    void Contest(int code, const wxString& category)
    {
        form.contestCode = code;
        form.contestText = ContestNames[code];
        form.category = category;
    }

    TempDir home, folder;
    CnfgRec copy;
    CnfgForm form;
    MessageCapture capture{wxYES};
};

}  // namespace

TEST_F(CnfgSaveTest, HomePositionAsLatitudeLongitude)
{
    Contest(2, "Single Op");
    form.ownCall = "VK3ABC";
    form.exchNmb = "30";
    form.locator = "(-37.79,145.31),QF22PD";
    ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
    EXPECT_EQ(CnfgText(CurCnfgRec.homeLoctr), "QF22pf70");
    EXPECT_EQ(testutil::readFile(folder.file("loctrs.txt")), "QF22PF70(-37.79,145.31);QF22PD\n");

    // The far edges of the globe are kept in the last field: a locator.
    SetNewFolderDefaults(copy);
    form.locator = "(90,180)";
    ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
    EXPECT_EQ(CnfgText(CurCnfgRec.homeLoctr), "RR99xx99");
    EXPECT_EQ(testutil::readFile(folder.file("loctrs.txt")), "RR99XX99(90,180)\n");

    // An emptied field removes the file and the home locator.
    SetNewFolderDefaults(copy);
    form.locator = "  ";
    ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
    EXPECT_EQ(CnfgText(CurCnfgRec.homeLoctr), "");
    EXPECT_FALSE(wxFileExists(folder.file("loctrs.txt")));
}

// A locator list longer than one save takes stops the save with the reason,
// the stored list untouched; a shorter one is saved.
TEST_F(CnfgSaveTest, LocatorListTooLongToSaveIsToldWhy)
{
    Contest(2, "Single Op");
    form.ownCall = "VK3ABC";
    form.exchNmb = "30";
    testutil::writeFile(folder.file("loctrs.txt"), "QF22PE\n");
    wxString list;
    for (int i = 0; i < 51; ++i)
        list += i ? ",QF22" : "QF22PD";   // 6 + 50 x 5 = 256 characters
    form.locator = list;
    const CnfgSaveResult refused = SaveCnfg(form, copy, 1);
    EXPECT_EQ(refused.status, CnfgSaveStatus::Refused);
    EXPECT_EQ(refused.focus, CnfgField::Locator);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].text, "The locator list is too long: 256 characters, at most 255 can be "
                                     "saved.\nRemove some locators and save again.");
    EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Config Error!");
    EXPECT_TRUE(capture.shown[0].style & wxICON_ERROR);
    EXPECT_EQ(capture.bells, 0);
    EXPECT_EQ(testutil::readFile(folder.file("loctrs.txt")), "QF22PE\n");

    form.locator = list.Left(251) + "    ";   // trailing blanks do not count
    ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
    EXPECT_EQ(CnfgText(CurCnfgRec.homeLoctr), "QF22PD");
}

TEST_F(CnfgSaveTest, CallSignAndFoundationLicence)
{
    Contest(4, " 80m - Ph   ");
    form.ownCall = "vk3fabc/p";
    form.multiOp = false;
    form.qrp = false;
    ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
    EXPECT_EQ(CnfgText(CurCnfgRec.ownCall), "VK3FABC/P");
    EXPECT_EQ(CnfgText(CurCnfgRec.ownCallClean), "VK3FABC");
    EXPECT_EQ(CurCnfgRec.fndtnLic, 1);
    EXPECT_EQ(CurCnfgRec.multiOp, 0);

    // QRP entries are not Foundation entries; a long call is cut to 16.
    SetNewFolderDefaults(copy);
    form.qrp = true;
    form.multiOp = true;
    form.ownCall = "VK3FABCDEFGHIJKLMNOP";
    ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
    EXPECT_EQ(CurCnfgRec.fndtnLic, 0);
    EXPECT_EQ(CurCnfgRec.qrpStn, 1);
    EXPECT_EQ(CurCnfgRec.multiOp, -1);   // MultiOp without MultiTX: one transmitter
    EXPECT_EQ(CnfgText(CurCnfgRec.ownCall).length(), 16u);
}

TEST_F(CnfgSaveTest, StationLogAndPostContestEntry)
{
    Contest(27, "");
    form.category.reset();
    form.ownCall = "VK3ABC";
    form.postContest = true;
    ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
    EXPECT_EQ(CnfgText(CurCnfgRec.catgName), "H F/Open");
    EXPECT_EQ(CnfgText(CurCnfgRec.vhfCatg), "VHF/Open");
    EXPECT_EQ(CurCnfgRec.rangeMode, 1);
    EXPECT_EQ(Rescores, 0);   // the station log is never rescored
    EXPECT_EQ(ManualDTime, 1);
    EXPECT_EQ(RigFreq, -1);

    // The save never clears post-contest entry.
    Contest(3, "Single-Op/CW");
    form.postContest = false;
    ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
    EXPECT_EQ(ManualDTime, 1);
    EXPECT_EQ(Rescores, 1);
}

TEST_F(CnfgSaveTest, NoFolderIsRefused)
{
    Contest(2, "Single Op");
    form.folder = "   ";
    form.ownCall = "VK3ABC";
    CnfgSaveResult r = SaveCnfg(form, copy, 1);
    EXPECT_EQ(r.status, CnfgSaveStatus::Refused);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].text, "No path selected/created for contest files!!");
    EXPECT_EQ(capture.shown[0].caption, "Create Contest Folder Error!");
}

TEST_F(CnfgSaveTest, FolderThatCannotBeMadeIsReported)
{
    testutil::writeFile(folder.file("plain"), "x");
    Contest(3, "Single-Op/CW");
    form.folder = wxString(folder.file("plain/contest"));
    form.ownCall = "VK3ABC";
    EXPECT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Refused);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].caption, "Create Contest Folder Error!");
    EXPECT_EQ(ContestIndex, 0);
}

// An own call the country file does not know: the country display shows no
// country, the save keeps the configuration savable, says why the contests
// that score by the own country and continent will score every contact as
// one with another country, and keeps no earlier call's country.
TEST_F(CnfgSaveTest, OwnCallOfNoCountryIsToldAndSaved)
{
    struct Case {
        int code;
        const char* category;
        bool told;
    };
    for (const Case& c : {Case{15, "Single Op - All Bands", true}, Case{16, "Single Op - All Bands", true},
                          Case{19, "Single Op", true}, Case{13, "Single Op - All Bands", false}}) {
        SCOPED_TRACE(c.code);
        capture.shown.clear();
        SetNewFolderDefaults(copy);
        SetCnfgText(copy.ownCtry, "Australia");   // the country of the call saved before
        SetCnfgText(copy.ownContnt, "Oc");
        form = CnfgForm();
        form.folder = wxString(folder.path());
        Contest(c.code, c.category);
        form.ownCall = "XX9ZZZ";
        if (c.code == 15) {
            form.exchNmb = "30";
            form.exchIsCqZone = true;
        }
        form.shownCountryPresent = true;   // the display shows the call's country: none
        form.shownCountry = "";
        ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
        EXPECT_EQ(CnfgText(CurCnfgRec.ownCtry), "");
        EXPECT_EQ(CnfgText(CurCnfgRec.ownContnt), "");
        if (!c.told) {
            EXPECT_TRUE(capture.shown.empty());
            continue;
        }
        ASSERT_EQ(capture.shown.size(), 1u);
        EXPECT_EQ(capture.shown[0].text,
                  "WARNING: No country is known for the own call XX9ZZZ!\n\n"
                  "Every contact is scored as one with another country and continent.");
        EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Config Check!");
        EXPECT_TRUE(capture.shown[0].style & wxICON_WARNING);
    }

    // A call the file knows: its country, and no word.
    capture.shown.clear();
    Contest(15, "Single Op - All Bands");
    form.exchNmb = "30";
    form.exchIsCqZone = true;
    form.shownCountry = "Australia (Oc)";
    form.ownCall = "VK3ABC";
    ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
    EXPECT_EQ(CnfgText(CurCnfgRec.ownCtry), "Australia");
    EXPECT_EQ(CnfgText(CurCnfgRec.ownContnt), "Oc");
    EXPECT_TRUE(capture.shown.empty());
}

// A contest folder another copy of the program has in use (its lock file
// held) is not configured over: the save says so, and the other copy's
// configuration and locators stay as they were. Once the folder is free the
// save goes through and this copy holds it.
TEST_F(CnfgSaveTest, FolderAnotherCopyHoldsIsNotSavedOver)
{
    Contest(2, "Single Op");
    form.ownCall = "VK3ABC";
    form.exchNmb = "30";
    form.locator = "QF22PD";
    testutil::writeFile(folder.file("Dazizi.CFG"), "the other copy's");
    testutil::writeFile(folder.file("loctrs.txt"), "QF22PE\n");
    // The other copy's hold: a lock of another open file description.
    const int other = ::open(folder.file(FolderHoldFileName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    const CnfgSaveResult refused = SaveCnfg(form, copy, 1);
    EXPECT_EQ(refused.status, CnfgSaveStatus::Refused);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_NE(capture.shown[0].text.Find("is in use by another copy of Tesk"), wxNOT_FOUND) << capture.shown[0].text;
    EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Config Error!");
    EXPECT_EQ(testutil::readFile(folder.file("Dazizi.CFG")), "the other copy's");
    EXPECT_EQ(testutil::readFile(folder.file("loctrs.txt")), "QF22PE\n");

    ::close(other);
    ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
    const int again = ::open(folder.file(FolderHoldFileName).c_str(), O_RDWR);
    ASSERT_GE(again, 0);
    EXPECT_NE(::flock(again, LOCK_EX | LOCK_NB), 0) << "the save left the folder free";
    ::close(again);
    ReleaseContestFolder();
}

// A save over another folder that is refused once the folder was taken (its
// configuration cannot be written) leaves this copy holding the folder it
// has open, and lets the other go: another copy may then start over it, and
// none over the folder in use.
TEST_F(CnfgSaveTest, RefusedSaveKeepsTheFolderInUseHeld)
{
    Contest(2, "Single Op");
    form.ownCall = "VK3ABC";
    form.exchNmb = "30";
    TempDir other;
    DbPath = wxString(folder.path());
    ASSERT_EQ(HoldContestFolder(DbPath), FolderHoldResult::Held);
    // The configuration record of the other folder cannot be written over.
    ASSERT_EQ(::mkdir(other.file("Dazizi.CFG").c_str(), 0755), 0);
    form.folder = wxString(other.path());

    EXPECT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Refused);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_NE(capture.shown[0].text.Find("Could not write configuration file"), wxNOT_FOUND) << capture.shown[0].text;
    EXPECT_EQ(DbPath, wxString(folder.path()));
    const auto lockable = [](const std::string& lockFile) {
        const int fd = ::open(lockFile.c_str(), O_RDONLY);
        if (fd < 0)
            return true;   // none: nothing holds the folder
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
    };
    EXPECT_FALSE(lockable(folder.file(FolderHoldFileName))) << "the folder in use was let go";
    EXPECT_TRUE(lockable(other.file(FolderHoldFileName))) << "the refused folder is still held";
    ReleaseContestFolder();
}

// A folder whose configuration file was there but could not be read when
// the dialog read it (here a folder of its name, which no read can take) is
// not saved over, also once the file can be read meanwhile (here a file in
// its place): nobody saw what it holds. The save says so, naming the file
// and the reason, and leaves it as it is. Once a read of it succeeds, the
// save writes it as usual. Fault guarded against: the dialog showed a new
// configuration with no word, and its save wrote over the operator's own.
TEST_F(CnfgSaveTest, AConfigurationThatCouldNotBeReadIsNotSavedOver)
{
    Contest(2, "Single Op");
    form.ownCall = "VK3ABC";
    form.exchNmb = "30";
    const std::string cfg = folder.file("Dazizi.CFG");
    ASSERT_EQ(::mkdir(cfg.c_str(), 0755), 0);
    CnfgRec shown;
    SetNewFolderDefaults(shown);
    ASSERT_EQ(ReadCnfgFile(form.folder, shown, ConfigErrorCaption), CnfgRead::Unreadable);
    ASSERT_EQ(capture.shown.size(), 1u);
    capture.shown.clear();
    ASSERT_EQ(::rmdir(cfg.c_str()), 0);
    CnfgRec his;
    SetNewFolderDefaults(his);
    SetCnfgText(his.verTag, CnfgVersionTag);
    SetCnfgText(his.ownCall, "VK2HIS");
    SetCnfgText(his.contestName, ContestNames[2]);
    const std::string hisBytes(reinterpret_cast<const char*>(&his), sizeof his);
    testutil::writeFile(cfg, hisBytes);

    const CnfgSaveResult refused = SaveCnfg(form, copy, 1);
    EXPECT_EQ(refused.status, CnfgSaveStatus::Refused);
    EXPECT_EQ(refused.focus, CnfgField::Folder);
    ASSERT_EQ(capture.shown.size(), 1u);
    const wxString said = capture.shown[0].text;
    EXPECT_TRUE(said.Contains(cfg)) << said;
    EXPECT_TRUE(said.Contains("(Is a directory)")) << said;
    EXPECT_TRUE(said.Contains("not written over")) << said;
    EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Config Error!");
    EXPECT_EQ(testutil::readFile(cfg), hisBytes);
    EXPECT_EQ(DbPath, wxString());

    // Read now: what the operator sees is his, and his save writes it.
    ASSERT_EQ(ReadCnfgFile(form.folder, shown, ConfigErrorCaption), CnfgRead::Read);
    ASSERT_EQ(SaveCnfg(form, copy, 1).status, CnfgSaveStatus::Saved);
    EXPECT_NE(testutil::readFile(cfg), hisBytes);
    ReleaseContestFolder();
}
