// Every window of the program opened at its default size and walked by the
// geometry check: no control outside its window, none over another, none
// smaller than its text, none on a group box's border, headings before
// what they head. One table of windows, one walk.
//
// With TESK_SHOTS_DIR set, each window is also photographed there (the whole
// screen, with ImageMagick's import), for a person to look at.
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "../store/logdb_testkit.h"
#include "app/appglobals.h"
#include "app/frameshape.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kit/layout.h"
#include "app/kvtextctrl.h"
#include "app/tesk.h"
#include "app/tesk_rules.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "app/about.h"
#include "app/childwin.h"
#include "app/contestmod.h"
#include "app/kit/loctrs_dialog.h"
#include "app/kit/outfileview.h"
#include "app/setserial.h"
#include "config/apsco_dialog.h"
#include "config/backcf_dialog.h"
#include "config/confg_dialog.h"
#include "config/pickers_dialog.h"
#include "config/rigsettings_dialog.h"
#include "config/trnvt_dialog.h"
#include "interchange/adifdlg.h"
#include "interchange/cabrillodlg.h"
#include "interchange/interchange.h"
#include "store/dxccdb.h"
#include "views/childwins.h"
#include "views/viewdlg.h"
#include "contests/dx/dx.h"
#include "contests/vhf/jm.h"
#include "contests/vhf/rh.h"
#include "contests/vhf/vu.h"
#include "contests/vk/hag.h"
#include "contests/vk/jf.h"
#include "contests/vk/qpd.h"
#include "contests/vk/rdc.h"
#include "contests/vk/slog.h"
#include "contests/vk/tt.h"
#include "contests/vk/vs.h"
#include "contests/zl/al.h"
#include "contests/zl/jw.h"
#include "contests/zl/me.h"
#include "contests/zl/wa.h"
#include "edit/editqso.h"
#include "edit/scandups.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/editdialogrun.h"
#include "support/processreset.h"
#include "support/rdconfig.h"
#include "support/testutil.h"
#include "support/xdisplay.h"
#include "windows/geometry.h"

namespace {

// Lets the toolkit deliver what is pending.
void Pump()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

// Lets the toolkit deliver what is pending until the layout rule has placed
// the controls of `w` (a window) and of its panels and finds nothing stale,
// twice over; false when that has not happened within 20 seconds.
bool WaitUntilSettled(wxWindow* w)
{
    const wxTopLevelWindow* top = wxDynamicCast(wxGetTopLevelParent(w), wxTopLevelWindow);
    wxWindow* window = top ? const_cast<wxTopLevelWindow*>(top) : w;
    const wxLongLong deadline = wxGetLocalTimeMillis() + 20000;
    int settled = 0;
    while (settled < 2) {
        if (wxGetLocalTimeMillis() > deadline)
            return false;
        Pump();
        settled = LayoutSettled(window) ? settled + 1 : 0;
    }
    return true;
}

void InstallContestModules()
{
    InstallRDModule();
    InstallQDModule();
    InstallTTModule();
    InstallJFModule();
    InstallHAModule();
    InstallSLModule();
    InstallVSModule();
    InstallDXModules();
    InstallJMModule();
    InstallRHModule();
    InstallVUModule();
    InstallMEModule();
    InstallJWModule();
    InstallALModule();
    InstallWAModule();
}

void InstallModules()
{
    InstallContestModules();
    InstallEditDialog();
    InstallScanDups();
    InstallViewWindows();
    InstallInterchange();
    ViewHooks.runEdit = [](wxWindow* parent, const wxString& recNo, const wxString& category) {
        return RunEditDialog ? RunEditDialog(parent, recNo, category) : RetCancel;
    };
}

// The windows of the table.
enum class Kind {
    // Of every contest:
    MainFrame, ConfigDialog, EditDialog, EntryFileDialog,
    // Of a contest of each family:
    ViewDialog, VLogWindow, WrkdWindow, StatWindow, CabrilloDialog,
    // Once:
    AdifDialog, CabrilloImport, BackupDialog, AntennaDialog, TransverterDialog, RigSettingsDialog,
    SetSerialDialog, ShirePicker, BranchPicker, PrefixPicker, LocatorPicker, LocatorFormatHelp, FileViewer,
    AboutBox,
};

// Set-ups that add controls of their own, or show a longer text: a
// category kept from another contest's configuration, shown in full under
// the serial where the contest's own categories show a short form.
enum Variant : int { Plain = 0, MultiOp = 1, PostContest = 2, HeldCategory = 4 };

struct WindowCase {
    Kind kind;
    ContestCode contest;
    const char* category;   // the configured category
    const char* call;       // the own call
    int variant = Plain;
    int pathLength = 0;     // the contest folder's path is this many characters long (0: as made)
};

std::string KindName(Kind k)
{
    switch (k) {
    case Kind::MainFrame: return "frame";
    case Kind::ConfigDialog: return "config";
    case Kind::EditDialog: return "edit";
    case Kind::EntryFileDialog: return "entryfile";
    case Kind::ViewDialog: return "view";
    case Kind::VLogWindow: return "logwindow";
    case Kind::WrkdWindow: return "worked";
    case Kind::StatWindow: return "statistics";
    case Kind::CabrilloDialog: return "cabrillo";
    case Kind::AdifDialog: return "adif";
    case Kind::CabrilloImport: return "cabrilloimport";
    case Kind::BackupDialog: return "backup";
    case Kind::AntennaDialog: return "antenna";
    case Kind::TransverterDialog: return "transverter";
    case Kind::RigSettingsDialog: return "rigsettings";
    case Kind::SetSerialDialog: return "setserial";
    case Kind::ShirePicker: return "shirepicker";
    case Kind::BranchPicker: return "branchpicker";
    case Kind::PrefixPicker: return "prefixpicker";
    case Kind::LocatorPicker: return "locatorpicker";
    case Kind::LocatorFormatHelp: return "locatorformat";
    case Kind::FileViewer: return "viewer";
    case Kind::AboutBox: return "about";
    }
    return "?";
}

std::string CaseName(const WindowCase& c)
{
    std::string name = KindName(c.kind) + "_";
    wxString contest(ContestNames[IndexOf(c.contest)]);
    contest.Trim();
    for (wxUniChar ch : contest)
        name += wxIsalnum(ch) ? char(ch.GetValue()) : '_';
    if (c.variant & MultiOp)
        name += "_multiop";
    if (c.variant & PostContest)
        name += "_postcontest";
    if (c.variant & HeldCategory)
        name += "_heldcategory";
    if (c.pathLength > 0)
        name += "_path" + std::to_string(c.pathLength);
    return name;
}

// The modal dialog shown now (the newest), null when none.
wxDialog* ShownModal()
{
    wxDialog* shown = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = wxDynamicCast(w, wxDialog); d && d->IsShown() && d->IsModal())
            shown = d;
    return shown;
}

// Runs `open`, which shows a dialog modally, with `inside` acting on the
// dialog once it is up; the dialog is then ended.
void WithModal(const std::function<void()>& open, const std::function<void(wxDialog*)>& inside)
{
    bool ran = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxDialog* d = ShownModal();
        if (ran || !d)
            return;
        ran = true;
        poll.Stop();
        inside(d);
        if (d->IsModal())
            d->EndModal(RetCancel);
    });
    poll.Start(20);
    open();
    poll.Stop();
    EXPECT_TRUE(ran) << "no dialog came up";
}

// What heads what where the window cannot tell: its lists' and columns'
// headings.
std::vector<geometry::Heading> HeadingsOf(const WindowCase& c)
{
    using C = ContestCode;
    switch (c.kind) {
    case Kind::AboutBox:
        return {{"Supported Contests:", {"Australian Remembramce Day.", "IARU  HF."}},
                {"NZART Supported Contests:", {"NZART Memorial", "Jock White Field Day.", "WARO Thelma Souper Mem."}}};
    case Kind::RigSettingsDialog:
        return {{"Hamlib model", {"Rig1 model", "Rig2 model"}, true},
                {"Port (device or host:port)", {"Rig1 port", "Rig2 port"}, true},
                {"Speed", {"Rig1 speed", "Rig2 speed"}, true}};
    case Kind::MainFrame:
        // The YL contests' received and name fields (6276, 6277) under their
        // labels, where a long category under the serial pushes the fields
        // along and ALARA's P/p box takes room beside them.
        if (c.contest == C::AL)
            return {{"Exch Rcvd:", {"#6276"}, false, true}, {"[OCMN]+Name:", {"#6277"}, false, true}};
        if (c.contest == C::WA)
            return {{"Exch Rcvd:", {"#6276"}, false, true}, {"[OMN]+Name:", {"#6277"}, false, true}};
        return {};
    case Kind::EditDialog:
        // The call field (6114) under its label.
        return {{"Call Sign:", {"#6114"}}};
    case Kind::ConfigDialog:
        // The locator field (6080) under its label.
        if (c.contest == C::JM)
            return {{"Co-ord ([-]latd[S|N],[-]long[W|E])\nor 6 or 8 char Maidenhead locator:", {"#6080"}}};
        if (c.contest == C::RH)
            return {{"M'head 6 char lctrs activated\n(separate by comma):", {"#6080"}}};
        if (c.contest == C::VU)
            return {{"M'head 4, 6, or 8 char locator for home:\n(CANNOT be changed once logging starts.)", {"#6080"}}};
        return {};
    default:
        return {};
    }
}

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << CaseName(c);
}

// A folder path of exactly `length` characters under `base`, in folders named
// as an operator names them.
wxString LongFolderPath(const wxString& base, size_t length)
{
    static const char* const names[] = {"/Amateur Radio", "/Contest Logs", "/Remembrance Day 2026",
                                        "/VK3ABC Home & Portable", "/Multi Operator"};
    wxString path = base;
    for (size_t i = 0; path.length() < length; ++i) {
        const size_t left = length - path.length();
        path += left == 1 ? wxString("S") : wxString(names[i % 5]).Left(left);
    }
    return path;
}

// A home folder prepared as the program's set-up prepares it (reference
// tables in place), shared by the whole suite.
std::unique_ptr<testutil::TempDir> SuiteHome;
bool HomeReady = false;
std::unique_ptr<testutil::Child> WindowManager;

class WindowGeometry : public ::testing::TestWithParam<WindowCase> {
protected:
    static void SetUpTestSuite()
    {
        SuiteHome = std::make_unique<testutil::TempDir>();
        int rc = -1;
        testutil::run("bash '" + testutil::sourceDir() + "/scripts/prepare-home.sh' '" +
                          std::string(TESK_BINARY_DIR) + "' '" + SuiteHome->path() + "' >/dev/null 2>&1",
                      &rc);
        HomeReady = rc == 0;
        // The photographs show the windows as a window manager frames them.
        if (Photographing() && std::getenv("DISPLAY") && testutil::haveProgram("openbox")) {
            WindowManager = std::make_unique<testutil::Child>(std::vector<std::string>{"openbox"});
            wxMilliSleep(500);
        }
    }
    static void TearDownTestSuite()
    {
        WindowManager.reset();
        SuiteHome.reset();
    }
    static bool Photographing()
    {
        const char* shots = std::getenv("TESK_SHOTS_DIR");
        return shots && *shots;
    }

    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        ASSERT_TRUE(HomeReady) << "prepare-home.sh";
        ResetTestProcess();
        char* cwd = getcwd(nullptr, 0);
        previousDir_ = cwd ? cwd : ".";
        free(cwd);
        ASSERT_EQ(0, chdir(SuiteHome->path().c_str()));
        InstallModules();
        // The text scale the program starts with on this screen.
        FitTextToScreen(wxSize(FrameLeastOuterWidth, FrameLeastOuterHeight));
        CreateGlobalFonts();
        InstallCompactToolkitStyle();
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        const WindowCase& c = GetParam();
        contest = c.pathLength > 0 ? LongFolderPath(dir.path(), size_t(c.pathLength)) : dir.path() + "/contest";
        ASSERT_TRUE(wxFileName::Mkdir(contest, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) << contest;
        CnfgRec rec = rdconfig::Record(c.call, c.category);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(c.contest)]);
        rec.contestIdx = IndexOf(c.contest);
        rec.multiOp = (c.variant & MultiOp) ? 1 : 0;
        ManualDTime = (c.variant & PostContest) ? 1 : 0;
        ASSERT_TRUE(rdconfig::Write(contest, rec));
        ConfigStore->Write("/Config/dbPath", contest);
        ConfigStore->Write("/Select/dbPath", contest);
        // One contact in the log, for the windows that show one.
        OpenLogDB(contest, "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_TRUE(logdbtest::AddContact("VK3ABC", "20260815", "06:00:00 ", 5001, " 80 m "));
        ASSERT_TRUE(CopyLogToBackup(contest));
        CloseLogDB();
        LogDbFolder.clear();
    }

    void TearDown() override
    {
        RecallActive = 0;
        if (frame) {
            frame->Destroy();
            Pump();
        }
        CloseLogDB();
        LogDbFolder.clear();
        CloseConfigStore();
        ResetTestProcess();
        (void)chdir(previousDir_.c_str());
    }

    // The main frame at the program's default size (800 x 620, which a
    // window manager's title bar leaves 800 x 595 of), its contest set up.
    TeskFrame* OpenFrame()
    {
        EXPECT_TRUE(LoadCurCnfgRec());
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(800, 620),
                              wxDEFAULT_FRAME_STYLE);
        frame->SetClientSize(800, 595);
        frame->Show();
        Pump();
        return frame;
    }

    // Walks the window and reports every fault; photographs it when asked.
    // Walks the window (in a state named by `state`, when not the first) and
    // reports every fault; photographs it when asked.
    void Check(wxWindow* w, const std::string& state = std::string())
    {
        // The refreshes and layouts the window's idle times run: the walk
        // waits until the layout rule has placed the window's controls and
        // has nothing left to look at again (a slow machine takes longer).
        EXPECT_TRUE(WaitUntilSettled(w)) << "the window's layout never settled";
        const std::string name = CaseName(GetParam()) + (state.empty() ? "" : "_" + state);
        if (Photographing()) {
            const char* shots = std::getenv("TESK_SHOTS_DIR");
            w->Raise();
            Pump();
            wxMilliSleep(150);
            Pump();
            testutil::run("import -window root '" + std::string(shots) + "/" + name +
                          ".png' >/dev/null 2>&1");
        }
        for (const std::string& fault : geometry::Faults(w, name, HeadingsOf(GetParam())))
            ADD_FAILURE() << fault;
    }

    // The configuration dialog of the contest folder with a long path, beside
    // the same configuration in a folder with a short one: the dialog stays
    // on the screen, the path stands on the "Contest Folder:" line, whole
    // or shortened in its middle (whole in its tip), and moves nothing
    // else: every other control where the short path leaves it (a long
    // path pushed the dialog's controls down under a blank band, and the
    // path over the "Contest:" line, cut at both edges).
    void CheckLongFolderPath()
    {
        // The same folder (configuration and log) under a short path.
        const wxString shortPath = dir.path() + "/short";
        ASSERT_TRUE(wxMkdir(shortPath));
        wxArrayString files;
        wxDir::GetAllFiles(contest, &files, wxEmptyString, wxDIR_FILES);
        ASSERT_FALSE(files.empty());
        for (const wxString& file : files)
            ASSERT_TRUE(wxCopyFile(file, shortPath + "/" + wxFileName(file).GetFullName()));

        // The dialog's controls but the path: their labels and places.
        struct Shown {
            wxString label;
            std::string rect;
        };
        auto others = [](CnfgDialog* d) {
            std::vector<Shown> list;
            for (wxWindow* w : d->GetChildren())
                if (w != static_cast<wxWindow*>(d->FolderText())) {
                    const wxRect r = w->GetRect();
                    list.push_back({w->GetLabel(), std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                                                        std::to_string(r.width) + "x" + std::to_string(r.height)});
                }
            return list;
        };
        // Destroys the dialog however the checks end.
        struct Closing {
            CnfgDialog* d;
            ~Closing()
            {
                d->Destroy();
                Pump();
            }
        };
        std::vector<Shown> plain;
        wxSize plainSize;
        ConfigStore->Write("/Select/dbPath", shortPath);
        {
            Closing shortOne{new CnfgDialog(nullptr)};
            shortOne.d->DoCnfg(RetSaved);
            shortOne.d->Show();
            ASSERT_TRUE(WaitUntilSettled(shortOne.d));
            plain = others(shortOne.d);
            plainSize = shortOne.d->GetSize();
        }

        ConfigStore->Write("/Select/dbPath", contest);
        Closing longOne{new CnfgDialog(nullptr)};
        CnfgDialog* d = longOne.d;
        d->DoCnfg(RetSaved);
        d->Show();
        Check(d);
        wxStaticText* path = d->FolderText();
        ASSERT_TRUE(path);
        const wxString shown = path->GetLabelText();
        if (shown != contest) {
            // Shortened in the middle: its start and its end, the path whole in the tip.
            const int dots = shown.Find("...");
            ASSERT_NE(dots, wxNOT_FOUND) << "the path is shown neither whole nor shortened in its middle: "
                                         << shown;
            const wxString head = shown.Left(size_t(dots));
            const wxString tail = shown.Mid(size_t(dots) + 3);
            EXPECT_TRUE(!head.empty() && contest.StartsWith(head)) << shown;
            EXPECT_TRUE(!tail.empty() && contest.EndsWith(tail)) << shown;
            EXPECT_LT(head.length() + tail.length(), contest.length());
            EXPECT_EQ(path->GetToolTipText(), contest);
        }
        const wxWindow* heading = wxWindow::FindWindowByLabel("Contest Folder:", d);
        const wxWindow* next = wxWindow::FindWindowByLabel("Contest:", d);
        ASSERT_TRUE(heading && next);
        const wxRect at = path->GetRect();
        EXPECT_GT(at.x, heading->GetRect().GetRight()) << "the path starts over \"Contest Folder:\"";
        EXPECT_TRUE(at.y <= heading->GetRect().GetBottom() && heading->GetRect().y <= at.GetBottom())
            << "the path is not on the \"Contest Folder:\" line";
        EXPECT_LT(at.GetBottom(), next->GetRect().y) << "the path is over the \"Contest:\" line";

        const std::vector<Shown> now = others(d);
        ASSERT_EQ(now.size(), plain.size());
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i].rect, plain[i].rect) << "\"" << now[i].label << "\" moved";
        EXPECT_LE(d->GetSize().y, plainSize.y) << "the dialog is taller than with a short path";
    }

    testutil::TempDir dir;
    wxString contest;
    TeskFrame* frame = nullptr;
    MessageCapture messages{wxOK};

private:
    std::string previousDir_;
};

// The frame's entry fields and the contest's choice boxes (what decides a
// contact's points) are shown, wholly inside the frame's client area.
void ExpectInputsInView(TeskFrame* f)
{
    const wxRect client(f->ClientToScreen(wxPoint(0, 0)), f->GetClientSize());
    const std::pair<const char*, const wxWindow*> inputs[] = {
        {"call field", f->callEntry}, {"sent field", f->sentEntry}, {"received field", f->rcvdEntry},
        {"name field", f->nameEntry}, {"Log QSO", f->saveButton},   {"band box", f->bandRadio},
        {"mode box", f->modeRadio},   {"range box", f->rangeRadio}, {"location box", f->hpmRadio},
        {"category box", f->catgRadio},
    };
    for (const auto& [what, w] : inputs) {
        if (!w)
            continue;
        EXPECT_TRUE(w->IsShownOnScreen()) << what << " is hidden";
        EXPECT_TRUE(client.Contains(w->GetScreenRect())) << what << " lies outside the frame";
    }
}

TEST_P(WindowGeometry, EveryControlWholeAndClear)
{
    const WindowCase& c = GetParam();
    // A dialog made, filled by `fill`, shown as the program shows it and
    // walked; then closed.
    auto dialog = [this](TeskDialog* d, const std::function<void()>& fill = {}) {
        if (fill)
            fill();
        d->Show();
        Check(d);
        d->Destroy();
        Pump();
    };
    switch (c.kind) {
    case Kind::MainFrame: {
        Check(OpenFrame());
        ExpectInputsInView(frame);
        // A call typed: what the contest shows of the station worked.
        frame->callEntry->ChangeValue("VK3ABC");
        frame->callEntry->SetInsertionPointEnd();
        frame->callEntry->MarkDirty();
        wxCommandEvent typed(wxEVT_TEXT, frame->callEntry->GetId());
        typed.SetEventObject(frame->callEntry);
        frame->callEntry->GetEventHandler()->ProcessEvent(typed);
        frame->ReInitDTime();
        Check(frame, "typed");
        // On a large screen, as large as the screen: the panels beside the
        // entry strip and the logging window take the room.
        const wxRect screen = wxDisplay(0u).GetClientArea();
        if (screen.width >= 1280 && screen.height >= 1000) {
            frame->callEntry->ChangeValue(wxString());
            frame->SetClientSize(screen.width - 10, screen.height - 40);
            frame->ReInitDTime();
            Check(frame, "wide");
            ExpectInputsInView(frame);
        }
        break;
    }
    case Kind::ConfigDialog: {
        if (c.pathLength > 0) {
            CheckLongFolderPath();
            break;
        }
        auto* d = new CnfgDialog(nullptr);
        dialog(d, [d] { d->DoCnfg(RetSaved); });
        break;
    }
    case Kind::EditDialog:
        OpenFrame();
        edittest::RunEditDialog(frame, "1", c.category, [&](EditDialog* d) { Check(d); });
        break;
    case Kind::EntryFileDialog: {
        OpenFrame();
        auto* view = new ViewDialog(frame);
        view->DoView();
        WithModal([&] { ModuleFor(c.contest).runEntryFileDialog(view); }, [&](wxDialog* d) { Check(d); });
        view->Destroy();
        break;
    }
    case Kind::ViewDialog: {
        OpenFrame();
        auto* d = new ViewDialog(frame);
        dialog(d, [d] { d->DoView(); });
        break;
    }
    case Kind::VLogWindow:
    case Kind::WrkdWindow:
    case Kind::StatWindow: {
        OpenFrame();
        const ChildKind kind = c.kind == Kind::VLogWindow   ? ChildKind::VLog
                               : c.kind == Kind::WrkdWindow ? ChildKind::Wrkd
                                                            : ChildKind::Stat;
        ToggleChildWindow(frame, kind);
        Pump();
        TeskChild* child = ChildOf(frame, kind);
        ASSERT_NE(child, nullptr);
        child->Activate();
        Check(child);
        break;
    }
    case Kind::CabrilloDialog: {
        OpenFrame();
        auto* d = new CabrilloDialog(frame);
        dialog(d, [d] { d->DoCabrillo(25); });
        break;
    }
    case Kind::AdifDialog: {
        OpenFrame();
        auto* d = new ADIFDialog(frame);
        dialog(d, [d] { d->DoADIF(); });
        break;
    }
    case Kind::CabrilloImport: {
        OpenFrame();
        auto* d = new CabrilloImport(frame);
        dialog(d, [d] { d->DoCabrilloImport(); });
        break;
    }
    case Kind::BackupDialog: {
        auto* d = new BackCfDialog(nullptr, contest);
        dialog(d, [d] { d->DoBackCf(); });
        break;
    }
    case Kind::AntennaDialog: {
        auto* d = new ApscoDialog(nullptr);
        dialog(d, [d] { d->DoApsco(); });
        break;
    }
    case Kind::TransverterDialog:
        dialog(new TrnvtDialog(nullptr, contest));
        break;
    case Kind::RigSettingsDialog:
        dialog(new RigSettingsDialog(nullptr));
        break;
    case Kind::SetSerialDialog: {
        OpenFrame();
        auto* d = new SetSerialDialog(frame);
        dialog(d, [d] { d->DoSetSerial(1, " 80 m ", 0); });
        break;
    }
    case Kind::ShirePicker: {
        auto* d = new GetShireDialog(nullptr, contest);
        dialog(d, [d] { d->DoGetShire(0, wxString(), "VK4ABC", ContestNames[IndexOf(ContestCode::VS)]); });
        break;
    }
    case Kind::BranchPicker: {
        auto* d = new GetBranchDialog(nullptr, contest);
        int branch = 0;
        dialog(d, [d, &branch] { d->DoGetBranch(wxString(), &branch); });
        break;
    }
    case Kind::PrefixPicker: {
        { DXCCDB tables(true, "test"); }
        auto* d = new DXPrfxDialog(nullptr);
        dialog(d, [d] { d->DoPrfx("VK3ABC"); });
        break;
    }
    case Kind::LocatorPicker: {
        auto* d = new GetLoctrDialog(nullptr);
        dialog(d, [d] { d->DoGetLoctr(); });
        break;
    }
    case Kind::LocatorFormatHelp: {
        auto* d = new FormatHelpDialog(nullptr);
        d->Show();
        Check(d);
        d->Destroy();
        Pump();
        break;
    }
    case Kind::FileViewer: {
        const std::string file = dir.file("entry.txt");
        testutil::writeFile(file, "START-OF-LOG: 3.0\nCONTEST: TEST\nCALLSIGN: VK3ABC\n"
                                  "QSO: 3500 PH 2026-08-15 0600 VK3ABC 59 001 VK2XY 59 002\nEND-OF-LOG:\n");
        auto* d = new OutFileView(nullptr);
        dialog(d, [d, &file] { d->DoOutFile(wxString(file), "Entry file", false); });
        break;
    }
    case Kind::AboutBox: {
        auto* d = new AboutDialog(nullptr);
        dialog(d, [d] { d->DoAbout(); });
        break;
    }
    }
}

// Every contest code with a category it offers.
struct ContestSetUp {
    ContestCode code;
    const char* category;
    const char* call;
};
const ContestSetUp Contests[] = {
    {ContestCode::NF, "Single Op", "VK3ABC"},
    {ContestCode::RD, "Single Op", "VK3ABC"},
    {ContestCode::QP, "Single-Op/All Modes", "VK3ABC"},
    {ContestCode::TT, " Both Bands ", "VK3ABC"},
    {ContestCode::JF, "Single Op - SSB", "VK3ABC"},
    {ContestCode::HA, "Mixed", "VK3ABC"},
    {ContestCode::WT, "Single Op", "VK3ABC"},
    {ContestCode::AJ, "Single Op", "VK3ABC"},
    {ContestCode::JM, "All Band/All Mode", "VK3ABC"},
    {ContestCode::RH, "All Bands, All Modes", "VK3ABC"},
    {ContestCode::VU, "All Bands", "VK3ABC"},
    {ContestCode::VS, "Single-Op      ", "VK4ABC"},
    {ContestCode::OD, "Single Op - All Bands", "VK3ABC"},
    {ContestCode::AL, "OM", "ZL2ABC"},
    {ContestCode::CQ, "Single Op - All Bands", "VK3ABC"},
    {ContestCode::CX, "Single Op - All Bands", "VK3ABC"},
    {ContestCode::AR, "Single Op - All Bands", "VK3ABC"},
    {ContestCode::A1, "Single Op - All Bands", "VK3ABC"},
    {ContestCode::IA, "Single Op - All Bands", "VK3ABC"},
    {ContestCode::JA, "Single Op - All Bands", "VK3ABC"},
    {ContestCode::SP, "All Bands", "VK3ABC"},
    {ContestCode::UA, "Single Op - All Bands", "VK3ABC"},
    {ContestCode::AA, "Single Op - All Bands", "VK3ABC"},
    {ContestCode::ME, "Open Phone & CW", "ZL2ABC"},
    {ContestCode::JW, "Single Op", "ZL2ABC"},
    {ContestCode::WA, "OM", "ZL2ABC"},
    {ContestCode::SL, "Single Op", "VK3ABC"},
};

const ContestSetUp& SetUpOf(ContestCode code)
{
    for (const ContestSetUp& s : Contests)
        if (s.code == code)
            return s;
    return Contests[1];
}

std::vector<WindowCase> Table()
{
    InstallContestModules();   // which contests bring an entry-file dialog
    std::vector<WindowCase> t;
    for (Kind k : {Kind::MainFrame, Kind::ConfigDialog, Kind::EditDialog})
        for (const ContestSetUp& s : Contests)
            t.push_back({k, s.code, s.category, s.call});
    // The frames with the controls of a multi-operator or a post-contest set-up.
    using C = ContestCode;
    for (ContestCode code : {C::RD, C::JM, C::VS, C::VU, C::SL, C::CQ})
        for (int variant : {int(MultiOp), int(PostContest)}) {
            const ContestSetUp& s = SetUpOf(code);
            t.push_back({Kind::MainFrame, s.code, s.category, s.call, variant});
        }
    // The YL contests' frames with the category "Single Op" (pushing the
    // fields beside it towards Log QSO).
    for (ContestCode code : {C::AL, C::WA})
        t.push_back({Kind::MainFrame, code, "Single Op", SetUpOf(code).call, int(HeldCategory)});
    for (const ContestSetUp& s : Contests)
        if (ModuleFor(s.code).runEntryFileDialog)
            t.push_back({Kind::EntryFileDialog, s.code, s.category, s.call});
    // A contest of each family, and those whose lists have columns of their own.
    for (Kind k : {Kind::ViewDialog, Kind::VLogWindow, Kind::WrkdWindow, Kind::StatWindow})
        for (ContestCode code : {C::RD, C::JF, C::JM, C::VU, C::ME, C::AL, C::CQ, C::AR, C::AA, C::SL}) {
            const ContestSetUp& s = SetUpOf(code);
            t.push_back({k, s.code, s.category, s.call});
        }
    for (ContestCode code : {C::RD, C::CQ, C::SP}) {
        const ContestSetUp& s = SetUpOf(code);
        t.push_back({Kind::CabrilloDialog, s.code, s.category, s.call});
    }
    const ContestSetUp& rd = SetUpOf(C::RD);
    // The configuration dialog of a contest folder with a long path.
    for (int length : {89, 137, 219})
        t.push_back({Kind::ConfigDialog, rd.code, rd.category, rd.call, Plain, length});
    for (Kind k : {Kind::AdifDialog, Kind::CabrilloImport, Kind::BackupDialog, Kind::AntennaDialog,
                   Kind::TransverterDialog, Kind::RigSettingsDialog, Kind::SetSerialDialog, Kind::ShirePicker,
                   Kind::BranchPicker, Kind::PrefixPicker, Kind::LocatorPicker, Kind::LocatorFormatHelp,
                   Kind::FileViewer, Kind::AboutBox})
        t.push_back({k, rd.code, rd.category, rd.call});
    return t;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowGeometry, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return CaseName(info.param); });

class EntryRow : public WindowGeometry {};

// Regression: a call field holding a long text when the layout ran again
// (the line of a refused key's message had changed) was widened to its text,
// and the row's other controls moved along for the rest of the run ("Exch
// Rcvd:" over the sent report, the received field under the name's label,
// half outside an 800-wide window). Each field of the row filled to the full
// and then past it (a paste, or a text the program put in), a message on
// the error line and the layout run again: every control of the entry panel
// but the two message lines stays where and as large as it was.
TEST_P(EntryRow, KeepsItsPlacesWhateverTheFieldsHold)
{
    TeskFrame* f = OpenFrame();
    ASSERT_TRUE(WaitUntilSettled(f));
    auto places = [f] {
        std::map<wxWindow*, wxRect> shown;
        for (wxWindow* w : f->mainPanel->GetChildren())
            if (w->IsShown() && w != f->errText && w != f->warnText)
                shown[w] = w->GetRect();
        return shown;
    };
    auto name = [](wxWindow* w) {
        std::string text = std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) + " #" +
                           std::to_string(w->GetId());
        if (wxDynamicCast(w, wxStaticText) || wxDynamicCast(w, wxButton))
            text += " " + std::string(w->GetLabel().utf8_str());
        return text;
    };
    auto text = [](const wxRect& r) {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
               std::to_string(r.height);
    };
    const auto before = places();
    struct Field {
        kvTextCtrl* field;
        wxUniChar fill;   // the field's widest character it takes
    };
    const Field fields[] = {{f->callEntry, 'W'}, {f->sentEntry, '8'}, {f->rcvdEntry, '8'}, {f->nameEntry, 'W'}};
    for (int past : {0, 9}) {
        SCOPED_TRACE(past ? "past the full" : "full");
        for (const Field& field : fields) {
            if (!field.field || !field.field->IsShown())
                continue;
            const wxString full(field.fill, 30);
            const int limit = field.field->lengthLimit ? field.field->lengthLimit(full) : 0;
            field.field->ChangeValue(wxString(field.fill, size_t((limit > 0 ? limit : 30) + past)));
            field.field->SetInsertionPointEnd();
        }
        if (f->callEntry->onRefusedKey)
            f->callEntry->onRefusedKey(EntryField::Call, KeyRefusal::FieldFull, CallFieldLimit());
        LayOutControls(f->mainPanel);
        ASSERT_TRUE(WaitUntilSettled(f));
        const auto after = places();
        for (const auto& [w, rect] : before) {
            const auto now = after.find(w);
            if (now == after.end()) {
                ADD_FAILURE() << name(w) << " is hidden";
                continue;
            }
            EXPECT_EQ(text(now->second), text(rect)) << name(w) << " moved or changed its size";
        }
    }
}

std::vector<WindowCase> EntryRowTable()
{
    // A contest of each family, and the YL contest whose "P/p" box and long
    // category stand in the row.
    std::vector<WindowCase> t;
    for (ContestCode code : {ContestCode::CQ, ContestCode::RD, ContestCode::VU, ContestCode::ME, ContestCode::AL,
                             ContestCode::SL})
        t.push_back({Kind::MainFrame, code, SetUpOf(code).category, SetUpOf(code).call});
    return t;
}

INSTANTIATE_TEST_SUITE_P(Frames, EntryRow, ::testing::ValuesIn(EntryRowTable()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return CaseName(info.param); });

}  // namespace
