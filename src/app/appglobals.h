#pragma once
// Process-wide state of the application shell that the frame, the logging
// window, the contest modules and the dialogs share. (The state the store and
// the configuration read too lives in store/appstate.h.)
#include <cstdint>
#include <list>
#include <set>

#include <wx/colour.h>
#include <wx/string.h>

#include "app/cmdline.h"
#include "app/refresh.h"

class TeskFrame;
class InstanceLock;
class wxMDIChildFrame;
class wxChoice;
class wxStaticText;
class wxHtmlHelpController;
class wxMemoryDC;
class wxFont;
class wxDateTime;

// The small Arial the right panel's lists (the contacts summary, the other
// contacts) are spaced for; the toolkit's default font is larger.
wxFont RightPanelListFont();

extern TeskFrame* MainFrame;
extern InstanceLock* LockFile;     // held from start-up to the frame's end
extern CmdOptions StartOptions;    // the command line of this run
extern unsigned char AllowAdifImport;
extern unsigned char AllowCabrilloImport;

extern unsigned char InitBusy;     // the contest set-up runs
extern int SerialNmb;              // serial number to send with the next contact
extern int RstMode;                // 1: three-digit reports ("599"), 0: two digits
extern int64_t CallFreq;           // rig reading when the call last changed, -1 none
extern int64_t RigFreqNow;         // the rig poll's latest reading (100 Hz units)

// Child frames that still exist; a child pointer is used only while listed.
extern std::list<wxMDIChildFrame*> ChildFrameList;
bool ChildExists(const wxMDIChildFrame* child);
extern bool VLogDispl, WrkdDispl, StatDispl;
extern bool LgngActive, VLogActive, WrkdActive, StatActive;

// The activated shire or locator choice and its label, the countdown text.
extern wxChoice* ActvChoice;
extern wxStaticText* ActvText;
extern wxString ActvLabel;
extern wxStaticText* ContestTimeText;
extern wxStaticText* TimeLeftText;

// The multi-operator status board: lines kept sorted by their text.
extern std::multiset<wxString> NetStatusList;
extern int NetMailslot;            // -1: no receiving end

// Backup settings (read from "backup.txt").
extern wxString BackupFolder;
extern int BackupInterval, BackupAuto, BackupBell, BackupRequest;

extern wxHtmlHelpController* HelpController;
extern wxMemoryDC* MeasureDC;      // measures texts in Font13Bold
extern bool RecallOnFiller;        // Recall Last sits on leftFiller
extern unsigned char RecallActive; // a recalled contact is being corrected
// The contact Recall Last took out of the log: its Seq (-1 none) and its log
// record number (marked deleted). Its mirror copy stays until the contact is
// logged again (the new record then replaces it) or the operator confirms
// throwing it away, so a recalled contact is never only in the entry fields.
extern long RecalledSeq;
extern long RecalledRecNo;

// The clock the frame's periodic work reads, as local time (wxDateTime::Now);
// tests put a clock of their own here.
extern wxDateTime (*ClockNow)();

// The display-refresh requests (see app/refresh.h).
extern RefreshRequests DisplayRefresh;

// Resets the shell's globals above to their start values; part of ResetProcessState.
void ResetAppGlobals();

// The whole process-wide state back to its start: ResetCnfgState (which
// resets the store's first), the shell's globals, the contest module slots
// and the dialog runners. The top of the one reset chain: start-up calls it
// before anything is installed, and every test fixture of a program that
// links the application calls it in its set-up and tear-down.
void ResetProcessState();
