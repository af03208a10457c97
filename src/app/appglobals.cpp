/*
 * Defines the state that the main frame, its child windows and the dialogs share across the
 * process, and puts it back to its starting values. ResetAppGlobals covers the variables defined
 * here, while ResetProcessState also resets the configuration state, the contest modules and the
 * dialog and child window hooks. Whatever a caller installs, such as a contest module or a fixed
 * clock, has to be set after the reset or it is lost.
 */
#include "app/appglobals.h"

#include <wx/html/helpctrl.h>

#include <algorithm>

#include <wx/datetime.h>
#include <wx/font.h>

#include "app/childwin.h"
#include "app/kit/fonts.h"
#include "app/contestmod.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "store/globls.h"
#include "store/logdb.h"

wxFont RightPanelListFont()
{
    // The changes are made to a copy, so the shared Font11Bold keeps its weight and size.
    wxFont font(Font11Bold);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    font.SetPointSize(8);
    return font;
}

TeskFrame* MainFrame = nullptr;
InstanceLock* LockFile = nullptr;
CmdOptions StartOptions;
unsigned char AllowAdifImport = 0;
unsigned char AllowCabrilloImport = 0;
unsigned char InitBusy = 0;
int SerialNmb = 1;
int RstMode = 0;
int64_t CallFreq = -1;
int64_t RigFreqNow = -1;
std::list<wxMDIChildFrame*> ChildFrameList;
bool VLogDispl = false, WrkdDispl = false, StatDispl = false;
bool LgngActive = false, VLogActive = false, WrkdActive = false, StatActive = false;
wxChoice* ActvChoice = nullptr;
wxStaticText* ActvText = nullptr;
wxString ActvLabel;
wxStaticText* ContestTimeText = nullptr;
wxStaticText* TimeLeftText = nullptr;
std::multiset<wxString> NetStatusList;
int NetMailslot = -1;
wxString BackupFolder;
int BackupInterval = 0, BackupAuto = 0, BackupBell = 0, BackupRequest = 0;
wxHtmlHelpController* HelpController = nullptr;
wxMemoryDC* MeasureDC = nullptr;
bool RecallOnFiller = false;
unsigned char RecallActive = 0;
long RecalledSeq = -1;
long RecalledRecNo = 0;
RefreshRequests DisplayRefresh;

// Compares addresses without following the pointer, so a pointer to a window already gone can be
// tested, provided that window has left ChildFrameList. Null gives false.
bool ChildExists(const wxMDIChildFrame* child)
{
    return child && std::find(ChildFrameList.begin(), ChildFrameList.end(), child) !=
                        ChildFrameList.end();
}

namespace {
wxDateTime SystemClock()
{
    return wxDateTime::Now();
}
}  // namespace

// A replaceable function rather than a direct call, so that a run can hold the time still, as the
// grid benchmark does with its log's last minute.
wxDateTime (*ClockNow)() = SystemClock;

// Window pointers are only cleared here, not destroyed: the windows must be closed by their owner.
// LockFile and MeasureDC keep their values.
void ResetAppGlobals()
{
    // The help window keeps the configuration store it was given: it goes
    // with the store, so that a next store is never reached through it.
    delete HelpController;
    HelpController = nullptr;
    ClockNow = SystemClock;
    MainFrame = nullptr;
    StartOptions = CmdOptions();
    AllowAdifImport = AllowCabrilloImport = 0;
    InitBusy = 0;
    SerialNmb = 1;
    RstMode = 0;
    CallFreq = RigFreqNow = -1;
    ChildFrameList.clear();
    VLogDispl = WrkdDispl = StatDispl = false;
    LgngActive = VLogActive = WrkdActive = StatActive = false;
    ActvChoice = nullptr;
    ActvText = nullptr;
    ActvLabel.clear();
    ContestTimeText = TimeLeftText = nullptr;
    NetStatusList.clear();
    NetMailslot = -1;
    BackupFolder.clear();
    BackupInterval = BackupAuto = BackupBell = BackupRequest = 0;
    RecallOnFiller = false;
    RecallActive = 0;
    RecalledSeq = -1;
    RecalledRecNo = 0;
    DisplayRefresh.Reset();
}

void ResetProcessState()
{
    ResetCnfgState();
    ResetAppGlobals();
    // Every slot is overwritten with an empty module, so modules are installed after this call.
    for (ContestModule& m : ContestModules)
        m = ContestModule();
    RunCnfgDialog = ShowCnfgDialog;
    // The edit and view hooks have no default here and stay null until a caller sets them.
    RunEditDialog = nullptr;
    RunViewDialog = nullptr;
    MakeChildWindow = MakePlainChild;
}
