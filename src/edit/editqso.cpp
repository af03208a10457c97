/*
 * Runs the dialog that edits or deletes one contact of the log. InitEdit reads the record, makes
 * the common controls and lets the contest's own Init method add the rest, all while the log is
 * open. On save, OnButtonSave checks the common entry and passes to the contest's save method,
 * which checks what was received and gives Rewrite a callback that changes the record. contest_,
 * taken once in InitEdit, steers both the layout and the save, so their two switches must agree.
 * Controls a contest lacks are not made, so shared code tests their pointers first. The opener
 * learns the result from the EndModal code.
 */
#include "edit/editqso.h"

#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/typedtext.h"
#include "app/kvtextctrl_rules.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "config/pickers.h"
#include "edit/editqso_dx_rules.h"
#include "edit/editqso_typing_rules.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/cdist.h"
#include "store/dxccdb.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "store/reftable.h"

using editqso::Field;

namespace {

const char* const kCaption = "Save Verification.";
const char* const kBusy = "Please wait, recalculating score...";

// Values of contest_, used as switch cases and, in the saves, as the rescore code given to
// Rewrite. Some tests below use plain numbers for the same contests: the 8 that picks the LOCAL
// heading is kAJ.
constexpr int kNF = 1;
constexpr int kJM = 9;
constexpr int kRD = 2;
constexpr int kQP = 3;
constexpr int kHA = 6;
constexpr int kWT = 7;
constexpr int kAJ = 8;
constexpr int kSL = 27;

}  // namespace

// ---- srTextCtrl ---------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(srTextCtrl, wxTextCtrl)
    EVT_CHAR(srTextCtrl::OnChar)
wxEND_EVENT_TABLE()

srTextCtrl::srTextCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxTextCtrl(parent, id, wxString(), pos, size, 0, wxDefaultValidator, "text")
{
}

// digitsOnly is set field by field by the layouts. While it is zero the key rule is not asked at
// all, so the call sign field takes every key.
void srTextCtrl::OnChar(wxKeyEvent& event)
{
    // Alt with a letter is a button's mnemonic ("Alt+S" for Save QSO), not a
    // typed character: the toolkit gives it to the focused field first.
    if (!digitsOnly || DigitsOnlyKeyPasses(event.GetKeyCode(), event.GetModifiers())) {
        // Skip hands the key on to the text control, which then inserts it. A key that is not
        // skipped never reaches the text.
        event.Skip();
        return;
    }
    RingBell();
}

// ---- EditDialog ---------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(EditDialog, TeskDialog)
    EVT_TEXT(IdCall, EditDialog::OnCallSign)
    EVT_TEXT(IdRptSent, EditDialog::OnRptSent)
    EVT_TEXT(IdRptRcvd, EditDialog::OnRptRcvd)
    EVT_TEXT(IdNmbRcvd, EditDialog::OnNmbRcvd)
    EVT_TEXT(IdName, EditDialog::OnName)
    EVT_BUTTON(IdSave, EditDialog::OnButtonSave)
    EVT_BUTTON(IdCancel, EditDialog::OnButtonCancel)
    EVT_BUTTON(IdDelete, EditDialog::OnButtonDelet)
    EVT_BUTTON(IdPrefix, EditDialog::OnButtonPrefix)
    EVT_CLOSE(EditDialog::OnClose)
wxEND_EVENT_TABLE()

EditDialog::EditDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Edit  QSO", wxDefaultPosition, wxSize(640, 400),
                 wxDEFAULT_DIALOG_STYLE, "edit.htm")
{
    // The size given to the base class counts the frame and caption. The controls sit at fixed
    // positions, so the inner area is set to 640 x 400 here, and centring comes after because the
    // outer size has changed.
    SetClientSize(640, 400);
    Centre(wxBOTH);
}

// Must succeed once before ShowModal. It returns false when the text is not a number or the record
// cannot be reached, with no control made. Each way out closes the log, so whatever the controls
// need from the record has to be read before that.
bool EditDialog::InitEdit(wxString recNoText, wxString catg)
{
    // A copy is kept so that the layout and the later save work for the same contest.
    contest_ = ContestIndex;
    catgText = catg;
    if (!recNoText.ToLong(&recNo) || !editqso::GoToLiveRecord(DbPath, recNo, "EditDialog::InitEdit")) {
        CloseLogDB();
        return false;
    }
    // The layouts read FldNmbRcvd and FldNmbSent straight from the current record, so the log must
    // stay open and on this record until the contest's Init method has run.
    d4tagSelect(LogTable, TagTime.handle());
    d4go(LogTable, recNo);
    long firstSerial = 0;
    // firstSerial stays 0 for a single operator. For several operators it goes into the neighbour
    // rule further down.
    if (CurCnfgRec.multiOp != 0) {
        SetTitle("Edit  QSO  -  Multi-Operator");
        firstSerial = editqso::FirstSerialOnBand(recNo);
    }
    const ContactRecord rec = ReadContact();
    // Set before the layouts run: they select these values in the lists, and ChosenBand and
    // ChosenMode fall back on them when a list has no selection.
    storedBand_ = rec.Band;
    storedMode_ = rec.Mode;

    // New controls inherit the dialog's font when they are created, so each SetFont call in this
    // method decides the font of the controls made after it. Moving a control across such a call
    // changes its look.
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, "Freq(kHz): (or", wxPoint(20, 20));
    new wxStaticText(this, wxID_ANY, "add M or G sufx)", wxPoint(20, 40));
    new wxStaticText(this, wxID_ANY, "Band:", wxPoint(20, 90));
    new wxStaticText(this, wxID_ANY, "Mode:", wxPoint(20, 140));
    new wxStaticText(this, wxID_ANY, "Call Sign:", wxPoint(20, 210));
    new wxStaticText(this, wxID_ANY, "Sent:", wxPoint(160, 190));
    new wxStaticText(this, wxID_ANY, "Rcvd:", wxPoint(250, 190));

    callText = new srTextCtrl(this, IdCall, wxPoint(20, 230), wxSize(110, 25));
    if (Font11SlashedZero.IsOk())
        callText->SetFont(Font11SlashedZero);
    // ChangeValue raises no text event. SetValue would run OnCallSign here, before the rest of the
    // dialog exists.
    callText->ChangeValue(TrimRight(rec.callSign));
    callText->SetToolTip("Callsign to edit.");
    // Contest 1 gets no report fields here, which is why OnButtonSave and CommonWrites test both
    // pointers.
    if (contest_ != 1) {
        rptSentText = new srTextCtrl(this, IdRptSent, wxPoint(145, 230), wxSize(30, 25));
        rptSentText->ChangeValue(TrimRight(rec.rptSent));
        rptSentText->digitsOnly = 1;
        rptSentText->SetToolTip("Sent signal report to edit. (Serial number cannot be edited.)");
        rptRcvdText = new srTextCtrl(this, IdRptRcvd, wxPoint(235, 230), wxSize(30, 25));
        rptRcvdText->ChangeValue(TrimRight(rec.rptRcvd));
        rptRcvdText->digitsOnly = 1;
        rptRcvdText->SetToolTip("Received signal report to edit.");
    }
    nameText = new wxTextCtrl(this, IdName, wxString(), wxPoint(355, 230), wxSize(120, 25));
    nameText->ChangeValue(TrimRight(rec.Name));
    nameText->SetToolTip("Name/comment to edit.");
    SetFont(FontDefault);
    wxString freq = rec.Freq;
    // Trim works on one end per call: true takes blanks from the right, false from the left.
    freq.Trim(true).Trim(false);
    freqText = new wxTextCtrl(this, wxID_ANY, freq, wxPoint(20, 60), wxSize(100, 20));
    freqText->SetToolTip("Freq. must be in the selected band.");

    // Each layout adds its band and mode lists and its own fields. A contest added here also needs
    // its case in OnButtonSave, or its Save button would check the entry and then store nothing.
    switch (contest_) {
    case kRD: InitRDEdit(); break;
    case kQP: InitQPEdit(); break;
    case kHA: InitHAEdit(); break;
    case kWT: InitWTEdit(); break;
    case kAJ: InitAJEdit(); break;
    case kSL: InitSLEdit(); break;
    case kNF: InitNFEdit(); break;
    case 4: InitTTEdit(); break;   // VK/trans-Tasman
    case 5: InitJFEdit(); break;   // Jack Files
    case 12: InitVSEdit(); break;   // VK Shires
    case kJM: InitJMEdit(); break;
    case 10: InitRHEdit(); break;
    case 11: InitVUEdit(); break;
    case 13: case 15: case 16: case 19: case 20: InitDXEdit(); break;   // the DX contests
    case 17: case 18: InitAREdit(); break;   // ARRL International DX, ARRL 10-Meter
    case 21: case 22: InitSPUAEdit(); break;   // Polish DX, Russian DX
    case 23: InitDXEdit(); break;                                          // All Asian DX
    case 14: case 26: InitALWAEdit(); break;   // ALARA, WARO Thelma Souper
    case 24: InitMEEdit(); break;              // NZART Memorial
    case 25: InitJWEdit(); break;              // Jock White Field Day
    default:
        // A contest without its layout yet: the common fields only; Esc and
        // the close box still end the dialog.
        OrderTabs();
        // This early return has to close the log itself. The date, time, button and message
        // controls are not made on this path.
        CloseLogDB();
        return true;
    }

    SetFont(Font11Bold);
    const wxString group = contest_ == 8    ? " Date / Time (LOCAL) "
                           : contest_ == kSL ? " Date / Start / End (UTC) "
                                             : " Date / Time  (UTC) ";
    // The box is wider for kSL because of the third field: end time runs from x 385 to 475 and the
    // box ends at 145 + 340 = 485. Otherwise time ends at 370 and the box at 145 + 240 = 385.
    new wxStaticBox(this, wxID_ANY, group, wxPoint(145, 60), wxSize(contest_ == kSL ? 340 : 240, 120));
    SetFont(Font13Bold);
    dateText = new wxTextCtrl(this, wxID_ANY, editqso::DateForDialog(rec.zDate), wxPoint(160, 110),
                              wxSize(105, 25));
    timeText = new wxTextCtrl(this, wxID_ANY, TrimRight(rec.zTime), wxPoint(280, 110), wxSize(90, 25));
    // For kSL the end time is held in nPref, and OnSLButtonSave writes it back there.
    if (contest_ == kSL)
        endTimeText =
            new wxTextCtrl(this, wxID_ANY, TrimRight(rec.nPref), wxPoint(385, 110), wxSize(90, 25));
    SetFont(FontDefault);
    // kSL looks for no neighbours and shows none. For the other contests the two times found here
    // go to CheckCommon when the user saves.
    if (contest_ != kSL) {
        editqso::NeighbourRule rule;
        rule.multiOp = CurCnfgRec.multiOp != 0;
        rule.firstSerial = firstSerial;
        // Only contests 2 and 14 can use the range rule, and only when the setup has a range mode.
        rule.range = (contest_ == 2 || contest_ == 14) && CurCnfgRec.rangeMode != 0;
        // The category must begin with H, a blank and F: "H F" at the start gives true, "HF" gives
        // false.
        rule.hfRange = catgText.Left(3) == "H F";
        const editqso::Neighbours n = editqso::FindNeighbours(recNo, rule);
        prevTime = n.prev.seconds;
        nextTime = n.next.seconds;
        neighbourUnknown = n.neighbourUnknown;
        // Draws one neighbour line. The previous contact goes at y 85 and the next at y 150, above
        // and below the date and time fields, which take y 110 to 135.
        auto show = [this](const editqso::Neighbour& nb, int y, const char* none, const char* unknown,
                           const char* label) {
            if (nb.kind == editqso::Neighbour::None) {
                new wxStaticText(this, wxID_ANY, none, wxPoint(170, y));
            } else if (nb.kind == editqso::Neighbour::Unknown) {
                new wxStaticText(this, wxID_ANY, unknown, wxPoint(170, y));
            } else {
                new wxStaticText(this, wxID_ANY, label + nb.date, wxPoint(170, y));
                new wxStaticText(this, wxID_ANY, nb.time, wxPoint(290, y));
            }
        };
        show(n.prev, 85, "No earlier contact", "Prev:  Unknown (use this time)", "Prev: ");
        show(n.next, 150, "No later contact", "Next:  Unknown (Use above time)", "Next: ");
    }

    SetFont(Font11Bold);
    deleteButton = new wxButton(this, IdDelete, "&Delete", wxPoint(65, 310), wxSize(90, 40));
    deleteButton->SetToolTip("Press to delete QSO information. CAUTION: No undo!");
    saveButton = new wxButton(this, IdSave, "&Save QSO", wxPoint(250, 300), wxSize(100, 60));
    saveButton->SetToolTip("Press to save edited QSO information.");
    cancelButton = new wxButton(this, IdCancel, "&Cancel", wxPoint(440, 300), wxSize(100, 60));
    cancelButton->SetToolTip("Press to exit without changing QSO information.");
    // Enter acts on the default button, so pressing it does not save.
    cancelButton->SetDefault();
    // The DX contests offer to add a prefix to the country list when the list
    // can be used (Polish DX keeps its own country choice).
    if (contest_ >= 13 && contest_ <= 23 && contest_ != 21) {
        // Made only to ask whether the country list can be used; it is gone at the end of this
        // block. The test above lets through contests 13 to 23 except 21, so 24 to 27 get no
        // button.
        DXCCDB dxcc(false, "EditDialog::InitEdit");
        if (dxcc.IsReady())
            addPrefixButton = new wxButton(this, IdPrefix, "Add Prefix", wxPoint(300, 20), wxSize(100, 40));
    }
    SetFont(Font10Bold);
    msgText = new wxStaticText(this, wxID_ANY, wxString(), wxPoint(170, 280));
    // Has to follow the last field: OrderTabs passes over a field whose control does not exist
    // yet.
    OrderTabs();
    callText->SetFocus();
    SetFont(FontDefault);
    // The dialog runs with the log closed. Rewrite and OnButtonDelet therefore work from DbPath
    // and recNo, not from an open position in the log.
    CloseLogDB();
    return true;
}

namespace {

// The choice is a child of parent, which destroys it, so callers keep the pointer but must not
// delete it.
wxChoice* NewChoice(wxWindow* parent, const wxPoint& pos, const wxArrayString& items,
                    const wxString& selected, const wxString& hint)
{
    auto* c = new wxChoice(parent, wxID_ANY, pos, wxSize(100, 40), items);
    // A stored value not in the list leaves the choice without a selection.
    c->SetStringSelection(selected);
    c->SetToolTip(hint);
    return c;
}

// Copies the first n entries, so n must not exceed the length of the array. The band tables bring
// their own Count constant for this.
wxArrayString Items(const wxString* list, int n)
{
    wxArrayString a;
    for (int i = 0; i < n; ++i)
        a.Add(list[i]);
    return a;
}

}  // namespace

void EditDialog::InitRDEdit()
{
    bandChoice = NewChoice(this, wxPoint(20, 110), Items(HFVHFBands21, HFVHFBands21Count), storedBand_,
                           "Select revised band.");
    // The modes on offer depend on the contest mode in the setup, so a stored mode from another
    // setting may find no match and leave the list without a selection.
    modeChoice = NewChoice(this, wxPoint(20, 160), editqso::RDModes(CnfgText(CurCnfgRec.contestMode)),
                           storedMode_, "Select revised mode.");
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, "Rpt    Exg", wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, "Rpt    Exg", wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, "Loctn+Name:", wxPoint(355, 210));
    // The number sent comes from the setup, not from the record, and is shown as plain text that
    // cannot be edited.
    new wxStaticText(this, wxID_ANY, editqso::SpacedNumber(CurCnfgRec.exchNmb), wxPoint(185, 233));
    nmbRcvdText = new srTextCtrl(this, IdNmbRcvd, wxPoint(275, 230), wxSize(65, 25));
    nmbRcvdText->SetToolTip("Received serial number to edit, 3 digits max");
    // Read from the current record, so this must run before InitEdit closes the log.
    nmbRcvdText->ChangeValue(FieldTrim(FldNmbRcvd));
    nmbRcvdText->digitsOnly = 1;
}

void EditDialog::InitWTEdit()
{
    bandChoice = NewChoice(this, wxPoint(20, 110), Items(Band80m, Band80mCount), storedBand_, wxString());
    // Modes are held three characters wide, with a trailing blank in "AM ". The selection matches
    // the whole text, so "AM" without the blank would not be found. The list is built on first use
    // and then kept.
    static const wxArrayString modes = [] {
        wxArrayString a;
        for (const char* m : {"SSB", "DSB", "AM "})
            a.Add(m);
        return a;
    }();
    modeChoice = NewChoice(this, wxPoint(20, 160), modes, storedMode_, "Select revised mode.");
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, "Rpt  ", wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, "Rpt  ", wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, "Name:", wxPoint(355, 210));
}

void EditDialog::InitAJEdit()
{
    // Band names are padded to six characters, as in "  6 m " and " 70 cm". The stored band is
    // matched against them whole, so the blanks count.
    const wxString bands[] = {"  6 m ", "  2 m ", " 70 cm", " 23 cm"};
    bandChoice = NewChoice(this, wxPoint(20, 110), Items(bands, 4), storedBand_, "Select revised band.");
    static const wxArrayString modes = [] {
        wxArrayString a;
        a.Add("SSB");
        a.Add("FM ");
        return a;
    }();
    modeChoice = NewChoice(this, wxPoint(20, 160), modes, storedMode_, "Select revised mode.");
    SerialFields("Loctn+Name:");
}

// Shared by the layouts that exchange serial numbers. It reads the current record, so the log must
// be open. The sent number is text only: the record's own serial, or sentLabel when the caller
// gives one.
void EditDialog::SerialFields(const wxString& nameHeading, const wxString& sentLabel)
{
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, "Rpt    Nbr", wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, "Rpt    Nbr", wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, nameHeading, wxPoint(355, 210));
    new wxStaticText(this, wxID_ANY, sentLabel.empty() ? editqso::SpacedNumber(FldNmbSent.getLong()) : sentLabel,
                     wxPoint(185, 233));
    // The box exists only with manual date and time entry, so Rewrite tests the pointer before it
    // asks about new serial numbers.
    if (ManualDTime)
        reSeqCheck = new wxCheckBox(this, wxID_ANY, "Re-Sequence Sent Serial Nos", wxPoint(190, 270));
    nmbRcvdText = new srTextCtrl(this, IdNmbRcvd, wxPoint(275, 230), wxSize(65, 25));
    nmbRcvdText->SetToolTip("Received serial number to edit, 3 digits max");
    nmbRcvdText->ChangeValue(FieldTrim(FldNmbRcvd));
    nmbRcvdText->digitsOnly = 1;
}

void EditDialog::InitQPEdit()
{
    bandChoice = NewChoice(this, wxPoint(20, 110), Items(HFBands3, HFBands3Count), storedBand_,
                           "Select revised band.");
    // The list depends on catgText, which InitEdit sets before any layout runs.
    modeChoice = NewChoice(this, wxPoint(20, 160), editqso::QPModes(catgText), storedMode_,
                           "Select revised mode.");
    SerialFields("Loctn+Name:");
}

void EditDialog::InitHAEdit()
{
    // One band, selected whatever the record holds: the save stores 80 m.
    bandChoice = NewChoice(this, wxPoint(20, 110), Items(Band80m, Band80mCount), Band80m[0],
                           "Operation band.");
    modeChoice = NewChoice(this, wxPoint(20, 160), editqso::HAModes(catgText), storedMode_,
                           "Select revised mode.");
    SerialFields("Cmnt/Name:");
}

// This layout has reports but no number field, so nmbRcvdText is not made and PutPickedCode does
// nothing.
void EditDialog::InitSLEdit()
{
    bandChoice = NewChoice(this, wxPoint(20, 110), Items(BandNames24, BandNames24Count), storedBand_,
                           "Select revised band.");
    static const wxArrayString modes = [] {
        wxArrayString a;
        for (const char* m : {"CW ", "SSB", "AM ", "FM ", "DIG"})
            a.Add(m);
        return a;
    }();
    modeChoice = NewChoice(this, wxPoint(20, 160), modes, storedMode_, "Select revised mode.");
    SetFont(Font11Bold);
    new wxStaticText(this, wxID_ANY, "RS(T)", wxPoint(145, 210));
    new wxStaticText(this, wxID_ANY, "RS(T)", wxPoint(235, 210));
    new wxStaticText(this, wxID_ANY, "Comment:", wxPoint(355, 210));
}

// Without a list or a selection the stored band is returned. A band that the list does not offer
// therefore survives a save unless the user picks another.
wxString EditDialog::ChosenBand() const
{
    return bandChoice && bandChoice->GetSelection() != wxNOT_FOUND ? bandChoice->GetStringSelection()
                                                                   : storedBand_;
}

// Same fallback as ChosenBand. The report handlers also ask it while the user types, so it must
// give a mode even when nothing is selected.
wxString EditDialog::ChosenMode() const
{
    return modeChoice && modeChoice->GetSelection() != wxNOT_FOUND ? modeChoice->GetStringSelection()
                                                                   : storedMode_;
}

// The link between the rules, which name a field by its Field value, and the controls. The result
// is null for a field that this contest's layout does not have, so callers must test it.
wxWindow* EditDialog::FieldWindow(Field f) const
{
    wxWindow* w = nullptr;
    switch (f) {
    case Field::Date: w = dateText; break;
    case Field::Time: w = timeText; break;
    case Field::EndTime: w = endTimeText; break;
    case Field::Freq: w = freqText; break;
    case Field::Band: w = bandChoice; break;
    case Field::Mode: w = modeChoice; break;
    case Field::Call: w = callText; break;
    case Field::RptSent: w = rptSentText; break;
    case Field::RptRcvd: w = rptRcvdText; break;
    case Field::NmbRcvd: w = nmbRcvdText; break;
    case Field::SentSfx: w = sentSfxText; break;
    case Field::Name: w = nameText; break;
    case Field::Loctr: w = loctrChoice; break;
    default: break;
    }
    return w;
}

void EditDialog::Focus(Field f)
{
    if (wxWindow* w = FieldWindow(f))
        w->SetFocus();
}

// Chains the existing controls in the order given by TabOrder. For a missing field, previous stays
// at the last control placed, so the next one found goes right after that and the chain holds.
void EditDialog::OrderTabs()
{
    wxWindow* previous = nullptr;
    for (Field f : editqso::TabOrder()) {
        wxWindow* w = FieldWindow(f);
        if (!w)
            continue;
        // Only the first control found goes to the front. The list of children is not empty here,
        // since InitEdit makes its labels before it calls this, so GetFirst can be used without a
        // test.
        if (previous) {
            w->MoveAfterInTabOrder(previous);
        } else if (wxWindow* first = GetChildren().GetFirst()->GetData(); first != w) {
            w->MoveBeforeInTabOrder(first);
        }
        previous = w;
    }
}

// The message is modal, so the focus is set after it closes and the user comes back to the field
// to correct. The dialog stays open.
void EditDialog::Refuse(const editqso::Refusal& r)
{
    ShowMessage(r.message, kCaption, wxOK);
    Focus(r.focus);
}

void EditDialog::OnButtonSave(wxCommandEvent&)
{
    const ClosingStep closing(this);
    if (msgText)
        msgText->SetLabel(wxString());
    // Controls that the layout lacks go in as empty text, and contest tells the check which rules
    // to use.
    editqso::CommonEntry e;
    e.contest = contest_;
    e.date = dateText ? dateText->GetValue() : wxString();
    e.time = timeText ? timeText->GetValue() : wxString();
    e.endTime = endTimeText ? endTimeText->GetValue() : wxString();
    e.freq = freqText->GetValue();
    e.band = ChosenBand();
    e.mode = ChosenMode();
    e.call = callText->GetValue();
    e.rptSent = rptSentText ? rptSentText->GetValue() : wxString();
    e.prevTime = prevTime;
    e.nextTime = nextTime;
    e.neighbourUnknown = neighbourUnknown;
    // CheckCommon puts its questions through this callback and gets true for Yes, so the rules
    // themselves need no window.
    const editqso::CommonResult r = editqso::CheckCommon(e, [](const wxString& text, bool icon) {
        return ShowMessage(text, kCaption, wxYES_NO | (icon ? wxICON_QUESTION : 0)) == wxYES;
    });
    // Kept for CommonWrites, which stores EditFreq when the contest's save runs.
    EditFreq = r.freqKHz;
    editTime = r.editTime;
    // A corrected report goes back into the field even if the entry is refused below. CommonWrites
    // later reads the field, so without this the uncorrected text would be stored.
    if (r.rptSentChanged && rptSentText)
        rptSentText->ChangeValue(r.rptSent);
    // A No to a question is not an error: no message is shown, and the user is put back in the
    // time field.
    if (r.answeredNo) {
        Focus(Field::Time);
        return;
    }
    if (r.refusal.Refused()) {
        Refuse(r.refusal);
        return;
    }
    // Set only once the entry has passed, and before the switch, because CommonWrites stores it.
    zDate_ = r.zDate;
    switch (contest_) {
    case kRD: OnRDButtonSave(); break;
    case kQP: OnQPButtonSave(); break;
    case kHA: OnHAButtonSave(); break;
    case kWT: OnWTButtonSave(); break;
    case kAJ: OnAJButtonSave(); break;
    case kSL: OnSLButtonSave(); break;
    case kNF: OnNFButtonSave(); break;
    case 4: OnTTButtonSave(); break;   // VK/trans-Tasman
    case 5: OnJFButtonSave(); break;   // Jack Files
    case 12: OnVSButtonSave(); break;   // VK Shires
    case kJM: OnJMButtonSave(); break;
    case 10: OnVHFButtonSave(ContestCode::RH); break;
    case 11: OnVHFButtonSave(ContestCode::VU); break;
    case 13: case 15: case 16: case 19: case 20: OnDXButtonSave(); break;   // the DX contests
    case 17: case 18: OnARButtonSave(); break;
    case 21: case 22: OnSPUAButtonSave(); break;
    case 23: OnDXButtonSave(); break;                                          // All Asian DX
    case 14: case 26: OnALWAButtonSave(); break;
    case 24: OnMEButtonSave(); break;
    case 25: OnJWButtonSave(); break;
    default: break;
    }
}

// Relies on EditFreq and zDate_ from OnButtonSave, so it may run only after the common check.
// Reports are stored as the fields show them; a contest's save that has its own checked value must
// write it after this call.
void EditDialog::CommonWrites(ContactRecord& rec) const
{
    rec.Band = ChosenBand();
    // Derived from the band just set, so the two fields always change together.
    rec.IBand = BandToMHz(rec.Band);
    // A frequency of zero or less is stored as blank: 7100 gives "7100", 0 gives an empty field.
    rec.Freq = EditFreq > 0 ? wxString::Format("%ld", EditFreq) : wxString();
    rec.Mode = ChosenMode();
    rec.zDate = zDate_;
    rec.zTime = TrimRight(timeText->GetValue());
    // Both signs come from the same arCall, so the base sign always belongs to the call stored
    // with it.
    const arCall call(callText->GetValue());
    rec.callSign = call.GetCallSign();
    rec.baseSign = call.GetBaseSign();
    if (rptSentText)
        rec.rptSent = rptSentText->GetValue();
    if (rptRcvdText)
        rec.rptRcvd = rptRcvdText->GetValue();
    rec.Name = nameText->GetValue();
}

// Shared end of the contests' saves. change receives the stored record and alters only what the
// edit covers. A negative rescoreCode, as kSL passes, shows no notice about recalculating.
void EditDialog::Rewrite(int rescoreCode, const std::function<void(ContactRecord&)>& change,
                         const wxString& label)
{
    editqso::Outcome o;
    {
        // The notice is optional, hence the pointer. The inner block takes down the notice and the
        // busy cursor before any message or question below appears.
        std::unique_ptr<reftable::BusyNotice> busy;
        if (rescoreCode >= 0)
            busy.reset(new reftable::BusyNotice(kBusy));
        wxBusyCursor cursor;
        o = editqso::RewriteContact(DbPath, recNo, rescoreCode, change, label);
    }
    switch (o) {
    case editqso::Outcome::Done:
    case editqso::Outcome::MirrorFailed:   // the log holds the edit: it is saved (told)
        // Asked only after the edit is in the log, and done only with both the box ticked and a
        // Yes. With several operators or one, ReSequenceBand decides from the contest and the
        // chosen band what is renumbered. The dialog then ends as saved in either case.
        if (reSeqCheck && reSeqCheck->GetValue() &&
            ShowMessage("Press  Yes  to RE-SEQUENCE sent numbers!\n\nWARNING: This should be used with "
                        "care and\nONLY if you had to add contacts out of sequence!\n\nAfter "
                        "re-sequncing, carefuly check that all sent numbers\nalign correctly with "
                        "corresponding contacts.",
                        "Resequence of Sent Numbers", wxYES_NO | wxICON_QUESTION) == wxYES)
            editqso::ReSequence(DbPath, editqso::ReSequenceBand(CodeOf(contest_), CurCnfgRec.multiOp != 0,
                                                                ChosenBand()));
        EndModal(RetSaved);
        break;
    case editqso::Outcome::NoRecord:
        ShowMessage("The contact is no longer in the log: nothing was saved.", kCaption, wxOK);
        // With the record gone another try cannot succeed, so the dialog ends, and the opener is
        // told that nothing changed.
        EndModal(RetCancel);
        break;
    default:
        // Told where it failed; the dialog keeps the entry for another try.
        break;
    }
}

// The pattern for the other contests' saves: check what was received, show any correction, refuse
// or rewrite. The callback holds references to locals, so it must run before Rewrite returns.
void EditDialog::OnRDButtonSave()
{
    const wxString mode = ChosenMode();
    const editqso::Received rcvd =
        editqso::CheckRDReceived(rptRcvdText->GetValue(), nmbRcvdText->GetValue(), mode);
    // Done before the refusal test so that the user sees the corrected report beside the message.
    if (rcvd.rptChanged)
        rptRcvdText->ChangeValue(rcvd.rptField);
    if (rcvd.refusal.Refused()) {
        Refuse(rcvd.refusal);
        return;
    }
    Rewrite(kRD,
            [&](ContactRecord& rec) {
                // Must come first: it stores the raw report field, which the checked report then
                // replaces.
                CommonWrites(rec);
                rec.rptRcvd = rcvd.rptRcvd;
                rec.nmbRcvd = rcvd.nmbRcvd;
            },
            "EditDialog::OnRDButtonSave");
}

void EditDialog::OnQPButtonSave()
{
    const wxString mode = ChosenMode();
    const editqso::Received rcvd =
        editqso::CheckQPReceived(rptRcvdText->GetValue(), nmbRcvdText->GetValue(), mode);
    if (rcvd.rptChanged)
        rptRcvdText->ChangeValue(rcvd.rptField);
    if (rcvd.refusal.Refused()) {
        Refuse(rcvd.refusal);
        return;
    }
    // This contest also checks the sent report against the mode. Nothing is written until both
    // checks have passed.
    const editqso::Refusal sent = editqso::CheckQPSent(rptSentText->GetValue(), mode);
    if (sent.Refused()) {
        Refuse(sent);
        return;
    }
    Rewrite(kQP,
            [&](ContactRecord& rec) {
                CommonWrites(rec);
                // The report is taken from the field here, not from the check's result, so it
                // depends on the correction written back above.
                rec.rptRcvd = rptRcvdText->GetValue();
                rec.nmbRcvd = rcvd.nmbRcvd;
                rec.Points.clear();
            },
            "EditDialog::OnQPButtonSave");
}

void EditDialog::OnHAButtonSave()
{
    const editqso::Received rcvd =
        editqso::CheckHAReceived(rptRcvdText->GetValue(), nmbRcvdText->GetValue(), ChosenMode());
    if (rcvd.rptChanged)
        rptRcvdText->ChangeValue(rcvd.rptField);
    if (rcvd.refusal.Refused()) {
        Refuse(rcvd.refusal);
        return;
    }
    // Points are left alone here, unlike in the QP, WT and AJ saves.
    Rewrite(kHA,
            [&](ContactRecord& rec) {
                CommonWrites(rec);
                rec.rptRcvd = rcvd.rptRcvd;
                rec.nmbRcvd = rcvd.nmbRcvd;
            },
            "EditDialog::OnHAButtonSave");
}

void EditDialog::OnWTButtonSave()
{
    const editqso::Received rcvd = editqso::CheckWTReceived(rptRcvdText->GetValue(), ChosenMode());
    if (rcvd.rptChanged)
        rptRcvdText->ChangeValue(rcvd.rptField);
    if (rcvd.refusal.Refused()) {
        Refuse(rcvd.refusal);
        return;
    }
    Rewrite(kWT,
            [&](ContactRecord& rec) {
                // The band stays as stored: the contest is on 80 m only.
                const wxString band = rec.Band, mhz = rec.IBand;
                CommonWrites(rec);
                // CommonWrites has just overwritten both, so band and megahertz are put back as a
                // pair from the copies taken before it. Restoring only one would leave them at
                // odds.
                rec.Band = band;
                rec.IBand = mhz;
                rec.rptRcvd = rcvd.rptRcvd;
                // Points and bonus belong to the contact as it was before the edit, so neither is
                // carried over.
                rec.Points.clear();
                rec.Bonus.clear();
            },
            "EditDialog::OnWTButtonSave");
}

void EditDialog::OnAJButtonSave()
{
    const editqso::Received rcvd =
        editqso::CheckAJReceived(rptRcvdText->GetValue(), nmbRcvdText->GetValue(), ChosenMode());
    if (rcvd.refusal.Refused()) {
        Refuse(rcvd.refusal);
        return;
    }
    Rewrite(kAJ,
            [&](ContactRecord& rec) {
                CommonWrites(rec);
                // Replaces the field text stored by CommonWrites with the checked report.
                rec.rptRcvd = rcvd.rptRcvd;
                rec.nmbRcvd = rcvd.nmbRcvd;
                rec.Points.clear();
            },
            "EditDialog::OnAJButtonSave");
}

// No check of the received report and no rescore code: only the common check in OnButtonSave
// stands before this write.
void EditDialog::OnSLButtonSave()
{
    Rewrite(-1,
            [&](ContactRecord& rec) {
                CommonWrites(rec);
                rec.nPref = TrimRight(endTimeText->GetValue());
            },
            "EditDialog::OnSLButtonSave");
}

void EditDialog::OnButtonDelet(wxCommandEvent&)
{
    const ClosingStep closing(this);
    if (ShowMessage("Press  Yes  to DELETE  QSO information!\n\nWARNING: No undo function available!",
                    "QSO Delete", wxYES_NO | wxICON_QUESTION) == wxYES) {
        editqso::Outcome o;
        {
            reftable::BusyNotice busy(kBusy);
            wxBusyCursor cursor;
            // kSL passes -1 in place of its number, the same code its save gives to Rewrite.
            o = editqso::DeleteContact(DbPath, recNo, contest_ == kSL ? -1 : contest_);
        }
        // A log that could not take the deletion keeps the contact: the
        // dialog stays for another try or a cancel.
        if (o == editqso::Outcome::LogFailed || o == editqso::Outcome::LogUnavailable)
            return;
    }
    EndModal(RetDeleted);
}

void EditDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

// The event is not skipped, so the close box takes the same path as the Cancel button and no
// other.
void EditDialog::OnClose(wxCloseEvent&)
{
    Cancel();
}

// ---- Field handlers (user edits only: code writes use ChangeValue) -------------------------

namespace {

// Writes text back into the field, keeping the insertion point (moved back
// over characters taken out before it).
void WriteBack(wxTextCtrl* field, const wxString& text, long moveBack = 0)
{
    // The insertion point is read before the text is replaced. With the caret at 4 after a blank
    // typed behind "VK4", moveBack 1 gives 3, the end of the cleaned text. The max keeps it from
    // going below 0.
    RewriteTypedText(field, text, std::max(0L, field->GetInsertionPoint() - moveBack));
}

}  // namespace

// Runs on each edit of the call sign. The text is cleaned first, and what hangs on the call, such
// as the country or the shire list, is then brought up to date.
void EditDialog::OnCallSign(wxCommandEvent&)
{
    const editqso::TypedCall typed = editqso::CleanTypedCall(callText->GetValue());
    if (typed.blankRemoved)
        RingBell();
    WriteBack(callText, typed.text, typed.blankRemoved ? 1 : 0);
    // Contests 18 and 22 refresh the country first and then their own display. In the default case
    // ShowCallCountry itself returns at once for a contest without a country rule.
    switch (contest_) {
    case 5:   // Jack Files: the shire list is for a VK4 station
        if (exchChoice)
            exchChoice->Enable(arCall(typed.text).GetVKArea() == "VK4");
        break;
    case 25:
        ShowJWCall(false);
        break;
    case 18:
        ShowCallCountry();
        ShowA1Call();
        break;
    case 22:
        ShowCallCountry();
        ShowUACall();
        break;
    default:
        ShowCallCountry();
        break;
    }
}

// Only the first line of the label is the country: "Australia\nVK" gives "Australia", and a label
// without a line break is returned whole. Without a label the radio box is asked.
wxString EditDialog::ShownCountry() const
{
    if (ctryLabel)
        return ctryLabel->GetLabel().BeforeFirst('\n');
    return RadioLabel(ctryRadio);
}

void EditDialog::ShowCallCountry()
{
    const editqso::CallCountry rule = editqso::CountryOnCallChange(contest_);
    if (rule.previous == editqso::CallCountry::None)
        return;
    // The country to carry over is read before ShowCountry runs, because that call gets the
    // addresses of the label and radio pointers and can replace the controls. Depending on the
    // rule it is the country on screen, the one held in ctryStr, or none.
    const wxString previous = rule.previous == editqso::CallCountry::Shown
                                  ? editqso::PreviousCountryChoice(ShownCountry())
                              : rule.previous == editqso::CallCountry::Chosen ? ctryStr
                                                                              : wxString();
    DXCCDB dxcc(false, "EditDialog::OnCallSign");
    if (dxcc.IsReady())
        dxcc.ShowCountry(this, &distText, &ctryLabel, &ctryRadio, &ctryChoice, wxID_ANY, wxPoint(420, 20),
                         editqso::DXEditCountryCall(CodeOf(contest_), callText->GetValue()), previous, rule.special,
                         rule.mode);
}

// The cut depends on the mode chosen at the time of typing. The save checks the report again with
// the mode chosen then.
void EditDialog::OnRptSent(wxCommandEvent&)
{
    WriteBack(rptSentText, editqso::CutTypedReport(rptSentText->GetValue(), ChosenMode()));
}

void EditDialog::OnRptRcvd(wxCommandEvent&)
{
    WriteBack(rptRcvdText, editqso::CutTypedReport(rptRcvdText->GetValue(), ChosenMode()));
}

void EditDialog::OnNmbRcvd(wxCommandEvent&)
{
    // The contest and the setup's location setting decide what may stand in the field. The bell
    // and the rewriting are separate answers, so text that needs no change is left alone, caret
    // included.
    const editqso::TypedExchange r =
        editqso::CleanTypedExchange(contest_, nmbRcvdText->GetValue(), CurCnfgRec.arrlLocn);
    if (r.bell)
        RingBell();
    if (r.write)
        WriteBack(nmbRcvdText, r.text);
}

void EditDialog::OnName(wxCommandEvent&)
{
    WriteBack(nameText, editqso::CutTypedName(nameText->GetValue()));
    // The VHF layouts draw their distance by the locators (their own binding).
    if (contest_ == kNF || contest_ == kJM) {
        DestroyAndNull(distText);   // a location no longer readable leaves no distance
        ShowNameDistance();
    }
}

// Works from the call and name as they stand in the fields, not from the record, so the distance
// follows unsaved edits.
void EditDialog::ShowNameDistance()
{
    StnDist::ShowDist(this, &distText, wxPoint(420, 40), TrimRight(callText->GetValue()),
                      TrimRight(nameText->GetValue()));
}

// Without a number field the code is dropped. ChangeValue raises no event, so a picked code does
// not pass through OnNmbRcvd. The caret goes to the end so that typing continues behind the code.
void EditDialog::PutPickedCode(const wxString& code)
{
    if (!nmbRcvdText)
        return;
    nmbRcvdText->ChangeValue(code);
    nmbRcvdText->SetInsertionPointEnd();
    nmbRcvdText->SetFocus();
}

void EditDialog::OnButtonPrefix(wxCommandEvent&)
{
    // A saved prefix rebuilt the country list: the opener builds the dialog
    // again so that the list is used.
    if (RunPrefixDialog && RunPrefixDialog(this, callText->GetValue()) == RetReopen)
        EndModal(RetReopen);
}

// ---- The runner -------------------------------------------------------------------------------

int ShowEditDialog(wxWindow* parent, const wxString& recNo, const wxString& catg)
{
    // The dialog lives on the stack and is gone when this returns. The result is the code given to
    // EndModal; RetReopen asks the caller to open the dialog afresh.
    EditDialog dialog(parent);
    // If the record cannot be loaded the dialog is never shown: the bell sounds and the caller
    // gets the same code as for a cancel.
    if (!dialog.InitEdit(recNo, catg)) {
        RingBell();
        return RetCancel;
    }
    return dialog.ShowModal();
}

// Puts ShowEditDialog behind the RunEditDialog hook, so callers can open the editor without
// including this dialog. It has to run before the hook is first used for editing.
void InstallEditDialog()
{
    RunEditDialog = ShowEditDialog;
}
