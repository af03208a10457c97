#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "config/cfgstore.h"
#include "config/confg.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "support/testutil.h"

using testutil::TempDir;

namespace {

std::string Bytes(const CnfgRec& rec)
{
    return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

std::string Field(const std::string& image, size_t offset, size_t width)
{
    return image.substr(offset, width);
}

std::string Padded(const std::string& text, size_t width)
{
    std::string s = text;
    s.resize(width, '\0');
    return s;
}

int32_t IntAt(const std::string& image, size_t offset)
{
    int32_t v;
    std::memcpy(&v, image.data() + offset, 4);
    return v;
}

// Points the configuration store at a file of the test's own folder.
struct StoreInTemp {
    TempDir dir;
    StoreInTemp() { OpenConfigStore(wxString(dir.file("Tesk3.ini"))); }
    ~StoreInTemp() { CloseConfigStore(); }
};

}  // namespace

// The settings file holds account passwords: only its owner may read it.
TEST(ConfigStoreFile, ReadableByItsOwnerOnly)
{
    StoreInTemp store;
    WriteKey("/VerChk/Password1", "secret");
    CloseConfigStore();
    struct stat st {};
    ASSERT_EQ(::stat(store.dir.file("Tesk3.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u) << std::oct << st.st_mode;
}

TEST(CnfgRecord, NewFolderDefaultsWriteTheExactImage)
{
    TempDir dir;
    CnfgRec rec;
    SetNewFolderDefaults(rec);
    SetCnfgText(rec.verTag, CnfgVersionTag);
    SetCnfgText(rec.ownCall, "VK3ABC");
    rec.contestIdx = 2;
    rec.exchNmb = 12;
    ASSERT_TRUE(WriteCnfgFile(CnfgFilePath(dir.path()), rec, true).ok);

    std::string image = testutil::readFile(dir.file("Dazizi.CFG"));
    ASSERT_EQ(image.size(), 2304u);
    EXPECT_EQ(Field(image, 0, 10), Padded("Ver3c", 10));
    EXPECT_EQ(Field(image, 10, 18), Padded("VK3ABC", 18));
    EXPECT_EQ(Field(image, 28, 34), Padded("(Select Contest)         ", 34));
    EXPECT_EQ(Field(image, 62, 34), Padded("(Select Category)", 34));
    EXPECT_EQ(Field(image, 96, 4), Padded("SSB", 4));
    EXPECT_EQ(Field(image, 100, 8), Padded(" 20 m ", 8));
    EXPECT_EQ(Field(image, 108, 4), Padded("SSB", 4));
    EXPECT_EQ(IntAt(image, 112), 2);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(IntAt(image, 116 + 4 * i), -1) << "modeByBand " << i;
    EXPECT_EQ(IntAt(image, 1356), 12);
    // Everything past the band array is zero in a new record.
    EXPECT_EQ(image.find_first_not_of('\0', 196), 1356u);
    EXPECT_EQ(image.find_first_not_of('\0', 1360), std::string::npos);
}

TEST(CnfgRecord, StartupDefaultsDifferFromNewFolderDefaults)
{
    CnfgRec a, b;
    SetStartupDefaults(a);
    SetNewFolderDefaults(b);
    EXPECT_EQ(CnfgText(a.contestMode), "PH");
    EXPECT_EQ(CnfgText(b.contestMode), "SSB");
    EXPECT_EQ(a.modeByBand[0], 0);
    EXPECT_EQ(b.modeByBand[19], -1);
    EXPECT_EQ(CnfgText(a.verTag), "");
    EXPECT_EQ(CnfgText(a.ownCall), "");
}

TEST(CnfgRecord, TextFieldsAreBoundedByTheirWidth)
{
    CnfgRec rec{};
    // A damaged file: ownCall filled to its last byte, no terminator.
    std::memset(rec.ownCall, 'A', sizeof rec.ownCall);
    SetCnfgText(rec.contestName, "Remembrance Day");
    EXPECT_EQ(CnfgText(rec.ownCall), wxString(18, 'A'));

    // Writers cut to the field's limit and keep the terminator.
    SetCnfgText(rec.ownCall, "VK3ABCDEFGHIJKLMNOPQ", 16);
    EXPECT_EQ(CnfgText(rec.ownCall), "VK3ABCDEFGHIJKLM");
    EXPECT_EQ(rec.ownCall[16], '\0');
    SetCnfgText(rec.txPowerCatg, " High          xyz");
    EXPECT_EQ(CnfgText(rec.txPowerCatg), " High          ");
    EXPECT_EQ(CnfgText(rec.contestName), "Remembrance Day");
}

TEST(CnfgRecord, TextFieldsHoldWindows1252)
{
    CnfgRec rec{};
    // Letters of the code page are one byte each; a character it lacks is
    // written as "?" instead of emptying the field.
    SetCnfgText(rec.catgName, wxString::FromUTF8("Zo\xC3\xAB \xE2\x82\xAC \xC5\x81x"));
    EXPECT_EQ(std::string(rec.catgName), "Zo\xEB \x80 ?x");
    EXPECT_EQ(CnfgText(rec.catgName), wxString::FromUTF8("Zo\xC3\xAB \xE2\x82\xAC ?x"));
}

TEST(CnfgRecord, BandArraysIgnoreIndexesPastTheEnd)
{
    CnfgRec rec{};
    SetNewFolderDefaults(rec);
    rec.reserved196[0] = 'x';
    rec.reserved1788[0] = 'y';
    EXPECT_FALSE(SetModeByBand(rec, 20, 3));
    EXPECT_FALSE(SetModeByBand(rec, -1, 3));
    EXPECT_FALSE(SetNextNmbSent(rec, 20, 99));
    EXPECT_EQ(rec.reserved196[0], 'x');
    EXPECT_EQ(rec.reserved1788[0], 'y');
    EXPECT_EQ(ModeByBand(rec, 20), -1);
    EXPECT_EQ(ModeByBand(rec, 25, 7), 7);
    EXPECT_EQ(NextNmbSent(rec, 21), 0);
    EXPECT_TRUE(SetModeByBand(rec, 19, 2));
    EXPECT_EQ(ModeByBand(rec, 19), 2);
    EXPECT_TRUE(SetNextNmbSent(rec, 0, 5));
    EXPECT_EQ(NextNmbSent(rec, 0), 5);
}

TEST(CnfgFile, WriteBackNeverCreatesAndReplacesWhole)
{
    TempDir dir;
    CnfgRec rec;
    SetStartupDefaults(rec);
    wxString path = CnfgFilePath(dir.path());

    CnfgWriteResult r = WriteCnfgFile(path, rec, false);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(wxFileExists(path));

    // A longer file left by someone else becomes exactly the record.
    testutil::writeFile(dir.file("Dazizi.CFG"), std::string(3000, 'z'));
    r = WriteCnfgFile(path, rec, false);
    EXPECT_TRUE(r.ok && r.written);
    EXPECT_EQ(testutil::readFile(dir.file("Dazizi.CFG")), Bytes(rec));
}

TEST(CnfgFile, WriteIntoMissingFolderFailsAndSaysSo)
{
    TempDir dir;
    CnfgRec rec;
    SetStartupDefaults(rec);
    CnfgWriteResult r = WriteCnfgFile(CnfgFilePath(dir.file("nope")), rec, true);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

TEST(CnfgFile, FileNamedInAnotherCaseIsFound)
{
    TempDir dir;
    CnfgRec rec;
    SetStartupDefaults(rec);
    SetCnfgText(rec.verTag, "Ver3c");
    SetCnfgText(rec.ownCall, "VK2XYZ");
    testutil::writeFile(dir.file("DAZIZI.CFG"), Bytes(rec));
    CnfgRec read;
    MessageCapture capture;
    ASSERT_EQ(ReadCnfgFile(dir.path(), read, ConfigErrorCaption), CnfgRead::Read);
    EXPECT_EQ(CnfgText(read.ownCall), "VK2XYZ");
}

TEST(CnfgFile, Ver3bShortFileIsUpgraded)
{
    TempDir dir;
    CnfgRec old{};
    SetCnfgText(old.verTag, "Ver3b");
    SetCnfgText(old.ownCall, "VK3ABC/P");
    SetCnfgText(old.contestName, "Remembrance Day          ");
    // An earlier version's file stops before the later fields.
    testutil::writeFile(dir.file("Dazizi.CFG"), Bytes(old).substr(0, 1600));

    CnfgRec rec;
    std::memset(&rec, 0x55, sizeof rec);
    MessageCapture capture;
    ASSERT_EQ(ReadCnfgFile(dir.path(), rec, ConfigErrorCaption), CnfgRead::Read);
    EXPECT_EQ(CnfgText(rec.verTag), "Ver3c");
    EXPECT_EQ(CnfgText(rec.ownCallClean), "VK3ABC");
    EXPECT_EQ(CnfgText(rec.ownCall), "VK3ABC/P");
    EXPECT_EQ(rec.nwStat, 0);
    EXPECT_EQ(rec.vuDivScored, 0);
    EXPECT_TRUE(capture.shown.empty());

    // The clean call is the station's base call (not the call without its
    // designator), cut to 9 characters.
    struct Case {
        const char *tag, *ownCall, *clean;
    };
    const Case cases[] = {
        {"Ver3a", "VK2/VK3ABC", "VK3ABC"},
        {"Ver3b", "ZL1/VK3ABC/P", "VK3ABC"},
        {"Ver3b", "VK3ABC/ZL1", "VK3ABC"},
        {"Ver3a", "VK3ABCDEFGH", "VK3ABCDEF"},
        {"Ver3b", "VK2/VK3ABCDEFG/P", "VK3ABCDEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownCall);
        CnfgRec up{};
        SetCnfgText(up.verTag, c.tag);
        SetCnfgText(up.ownCall, c.ownCall);
        EXPECT_TRUE(UpgradeCnfgRec(up));
        EXPECT_EQ(CnfgText(up.ownCallClean).ToStdString(), c.clean);
        EXPECT_EQ(CnfgText(up.ownCall).ToStdString(), c.ownCall);
    }

    // Only "Ver3a" and "Ver3b" are upgraded; a later tag is used as it is.
    CnfgRec later{};
    SetCnfgText(later.verTag, "Ver3d");
    SetCnfgText(later.ownCall, "VK3ABC/P");
    EXPECT_FALSE(UpgradeCnfgRec(later));
    EXPECT_EQ(CnfgText(later.verTag), "Ver3d");
    EXPECT_EQ(CnfgText(later.ownCallClean), "");
}

TEST(CnfgFile, FileWithoutVer3IsRefusedWithItsCaption)
{
    TempDir dir;
    CnfgRec old{};
    SetCnfgText(old.verTag, "Ver2");
    testutil::writeFile(dir.file("Dazizi.CFG"), Bytes(old));
    CnfgRec rec;
    SetNewFolderDefaults(rec);
    MessageCapture capture;
    EXPECT_EQ(ReadCnfgFile(dir.path(), rec, ConfigErrorCaption), CnfgRead::Refused);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].text, "NOT a Ver 3 Configuration File -- Abort!!");
    EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Config Error!");
    // The caller's record is left as it was.
    EXPECT_EQ(CnfgText(rec.contestMode), "SSB");
}

TEST(CnfgFile, ContestCodeFromStoredName)
{
    struct Case {
        const char* stored;
        int code;
    } cases[] = {
        {"Remembrance Day          ", 2},
        {"ARRL 10-Me", 18},                       // cut after ten characters
        {"          ", 2},                        // ten blanks: first entry holding them
        {"(Select Contest)         ", 0},
        {"Spr/Sum VHF-UHF Field    ", 11},        // earlier name of code 11
        {"Sum/Spr VHF-UHF Field", 11},
        {"Mystery Contest", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContestCodeFromName(c.stored, ContestNames, ContestCodeCount), c.code) << c.stored;
}

TEST(CnfgLoad, StartupLoadSetsTheGlobals)
{
    StoreInTemp store;
    TempDir folder;
    CnfgRec rec{};
    SetCnfgText(rec.verTag, "Ver3a");
    SetCnfgText(rec.ownCall, "VK3ABC");
    SetCnfgText(rec.contestName, "Spr/Sum VHF-UHF Field");
    SetCnfgText(rec.catgName, "All Bands");
    testutil::writeFile(folder.file("Dazizi.CFG"), Bytes(rec));
    ConfigStore->Write("/Config/dbPath", wxString(folder.path()));

    MessageCapture capture;
    ASSERT_TRUE(LoadCurCnfgRec());
    EXPECT_TRUE(capture.shown.empty());
    EXPECT_EQ(DbPath, wxString(folder.path()));
    EXPECT_EQ(CnfgState, 1);
    EXPECT_EQ(ContestIndex, 11);
    EXPECT_EQ(CurCnfgRec.contestIdx, 11);
    EXPECT_EQ(CnfgText(CurCnfgRec.contestName), "Spr/Sum/Win VHF-UHF      ");
    EXPECT_EQ(ContestName, "Spr/Sum/Win VHF-UHF      ");
    EXPECT_EQ(CatgName, "All Bands");
    EXPECT_EQ(CnfgText(CurCnfgRec.verTag), "Ver3c");
    EXPECT_EQ(CnfgText(CurCnfgRec.ownCallClean), "VK3ABC");
}

TEST(CnfgLoad, StartupWithoutFolderTakesDefaults)
{
    StoreInTemp store;
    MessageCapture capture;
    ASSERT_TRUE(LoadCurCnfgRec());
    EXPECT_EQ(DbPath, "");
    EXPECT_EQ(CnfgState, 0);
    EXPECT_EQ(ContestIndex, 0);
    EXPECT_EQ(ContestName, "(Select Contest)         ");
    EXPECT_EQ(CnfgText(CurCnfgRec.contestMode), "PH");
    EXPECT_TRUE(capture.shown.empty());
}

TEST(CnfgLoad, StartupRefusesUnknownContestAndOldFiles)
{
    StoreInTemp store;
    TempDir folder;
    ConfigStore->Write("/Config/dbPath", wxString(folder.path()));

    CnfgRec rec{};
    SetCnfgText(rec.verTag, "Ver3c");
    SetCnfgText(rec.contestName, "Galactic DX Marathon");
    testutil::writeFile(folder.file("Dazizi.CFG"), Bytes(rec));
    {
        MessageCapture capture;
        EXPECT_FALSE(LoadCurCnfgRec());
        ASSERT_EQ(capture.shown.size(), 1u);
        EXPECT_EQ(capture.shown[0].text,
                  "The specified contest, <Galactic DX Marathon>, is unknown, \n"
                  "possibly a later implementation, that cannot be processed by\n"
                  " Tesk Contest Log (Ver 3.10a)!\n\nPlease make sure you are using the latest version of Tesk.");
        EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Start Error!");
    }

    SetCnfgText(rec.verTag, "VER3c");   // the tag test is case-sensitive
    testutil::writeFile(folder.file("Dazizi.CFG"), Bytes(rec));
    {
        MessageCapture capture;
        EXPECT_FALSE(LoadCurCnfgRec());
        ASSERT_EQ(capture.shown.size(), 1u);
        EXPECT_EQ(capture.shown[0].text, "NOT a Ver 3 Configuration File -- Abort!!");
        EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Start Error!");
    }
}

// A configuration file that is there but cannot be read (no right to read
// it, a failing drive; here a folder of its name, which no read can take)
// is no first start. The start-up load says so under its caption, naming the
// folder, the file and the system's reason, and goes on with the defaults
// (the configuration dialog opens); the dialog's read of the same file
// finds it so without saying it twice. The write-back of the live record
// never writes over the file, also once it could be (here a file in its
// place), and a write of a save is refused with the reason; once a read of
// it succeeds it is written as usual. Fault guarded against: the file was
// taken for a missing one, the dialog opened on "(Select Contest)" with no
// word, and the record of defaults was written back over it at the close.
TEST(CnfgLoad, AFileThatCannotBeReadIsToldAndNeverWrittenOver)
{
    ResetCnfgState();
    StoreInTemp store;
    TempDir folder;
    const std::string cfg = folder.file("Dazizi.CFG");
    ASSERT_EQ(::mkdir(cfg.c_str(), 0755), 0);
    ConfigStore->Write("/Config/dbPath", wxString(folder.path()));
    MessageCapture capture;

    ASSERT_TRUE(LoadCurCnfgRec());
    EXPECT_EQ(CnfgState, 0);
    EXPECT_EQ(ContestName, "(Select Contest)         ");
    ASSERT_EQ(capture.shown.size(), 1u);
    const wxString said = capture.shown[0].text;
    EXPECT_TRUE(said.Contains(folder.path())) << said;
    EXPECT_TRUE(said.Contains(cfg)) << said;
    EXPECT_TRUE(said.Contains("cannot be read")) << said;
    EXPECT_TRUE(said.Contains("(Is a directory)")) << said;
    EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Start Error!");

    CnfgRec rec;
    SetNewFolderDefaults(rec);
    EXPECT_EQ(ReadCnfgFile(folder.path(), rec, ConfigErrorCaption), CnfgRead::Unreadable);
    EXPECT_EQ(capture.shown.size(), 1u) << "told twice";
    EXPECT_EQ(CnfgText(rec.contestMode), "SSB") << "the caller's record was changed";
    EXPECT_EQ(CnfgUnreadReason(CnfgFilePath(folder.path())), "Is a directory");

    ASSERT_EQ(::rmdir(cfg.c_str()), 0);
    // Another folder without a configuration is not that file.
    TempDir other;
    EXPECT_EQ(CnfgUnreadReason(CnfgFilePath(other.path())), wxString());
    CnfgRec his{};
    SetCnfgText(his.verTag, CnfgVersionTag);
    SetCnfgText(his.ownCall, "VK2HIS");
    SetCnfgText(his.contestName, "Remembrance Day          ");
    testutil::writeFile(cfg, Bytes(his));
    CnfgWriteResult back = WriteBackCurCnfgRec();
    EXPECT_TRUE(back.ok);
    EXPECT_FALSE(back.written);
    CnfgWriteResult save = WriteCnfgFile(CnfgFilePath(folder.path()), CurCnfgRec, true);
    EXPECT_FALSE(save.ok);
    EXPECT_EQ(save.reason, "Is a directory");
    EXPECT_EQ(testutil::readFile(cfg), Bytes(his));

    ASSERT_TRUE(LoadCurCnfgRec());
    EXPECT_EQ(CnfgState, 1);
    EXPECT_EQ(CnfgText(CurCnfgRec.ownCall), "VK2HIS");
    EXPECT_EQ(CnfgUnreadReason(CnfgFilePath(folder.path())), wxString());
    SetCnfgText(CurCnfgRec.curBand, " 40 m ");
    back = WriteBackCurCnfgRec();
    EXPECT_TRUE(back.ok && back.written);
    EXPECT_EQ(testutil::readFile(cfg), Bytes(CurCnfgRec));
    ResetCnfgState();
}
