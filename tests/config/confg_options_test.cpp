// The contest options of the configuration dialog under Xvfb, for the field
// days, VK Shires, the DX contests, the New Zealand and ladies' contests and
// the station log: the controls each builder makes from a stored record and
// an own call, the record copy it derives, the reactions to calls typed and
// contests switched, and the ".CFG" bytes Save Config writes. The DX cases
// run in a home folder whose DXCC and oblast tables come from the shipped
// country data.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "app/kit/windowsvc.h"
#include "config/cfgstore.h"
#include "config/cnfgopts_rules.h"
#include "config/confg.h"
#include "config/confg_dialog.h"
#include "config/pickers.h"
#include "store/appstate.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "store/oblstdb.h"
#include "support/processreset.h"
#include "support/rdlogmaker.h"
#include "support/testutil.h"

namespace fs = std::filesystem;
using testutil::TempDir;

namespace {

// Source of the country data. When the package that installs it is absent, SetUpTestSuite returns
// before it builds anything and TablesReady stays false.
const char* const kCtyDat = "/usr/share/hamradio-files/cty.dat";

// One home folder for the whole suite: the DXCC and oblast tables are built
// once from the shipped data.
std::unique_ptr<TempDir> SuiteHome;
// Set once, after the DXCC and the oblast table both report ready. Each early return of
// SetUpTestSuite leaves it false, and RequireTables reads it in the tests that depend on a home
// country.
bool TablesReady = false;

// Installed as RescoreLogHook for the length of a test, so that a rescore called through the hook
// does no work here.
void NoRescore(int, int) {}

// The fixture gives a test its own settings file and contest folder, while the country tables in
// SuiteHome are shared. The working directory, the hooks and the config store belong to the whole
// process, so SetUp and TearDown have to undo each other. Tests drive the dialog by sending events
// straight to its handler, then look at its controls, its record copy or the saved bytes.
class CnfgOptionsTest : public ::testing::Test {
protected:
    // Runs once before the first test and raises no failure of its own. A missing data file, a
    // failed conversion or a failed chdir ends it early, which shows only as TablesReady being
    // false.
    static void SetUpTestSuite()
    {
        SuiteHome = std::make_unique<TempDir>();
        if (!fs::exists(kCtyDat))
            return;
        // Starts as a failure value, so a command that never reports a status is not taken for a
        // success.
        int rc = -1;
        testutil::run(std::string(TESK_BINARY_DIR) + "/tools/cty2prefix " + kCtyDat + " " +
                          SuiteHome->file("prefix.lst") + " 2>&1",
                      &rc);
        if (rc != 0)
            return;
        fs::copy_file(testutil::sourceDir() + "/data/Prefix1.txt", SuiteHome->file("Prefix1.txt"));
        fs::copy_file(testutil::sourceDir() + "/data/Oblast.txt", SuiteHome->file("Oblast.txt"));
        // With a null buffer getcwd allocates the result, which free must release after the copy.
        // If it fails, "." is used, so the later chdir stays where it is.
        char* cwd = getcwd(nullptr, 0);
        std::string back = cwd ? cwd : ".";
        free(cwd);
        // The table constructors take a flag and no path, so the folder they work in is chosen
        // through the working directory. The three input files must be in place before this point.
        if (chdir(SuiteHome->path().c_str()) != 0)
            return;
        {
            // The inner block destroys both tables before the working directory changes back, so
            // they live and die in the folder they were built in.
            DXCCDB db(true);
            Oblast ob(true);
            TablesReady = db.IsReady() && ob.IsReady();
        }
        (void)chdir(back.c_str());
    }
    // Lets go of the home folder while the test program is still running, rather than leaving it
    // to the destruction of static objects.
    static void TearDownTestSuite() { SuiteHome.reset(); }

    void SetUp() override
    {
        // A skip here returns from SetUp and the test body does not run, but TearDown still does.
        // TearDown must therefore cope with a dialog, a store and a previousDir_ that were never
        // set.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        // Called at both ends of a test: here before the fonts and the config store are made, and
        // in TearDown after the store is closed.
        ResetTestProcess();
        CreateGlobalFonts();
        char* cwd = getcwd(nullptr, 0);
        previousDir_ = cwd ? cwd : ".";
        free(cwd);
        // Tests start in the shared home folder even when no tables could be built there. Two
        // tests move on to a folder of their own, and TearDown returns to previousDir_ from either
        // place.
        ASSERT_EQ(0, chdir(SuiteHome->path().c_str()));
        OpenConfigStore(wxString(store.file("Tesk3.ini")));
        // Ties the dialog to the contest folder: Open writes its record to this same path, so the
        // dialog finds the record the test prepared.
        ConfigStore->Write("/Select/dbPath", wxString(folder.path()));
        RescoreLogHook = NoRescore;
        InstallBusyNotice();
    }
    void TearDown() override
    {
        // The dialog goes first, while the log, the hooks and the config store it may use still
        // exist. The store is closed after them and the process reset comes last.
        dlg.reset();
        CloseLogDB();
        RescoreLogHook = nullptr;
        RunShirePicker = nullptr;
        CloseConfigStore();
        ResetTestProcess();
        (void)chdir(previousDir_.c_str());
    }

    void RequireTables()
    {
        if (!TablesReady)
            GTEST_SKIP() << "package hamradio-files is not installed";
    }

    // A stored record of the contest, changed by `setup`, and the dialog on it.
    CnfgDialog& Open(ContestCode code, const wxString& call, const std::function<void(CnfgRec&)>& setup = {})
    {
        // The zeroed record gets the defaults of a new folder, then the contest and the call. The
        // name and the index both come from `code`, so the two agree.
        CnfgRec rec{};
        SetNewFolderDefaults(rec);
        SetCnfgText(rec.verTag, "Ver3c");
        SetCnfgText(rec.contestName, ContestNames[IndexOf(code)]);
        SetCnfgText(rec.ownCall, call);
        rec.contestIdx = IndexOf(code);
        // Runs last, so a case can override the defaults and the values set above. The default
        // argument is an empty function, which is skipped here.
        if (setup)
            setup(rec);
        // EXPECT is used because an ASSERT can only return from a void function, and this one
        // returns a reference. The record reaches the dialog through this file, not through
        // memory.
        EXPECT_TRUE(WriteCnfgFile(CnfgFilePath(wxString(folder.path())), rec, true).ok);
        // The new dialog is constructed before the assignment deletes the old one. A reference
        // from an earlier Open dangles from here on, so a test must finish with one dialog before
        // it opens the next.
        dlg = std::make_unique<CnfgDialog>(nullptr);
        dlg->DoCnfg(RetSaved);
        return *dlg;
    }

    // The bytes Save Config wrote.
    std::string SaveAndRead(CnfgDialog& d)
    {
        // The event stands for a click on Save Config. ProcessEvent runs the handler before it
        // returns, so the return code and the file can be examined straight away without an event
        // loop.
        wxCommandEvent ev(wxEVT_BUTTON, 6082);
        d.GetEventHandler()->ProcessEvent(ev);
        // When a save is refused, the failure text carries the last message the dialog showed,
        // which tells the reason. The check does not stop the helper, so the file is read in
        // either case.
        EXPECT_EQ(RetSaved, d.GetReturnCode()) << (capture.shown.empty() ? wxString() : capture.shown.back().text);
        return testutil::readFile(folder.file("Dazizi.CFG"));
    }

    static void Choose(CnfgDialog& d, wxChoice* choice, int row)
    {
        // SetSelection changes the control without raising an event, so the event of a user's
        // choice is built by hand. It carries the object and the row because a handler may read
        // either.
        choice->SetSelection(row);
        wxCommandEvent ev(wxEVT_CHOICE, choice->GetId());
        ev.SetEventObject(choice);
        ev.SetInt(row);
        d.GetEventHandler()->ProcessEvent(ev);
    }
    // A call typed by the operator: the field is modified and raises its text event.
    static void Type(CnfgDialog& d, const wxString& text)
    {
        // ChangeValue raises no text event and leaves the field marked as unmodified. MarkDirty
        // must therefore come after it, and the event last, when text, modified flag and insertion
        // point are all as after real typing.
        d.CallField()->ChangeValue(text);
        d.CallField()->MarkDirty();
        d.CallField()->SetInsertionPointEnd();
        wxCommandEvent ev(wxEVT_TEXT, 6073);
        ev.SetEventObject(d.CallField());
        d.GetEventHandler()->ProcessEvent(ev);
    }

    // `store` holds the settings file and `folder` the contest record, the shires list and the
    // log. Both are declared before `dlg`, so they outlive it even if TearDown did not reset it.
    TempDir store, folder;
    std::unique_ptr<CnfgDialog> dlg;
    // Collects the messages and bells the dialog raises, so a refusal can be checked by its text.
    // Tests that open several dialogs clear it before the step they examine.
    MessageCapture capture{wxYES};

private:
    std::string previousDir_;
};

// Reads a fixed-width text field of the record. The text ends at the first NUL, or fills the whole
// width if there is none, since substr then gets npos. Trailing blanks are kept, so "Multi-Two"
// followed by six blanks compares with its blanks. An offset past the end of the file throws.
std::string Text(const std::string& cfg, size_t offset, size_t width)
{
    std::string s = cfg.substr(offset, width);
    return s.substr(0, s.find('\0'));
}

// Reads a four-byte integer in the byte order of the machine. Copying the bytes avoids an
// unaligned access. The caller must make sure that `offset` + 4 lies within the file.
int32_t Int(const std::string& cfg, size_t offset)
{
    int32_t v = 0;
    std::memcpy(&v, cfg.data() + offset, 4);
    return v;
}

wxString Sel(const wxChoice* c)
{
    return c ? c->GetStringSelection() : wxString("<none>");
}

wxString Label(const wxStaticText* t)
{
    return t ? t->GetLabelText() : wxString("<none>");
}

// Every shown control of the dialog stands alone at its place: no rebuild
// leaves a second control of the same kind in one slot's position.
void ExpectOneControlPerSlot(const CnfgDialog& d, const std::string& when)
{
    // Counts the shown controls by class name and exact position. Two controls of different
    // classes may share a place, and overlapping controls with different origins are not noticed.
    std::map<std::tuple<wxString, int, int>, int> seen;
    for (wxWindow* w : d.GetChildren()) {
        // A rebuild may hide a control instead of deleting it, and a hidden one does not clash
        // with its successor.
        if (!w->IsShown())
            continue;
        auto key = std::make_tuple(wxString(w->GetClassInfo()->GetClassName()), w->GetPosition().x,
                                   w->GetPosition().y);
        // The count is raised before the comparison: the first control in a slot gives 1 and
        // passes, a second one gives 2 and fails with its class and position.
        EXPECT_EQ(1, ++seen[key]) << when << ": two " << std::get<0>(key) << " at " << std::get<1>(key) << ","
                                  << std::get<2>(key);
    }
}

// ---- Builders: controls and record copy ----------------------------------------

TEST_F(CnfgOptionsTest, FieldDayBuilders)
{
    // One row of the table: the contest, the change made to the stored record, and the checks on
    // the opened dialog. `setup` may be empty, which leaves the record as Open made it.
    struct Case {
        const char* name;
        ContestCode code;
        std::function<void(CnfgRec&)> setup;
        std::function<void(CnfgDialog&)> check;
    };
    const Case cases[] = {
        {"John Moyle home", ContestCode::JM, [](CnfgRec& r) { r.stnLocn = 0; },
         [](CnfgDialog& d) {
             // A home station has no network options at all, whereas the portable station in the
             // next case gets them.
             EXPECT_EQ(nullptr, d.MultiOpCheck());
             EXPECT_EQ(nullptr, d.NwStatCheck());
             EXPECT_EQ("All Band/All Mode", Sel(d.CategoryChoice()));
             EXPECT_FALSE(d.CategoryChoice()->IsEnabled());
             EXPECT_EQ("Home", Sel(d.StationChoice()));
             EXPECT_TRUE(Label(d.CategoryNote()).StartsWith("(The 6/24 hour"));
             EXPECT_EQ("All Band/All Mode", CnfgText(d.RecordCopy().catgName));
         }},
        {"John Moyle portable, single op, N/w Stat stored", ContestCode::JM,
         [](CnfgRec& r) { r.stnLocn = 1; r.multiOp = 0; r.nwStat = 1; },
         [](CnfgDialog& d) {
             ASSERT_NE(nullptr, d.MultiOpCheck());
             // The network options depend on MultiOp. With multiOp 0 the stored nwStat 1 still
             // ticks the box, but the box and the station identifier are greyed. Saving such a
             // record writes nwStat as 0, which SaveWritesTheOtherBuildersRecords checks.
             EXPECT_FALSE(d.MultiOpCheck()->GetValue());
             EXPECT_EQ(6066, d.MultiOpCheck()->GetId());
             EXPECT_TRUE(d.NwStatCheck()->GetValue());
             EXPECT_FALSE(d.NwStatCheck()->IsEnabled());
             EXPECT_FALSE(d.StationIdField()->IsEnabled());
             EXPECT_FALSE(d.StationIdLabel()->IsEnabled());
         }},
        {"John Moyle stored location 2", ContestCode::JM, [](CnfgRec& r) { r.stnLocn = 2; r.multiOp = 1; },
         [](CnfgDialog& d) {
             ASSERT_NE(nullptr, d.MultiOpCheck());
             EXPECT_TRUE(d.MultiOpCheck()->GetValue());
             EXPECT_TRUE(d.NwStatCheck()->IsEnabled());
             // Location 2 has no row in this contest, so nothing is selected, yet the network
             // options appear as for a portable station because the value is not 0.
             EXPECT_EQ(wxNOT_FOUND, d.StationChoice()->GetSelection());
         }},
        {"VHF-UHF rover", ContestCode::VU, [](CnfgRec& r) { r.stnLocn = 2; },
         [](CnfgDialog& d) {
             EXPECT_NE(nullptr, d.AddLctrsButton());
             EXPECT_EQ(nullptr, d.MultiOpCheck());
             EXPECT_EQ(nullptr, d.GroupNote());
             EXPECT_EQ("Rover", Sel(d.StationChoice()));
             EXPECT_TRUE(Label(d.FieldLabel()).StartsWith("M'head 4, 6, or 8 char lctrs actvtd"));
         }},
        {"VHF-UHF portable group", ContestCode::VU, [](CnfgRec& r) { r.stnLocn = 1; r.vuDivScored = 1; },
         [](CnfgDialog& d) {
             EXPECT_NE(nullptr, d.MultiOpCheck());
             EXPECT_EQ("(Check MultiOp box if Group!)", Label(d.GroupNote()));
             EXPECT_EQ(1, d.DivisionRadio()->GetSelection());
             EXPECT_EQ("Category", Label(d.SecondLabel()));
         }},
        {"VHF-UHF stored location 5", ContestCode::VU, [](CnfgRec& r) { r.stnLocn = 5; },
         [](CnfgDialog& d) {
             // The stored 5 brings the same button as the rover's 2 and no MultiOp box, while the
             // record copy and the station choice fall back to 0, home. The negative value in the
             // next case also becomes 0, but without the button.
             EXPECT_NE(nullptr, d.AddLctrsButton());
             EXPECT_EQ(nullptr, d.MultiOpCheck());
             EXPECT_EQ(0, d.RecordCopy().stnLocn);
             EXPECT_EQ("Home", Sel(d.StationChoice()));
             EXPECT_TRUE(Label(d.FieldLabel()).StartsWith("M'head 4, 6, or 8 char locator for home"));
         }},
        {"VHF-UHF negative location, VK6 start", ContestCode::VU,
         [](CnfgRec& r) { r.stnLocn = -3; SetCnfgText(r.startTime, "04:00"); },
         [](CnfgDialog& d) {
             EXPECT_EQ(nullptr, d.AddLctrsButton());
             EXPECT_EQ(0, d.RecordCopy().stnLocn);
             // Nothing but the stored start time "04:00" leads to this tick; the record has no
             // separate setting for it in this case.
             EXPECT_TRUE(d.Vk6Check()->GetValue());
             EXPECT_EQ("All Bands", Sel(d.CategoryChoice()));
         }},
        {"Ross Hull", ContestCode::RH, {},
         [](CnfgDialog& d) {
             EXPECT_EQ("All Bands, All Modes", Sel(d.CategoryChoice()));
             // The category choice of this contest does not use the id 6060, so a selection in it
             // does not arrive as an event of that id.
             EXPECT_NE(6060, d.CategoryChoice()->GetId());
             EXPECT_EQ("Section:  ", Label(d.CategoryLabel()));
             EXPECT_NE(nullptr, d.AddLctrsButton());
         }},
    };
    // The cases share one contest folder. Each Open overwrites the record of the case before and
    // replaces the dialog, so no case sees the controls of another. The trace adds the case name
    // to failures inside `check`.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(Open(c.code, "VK3ABC", c.setup));
        ExpectOneControlPerSlot(*dlg, c.name);
    }
}

TEST_F(CnfgOptionsTest, VKShiresBuilder)
{
    // Must exist before the dialog opens. The list holds three codes, each ended by a comma. A
    // fixed station takes the first, "AU,", and a rover takes all of them, as the last two cases
    // show.
    testutil::writeFile(folder.file("shires.txt"), "AU,BL,BA,");
    struct Case {
        const char* name;
        std::function<void(CnfgRec&)> setup;
        std::function<void(CnfgDialog&)> check;
    };
    const Case cases[] = {
        {"station 7 is written back as VK", [](CnfgRec& r) { r.ownInVK = 7; SetCnfgText(r.catgName, "Nothing"); },
         [](CnfgDialog& d) {
             // A station value other than 0 and 1 becomes 1 in the record copy, so the 7 does not
             // survive.
             EXPECT_EQ(1, d.RecordCopy().ownInVK);
             EXPECT_EQ("VK", Sel(d.StationChoice()));
             // "Nothing" is not a category of this contest, so the single-operator row is
             // selected. The trailing blanks belong to the row's text and take part in the
             // comparison.
             EXPECT_EQ("Single-Op      ", Sel(d.CategoryChoice()));
         }},
        {"DX station with zone 29", [](CnfgRec& r) { r.ownInVK = 0; r.exchNmb = 29; },
         [](CnfgDialog& d) {
             EXPECT_EQ("29", d.ExchNmbField()->GetValue());
             EXPECT_EQ(nullptr, d.ShiresField());
             EXPECT_EQ("Single-Op      ", Sel(d.CategoryChoice()));
         }},
        {"DX station with zone 0", [](CnfgRec& r) { r.ownInVK = 0; r.exchNmb = 0; },
         [](CnfgDialog& d) { EXPECT_EQ("", d.ExchNmbField()->GetValue()); }},
        {"stored heading category", [](CnfgRec& r) { r.ownInVK = 1; SetCnfgText(r.catgName, "(Select Category)"); },
         [](CnfgDialog& d) {
             // The heading is a row of the list, so a stored heading is selected again, unlike the
             // unknown name in the first case.
             EXPECT_EQ("(Select Category)", Sel(d.CategoryChoice()));
             EXPECT_EQ(nullptr, d.NwStatCheck());
             EXPECT_EQ(0, d.RecordCopy().multiOp);
             EXPECT_EQ(0, d.RecordCopy().stnLocn);
             EXPECT_EQ("Select Shire", d.ShiresButton()->GetLabel());
             EXPECT_EQ("AU,", d.ShiresField()->GetValue());
             // The shires shown in the field are also kept outside the dialog, from where a later
             // rebuild can fill the field again. StationAndCountryReactions relies on this.
             EXPECT_EQ("AU,", RememberedShires);
         }},
        {"Multi-Two Rover", [](CnfgRec& r) { r.ownInVK = 1; SetCnfgText(r.catgName, "Multi-Two Rover"); },
         [](CnfgDialog& d) {
             // In the open dialog a multi-operator category is held as -1, not as 1. In the file
             // it becomes 1, as the Multi-Two case of SaveWritesTheNewOptionsAtTheirOffsets shows.
             EXPECT_EQ(-1, d.RecordCopy().multiOp);
             EXPECT_EQ(1, d.RecordCopy().stnLocn);
             EXPECT_NE(nullptr, d.NwStatCheck());
             EXPECT_NE(nullptr, d.StationIdField());
             EXPECT_EQ("Select Shires", d.ShiresButton()->GetLabel());
             EXPECT_EQ("AU,BL,BA,", d.ShiresField()->GetValue());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(Open(ContestCode::VS, "VK4ABC", c.setup));
        ExpectOneControlPerSlot(*dlg, c.name);
    }
}

TEST_F(CnfgOptionsTest, DXBuildersFollowTheHomeCountry)
{
    RequireTables();
    struct Case {
        const char* name;
        ContestCode code;
        const char* call;
        std::function<void(CnfgRec&)> setup;
        std::function<void(CnfgDialog&)> check;
    };
    // The call decides the country and with it the location class, which in turn decides the
    // exchange control. Several cases store a class that contradicts the call, to show that the
    // stored value gives way.
    const Case cases[] = {
        {"CQ WW zone and CW mode", ContestCode::CQ, "VK3ABC",
         [](CnfgRec& r) { r.exchNmb = 30; SetCnfgText(r.contestMode, "CW "); SetCnfgText(r.catgName, "Single Op - All Bands"); },
         [](CnfgDialog& d) {
             EXPECT_EQ("30", d.ExchNmbField()->GetValue());
             EXPECT_EQ("CW ", d.ModeRadio()->GetStringSelection());
             EXPECT_EQ("Australia (Oc) 30", Label(d.CountryText()));
             EXPECT_EQ("Single Op - All Bands", Sel(d.CategoryChoice()));
             EXPECT_TRUE(Label(d.CategoryNote()).StartsWith("(The 'One Band'"));
         }},
        {"WPX shows no zone field", ContestCode::CX, "VK3ABC", {},
         [](CnfgDialog& d) {
             EXPECT_EQ(nullptr, d.ExchNmbField());
             EXPECT_EQ("PH", d.ModeRadio()->GetStringSelection());
         }},
        {"ARRL DX from the USA", ContestCode::AR, "W1AW", [](CnfgRec& r) { SetCnfgText(r.ownState, "CT"); },
         [](CnfgDialog& d) {
             // Across these tests arrlLocn is 0 for a DX station, 1 for the USA, 2 for Canada and
             // -1 for a maritime mobile station. The label and the content of the exchange field
             // follow it.
             EXPECT_EQ(1, d.RecordCopy().arrlLocn);
             EXPECT_EQ("US State:", Label(d.ExchLabel()));
             EXPECT_EQ("CT", d.StateField()->GetValue());
             EXPECT_EQ("United States (NA)", CnfgText(d.RecordCopy().ctryW));
             EXPECT_EQ("Canada (NA)", CnfgText(d.RecordCopy().ctryVE));
         }},
        {"ARRL DX from Alaska is DX", ContestCode::AR, "KL7XYZ",
         [](CnfgRec& r) { r.arrlLocn = 1; r.txPower = 100; },
         [](CnfgDialog& d) {
             // The stored 1 is replaced by 0, because this contest counts Alaska as DX. The field
             // that held a state in the case before now holds the power of 100. ARRL 10 in the
             // next case puts the same call in class 1.
             EXPECT_EQ(0, d.RecordCopy().arrlLocn);
             EXPECT_EQ("TX Output:", Label(d.ExchLabel()));
             EXPECT_EQ("100", d.StateField()->GetValue());
         }},
        {"ARRL 10 from Alaska is USA", ContestCode::A1, "KL7XYZ", {},
         [](CnfgDialog& d) {
             EXPECT_EQ(1, d.RecordCopy().arrlLocn);
             EXPECT_EQ("State:", Label(d.ExchLabel()));
             EXPECT_EQ(6077, d.StateField()->GetId());
             EXPECT_EQ("MIX", d.ModeRadio()->GetStringSelection());
             // The setup stores no category and the mode box has a single row. With "Single Op"
             // stored, two cases further on, it has three.
             EXPECT_EQ(1u, d.ModeRadio()->GetCount());
         }},
        {"ARRL 10 maritime mobile", ContestCode::A1, "VK3ABC/MM", {},
         [](CnfgDialog& d) {
             // The suffix outweighs the Australian prefix: the same call without "/MM" gives 0 in
             // the next case, and no exchange field.
             EXPECT_EQ(-1, d.RecordCopy().arrlLocn);
             EXPECT_EQ("Region:", Label(d.ExchLabel()));
         }},
        {"ARRL 10 DX station has no field", ContestCode::A1, "VK3ABC",
         [](CnfgRec& r) { SetCnfgText(r.catgName, "Single Op"); SetCnfgText(r.contestMode, "SSB"); },
         [](CnfgDialog& d) {
             EXPECT_EQ(0, d.RecordCopy().arrlLocn);
             EXPECT_EQ(nullptr, d.StateField());
             EXPECT_EQ(3u, d.ModeRadio()->GetCount());
             EXPECT_EQ("SSB", d.ModeRadio()->GetStringSelection());
         }},
        {"IARU ITU zone", ContestCode::IA, "VK3ABC", [](CnfgRec& r) { SetCnfgText(r.ownIaruExch, "59"); },
         [](CnfgDialog& d) {
             EXPECT_EQ("59", d.ItuZoneField()->GetValue());
             EXPECT_EQ("ITU Zone/Abbriev:", Label(d.ExchLabel()));
         }},
        {"Japan for a JD call", ContestCode::JA, "JD1ABC", {},
         [](CnfgDialog& d) {
             // A JD call is not under the country Japan in the DXCC list, yet it counts as Japan
             // here and is asked for a prefecture number.
             EXPECT_EQ(1, d.RecordCopy().ownInJA);
             EXPECT_EQ("Prefctr No:", Label(d.ExchLabel()));
         }},
        {"Japan for an Australian", ContestCode::JA, "VK3ABC", [](CnfgRec& r) { r.ownInJA = 1; },
         [](CnfgDialog& d) {
             EXPECT_EQ(0, d.RecordCopy().ownInJA);
             EXPECT_EQ("CQ Zone:", Label(d.ExchLabel()));
         }},
        {"Polish multi-op", ContestCode::SP, "VK3ABC", [](CnfgRec& r) { r.multiOp = 1; },
         [](CnfgDialog& d) {
             // A stored MultiOp fixes the entry to all bands and mixed mode and removes the power
             // box. The next case, without MultiOp, shows the box again.
             EXPECT_EQ("All Bands", Sel(d.CategoryChoice()));
             EXPECT_NE(6060, d.CategoryChoice()->GetId());
             EXPECT_EQ("MIX", d.ModeRadio()->GetStringSelection());
             EXPECT_NE(6065, d.ModeRadio()->GetId());
             EXPECT_EQ(nullptr, d.PowerRadio());
         }},
        {"Polish all bands mixed mode", ContestCode::SP, "VK3ABC",
         [](CnfgRec& r) { SetCnfgText(r.catgName, "All Bands"); SetCnfgText(r.contestMode, "MIX"); SetCnfgText(r.txPowerCatg, " High"); },
         [](CnfgDialog& d) {
             ASSERT_NE(nullptr, d.PowerRadio());
             EXPECT_EQ(3u, d.PowerRadio()->GetCount());
             // The stored " High" does not bring up a High row: the box shows Low. The texts of
             // the rows are padded with blanks, and the comparison here includes them.
             EXPECT_EQ(" Low <= 100W   ", d.PowerRadio()->GetStringSelection());
             EXPECT_NE("", CnfgText(d.RecordCopy().ctrySP));
         }},
        {"Russian DX in Kaliningrad", ContestCode::UA, "UA2FAA", [](CnfgRec& r) { SetCnfgText(r.ownOblast, "KA"); },
         [](CnfgDialog& d) {
             // Kaliningrad is a DXCC country of its own, but its stations still count as Russian
             // and must give an oblast.
             EXPECT_EQ(1, d.RecordCopy().ownInUA);
             ASSERT_NE(nullptr, d.OblastField());
             EXPECT_EQ("Russia [Antarctic] (An)", CnfgText(d.RecordCopy().ctryUAAnt));
         }},
        {"Russian DX outside Russia", ContestCode::UA, "G4ABC", [](CnfgRec& r) { r.ownInUA = 1; },
         [](CnfgDialog& d) {
             EXPECT_EQ(0, d.RecordCopy().ownInUA);
             EXPECT_EQ(nullptr, d.OblastField());
         }},
        {"All Asian from Europe", ContestCode::AA, "G4ABC", [](CnfgRec& r) { r.oprAge = 44; },
         [](CnfgDialog& d) {
             // ownInAsia is 0 outside Asia, 2 for Japan and 1 for the rest of Asia, as this case
             // and the two after it show. Outside Asia the power box is fixed at High and greyed.
             EXPECT_EQ(0, d.RecordCopy().ownInAsia);
             EXPECT_EQ(" High          ", d.PowerRadio()->GetStringSelection());
             EXPECT_FALSE(d.PowerRadio()->IsEnabled());
             // The field that takes a zone in other contests takes the operator's age here.
             EXPECT_EQ("44", d.ExchNmbField()->GetValue());
         }},
        {"All Asian from Japan", ContestCode::AA, "JA1ABC", {},
         [](CnfgDialog& d) {
             EXPECT_EQ(2, d.RecordCopy().ownInAsia);
             EXPECT_TRUE(d.PowerRadio()->IsEnabled());
         }},
        {"All Asian elsewhere in Asia", ContestCode::AA, "HL1ABC", {},
         [](CnfgDialog& d) { EXPECT_EQ(1, d.RecordCopy().ownInAsia); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(Open(c.code, c.call, c.setup));
        ExpectOneControlPerSlot(*dlg, c.name);
    }
}

TEST_F(CnfgOptionsTest, NewZealandLadiesAndStationLogBuilders)
{
    struct Case {
        const char* name;
        ContestCode code;
        const char* call;
        std::function<void(CnfgRec&)> setup;
        std::function<void(CnfgDialog&)> check;
    };
    const Case cases[] = {
        {"NZART from NZ, no section", ContestCode::ME, "ZL2ABC", {},
         [](CnfgDialog& d) {
             // A section has to be chosen by a New Zealand station, so the list opens on its
             // heading. An overseas station, two cases on, gets "Overseas" without asking.
             EXPECT_EQ("(Select Section)", Sel(d.CategoryChoice()));
             EXPECT_EQ(1, d.RecordCopy().ownInZL);
         }},
        {"NZART from NZ, stored section", ContestCode::ME, "ZL2ABC",
         [](CnfgRec& r) { SetCnfgText(r.catgName, "Open CW Only"); },
         [](CnfgDialog& d) { EXPECT_EQ("Open CW Only", Sel(d.CategoryChoice())); }},
        {"NZART from Australia", ContestCode::ME, "VK3ABC", {},
         [](CnfgDialog& d) {
             EXPECT_EQ("Overseas", Sel(d.CategoryChoice()));
             EXPECT_EQ(2u, d.CategoryChoice()->GetCount());
             EXPECT_EQ(0, d.RecordCopy().ownInZL);
         }},
        {"Jock White NZ field station", ContestCode::JW, "ZL2ABC",
         [](CnfgRec& r) { r.stnLocn = 1; r.nzBranch = 5; },
         [](CnfgDialog& d) {
             EXPECT_EQ("Field Station", Sel(d.StationChoice()));
             ASSERT_NE(nullptr, d.BranchChoice());
             // The count includes the heading in row 0, which Save Config refuses. The stored
             // branch 5 is found by the number at the start of the row, so the check looks at the
             // start of the text.
             EXPECT_EQ(89u, d.BranchChoice()->GetCount());
             EXPECT_TRUE(Sel(d.BranchChoice()).StartsWith("5 "));
             EXPECT_EQ("(Select Section)", Sel(d.CategoryChoice()));
         }},
        {"Jock White Australian", ContestCode::JW, "VK3ABC", {},
         [](CnfgDialog& d) {
             EXPECT_EQ(1u, d.StationChoice()->GetCount());
             EXPECT_EQ(nullptr, d.FieldLabel());
             EXPECT_EQ("All Band/All Mode", Sel(d.CategoryChoice()));
             EXPECT_EQ(nullptr, d.BranchChoice());
         }},
        {"Jock White European", ContestCode::JW, "G4ABC", {},
         [](CnfgDialog& d) { EXPECT_EQ("WARNING: Only South Pacific stations may participate!", Label(d.FieldLabel())); }},
        {"WARO follows the call", ContestCode::WA, "ZL1XYZ", {},
         [](CnfgDialog& d) { EXPECT_EQ(1, d.RecordCopy().ownInZL); }},
        {"ALARA cut category", ContestCode::AL, "VK3ABC", [](CnfgRec& r) { SetCnfgText(r.catgName, "H F/YL Non-M"); },
         [](CnfgDialog& d) { EXPECT_EQ("YL Non-Member", Sel(d.CategoryChoice())); }},
        {"Station log", ContestCode::SL, "VK3ABC", {},
         [](CnfgDialog& d) {
             // A station log has no contest period and no entry category, so these controls are
             // not built. Saving such a log leaves the start field empty.
             EXPECT_EQ(nullptr, d.CategoryLabel());
             EXPECT_EQ(nullptr, d.StartDateField());
             EXPECT_EQ(nullptr, d.PostContestCheck());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(Open(c.code, c.call, c.setup));
        ExpectOneControlPerSlot(*dlg, c.name);
    }
}

// ---- Reactions -----------------------------------------------------------------

TEST_F(CnfgOptionsTest, TypingCallsAndSwitchingContestsLeaveOneControlPerSlot)
{
    RequireTables();
    // Starts without a call, so that the typed fragments pass through states with no country, with
    // one country and with another. The exchange field is rebuilt on the way, which is where a
    // leftover control would show.
    CnfgDialog& d = Open(ContestCode::AR, "");
    const char* const calls[] = {"W", "W1", "W1A", "W1AW", "VE3", "VE3ABC", "G4ABC", "w1aw"};
    for (const char* call : calls) {
        Type(d, call);
        ExpectOneControlPerSlot(d, call);
    }
    // The last call was typed in small letters, and the field now holds capitals.
    EXPECT_EQ("W1AW", d.CallField()->GetValue());
    EXPECT_EQ(1, d.RecordCopy().arrlLocn);
    EXPECT_EQ("US State:", Label(d.ExchLabel()));

    // Every offered contest in turn, and back, with a call typed in each.
    for (unsigned row = 1; row < d.ContestChoice()->GetCount(); ++row) {
        // Choosing a contest rebuilds its options. The two calls typed afterwards switch the home
        // country under the new options, from New Zealand to Kaliningrad, before the slots are
        // checked. Row 0 means no contest and is left for the end.
        Choose(d, d.ContestChoice(), row);
        Type(d, "ZL2ABC");
        Type(d, "UA2FAA");
        ExpectOneControlPerSlot(d, std::string(d.ContestChoice()->GetString(row).utf8_str()));
    }
    Choose(d, d.ContestChoice(), 0);
    ExpectOneControlPerSlot(d, "back to no contest");
}

TEST_F(CnfgOptionsTest, StationAndCountryReactions)
{
    RequireTables();
    // John Moyle: the station choice rebuilds the network options.
    CnfgDialog& jm = Open(ContestCode::JM, "VK3ABC", [](CnfgRec& r) { r.stnLocn = 0; });
    Choose(jm, jm.StationChoice(), 1);
    EXPECT_EQ(1, jm.RecordCopy().stnLocn);
    ASSERT_NE(nullptr, jm.MultiOpCheck());
    // SetValue raises no event, so the tick needs the hand-made event below. Its int is set to 1
    // because IsChecked reads the state from there.
    jm.MultiOpCheck()->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, 6066);
    tick.SetInt(1);
    jm.GetEventHandler()->ProcessEvent(tick);
    EXPECT_EQ(1, jm.RecordCopy().multiOp);
    EXPECT_TRUE(jm.NwStatCheck()->IsEnabled());
    ExpectOneControlPerSlot(jm, "John Moyle portable");

    // VK Shires: DX to VK and a rover category.
    CnfgDialog& vs = Open(ContestCode::VS, "VK4ABC", [](CnfgRec& r) { r.ownInVK = 0; });
    // Row 1 is VK. The choice rebuilds the category list, so the rover row in the next choice is
    // taken from the list of a VK station.
    Choose(vs, vs.StationChoice(), 1);
    EXPECT_EQ(1, vs.RecordCopy().ownInVK);
    Choose(vs, vs.CategoryChoice(), 2);   // Single-Op Rover
    // In this contest stnLocn is not chosen directly: a rover category sets it to 1.
    EXPECT_EQ(1, vs.RecordCopy().stnLocn);
    EXPECT_EQ("Single-Op Rover", CnfgText(vs.RecordCopy().catgName));
    ExpectOneControlPerSlot(vs, "VK Shires rover");

    // Jock White: the field station brings the sections and branches.
    CnfgDialog& jw = Open(ContestCode::JW, "ZL2ABC", [](CnfgRec& r) { r.stnLocn = 0; });
    // The home station starts without a branch list, so the list found after the choice must come
    // from the rebuild.
    EXPECT_EQ(nullptr, jw.BranchChoice());
    Choose(jw, jw.StationChoice(), 1);
    EXPECT_EQ(1, jw.RecordCopy().stnLocn);
    EXPECT_NE(nullptr, jw.BranchChoice());
    ExpectOneControlPerSlot(jw, "Jock White field");

    // Polish DX: MultiOp and the category reshape mode and power.
    CnfgDialog& sp = Open(ContestCode::SP, "SP5ABC", [](CnfgRec& r) { SetCnfgText(r.catgName, "Single Band"); });
    EXPECT_EQ(1, sp.RecordCopy().ownInSP);
    EXPECT_NE(nullptr, sp.ProvinceChoice());
    EXPECT_EQ(2u, sp.ModeRadio()->GetCount());
    // Going from a single band to all bands brings the power box. Ticking MultiOp then removes it
    // again and leaves the mode at MIX, so the two controls override each other in this order.
    Choose(sp, sp.CategoryChoice(), 0);   // All Bands
    EXPECT_NE(nullptr, sp.PowerRadio());
    sp.MultiOpCheck()->SetValue(true);
    // The MultiOp box of this contest has the id 6069, where John Moyle uses 6066, so the two
    // ticks reach the dialog under different ids.
    wxCommandEvent multi(wxEVT_CHECKBOX, 6069);
    multi.SetInt(1);
    sp.GetEventHandler()->ProcessEvent(multi);
    // The ticked box is held as -2 here, while the John Moyle tick above gave 1. Code that reads
    // multiOp in the open dialog must not compare it with 1 alone.
    EXPECT_EQ(-2, sp.RecordCopy().multiOp);
    EXPECT_EQ(nullptr, sp.PowerRadio());
    EXPECT_EQ("MIX", sp.ModeRadio()->GetStringSelection());
    ExpectOneControlPerSlot(sp, "Polish multi");

    // Jack Files: the shires controls follow the call area.
    CnfgDialog& jf = Open(ContestCode::JF, "VK3ABC");
    EXPECT_EQ(nullptr, jf.ShiresField());
    Type(jf, "VK4ABC");
    ASSERT_NE(nullptr, jf.ShiresField());
    jf.ShiresField()->ChangeValue("AU,");
    // ChangeValue raises no event, so the remembered list is set by hand to match. The VK3 call
    // then removes the field, and the next VK4 call fills the new one from this value.
    RememberedShires = "AU,";
    Type(jf, "VK3ABC");
    EXPECT_EQ(nullptr, jf.ShiresField());
    Type(jf, "VK4XYZ");
    EXPECT_EQ("AU,", jf.ShiresField()->GetValue());
}

// ---- Save Config ---------------------------------------------------------------

TEST_F(CnfgOptionsTest, SaveWritesTheNewOptionsAtTheirOffsets)
{
    RequireTables();
    {
        CnfgDialog& d = Open(ContestCode::VU, "VK3ABC", [](CnfgRec& r) { r.stnLocn = 1; r.multiOp = 1; r.nwStat = 1; });
        d.LocatorField()->ChangeValue("QF22PE");
        // These controls are changed without events, so the saved values show that Save Config
        // reads the controls themselves and not just the record copy.
        d.DivisionRadio()->SetSelection(1);
        d.StationIdField()->ChangeValue("STN1");
        const std::string cfg = SaveAndRead(d);
        // The offsets are written as numbers so that a shift in the record layout fails here. They
        // fit together: the category starts at 62 and is 34 wide, and the mode read elsewhere in
        // these tests starts at 62 + 34 = 96.
        EXPECT_EQ("All Bands", Text(cfg, 62, 34));
        EXPECT_EQ(1, Int(cfg, 1696));   // stnLocn
        EXPECT_EQ(1, Int(cfg, 1700));   // multiOp
        EXPECT_EQ(1, Int(cfg, 1828));   // nwStat
        EXPECT_EQ("STN1", Text(cfg, 1832, 8));
        EXPECT_EQ(1, Int(cfg, 2296));   // vuDivision
        EXPECT_EQ("QF22PE", Text(cfg, 1586, 12));
    }
    {
        CnfgDialog& d = Open(ContestCode::VS, "VK4ABC", [](CnfgRec& r) { r.ownInVK = 1; SetCnfgText(r.catgName, "Multi-Two      "); });
        d.ShiresField()->ChangeValue("AU4");
        const std::string cfg = SaveAndRead(d);
        EXPECT_EQ(1, Int(cfg, 1704));   // ownInVK
        EXPECT_EQ(1, Int(cfg, 1700));   // multiOp: a multi-operator category
        EXPECT_EQ("Multi-Two      ", Text(cfg, 62, 34));
    }
    {
        CnfgDialog& d = Open(ContestCode::AR, "W1AW", [](CnfgRec& r) { SetCnfgText(r.catgName, "Single Op - All Bands"); });
        d.StateField()->ChangeValue("CT");
        const std::string cfg = SaveAndRead(d);
        // The country shown as "United States (NA)" is saved in two parts, name and continent. The
        // fields lie side by side: 1364 + 34 = 1398 for the continent, + 10 = 1408 for the power,
        // + 4 = 1412 for the state, + 4 = 1416 for the next name.
        EXPECT_EQ("United States", Text(cfg, 1364, 34));
        EXPECT_EQ("NA", Text(cfg, 1398, 10));
        EXPECT_EQ("CT", Text(cfg, 1412, 4));
        EXPECT_EQ(1, Int(cfg, 1520));
        EXPECT_EQ("United States (NA)", Text(cfg, 1416, 34));
        EXPECT_EQ("Canada (NA)", Text(cfg, 1450, 34));
    }
    {
        CnfgDialog& d = Open(ContestCode::AR, "G4ABC", [](CnfgRec& r) { SetCnfgText(r.catgName, "Single Op - All Bands"); });
        d.StateField()->ChangeValue("400");
        const std::string cfg = SaveAndRead(d);
        // For a DX station the text of the same field is saved as a number at 1408, not as the
        // state text at 1412.
        EXPECT_EQ(400, Int(cfg, 1408));   // txPower
        EXPECT_EQ(0, Int(cfg, 1520));
    }
    {
        CnfgDialog& d = Open(ContestCode::IA, "VK3ABC", [](CnfgRec& r) { SetCnfgText(r.catgName, "Single Op"); });
        d.ItuZoneField()->ChangeValue("WIA      ");
        const std::string cfg = SaveAndRead(d);
        // The blanks typed after the abbreviation are gone, since Text would have returned them.
        // Category names keep theirs.
        EXPECT_EQ("WIA", Text(cfg, 1684, 12));
    }
    {
        CnfgDialog& d = Open(ContestCode::UA, "UA2FAA", [](CnfgRec& r) { SetCnfgText(r.catgName, "Single-Op/All Bands"); });
        d.OblastField()->ChangeValue("KA");
        const std::string cfg = SaveAndRead(d);
        EXPECT_EQ("KA", Text(cfg, 352, 4));
        EXPECT_EQ(1, Int(cfg, 348));
        EXPECT_NE("", Text(cfg, 526, 34));   // ctryUA2
    }
    {
        CnfgDialog& d = Open(ContestCode::SP, "SP5ABC", [](CnfgRec& r) { SetCnfgText(r.catgName, "Three Bands"); });
        d.ProvinceChoice()->SetSelection(2);
        const std::string cfg = SaveAndRead(d);
        // The province is saved as one letter, the first character of its row. The expected value
        // comes from the same list, so a reordered list does not break the test.
        EXPECT_EQ(std::string(1, char(PolishProvList[2][0])), Text(cfg, 1548, 2));
        EXPECT_EQ("MIX", Text(cfg, 96, 4));
    }
    {
        CnfgDialog& d = Open(ContestCode::JW, "ZL2ABC", [](CnfgRec& r) { r.stnLocn = 1; SetCnfgText(r.catgName, "QRP"); });
        d.BranchChoice()->SetSelection(5);
        const std::string cfg = SaveAndRead(d);
        // The branch number is saved, not the row. Reading it from the text of row 5 keeps the
        // test independent of the numbering of the list.
        EXPECT_EQ(LeadingNumberOf(BranchList[5]), Int(cfg, 2228));
    }
    {
        CnfgDialog& d = Open(ContestCode::AA, "JA1ABC", [](CnfgRec& r) { SetCnfgText(r.catgName, "Single-Op/All Bands"); });
        d.ExchNmbField()->ChangeValue("44");
        // Row 1 is Low. It is saved with its padding, so the stored text matches the row when the
        // record is loaded again.
        d.PowerRadio()->SetSelection(1);
        const std::string cfg = SaveAndRead(d);
        EXPECT_EQ(44, Int(cfg, 1536));
        EXPECT_EQ(" Low <= 100W   ", Text(cfg, 1332, 16));
        EXPECT_EQ("Japan", Text(cfg, 1364, 34));
        EXPECT_EQ("As", Text(cfg, 1398, 10));
    }
    {
        CnfgDialog& d = Open(ContestCode::ME, "ZL2ABC", [](CnfgRec& r) { SetCnfgText(r.catgName, "Phone Only"); });
        const std::string cfg = SaveAndRead(d);
        EXPECT_EQ("Phone Only", Text(cfg, 62, 34));
        EXPECT_EQ(1, Int(cfg, 1540));
    }
}

TEST_F(CnfgOptionsTest, SaveWritesTheOtherBuildersRecords)
{
    RequireTables();
    {
        CnfgDialog& d = Open(ContestCode::JM, "VK3ABC", [](CnfgRec& r) { r.stnLocn = 1; r.multiOp = 0; r.nwStat = 1; });
        d.LocatorField()->ChangeValue("QF22PE");
        const std::string cfg = SaveAndRead(d);
        EXPECT_EQ("All Band/All Mode", Text(cfg, 62, 34));
        // No setup stores this value; it is derived from the call.
        EXPECT_EQ(1, Int(cfg, 1704));   // ownInVK: a VK call
        EXPECT_EQ(0, Int(cfg, 1700));   // MultiOp unticked
        EXPECT_EQ(0, Int(cfg, 1828));   // so the network is off
    }
    {
        CnfgDialog& d = Open(ContestCode::RH, "VK3ABC");
        d.LocatorField()->ChangeValue("QF22PE");
        EXPECT_EQ("All Bands, All Modes", Text(SaveAndRead(d), 62, 34));
    }
    {
        CnfgDialog& d = Open(ContestCode::CQ, "VK3ABC", [](CnfgRec& r) {
            SetCnfgText(r.catgName, "Multi Op - Two Tx");
            SetCnfgText(r.contestMode, "CW ");
            r.exchNmb = 30;
        });
        const std::string cfg = SaveAndRead(d);
        EXPECT_EQ(30, Int(cfg, 1356));
        EXPECT_EQ("CW ", Text(cfg, 96, 4));
        // The two-transmitter category alone makes this 1. The next block stores multiOp and
        // nwStat as 1 with the one-transmitter category, and both are saved as 0, so the category
        // decides over the stored values.
        EXPECT_EQ(1, Int(cfg, 1700));
        EXPECT_EQ("Australia", Text(cfg, 1364, 34));
        EXPECT_EQ("Oc", Text(cfg, 1398, 10));
    }
    {
        CnfgDialog& d = Open(ContestCode::CQ, "VK3ABC", [](CnfgRec& r) {
            SetCnfgText(r.catgName, "Multi Op - One Tx");
            r.exchNmb = 30;
            r.multiOp = 1;
            r.nwStat = 1;
        });
        const std::string cfg = SaveAndRead(d);
        EXPECT_EQ(0, Int(cfg, 1700));
        EXPECT_EQ(0, Int(cfg, 1828));
    }
    {
        CnfgDialog& d = Open(ContestCode::JA, "JD1ABC", [](CnfgRec& r) { SetCnfgText(r.catgName, "Single-Op/All Bands"); });
        d.ExchNmbField()->ChangeValue("13");
        const std::string cfg = SaveAndRead(d);
        EXPECT_EQ(1, Int(cfg, 1680));
        // The prefecture number goes to offset 1356, the place that held the CQ zone 30 above.
        // What the number means depends on ownInJA at 1680.
        EXPECT_EQ(13, Int(cfg, 1356));
        EXPECT_EQ("Japan (As)", Text(cfg, 1646, 34));
        EXPECT_EQ("PH", Text(cfg, 96, 4));
    }
    {
        CnfgDialog& d = Open(ContestCode::AL, "VK3ABC");
        d.CategoryChoice()->SetSelection(4);   // YL Non-Member
        const std::string cfg = SaveAndRead(d);
        // The one selected row is saved as two codes, for HF and VHF, in neighbouring fields: 560
        // + 13 = 573. The category name takes the HF code, and the builder turns that code back
        // into "YL Non-Member" when the record is opened.
        EXPECT_EQ("H F/YL Non-M", Text(cfg, 560, 13));
        EXPECT_EQ("VHF/YL Non-M", Text(cfg, 573, 13));
        EXPECT_EQ("H F/YL Non-M", Text(cfg, 62, 34));
    }
    {
        CnfgDialog& d = Open(ContestCode::WA, "ZL1ABC", [](CnfgRec& r) { SetCnfgText(r.catgName, "OM"); });
        EXPECT_EQ(1, Int(SaveAndRead(d), 1540));
    }
    {
        CnfgDialog& d = Open(ContestCode::SL, "VK3ABC");
        const std::string cfg = SaveAndRead(d);
        EXPECT_EQ("H F/Open", Text(cfg, 62, 34));
        EXPECT_EQ(1, Int(cfg, 324));
        EXPECT_EQ("", Text(cfg, 252, 12));   // no contest period
    }
}

TEST_F(CnfgOptionsTest, SaveRefusesBadOwnStationEntries)
{
    RequireTables();
    // Each row spoils one own-station entry of a dialog that is otherwise filled in. An empty
    // `message` means that the refusal is told by a bell without any text.
    struct Case {
        const char* name;
        ContestCode code;
        const char* call;
        std::function<void(CnfgDialog&)> fill;
        const char* message;   // "" for a bell alone
    };
    const Case cases[] = {
        {"unknown US state", ContestCode::AR, "W1AW", [](CnfgDialog& d) { d.StateField()->ChangeValue("ZZ"); },
         "Invalid USA state or Canadian province!"},
        {"no power", ContestCode::AR, "G4ABC", [](CnfgDialog& d) { d.StateField()->ChangeValue(""); },
         "No TX power specified!"},
        {"region R4", ContestCode::A1, "VK3ABC/MM", [](CnfgDialog& d) { d.StateField()->ChangeValue("R4"); },
         "Invalid Region code (R1, R2, or R3)!"},
        {"empty region", ContestCode::A1, "VK3ABC/MM", [](CnfgDialog& d) { d.StateField()->ChangeValue(""); },
         "No code specified!"},
        {"Mexican state", ContestCode::A1, "XE1ABC", [](CnfgDialog& d) { d.StateField()->ChangeValue("QQQ"); },
         "Invalid USA/Mexico state or Canadian province!"},
        {"unknown oblast", ContestCode::UA, "UA2FAA", [](CnfgDialog& d) { d.OblastField()->ChangeValue("QQ"); },
         "Invalid oblast code!"},
        {"province heading", ContestCode::SP, "SP5ABC", [](CnfgDialog& d) { d.ProvinceChoice()->SetSelection(0); },
         "Invalid SP Province code!"},
        {"branch heading", ContestCode::JW, "ZL2ABC", [](CnfgDialog& d) { d.BranchChoice()->SetSelection(0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CnfgDialog& d = Open(c.code, c.call, [](CnfgRec& r) {
            // One setup serves all contests. The location 1 gives Jock White its branch list, and
            // a category that exists in the contest keeps a missing category from being the cause
            // of the refusal.
            r.stnLocn = 1;
            SetCnfgText(r.catgName, r.contestIdx == IndexOf(ContestCode::SP) ? "Three Bands"
                                    : r.contestIdx == IndexOf(ContestCode::JW) ? "QRP"
                                    : r.contestIdx == IndexOf(ContestCode::A1) ? "Single Op"
                                    : r.contestIdx == IndexOf(ContestCode::UA) ? "Single-Op/All Bands"
                                                                                : "Single Op - All Bands");
        });
        c.fill(d);
        // Cleared after the filling, so that messages and bells from opening the dialog are not
        // counted. The return code is reset for the same reason: it then tells the result of this
        // save.
        capture.shown.clear();
        capture.bells = 0;
        d.SetReturnCode(0);
        wxCommandEvent ev(wxEVT_BUTTON, 6082);
        d.GetEventHandler()->ProcessEvent(ev);
        EXPECT_NE(RetSaved, d.GetReturnCode());
        EXPECT_GE(capture.bells, 1);
        if (*c.message) {
            // Stops the test before the first element is read from an empty list. It also requires
            // a single message: the save ends at the first bad entry and does not list more.
            ASSERT_EQ(1u, capture.shown.size());
            EXPECT_EQ(c.message, capture.shown[0].text);
        } else {
            EXPECT_TRUE(capture.shown.empty());
        }
        EXPECT_FALSE(fs::exists(folder.file("Dazizi.CFG")) && d.GetReturnCode() == RetSaved);
    }
    // A lone digit is a region too (it is part of "R1 R2 R3").
    CnfgDialog& d = Open(ContestCode::A1, "VK3ABC/MM", [](CnfgRec& r) { SetCnfgText(r.catgName, "Single Op"); });
    d.StateField()->ChangeValue("2");
    const std::string cfg = SaveAndRead(d);
    // The digit is saved as typed, without an "R" put in front.
    EXPECT_EQ("2", Text(cfg, 1412, 4));
}

// Without a country table the DX contests offer the "Location" radio box,
// and keystrokes keep exactly one of it.
TEST_F(CnfgOptionsTest, WithoutCountryTableTheLocationRadioStandsAlone)
{
    TempDir bare;
    // The tables are looked for in the working directory, so an empty folder is enough to take
    // them away, even when the suite has built them in its home folder.
    ASSERT_EQ(0, chdir(bare.path().c_str()));
    CnfgDialog& aa = Open(ContestCode::AA, "", [](CnfgRec& r) { r.ownInAsia = 1; });
    ASSERT_NE(nullptr, aa.LocationRadio());
    EXPECT_EQ(3u, aa.LocationRadio()->GetCount());
    // The row equals the stored class here: ownInAsia 1 selects row 1. The Russian box below needs
    // a conversion instead.
    EXPECT_EQ(1, aa.LocationRadio()->GetSelection());
    for (const char* call : {"J", "JA", "JA1", "JA1ABC"}) {
        Type(aa, call);
        ExpectOneControlPerSlot(aa, call);
    }
    // The call is Japanese, but without a table it cannot move the class. Power stays open because
    // the selected location lies in Asia.
    EXPECT_TRUE(aa.PowerRadio()->IsEnabled());
    // A Russian selection is stored: the rows 0-3 are the areas 0, 1, 2 and 4.
    CnfgDialog& ua = Open(ContestCode::UA, "UA9ABC");
    ASSERT_NE(nullptr, ua.LocationRadio());
    ua.LocationRadio()->SetSelection(3);
    wxCommandEvent ev(wxEVT_RADIOBOX, 6064);
    ev.SetEventObject(ua.LocationRadio());
    ev.SetInt(3);
    ua.GetEventHandler()->ProcessEvent(ev);
    // Row 3 is stored as 4 and must turn back into row 3 after the rebuild; storing the row itself
    // would give 3 here and fail.
    EXPECT_EQ(4, ua.RecordCopy().ownInUA);
    EXPECT_EQ(3, ua.LocationRadio()->GetSelection());
    ASSERT_NE(nullptr, ua.OblastField());
    ExpectOneControlPerSlot(ua, "Russian location chosen");
    // ARRL 10-Meter stores its selection too.
    CnfgDialog& a1 = Open(ContestCode::A1, "W1AW");
    a1.LocationRadio()->SetSelection(2);
    wxCommandEvent ev2(wxEVT_RADIOBOX, 6064);
    ev2.SetEventObject(a1.LocationRadio());
    // This event carries no row, so the 2 stored below has to come from the selection of the box.
    // Row 2 is Canada, which is why the label asks for a province.
    a1.GetEventHandler()->ProcessEvent(ev2);
    EXPECT_EQ(2, a1.RecordCopy().arrlLocn);
    EXPECT_EQ("Province:", Label(a1.ExchLabel()));
}

// A prefix of two countries: the home country is a choice, and choosing the
// other country changes the location class and the exchange field.
TEST_F(CnfgOptionsTest, HomeCountryChoiceChangesTheLocation)
{
    RequireTables();
    TempDir own;
    fs::copy_file(SuiteHome->file("prefix.lst"), own.file("prefix.lst"));
    const std::string start = "-----------------------------------------(Start of data - DONOT EDIT THIS LINE)\n";
    const std::string end = "-----------------------------------------(End of data - DONOT EDIT THIS LINE)\n";
    // Lists one prefix under two countries between the two marker lines, so the call alone cannot
    // settle the home country.
    testutil::writeFile(own.file("Prefix2.txt"),
                        start + "QQ8:United States:NA:8:5:::::\nQQ8:Canada:NA:9:5:::::\n" + end);
    ASSERT_EQ(0, chdir(own.path().c_str()));
    {
        // Builds the table in this test's own folder, so the invented prefix does not reach the
        // shared home. The block closes it before the dialog opens.
        DXCCDB db(true);
        ASSERT_TRUE(db.IsReady());
    }
    CnfgDialog& d = Open(ContestCode::AR, "QQ8ABC", [](CnfgRec& r) {
        SetCnfgText(r.ownState, "ON");
        SetCnfgText(r.catgName, "Single Op - All Bands");
        r.txPower = 100;
    });
    // A call with a single country shows its name as text. The choice exists because the prefix
    // has two candidates.
    ASSERT_NE(nullptr, d.CountryChoice());
    ASSERT_EQ(6062, d.CountryChoice()->GetId());
    // Finds the row by its text, so the test does not depend on the order in which the two
    // countries are listed.
    auto choose = [&](const wxString& country) {
        const int row = d.CountryChoice()->FindString(country);
        ASSERT_NE(wxNOT_FOUND, row) << country;
        Choose(d, d.CountryChoice(), row);
    };
    choose("Canada (NA)");
    EXPECT_EQ(2, d.RecordCopy().arrlLocn);
    EXPECT_EQ("Province:", Label(d.ExchLabel()));
    // The stored state comes back once the chosen country makes the station Canadian. The stored
    // power of 100 would be shown instead for a DX station.
    EXPECT_EQ("ON", d.StateField()->GetValue());
    choose("United States (NA)");
    EXPECT_EQ(1, d.RecordCopy().arrlLocn);
    EXPECT_EQ("Sate Code:", Label(d.ExchLabel()));
    ExpectOneControlPerSlot(d, "country chosen");
    d.StateField()->ChangeValue("CT");
    const std::string cfg = SaveAndRead(d);
    EXPECT_EQ("United States", Text(cfg, 1364, 34));
    EXPECT_EQ(1, Int(cfg, 1520));
    EXPECT_EQ("CT", Text(cfg, 1412, 4));
}

// CQ zones are 1 to 40 wherever the operator types one.
TEST_F(CnfgOptionsTest, CqZoneOutsideOneToFortyIsRefused)
{
    // Both ends of the range are accepted, while 0 just below and 45 above are refused.
    const std::pair<const char*, bool> zones[] = {{"45", false}, {"0", false}, {"40", true}, {"1", true}};
    for (const auto& [zone, accepted] : zones) {
        // A DX station in VK Shires has a zone field by its stored location alone, so this test
        // needs no country table.
        CnfgDialog& d = Open(ContestCode::VS, "G4ABC", [](CnfgRec& r) { r.ownInVK = 0; });
        d.ExchNmbField()->ChangeValue(zone);
        capture.shown.clear();
        d.SetReturnCode(0);
        wxCommandEvent ev(wxEVT_BUTTON, 6082);
        d.GetEventHandler()->ProcessEvent(ev);
        EXPECT_EQ(accepted, d.GetReturnCode() == RetSaved) << zone;
        if (!accepted) {
            ASSERT_EQ(1u, capture.shown.size()) << zone;
            EXPECT_EQ("CQ Zone must be 1 to 40!", capture.shown[0].text);
        }
    }
}

// A category chosen after the mode rebuilds the options of the contest; the
// mode the operator chose stays, and so does the start date it gave.
TEST_F(CnfgOptionsTest, ChoosingACategoryKeepsTheChosenMode)
{
    RequireTables();
    for (ContestCode code : {ContestCode::CQ, ContestCode::CX, ContestCode::AR, ContestCode::OD}) {
        SCOPED_TRACE(IndexOf(code));
        CnfgDialog& d = Open(code, "VK3ABC", [](CnfgRec& r) {
            r.exchNmb = 30;
            SetCnfgText(r.contestMode, "PH");
            SetCnfgText(r.catgName, "Single Op - All Bands");
        });
        ASSERT_TRUE(d.ModeRadio());
        ASSERT_EQ("PH", d.ModeRadio()->GetStringSelection());
        // Row 0 is CW. The stored record says PH, so a rebuild that reads the mode from the file
        // again would lose this choice and fail below.
        d.ModeRadio()->SetSelection(0);
        wxCommandEvent mode(wxEVT_RADIOBOX, d.ModeRadio()->GetId());
        mode.SetEventObject(d.ModeRadio());
        mode.SetInt(0);
        d.GetEventHandler()->ProcessEvent(mode);
        ASSERT_EQ("CW ", d.ModeRadio()->GetStringSelection());
        // Taken after the mode event, because the start date may depend on the mode. The rebuild
        // must give this date and not the one for PH.
        const wxString cwStart = d.StartDateField()->GetValue();

        const int row = d.CategoryChoice()->GetSelection();
        // Steps to the next category and wraps at the end: with 5 rows, row 4 leads to (4 + 1) % 5
        // = 0. The old row number is kept for the last check.
        Choose(d, d.CategoryChoice(), (row + 1) % int(d.CategoryChoice()->GetCount()));
        // The controls are fetched from the dialog again after the choice, since the rebuild may
        // have replaced them and an older pointer would then be stale.
        ASSERT_TRUE(d.ModeRadio());
        EXPECT_EQ("CW ", d.ModeRadio()->GetStringSelection());
        EXPECT_EQ(cwStart, d.StartDateField()->GetValue());
        // Shows that the category did change, without which the two checks above would prove
        // nothing.
        EXPECT_NE(wxString(d.CategoryChoice()->GetString(row)), Sel(d.CategoryChoice()));
    }
}

// With contacts in the log the contest is fixed; a DX contest keeps its
// category, locked to the single-operator rows or wholly for a multi entry.
TEST_F(CnfgOptionsTest, LoggedContactsLockTheOptions)
{
    RequireTables();
    // The log must be in the folder before the dialog opens, since the contact count is taken then
    // and decides what is locked.
    ASSERT_TRUE(rdlog::MakeRDLog(folder.path(), 20));
    CnfgDialog& multi = Open(ContestCode::CQ, "VK3ABC", [](CnfgRec& r) { SetCnfgText(r.catgName, "Multi Op - Two Tx"); });
    EXPECT_EQ(20, multi.RecordCopy().logRecCount);
    EXPECT_FALSE(multi.ContestChoice()->IsEnabled());
    EXPECT_EQ("Multi Op - Two Tx", Sel(multi.CategoryChoice()));
    EXPECT_FALSE(multi.CategoryChoice()->IsEnabled());
    EXPECT_FALSE(multi.ModeRadio()->IsEnabled());

    CnfgDialog& single = Open(ContestCode::CQ, "VK3ABC", [](CnfgRec& r) { SetCnfgText(r.catgName, "Single Op - One Band"); });
    // The list is cut to the single-operator rows, so the entry can still change between these two
    // but can no longer become a multi entry.
    EXPECT_EQ(2u, single.CategoryChoice()->GetCount());
    EXPECT_EQ("Single Op - One Band", Sel(single.CategoryChoice()));
    EXPECT_TRUE(single.CategoryChoice()->IsEnabled());

    CnfgDialog& ua = Open(ContestCode::UA, "UA3ABC");
    // The Russian contest locks the call, from which the location follows, and leaves the category
    // open.
    EXPECT_FALSE(ua.CallField()->IsEnabled());
    EXPECT_TRUE(ua.CategoryChoice()->IsEnabled());

    CnfgDialog& jw = Open(ContestCode::JW, "ZL2ABC", [](CnfgRec& r) { r.stnLocn = 1; });
    // A field station's location and branch are part of the logged entry, so both are fixed once
    // contacts exist.
    EXPECT_FALSE(jw.StationChoice()->IsEnabled());
    EXPECT_FALSE(jw.BranchChoice()->IsEnabled());
    CloseLogDB();
}

}  // namespace
