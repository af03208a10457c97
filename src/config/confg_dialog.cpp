/*
 * Lets the user pick a contest folder and fill in the settings of the contest kept there. DoCnfg
 * reads the folder's record into rec_, builds the fixed controls and calls OnContest, which
 * discards the contest's own controls and has one Build method make them again for contestText_,
 * then adds the shared tail. Handlers redo parts of that area, or run OnContest again with an
 * event made in code, so a control pointer may be null and is tested before use. Saving gathers
 * the controls into a CnfgForm and passes it to SaveCnfg with rec_. Choosing a folder ends the
 * dialog with RetReopen, and typed input waits in a static for the next DoCnfg.
 */
#include "config/confg_dialog.h"

#include "config/backcf_dialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/layout.h"
#include "app/kit/layout_rules.h"
#include "app/kit/loctrs_dialog.h"
#include "app/kit/typedtext.h"
#include "config/calendar.h"
#include "config/cfgstore.h"
#include "config/choices.h"
#include "config/cnfgopts_rules.h"
#include "config/pickers.h"
#include "contests/contest.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/dbchk.h"
#include "store/folderhold.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

// Holds the text of the shires field after the last pick in OnButtonShires. Each new CnfgDialog
// empties it, so a pick does not outlive the dialog object it was made in.
wxString RememberedShires;

namespace {

// These ids join a control to its row in the event table, and the handlers also switch on them.
// The table has further ids as bare numbers (6061 to 6078), so check both places before giving out
// a new one.
enum {
    IdContest = 6059,
    IdCategory = 6060,
    IdNwStat = 6070,
    IdMultiOp = 6071,
    IdClrEntrFlds = 6072,
    IdCall = 6073,
    IdExchNmb = 6074,
    IdShires = 6079,
    IdLocator = 6080,
    IdHelp = 6081,
    IdSave = 6082,
    IdCancel = 6083,
    IdSelFldr = 6084,
    IdRigButton = 6086,
    IdAddLctrs = 6087,
    IdShiresButton = 6088,
    IdBackupButton = 6089,
    IdAntenna = 6092,
    IdContestChoice = 6093,
    IdTrnvt = 6094,
};

// Index of the first contest name holding text; ContestCodeCount when none.
int ContestCodeOf(const wxString& text)
{
    for (int i = 0; i < ContestCodeCount; ++i)
        if (ContestNames[i].Contains(text))
            return i;
    // One past the last valid index: test for it before using the result to index ContestNames.
    return ContestCodeCount;
}

bool IsContest(const wxString& text, int code)
{
    // An exact comparison, trailing blanks included. It works because contestText_ is taken from
    // contestRows_, which keeps the names as stored; a trimmed name from the visible list could
    // fail to match.
    return text == ContestNames[code];
}

// Compares without regard to case. With the default fallback, text that matches no row selects row
// 0, so a caller that needs to notice a miss has to pass its own fallback, such as -1.
int FindRow(const wxArrayString& rows, const wxString& text, int fallback = 0)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].IsSameAs(text, false))
            return int(i);
    return fallback;
}


}  // namespace

// A label in the window's current font, sized to its text in that font.
wxStaticText* CnfgLabel(wxWindow* parent, const wxString& text, const wxPoint& pos)
{
    wxStaticText* t = new wxStaticText(parent, wxID_ANY, text, pos);
    if (parent->GetFont().IsOk())
        t->SetFont(parent->GetFont());
    // Has to come after SetFont, because the label's size is measured in the font it has at that
    // moment.
    FitLabelToText(t);
    return t;
}

namespace {

// A choice keeps the layout's width unless its longest row needs more; it
// never reaches the option column that starts at x = 280.
void AtLeastBestWidth(wxChoice* choice)
{
    // Leaves a gap of 8 before the option column. A choice at x = 40 may grow to 280 - 8 - 40 =
    // 232, and a row that needs 300 is still held to 232.
    const int widest = 280 - 8 - choice->GetPosition().x;
    const int best = std::min(choice->GetBestSize().x, widest);
    // Widens but does not narrow: a choice already at least as wide as its rows need is left
    // alone. The -1 keeps its present height.
    if (choice->GetSize().x < best)
        choice->SetSize(best, -1);
}

// The contest folder's path starts at x = 165 of the layout, right of its
// heading at x = 40, and ends at least as far from the dialog's right edge
// as the heading starts from its left edge.
constexpr int FolderTextX = 165;
constexpr int FolderHeadingX = 40;

wxTextCtrl* DigitsField(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    wxTextCtrl* t = new wxTextCtrl(parent, id, wxString(), pos, size);
    // The validator filters what the user types. Text that the code puts in with ChangeValue does
    // not pass through the filter.
    t->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    return t;
}

}  // namespace

// Controls are destroyed and made again while the dialog is open, and binding by id lets the new
// ones reach the same handlers. A control built with wxID_ANY matches no row here, which is how
// some mode radios and the placeholder category choice stay without a handler.
wxBEGIN_EVENT_TABLE(CnfgDialog, TeskDialog)
    EVT_CHOICE(IdContestChoice, CnfgDialog::OnContestChoice)
    EVT_CHOICE(IdContest, CnfgDialog::OnContest)
    EVT_CHOICE(IdCategory, CnfgDialog::OnCatgChoice)
    EVT_TEXT(IdExchNmb, CnfgDialog::OnEntryText)
    EVT_TEXT(6075, CnfgDialog::OnEntryText)
    EVT_TEXT(6076, CnfgDialog::OnEntryText)
    EVT_TEXT(6077, CnfgDialog::OnEntryText)
    EVT_TEXT(6078, CnfgDialog::OnEntryText)
    EVT_CHOICE(6061, CnfgDialog::OnSectChoice)
    EVT_CHOICE(6062, CnfgDialog::OnCtryChoice)
    EVT_RADIOBOX(6064, CnfgDialog::OnLocnRadio)
    EVT_RADIOBOX(6065, CnfgDialog::OnModeRadio)
    EVT_CHECKBOX(6066, CnfgDialog::OnCheckBox)
    EVT_CHECKBOX(6069, CnfgDialog::OnCheckBox)
    EVT_TEXT(IdShires, CnfgDialog::OnEntryText)
    EVT_TEXT(IdLocator, CnfgDialog::OnEntryText)
    EVT_BUTTON(IdHelp, CnfgDialog::OnButtonHelp)
    EVT_BUTTON(IdSave, CnfgDialog::OnButtonSave)
    EVT_BUTTON(IdCancel, CnfgDialog::OnButtonCancel)
    EVT_BUTTON(IdSelFldr, CnfgDialog::OnButtonSelFldr)
    EVT_BUTTON(IdAddLctrs, CnfgDialog::OnButtonLoctrs)
    EVT_BUTTON(IdShiresButton, CnfgDialog::OnButtonShires)
    EVT_CHECKBOX(IdNwStat, CnfgDialog::OnCheckBox)
    EVT_CHECKBOX(IdMultiOp, CnfgDialog::OnCheckBox)
    EVT_CHECKBOX(IdClrEntrFlds, CnfgDialog::OnCheckBox)
    EVT_BUTTON(IdRigButton, CnfgDialog::OnOmniRig)
    EVT_BUTTON(IdAntenna, CnfgDialog::OnButtonAntenna)
    EVT_BUTTON(IdTrnvt, CnfgDialog::OnButtonTrnvt)
    EVT_BUTTON(IdBackupButton, CnfgDialog::OnButtonBackup)
    EVT_TEXT(IdCall, CnfgDialog::OnCallSign)
    EVT_CLOSE(CnfgDialog::OnClose)
wxEND_EVENT_TABLE()

CnfgDialog::CnfgDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Contest Configuration", wxDefaultPosition, wxSize(670, 570),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "config.htm"),
      rec_(new CnfgRec{})
{
    RememberedShires.clear();
}

CnfgDialog::~CnfgDialog() = default;

void CnfgDialog::RemoveWindow(wxWindow* window)
{
    // Null is accepted, so callers can remove controls that the present contest does not have.
    if (!window)
        return;
    if (static_cast<wxObject*>(window) == sourceControl_) {
        // GTK is still inside this control's own signal: it goes at the next idle time.
        window->Hide();
        wxTheApp->ScheduleForDestruction(window);
        return;
    }
    window->Destroy();
}

// Fills the dialog and has to run before it is shown. previousResult is the code the preceding
// dialog ended with; RetReopen means that a folder was just chosen and typed input may be waiting.
void CnfgDialog::DoCnfg(int previousResult)
{
    // Kept for the dialog's whole life, because BuildCommonTail asks for it again at each rebuild.
    previousResult_ = previousResult;
    // CnfgLabel copies the window's current font, so the SetFont calls below decide how the labels
    // look. The saved font is put back on both ways out.
    const wxFont saved = GetFont();
    // What the dialog that ended for a folder handed on; nothing at any other opening.
    KeptInput carried;
    if (previousResult == RetReopen)
        std::swap(carried, CarriedInput());
    // Done at every opening, so input left behind by an earlier folder change cannot turn up in a
    // later, unrelated dialog.
    ForgetCarriedInput();

    SetFont(Font16Bold);
    {
        wxClientDC dc(this);
        dc.SetFont(Font16Bold);
        // Centres the title on x = 300: a text 240 wide starts at 300 - 120 = 180.
        int w = dc.GetTextExtent("Contest  Configuration").GetWidth();
        CnfgLabel(this, "Contest  Configuration", wxPoint(300 - w / 2, 10));
    }

    SetFont(Font11Bold);
    *rec_ = CnfgRec{};
    // Without a ConfigStore, or with nothing stored, folder_ is empty. The dialog then shows the
    // red request for a folder and disables the contest and category choices.
    folder_ = ConfigStore ? TrimRight(ConfigStore->Read("/Select/dbPath", wxString())) : wxString();
    switch (ReadCnfgFile(folder_, *rec_, ConfigErrorCaption)) {
    case CnfgRead::NoFile:
    case CnfgRead::Unreadable:
        // A file that cannot be read was told; the save does not write over it.
        SetNewFolderDefaults(*rec_);
        break;
    case CnfgRead::Refused:
        // Only the title is shown; the dialog can only be closed.
        readRefused_ = true;
        // Returns before any field or button exists, so callField_ and the others are not there to
        // be used. OnButtonSave tests readRefused_ for this reason.
        SetFont(saved);
        return;
    case CnfgRead::Read:
        break;
    }

    CnfgLabel(this, "Contest Folder:", wxPoint(FolderHeadingX, 70));
    CnfgLabel(this, "Op. Call Sign:", wxPoint(40, 250));
    // The call is in place before the contest area is built: the Jack Files
    // options depend on it.
    wxString call = TrimRight(CnfgText(rec_->ownCall));
    // The call in the folder's record comes first; the one stored for the whole program is used
    // when the record has none.
    if (call.empty() && ConfigStore)
        call = ConfigStore->Read("/Global/CallSign", wxString());
    callField_ = new wxTextCtrl(this, IdCall, wxString(), wxPoint(40, 270), wxSize(180, 25));
    // ChangeValue sends no text event, so OnCallSign does not run while half the controls are
    // still unbuilt. It is called by hand near the end instead.
    callField_->ChangeValue(call);
    callField_->SetToolTip("Callsign reference for points scoring.");
    CnfgLabel(this, "Contest:", wxPoint(40, 110));

    contestRows_.clear();
    contestRows_.Add(ContestNames[0]);
    // Contests that are not offered are skipped, so a row number in this list is not a contest
    // code. Go from row to text through contestRows_, and from text to code through ContestCodeOf.
    for (int code = IndexOf(ContestCode::RD); code < ContestCodeCount; ++code)
        if (RulesFor(code).offered)
            contestRows_.Add(ContestNames[code]);
    // The rows are shown without the blanks that pad them to the stored width;
    // contestRows_ keeps them as stored.
    wxArrayString shownRows;
    for (const wxString& row : contestRows_)
        shownRows.Add(wxString(row).Trim(true));
    contestChoice_ = new wxChoice(this, IdContestChoice, wxPoint(40, 130), wxSize(180, -1), shownRows);
    AtLeastBestWidth(contestChoice_);
    // Matches on the first ten characters of the stored name, and the first row containing them
    // wins. An empty name is contained in row 0, so a new record starts there; a name that is not
    // found leaves sel at 0 as well.
    const wxString head = CnfgText(rec_->contestName).Left(10);
    int sel = 0;
    for (size_t i = 0; i < contestRows_.size(); ++i)
        if (contestRows_[i].Contains(head)) {
            sel = int(i);
            break;
        }
    contestChoice_->SetSelection(sel);
    contestText_ = contestRows_[sel];
    contestCode_ = ContestCodeOf(contestText_);

    // This event carries no source object, so sourceControl_ becomes null in OnContest and nothing
    // is spared from removal on the first build.
    wxCommandEvent ev(wxEVT_CHOICE, IdContest);
    OnContest(ev);

    SetFont(Font13Bold);
    folderButton_ = new wxButton(this, IdSelFldr, "Select/New Folder", wxPoint(395, 100), wxSize(200, 40));
    folderButton_->SetToolTip("Press to select a previous or create a new contest folder.");
    helpButton_ = new wxButton(this, IdHelp, "Help <F1>", wxPoint(100, 440), wxSize(120, 50));
    helpButton_->SetToolTip("Press to show help regarding configuration.");
    saveButton_ = new wxButton(this, IdSave, "Save Config", wxPoint(275, 440), wxSize(120, 50));
    saveButton_->SetToolTip("Press to save configuration information.");
    saveButton_->SetDefault();
    cancelButton_ = new wxButton(this, IdCancel, "Cancel", wxPoint(460, 440), wxSize(120, 50));
    cancelButton_->SetToolTip("Press to exit without saving configuration information.");

    if (!folder_.empty()) {
        // The path on its line, whole where the dialog can grow to hold it on
        // the screen, else shortened in its middle (whole in its tip): a path
        // wider than the screen was moved under its line, over the contest,
        // and pushed the dialog's controls down.
        folderText_ = new wxStaticText(this, wxID_ANY, wxString(), wxPoint(FolderTextX, 70));
        folderText_->SetFont(Font11Bold);
        folderText_->SetForegroundColour(*wxBLUE);
        // Takes the left offset of 165 and the right margin of 40, 205 layout units scaled to the
        // current layout, from the room on the screen. What is left is the widest the path may be
        // shown.
        const int room = LayoutRoomOnScreen(this).x - ScaleLayout(FolderTextX + FolderHeadingX, LayoutScale());
        ShowTextShortenedWithin(folderText_, folder_, room);
    } else {
        folderText_ = CnfgLabel(this, "(Select/Create contest folder first!)",
                                  wxPoint(170, 70));
        folderText_->SetFont(Font11Bold);
        FitLabelToText(folderText_);
        folderText_->SetForegroundColour(*wxRED);
    }
    SetFont(saved);

    // The focus is set before the locking below, which checks whether the call field has it and,
    // if that field gets disabled, moves it to Save Config.
    callField_->SetFocus();
    wxCommandEvent callEvent(wxEVT_TEXT, IdCall);
    OnCallSign(callEvent);
    LockAfterLoggingStarted();

    // What was typed before the folder was chosen goes back into the fields
    // still open to it: a call first, with the options it gives as when it
    // is typed (Jack Files' shires), then what was typed into those.
    const wxString shownCall = callField_->GetValue();
    // The first pass may change the call, and OnCallSign may then give new fields. The second pass
    // fills those, and it is skipped when the call stayed the same.
    PutBackInput(carried);
    if (callField_->GetValue() != shownCall) {
        OnCallSign(callEvent);
        PutBackInput(carried);
    }
}

// Disables the settings that must not change once contacts are in the log. It relies on
// logRecCount, which OnContest refreshes from the log table, so it has to run after the contest
// area is built.
void CnfgDialog::LockAfterLoggingStarted()
{
    if (folder_.empty() || !wxDirExists(folder_))
        return;
    // With an empty log the settings stay open, and only the button for adding locators is
    // disabled.
    if (rec_->logRecCount < 1) {
        if (addLctrsButton_)
            addLctrsButton_->Disable();
        return;
    }
    contestChoice_->Disable();
    // Indexes into ContestNames. For these contests the category may still be changed after
    // logging has started; for the others the choice is disabled.
    static const int keepCategory[] = {17, 15, 16, 13, 20, 23, 22};
    bool keep = false;
    for (int code : keepCategory)
        keep = keep || IsContest(contestText_, code);
    if (catgChoice_ && !keep)
        catgChoice_->Disable();
    if (IsContest(contestText_, 22) || IsContest(contestText_, 21)) {
        // The call, where the keyboard starts, is locked: Save Config takes
        // the keyboard, so that Enter saves as it does from the call (the
        // toolkit would give it to the first button, Backup).
        const bool callHadKeyboard = callField_->HasFocus();
        callField_->Disable();
        if (callHadKeyboard)
            saveButton_->SetFocus();
        if (ctryChoice_)
            ctryChoice_->Disable();
    }
    // The tests on contest numbers from here on are exceptions to the lock: contest 7 keeps its
    // location radio, and 13, 15 and 16 keep their power radio.
    if (locnRadio_ && !IsContest(contestText_, 7))
        locnRadio_->Disable();
    if (multiOpCheck_)
        multiOpCheck_->Disable();
    if (multiTxCheck_ && IsContest(contestText_, 4))
        multiTxCheck_->Disable();
    if (modeRadio_)
        modeRadio_->Disable();
    if (locatorField_)
        locatorField_->Disable();
    if (stationChoice_)
        stationChoice_->Disable();
    if (powerRadio_ && !IsContest(contestText_, 15) && !IsContest(contestText_, 16) && !IsContest(contestText_, 13))
        powerRadio_->Disable();
    if (provinceChoice_)
        provinceChoice_->Disable();
    if (branchChoice_)
        branchChoice_->Disable();
    // The shires stay open for contest 5 and for a stored category containing "Rover". The
    // category is read from the record, not from the choice on screen.
    if (!IsContest(contestText_, 5) && !CnfgText(rec_->catgName).Contains("Rover")) {
        if (shiresField_)
            shiresField_->Disable();
        if (shiresButton_)
            shiresButton_->Disable();
    }
}

// Clears the controls that belong to one contest so that a Build method can start afresh. A new
// contest-specific control has to be added to this list, or it stays on screen when the contest
// changes.
void CnfgDialog::RemoveContestArea()
{
    // The choice whose own selection change asked for the rebuild stays: GTK is
    // still inside that widget's "changed" signal and must find it alive.
    if (catgChoice_ != static_cast<wxWindow*>(sourceControl_))
        Remove(catgChoice_);
    Remove(catgNote_);
    Remove(exchLabel_);
    Remove(exchNmbField_);
    // Describes the exchange field just removed. It is reset here so that a later contest's
    // exchange is not read as a zone by mistake.
    exchIsCqZone_ = false;
    Remove(fieldLabel_);
    Remove(locatorField_);
    Remove(shiresField_);
    Remove(shiresButton_);
    Remove(nwStatCheck_);
    Remove(stnIdLabel_);
    Remove(stnIdField_);
    Remove(multiOpCheck_);
    Remove(multiTxCheck_);
    Remove(qrpCheck_);
    Remove(qrpNote_);
    Remove(postContestCheck_);
    Remove(postContestNote_);
    Remove(rigSettingsCheck_);
    Remove(clrEntrCheck_);
    Remove(rigButton_);
    Remove(trnvtButton_);
    Remove(stationChoice_);
    Remove(secondLabel_);
    Remove(groupNote_);
    Remove(modeRadio_);
    Remove(powerRadio_);
    Remove(locnRadio_);
    Remove(divRadio_);
    Remove(vk6Check_);
    Remove(ituField_);
    Remove(stateField_);
    Remove(oblastField_);
    Remove(addLctrsButton_);
    Remove(branchChoice_);
    Remove(provinceChoice_);
    Remove(ctryLabel_);
    Remove(ctryText_);
    Remove(ctryRadio_);
    Remove(ctryChoice_);
    Remove(backupButton_);
    Remove(backupNote_);
    // The rows belong to the choice. If the choice was spared they must stay too, since
    // BuildCategoryChoice compares them with the new rows to decide whether to refill it.
    if (!catgChoice_)
        catgRows_.clear();
}

// Takes a snapshot of the user's input before the controls go. It stores pointers to members, not
// to windows, so it can be applied to rebuilt controls or to another CnfgDialog object.
CnfgDialog::KeptInput CnfgDialog::KeepInput() const
{
    // The fields and check boxes that a rebuild makes again from the record
    // (a category choice's rebuild leaves the call field as it is).
    static wxTextCtrl* CnfgDialog::* const KeptFields[] = {
        &CnfgDialog::callField_,
        &CnfgDialog::exchNmbField_, &CnfgDialog::locatorField_, &CnfgDialog::shiresField_,
        &CnfgDialog::stnIdField_,   &CnfgDialog::startDateField_, &CnfgDialog::ituField_,
        &CnfgDialog::stateField_,   &CnfgDialog::oblastField_,
    };
    static wxCheckBox* CnfgDialog::* const KeptChecks[] = {
        &CnfgDialog::postContestCheck_, &CnfgDialog::rigSettingsCheck_, &CnfgDialog::qrpCheck_,
        &CnfgDialog::vk6Check_,
    };
    KeptInput kept;
    kept.folder = folder_;
    kept.contest = contestText_;
    // Only text the user changed is kept. Untouched fields are left out, so they take their value
    // from the record on the rebuild.
    for (wxTextCtrl* CnfgDialog::*field : KeptFields)
        if (wxTextCtrl* f = this->*field; f && f->IsModified())
            kept.texts.emplace_back(field, f->GetValue());
    // A tick box has no modified flag here, so the state of each enabled one is kept. A disabled
    // box was set by the dialog itself, as ManualDTime does with the post-contest box, and is not
    // user input.
    for (wxCheckBox* CnfgDialog::*check : KeptChecks)
        if (wxCheckBox* c = this->*check; c && c->IsEnabled())
            kept.ticks.emplace_back(check, c->GetValue());
    return kept;
}

void CnfgDialog::PutBackInput(const KeptInput& kept)
{
    // Only into a field made again for the same use, and still open to input.
    const bool sameContest = kept.contest == contestText_;
    // The call goes back whatever the contest is, while the other texts need the same contest,
    // because one field can serve different uses in different contests.
    for (const auto& [field, text] : kept.texts)
        if (wxTextCtrl* f = this->*field; f && (sameContest || field == &CnfgDialog::callField_) &&
                                          f->IsEnabled() && f->GetValue() != text) {
            f->ChangeValue(text);
            // ChangeValue clears the modified flag. Without setting it again, the next KeepInput
            // would take this text for untouched and lose it at the following rebuild.
            f->MarkDirty();
            f->SetInsertionPointEnd();
        }
    // Ticks need the same folder as well as the same contest. After a move to another folder they
    // come from that folder's record, while typed texts may still be carried over.
    if (!sameContest || kept.folder != folder_)
        return;
    for (const auto& [check, ticked] : kept.ticks)
        if (wxCheckBox* c = this->*check; c && c->IsEnabled())
            c->SetValue(ticked);
}

// A function static, because the dialog that fills it is gone when the next one reads it. The
// reference is writable: DoCnfg swaps the content out and SelectFolder assigns to it.
CnfgDialog::KeptInput& CnfgDialog::CarriedInput()
{
    static KeptInput carried;
    return carried;
}

void CnfgDialog::ForgetCarriedInput()
{
    CarriedInput() = KeptInput{};
}

// Makes the category choice, or reuses the one RemoveContestArea spared because its own event is
// still running. Afterwards catgRows_ and the choice hold the same rows in the same order.
void CnfgDialog::BuildCategoryChoice(const wxArrayString& rows, int id, const wxPoint& pos)
{
    // A spared choice with another id or place cannot serve the new contest. Removing it is still
    // possible during its own event, since RemoveWindow then hides it and puts off the
    // destruction.
    if (catgChoice_ && (catgChoice_->GetId() != id || catgChoice_->GetPosition() != pos)) {
        Remove(catgChoice_);
        catgRows_.clear();
    }
    if (catgChoice_) {
        // Kept through the rebuild (see RemoveContestArea): refill it only when
        // the rows differ.
        if (catgRows_ != rows) {
            // Refilling loses the selection, so row 0 is set again. With equal rows this block is
            // skipped and the user's selection stays.
            catgRows_ = rows;
            catgChoice_->Set(rows);
            catgChoice_->SetSelection(0);
            AtLeastBestWidth(catgChoice_);
        }
        return;
    }
    catgRows_ = rows;
    catgChoice_ = new wxChoice(this, id, pos, wxSize(180, -1), rows);
    catgChoice_->SetSelection(0);
    AtLeastBestWidth(catgChoice_);
}

void CnfgDialog::SelectStoredCategory()
{
    if (!catgChoice_)
        return;
    // A stored category that this contest does not have falls back to row 0 through FindRow.
    catgChoice_->SetSelection(FindRow(catgRows_, CnfgText(rec_->catgName)));
    catgChoice_->SetToolTip("Select contest category.");
}

// Rebuilds everything that depends on the contest. Callers set contestText_ and contestCode_
// first, and set the event's object when a control asked for the rebuild. It leaves the window
// font changed, so a caller that adds labels afterwards sets its own.
void CnfgDialog::OnContest(wxCommandEvent& event)
{
    SetFont(Font11Bold);
    // Null when the event was made without an object. Otherwise RemoveContestArea and RemoveWindow
    // use it to avoid destroying the control whose signal is still being handled.
    sourceControl_ = dynamic_cast<wxWindow*>(event.GetEventObject());
    RemoveContestArea();

    Remove(startDateField_);
    Remove(startDateNote1_);
    Remove(startDateNote2_);
    Remove(startDateBox_);
    // The box is created before the labels and the field inside it, as wxWidgets expects for
    // siblings, so that it does not cover them.
    startDateBox_ = new wxStaticBox(this, wxID_ANY, "Contest Start Date:", wxPoint(440, 315), wxSize(200, 95));
    startDateNote1_ = CnfgLabel(this, "(Optnl, for info only):", wxPoint(450, 337));
    startDateNote2_ = CnfgLabel(this, "(yyyy-mm-dd)", wxPoint(450, 357));
    startDateField_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(450, 379), wxSize(150, 25));
    startDateField_->ChangeValue(CnfgText(rec_->startDate));

    Remove(catgLabel_);
    catgLabel_ = CnfgLabel(this, "Category:", wxPoint(40, 180));

    homeCountry_ = TrimRight(CnfgText(rec_->ownCtry));
    // Builds the form "country (continent)". Trimming comes before the closing bracket is added,
    // so a continent stored as "OC  " gives "(OC)" without blanks inside.
    if (!homeCountry_.empty())
        homeCountry_ = TrimRight(homeCountry_ + " (" + CnfgText(rec_->ownContnt)) + ")";

    if (!folder_.empty() && wxDirExists(folder_)) {
        OpenLogDB(folder_, "CnfgDialog::OnContest");
        // The count from the log itself replaces the one in the record, and
        // LockAfterLoggingStarted decides by it. If the table did not open, the record's count
        // stands.
        if (LogTable) {
            d4top(LogTable);
            rec_->logRecCount = int32_t(d4recCount(LogTable));
            CloseLogDB();
        }
    } else {
        contestChoice_->Disable();
    }

    // Uses the same first-match rule as ContestCodeOf. If no name matches, contestIdx keeps its
    // earlier value.
    for (int i = 0; i < ContestCodeCount; ++i)
        if (ContestNames[i].Contains(contestText_)) {
            rec_->contestIdx = i;
            break;
        }

    int code = rec_->contestIdx;
    // A contest that is not offered is treated as none chosen, and the record is changed to 0
    // along with the local code.
    if (CodeOf(code) == ContestCode::None || !RulesFor(code).offered)
        code = rec_->contestIdx = 0;
    switch (CodeOf(code)) {
    case ContestCode::None:
        if (catgChoice_) {
            BuildCategoryChoice(ChoiceRows(SelectContestFirst));
            break;
        }
        catgRows_ = ChoiceRows(SelectContestFirst);
        catgChoice_ = new wxChoice(this, wxID_ANY, wxPoint(40, 200), wxSize(180, -1), catgRows_);
        catgChoice_->SetSelection(0);
        AtLeastBestWidth(catgChoice_);
        break;
    case ContestCode::RD: BuildRemembranceDay(); break;
    case ContestCode::QP: BuildQrpDay(); break;
    case ContestCode::TT: BuildTransTasman(); break;
    case ContestCode::JF: BuildJackFiles(); break;
    case ContestCode::HA: BuildHarryAngel(); break;
    case ContestCode::JM: BuildJohnMoyle(); break;
    case ContestCode::RH: BuildRossHull(); break;
    case ContestCode::VU: BuildVhfUhf(); break;
    case ContestCode::VS: BuildVKShires(); break;
    case ContestCode::OD:
    case ContestCode::CQ:
    case ContestCode::CX: BuildOceaniaCQ(); break;
    case ContestCode::AR: BuildArrlIntl(); break;
    case ContestCode::A1:
    case ContestCode::IA: BuildArrl10Iaru(); break;
    case ContestCode::JA: BuildJapan(); break;
    case ContestCode::SP: BuildPolish(); break;
    case ContestCode::UA: BuildRussian(); break;
    case ContestCode::AA: BuildAllAsian(); break;
    case ContestCode::AL: BuildAlara(); break;
    case ContestCode::ME: BuildNZART(); break;
    case ContestCode::JW: BuildJockWhite(); break;
    case ContestCode::WA: BuildWaro(); break;
    case ContestCode::SL: BuildStationLog(); break;
    default:
        break;
    }
    // Runs after the Build method because it reads what that method made: the mode radio for the
    // start date and the category choice for the stored selection.
    BuildCommonTail();
    // RemoveContestArea does not touch the antenna button, so it is handled here: updated from the
    // call for these two contests and removed for the others.
    if (code == IndexOf(ContestCode::JM) || code == IndexOf(ContestCode::VU))
        UpdateAntennaButton(callField_ ? callField_->GetValue() : wxString());
    else
        Remove(antennaButton_);
    // The pointer is valid only during this rebuild. Left set, it would make later removals treat
    // that control as still busy.
    sourceControl_ = nullptr;
}

void CnfgDialog::BuildCommonTail()
{
    // Contest 27 gets neither a default start date nor a post-contest box, so postContestCheck_
    // can be null further down.
    if (!IsContest(contestText_, 27)) {
        const wxString mode = ModeSelection();
        wxString kept;
        // The stored date is offered to DefaultStartDate only if the record is for this same
        // contest. For the contests in sameMode the mode must match too: with "CW" stored and
        // "SSB" selected, kept stays empty and the date is worked out anew.
        if (CnfgText(rec_->contestName) == contestText_) {
            static const int sameMode[] = {17, 20, 13, 15, 16, 23};
            bool needMode = false;
            for (int c : sameMode)
                needMode = needMode || IsContest(contestText_, c);
            if (!needMode || mode == CnfgText(rec_->contestMode))
                kept = CnfgText(rec_->startDate);
        }
        startDateField_->ChangeValue(DefaultStartDate(contestCode_, mode, kept));

        postContestCheck_ = new wxCheckBox(this, wxID_ANY, "Post-Contest Entry Mode", wxPoint(40, 385));
        // Post-contest mode is already running, so the box shows it ticked and cannot be cleared
        // from here.
        if (ManualDTime) {
            postContestCheck_->SetValue(true);
            postContestCheck_->Disable();
            postContestNote_ = CnfgLabel(this, "(to cancel, exit Tesk)", wxPoint(40, 407));
        } else {
            postContestNote_ = CnfgLabel(this, "(see Other/Post-Contest Entry Mode in Help files.)",
                                           wxPoint(40, 407));
        }
        // The note was sized in the bold font, so it has to be fitted again after its font is
        // reset.
        postContestNote_->SetFont(wxNullFont);
        FitLabelToText(postContestNote_);
    }

    // For these contests the category selection is not touched here, and whatever their Build
    // method selected stands. Add a contest to the list if its Build method makes its own
    // selection that must not be overwritten.
    static const int selfSelecting[] = {13, 8, 12, 21, 24, 7, 2, 27, 25};
    if (IsContest(contestText_, 14)) {
        // The stored name can have a prefix ending in "/" and can be cut short. "X/YL Membe"
        // becomes "YL Membe", then "YL Member", which FindRow can match; without the completion it
        // would fall back to row 0.
        wxString stored = CnfgText(rec_->catgName).AfterLast('/');
        if (stored.EndsWith("YL Membe"))
            stored.Replace("YL Membe", "YL Member");
        else if (stored.EndsWith("YL Non-M"))
            stored.Replace("YL Non-M", "YL Non-Member");
        if (catgChoice_) {
            catgChoice_->SetSelection(FindRow(catgRows_, stored));
            catgChoice_->SetToolTip("Select contest category.");
        }
    } else {
        bool self = false;
        for (int c : selfSelecting)
            self = self || IsContest(contestText_, c);
        if (!self)
            SelectStoredCategory();
    }

    if (folder_.empty() && catgChoice_)
        catgChoice_->Disable();

    BuildRigControls();

    // After a folder change the post-contest box is cleared and locked, even if ManualDTime ticked
    // it just above. As previousResult_ does not change, this applies to every rebuild in this
    // dialog.
    if (previousResult_ == RetReopen && postContestCheck_) {
        postContestCheck_->SetValue(false);
        postContestCheck_->Disable();
    }
    if (previousResult_ == RetReopen && addLctrsButton_)
        addLctrsButton_->Disable();
    backupButton_ = new wxButton(this, IdBackupButton, "Backup", wxPoint(15, 8), wxSize(80, 28));
    backupButton_->SetToolTip("Press to set up backups of the contest files.");
    SetFont(FontDefault);
    backupNote_ = CnfgLabel(this, "(If config changed, save first!)", wxPoint(15, 40));
    backupNote_->SetFont(FontDefault);
    FitLabelToText(backupNote_);
}

// Runs the backup dialog and then ends this one with the same result, whatever it was. Nothing is
// saved on the way, which is why the note under the button asks for saving first.
void CnfgDialog::OnButtonBackup(wxCommandEvent&)
{
    auto* dialog = new BackCfDialog(this, folder_);
    dialog->DoBackCf();
    const int result = dialog->ShowModal();
    dialog->Destroy();
    if (IsModal())
        EndModal(result);
    else
        SetReturnCode(result);
}

wxString CnfgDialog::ModeSelection() const
{
    return RadioLabel(modeRadio_);
}

void CnfgDialog::BuildRemembranceDay()
{
    catgLabel_->SetLabel("Category:");
    BuildCategoryChoice(ChoiceRows(RDCatgChoices));
    // The stored category is selected here, ahead of the common tail, because the test for "Multi"
    // below reads the selection.
    SelectStoredCategory();

    SetCnfgText(rec_->contestMode, "MIX");
    rec_->qrpStn = 0;

    exchLabel_ = CnfgLabel(this, "Years\nLicenced:", wxPoint(280, 160));
    exchNmbField_ = DigitsField(this, IdExchNmb, wxPoint(280, 205), wxSize(60, 25));
    exchNmbField_->SetToolTip("Enter years licenced as amateur.");
    // Zero means no years are recorded, and the field is left empty.
    if (rec_->exchNmb > 0)
        exchNmbField_->ChangeValue(wxString::Format("%d", int(rec_->exchNmb)));

    fieldLabel_ = CnfgLabel(this, "Optional co-ordinates or\n6 or 8 char Maidenhead locator:",
                              wxPoint(280, 240));
    locatorField_ = new wxTextCtrl(this, IdLocator, wxString(), wxPoint(280, 285), wxSize(250, 25));
    ReadLoctrs(folder_, locatorField_);

    // Indexing with the selection relies on a row being selected, which SelectStoredCategory
    // ensures by falling back to row 0.
    if (catgRows_[catgChoice_->GetSelection()].Contains("Multi")) {
        rec_->multiOp = 1;
        BuildNwStat();
        // The station id can be used only while its box is ticked. OnCheckBox applies the same
        // rule when the box is changed.
        if (!nwStatCheck_->GetValue()) {
            stnIdLabel_->Disable();
            stnIdField_->Disable();
        }
    } else {
        rec_->multiOp = 0;
    }
    catgNote_ = CnfgLabel(this, "( All other configuration information is set\n  when the Cabrillo log is output. )",
                            wxPoint(40, 320));
}

void CnfgDialog::BuildQrpDay()
{
    BuildCategoryChoice(ChoiceRows(QPCatgChoices));
    qrpNote_ = CnfgLabel(this, "Add 'QRP' after a '/' if operating QRP", wxPoint(40, 320));
}

// Called both for the first build and at each category change, so it starts by removing the old
// box. The box exists only for a category containing "Both", and users of multiTxCheck_ have to
// allow for null.
void CnfgDialog::BuildTransTasmanMultiTx()
{
    Remove(multiTxCheck_);
    if (catgRows_[catgChoice_->GetSelection()].Contains("Both")) {
        multiTxCheck_ = new wxCheckBox(this, wxID_ANY, "MultiTX", wxPoint(440, 205));
        multiTxCheck_->SetToolTip("Check if multioperator station with two TX.");
        // Starts disabled, since two transmitters make sense only with MultiOp ticked. The callers
        // and OnCheckBox enable it then.
        multiTxCheck_->Disable();
        if (!catgNote_)
            catgNote_ = CnfgLabel(this, "(The 'Category' for log is selected at the\nend of the contest. Logs "
                                    "for several\ncategories can be created and submitted.)",
                                    wxPoint(40, 320));
    } else {
        Remove(catgNote_);
    }
}

void CnfgDialog::BuildTransTasman()
{
    rec_->fndtnLic = 0;
    BuildCategoryChoice(ChoiceRows(TTCatgChoices));
    SelectStoredCategory();
    BuildTransTasmanMultiTx();
    qrpCheck_ = new wxCheckBox(this, wxID_ANY, "QRP", wxPoint(280, 180));
    qrpCheck_->SetToolTip("Check if you are a QRP station.");
    qrpCheck_->SetValue(rec_->qrpStn != 0);
    multiOpCheck_ = new wxCheckBox(this, IdMultiOp, "MultiOp", wxPoint(440, 180));
    multiOpCheck_->SetToolTip("Check if multioperator station with one TX.");
    // The sign of multiOp matters: any value other than 0 ticks MultiOp, but MultiTX needs 1 or
    // more. So -1 ticks MultiOp alone and 1 ticks both.
    if (rec_->multiOp != 0) {
        multiOpCheck_->SetValue(true);
        if (multiTxCheck_) {
            multiTxCheck_->Enable();
            multiTxCheck_->SetValue(rec_->multiOp >= 1);
        }
    }
}

void CnfgDialog::BuildJackFiles()
{
    BuildCategoryChoice(ChoiceRows(JFCatgChoices));
    // Works from the call on screen, not the one in the record, so the options follow what is
    // typed.
    arCall call(callField_ ? callField_->GetValue() : wxString());
    rec_->ownInVK = call.IsVK() ? 1 : 0;
    rec_->ownInVK4 = call.GetVKArea() == "VK4" ? 1 : 0;
    // Outside the VK4 area no shires controls are made, and shiresField_ and shiresButton_ stay
    // null.
    if (rec_->ownInVK4 != 1)
        return;
    fieldLabel_ = CnfgLabel(this, "Shires activated, separate by commas:\n(Click on SelShires to select shires.)",
                              wxPoint(280, 160));
    shiresField_ = new wxTextCtrl(this, IdShires, wxString(), wxPoint(280, 205), wxSize(250, 25));
    shiresButton_ = new wxButton(this, IdShiresButton, "Select Shires", wxPoint(280, 240), wxSize(140, 30));
    FillShiresField(false);
}

void CnfgDialog::BuildHarryAngel()
{
    BuildCategoryChoice(ChoiceRows(HACatgChoices));
}

void CnfgDialog::OnContestChoice(wxCommandEvent&)
{
    int sel = contestChoice_->GetSelection();
    if (sel < 0)
        return;
    contestText_ = contestRows_[sel];
    contestCode_ = ContestCodeOf(contestText_);
    wxCommandEvent ev(wxEVT_CHOICE, IdContest);
    // Names the contest choice as the source, so the category choice is not spared and is made
    // again for the new contest.
    ev.SetEventObject(contestChoice_);
    OnContest(ev);
}

// How much is rebuilt depends on the contest: the MultiTX box alone, the whole area through
// OnContest, or just the mode and power radios. Contests not tested here need no change on screen.
void CnfgDialog::OnCatgChoice(wxCommandEvent&)
{
    if (!catgChoice_ || catgChoice_->GetSelection() < 0)
        return;
    const wxString selected = catgRows_[catgChoice_->GetSelection()];
    if (IsContest(contestText_, 4)) {
        SetFont(Font11Bold);
        BuildTransTasmanMultiTx();
        if (rec_->multiOp != 0 && multiOpCheck_) {
            multiOpCheck_->SetValue(true);
            if (multiTxCheck_) {
                multiTxCheck_->Enable();
                multiTxCheck_->SetValue(rec_->multiOp > 0);
            }
        }
        SetFont(FontDefault);
    } else if (IsContest(contestText_, 2) || IsContest(contestText_, 12) || IsContest(contestText_, 13) ||
               IsContest(contestText_, 16) || IsContest(contestText_, 15) || IsContest(contestText_, 17)) {
        // Written to the record first, because the rebuild takes its selection from there;
        // otherwise the old category would come back.
        SetCnfgText(rec_->catgName, selected);
        // The rebuild shows the record's mode; the mode chosen here stays,
        // with the start date it gives.
        const wxString mode = ModeSelection();
        // Taken before OnContest, which destroys the fields and boxes this reads. The mode is read
        // just above for the same reason.
        const KeptInput kept = KeepInput();
        wxCommandEvent ev(wxEVT_CHOICE, IdContest);
        // Marks the category choice as the source, so that it survives the rebuild it has itself
        // caused.
        ev.SetEventObject(catgChoice_);
        OnContest(ev);
        // The new category may not offer the earlier mode. The search then gives wxNOT_FOUND and
        // the mode from the rebuild stays.
        const int row = modeRadio_ && !mode.empty() ? modeRadio_->FindString(mode, true) : wxNOT_FOUND;
        if (row != wxNOT_FOUND && ModeSelection() != mode) {
            modeRadio_->SetSelection(row);
            // SetSelection on a radio box sends no event, so the handler is called by hand to
            // apply what depends on the mode.
            wxCommandEvent modeEvent(wxEVT_RADIOBOX, modeRadio_->GetId());
            modeEvent.SetEventObject(modeRadio_);
            OnModeRadio(modeEvent);
        }
        // Comes last, so that text the user typed, a start date included, replaces what the
        // rebuild and the mode change filled in.
        PutBackInput(kept);
    } else if (IsContest(contestText_, 21)) {
        SetFont(Font11Bold);
        Remove(powerRadio_);
        Remove(modeRadio_);
        // Only "All Bands" gets a power radio. Its rows depend on the mode just selected: "MIX"
        // takes PowerChoices3 and other modes take PowerChoices2, so the mode radio has to be made
        // first.
        if (selected == "All Bands") {
            MakeModeRadio(ChoiceRows(ModeChoicesCWSSBMix), 6065, CnfgText(rec_->contestMode));
            MakePowerRadio(RadioLabel(modeRadio_) == "MIX" ? ChoiceRows(PowerChoices3) : ChoiceRows(PowerChoices2));
        } else if (selected == "Three Bands") {
            MakeModeRadio(ChoiceRows(ModeChoicesMix), wxID_ANY, wxString());
        } else {
            MakeModeRadio(ChoiceRows(ModeChoicesCWSSB), wxID_ANY, wxString());
        }
        modeRadio_->SetToolTip("Select mode for contest.");
        SetFont(FontDefault);
    } else if (IsContest(contestText_, 18) || IsContest(contestText_, 19)) {
        SetFont(Font11Bold);
        if (selected == "Single Op")
            MakeModeRadio(ChoiceRows(ModeChoicesCWSSBMix), wxID_ANY, CnfgText(rec_->contestMode));
        else
            MakeModeRadio(ChoiceRows(ModeChoicesMix), wxID_ANY, wxString());
        modeRadio_->SetToolTip("Select mode for contest.");
        SetFont(FontDefault);
    }
}

// Keeps boxes that depend on each other in step. Some cases write to rec_ at once, so the record
// can change before Save; cancelling does not store it.
void CnfgDialog::OnCheckBox(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case IdNwStat: {
        bool on = nwStatCheck_ && nwStatCheck_->GetValue();
        rec_->nwStat = on ? 1 : 0;
        if (stnIdLabel_)
            stnIdLabel_->Enable(on);
        if (stnIdField_)
            stnIdField_->Enable(on);
        break;
    }
    case IdMultiOp:
        // MultiTX is absent unless the category contains "Both", and then there is nothing to keep
        // in step.
        if (!multiTxCheck_)
            break;
        if (multiOpCheck_->GetValue()) {
            multiTxCheck_->Enable();
            multiTxCheck_->SetValue(rec_->multiOp > 0);
        } else {
            multiTxCheck_->SetValue(false);
            multiTxCheck_->Disable();
        }
        break;
    case IdClrEntrFlds:
        rec_->clrEntrFlds = event.IsChecked() ? 1 : 0;
        break;
    case 6066: {
        const bool on = multiOpCheck_ && multiOpCheck_->GetValue();
        rec_->multiOp = on ? 1 : 0;
        // Without MultiOp the network box is cleared as well as disabled, so ReadForm cannot pick
        // up a tick the user can no longer change.
        if (nwStatCheck_) {
            if (!on)
                nwStatCheck_->SetValue(false);
            nwStatCheck_->Enable(on);
        }
        if (!on) {
            if (stnIdLabel_)
                stnIdLabel_->Disable();
            if (stnIdField_)
                stnIdField_->Disable();
        }
        break;
    }
    case 6069:
        SetFont(Font11Bold);
        Remove(powerRadio_);
        Remove(modeRadio_);
        Remove(catgChoice_);
        catgRows_.clear();
        // This contest marks MultiOp with -2, not 1. The category choice is removed along with the
        // radios, and BuildPolishModePower is told which set to build.
        rec_->multiOp = multiOpCheck_ && multiOpCheck_->GetValue() ? -2 : 0;
        BuildPolishModePower(rec_->multiOp != 0);
        SetFont(FontDefault);
        break;
    default:
        break;
    }
}

// Applies the entry rule for one field as the user types. The rule is chosen by control id and
// returns whether to ring the bell, whether to rewrite the field, and the new text.
void CnfgDialog::OnEntryText(wxCommandEvent& event)
{
    wxTextCtrl* field = wxDynamicCast(event.GetEventObject(), wxTextCtrl);
    // Skips events that do not come from user input: a field filled by code is not marked as
    // modified.
    if (!field || !field->IsModified())
        return;
    const EntryTextRule rule = ApplyEntryTextRule(event.GetId(), field->GetValue(), rec_->arrlLocn);
    if (rule.bell)
        RingBell();
    if (!rule.write)
        return;
    RewriteTypedText(field, rule.text);
}

wxString CnfgDialog::DefaultStartDate(int code, const wxString& mode, const wxString& given) const
{
    // The leading :: is needed. Without it the name would mean this member function and not the
    // free function that does the work.
    return ::DefaultStartDate(code, mode, given, CurrentCalClock());
}

void CnfgDialog::SetContestPeriods(int code, const wxString& start)
{
    PeriodOptions opt;
    // The category is passed on only when a row is selected and lies within catgRows_; otherwise
    // the option keeps its default.
    if (catgChoice_ && catgChoice_->GetSelection() >= 0 && size_t(catgChoice_->GetSelection()) < catgRows_.size())
        opt.category = catgRows_[catgChoice_->GetSelection()];
    opt.utcMonth = CurrentCalClock().utc.month;
    ::SetContestPeriods(*rec_, code, start, opt);
    ContestTimeMsg.clear();
}

// Copies the controls into a plain form, so that saving does not depend on windows. Controls the
// contest lacks are skipped, and their form members keep their defaults.
void CnfgDialog::ReadForm(CnfgForm& form) const
{
    form.folder = folder_;
    form.contestText = contestText_;
    form.contestCode = contestCode_;
    // The one control read without a null test. It exists whenever DoCnfg got past reading the
    // record, and OnButtonSave returns early when it did not.
    form.ownCall = callField_->GetValue();
    if (catgChoice_) {
        int sel = catgChoice_->GetSelection();
        // Taken from catgRows_ by index, with an empty category if nothing is selected.
        form.category = sel >= 0 && size_t(sel) < catgRows_.size() ? catgRows_[sel] : wxString();
    }
    if (exchNmbField_) {
        form.exchNmb = exchNmbField_->GetValue();
        form.exchIsCqZone = exchIsCqZone_;
    }
    if (startDateField_)
        form.startDate = startDateField_->GetValue();
    if (locatorField_)
        form.locator = locatorField_->GetValue();
    if (shiresField_)
        form.shires = shiresField_->GetValue();
    if (multiOpCheck_)
        form.multiOp = multiOpCheck_->GetValue();
    if (multiTxCheck_)
        form.multiTx = multiTxCheck_->GetValue();
    if (qrpCheck_)
        form.qrp = qrpCheck_->GetValue();
    if (nwStatCheck_)
        form.nwStat = nwStatCheck_->GetValue();
    if (stnIdField_)
        form.nwStnId = stnIdField_->GetValue();
    if (postContestCheck_)
        form.postContest = postContestCheck_->GetValue();
    form.homeCountry = homeCountry_;
    if (ctryChoice_)
        form.countryChoice = ctryChoice_->GetSelection();
    // Records that a country control exists apart from its text, so an empty country can be told
    // from a contest that shows none.
    form.shownCountryPresent = ctryChoice_ || ctryText_;
    form.shownCountry = CountryShown();
    if (branchChoice_) {
        form.branchRow = branchChoice_->GetSelection();
        form.branch = branchChoice_->GetStringSelection();
    }
    if (stateField_)
        form.state = stateField_->GetValue();
    if (oblastField_)
        form.oblast = oblastField_->GetValue();
    if (provinceChoice_)
        form.province = provinceChoice_->GetStringSelection();
    if (ituField_)
        form.ituZone = ituField_->GetValue();
    if (divRadio_)
        form.division = divRadio_->GetSelection();
    if (stationChoice_)
        form.station = stationChoice_->GetSelection();
    if (modeRadio_)
        form.mode = RadioLabel(modeRadio_);
    if (powerRadio_)
        form.power = RadioLabel(powerRadio_);
    if (vk6Check_)
        form.vk6 = vk6Check_->GetValue();
}

void CnfgDialog::FocusField(CnfgField field)
{
    wxWindow* w = nullptr;
    switch (field) {
    case CnfgField::ContestChoice: w = contestChoice_; break;
    case CnfgField::CategoryChoice: w = catgChoice_; break;
    case CnfgField::OwnCall: w = callField_; break;
    case CnfgField::ExchNmb: w = exchNmbField_; break;
    case CnfgField::StartDate: w = startDateField_; break;
    case CnfgField::Locator: w = locatorField_; break;
    case CnfgField::Shires: w = shiresField_; break;
    case CnfgField::Folder: w = folderButton_; break;
    case CnfgField::CountryChoice: w = ctryChoice_; break;
    case CnfgField::BranchChoice: w = branchChoice_; break;
    case CnfgField::StateField: w = stateField_; break;
    case CnfgField::OblastField: w = oblastField_; break;
    case CnfgField::ProvinceChoice: w = provinceChoice_; break;
    case CnfgField::None: break;
    }
    // The field named may not exist for the present contest; the focus then stays where it is.
    if (w)
        w->SetFocus();
}

// Saves and closes with RetSaved. If the save is turned down, the dialog stays open with its input
// intact and the focus moves to the field the result names.
void CnfgDialog::OnButtonSave(wxCommandEvent&)
{
    if (readRefused_)
        return;
    CnfgForm form;
    ReadForm(form);
    CnfgSaveResult r;
    {
        wxBusyCursor busy;
        // The inner block ends the busy cursor as soon as the save returns, before the dialog
        // closes or the focus moves.
        r = SaveCnfg(form, *rec_, CurrentCalClock().utc.month);
    }
    if (r.status == CnfgSaveStatus::Saved) {
        if (IsModal())
            EndModal(RetSaved);
        else
            SetReturnCode(RetSaved);
        return;
    }
    FocusField(r.focus);
}

// Checks and stores a folder, then ends the dialog so it can be opened again on it. Returns false,
// with this dialog still open and the stored path unchanged, if the folder is in use, its revision
// check fails or it cannot be created.
bool CnfgDialog::SelectFolder(const wxString& chosen)
{
    wxString path = TrimRight(chosen);
    // Drops trailing slashes but keeps the root: "/logs/vhf//" becomes "/logs/vhf", while "/"
    // stays as it is.
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    // Its tables are refused to this copy while another copy has them.
    if (FolderHeldElsewhere(path)) {
        ShowMessage(FolderInUseMessage(path, FolderInUseWhere::InConfiguration), ConfigErrorCaption, wxOK | wxICON_ERROR, this);
        return false;
    }
    DBChk check(path);
    if (!check.CheckRevision())
        return false;
    // A folder named in the chooser but not made yet is made now, so it can be configured.
    if (!wxDirExists(path) && !file4::makeDirs(std::string(path.fn_str()))) {
        ShowMessage("Could not create the contest folder  " + path + "  !!", CreateFolderCaption,
                    wxOK | wxICON_ERROR, this);
        return false;
    }
    // DoCnfg reads its folder from this key, so the path has to be written before the dialog ends
    // with RetReopen.
    if (ConfigStore) {
        ConfigStore->Write("/Select/dbPath", path);
        ConfigStore->Flush();
    }
    // Taken after the checks, so a refused folder leaves nothing behind, and before the dialog
    // ends, while the fields still exist. It is tagged with the old folder_, which PutBackInput
    // compares with the new one.
    CarriedInput() = KeepInput();
    if (IsModal())
        EndModal(RetReopen);
    else
        SetReturnCode(RetReopen);
    return true;
}

void CnfgDialog::OnButtonSelFldr(wxCommandEvent&)
{
    const wxString cwd = wxGetCwd();
    const wxString start = !folder_.empty() && wxDirExists(folder_) ? folder_ : cwd;
    TeskDirDialog chooser(this, "Select Contest Folder", start, wxDD_DEFAULT_STYLE, wxDefaultPosition,
                        wxDefaultSize, "wxDirCtrl");
    int rc = chooser.ShowModal();
    // Restores the working directory in case the chooser moved it, before SelectFolder resolves
    // any path. It is restored once more after that call.
    wxSetWorkingDirectory(cwd);
    if (rc == wxID_OK)
        SelectFolder(chooser.GetPath());
    wxSetWorkingDirectory(cwd);
}

void CnfgDialog::OnButtonLoctrs(wxCommandEvent&)
{
    GetLoctrDialog dlg(this);
    dlg.DoGetLoctr();
    // Only this result closes the configuration dialog too; with any other it stays open as it
    // was.
    if (dlg.ShowModal() == RetReopen)
        EndModal(RetReopen);
}

void CnfgDialog::OnButtonShires(wxCommandEvent&)
{
    if (!RunShirePicker || !shiresField_)
        return;
    const bool vkShires = IsContest(contestText_, IndexOf(ContestCode::VS));
    // Gives 32 only for the VS contest with stnLocn 0. VS with another location gives 64, and so
    // does Jack Files whatever its location.
    const int mode = !vkShires || rec_->stnLocn != 0 ? 64 : 32;
    const wxString contest = vkShires ? contestText_ : ContestNames[IndexOf(ContestCode::JF)];
    if (RunShirePicker(this, folder_, mode, shiresField_->GetValue(), callField_->GetValue(), contest) != RetReopen)
        return;
    wxString picked;
    if (!ReadPickedShires(folder_, &picked))
        return;
    const wxString catg = catgChoice_ ? catgChoice_->GetStringSelection() : wxString();
    // The last argument is true only for the VS contest outside the Rover categories. ChangeValue
    // sends no text event, so the merged text does not go through OnEntryText.
    shiresField_->ChangeValue(MergePickedShires(shiresField_->GetValue(), picked, vkShires && !catg.Contains("Rover")));
    RememberedShires = shiresField_->GetValue();
}

void CnfgDialog::OnButtonHelp(wxCommandEvent&)
{
    ShowHelp();
}

void CnfgDialog::OnButtonCancel(wxCommandEvent&)
{
    EndModal(RetCancel);
}

// Closing the window counts as Cancel when it is modal. Otherwise the dialog is only hidden and
// the object goes on existing.
void CnfgDialog::OnClose(wxCloseEvent&)
{
    if (IsModal())
        EndModal(RetCancel);
    else
        Hide();
}
