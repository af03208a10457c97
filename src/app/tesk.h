#pragma once
// Application shell: the application object (start-up and exit) and the main
// frame with its panels, entry area, buttons, timers, contest set-up switch,
// display refresh and the entry-field handlers. The rules these members apply
// live in files without window code (entrykeys, entryrules, refresh,
// frameshape, caption, cmdline, instlock) so they are tested without a
// display; the members here read the controls, call them and write back.
#include <vector>

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/mdi.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "app/clock_rules.h"
#include "app/entryquestion_rules.h"
#include "app/kvtextctrl_rules.h"
#include "app/frameshape.h"
#include "app/netboard_rules.h"

class kvTextCtrl;
class InfoBox;
class FreqBox;
class LgngChild;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxGrid;
class wxGridEvent;
class wxPanel;
class wxRadioBox;
class StepButton;
class wxSpinEvent;
class wxKeyEvent;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxListBox;
class wxWindow;
class wxDateTime;

class TeskApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

private:
    void EndFailedStart();
};

class TeskFrame : public wxMDIParentFrame {
public:
    // Control ids of the frame's event table.
    enum {
        IdAbout = 5014,
        IdVLogWindow = 6249, IdWrkdWindow = 6250, IdStatWindow = 6251,
        IdCnfg = 6252, IdRecallF2 = 6253, IdSave = 6254, IdClear = 6255, IdBackup = 6256,
        IdBackupReread = 6258, IdSerial = 6259, IdHelp = 6260, IdRecall = 6261,
        IdView = 6263, IdEdit = 6264, IdShires = 6265,
        IdRangeRadio = 6266, IdBandRadio = 6267, IdModeRadio = 6268, IdOrderRadio = 6269,
        IdHpmRadio = 6270, IdCatgRadio = 6271, IdCtryRadio = 6272, IdRigRadio = 6273,
        IdCallEntry = 6274, IdSentEntry = 6275, IdRcvdEntry = 6276, IdNameEntry = 6277,
        IdCheck1 = 6278, IdCheck2 = 6279, IdPpCheck = 6280, IdSeqCheck = 6281,
        IdSnpCheck = 6282, IdCheck3 = 6283, IdMdnhdChoice = 6284, IdSPListChoice = 6285,
        IdShireChoice = 6286, IdLgngGrid = 6287, IdVLogGrid = 6288,
        IdSpinDay = 6289, IdSpinHour = 6290, IdSpinMinute = 6291,
        IdTick = 6294, IdStart = 6295, IdRigRestart = 6296,
    };

    // When the contest is set up (its log opened, checked and, where its
    // index is missing, indexed): at once, or by FinishStart() once the
    // frame is on the screen, so that the program's start shows its window
    // and its notices over it and keeps keys typed during a long opening.
    enum class StartSetUp { InConstructor, Later };

    TeskFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
              const wxSize& size, long style, StartSetUp when = StartSetUp::InConstructor);
    ~TeskFrame() override;

    // The contest's set-up (or the configuration dialog for a folder without
    // one), the help book and the relay board: the end of the start.
    void FinishStart();

    // ---- Panels ----
    wxPanel* topPanel = nullptr;
    wxPanel* leftPanel = nullptr;
    wxPanel* mainPanel = nullptr;
    wxPanel* rightPanel = nullptr;
    wxPanel* leftFiller = nullptr;
    wxPanel* rightFiller = nullptr;

    // ---- Entry area ----
    kvTextCtrl* callEntry = nullptr;
    kvTextCtrl* sentEntry = nullptr;
    kvTextCtrl* rcvdEntry = nullptr;
    kvTextCtrl* nameEntry = nullptr;
    kvTextCtrl* lastEntry = nullptr;
    std::vector<wxWindow*> entryLabels;  // labels and key hints of the fields
    // The name field's label: a contest set-up deletes it and makes its own.
    wxStaticText* nameLabel = nullptr;
    wxStaticText* serialText = nullptr;
    wxCheckBox* seqCheck = nullptr;
    wxStaticText* errText = nullptr;
    wxStaticText* warnText = nullptr;
    int errLineX = 275, warnLineX = 490;   // where ShowEntryMessage last placed the two lines (layout pixels)
    wxStaticBox* dateTimeBox = nullptr;
    wxStaticText* dateText = nullptr;
    wxStaticText* timeText = nullptr;

    // ---- Buttons ----
    wxButton* aboutButton = nullptr;
    wxButton* backupButton = nullptr;
    wxButton* recallButton = nullptr;
    wxStaticText* recallKeyText = nullptr;
    wxButton* vlogButton = nullptr;
    wxButton* wrkdButton = nullptr;
    wxButton* statButton = nullptr;
    wxButton* saveButton = nullptr;
    wxButton* cnfgButton = nullptr;
    wxButton* viewButton = nullptr;
    wxButton* editButton = nullptr;
    wxButton* clearButton = nullptr;
    wxRadioBox* orderRadio = nullptr;
    wxStaticText* noticeText = nullptr;

    // ---- Contest controls (made by the contest modules; null until made) ----
    wxRadioBox* bandRadio = nullptr;
    wxRadioBox* modeRadio = nullptr;
    wxRadioBox* rangeRadio = nullptr;
    wxRadioBox* rigRadio = nullptr;
    wxRadioBox* hpmRadio = nullptr;
    wxRadioBox* catgRadio = nullptr;
    wxCheckBox* ppCheck = nullptr;
    wxButton* serialButton = nullptr;
    wxStaticText* serialButtonText = nullptr;
    InfoBox* rigBox = nullptr;
    FreqBox* freqBox = nullptr;
    wxStaticText* antennaText = nullptr;    // the aerial indicator
    // Further controls a contest module makes (check boxes, choices, hints):
    // registered here, removed by the next set-up.
    std::vector<wxWindow*> contestControls;
    void AddContestControl(wxWindow* w) { contestControls.push_back(w); }

    // ---- Beside the entry strip ----
    // A contest's box beside the entry strip (the field days' station
    // location, the ladies' contests' operator category) and its legends go
    // on the right filler when the frame is wide enough for them, else at
    // the foot of the right panel, and move when the frame's width changes.
    // `at` is a control's place from the corner of that room.
    wxWindow* SideParent() const;
    wxPoint SidePlace(const wxPoint& at) const;
    // Registers a control made on SideParent() at SidePlace(at); the next
    // contest set-up removes it (as a member or a contest control).
    void AddSideControl(wxWindow* w, const wxPoint& at);
    // The top of the side controls where they stand at the foot of the right
    // panel; INT_MAX where they are elsewhere or there are none.
    int SideTopOnRightPanel() const;

    // ---- Right-panel boxes of the grids (deleted by a refresh that does not keep) ----
    wxStaticText* sumText = nullptr;
    wxStaticText* sumLabel = nullptr;
    wxStaticText* sumHeader = nullptr;
    // The summary box's label and header as SummaryBox made them, taken off
    // the panel by a refresh that does not keep its controls: hidden rather
    // than destroyed, so that the next summary box shows them again instead
    // of making them again (a typed call hides the summary, the Enter after
    // it shows it). Destroyed at the end of a refresh that made other ones,
    // and by the next contest set-up.
    wxStaticText* spareSumLabel = nullptr;
    wxStaticText* spareSumHeader = nullptr;
    wxTextCtrl* othersText = nullptr;
    wxStaticText* othersLabel = nullptr;
    wxStaticText* othersHeader = nullptr;
    wxTextCtrl* nwText = nullptr;
    wxStaticText* nwTitle = nullptr;
    wxCheckBox* snpCheck = nullptr;
    // The station-information area (DXCCDB::ShowCountry, NameDB::ShowInfo,
    // StnDist::ShowDist fill these slots).
    wxStaticText* ctryLabel = nullptr;
    wxChoice* ctryChoice = nullptr;
    wxRadioBox* ctryRadio = nullptr;
    wxStaticText* infoText = nullptr;
    wxWindow* snpList = nullptr;    // exchange codes still to work
    // The pick list as ShowPickList made it, taken off by a refresh: the
    // next ShowPickList of the same list at the same place shows it again
    // instead of making it again (making a list of seventy codes cost a
    // typed letter more than the rest of its refresh). Hidden at the end of
    // a refresh that did not show it again; destroyed when another list is
    // shown and by the next contest set-up.
    wxChoice* sparePickList = nullptr;
    // Where ShowPickList was asked to put it (the layout may have moved it).
    wxPoint pickListPos;
    int pickListWidth = 0;
    wxString ctryText;              // "country (continent)" of the call being entered
    wxString hostCtryText;          // the host country's entity texts (Polish DX, Russian DX)
    wxStaticText* oblastLabel = nullptr;    // the oblast display of the typed call (Russian DX)
    wxStaticText* oblastText = nullptr;
    wxStaticText* sentText2 = nullptr;  // second sent display (the activated shire)
    // Station log: the marked start of the contact being entered.
    wxString qsoStartDate, qsoStartTime;
    wxStaticText* qsoStartText = nullptr;

    // ---- Child windows and grids ----
    LgngChild* lgngChild = nullptr;
    wxMDIChildFrame* vlogChild = nullptr;
    wxMDIChildFrame* wrkdChild = nullptr;
    wxMDIChildFrame* statChild = nullptr;
    wxGrid* lgngGrid = nullptr;
    std::vector<long> lgngRecNos;   // the record number of each cell, in filling order
    int lgngRows = 0;
    // The contact the operator put the logging grid's cursor on (0: none,
    // the cursor stands on the free cell). A refresh that comes between the
    // choice and Edit QSO (the clock, a rig poll, a closed dialog) puts the
    // cursor back on it; a save, a typed call or Clear ends the choice.
    long chosenLgngRecNo = 0;
    // Set while a refresh places the grid's cursor itself: that is no choice.
    bool placingLgngCursor = false;
    wxGrid* vlogGrid = nullptr;
    wxArrayString vlogRecNos;
    int editFromView = 0;

    // ---- Clock ----
    wxString qsoDate, qsoTime;
    // The date and the second last shown, as whole values: a clock that jumps
    // by whole minutes or months still refreshes the texts.
    long lastDay = -1;
    long long lastSecond = -1;
    // The minute (ClockSeconds / 60) whose work the clock did last; -1 none.
    long lastMinute = -1;
    StepButton* spinDay = nullptr;
    StepButton* spinHour = nullptr;
    StepButton* spinMinute = nullptr;
    int FocusWait = -1;             // seconds before the focus returns; -1 an entry field has it
    int TimeWidth = 0;              // width of the time text last shown

    int panelBottom = 0;
    wxColour defaultButtonColour;
    wxTimer tickTimer;
    wxTimer startTimer;
    wxTimer rigRestartTimer;            // the start half of a rig-control restart

    // ---- Construction and layout ----
    void BuildEntryFields();
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnClose(wxCloseEvent& event);
    void LayoutPanels();
    // Makes the client at least `least`, as far as the screen's work area
    // allows (not when maximised); true when it grew. With layOut false the
    // caller lays the panels out itself.
    bool GrowClientTo(const wxSize& least, bool layOut);

    // ---- Timers, idle pass, contest set-up ----
    void OnTimer0(wxTimerEvent& event);
    void OnTimer1(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);
    // The idle pass's clock, pending key, display refresh and layout.
    void RefreshAndLayOut();
    void OnButtonCnfg(wxCommandEvent& event);
    void ReInitDTime();
    // Acts on PendingKey and clears it; from is the field the key was typed
    // in (None: the field that has the focus).
    void ActOnPendingKey(EntryField from = EntryField::None);

    // ---- Display refresh ----
    // showLogging false: a refresh for a new size, which leaves the active
    // child window as it is.
    void ReInitGrid(bool allWindows, bool keepControls, const wxString& label, bool showLogging = true);
    void ReInitGridDo();
    // The refresh a typed key asks for: at once where no more keys wait,
    // else at the idle pass after them.
    void RefreshForTypedKey(const wxString& label);
    // The names SummaryBox gives the summary box's label and header.
    static constexpr const char* SummaryLabelName = "ContactsSummaryLabel";
    static constexpr const char* SummaryHeaderName = "ContactsSummaryHeader";
    // A refresh that does not keep the right panel's controls takes the
    // summary label and header off: SummaryBox's pair into the spare slots,
    // any other destroyed. At the end of the refresh spare ones not shown
    // again are hidden, or destroyed where the refresh made labels of its own.
    void SpareSummaryLabels();
    void KeepOrDropSpareSummaryLabels();
    // While the log cannot be written or read (LogWriteRefusal,
    // LogReadFailure) it stays closed, and what the frame shows of it beside
    // the grid shows nothing: at the end of a refresh the contest's totals
    // (its texts on the left panel) and its summary (its read-only boxes on
    // the right panel, with their label and heading) are hidden, not left
    // showing what they showed before or the zeros of a log not read. Those
    // hidden are shown again as the next refresh begins, and the contest
    // shows, hides or fills them as usual.
    void HideLogTotals();
    void ShowHiddenLogTotals();
    std::vector<wxWeakRef<wxWindow>> hiddenLogTotals;
    // The pick list of codes (IdSPListChoice) at pos, width wide, with rows,
    // its first row selected: the spare one where it is that list, else a new
    // one. Sets snpList.
    wxChoice* ShowPickList(const wxPoint& pos, int width, const wxArrayString& rows);
    void OnFieldFilled(wxCommandEvent& event);
    void OnGridDClick(wxGridEvent& event);
    void OnLgngCellChosen(wxGridEvent& event);
    // The record number behind the logging grid's cell (0 for the free
    // cell and the empty ones after it).
    long LgngRecNoAt(int row, int col) const;
    void OnButtonEdit(wxCommandEvent& event);

    // ---- Entry fields ----
    void OnTextEnter(wxCommandEvent& event);
    // The entry's keys (KeyBelongsToEntry) typed where the keyboard is in
    // the frame but not in a field the operator types into go on to the
    // entry field last used as if typed there; in a whole-log,
    // worked-stations or statistics window Enter stays in the window
    // (ChildKeyBelongsToEntry).
    void OnCharHook(wxKeyEvent& event);
    // Whether the keyboard is in the frame outside the fields typed into and
    // outside the whole-log, worked-stations and statistics windows.
    bool KeyboardOutsideFields() const;
    // Whether a control of the frame has the keyboard, one outside the
    // whole-log, worked-stations and statistics windows.
    bool KeyboardInFrameControls() const;
    void OnCallSign(wxCommandEvent& event);
    void OnNmbSent(wxCommandEvent& event);
    void OnNmbRcvd(wxCommandEvent& event);
    void OnNameCmnt(wxCommandEvent& event);
    void OnMdnhdChoice(wxCommandEvent& event);
    EntryField FocusedField() const;
    kvTextCtrl* FieldFor(EntryField f) const;
    void FocusField(EntryField f);

    // ---- Entry colours and caption ----
    void SetEntryColour(int code);
    // Shows an "ERR:"/"WARNING:" line under the entry fields. Both lines end
    // before the "Log QSO" column and apart from each other: a long warning
    // moves left over room the error line leaves free before the two take a
    // smaller size; a text that fits in no size down to the least is cut,
    // whole in its tip.
    void ShowEntryMessage(wxStaticText* text, const wxString& message);
    // The messages of a refused save: shown in the two lines, each line that
    // holds one kept as it is by the refreshes that follow (a grid's note on
    // the typed station would cover the reason the contact was not logged)
    // until the operator types in a field of that line, types a new call,
    // changes the band or mode, saves again, clears or recalls the entry.
    void ShowSaveMessages(const wxString& warn, const wxString& err);
    // Keeps what the line shows through the refreshes, as for a save's message.
    void HoldEntryLine(wxStaticText* line);
    // The short line of what failed in a step of the entry (a save, a
    // Recall, a backup), on the error line with the bell and kept there
    // through the refreshes, as a refused save's reason is; nothing for "".
    void ShowStepFailure(const wxString& line);
    // Lets the refreshes write the line again (the operator typed in one of
    // its fields); ClearEntryLine empties it as well.
    void ReleaseEntryLine(wxStaticText* line);
    void ClearEntryLine(wxStaticText* line);
    void ApplyEntryColours(const wxColour& text, const wxColour& background);
    void SetCaption();
    void MarkQsoStart();

    // ---- Buttons ----
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonClear(wxCommandEvent& event);
    void OnButtonRecall(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
    void OnButtonHelp(wxCommandEvent& event);
    void OnButtonAbout(wxCommandEvent& event);
    void OnButtonSerial(wxCommandEvent& event);
    void OnButtonBackup(wxCommandEvent& event);
    // Puts the backup settings the folder's (or the working directory's)
    // settings file holds in force, B/Up in their colour; none in force
    // without a file. Each set-up of the contest does this, so that the
    // period runs from the start and after the settings are saved.
    void TakeBackupSettings();
    // The backup the B/Up button, F9 or the period asked for (BackupRequest),
    // run by the idle pass.
    void RunBackup();
    wxColour backupColour;   // B/Up's background while backups are set up
    // The multi-operator status board (netboard.cpp): send, age and read,
    // once a second while the station has its endpoint.
    void StatusBoardSecond();
    StatusBoard netBoard;
    StatusSender netSender;
    void OnButtonShires(wxCommandEvent& event);
    void OnVLogWindow(wxCommandEvent& event);
    void OnWrkdWindow(wxCommandEvent& event);
    void OnStatWindow(wxCommandEvent& event);
    void OnLgngWindow(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnRadioBox(wxCommandEvent& event);
    void OnRadioOrder(wxCommandEvent& event);
    void OnRigRadio(wxCommandEvent& event);
    void OnSPListChoice(wxCommandEvent& event);
    void OnShireChoice(wxCommandEvent& event);
    void OnSpinUp(wxSpinEvent& event);
    void OnSpinDown(wxSpinEvent& event);

    // ---- Rig control (rigframe.cpp) ----
    // Follows the rig followed by the latest snapshot; never waits on a radio.
    void PollRig();
    // The aerial indicator and relay of the aerial-switching contests.
    void ShowAntenna();
    void MakeOrderRadio();
    // The rig box and its "Dig" check box.
    void DestroyRigBox();
    // Stops rig control now and starts it again two seconds later.
    void RestartRigControl();
    void OnRigRestart(wxTimerEvent& event);
    // The frame's end: rig control stops, relay 1 goes off, the libraries unload.
    void EndRigAndRelays();

    // ---- Contest modules (defined in each module's own files) ----
    void InitRDControls();
    void InitQDControls();
    void InitTTControls();
    void InitJFControls();
    void InitHAControls();
    void InitVSControls();
    void InitSLControls();
    void SaveRDContact();
    void SaveQDContact();
    void SaveTTContact();
    void SaveJFContact();
    void SaveHAContact();
    void SaveVSContact();
    void SaveLogContact();

    // Ends or starts a recall: the buttons a recall disables.
    void EnableRecallButtons(bool enable);
    // The entry row as the contest has it: live, or (a contest whose log is
    // kept through View Log) its fields, Clear and Recall Last inactive and
    // Log QSO holding the keyboard, to say why nothing is logged.
    void ShowEntryRowState();
    // After a contact is stored: clears the call, received and name fields,
    // leaves F5 (focus on the call) pending and ends a recall, whose contact
    // the store has just logged again.
    void EndLoggedEntry();
    // Puts a recalled contact that was not logged again back into the log
    // (its mirror copy is still there); false after a message when it failed.
    bool PutRecalledBack();

    // ---- A question of the entry (entryquestion.cpp) ----
    // Asks `words` about the entry as it is now without taking the keyboard:
    // on the error line with what answers it, and in a notice captioned
    // `caption` that takes no key. `refusal`, for a save's question, is
    // shown under the fields when the question is answered No.
    void AskInEntry(EntryQuestionKind kind, const wxString& caption, const wxString& words,
                    const wxString& refusal = wxString());
    // The operator's step on the entry (or the program's Reset of it): how
    // it answers the pending question. An answered question's line and
    // notice go.
    EntryVerdict StepOnEntry(EntryStep step);
    // Inside a save: whether its Enter answered Yes to the save's question.
    bool SaveAnsweredYes() const;

    // The right-panel boxes every grid shows: the rig box (with the "Dig"
    // check) while a rig is followed, else the operating-frequency box of
    // `band` while the network status is on, and the contest countdown.
    void ShowRightPanelBoxes(const wxString& band);

private:
    void OncePerSecond(const wxDateTime& clock);
    void MinuteWorkNow();
    void ManualModeSetUp();
    void ShowStepped(bool dateChanged, const wxString& label);
    void ModeChanged();
    void BandChanged();
    void RangeChanged();
    void RemoveContestControls();
    void ComputeSerial(const wxString& label);
    void MakeRecallButton(wxWindow* parent, const wxPoint& pos, const wxPoint& hintPos);
    void PlaceSideControls();
    void ShowClockText(wxStaticText*& slot, const wxString& text, int y);
    void StepClock(int id, int direction, const wxString& label);
    ContestPeriods contestPeriods_;
    bool periodsOk_ = false;
    int clientHeightSeen_ = -1;
    wxSize laidOutSize_;
    // The place the frame was made at, until it is on the screen there.
    wxPoint startPlace_;
    bool startPlaced_ = false;
    std::vector<std::pair<wxWindow*, wxPoint>> sideControls_;
    // The status lines a refused save filled (ShowSaveMessages).
    bool errHeld_ = false, warnHeld_ = false;
    // The entry's pending question, its texts, and the step of a save.
    EntrySnapshot EntryNow() const;
    void EndEntryQuestion();
    EntryQuestion entryQuestion_;
    wxString questionLine_, questionRefusal_;
    // Asked during the step under way: the entry it is about is taken again
    // once the step's refresh has run.
    bool questionJustAsked_ = false;
    EntryVerdict saveVerdict_;

    wxDECLARE_EVENT_TABLE();
};

// The contact edit dialog on one log record (record number as decimal text,
// the configuration's category text): shows it modally and returns its result
// (5008 asks for it again on the same contact). Null until the edit dialog is
// installed; Edit QSO and a grid double-click then open nothing.
using EditDialogRunner = int (*)(wxWindow* parent, const wxString& recNo, const wxString& catg);
extern EditDialogRunner RunEditDialog;

// The whole-log view dialog on the frame: made, laid out, shown modally and
// deleted. Installed at start-up; null opens nothing.
using ViewDialogRunner = void (*)(wxWindow* parent);
extern ViewDialogRunner RunViewDialog;

// The status board's receiving endpoint on the port the store names; -1 when
// it cannot be made.
int OpenStatusSlot();

// The main frame's start geometry: "/Frame/window" clamped to the displays.
Rect StartFrameGeometry();

// The configuration dialog, run by the contest set-up: shows the dialog with
// the previous result (5100 on the first pass) and returns its result (5100
// saved, 5101 cancelled, 5008 re-open). It shows CnfgDialog modally; tests
// put their own runner here. Null shows no dialog (as a cancel).
using CnfgDialogRunner = int (*)(wxWindow* parent, int previousResult);
extern CnfgDialogRunner RunCnfgDialog;
// The program's runner: CnfgDialog shown modally.
int ShowCnfgDialog(wxWindow* parent, int previousResult);
