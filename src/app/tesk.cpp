#include "app/tesk.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/fs_zip.h>
#include <wx/grid.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sysopt.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/appglobals.h"
#include "app/childwin.h"
#include "app/caption.h"
#include "app/cmdline.h"
#include "app/contestmod.h"
#include "app/entrycolour.h"
#include "app/entrylines_rules.h"
#include "app/tesk_rules.h"
#include "app/frameshape.h"
#include "app/gtkstyle.h"
#include "app/infobox.h"
#include "app/putback.h"
#include "app/instlock.h"
#include "app/kit/clickfocus.h"
#include "app/kit/controls.h"
#include "app/kit/dialog.h"
#include "app/kit/fonts.h"
#include "app/kit/keyhandover.h"
#include "app/kit/layout.h"
#include "app/kit/toolkitcall.h"
#include "app/kit/layout_rules.h"
#include "app/kit/layout_rules.h"
#include "app/kit/prefill.h"
#include "app/kit/textwidth.h"
#include "app/kit/windowsvc.h"
#include "app/keypresses.h"
#include "app/kvtextctrl.h"
#include "app/logging.h"
#include "app/select_rules.h"
#include "app/stepbutton.h"
#include "app/verchk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "config/confg_dialog_rules.h"
#include "config/confg_dialog.h"
#include "contests/contest.h"
#include "config/rigcontrol.h"
#include "platform/netslot/netslot.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/cdist.h"
#include "store/contact.h"
#include "app/kit/loctrs_dialog.h"
#include "store/namedb.h"
#include "store/dbchk.h"
#include "store/dxccdb.h"
#include "store/folderhold.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "store/reftable.h"

int ShowCnfgDialog(wxWindow* parent, int previousResult)
{
    auto* dialog = new CnfgDialog(parent);
    dialog->DoCnfg(previousResult);
    int result = dialog->ShowModal();
    dialog->Destroy();
    return result;
}

CnfgDialogRunner RunCnfgDialog = ShowCnfgDialog;
EditDialogRunner RunEditDialog = nullptr;
ViewDialogRunner RunViewDialog = nullptr;

namespace {

const char* const StartErrorTitle = "Diduriv Ide Dode Start Error!";

// A contest's set-up has ended: the frame is in use (SetMainWindowInUse)
// once the refresh after it has run.
bool InUseAfterRefresh = false;

// Messages go to a file instead of message boxes when TESK_MESSAGE_LOG names
// one (the start-up tests run the program as a child process and read it).
void InstallMessageLogSink()
{
    const char* path = std::getenv("TESK_MESSAGE_LOG");
    if (!path || !*path)
        return;
    std::string file(path);
    SetMessageSink([file](const ShownMessage& m) {
        if (FILE* f = std::fopen(file.c_str(), "a")) {
            wxString line = "[" + m.caption + "] " + m.text;
            line.Replace("\n", "\\n");
            std::fputs(line.utf8_str(), f);
            std::fputc('\n', f);
            std::fclose(f);
        }
        return (m.style & wxYES_NO) ? wxNO : wxOK;
    });
}


// The area the frame must lie inside: display 0, or displays 0 and 1 together.
Rect DisplayArea()
{
    unsigned n = wxDisplay::GetCount();
    if (n == 0)
        return Rect{0, 0, 800, 600};
    wxRect a = wxDisplay(0u).GetGeometry();
    if (n > 1)
        a.Union(wxDisplay(1u).GetGeometry());
    return Rect{a.x, a.y, a.width, a.height};
}

wxString TrimmedCnfg(const wxString& s)
{
    wxString t(s);
    t.Trim(true).Trim(false);
    return t;
}

}  // namespace

Rect StartFrameGeometry()
{
    // The frame's least outer size at the text scale the frame is drawn at:
    // the panels' least client size scaled, with the window manager's frame.
    const double scale = LayoutScale();
    const int leastW = ScaleLayout(FrameLeastWidth, scale) + (FrameLeastOuterWidth - FrameLeastWidth);
    const int leastH = ScaleLayout(FrameLeastHeight, scale) + (FrameLeastOuterHeight - FrameLeastHeight);
    return ClampFrameGeometry(ParseGeometry(ReadKey("/Frame/window", "X 100 Y 100 W 800 H 620")),
                              DisplayArea(), leastW, leastH);
}

// ============================================================================
// Start-up and exit
// ============================================================================

// Shows the help window through show() (a page or the contents); a help
// window that was not open yet, or lies partly off the screen, goes over the
// frame, wholly on the frame's screen, and in front of it.
static void ShowHelpWindow(const std::function<void()>& show)
{
    if (!HelpController)
        return;
    wxFrame* before = HelpController->GetFrame();
    const bool wasOpen = before && before->IsShown();
    show();
    wxFrame* help = HelpController->GetFrame();
    if (!help || !MainFrame)
        return;
    const int d = wxDisplay::GetFromWindow(MainFrame);
    const wxRect area = wxDisplay(d == wxNOT_FOUND ? 0u : static_cast<unsigned>(d)).GetClientArea();
    if (!wasOpen || !area.Contains(help->GetScreenRect())) {
        const wxRect f = MainFrame->GetScreenRect();
        const wxSize size = help->GetSize();
        const Rect r = CentredInside(size.x, size.y, Rect{f.x, f.y, f.width, f.height},
                                     Rect{area.x, area.y, area.width, area.height});
        help->SetSize(r.x, r.y, r.w, r.h);
    }
    help->Raise();
}

// Connects the lower layers to what only the application knows: the home
// locator of the live record, the names table, the help book and the
// station's status-board endpoint.
static void InstallServiceHooks()
{
    SetHomeLoctrReader([] { return CnfgText(CurCnfgRec.homeLoctr); });
    InstallNameInfoLookup();
    DialogHelpHook = [](const wxString& page) {
        if (page.empty())
            ShowHelpWindow([] { HelpController->DisplayContents(); });
        else
            ShowHelpWindow([&page] { HelpController->Display(page); });
    };
    // Contacts the backup log holds and the log deleted are put back, thrown
    // away or left for later as the operator answers, when a contest folder is
    // first opened.
    PutBackContactsHook = [](const std::vector<BackupOnlyContact>& contacts) {
        return AskPutBack(contacts, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    };
    OpenStatusEndpoint = [] {
        if (NetMailslot == -1)
            NetMailslot = OpenStatusSlot();
    };
    CloseStatusEndpoint = [] {
        netslot::Close(NetMailslot);
        NetMailslot = -1;
    };
}

bool TeskApp::OnInit()
{
    // The framework's own command-line handling would refuse the program's
    // switches; the command line is parsed below with the program's table.
    InstallMessageLogSink();
    // The window layouts give controls fixed pixel sizes; GTK 3's roomy
    // default padding would clip their texts.
    InstallCompactToolkitStyle();
    SetVendorName("TeskProject");
    SetAppName("Tesk3");
    OpenConfigStore();
    InstallTableErrorSink();
    // Saves reach the disk before they are reported, unless the user turned
    // that off (a machine that cannot lose power).
    SetLogDurable(ConfigStore->ReadBool("/Log/Durable", true));
    InstallWindowServices();

    LockFile = new InstanceLock;
    if (!LockFile->Acquire(LockFileName)) {
        if (LockFile->HeldElsewhere()) {
            ShowMessage("Diduriv Ide Dode is already started!!", StartErrorTitle,
                        wxOK | wxICON_INFORMATION);
            EndFailedStart();
            return false;
        }
        // No copy runs here, but the lock cannot be had (the file is a
        // folder, the folder cannot be written): the operator is told, and
        // the program runs on. The contest log keeps its own guard.
        const wxString path = wxGetCwd() + "/" + LockFileName;
        ShowMessage(wxString::FromUTF8(LockNotMadeMessage(std::string(path.utf8_str()), LockFile->Error()).c_str()),
                    StartErrorTitle, wxOK | wxICON_WARNING);
    }
    // The table copies of runs that were killed would fill the temporary
    // folder start after start.
    reftable::RemoveLeftoverRunCopies();

    if (ReadKey("/Frame/verchk", "No") == "Yes" && CheckVersion(true).newVersion) {
        if (ShowMessage("NEW VERSION AVAILABLE!!\n\nLaunch web browser to inspect?",
                        "Tesk Contest Log Version Check!", wxYES_NO | wxICON_EXCLAMATION) == wxYES) {
            OpenLink(ReadVerChkServer(ConfigStore).updatePage);
            EndFailedStart();
            return false;
        }
    }

    std::vector<wxString> args;
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    wxString usage;
    if (!ParseCommandLine(argc, args.data(), &StartOptions, &usage)) {
        ShowMessage(usage, ProgramTitle, wxOK | wxICON_INFORMATION);
        EndFailedStart();
        return false;
    }
    AllowAdifImport = StartOptions.allowAdif ? 1 : 0;
    AllowCabrilloImport = StartOptions.allowCabrillo ? 1 : 0;
    if (StartOptions.hostGiven)
        HostName = StartOptions.host;

    if (!LoadCurCnfgRec()) {
        EndFailedStart();
        return false;
    }
    // The contest folder is this copy's for the whole run: a copy started
    // from another home folder over it says so and ends, before it opens a
    // table the first copy holds.
    if (HoldContestFolder(DbPath) == FolderHoldResult::HeldElsewhere) {
        ShowMessage(FolderInUseMessage(DbPath, FolderInUseWhere::AtStart), StartErrorTitle, wxOK | wxICON_ERROR);
        EndFailedStart();
        return false;
    }
    {
        DBChk check(DbPath);
        if (!check.CheckRevision(FolderInUseWhere::AtStart)) {
            EndFailedStart();
            return false;
        }
    }
    // From here on every table is opened exclusively.
    DbContext.accessMode = 1;

    if (wxDisplay::GetCount() > 0) {
        wxRect d = wxDisplay(0u).GetGeometry();
        WriteKey("/Frame/screenSize", wxString::Format("%d x %d", d.width, d.height));
    }
    // With larger text on a small screen the main window is drawn at the
    // text scale that lets it fit.
    FitTextToScreen(wxSize(FrameLeastOuterWidth, FrameLeastOuterHeight));
    const Rect g = StartFrameGeometry();
    CreateGlobalFonts();
    InstallServiceHooks();
    long style = wxDEFAULT_FRAME_STYLE;
    if (StartOptions.scrollBars)
        style |= wxHSCROLL | wxVSCROLL;
    auto* frame = new TeskFrame(nullptr, wxID_ANY, ProgramTitle, wxPoint(g.x, g.y),
                                wxSize(g.w, g.h), style, TeskFrame::StartSetUp::Later);
    MainFrame = frame;
    SetTopWindow(frame);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    {
        // The main loop runs only after this returns: the frame is shown and
        // the contest set up under a loop of their own, so that the set-up's
        // notices (a log being indexed, the put-back question) stand over the
        // frame on the screen and keys typed meanwhile wait for its fields.
        wxEventLoopGuarantor loop;
        ShowAndAwaitKeyboard(frame);
        frame->FinishStart();
    }
    return true;
}

void TeskApp::EndFailedStart()
{
    ReleaseContestFolder();
    delete LockFile;
    LockFile = nullptr;
    CloseConfigStore();
}

int TeskApp::OnExit()
{
    delete HelpController;
    HelpController = nullptr;
    // Rig control stopped with the frame; its workers end within a radio time-out.
    omnirig::WaitForWorkers(2000);
    ReleaseContestFolder();
    CloseConfigStore();
    DestroyGlobalFonts();
    return 0;
}

// ============================================================================
// The main frame
// ============================================================================

wxBEGIN_EVENT_TABLE(TeskFrame, wxMDIParentFrame)
    EVT_BUTTON(IdVLogWindow, TeskFrame::OnVLogWindow)
    EVT_BUTTON(IdWrkdWindow, TeskFrame::OnWrkdWindow)
    EVT_BUTTON(IdStatWindow, TeskFrame::OnStatWindow)
    EVT_MENU(IdVLogWindow, TeskFrame::OnVLogWindow)
    EVT_MENU(IdWrkdWindow, TeskFrame::OnWrkdWindow)
    EVT_MENU(IdStatWindow, TeskFrame::OnStatWindow)
    EVT_MENU(IdAbout, TeskFrame::OnButtonAbout)
    EVT_BUTTON(IdCnfg, TeskFrame::OnButtonCnfg)
    EVT_RADIOBOX(IdOrderRadio, TeskFrame::OnRadioOrder)
    EVT_RADIOBOX(IdRigRadio, TeskFrame::OnRigRadio)
    EVT_RADIOBOX(IdBandRadio, TeskFrame::OnRadioBox)
    EVT_RADIOBOX(IdModeRadio, TeskFrame::OnRadioBox)
    EVT_RADIOBOX(IdRangeRadio, TeskFrame::OnRadioBox)
    EVT_RADIOBOX(IdHpmRadio, TeskFrame::OnRadioBox)
    EVT_RADIOBOX(IdCatgRadio, TeskFrame::OnRadioBox)
    EVT_RADIOBOX(IdCtryRadio, TeskFrame::OnRadioBox)
    EVT_CHECKBOX(IdSeqCheck, TeskFrame::OnCheckBox)
    EVT_CHECKBOX(IdCheck1, TeskFrame::OnCheckBox)
    EVT_CHECKBOX(IdCheck2, TeskFrame::OnCheckBox)
    EVT_CHECKBOX(IdPpCheck, TeskFrame::OnCheckBox)
    EVT_CHECKBOX(IdCheck3, TeskFrame::OnCheckBox)
    EVT_CHECKBOX(IdSnpCheck, TeskFrame::OnCheckBox)
    EVT_CHOICE(IdSPListChoice, TeskFrame::OnSPListChoice)
    EVT_CHOICE(IdMdnhdChoice, TeskFrame::OnMdnhdChoice)
    EVT_CHOICE(IdShireChoice, TeskFrame::OnShireChoice)
    EVT_TEXT(IdCallEntry, TeskFrame::OnCallSign)
    EVT_TEXT(IdSentEntry, TeskFrame::OnNmbSent)
    EVT_TEXT(IdRcvdEntry, TeskFrame::OnNmbRcvd)
    EVT_TEXT(IdNameEntry, TeskFrame::OnNameCmnt)
    EVT_COMMAND(wxID_ANY, EVT_FIELD_FILLED, TeskFrame::OnFieldFilled)
    EVT_TEXT_ENTER(IdCallEntry, TeskFrame::OnTextEnter)
    EVT_TEXT_ENTER(IdSentEntry, TeskFrame::OnTextEnter)
    EVT_TEXT_ENTER(IdRcvdEntry, TeskFrame::OnTextEnter)
    EVT_TEXT_ENTER(IdNameEntry, TeskFrame::OnTextEnter)
    EVT_BUTTON(IdSave, TeskFrame::OnButtonSave)
    EVT_BUTTON(IdClear, TeskFrame::OnButtonClear)
    EVT_BUTTON(IdRecall, TeskFrame::OnButtonRecall)
    EVT_BUTTON(IdView, TeskFrame::OnButtonView)
    EVT_BUTTON(IdEdit, TeskFrame::OnButtonEdit)
    EVT_BUTTON(IdHelp, TeskFrame::OnButtonHelp)
    EVT_BUTTON(IdAbout, TeskFrame::OnButtonAbout)
    EVT_BUTTON(IdSerial, TeskFrame::OnButtonSerial)
    EVT_BUTTON(IdBackup, TeskFrame::OnButtonBackup)
    EVT_BUTTON(IdShires, TeskFrame::OnButtonShires)
    EVT_SPIN_UP(IdSpinDay, TeskFrame::OnSpinUp)
    EVT_SPIN_UP(IdSpinHour, TeskFrame::OnSpinUp)
    EVT_SPIN_UP(IdSpinMinute, TeskFrame::OnSpinUp)
    EVT_SPIN_DOWN(IdSpinDay, TeskFrame::OnSpinDown)
    EVT_SPIN_DOWN(IdSpinHour, TeskFrame::OnSpinDown)
    EVT_SPIN_DOWN(IdSpinMinute, TeskFrame::OnSpinDown)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(IdLgngGrid, TeskFrame::OnGridDClick)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(IdVLogGrid, TeskFrame::OnGridDClick)
    EVT_GRID_CMD_SELECT_CELL(IdLgngGrid, TeskFrame::OnLgngCellChosen)
    EVT_TIMER(IdTick, TeskFrame::OnTimer0)
    EVT_TIMER(IdStart, TeskFrame::OnTimer1)
    EVT_TIMER(IdRigRestart, TeskFrame::OnRigRestart)
    EVT_CLOSE(TeskFrame::OnClose)
    EVT_SIZE(TeskFrame::OnSize)
    EVT_MOVE(TeskFrame::OnMove)
    EVT_IDLE(TeskFrame::OnIdle)
    EVT_CHAR_HOOK(TeskFrame::OnCharHook)
wxEND_EVENT_TABLE()

TeskFrame::TeskFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style, StartSetUp when)
    : wxMDIParentFrame(), tickTimer(this, IdTick), startTimer(this, IdStart),
      rigRestartTimer(this, IdRigRestart)
{
    Create(parent, id, title, pos, size, style);
    // The keys belong to the entry fields: a click on a button, check box or
    // radio item leaves the keyboard in the field it is in.
    KeepKeyboardOnClicksUnder(this);
    // The entry's questions tell a key typed too soon, or held down, from
    // one that answers them.
    WatchOperatorInput();
    startPlace_ = pos;
    MainFrame = this;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    ChildFrameList.clear();
    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_CTRL, WXK_F5, IdVLogWindow);
    keys[1].Set(wxACCEL_CTRL, WXK_F6, IdWrkdWindow);
    keys[2].Set(wxACCEL_CTRL, WXK_F7, IdStatWindow);
    keys[3].Set(wxACCEL_CTRL, 'A', IdAbout);
    SetAcceleratorTable(wxAcceleratorTable(4, keys));

    CurCnfgRec.digMode = 0;

    MeasureDC = new wxMemoryDC;
    MeasureDC->SetFont(Font13Bold);

    const long panelStyle = wxTAB_TRAVERSAL;
    topPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, panelStyle);
    leftPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, panelStyle);
    mainPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, panelStyle);
    rightPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, panelStyle);
    leftFiller = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, panelStyle);
    rightFiller = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, panelStyle);
    mainPanel->SetFont(Font11Bold);
    rightPanel->SetFont(Font11Bold);

    aboutButton = new wxButton(rightPanel, IdAbout, "About", wxPoint(130, 20));
    defaultButtonColour = aboutButton->GetBackgroundColour();

    MakeOrderRadio();
    leftPanel->SetFont(Font11Bold);
    for (auto [text, y] : {std::pair<const char*, int>{"  Band:", 6}, {"  Mode:", 356}}) {
        NewFittedLabel(leftPanel, text, wxPoint(115, y), Font11Bold);
    }
    cnfgButton = new wxButton(leftPanel, IdCnfg, "Config", wxPoint(10, 90), wxSize(90, 30));
    cnfgButton->SetToolTip("Press to pop up configuration dialog.");
    viewButton = new wxButton(leftPanel, IdView, "View Log", wxPoint(10, 125), wxSize(90, 30));
    viewButton->SetToolTip("Press to pop up display of full log.");
    editButton = new wxButton(leftPanel, IdEdit, "Edit  QSO", wxPoint(10, 160), wxSize(90, 30));
    editButton->SetToolTip("Press to pop up edit dialog for selected contact.");
    auto* b = new wxButton(leftPanel, IdHelp, "Help <F1>", wxPoint(10, 195), wxSize(90, 30));
    b->SetToolTip("Press to display help file.");
    MakeRecallButton(leftPanel, wxPoint(10, 410), wxPoint(10, 465));

    RecallOnFiller = false;
    clearButton = new wxButton(mainPanel, IdClear, "Clear", wxPoint(10, 35), wxSize(90, 50));
    clearButton->SetToolTip("Press to clear entry fields.");
    NewFittedLabel(mainPanel, "< Esc >", wxPoint(10, 90), Font11Bold);

    if (CurCnfgRec.nwStat) {
        NetMailslot = OpenStatusSlot();
        NetStatusList.clear();
    }

    if (StartOptions.reindex && !DbPath.empty())
        PackLogDB(DbPath);

    BuildEntryFields();

    dateTimeBox = new wxStaticBox(mainPanel, wxID_ANY, " Date/Time (UTC) ", wxPoint(115, 20),
                                  wxSize(150, 80));
    saveButton = new wxButton(mainPanel, IdSave, "Log QSO", wxPoint(675, 35), wxSize(100, 50));
    saveButton->SetDefault();
    saveButton->SetToolTip("Press to log new contact.");
    NewFittedLabel(mainPanel, "< Enter >", wxPoint(675, 90), Font11Bold);
    mainPanel->SetFont(Font10Bold);
    errText = new wxStaticText(mainPanel, wxID_ANY, wxString(), wxPoint(275, 85));
    // The entry strip, its fields and error line, stays in sight under the
    // notices told while the operator types.
    KeepNoticesOff(mainPanel);
    warnText = new wxStaticText(mainPanel, wxID_ANY, wxString(), wxPoint(490, 85));
    errText->SetFont(Font10Bold);
    warnText->SetFont(Font10Bold);
    mainPanel->SetFont(FontDefault);
    // Sized to their bold font (the frame is on the screen before the
    // contest's set-up); the idle pass shows the date and time.
    ShowClockText(dateText, "00/00/0000", 45);
    ShowClockText(timeText, "00:00:00", 70);

    vlogButton = new wxButton(topPanel, IdVLogWindow, "View Log", wxPoint(10, 2), wxSize(70, 16));
    wrkdButton = new wxButton(topPanel, IdWrkdWindow, "Worked List", wxPoint(90, 2), wxSize(70, 16));
    statButton = new wxButton(topPanel, IdStatWindow, "Statistics", wxPoint(170, 2), wxSize(70, 16));
    // The window buttons sit in the 20-pixel strip above the child windows:
    // their texts take a smaller size where the button would not be whole
    // in 70 x 18 pixels.
    for (wxButton* b : {vlogButton, wrkdButton, statButton}) {
        wxFont small = b->GetFont();
        for (;;) {
            const wxSize need = ToolkitNaturalSize(b);
            if ((need.x <= ScaleLayout(70, LayoutScale()) && need.y <= ScaleLayout(18, LayoutScale())) ||
                small.GetPointSize() <= 7)
                break;
            small.SetPointSize(small.GetPointSize() - 1);
            b->SetFont(small);
        }
        b->SetSize(70, 16);
    }

    LayoutPanels();
    // Child windows that were open at the last close open again.
    ReopenChildWindows(this);
    tickTimer.Start(200);
    if (when == StartSetUp::InConstructor)
        FinishStart();
}

void TeskFrame::FinishStart()
{
    if (CnfgState == 1) {
        wxTimerEvent ev(startTimer);
        OnTimer1(ev);
    } else {
        startTimer.StartOnce(750);
    }

    // Help book "tesk3.htb" in the working directory.
    static bool zipRegistered = false;
    if (!zipRegistered) {
        wxFileSystem::AddHandler(new wxZipFSHandler);
        // Pages are shown as HTML only when ".htm" reads as "text/html". The
        // system's MIME database may not say so (the help window then shows
        // the pages' source); the file system's own short list does.
        wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
        zipRegistered = true;
    }
    if (!HelpController) {
        HelpController = new wxHtmlHelpController(wxHF_DEFAULT_STYLE);
        HelpController->UseConfig(wxConfigBase::Get(), wxString());
    }
    bool helpOk = false;
    if (wxFileExists("tesk3.htb")) {
        wxLogNull quiet;
        helpOk = HelpController->AddBook(wxFileName("tesk3.htb"));
    }
    if (!helpOk)
        ShowMessage("Cannot open Tesk help file!", "Message", wxOK, this);

    StartRelayBoardFor(ContestIndex);
}

TeskFrame::~TeskFrame()
{
    tickTimer.Stop();
    startTimer.Stop();
    if (!TrimmedCnfg(DbPath).empty()) {
        wxString path = CnfgFilePath(DbPath);
        CnfgWriteResult r = WriteCnfgFile(path, CurCnfgRec, false);
        if (!r.ok)
            ShowMessage(CnfgWriteBackFailure(path, r), "Tesk Contest Log Config Error!", wxOK | wxICON_ERROR);
    }
    CloseAllTables();
    EndRigAndRelays();
    delete rigBox;
    rigBox = nullptr;
    delete freqBox;
    freqBox = nullptr;
    delete LockFile;
    LockFile = nullptr;
    delete MeasureDC;
    MeasureDC = nullptr;
    ActvChoice = nullptr;
    ActvText = nullptr;
    ContestTimeText = nullptr;
    TimeLeftText = nullptr;
    if (MainFrame == this)
        MainFrame = nullptr;
}

void TeskFrame::MakeRecallButton(wxWindow* parent, const wxPoint& pos, const wxPoint& hintPos)
{
    // A button made again in another place shows what the old one showed:
    // the contest's name for it ("Start QSO" in the station log), its tip and
    // a colour it was given (a marked start).
    wxString label = "Recall Last", tip = "Press to recal last saved contact";
    wxColour colour;
    if (recallButton) {
        label = recallButton->GetLabel();
        if (const wxToolTip* t = recallButton->GetToolTip())
            tip = t->GetTip();
        if (recallButton->UseBgCol())
            colour = recallButton->GetBackgroundColour();
    }
    DestroyAndNull(recallButton);
    DestroyAndNull(recallKeyText);
    recallButton = new wxButton(parent, IdRecall, label, pos, wxSize(90, 50));
    // Its own font: the panel it goes back to may have another by then.
    recallButton->SetFont(Font11Bold);
    recallButton->SetToolTip(tip);
    if (colour.IsOk())
        recallButton->SetBackgroundColour(colour);
    recallButton->Enable(!RecallActive && !LoggedThroughViewLog(CurCnfgRec.contestIdx));
    recallKeyText = NewFittedLabel(parent, "< F2 >", hintPos, Font11Bold);
}

namespace {
// The width the right filler needs for a box beside the entry strip, and
// where that room begins on the right panel when the filler is too narrow.
constexpr int SideRoomWidth = 130;
constexpr int SideOnRightPanelX = 15;
constexpr int SideOnRightPanelUp = 125;   // above panelBottom
}  // namespace

wxWindow* TeskFrame::SideParent() const
{
    if (rightFiller && rightFiller->IsShown() &&
        rightFiller->GetClientSize().x >= ScaleLayout(SideRoomWidth, LayoutScale()))
        return rightFiller;
    return rightPanel;
}

wxPoint TeskFrame::SidePlace(const wxPoint& at) const
{
    if (SideParent() == rightFiller)
        return at;
    return at + wxPoint(SideOnRightPanelX, panelBottom - SideOnRightPanelUp);
}

int TeskFrame::SideTopOnRightPanel() const
{
    if (SideParent() != rightPanel)
        return INT_MAX;
    int top = INT_MAX;
    for (const auto& [w, at] : sideControls_)
        top = std::min(top, SidePlace(at).y);
    return top;
}

void TeskFrame::AddSideControl(wxWindow* w, const wxPoint& at)
{
    sideControls_.emplace_back(w, at);
}

void TeskFrame::PlaceSideControls()
{
    wxWindow* side = SideParent();
    for (const auto& [w, at] : sideControls_) {
        if (w->GetParent() != side)
            w->Reparent(side);
        w->Move(SidePlace(at));
    }
}

void TeskFrame::BuildEntryFields()
{
    mainPanel->SetFont(Font11Bold);
    // Each control keeps the font it was made with: the panel's font changes
    // again later and must not re-style (and re-measure) the entry area.
    auto label = [this](const char* text, int x, int y) {
        entryLabels.push_back(NewFittedLabel(mainPanel, text, wxPoint(x, y), Font11Bold));
    };
    label("Call Sign:", 275, 20);
    label("< F5 >", 275, 70);
    label("Exch Sent:", 390, 20);
    label("< F6 >", 390, 70);
    label("Exch Rcvd:", 470, 20);
    label("< F7 >", 470, 70);
    DestroyAndNull(nameLabel);
    nameLabel = NewFittedLabel(mainPanel, "Name/Cmnt:", wxPoint(555, 20), Font11Bold);
    label("< F8 >", 550, 70);

    const long style = wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB;
    callEntry = new kvTextCtrl(mainPanel, IdCallEntry, wxString(), wxPoint(275, 40),
                               wxSize(105, 25), style);
    callEntry->role = EntryField::Call;
    callEntry->SetToolTip("Enter the call sign of station being worked.");
    callEntry->SetFont(Font11SlashedZero.IsOk() ? Font11SlashedZero : Font11Bold);
    const bool noReport = CodeIn(ContestIndex, {ContestCode::QP, ContestCode::WT});
    sentEntry = new kvTextCtrl(mainPanel, IdSentEntry, noReport ? wxString() : wxString("59"),
                               wxPoint(390, 40), wxSize(30, 25), style);
    sentEntry->role = EntryField::Sent;
    sentEntry->SetToolTip("Enter the signal report of station being worked.");
    sentEntry->digitsOnly = 1;
    sentEntry->SetFont(Font11Bold);
    UseNarrowEntryStyle(sentEntry);   // "599" fits the 30 pixels
    serialText = NewFittedLabel(mainPanel, "0 0 1", wxPoint(430, 45), Font11Bold);
    rcvdEntry = new kvTextCtrl(mainPanel, IdRcvdEntry, wxString(), wxPoint(470, 40),
                               wxSize(70, 25), style);
    rcvdEntry->role = EntryField::Rcvd;
    rcvdEntry->SetToolTip("Enter the signal report and/or serial number received.");
    rcvdEntry->digitsOnly = 1;
    rcvdEntry->SetFont(Font11Bold);
    nameEntry = new kvTextCtrl(mainPanel, IdNameEntry, wxString(), wxPoint(550, 40),
                               wxSize(110, 25), style);
    nameEntry->role = EntryField::Name;
    nameEntry->SetFont(Font11Bold);
    nameEntry->SetToolTip("OPTIONAL: Enter operator name or comment.");
    for (kvTextCtrl* f : {callEntry, sentEntry, rcvdEntry, nameEntry}) {
        // The row's fields keep their places and widths whatever they hold.
        KeepDesignedWidth(f);
        f->onPendingKey = [this](EntryField from) { ActOnPendingKey(from); };
        // The field that has the focus is the one a refresh or a focus return
        // gives it back to: a refresh that ends by focusing the last entry
        // field then leaves the keys typed ahead where they were going.
        f->onFocus = [this](kvTextCtrl* c) { lastEntry = c; };
        // A refused key is told in the field's message line, and the line
        // stays through the refreshes until the operator edits the field.
        f->onRefusedKey = [this](EntryField from, KeyRefusal why, int limit) {
            const RefusedKeyNote note = RefusedKeyNoteFor(from, why, limit);
            wxStaticText* line = note.warningLine ? warnText : errText;
            ShowEntryMessage(line, note.text);
            HoldEntryLine(line);
        };
    }
    // A full field refuses the next character (the limits the change
    // handlers keep, read when the key comes: the report mode and the
    // contest change while the fields live). The received field holds one
    // character more than the contest takes: an exchange typed too long is
    // seen whole, and the contest's check refuses it at Enter.
    sentEntry->lengthLimit = [](const wxString&) { return SentReportLimit(RstMode); };
    rcvdEntry->lengthLimit = [](const wxString& after) {
        return RcvdTextLimit(CurCnfgRec.contestIdx, RstMode, CurCnfgRec.arrlLocn, after);
    };
    nameEntry->lengthLimit = [](const wxString&) { return NameFieldLimit; };
    callEntry->lengthLimit = [](const wxString&) { return CallFieldLimit(); };
    seqCheck = new wxCheckBox(mainPanel, IdSeqCheck, wxString(), wxPoint(645, 22));
    seqCheck->SetToolTip("Check to include as part of entry sequence.");
    seqCheck->SetValue(CurCnfgRec.entrySeq != 0);
    callEntry->TakeFocus();
    lastEntry = callEntry;
}

// ---- Layout ------------------------------------------------------------------

void TeskFrame::OnSize(wxSizeEvent& event)
{
    (void)event;
    if (GetClientSize() == laidOutSize_)
        return;
    LayoutPanels();
}

void TeskFrame::OnMove(wxMoveEvent& event)
{
    event.Skip();
    // GTK under a window manager that tells the frame's borders on request
    // maps the frame where it was made (the screen's corner) instead of where
    // it was asked to go; the toolkit still believes the asked place until
    // this first move reports the real one. Once on the screen, a frame the
    // first move finds in the corner is moved to the asked place; later
    // moves are the operator's. A first move found elsewhere is the asked
    // place or the operator's own: a busy program may read its first move
    // only after the operator has already moved the frame.
    if (startPlaced_ || !IsShownOnScreen() || startPlace_ == wxDefaultPosition)
        return;
    startPlaced_ = true;
    if (GetPosition() == wxPoint(0, 0) && startPlace_ != wxPoint(0, 0))
        Move(startPlace_);
}

bool TeskFrame::GrowClientTo(const wxSize& least, bool layOut)
{
    if (IsMaximized() || IsFullScreen())
        return false;
    wxSize want = least;
    wxRect area;
    if (wxDisplay::GetCount() > 0) {
        const int d = wxDisplay::GetFromWindow(this);
        area = wxDisplay(d == wxNOT_FOUND ? 0u : static_cast<unsigned>(d)).GetClientArea();
        const wxSize frame = GetSize() - GetClientSize();
        want.x = std::min(want.x, area.width - frame.x);
        want.y = std::min(want.y, area.height - frame.y);
    }
    const wxSize now = GetClientSize();
    const wxSize grown(std::max(now.x, want.x), std::max(now.y, want.y));
    if (grown == now)
        return false;
    if (!layOut)
        laidOutSize_ = grown;   // the caller lays out; the growth's size event need not
    SetClientSize(grown);
    // Grown, the frame stays whole on the work area: it moves back from an
    // edge it would run past.
    if (!area.IsEmpty()) {
        const wxRect r = GetRect();
        const LayoutRect placed = PlaceResizedWindow(LayoutRect{r.x, r.y, r.width, r.height}, r.width, r.height,
                                                     LayoutRect{area.x, area.y, area.width, area.height});
        if (placed.x != r.x || placed.y != r.y) {
            if (!startPlaced_)
                startPlace_ = wxPoint(placed.x, placed.y);   // where the first move takes it
            Move(placed.x, placed.y);
        }
    }
    return true;
}

void TeskFrame::LayoutPanels()
{
    if (!mainPanel)
        return;
    // With larger text (the layout's pixels scaled up) the frame grows, up
    // to its screen's work area, to hold its panels as the layout drew them.
    const double scale = LayoutScale();
    int displayWidth = GetClientSize().x;
    if (wxDisplay::GetCount() > 0) {
        int d = wxDisplay::GetFromWindow(this);
        displayWidth = wxDisplay(d == wxNOT_FOUND ? 0u : static_cast<unsigned>(d)).GetGeometry().width;
    }
    if (scale > 1.0)
        GrowClientTo(wxSize(ScaleLayout(FrameLeastWidth, scale), ScaleLayout(FrameLeastHeight, scale)), false);
    wxSize cs = GetClientSize();
    laidOutSize_ = cs;
    const int prevHeight = NumberAfterX(ReadKey("/Frame/clientSize", "0  x  0"));
    FrameLayout l = LayoutFrameScaled(cs.x, cs.y, displayWidth, scale);
    WriteKey("/Frame/clientSize", wxString::Format("%d x %d", l.width, l.height));

    // A filler without room is hidden: the toolkit keeps a window's old
    // size when asked for none.
    auto place = [](wxWindow* w, const Rect& r) {
        if (!w)
            return;
        if (r.w <= 0 || r.h <= 0) {
            w->Hide();
            return;
        }
        w->SetSize(r.x, r.y, r.w, r.h);
        w->Show();
    };
    if (wxWindow* client = GetClientWindow())
        place(client, l.client);
    place(topPanel, l.top);
    place(leftPanel, l.left);
    place(rightPanel, l.right);
    place(mainPanel, l.main);
    place(leftFiller, l.leftFiller);
    place(rightFiller, l.rightFiller);

    if (l.recallOnFiller && !RecallOnFiller) {
        leftFiller->SetFont(Font11Bold);
        MakeRecallButton(leftFiller, wxPoint(l.recallButton.x, l.recallButton.y),
                         wxPoint(l.recallHint.x, l.recallHint.y));
        RecallOnFiller = true;
    } else if (!l.recallOnFiller && RecallOnFiller) {
        MakeRecallButton(leftPanel, wxPoint(10, 410), wxPoint(10, 465));
        RecallOnFiller = false;
    } else if (l.recallOnFiller && recallButton) {
        recallButton->Move(l.recallButton.x, l.recallButton.y);
        recallKeyText->Move(l.recallHint.x, l.recallHint.y);
    }

    WriteKey("/Frame/activeSize", wxString::Format("%d x %d", l.width - 410, l.height - 120));
    panelBottom = l.panelBottom;
    PlaceSideControls();
    if (l.height != prevHeight || l.height != clientHeightSeen_) {
        if (ContestTimeText)
            ContestTimeText->Move(15, panelBottom - 80);
        if (ActvText)
            ActvText->Move(15, panelBottom - 25);
        if (ActvChoice)
            ActvChoice->Move(ActvChoice->GetPosition().x, panelBottom);
    }
    clientHeightSeen_ = l.height;

    topPanel->SetFont(Font8Light);
    DestroyAndNull(noticeText);
    noticeText = new wxStaticText(topPanel, wxID_ANY, "Tesk - free software",
                                  wxPoint(l.width - 545, 4));
    topPanel->SetFont(FontDefault);
    ReInitGrid(false, false, "TeskFrame::OnSize", false);
}

void TeskFrame::OnClose(wxCloseEvent& event)
{
    // A recalled contact that was not logged again is not lost with the
    // program: it goes back into the log unless the operator throws it away.
    // Esc and the close box answer Cancel, never No: Cancel keeps the program
    // open, or, when the close cannot be refused, puts the contact back.
    if (RecallActive && RecalledSeq >= 0) {
        const int answer = ShowMessage(
            "The recalled contact has not been logged again.\n\n"
            "Press  Yes  to put it back into the log,  No  to throw it away.",
            "QSO Recall", wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
        if (answer == wxCANCEL && event.CanVeto()) {
            event.Veto();
            return;
        }
        if (answer == wxNO) {
            DeleteBackupRecord(DbPath, RecalledSeq);
            RecallActive = 0;
            RecalledSeq = -1;
            RecalledRecNo = 0;
        } else if (!PutRecalledBack() && event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    tickTimer.Stop();
    wxMilliSleep(250);
    const wxPoint p = GetPosition();
    const wxSize s = GetSize();
    const wxSize client = GetClientSize();
    if (const std::optional<Rect> g = ClosingFrameGeometry(Rect{p.x, p.y, s.x, s.y}, client.x, client.y))
        WriteKey("/Frame/window", FormatGeometry(*g));
    WriteKey("/Frame/vlogDispl", VLogDispl ? "Yes" : "No");
    WriteKey("/Frame/wrkdDispl", WrkdDispl ? "Yes" : "No");
    WriteKey("/Frame/statDispl", StatDispl ? "Yes" : "No");
    if (ConfigStore)
        ConfigStore->Flush();
    event.Skip();
}

// ---- Timers, idle pass and contest set-up --------------------------------------

void TeskFrame::OnTimer0(wxTimerEvent& event)
{
    (void)event;
    wxWakeUpIdle();
}

void TeskFrame::OnIdle(wxIdleEvent& event)
{
    if (BackupRequest && !InitBusy && !MessageShowing())
        RunBackup();
    RefreshAndLayOut();
    if (InUseAfterRefresh && !InitBusy && !MessageShowing() && !DisplayRefresh.Pending()) {
        InUseAfterRefresh = false;
        SetMainWindowInUse(true);
    }
    event.Skip();
}

void TeskFrame::RefreshAndLayOut()
{
    ReInitDTime();
    // What the set-up and the refresh made or moved is laid out by the
    // layout rule; the panels themselves keep the frame's layout.
    for (wxWindow* panel : {topPanel, leftPanel, mainPanel, rightPanel, leftFiller, rightFiller})
        if (panel && panel->IsShown())
            LayOutWhenStale(panel);
    // With larger text the frame grows, up to its screen, where a side
    // panel's controls need more height than the panel has, and where the
    // entry panel's need more width: that panel widens with the frame up to
    // its designed width, which holds its fields beside Log QSO whatever a
    // long category text under the serial pushes along.
    const double scale = LayoutScale();
    if (scale > 1.0) {
        int more = 0;
        for (wxWindow* panel : {leftPanel, rightPanel}) {
            const wxSize need = panel && panel->IsShown() ? LayoutRoomNeeded(panel) : wxDefaultSize;
            if (need != wxDefaultSize)
                more = std::max(more, need.y - panel->GetClientSize().y);
        }
        int wider = 0;
        if (mainPanel && mainPanel->IsShown()) {
            const wxSize need = LayoutRoomNeeded(mainPanel);
            const int have = mainPanel->GetClientSize().x;
            const int full = ScaleLayout(EntryPanelWidth, scale);
            if (need != wxDefaultSize && need.x > have && have < full)
                wider = std::min(need.x, full) - have;
        }
        if (more > 0 || wider > 0)
            GrowClientTo(GetClientSize() + wxSize(wider, std::max(more, 0)), true);
    }
}

void TeskFrame::OnButtonCnfg(wxCommandEvent& event)
{
    (void)event;
    CnfgState = -1;
    WriteKey("/Select/dbPath", DbPath);
    wxTimerEvent ev(startTimer);
    OnTimer1(ev);
    if (MainFrame != this)
        return;
    ReInitGrid(false, false, "TeskFrame::OnButtonCnfg");
    if (callEntry) {
        callEntry->TakeFocus();
        lastEntry = callEntry;
    }
}

void TeskFrame::RemoveContestControls()
{
    errHeld_ = warnHeld_ = false;
    for (wxWindow* w : entryLabels)
        w->Destroy();
    entryLabels.clear();
    DestroyAndNull(nameLabel);
    DestroyAndNull(spareSumLabel);
    DestroyAndNull(spareSumHeader);
    DestroyAndNull(sparePickList);
    for (wxWindow* w : contestControls)
        w->Destroy();
    contestControls.clear();
    sideControls_.clear();   // each was a member or a contest control
    lastEntry = nullptr;
    DestroyAndNull(callEntry);
    DestroyAndNull(sentEntry);
    DestroyAndNull(rcvdEntry);
    DestroyAndNull(nameEntry);
    DestroyAndNull(serialText);
    DestroyAndNull(seqCheck);
    DestroyAndNull(ppCheck);
    DestroyAndNull(bandRadio);
    DestroyAndNull(modeRadio);
    DestroyAndNull(rangeRadio);
    DestroyAndNull(hpmRadio);
    DestroyAndNull(catgRadio);
    DestroyAndNull(serialButton);
    DestroyAndNull(serialButtonText);
    DestroyAndNull(ActvText);
    DestroyAndNull(ActvChoice);
    DestroyAndNull(antennaText);
    DestroyAndNull(aboutButton);
    DestroyAndNull(backupButton);
    // The station log's start mark and its name for Recall Last.
    DestroyAndNull(qsoStartText);
    if (recallButton) {
        recallButton->SetLabel("Recall Last");
        recallButton->SetToolTip("Press to recal last saved contact");
        recallButton->SetBackgroundColour(wxNullColour);   // a start marked green goes too
    }
    rightPanel->SetFont(FontDefault);
}

void TeskFrame::OnTimer1(wxTimerEvent& event)
{
    (void)event;
    const int previousContest = ContestIndex;
    InitBusy = 1;
    // The set-up's messages are boxes (the operator is not typing contacts
    // meanwhile), and so are those of the refresh that follows it, which
    // opens the log (its repairs and questions are the start's); the frame
    // is the operator's once that has run, however the set-up ends.
    struct SetUpRuns {
        SetUpRuns() { SetMainWindowInUse(false); }
        ~SetUpRuns() { InUseAfterRefresh = true; }
    } setUpRuns;

    // Phase A: the configuration.
    auto dialogLoop = [this]() {
        int result = 5101;
        if (!RunCnfgDialog)
            return result;
        int previous = 5100;
        do {
            result = RunCnfgDialog(this, previous);
            previous = result;
        } while (result == 5008);
        return result;
    };
    if (CnfgState == 0) {
        dialogLoop();
        // A configuration file that could not be read is none to start with.
        const wxString unread = TrimmedCnfg(DbPath).empty() ? wxString() : CnfgUnreadReason(CnfgFilePath(DbPath));
        if (TrimmedCnfg(DbPath).empty() || !wxFileExists(CnfgFilePath(DbPath)) || !unread.empty()) {
            ShowMessage(unread.empty() ? wxString("Cannot start -- No Configuration File!!")
                                       : "Cannot start -- the configuration file\n" + CnfgFilePath(DbPath) +
                                             "\ncannot be read (" + unread + ").\n\nThe file is left as it is.",
                        StartErrorTitle, unread.empty() ? wxOK | wxICON_INFORMATION : wxOK | wxICON_ERROR, this);
            InitBusy = 0;
            Destroy();
            return;
        }
    } else if (CnfgState == -1) {
        if (!TrimmedCnfg(DbPath).empty()) {
            CnfgWriteResult w = WriteCnfgFile(CnfgFilePath(DbPath), CurCnfgRec, false);
            if (!w.ok)
                ShowMessage(CnfgWriteBackFailure(CnfgFilePath(DbPath), w), "Tesk Contest Log Config Error!",
                            wxOK | wxICON_ERROR, this);
        }
        if (dialogLoop() == 5101) {
            CnfgState = 0;
            DestroyAndNull(rigRadio);
            DestroyRigBox();
            InitBusy = 0;
            return;
        }
        CloseChildWindows(this);
        LayoutPanels();
    }

    // Phase B: the contest set-up.
    if (!ManualDTime) {
        DestroyAndNull(spinDay);
        DestroyAndNull(spinHour);
        DestroyAndNull(spinMinute);
    }
    RemoveContestControls();

    const bool backupFile = (!DbPath.empty() && wxFileExists(DbPath + "/backup.txt")) ||
                            wxFileExists("backup.txt");
    if (backupFile) {
        backupButton = new wxButton(rightPanel, IdBackup, "B/Up <F9>", wxPoint(45, 20),
                                    wxSize(65, 20));
        aboutButton = new wxButton(rightPanel, IdAbout, "Abt", wxPoint(130, 20), wxSize(40, 20));
    } else {
        aboutButton = new wxButton(rightPanel, IdAbout, "About", wxPoint(130, 20));
    }
    // The backup settings are put in force at every set-up, the first of a
    // run and the one after the Backup dialog's Save or Delete: the period
    // runs without a first B/Up or F9, and B/Up shows their colour.
    TakeBackupSettings();

    DestroyAndNull(ContestTimeText);
    DestroyAndNull(TimeLeftText);
    delete rigBox;
    rigBox = nullptr;
    delete freqBox;
    freqBox = nullptr;
    DestroyAndNull(nwText);
    DestroyAndNull(nwTitle);
    DestroyAndNull(snpCheck);
    DestroyAndNull(rigRadio);
    CurCnfgRec.digMode = 0;

    DestroyAndNull(dateTimeBox);
    dateTimeBox = new wxStaticBox(mainPanel, wxID_ANY,
                                  RulesFor(ContestIndex).localTime ? "Date/Time (LOCAL)" : " Date/Time (UTC) ",
                                  wxPoint(115, 20), wxSize(150, 80));
    dateTimeBox->SetFont(Font11Bold);
    BuildEntryFields();
    wxCommandEvent lg(wxEVT_BUTTON, wxID_ANY);
    OnLgngWindow(lg);

    const int code = CurCnfgRec.contestIdx;
    switch (CodeOf(code)) {
    case ContestCode::None: case ContestCode::NF: case ContestCode::WT: case ContestCode::AJ:
        break;  // no entry controls
    default:
        // The contest's control builder (TeskFrame::Init<XX>Controls).
        if (auto init = ModuleFor(code).initControls)
            init(this);
        break;
    }
    if (CodeOf(code) == ContestCode::OD ||
        (CodeOf(code) >= ContestCode::CQ && CodeOf(code) <= ContestCode::AA)) {
        // Rebuilds the DXCC table from its text sources when they are newer.
        DXCCDB check(true, "TeskFrame::OnTimer1");
    }

    mainPanel->SetFont(FontDefault);
    SetCaption();

    if ((CodeOf(code) >= ContestCode::NF && CodeOf(code) <= ContestCode::VS) ||
        CodeIn(code, {ContestCode::AL, ContestCode::SL})) {
        ppCheck = new wxCheckBox(mainPanel, IdPpCheck, "P/p", wxPoint(350, 23));
        if (CurCnfgRec.ppCheck == 1) {
            ppCheck->SetValue(true);
        } else if (CurCnfgRec.ppCheck == 0 &&
                   CodeIn(code, {ContestCode::RD, ContestCode::TT, ContestCode::WT})) {
            ppCheck->SetValue(true);
            CurCnfgRec.ppCheck = 1;
        }
    }

    // A contest without entry controls draws no grid, and Westlakes Cup sends
    // no serial either: its folder is opened here, as the grid or the serial
    // opens every other contest's, so that it is checked and repaired (a log
    // kept only as its mirror rebuilt and rescored) at the start.
    if (!RulesFor(code).entryControls && !TrimmedCnfg(DbPath).empty()) {
        OpenLogDB(DbPath, "TeskFrame::OnTimer1");
        CloseLogDB();
    }
    ComputeSerial("TeskFrame::OnTimer1");

    wxCommandEvent clear(wxEVT_BUTTON, IdClear);
    OnButtonClear(clear);
    ShowEntryRowState();
    if (OmniRig && ContestIndex != previousContest)
        RestartRigControl();
    InitBusy = 0;
}

void TeskFrame::ComputeSerial(const wxString& label)
{
    const int code = CurCnfgRec.contestIdx;
    if (!SendsSerial(code, CurCnfgRec.arrlLocn, CurCnfgRec.ownInSP, CurCnfgRec.ownInUA))
        return;
    if (!serialButton && ManualDTime) {
        serialButton = new wxButton(leftPanel, IdSerial, wxString(), wxPoint(115, 490), wxSize(10, 10));
        serialButton->SetToolTip("Press to set next serial number on selected band.");
        serialButtonText = new wxStaticText(leftPanel, wxID_ANY, "Set Serial", wxPoint(130, 490));
    }
    long serial = 0;
    if (!TrimmedCnfg(DbPath).empty()) {
        OpenLogDB(DbPath, label);
        if (LogTable) {
            if (!SerialsByBand(code, CurCnfgRec.multiOp)) {
                if (LastLogged())
                    serial = FldNmbSent.getLong();
            } else if (bandRadio) {
                // The last contact logged on the selected band, and the
                // band's own first serial when that is higher.
                int sel = bandRadio->GetSelection();
                if (LastLoggedOnBand(bandRadio->GetString(sel)))
                    serial = FldNmbSent.getLong();
                const int slot = BandSlot(code, sel, rangeRadio != nullptr,
                                          rangeRadio ? rangeRadio->GetSelection() : 0);
                serial = NextBandSerial(serial, NextNmbSent(CurCnfgRec, slot, 0)) - 1;
            }
            CloseLogDB();
        }
    }
    SerialNmb = static_cast<int>(serial) + 1;
    if (serialText)
        serialText->SetLabel(SerialText(SerialNmb, code, CurCnfgRec.stnLocn));
}

// ---- Idle pass: clock, pending key, refresh -------------------------------------

void TeskFrame::ShowClockText(wxStaticText*& slot, const wxString& text, int y)
{
    if (!MeasureDC)
        return;
    // Sized to the text as Font13Bold draws it: a text made in the panel's
    // font and given the bold font afterwards keeps the smaller size and is
    // cut off.
    const wxSize need = MeasureDC->GetTextExtent(text);
    const int w = need.x;
    if (!slot) {
        slot = new wxStaticText(mainPanel, wxID_ANY, text, wxPoint(190 - w / 2, y), wxDefaultSize,
                                0, "staticText");
        slot->SetFont(Font13Bold);
    } else {
        slot->SetLabel(text);
    }
    slot->SetSize(190 - w / 2, y, w, need.y);
}

EntryField TeskFrame::FocusedField() const
{
    if (callEntry && callEntry->hasFocus)
        return EntryField::Call;
    if (sentEntry && sentEntry->hasFocus)
        return EntryField::Sent;
    if (rcvdEntry && rcvdEntry->hasFocus)
        return EntryField::Rcvd;
    if (nameEntry && nameEntry->hasFocus)
        return EntryField::Name;
    return EntryField::None;
}

kvTextCtrl* TeskFrame::FieldFor(EntryField f) const
{
    switch (f) {
    case EntryField::Call:
        return callEntry;
    case EntryField::Sent:
        return sentEntry;
    case EntryField::Rcvd:
        return rcvdEntry;
    case EntryField::Name:
        return nameEntry;
    default:
        return nullptr;
    }
}

void TeskFrame::FocusField(EntryField f)
{
    if (kvTextCtrl* c = FieldFor(f)) {
        c->TakeFocus();
        // The report sent is selected whole: a new report typed replaces it
        // (a digit typed before a full report would be refused).
        if (SelectsWholeTextWhenKeyedTo(f))
            c->SelectAll();
        lastEntry = c;
    }
}

// ---- Display refresh ---------------------------------------------------------------

void TeskFrame::ReInitGrid(bool allWindows, bool keepControls, const wxString& label, bool showLogging)
{
    (void)label;
    DisplayRefresh.Request(allWindows, keepControls, showLogging);
    if (ManualDTime)
        ReInitGridDo();
}

void TeskFrame::OnFieldFilled(wxCommandEvent& event)
{
    (void)event;
    // The program put text into an entry field (or took it out): the contact
    // is judged again with the field as it stands. Only recorded: the grids
    // fill fields while they draw, so the running refresh makes one more
    // pass, after the contest has followed the text put in (its category
    // box, say) and before the next key is read.
    DisplayRefresh.Request(false, false);
}

void TeskFrame::RefreshForTypedKey(const wxString& label)
{
    ReInitGrid(false, false, label);
    // The refresh runs before the toolkit draws the key: the typed text and
    // what follows from it (the grid, the look-up) then reach the screen in
    // the same frame, where after the idle pass they came a frame later (the
    // toolkit draws at most once in a sixtieth of a second). Keys typed ahead
    // are read first, and the refresh after the last of them serves them all.
    if (MainFrame == this && !PressWaiting())
        RefreshAndLayOut();
}

namespace {
// The whole-log, worked-stations or statistics window `w` is a control of
// (null for none). The window itself is no control: the toolkit gives it the
// keyboard when its tab takes the place of the one that had the keyboard
// (the logging grid the operator clicked), and it does nothing with keys.
const TeskChild* ChildWindowOf(const wxWindow* w)
{
    if (dynamic_cast<const TeskChild*>(w))
        return nullptr;
    for (; w; w = w->GetParent())
        if (auto* child = dynamic_cast<const TeskChild*>(w))
            return child;
    return nullptr;
}

bool InChildWindow(const wxWindow* w)
{
    return ChildWindowOf(w) != nullptr;
}
}  // namespace

void TeskFrame::ReInitGridDo()
{
    // The field of this frame the operator is typing into (an entry field or
    // the frequency box), noted before the refresh: the refresh and the
    // grids' checks give the focus to the last entry field, and keys typed
    // ahead must still land where they were typed.
    wxWeakRef<kvTextCtrl> typing;
    if (auto* f = dynamic_cast<kvTextCtrl*>(wxWindow::FindFocus()); f && wxGetTopLevelParent(f) == this)
        typing = f;
    // A whole-log, worked-stations or statistics window keeps its keys.
    wxWindow* const focus = wxWindow::FindFocus();
    wxWeakRef<wxWindow> childFocus(InChildWindow(focus) ? focus : nullptr);
    const int passes = DisplayRefresh.Run([this](const RefreshPass& pass) {
        ShowHiddenLogTotals();
        if (!pass.keepControls) {
            DestroyAndNull(sumText);
            SpareSummaryLabels();
            DestroyAndNull(nwText);
            DestroyAndNull(nwTitle);
            DestroyAndNull(snpCheck);
            DestroyAndNull(othersText);
            DestroyAndNull(othersLabel);
            DestroyAndNull(othersHeader);
            DestroyAndNull(ctryRadio);
            DestroyAndNull(infoText);
            DestroyAndNull(ctryLabel);
            DestroyAndNull(ctryChoice);
            DestroyAndNull(oblastLabel);
            DestroyAndNull(oblastText);
        }
        if (auto* list = wxDynamicCast(snpList, wxChoice); list && list->GetId() == IdSPListChoice) {
            DestroyAndNull(sparePickList);
            sparePickList = list;
            snpList = nullptr;
        }
        DestroyAndNull(snpList);
        if (ChildExists(lgngChild) && lgngChild->panel) {
            if (!editFromView && pass.showLogging) {
                // Makes the logging window the active child (for Edit QSO)
                // without taking the keyboard away from the entry fields.
                // A refresh for a new size (a maximised frame) leaves the
                // window the operator chose in front.
                lgngChild->Activate();
                LgngActive = true;
                VLogActive = WrkdActive = StatActive = false;
            }
            editFromView = 0;
            lgngChild->panel->DisplGrid(pass.keepControls, "TeskFrame::ReInitGridDo");
        }
        if (pass.allWindows)
            RebuildChildWindows(this, "TeskFrame::ReInitGridDo");
        KeepOrDropSpareSummaryLabels();
        if (sparePickList)
            sparePickList->Show(false);
        if (!LogWriteRefusal(DbPath).empty() || !LogReadFailure(DbPath).empty())
            HideLogTotals();
    });
    // A refresh ends with the focus where it was: in the control of a child
    // window that had it while that window is still in front, or in the
    // field typed into before it; when the focus was elsewhere in the frame,
    // its control is gone or its window went behind the logging window the
    // refresh put in front, in the last entry field. While a modal dialog
    // runs (the frame is disabled) the dialog keeps the keyboard. Only after
    // a refresh: the idle pass runs this every time, and the focus must not
    // be taken back from whatever the operator moved it to in between.
    if (passes == 0 || !IsEnabled())
        return;
    if (childFocus && ChildWindowOf(childFocus.get()) == GetActiveChild()) {
        if (wxWindow::FindFocus() != childFocus.get())
            FocusNowOrWhenActive(childFocus.get());
        return;
    }
    if (kvTextCtrl* back = typing ? typing.get() : lastEntry)
        back->TakeFocus();
}

void TeskFrame::SpareSummaryLabels()
{
    // Only the pair SummaryBox made is kept for it; any other label in these
    // slots (a contest's own heading) goes as before.
    if (sumLabel && sumHeader && sumLabel->GetName() == SummaryLabelName &&
        sumHeader->GetName() == SummaryHeaderName) {
        DestroyAndNull(spareSumLabel);
        DestroyAndNull(spareSumHeader);
        spareSumLabel = sumLabel;
        spareSumHeader = sumHeader;
        sumLabel = sumHeader = nullptr;
    }
    DestroyAndNull(sumLabel);
    DestroyAndNull(sumHeader);
}

void TeskFrame::HideLogTotals()
{
    std::vector<wxWindow*> shown;
    for (wxWindow* w : contestControls) {
        const auto* box = wxDynamicCast(w, wxTextCtrl);
        if ((w->GetParent() == leftPanel && wxDynamicCast(w, wxStaticText)) ||
            (w->GetParent() == rightPanel && box && box->IsMultiLine() && !box->IsEditable()))
            shown.push_back(w);
    }
    for (wxWindow* w : {static_cast<wxWindow*>(sumLabel), static_cast<wxWindow*>(sumHeader)})
        if (w)
            shown.push_back(w);
    for (wxWindow* w : shown)
        if (w->IsShown()) {
            w->Hide();
            hiddenLogTotals.emplace_back(w);
        }
}

void TeskFrame::ShowHiddenLogTotals()
{
    for (const wxWeakRef<wxWindow>& w : hiddenLogTotals)
        if (w)
            w->Show();
    hiddenLogTotals.clear();
}

void TeskFrame::KeepOrDropSpareSummaryLabels()
{
    if (!spareSumLabel)
        return;
    if (sumLabel || sumHeader) {   // the refresh made labels of its own
        DestroyAndNull(spareSumLabel);
        DestroyAndNull(spareSumHeader);
        return;
    }
    spareSumLabel->Show(false);
    spareSumHeader->Show(false);
}

wxChoice* TeskFrame::ShowPickList(const wxPoint& pos, int width, const wxArrayString& rows)
{
    DestroyAndNull(snpList);
    wxChoice* list = nullptr;
    const auto sameRows = [&rows](const wxChoice* list) {
        if (list->GetCount() != rows.size())
            return false;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            if (list->GetString(i) != rows[i])
                return false;
        return true;
    };
    if (sparePickList && sparePickList->GetParent() == rightPanel && pos == pickListPos &&
        width == pickListWidth && sameRows(sparePickList)) {
        list = sparePickList;
        sparePickList = nullptr;
        list->Show(true);
    } else {
        DestroyAndNull(sparePickList);
        list = new wxChoice(rightPanel, IdSPListChoice, pos, wxSize(width, -1), rows);
        pickListPos = pos;
        pickListWidth = width;
    }
    list->SetSelection(0);
    snpList = list;
    return list;
}

void TeskFrame::OnGridDClick(wxGridEvent& event)
{
    // Edit QSO is disabled while a recalled contact is corrected; a double
    // click on the grid is the same road.
    if (RecallActive) {
        RingBell();
        return;
    }
    // The contact is the one double-clicked. The grid's cursor is put on it
    // first: a refresh that ran between the two clicks (one asked before, a
    // rig poll, the clock) moved the cursor back to the grid's free cell.
    if (auto* grid = wxDynamicCast(event.GetEventObject(), wxGrid))
        if (event.GetRow() >= 0 && event.GetCol() >= 0 && event.GetRow() < grid->GetNumberRows() &&
            event.GetCol() < grid->GetNumberCols())
            grid->SetGridCursor(event.GetRow(), event.GetCol());
    wxCommandEvent ev(wxEVT_BUTTON, event.GetId());
    OnButtonEdit(ev);
}

void TeskFrame::OnLgngCellChosen(wxGridEvent& event)
{
    event.Skip();   // the grid moves its cursor as usual
    if (placingLgngCursor)
        return;
    chosenLgngRecNo = LgngRecNoAt(event.GetRow(), event.GetCol());
}

long TeskFrame::LgngRecNoAt(int row, int col) const
{
    if (row < 0 || col < 0)
        return 0;
    const long e = static_cast<long>(row) + static_cast<long>(lgngRows) * col;
    return e < static_cast<long>(lgngRecNos.size()) ? lgngRecNos[static_cast<size_t>(e)] : 0;
}

void TeskFrame::OnButtonEdit(wxCommandEvent& event)
{
    int id = event.GetId();
    if (id == IdEdit) {
        if (LgngActive)
            id = IdLgngGrid;
        else if (VLogActive)
            id = IdVLogGrid;
        else
            return;
    }
    // The dialog opens again on the same contact while it asks for that.
    auto editLoop = [this](const wxString& recNo) {
        if (!RunEditDialog)
            return false;
        const wxString catg = CnfgText(CurCnfgRec.catgName);
        while (RunEditDialog(this, recNo, catg) == 5008) {
        }
        return true;
    };
    if (id == IdLgngGrid) {
        if (lgngRecNos.empty() || !lgngGrid) {
            RingBell();
            return;
        }
        const long recNo = LgngRecNoAt(lgngGrid->GetGridCursorRow(), lgngGrid->GetGridCursorCol());
        if (recNo <= 0) {
            RingBell();
            return;
        }
        if (!editLoop(wxString::Format("%ld", recNo)))
            return;
    } else if (id == IdVLogGrid) {
        if (vlogRecNos.empty() || !vlogGrid || vlogGrid->GetGridCursorRow() < 0)
            return;
        const size_t row = static_cast<size_t>(vlogGrid->GetGridCursorRow());
        if (row >= vlogRecNos.size())
            return;
        if (!editLoop(vlogRecNos[row]))
            return;
        editFromView = 1;
    }
    wxCommandEvent clear(wxEVT_BUTTON, -1);
    OnButtonClear(clear);
    ReInitGrid(true, false, "TeskFrame::OnButtonEdit 1");
}

// ---- Entry fields --------------------------------------------------------------------

void TeskFrame::OnCharHook(wxKeyEvent& event)
{
    // The entry's keys typed where the keyboard is in the frame but in no
    // entry field (the logging grid, a tab, a panel's control, a read-only
    // text: the operator clicked there) go on to the entry field last used,
    // as if typed there, and in the order typed; the field keeps the
    // keyboard, so the keys typed after them go there too. A field the
    // operator types into acts on its own keys. In a whole-log,
    // worked-stations or statistics window (its list, graph, choices or
    // button clicked) the entry's keys go on to the field all the same, but
    // Enter acts in the window (on its Export button it exports) and never
    // logs. Any other key goes on to the control that has the keyboard: the
    // arrows, the page keys and Tab move about a list or a window there.
    const int key = event.GetKeyCode();
    kvTextCtrl* field = lastEntry;
    const bool entryKey = InChildWindow(wxWindow::FindFocus())
                              ? ChildKeyBelongsToEntry(key, event.GetUnicodeKey(), event.GetModifiers())
                              : KeyBelongsToEntry(key, event.GetUnicodeKey(), event.GetModifiers()) &&
                                    KeyboardOutsideFields();
    if (!field || !IsEnabled() || !entryKey) {
        event.Skip();
        return;
    }
    field->TakeFocus();
    if (HandKeyPressTo(field))
        return;
    // A key the toolkit is not delivering (one the program made up): the
    // frame's own keys act as in the field; a character has nowhere to go.
    if (!FrameKeyOutsideFields(key, event.GetModifiers())) {
        event.Skip();
        return;
    }
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        enter.SetEventObject(field);
        OnTextEnter(enter);
        return;
    }
    PendingKey = key;
    ActOnPendingKey(field->role);
}

bool TeskFrame::KeyboardOutsideFields() const
{
    wxWindow* focus = wxWindow::FindFocus();
    if (InChildWindow(focus))
        return false;
    auto* text = dynamic_cast<wxTextEntry*>(focus);
    return !text || !text->IsEditable();
}

bool TeskFrame::KeyboardInFrameControls() const
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus && wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == this && !InChildWindow(focus);
}

void TeskFrame::OnTextEnter(wxCommandEvent& event)
{
    (void)event;
    const int code = CurCnfgRec.contestIdx;
    // The field the Enter was typed in (the focus flags can lag behind a
    // focus move made by the key before).
    EntryField focused = EntryField::None;
    switch (event.GetId()) {
    case IdCallEntry: focused = EntryField::Call; break;
    case IdSentEntry: focused = EntryField::Sent; break;
    case IdRcvdEntry: focused = EntryField::Rcvd; break;
    case IdNameEntry: focused = EntryField::Name; break;
    default: focused = FocusedField(); break;
    }
    if (CodeOf(code) == ContestCode::JM && focused == EntryField::Call && hpmRadio && callEntry) {
        wxString call = callEntry->GetValue();
        call.Trim(true);
        wxString after = call.AfterFirst('/').Upper();
        if (after == "M")
            hpmRadio->SetSelection(2);
        else if (after == "P")
            hpmRadio->SetSelection(1);
        callEntry->TakeFocus();
    }
    auto empty = [](kvTextCtrl* c) {
        if (!c)
            return true;
        wxString v = c->GetValue();
        return v.Trim(true).empty();
    };
    EnterInput in;
    in.contest = code;
    in.focused = focused;
    in.hasSent = sentEntry != nullptr;
    in.sentEmpty = empty(sentEntry);
    in.rcvdEmpty = empty(rcvdEntry);
    in.seqTicked = seqCheck && seqCheck->GetValue();
    EnterAction a = DecideEnter(in);
    if (a.focus != EntryField::None) {
        StepOnEntry(EntryStep::Other);
        FocusField(a.focus);
        // The report's second character (the strength) is selected: the
        // digit typed takes its place, and the report keeps its length.
        if (a.caretAfterFirst && sentEntry) {
            const long last = sentEntry->GetLastPosition();
            if (last >= 2)
                sentEntry->SetSelection(1, 2);
            else
                sentEntry->SetInsertionPoint(last);
        }
        if (a.refreshVS) {
            ClearEntryLine(errText);
            ReInitGrid(false, false, "TeskFrame::OnTextEnter");
        }
        return;
    }
    if (a.save) {
        // The field the save is made from: it gets the keyboard back when
        // the entry stays for another try.
        if (kvTextCtrl* from = FieldFor(focused))
            lastEntry = from;
        wxCommandEvent ev(wxEVT_BUTTON, IdSave);
        OnButtonSave(ev);
    }
}

void TeskFrame::OnCallSign(wxCommandEvent& event)
{
    (void)event;
    if (!callEntry || !callEntry->IsModified())
        return;
    // A new call: a refused save's reason, in either line, was about the
    // station typed before, and the refresh tells of this one.
    ClearEntryLine(errText);
    ReleaseEntryLine(warnText);
    chosenLgngRecNo = 0;   // the grid shows the typed call's contacts now
    CallEdit e = CleanCallSign(callEntry->GetValue(), callEntry->GetInsertionPoint(),
                               ppCheck && ppCheck->GetValue());
    if (e.removed > 0 || e.cut)
        RingBell();
    callEntry->SetQuietly(e.text, e.caret);
    // What the field could not hold is told as a key the full field refused.
    if (e.cut && callEntry->onRefusedKey)
        callEntry->onRefusedKey(EntryField::Call, KeyRefusal::FieldFull, CallFieldLimit());
    RefreshForTypedKey("TeskFrame::OnCallSign");
    CallFreq = RigFreqNow;
    StepOnEntry(EntryStep::Change);
}

void TeskFrame::OnNmbSent(wxCommandEvent& event)
{
    (void)event;
    if (!sentEntry || !sentEntry->IsModified())
        return;
    ClearEntryLine(errText);
    SentEdit e = LimitSentReport(sentEntry->GetValue(), sentEntry->GetInsertionPoint(), RstMode,
                                 CurCnfgRec.contestIdx);
    if (e.text != sentEntry->GetValue())
        sentEntry->SetQuietly(e.text, e.caret);
    else
        sentEntry->DiscardEdits();
    StepOnEntry(EntryStep::Change);
}

void TeskFrame::OnNmbRcvd(wxCommandEvent& event)
{
    (void)event;
    if (!rcvdEntry || !rcvdEntry->IsModified())
        return;
    ReleaseEntryLine(warnText);
    RcvdInput in;
    in.contest = CurCnfgRec.contestIdx;
    in.rstMode = RstMode;
    in.arrlLocn = CurCnfgRec.arrlLocn;
    in.ownInSP = CurCnfgRec.ownInSP;
    in.ownInUA = CurCnfgRec.ownInUA;
    in.text = rcvdEntry->GetValue();
    in.caret = rcvdEntry->GetInsertionPoint();
    if (callEntry) {
        arCall call(callEntry->GetValue().Trim(true));
        in.callIsVK = call.IsVK();
    }
    RcvdEdit e = EditReceived(in);
    if (e.bell)
        RingBell();
    if (e.setWarn)
        ShowEntryMessage(warnText, e.warn);
    if (e.setErr)
        ShowEntryMessage(errText, e.err);
    if (e.hpmSelect >= 0 && hpmRadio)
        hpmRadio->SetSelection(e.hpmSelect);
    if (e.withChangeEvent) {
        rcvdEntry->SetValue(e.text);
        rcvdEntry->SetInsertionPointEnd();
        rcvdEntry->DiscardEdits();
        StepOnEntry(EntryStep::Change);
        return;
    }
    rcvdEntry->SetQuietly(e.text, e.caret);
    if (e.focusRcvd)
        rcvdEntry->TakeFocus();
    if (e.refresh)
        RefreshForTypedKey(e.refreshLabel);
    StepOnEntry(EntryStep::Change);
}

void TeskFrame::OnNameCmnt(wxCommandEvent& event)
{
    (void)event;
    if (!nameEntry || !nameEntry->IsModified())
        return;
    ClearEntryLine(warnText);
    const int code = CurCnfgRec.contestIdx;
    NameEdit e = EditName(code, nameEntry->GetValue(), nameEntry->GetInsertionPoint());
    if (RulesFor(code).locatorInName) {
        // Distance and bearing to the locator typed in the name field.
        DestroyAndNull(infoText);
        wxString call = callEntry ? callEntry->GetValue() : wxString();
        wxString location = e.text;
        StnDist::ShowDist(rightPanel, &infoText, wxPoint(20, 70), call.Trim(true),
                          location.Trim(true));
    }
    if (e.catgItem >= 0 && catgRadio && e.catgItem < static_cast<int>(catgRadio->GetCount()))
        catgRadio->SetSelection(e.catgItem);
    nameEntry->SetQuietly(e.text, e.caret);
    if (e.refresh)
        ReInitGrid(e.refreshLabel.StartsWith("TeskFrame::OnNameCmnt 1"), false, e.refreshLabel);
    if (CodeIn(code, {ContestCode::AL, ContestCode::WA}) && lastEntry)
        lastEntry->TakeFocus();
    StepOnEntry(EntryStep::Change);
}

void TeskFrame::OnMdnhdChoice(wxCommandEvent& event)
{
    (void)event;
    if (ActvChoice) {
        wxString s = ActvChoice->GetStringSelection();
        s.Trim(true);
        if (!s.empty()) {
            // The own locator holds 11 characters; a longer text is cut.
            SetCnfgText(CurCnfgRec.homeLoctr, s, 11);
            ReInitGrid(true, false, "TeskFrame::OnMdnhdChoice");
        } else {
            ActvChoice->SetStringSelection(CnfgText(CurCnfgRec.homeLoctr));
            RingBell();
        }
    }
    if (lastEntry)
        lastEntry->TakeFocus();
}

// ---- Colours and caption ----------------------------------------------------------

void TeskFrame::SetEntryColour(int code)
{
    Rgb bg, fg;
    if (!EntryStateColours(code, &bg, &fg))
        return;
    ApplyEntryColours(wxColour(fg.r, fg.g, fg.b), wxColour(bg.r, bg.g, bg.b));
}

void TeskFrame::ApplyEntryColours(const wxColour& text, const wxColour& background)
{
    TeskFrame* f = MainFrame ? MainFrame : this;
    for (kvTextCtrl* c : {f->callEntry, f->sentEntry, f->rcvdEntry, f->nameEntry}) {
        if (!c)
            continue;
        c->SetBackgroundColour(background);
        c->SetForegroundColour(text);
        c->Refresh(true);
    }
}

void TeskFrame::SetCaption()
{
    CaptionFields f;
    f.contest = ContestIndex;
    f.ownCall = CnfgText(CurCnfgRec.ownCall);
    f.contestName = CnfgText(CurCnfgRec.contestName);
    f.catgName = CnfgText(CurCnfgRec.catgName);
    f.txPowerCatg = CnfgText(CurCnfgRec.txPowerCatg);
    f.stnLocn = CurCnfgRec.stnLocn;
    f.multiOp = CurCnfgRec.multiOp;
    f.fndtnLic = CurCnfgRec.fndtnLic;
    f.qrpStn = CurCnfgRec.qrpStn;
    f.ownInVK = CurCnfgRec.ownInVK;
    f.assisted = CurCnfgRec.assisted;
    SetTitle(BuildCaption(f));
}

// ---- Buttons ------------------------------------------------------------------------

void TeskFrame::OnButtonHelp(wxCommandEvent& event)
{
    (void)event;
    ShowHelpWindow([] { HelpController->DisplayContents(); });
}

void TeskFrame::OnLgngWindow(wxCommandEvent& event)
{
    (void)event;
    Rect g = ParseGeometry(ReadKey("/Lgng/window", "X 0 Y 0 W 379 H 479"));
    if (g.x < 0 || g.x > 500)
        g.x = 0;
    if (g.y < 0 || g.y > 500)
        g.y = 0;
    const wxString active = ReadKey("/Frame/activeSize", "380 x 450");
    const int aw = LeadingNumber(active), ah = NumberAfterX(active);
    if (g.h < 50 || g.y < -10 || aw - 30 < g.x || ah - 50 < g.y)
        g = Rect{0, 0, 379, 439};
    if (lgngChild) {
        ChildFrameList.remove(lgngChild);
        lgngChild->Destroy();
        lgngChild = nullptr;
    }
    lgngChild = new LgngChild(this, "Logging Window", wxPoint(g.x, g.y), wxSize(g.w, g.h));
    lgngChild->Show(true);
}

// Handlers whose windows and dialogs come with later parts of the program:
// their buttons do nothing yet but give the focus back to the entry area.
void TeskFrame::OnButtonView(wxCommandEvent&)
{
    if (!RunViewDialog) {
        if (lastEntry)
            lastEntry->TakeFocus();
        return;
    }
    RunViewDialog(this);
    // The view may have edited or rescored the log: the entry starts afresh.
    wxCommandEvent clear(wxEVT_BUTTON, IdClear);
    OnButtonClear(clear);
}
void TeskFrame::OnButtonShires(wxCommandEvent&) { if (lastEntry) lastEntry->TakeFocus(); }
void TeskFrame::OnVLogWindow(wxCommandEvent&) { ToggleChildWindow(this, ChildKind::VLog); }
void TeskFrame::OnWrkdWindow(wxCommandEvent&) { ToggleChildWindow(this, ChildKind::Wrkd); }
void TeskFrame::OnStatWindow(wxCommandEvent&) { ToggleChildWindow(this, ChildKind::Stat); }

void TeskFrame::ShowSaveMessages(const wxString& warn, const wxString& err)
{
    // The warning line first: the error line ends before a warning beside it.
    errHeld_ = warnHeld_ = false;
    ShowEntryMessage(warnText, warn);
    ShowEntryMessage(errText, err);
    if (!warn.empty())
        HoldEntryLine(warnText);
    if (!err.empty())
        HoldEntryLine(errText);
}

void TeskFrame::HoldEntryLine(wxStaticText* line)
{
    if (line && line == errText)
        errHeld_ = true;
    else if (line && line == warnText)
        warnHeld_ = true;
}

void TeskFrame::ReleaseEntryLine(wxStaticText* line)
{
    if (line && line == errText)
        errHeld_ = false;
    else if (line && line == warnText)
        warnHeld_ = false;
}

void TeskFrame::ClearEntryLine(wxStaticText* line)
{
    ReleaseEntryLine(line);
    if (line)
        line->SetLabel(wxString());
}

void TeskFrame::ShowEntryMessage(wxStaticText* text, const wxString& message)
{
    if (!text)
        return;
    // A refused save's reason stays through the refreshes: the grids write
    // their notes on the typed station into the same lines.
    if (DisplayRefresh.Running() && ((text == errText && errHeld_) || (text == warnText && warnHeld_)))
        return;
    if (text != errText && text != warnText) {
        ShowTextWithin(text, message, Font10Bold, 670 - text->GetPosition().x);
        return;
    }
    // The full texts of both lines (a cut one keeps its whole text as its tip).
    auto fullText = [](wxStaticText* t) {
        const wxString label = t->GetLabelText();
        const wxString tip = t->GetToolTipText();
        return label.empty() || tip.empty() ? label : tip;
    };
    const wxString errMessage = text == errText ? message : fullText(errText);
    const wxString warnMessage = !warnText ? wxString() : text == warnText ? message : fullText(warnText);
    // In the layout's pixels: the lines' places, and the "Log QSO" column.
    auto widthAt = [this](const wxString& s) {
        return [this, s](int points) {
            if (s.empty())
                return 0;
            wxFont f(Font10Bold);
            f.SetPointSize(points);
            return ToLayoutPixels(CachedWindowTextSize(errText, f, s).x);
        };
    };
    const EntryLinesPlan plan = PlanEntryLines(275, 490, 675, 5, Font10Bold.GetPointSize(), 7,
                                               widthAt(errMessage), widthAt(warnMessage));
    wxFont font(Font10Bold);
    font.SetPointSize(plan.points);
    auto show = [&](wxStaticText* t, const wxString& s, int x, int room, int& placedX) {
        if (!t)
            return;
        if (!SameFont(t->GetFont(), font))
            t->SetFont(font);
        ShowTextCutWithin(t, s, ScaleLayout(room, LayoutScale()));
        if (placedX != x)
            t->Move(x, 85);
        placedX = x;
    };
    show(errText, errMessage, plan.errX, plan.errRoom, errLineX);
    show(warnText, warnMessage, plan.warnX, plan.warnRoom, warnLineX);
}
