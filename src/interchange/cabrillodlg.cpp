/*
 * Builds the Cabrillo output dialog and the import dialog opened from it, and runs what their
 * buttons do. The constructors create no controls: DoCabrillo and DoCabrilloImport place them, so
 * they must run before the dialog is shown. The output dialog picks its controls by contest code
 * and category name; a control the contest does not need is not made, and handlers test its
 * pointer. Create gathers the controls into a CabrilloEntry, has the rules code turn it and the
 * log into text, writes the file, and only then stores the details. Import reads a file, parses it
 * and appends its contacts to the log.
 */
#include "interchange/cabrillodlg.h"

#include <ctime>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/appglobals.h"
#include "app/caption.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "interchange/cabrillo_rules.h"
#include "interchange/dlgparts.h"
#include "interchange/filetext.h"
#include "interchange/interchange.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

namespace {

// Both dialogs draw on this one list, so no id is shared between them. OnCheckBox switches on
// these ids, and DoCabrillo and OnButtonOutput make events with them.
enum {
    IdOprCall = 6039,
    IdCreate = 6040,
    IdCancel = 6041,
    IdView = 6042,
    IdImport = 6043,
    IdAssisted = 6044,
    IdRookie = 6045,
    IdTribander = 6046,
    IdCatg = 6047,
    IdPower = 6048,
    IdImpCancel = 6049,
    IdImpView = 6050,
    IdImpBrowse = 6051,
    IdImpImport = 6052,
};

// The blanks belong to the entries: each is 15 characters long, the length OnButtonOutput cuts and
// stores. BuildPowerRadio finds the stored entry by comparing the whole text, so a change of
// padding or wording loses the match with settings already stored. The word "High" is also
// searched for, to decide whether the actual power is asked.
const std::vector<wxString> PowerChoicesHigh = {" High          "};
const std::vector<wxString> PowerChoices100W = {" High          ", " Low <= 100W   "};
const std::vector<wxString> PowerChoices150W = {" High          ", " Low <= 150W   "};
const std::vector<wxString> PowerChoices100WQrp = {" High          ", " Low <= 100W   ", " QRP <= 5 W    "};
const std::vector<wxString> PowerChoices150WQrp = {" High          ", " Low <= 150W   ", " QRP <= 5 W    "};

// Without a ConfigStore the fallback is returned, so the dialog still opens, with empty fields or
// defaults.
wxString StoreRead(const wxString& key, const wxString& fallback = wxString())
{
    return ConfigStore ? ConfigStore->Read(key, fallback) : fallback;
}

// Without a ConfigStore the value is dropped silently; the Cabrillo file itself does not depend on
// it.
void StoreWrite(const wxString& key, const wxString& value)
{
    if (ConfigStore)
        ConfigStore->Write(key, value);
}


}  // namespace

wxBEGIN_EVENT_TABLE(CabrilloDialog, TeskDialog)
    EVT_BUTTON(IdCreate, CabrilloDialog::OnButtonOutput)
    EVT_BUTTON(IdCancel, CabrilloDialog::OnButtonCancel)
    EVT_BUTTON(IdView, CabrilloDialog::OnButtonView)
    EVT_BUTTON(IdImport, CabrilloDialog::OnButtonImport)
    EVT_TEXT(IdOprCall, CabrilloDialog::OnOprCall)
    EVT_CHECKBOX(IdAssisted, CabrilloDialog::OnCheckBox)
    EVT_CHECKBOX(IdRookie, CabrilloDialog::OnCheckBox)
    EVT_CHECKBOX(IdTribander, CabrilloDialog::OnCheckBox)
    EVT_CHOICE(IdCatg, CabrilloDialog::OnCatgChoice)
    EVT_RADIOBOX(IdPower, CabrilloDialog::OnRadioBox)
wxEND_EVENT_TABLE()

CabrilloDialog::CabrilloDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Cabrillo File Output", wxDefaultPosition, wxSize(780, 580),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "cabrillo.htm")
{
}

wxStaticText* CabrilloDialog::Label(const wxString& text, const wxPoint& at)
{
    return NewFittedLabel(this, text, at, Font11Bold);
}

// Two spellings of the category are accepted. Elsewhere the code looks for "Single" alone, which
// matches both of them and also other wordings.
bool CabrilloDialog::SingleOp() const
{
    return catg_.Contains("Single Op") || catg_.Contains("Single-Op");
}

// Replaces the power box, since its entries change with the assisted tick and the band choice. The
// entry equal to the stored txPowerCatg is selected, else the fallback index. With withId false
// the box has no id of the event table, so clicks in it do not reach OnRadioBox.
void CabrilloDialog::BuildPowerRadio(const std::vector<wxString>& entries, bool withId, int fallback)
{
    if (powerRadio)
        powerRadio->Destroy();
    wxArrayString list;
    for (const wxString& e : entries)
        list.Add(e);
    powerRadio = new wxRadioBox(this, withId ? int(IdPower) : int(wxID_ANY), "Transmitter Power", wxPoint(450, 200),
                                wxDefaultSize, list, 1, wxRA_SPECIFY_COLS);
    powerRadio->SetFont(Font11Bold);
    const wxString stored = CnfgText(CurCnfgRec.txPowerCatg);
    // A fallback past the end becomes 0: fallback 1 means "Low" in PowerChoices100W, but would be
    // out of range in the one-entry PowerChoicesHigh.
    int chosen = fallback < int(entries.size()) ? fallback : 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == stored)
            chosen = int(i);
    powerRadio->SetSelection(chosen);
}

void CabrilloDialog::RemoveExtra()
{
    if (extraLabel)
        extraLabel->Destroy();
    if (extraText)
        extraText->Destroy();
    // The pointers must be cleared with the windows: a second call would destroy them twice, and
    // OnButtonOutput takes a non-null extraText as a field it can read.
    extraLabel = nullptr;
    extraText = nullptr;
}

// There is one extra field at a time, used for the licence date in CX and for the actual power in
// CQ. The old one goes first, and with it any text typed there; the new one starts from the value
// passed in.
void CabrilloDialog::MakeExtra(const wxString& label, int y, const wxString& value)
{
    RemoveExtra();
    extraLabel = Label(label, wxPoint(450, y));
    extraText = new wxTextCtrl(this, wxID_ANY, value, wxPoint(450, y + 20), wxSize(150, -1));
}

// Fills the dialog, top to bottom, for the current contest. code_ and catg_ are set first because
// SingleOp and the handlers called from here read them.
void CabrilloDialog::DoCabrillo(int claimed)
{
    claimedScore = claimed;
    code_ = ContestIndex;
    catg_ = CnfgText(CurCnfgRec.catgName);
    const ContestCode code = CodeOf(code_);
    using C = ContestCode;
    // Kept because the dialog's font is changed while the buttons are made, and is put back
    // afterwards.
    const wxFont own = GetFont();
    // The entries' scores, counted from the few fields they read.
    CabrilloLogCounts counts;
    // One pass over the log gives both the band scores and the mode sections. The result is not
    // tested: when the log cannot be opened the opener has told the user, and the dialog is still
    // built.
    CountCabrilloLog(DbPath, "CabrilloDialog::DoCabrillo",
                     {code_, CurCnfgRec.arrlLocn, CurCnfgRec.ownInSP, CurCnfgRec.ownInJA}, &counts);

    NewCentredLabel(this, "Cabrillo Format File Output  for:  " + ContestName, 390, 20, Font13Bold);

    Label("Opr. Call Sign:", wxPoint(70, 60));
    Label("ARRL Section:", wxPoint(450, 60));
    Label("Name:", wxPoint(70, 100));
    Label("Address:", wxPoint(70, 140));
    Label("Club:", wxPoint(70, 270));
    new wxStaticText(this, wxID_ANY, "(Full name.):", wxPoint(115, 272));
    // Decides the layout of the lower left side as well: with an operators field the comments move
    // down by 50, the label from 320 to 370 and the first line from 340 to 390. Labels and fields
    // are placed in separate steps, so both have to follow this flag.
    const bool operators = CurCnfgRec.multiOp != 0 || (code == C::VS && catg_.Contains("Multi"));
    if (operators) {
        Label("ALL operators:", wxPoint(70, 320));
        new wxStaticText(this, wxID_ANY, "(Callsign(s) only, separated by spaces)", wxPoint(180, 322));
        Label("Comments:", wxPoint(70, 370));
    } else {
        Label("Comments:", wxPoint(70, 320));
    }

    if (code == C::CX) {
        tribanderCheck = new wxCheckBox(this, IdTribander, "Tribander/Single Element", wxPoint(450, 350));
        tribanderCheck->SetFont(Font11Bold);
        tribanderCheck->SetToolTip(
            "Check if only single tribander for 20-10m and single elemnt for 160-40m were used.");
        rookieCheck = new wxCheckBox(this, IdRookie, "Rookie", wxPoint(450, 400));
        rookieCheck->SetFont(Font11Bold);
        rookieCheck->SetToolTip("Check if licensed 3 or less years.");
        // Tribander and rookie exclude each other, as in OnCheckBox. If both are stored, tribander
        // wins and the rookie box starts disabled and unticked.
        if (CurCnfgRec.tribander) {
            tribanderCheck->SetValue(true);
            rookieCheck->Disable();
        } else if (CurCnfgRec.rookie) {
            rookieCheck->SetValue(true);
            tribanderCheck->Disable();
            MakeExtra("Date first licensed:", 430, CnfgText(CurCnfgRec.firstLicDate));
        }
    }
    oprCallText = new wxTextCtrl(this, IdOprCall, wxString(), wxPoint(70, 80), wxSize(100, -1));
    oprCallText->SetToolTip("Enter call sign of the actual operator.");

    // SP offers the choice only to single operators. For an SP category naming "All Bands" without
    // it, OnButtonOutput sets entry 6 itself.
    const bool bandChoice = CodeIn(code_, {C::OD, C::CQ, C::CX, C::AR, C::JA, C::UA}) ||
                            (code == C::SP && catg_.Contains("Single"));
    if (bandChoice) {
        wxString label = "Category:";
        // The tests run in order and the last label is what remains: a category with none of
        // "Single", "One Tx" or "Two Tx" is shown as Multi-Multi. JA, UA and SP keep the plain
        // "Category:".
        if (CodeIn(code_, {C::OD, C::CQ, C::CX, C::AR}))
            label = catg_.Contains("Single") ? "Category - Single-Op:"
                    : catg_.Contains("One Tx") ? "Category - Multi-One:"
                    : catg_.Contains("Two Tx") ? "Category - Multi-Two:" : "Category - Multi-Multi:";
        Label(label, wxPoint(200, 60));
        const CabrilloBandScores& scores = counts.bands;
        wxArrayString entries;
        for (const wxString& e : BandEntries(scores, code_))
            entries.Add(e);
        catgChoice = new wxChoice(this, IdCatg, wxPoint(200, 80), wxSize(150, -1), entries);
        // The index relies on the order of BandEntries: 0 to 5 are the single bands and 6 is "All
        // Bands".
        catgChoice->SetSelection(InitialBandEntry(scores, code_, catg_));
        if (catg_.Contains("Multi"))
            catgChoice->Disable();
    }
    // Only a single operator picks a mode section. A multi-operator entry gets the fixed label
    // "MIX" below and no modeChoice, so its modeSection stays -1 in the CabrilloEntry.
    if (code == C::RD && catg_.Contains("Single")) {
        Label("Mode: - Points", wxPoint(450, 280));
        const ModeSections& sections = counts.modes;
        wxArrayString entries;
        for (const wxString& e : sections.entries)
            entries.Add(e);
        modeChoice = new wxChoice(this, wxID_ANY, wxPoint(450, 300), wxSize(150, -1), entries);
        modeChoice->SetFont(Font11Bold);
        modeChoice->SetSelection(sections.chosen);
        if (sections.fixed)
            modeChoice->Disable();
    }
    if (code == C::RD) {
        Label("Category:", wxPoint(450, 160));
        const bool single = catg_.Contains("Single");
        Label(single ? "Single Op" : "Multi Op", wxPoint(450, 180));
        qrpCheck = new wxCheckBox(this, wxID_ANY, single ? "QRP" : "Unlimited TX", wxPoint(450, 220));
        qrpCheck->SetFont(Font11Bold);
        qrpCheck->SetValue(CurCnfgRec.qrpStn != 0);
        if (!single) {
            Label("Mode:", wxPoint(450, 280));
            Label("MIX", wxPoint(450, 300));
        }
    } else if (CodeIn(code_, {C::OD, C::CQ, C::CX, C::AR, C::A1, C::IA, C::JA, C::UA})) {
        // In these three contests a single operator has no assisted box, so the power box is made
        // at once. Fallback 1 starts it on "Low <= 100W" unless a stored entry matches.
        if (SingleOp() && CodeIn(code_, {C::OD, C::JA, C::UA})) {
            BuildPowerRadio(code == C::UA ? PowerChoices100WQrp : PowerChoices100W, true, 1);
            powerRadio->SetToolTip("Select your transmitted power.");
        } else if (SingleOp()) {
            assistedCheck = new wxCheckBox(this, IdAssisted, "Assisted", wxPoint(450, 160));
            assistedCheck->SetFont(Font11Bold);
            assistedCheck->SetToolTip("Check if you used DX spotting nets or other forms of DX alerting.");
            assistedCheck->SetValue(CurCnfgRec.assisted != 0);
            // The handler is called directly, as if the box had been clicked, so that the power
            // box fits the stored tick from the start. The category choice must already exist
            // here, because the handler may set, enable or disable it.
            wxCommandEvent click(wxEVT_CHECKBOX, IdAssisted);
            OnCheckBox(click);
        } else {
            BuildPowerRadio(code == C::AR && catg_.Contains("One Tx") ? PowerChoices150W : PowerChoicesHigh, true, 0);
        }
        // Has to follow the making of the power box, whose selection it reads. OnRadioBox keeps
        // the field in step after later clicks.
        if (code == C::CQ && powerRadio && !powerRadio->GetStringSelection().Contains("High"))
            MakeExtra("Actual Tx Power:", 330, CnfgText(CurCnfgRec.actualTxPower));
    }

    arrlSectText = new wxTextCtrl(this, wxID_ANY, StoreRead("/Cabrillo/ARRLSect", "DX"), wxPoint(450, 80),
                                  wxSize(50, -1));
    arrlSectText->SetToolTip("In USA and Canada, enter your ARRL section abbreviation.");
    nameText = new wxTextCtrl(this, wxID_ANY, StoreRead("/Global/Name"), wxPoint(70, 120), wxSize(350, -1));
    nameText->SetToolTip("Enter your name.");
    // The keys count from 1, so the four lines are /Global/Adrs1 to /Global/Adrs4; OnButtonOutput
    // writes the same keys.
    for (int i = 0; i < 4; ++i)
        adrsText[i] = new wxTextCtrl(this, wxID_ANY, StoreRead(wxString::Format("/Global/Adrs%d", i + 1)),
                                     wxPoint(70, 160 + 20 * i), wxSize(350, -1));
    adrsText[0]->SetToolTip("Enter your mailing address.");
    clubText = new wxTextCtrl(this, wxID_ANY, CnfgText(CurCnfgRec.clubName), wxPoint(70, 290), wxSize(350, -1));
    clubText->SetToolTip("Name of the radio club with which the score should be aggregated.");
    int y = 340;
    if (operators) {
        operatorsText = new wxTextCtrl(this, wxID_ANY, CnfgText(CurCnfgRec.operators), wxPoint(70, 340),
                                       wxSize(350, -1));
        operatorsText->SetToolTip("List callsigns of ALL operators of station in contest.");
        y = 390;
    }
    // Two comment lines give way to the import button at y 500. With the operators field the lines
    // start at 390, so five of them, 20 apart, begin their last at 470, while seven would reach
    // 510.
    const int comments = AllowCabrilloImport ? 5 : 7;
    for (int i = 0; i < comments; ++i)
        soapboxText[i] = new wxTextCtrl(this, wxID_ANY, CnfgText(CurCnfgRec.soapbox[i]), wxPoint(70, y + 20 * i),
                                        wxSize(350, -1));
    soapboxText[0]->SetToolTip("Comments regarding contest (80 char per line).");

    SetFont(Font13Bold);
    createButton = NewBoldButton(this, IdCreate, "Create File", wxPoint(630, 170), wxSize(120, 50),
                                 "Press to create Cabrillo format file.");
    cancelButton = NewBoldButton(this, IdCancel, "Cancel", wxPoint(630, 270), wxSize(120, 50),
                                 "Press to exit without creating file.");
    // Enter presses the default button, so making it Cancel keeps a stray Enter from writing a
    // file.
    cancelButton->SetDefault();
    // The name comes from the configured own call, not from the operator's call typed in the
    // dialog. If no letter or digit is left the path stays empty, and OnButtonOutput refuses to
    // write.
    const wxString name = CabrilloFileName(CnfgText(CurCnfgRec.ownCall), code_);
    outFilePath = name.empty() ? wxString() : TrimRight(DbPath) + "/" + name;
    // An existing file is found whatever the case of its name. This is looked up only while the
    // dialog is built, so a file created later does not bring up the View button.
    if (!outFilePath.empty() && !file4::findIgnoreCase(std::string(outFilePath.utf8_str())).empty()) {
        NewFittedLabel(this, "View existing\noutput file:", wxPoint(630, 400), Font13Bold);
        viewButton = NewBoldButton(this, IdView, "View", wxPoint(630, 450), wxSize(60, 40),
                                   "Press to view exiting log output file.");
    }
    if (AllowCabrilloImport) {
        NewFittedLabel(this, "Import Cabrillo Log file:", wxPoint(150, 510), Font13Bold);
        importButton = NewBoldButton(this, IdImport, "Import", wxPoint(350, 500), wxSize(80, 40), wxString());
    }
    SetFont(own);
    // ChangeValue sends no text event, so filling in the stored call does not run OnOprCall.
    oprCallText->ChangeValue(CnfgText(CurCnfgRec.ownCall));
    oprCallText->SetInsertionPointEnd();
}

void CabrilloDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

// Keeps the other controls consistent with the box just changed. DoCabrillo also calls it once
// with a made-up IdAssisted event.
void CabrilloDialog::OnCheckBox(wxCommandEvent& event)
{
    const ContestCode code = CodeOf(code_);
    switch (event.GetId()) {
    case IdTribander:
        if (rookieCheck)
            rookieCheck->Enable(!tribanderCheck->GetValue());
        break;
    case IdRookie:
        if (rookieCheck->GetValue()) {
            MakeExtra("Date first licensed:", 430, CnfgText(CurCnfgRec.firstLicDate));
            if (tribanderCheck)
                tribanderCheck->Disable();
        } else {
            RemoveExtra();
            if (tribanderCheck)
                tribanderCheck->Enable();
        }
        break;
    case IdAssisted:
        // Unassisted entrants get the wider power list of their contest: 100 W and QRP for CX and
        // CQ, 150 W and QRP for AR, A1 and IA. Fallback 0 selects "High" unless a stored entry
        // matches. The category choice is freed again in case the assisted AR case below had
        // locked it.
        if (!assistedCheck || !assistedCheck->GetValue()) {
            BuildPowerRadio(code == ContestCode::OD ? PowerChoices100W
                            : (code == ContestCode::CX || code == ContestCode::CQ) ? PowerChoices100WQrp
                                                                                   : PowerChoices150WQrp,
                            true, 0);
            if (catgChoice)
                catgChoice->Enable();
        } else if (code == ContestCode::CX) {
            BuildPowerRadio(PowerChoices100W, true, 0);
        } else if (code == ContestCode::AR) {
            // An assisted AR entry is held to "All Bands", entry 6, and the choice is locked
            // there. SetSelection sends no event, so OnCatgChoice does not run and the power box
            // is built here.
            if (catgChoice) {
                catgChoice->SetSelection(6);
                catgChoice->Disable();
            }
            BuildPowerRadio(PowerChoices150W, true, 0);
        } else {
            BuildPowerRadio(PowerChoicesHigh, true, 0);
        }
        break;
    default:
        break;
    }
}

// Only AR ties the power list to the band entry: "All Bands" offers High, 150 W and QRP, a single
// band High alone.
void CabrilloDialog::OnCatgChoice(wxCommandEvent&)
{
    if (CodeOf(code_) != ContestCode::AR || !catgChoice)
        return;
    if (catgChoice->GetStringSelection().Contains("All"))
        BuildPowerRadio(PowerChoices150WQrp, true, 0);
    else
        BuildPowerRadio(PowerChoicesHigh, false, 0);
    // Overrides the match made in BuildPowerRadio: with " Low <= 150W   " stored, a change to "All
    // Bands" would select that entry, but here the box always returns to "High".
    powerRadio->SetSelection(0);
}

// Only CQ asks for the actual power, and only below "High". The field is remade at each click, so
// it shows the stored value again even when going from "Low" to "QRP".
void CabrilloDialog::OnRadioBox(wxCommandEvent&)
{
    if (CodeOf(code_) != ContestCode::CQ || !powerRadio)
        return;
    RemoveExtra();
    if (!powerRadio->GetStringSelection().Contains("High"))
        MakeExtra("Actual Tx Power:", 330, CnfgText(CurCnfgRec.actualTxPower));
}

void CabrilloDialog::OnOprCall(wxCommandEvent&)
{
    // The pointer is still null if a text event arrives while the control is being created.
    // IsModified lets through only edits by the user, not text set by the program.
    if (!oprCallText || !oprCallText->IsModified())
        return;
    wxString text = oprCallText->GetValue();
    long at = oprCallText->GetInsertionPoint();
    const int blank = text.Find(' ');
    if (blank != wxNOT_FOUND) {
        text.Remove(size_t(blank), 1);
        RingBell();
        // The removed blank shifts the text left, so the cursor follows: after typing "g4 " the
        // cursor is at 3, the blank at index 2 goes, and the cursor is put at 2 behind "G4".
        if (at > 0)
            --at;
    }
    // ChangeValue raises no further text event, so the handler does not call itself. It does not
    // keep the cursor, which is why the position is set again afterwards.
    oprCallText->ChangeValue(text.Upper());
    oprCallText->SetInsertionPoint(at);
}

void CabrilloDialog::OnButtonView(wxCommandEvent&)
{
    ShowOutFile(this, outFilePath, "Cabrillo Contest Log", true);
}

// The inner block destroys the import dialog before this one closes. This dialog closes even if
// nothing was imported, since its scores were counted before the import could change the log.
void CabrilloDialog::OnButtonImport(wxCommandEvent&)
{
    {
        CabrilloImport dialog(this);
        dialog.DoCabrilloImport();
        dialog.ShowModal();
    }
    Cancel();
}

// Works in three stages: collect the controls into a CabrilloEntry, write the file, then store the
// details. The order matters, because a failed write returns before any setting has been changed.
void CabrilloDialog::OnButtonOutput(wxCommandEvent&)
{
    const wxString caption = "Create Cabrillo Output File";
    if (outFilePath.empty()) {
        ShowMessage("The own call sign of the configuration holds no letters or digits,\nso no Cabrillo file can "
                    "be named after it.",
                    caption, wxOK, this);
        return;
    }
    const ContestCode code = CodeOf(code_);
    CabrilloEntry e;
    e.contest = code_;
    e.cwContest = RstMode != 0;
    e.ownCall = CnfgText(CurCnfgRec.ownCall);
    e.catgName = catg_;
    e.contestMode = CnfgText(CurCnfgRec.contestMode);
    e.clubName = FieldValue(clubText).Left(80);
    // Without the field the stored operators are written to the entry unchanged. The cuts to 80
    // characters match the lengths given to SetCnfgText below.
    e.operators = operatorsText ? FieldValue(operatorsText).Left(80) : CnfgText(CurCnfgRec.operators);
    e.programTitle = ProgramTitle;
    e.multiOp = CurCnfgRec.multiOp;
    e.ownInVK = CurCnfgRec.ownInVK;
    e.stnLocn = CurCnfgRec.stnLocn;
    e.arrlSection = FieldValue(arrlSectText);
    e.name = FieldValue(nameText);
    for (int i = 0; i < 4; ++i)
        e.address[i] = FieldValue(adrsText[i]);
    for (int i = 0; i < 7; ++i)
        e.soapbox[i] = FieldValue(soapboxText[i]).Left(80);
    e.power = powerRadio ? powerRadio->GetStringSelection().Left(15) : CnfgText(CurCnfgRec.txPowerCatg);
    e.qrpChecked = qrpCheck && qrpCheck->GetValue();
    e.assisted = assistedCheck && assistedCheck->GetValue();
    e.tribander = tribanderCheck && tribanderCheck->GetValue();
    e.rookie = rookieCheck && rookieCheck->GetValue();
    // extraText is shared with the actual power of CQ, so it is read as a date only when the
    // rookie box is ticked.
    e.firstLicDate = e.rookie ? FieldValue(extraText).Left(24) : wxString();
    const bool high = e.power.Contains("High");
    // Without its field the stored actual power is written.
    e.actualTxPower = code == ContestCode::CQ && !high
                          ? (extraText ? FieldValue(extraText).Left(24) : CnfgText(CurCnfgRec.actualTxPower))
                          : wxString();
    // Where neither branch applies, bandEntry keeps its default of -1, meaning no choice was
    // offered.
    if (catgChoice) {
        e.bandEntry = catgChoice->GetSelection();
        e.bandEntryText = catgChoice->GetStringSelection();
    } else if (code == ContestCode::SP && catg_.Contains("All Bands")) {
        e.bandEntry = 6;
    }
    if (modeChoice) {
        e.modeSection = modeChoice->GetSelection();
        e.modeSectionText = modeChoice->GetStringSelection();
    }
    e.claimedScore = claimedScore;

    std::vector<ContactRecord> contacts;
    // DoCabrillo only counted the log, so the contacts themselves are read here, at the moment of
    // writing.
    ReadLogInTimeOrder(DbPath, "CabrilloDialog::OnButtonOutput", contacts);
    // Receives the score that really went into the file, which can differ from the claimed one for
    // a Polish DX single-band phone entry.
    int written = claimedScore;
    const std::string text = CabrilloFileText(e, contacts, &written);
    {
        wxBusyCursor busy;
        if (!WriteTextFile(outFilePath, text)) {
            ShowMessage("Cannot Open/Create Output log File!", caption, wxOK, this);
            return;
        }
    }
    claimedScore = written;
    // The entrant's details kept for the next time.
    StoreWrite("/Global/Name", e.name);
    for (int i = 0; i < 4; ++i)
        StoreWrite(wxString::Format("/Global/Adrs%d", i + 1), e.address[i]);
    StoreWrite("/Cabrillo/ARRLSect", e.arrlSection.Upper());
    SetCnfgText(CurCnfgRec.clubName, e.clubName, 80);
    for (int i = 0; i < 7; ++i)
        SetCnfgText(CurCnfgRec.soapbox[i], e.soapbox[i], 80);
    // Where a control was not made, the stored operators, power and QRP setting stay as they were.
    // The three ticks below are different: for a contest without those boxes they are stored as 0.
    if (operatorsText)
        SetCnfgText(CurCnfgRec.operators, e.operators, 80);
    if (powerRadio)
        SetCnfgText(CurCnfgRec.txPowerCatg, e.power, 15);
    if (qrpCheck)
        CurCnfgRec.qrpStn = e.qrpChecked ? 1 : 0;
    CurCnfgRec.assisted = e.assisted ? 1 : 0;
    CurCnfgRec.tribander = e.tribander ? 1 : 0;
    CurCnfgRec.rookie = e.rookie ? 1 : 0;
    // The date and the power are stored only in the contest that asks for them, so another contest
    // does not erase them. Within it an empty value is stored too: CX without the rookie tick
    // clears the date, and CQ with "High" clears the actual power.
    if (code == ContestCode::CX)
        SetCnfgText(CurCnfgRec.firstLicDate, e.firstLicDate, 24);
    if (code == ContestCode::CQ)
        SetCnfgText(CurCnfgRec.actualTxPower, e.actualTxPower, 24);

    const int answer = ShowMessage("Log printed to file\n\n" + outFilePath + "\n\nin Cabrilo format!" +
                                       "\n\n      View Output File?" + "\n\n(You should check the log and correct" +
                                       "\n  it if necessary by editing the file.)",
                                   "Contest Log Output", wxYES_NO, this);
    // OnButtonView is called directly, so the file can be shown even when the dialog has no View
    // button because no file existed at opening.
    if (answer == wxYES) {
        wxCommandEvent view(wxEVT_BUTTON, IdView);
        OnButtonView(view);
    }
}

// ---- The Cabrillo import dialog --------------------------------------------------------

wxBEGIN_EVENT_TABLE(CabrilloImport, TeskDialog)
    EVT_BUTTON(IdImpBrowse, CabrilloImport::OnButtonBrowse)
    EVT_BUTTON(IdImpCancel, CabrilloImport::OnButtonCancel)
    EVT_BUTTON(IdImpView, CabrilloImport::OnButtonView)
    EVT_BUTTON(IdImpImport, CabrilloImport::OnImportFile)
wxEND_EVENT_TABLE()

CabrilloImport::CabrilloImport(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Import Cabrillo Log File", wxDefaultPosition, wxSize(500, 550),
                 wxDEFAULT_DIALOG_STYLE, "cabrillo.htm")
{
}

// Places the controls; OnButtonImport calls it between the constructor and ShowModal. Cancel is
// the default button here too, so Enter alone does not start an import.
void CabrilloImport::DoCabrilloImport()
{
    const wxFont own = GetFont();
    auto label = [this](const wxString& text, const wxPoint& at) { return NewFittedLabel(this, text, at, Font13Bold); };
    NewCentredLabel(this, "CABRILLO  Format  Log  File  Import", 250, 20, Font13Bold);
    label("WARNING: This is a very simple and dumb import function!\n\nMake sure the import is to a correctly "
          "configured and\n   empty contest directory.",
          wxPoint(20, 80));
    label("Path and name of file to import:", wxPoint(130, 200));
    importPathText = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(130, 240), wxSize(240, 25));
    importPathText->SetToolTip("Specify full path to file and file extension.");
    NewBoldButton(this, IdImpBrowse, "Browse", wxPoint(190, 275), wxSize(120, 40), "Press to find required ADIF file.");
    NewBoldButton(this, IdImpView, "View Import", wxPoint(190, 325), wxSize(120, 40), "Press to view intended import file.");
    NewBoldButton(this, IdImpImport, "Import File", wxPoint(190, 380), wxSize(120, 40), "Press to import specified ADIF file.");
    NewBoldButton(this, IdImpCancel, "Cancel", wxPoint(190, 450), wxSize(120, 50), "Press to exit without creating file.")
        ->SetDefault();
    SetFont(own);
}

void CabrilloImport::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

void CabrilloImport::OnButtonBrowse(wxCommandEvent&)
{
    // The contest's index is part of the key, for example "/ImportC3/" for index 3, so the
    // contests do not share one entry.
    BrowseForImport(this, wxString::Format("/ImportC%d/", ContestIndex),
                    "CABRILLO files (*.log;*.LOG;*.cbr;*.CBR)|*.log;*.LOG;*.cbr;*.CBR|All Files (*)|*", importDir,
                    importFile, importPathText);
}

void CabrilloImport::OnButtonView(wxCommandEvent&)
{
    // Trailing blanks are cut first, so a field holding only blanks counts as empty and nothing is
    // opened.
    const wxString path = TrimRight(FieldValue(importPathText));
    if (!path.empty())
        ShowOutFile(this, path, "CABRILLO Import File Display", false);
}

void CabrilloImport::OnImportFile(wxCommandEvent&)
{
    const wxString caption = "Import Cabrillo Log File";
    // A file that cannot be read ends here with its error text, before the log is touched.
    const ImportFile file = ReadImportFile(FieldValue(importPathText));
    if (!file.ok) {
        ShowMessage(file.error, caption, wxOK, this);
        return;
    }
    CabrilloImportOutcome out;
    {
        wxBusyCursor busy;
        // Parsing works on the bytes in memory and finishes before RunCabrilloImport writes to the
        // log. The contest index goes to both steps, and the current time is passed in rather than
        // read by the rules code.
        const CabrilloParse parsed = ParseCabrilloImport(file.bytes, ContestIndex);
        out = RunCabrilloImport(DbPath, ContestIndex, parsed, long(std::time(nullptr)));
    }
    // Shows the counts of appended and rejected lines, or the merge's error. The dialog stays open
    // afterwards, so another file can be imported.
    ShowMessage(out.merge.ok ? out.summary : out.merge.error, caption, wxOK, this);
}
