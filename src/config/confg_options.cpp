// The contest options of the configuration dialog for the field days, VK
// Shires, the DX contests, the New Zealand and ladies' contests and the
// station log, and the reactions to a change of station, location, mode,
// home country or own call. What they decide without a window is in
// cnfgopts_rules.
#include <algorithm>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/loctrs_dialog.h"
#include "app/kit/typedtext.h"
#include "config/choices.h"
#include "config/cnfgopts_rules.h"
#include "config/confg_dialog.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "store/oblstdb.h"

namespace {

// The same kind of control can get an id in one contest and wxID_ANY in another. The mode radio
// box, for one, is built with IdMode for the dated DX contests and for the Polish "All Bands"
// category, the cases OnModeRadio acts on. IdContest is also used by OnSectChoice and OnLocnRadio
// for the contest event they make up themselves.
enum {
    IdContest = 6059,
    IdCategory = 6060,
    IdStation = 6061,
    IdCtry = 6062,
    IdLocn = 6064,
    IdMode = 6065,
    IdFieldMultiOp = 6066,
    IdSPMultiOp = 6069,
    IdNwStat = 6070,
    IdExchNmb = 6074,
    IdItuZone = 6075,
    IdArrlState = 6076,
    IdArrl10State = 6077,
    IdOblast = 6078,
    IdShires = 6079,
    IdLocator = 6080,
    IdAddLctrs = 6087,
    IdShiresButton = 6088,
};

const char* const kPortableHint =
    "(For logging insert portable prefix before home callsign,\n  e.g. ZL1/QQ0QQQ for a VK operating in NZ,)";
// Takes the place of kPortableHint when the category selected on the page contains "Single Op";
// BuildOceaniaCQ picks between the two and shifts the note up by 10 pixels for this longer one.
const char* const kOneBandHint =
    "(The 'One Band' Category above provides real time\n score display for the selected band only. Contacts on\n"
    " all bands can always be logged. For single-band entries,\n select the band when the log is output.)\n\n"
    "(For logging insert portable prefix before home callsign,\n  e.g.  ZL1/QQ0QQQ for a VK operating in NZ,)";
const char* const kArrlHint =
    "(The 'One Band' Category above provides real time\n score display for the selected band only. Contacts on\n"
    " all bands can always be logged. For single-band entries,\n select the band when the log is output.)\n\n"
    "(Also select then Assisted Category and Power Level\n as appropriate.)";
const char* const kSelectedBandNote =
    "(The selected band Category above provides real time\n score display for the selected band only. Contacts on\n"
    " all bands can always be logged. For single-band entries,\n select the band when the log is output.)";
const char* const kJapanNote =
    "(The selected band Category above provides real time\n score display for the selected band only. Contacts on\n"
    " all bands can always be logged. For single-band entries,\n select the band when the log is output.\n\n"
    "Multi-Op and Martime Mobile NOT implamemted!)";
const char* const kSouthPacificWarning = "WARNING: Only South Pacific stations may participate!";

// Contest codes travel through the dialog as plain ints, so they are compared with the index of
// the enumerator and not with the enumerator itself.
bool IsCode(int code, ContestCode c)
{
    return code == IndexOf(c);
}

// The label takes its size from the default font when it is created, so the fit has to come after
// SetFont or the wider bold text could be cut off.
wxStaticText* BoldLabel(wxWindow* parent, const wxString& text, const wxPoint& pos)
{
    wxStaticText* t = new wxStaticText(parent, wxID_ANY, text, pos);
    t->SetFont(Font11Bold);
    FitLabelToText(t);
    return t;
}

// With digits false the field also takes letters, as states, oblast codes and the ITU zone or
// abbreviation need. The validator filters what is typed; text put in with ChangeValue does not
// pass through it.
wxTextCtrl* NumberField(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, bool digits)
{
    wxTextCtrl* t = new wxTextCtrl(parent, id, wxString(), pos, size);
    if (digits)
        t->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    t->SetFont(Font11Bold);
    return t;
}

// Lets one field change its kind while it stays on the page: ShowArrlIntlExchange uses the same
// control for a transmitter power (digits) and for a state or province (letters). Setting
// wxDefaultValidator takes the digit filter off again.
void SetDigitsOnly(wxTextCtrl* field, bool digits)
{
    if (digits)
        field->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    else
        field->SetValidator(wxDefaultValidator);
}

// Zero and negative values mean "not entered" and give an empty text, so 14 shows as "14" while 0
// leaves the field blank.
wxString Number(int value)
{
    return value > 0 ? wxString::Format("%d", value) : wxString();
}

// Compares without regard to case and returns the first match. The fallback decides what an
// unknown or empty stored text does: callers pass 0 or 1 for a default row, or wxNOT_FOUND to
// leave the control without a selection.
int RowOf(const wxArrayString& rows, const wxString& text, int fallback)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].IsSameAs(text, false))
            return int(i);
    return fallback;
}

// The cached DXCC name of a prefix, cut to 32 characters.
wxString CachedName(DXCCDB& db, const char* prefix)
{
    return db.LookupCountry(prefix, 10).Left(32);
}

}  // namespace

// ---- Shared pieces -------------------------------------------------------------

wxString CnfgDialog::CountryShown() const
{
    // The choice has precedence over the plain text. The result is empty when neither control
    // exists or the choice has no selection, and the Build methods then keep the class already
    // stored in the record. Trailing blanks are cut so that the name can be compared with trimmed
    // names.
    wxString c;
    if (ctryChoice_)
        c = ctryChoice_->GetStringSelection();
    else if (ctryText_)
        c = ctryText_->GetLabelText();
    return c.Trim(true);
}

// Hands over the addresses of the four control pointers, so ShowCountry may replace the controls
// behind them. Read the outcome through CountryShown after the call, and do not hold on to one of
// these pointers across it. Before the call field exists, an empty call is passed.
void CnfgDialog::ShowHomeCountry(DXCCDB& db, int contestCode, int mode, int id)
{
    db.ShowCountry(this, &ctryLabel_, &ctryText_, &ctryRadio_, &ctryChoice_, id, wxPoint(240, 250),
                   callField_ ? callField_->GetValue() : wxString(), homeCountry_, contestCode, mode);
}

// Stands in for the country display when the DXCC database is not ready. The row number doubles as
// the stored class, so a value without a row, such as an arrlLocn of -1, falls back to row 0.
// Russian areas are not numbered like the rows and are converted by the caller.
void CnfgDialog::MakeLocationRadio(const wxArrayString& rows, int stored, const wxPoint& pos)
{
    Remove(locnRadio_);
    locnRadio_ = new wxRadioBox(this, IdLocn, "Location", pos, wxDefaultSize, rows, 1, wxRA_SPECIFY_ROWS);
    locnRadio_->SetSelection(stored >= 0 && stored < int(rows.size()) ? stored : 0);
}

// An empty or unknown `select` gives the first row; callers with the mixed-only list pass an empty
// text for that reason. Any mode box already on the page is removed first, so this may be called
// again.
void CnfgDialog::MakeModeRadio(const wxArrayString& rows, int id, const wxString& select)
{
    Remove(modeRadio_);
    modeRadio_ = new wxRadioBox(this, id, " Mode ", wxPoint(235, 120), wxDefaultSize, rows, 1, wxRA_SPECIFY_COLS);
    modeRadio_->SetSelection(RowOf(rows, select, 0));
}

void CnfgDialog::MakePowerRadio(const wxArrayString& rows)
{
    Remove(powerRadio_);
    powerRadio_ = new wxRadioBox(this, wxID_ANY, "Transmitter Power", wxPoint(460, 180), wxDefaultSize, rows, 1,
                                 wxRA_SPECIFY_COLS);
    // Falls back to row 1, not row 0, when the stored power is not in the list, so every list
    // passed in needs at least two rows.
    powerRadio_->SetSelection(RowOf(rows, CnfgText(rec_->txPowerCatg), 1));
    powerRadio_->SetToolTip("Select your transmitted power.");
}

// Makes the network check box and the station id field with their stored values, both enabled.
// BuildNetworkOptions greys them as needed, while BuildVKShires calls this directly for a
// multi-operator category and leaves them enabled.
void CnfgDialog::BuildNwStat()
{
    nwStatCheck_ = new wxCheckBox(this, IdNwStat, "N/w Stat", wxPoint(500, 160));
    nwStatCheck_->SetValue(rec_->nwStat != 0);
    nwStatCheck_->SetToolTip("Check if networked group or multioperator station.");
    stnIdLabel_ = CnfgLabel(this, "Station N/w Id:", wxPoint(500, 185));
    stnIdField_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(500, 205), wxSize(110, 25));
    // ChangeValue sends no text event, so filling the field from the record is not mistaken for
    // typing.
    stnIdField_->ChangeValue(CnfgText(rec_->nwStnId));
    stnIdField_->SetToolTip("ID to identify station on network - 7 char max.");
}

// The controls form a chain: "MultiOp" enables "N/w Stat", and both together enable the station
// id. With multiOp 0 and nwStat -1 the network box is shown ticked but greyed, and the id is
// greyed too. Greying does not change the values.
void CnfgDialog::BuildNetworkOptions(int multiOpId)
{
    multiOpCheck_ = new wxCheckBox(this, multiOpId, "MultiOp", wxPoint(500, 135));
    multiOpCheck_->SetValue(rec_->multiOp != 0);
    multiOpCheck_->SetToolTip("Check if multioperator station.");
    BuildNwStat();
    if (!multiOpCheck_->GetValue())
        nwStatCheck_->Disable();
    if (!multiOpCheck_->GetValue() || !nwStatCheck_->GetValue()) {
        stnIdLabel_->Disable();
        stnIdField_->Disable();
    }
}

wxString CnfgDialog::ReadShiresFile() const
{
    // The name is matched without regard to case, so a file called SHIRES.TXT is found on a
    // case-sensitive file system as well. A file that is not found or cannot be opened gives an
    // empty text, which FillShiresField treats as nothing to show.
    std::string path = file4::findIgnoreCase(std::string((folder_ + "/shires.txt").fn_str()));
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f)
        return wxString();
    // The field shows at most the first 1024 bytes of the file.
    std::string bytes(1024, '\0');
    // Shortens the buffer to the bytes really read; otherwise a 20-byte file would carry 1004 NUL
    // characters into the field.
    bytes.resize(std::fread(&bytes[0], 1, bytes.size(), f));
    std::fclose(f);
    // ISO 8859-1 maps each byte to one character, so the conversion cannot fail on bytes that
    // would be invalid in UTF-8.
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

// Text remembered from earlier has precedence over the file and is shown as it stands. This keeps
// the shires when the field is destroyed and made again, as OnCallSign does. homeCut concerns text
// from the file: a home station has one shire, so the text goes through HomeShireText first.
void CnfgDialog::FillShiresField(bool homeCut)
{
    if (!RememberedShires.empty()) {
        shiresField_->ChangeValue(RememberedShires);
        return;
    }
    const wxString text = ReadShiresFile();
    if (text.empty())
        return;
    shiresField_->ChangeValue(homeCut ? HomeShireText(text) : text);
    // Reads the field back so that the remembered text is the one on display, after a possible cut
    // to the home shire.
    RememberedShires = shiresField_->GetValue();
}

// ---- Field days ------------------------------------------------------------------

void CnfgDialog::BuildJohnMoyle()
{
    // The page depends on stnLocn: other values than 0 add the network options and a different
    // note. A change in the station choice therefore goes through OnSectChoice, which stores the
    // new row and has the contest page built again.
    catgLabel_->SetLabel("Category:");
    BuildCategoryChoice(ChoiceRows(JMSectChoices), IdCategory, wxPoint(280, 200));
    // The choice is disabled right after this, so the user cannot set the section here; row 1 goes
    // straight into the record. As the note below tells the user, the actual section is picked
    // later.
    SetCnfgText(rec_->catgName, JMSectChoices[1]);
    catgChoice_->Disable();
    if (rec_->stnLocn != 0)
        BuildNetworkOptions(IdFieldMultiOp);
    fieldLabel_ = CnfgLabel(this, "Co-ord ([-]latd[S|N],[-]long[W|E])\nor 6 or 8 char Maidenhead locator:",
                        wxPoint(280, 240));
    locatorField_ = new wxTextCtrl(this, IdLocator, wxString(), wxPoint(280, 285), wxSize(180, 25));
    ReadLoctrs(folder_, locatorField_);
    secondLabel_ = CnfgLabel(this, "Section:", wxPoint(280, 180));
    stationChoice_ = new wxChoice(this, IdStation, wxPoint(40, 200), wxSize(180, -1), ChoiceRows(StnLocnChoices2));
    // A stored value other than 0 or 1 leaves the station choice without a selection instead of
    // asking for a row that may not exist.
    if (rec_->stnLocn == 0 || rec_->stnLocn == 1)
        stationChoice_->SetSelection(rec_->stnLocn);
    catgNote_ = CnfgLabel(this,
                      rec_->stnLocn != 0
                          ? "(The actual 'Section' and 6/24 hour operation\nare selected at the end of the contest based\n"
                            "on the contacts made during the contest and\ntime of operation.)"
                          : "(The 6/24 hour operation is selected when\nlog in output.)",
                      wxPoint(40, 320));
}

void CnfgDialog::BuildRossHull()
{
    catgLabel_->SetLabel("Section:  ");
    BuildCategoryChoice(ChoiceRows(RHSectChoices), wxID_ANY);
    // Whatever section the record held, building the page puts row 1 into it. The choice stays
    // enabled here, unlike in BuildJohnMoyle.
    SetCnfgText(rec_->catgName, RHSectChoices[1]);
    fieldLabel_ = CnfgLabel(this, "M'head 6 char lctrs activated\n(separate by comma):", wxPoint(280, 160));
    locatorField_ = new wxTextCtrl(this, IdLocator, wxString(), wxPoint(280, 205), wxSize(180, 25));
    addLctrsButton_ = new wxButton(this, IdAddLctrs, "AddLctrs", wxPoint(280, 240), wxSize(100, 28));
    addLctrsButton_->SetToolTip("Press to input additional activated locators.");
    ReadLoctrs(folder_, locatorField_);
    catgNote_ = CnfgLabel(this,
                      "(All contacts may be logged. The specific  'Section'\n to submit a log for is selected when "
                      "log is output.)",
                      wxPoint(40, 320));
}

void CnfgDialog::BuildVhfUhf()
{
    divRadio_ = new wxRadioBox(this, wxID_ANY, "Division:", wxPoint(40, 110), wxDefaultSize,
                               ChoiceRows(VUDivChoices), 2, wxRA_SPECIFY_COLS);
    // A stored division other than 0 or 1 is not passed on, because the box would reject a row it
    // does not have; the box then keeps its initial selection.
    if (rec_->vuDivScored >= 0 && rec_->vuDivScored < 2)
        divRadio_->SetSelection(rec_->vuDivScored);
    divRadio_->Move(280, 110);
    catgLabel_->SetLabel("Section:  ");
    vk6Check_ = new wxCheckBox(this, wxID_ANY, "VK6", wxPoint(440, 205));
    // The record has no VK6 flag of its own in use here; the box is derived from the start time.
    // "04:00" ticks it, and any other text leaves it clear.
    vk6Check_->SetValue(CnfgText(rec_->startTime) == "04:00");
    BuildCategoryChoice(ChoiceRows(VUSectChoices), IdCategory, wxPoint(280, 200));
    SetCnfgText(rec_->catgName, VUSectChoices[1]);
    if (rec_->stnLocn == 1)
        BuildNetworkOptions(IdFieldMultiOp);
    if (rec_->stnLocn >= 1) {
        addLctrsButton_ = new wxButton(this, IdAddLctrs, "AddLctrs", wxPoint(280, 355), wxSize(100, 28));
        addLctrsButton_->SetToolTip("Press to input additional activated locators.");
    }
    // Brings the value into the range 0 to 2 before it chooses the label and the row below: both
    // -1 and 3 become 0, the home station.
    if (rec_->stnLocn < 0 || rec_->stnLocn > 2)
        rec_->stnLocn = 0;
    fieldLabel_ = CnfgLabel(this,
                        rec_->stnLocn != 0 ? "M'head 4, 6, or 8 char lctrs actvtd\n(separate by comma):"
                                           : "M'head 4, 6, or 8 char locator for home:\n(CANNOT be changed once "
                                             "logging starts.)",
                        wxPoint(280, 240));
    locatorField_ = new wxTextCtrl(this, IdLocator, wxString(), wxPoint(280, 285), wxSize(280, 25));
    ReadLoctrs(folder_, locatorField_);
    secondLabel_ = CnfgLabel(this, "Category", wxPoint(280, 180));
    stationChoice_ = new wxChoice(this, IdStation, wxPoint(40, 200), wxSize(180, -1), ChoiceRows(StnLocnChoices3));
    stationChoice_->SetSelection(rec_->stnLocn);
    // Station type 1 is the one that can be a group, so it alone gets the MultiOp remark, in line
    // with the network options built for it above.
    if (rec_->stnLocn == 1) {
        catgNote_ = CnfgLabel(this,
                          "(8/24 hour operation is selected when log is output.)\n\n(If 6 char Maidenhead locators "
                          "are used\n distances will be shown.)",
                          wxPoint(40, 320));
        groupNote_ = new wxStaticText(this, wxID_ANY, "(Check MultiOp box if Group!)", wxPoint(40, 235));
        groupNote_->SetFont(Font11Normal);
        FitLabelToText(groupNote_);
    } else {
        catgNote_ = CnfgLabel(this, "(If 6 char Maidenhead locators are used\n distances will be shown.)", wxPoint(40, 320));
        // Clears away a group remark left by an earlier build with station type 1, which would
        // contradict the present selection.
        Remove(groupNote_);
    }
}

// ---- VK Shires -------------------------------------------------------------------

void CnfgDialog::BuildVKShires()
{
    catgLabel_->SetLabel("Section:   (select first)");
    stationChoice_ = new wxChoice(this, IdStation, wxPoint(40, 200), wxSize(180, -1), ChoiceRows(VSDXVKChoices));
    // ownInVK is also the row of the section choice. A value outside 0 and 1 becomes 1, the branch
    // that asks for a shire; 0 is the branch that asks for a CQ zone.
    if (rec_->ownInVK < 0 || rec_->ownInVK > 1)
        rec_->ownInVK = 1;
    stationChoice_->SetSelection(rec_->ownInVK);
    secondLabel_ = CnfgLabel(this, "Category", wxPoint(280, 110));
    if (rec_->ownInVK == 0) {
        BuildCategoryChoice(ChoiceRows(VSCatgChoicesDX), IdCategory, wxPoint(280, 130));
        // The overseas category is set to row 1 regardless of the stored name, unlike the VK
        // branch below, which looks the name up.
        catgChoice_->SetSelection(1);
        exchLabel_ = CnfgLabel(this, "\nCQ Zone:", wxPoint(280, 160));
        exchNmbField_ = NumberField(this, IdExchNmb, wxPoint(280, 205), wxSize(40, 25), true);
        exchNmbField_->SetToolTip("Enter CQ Zone for your QTH.");
        exchNmbField_->ChangeValue(Number(rec_->exchNmb));
        // The same number field serves for zones and for other exchanges; this flag is what tells
        // them apart when the entry is read.
        exchIsCqZone_ = true;
        // Returning here leaves multiOp and stnLocn as they were; the code below derives both from
        // the VK category.
        return;
    }
    BuildCategoryChoice(ChoiceRows(VSCatgChoices), IdCategory, wxPoint(280, 130));
    catgChoice_->SetSelection(RowOf(catgRows_, CnfgText(rec_->catgName), 1));
    const wxString catg = catgRows_[catgChoice_->GetSelection()];
    // This page has no MultiOp box: the word "Multi" in the category decides. True is stored as
    // -1, so test multiOp against 0 and not against 1.
    if (catg.Contains("Multi")) {
        rec_->multiOp = -1;
        BuildNwStat();
    } else {
        rec_->multiOp = 0;
    }
    // A rover activates several shires and gets a wide field; any other category has one home
    // shire and a narrow field. The distinction is also stored as stnLocn 1 or 0.
    const bool rover = catg.Contains("Rover");
    rec_->stnLocn = rover ? 1 : 0;
    if (rover) {
        fieldLabel_ = CnfgLabel(this, "Shires activated, comma seprtd:\n(Click on SelShires for list.)", wxPoint(280, 160));
        shiresField_ = new wxTextCtrl(this, IdShires, wxString(), wxPoint(280, 205), wxSize(180, 25));
        shiresButton_ = new wxButton(this, IdShiresButton, "Select Shires", wxPoint(280, 240), wxSize(140, 30));
    } else {
        fieldLabel_ = CnfgLabel(this, "Home Shire:  (CANNOT be \nchanged once logging starts.)", wxPoint(280, 160));
        shiresField_ = new wxTextCtrl(this, IdShires, wxString(), wxPoint(280, 205), wxSize(50, 25));
        shiresButton_ = new wxButton(this, IdShiresButton, "Select Shire", wxPoint(280, 240), wxSize(140, 30));
    }
    shiresButton_->SetToolTip("Press to select activated Shires.");
    // A home station passes true so that text from the file is cut to its home shire; a rover
    // keeps the whole list.
    FillShiresField(!rover);
}

// ---- DX contests -----------------------------------------------------------------

void CnfgDialog::BuildDXCategory(bool lock)
{
    // With `lock` set, contacts in the log limit what can still be changed. A stored "Single"
    // category gets the list of single categories and can still move within it. Any other category
    // gets the full list, but disabled. With an empty log the full list stays open.
    const wxString stored = CnfgText(rec_->catgName);
    if (lock && rec_->logRecCount > 0 && stored.Contains("Single")) {
        BuildCategoryChoice(ChoiceRows(DXSingleCatgChoices));
        catgChoice_->SetSelection(RowOf(catgRows_, stored, wxNOT_FOUND));
    } else {
        BuildCategoryChoice(ChoiceRows(DXCatgChoices));
        const bool locked = lock && rec_->logRecCount > 0;
        // An unknown stored category becomes row 0 while the log is empty. Once contacts exist
        // nothing is selected instead, so that the disabled choice does not show a category the
        // record does not hold.
        catgChoice_->SetSelection(RowOf(catgRows_, stored, locked ? wxNOT_FOUND : 0));
        if (locked)
            catgChoice_->Disable();
    }
    catgChoice_->SetToolTip("Select contest category.");
}

void CnfgDialog::BuildDXMode(int id, const wxPoint& pos)
{
    // Whatever does not start with "C", an empty mode included, selects row 1.
    Remove(modeRadio_);
    modeRadio_ = new wxRadioBox(this, id, " Mode ", pos, wxDefaultSize, ChoiceRows(ModeChoicesCWPH), 1,
                                wxRA_SPECIFY_COLS);
    modeRadio_->SetSelection(CnfgText(rec_->contestMode).StartsWith("C") ? 0 : 1);
    modeRadio_->SetToolTip("Select mode for contest.");
}

void CnfgDialog::BuildOceaniaCQ()
{
    DXCCDB db;
    BuildDXCategory(true);
    BuildDXMode(IdMode, wxPoint(235, 155));
    // Contacts already logged belong to one mode, so the mode box is locked from the first record
    // on.
    if (rec_->logRecCount > 0)
        modeRadio_->Disable();
    // The CQ contest differs in two ways from the others built here: it asks for a CQ zone, and
    // its country display runs with mode 11 instead of 10. OnCallSign must pass the same mode when
    // it refreshes the display.
    const bool cqww = IsCode(rec_->contestIdx, ContestCode::CQ);
    if (cqww) {
        exchLabel_ = BoldLabel(this, "CQ Zone:", wxPoint(320, 180));
        exchNmbField_ = NumberField(this, IdExchNmb, wxPoint(320, 200), wxSize(40, 25), true);
        exchNmbField_->SetToolTip("Enter CQ Zone for your QTH.");
        exchNmbField_->ChangeValue(Number(rec_->exchNmb));
        exchIsCqZone_ = true;
    }
    if (db.IsReady())
        ShowHomeCountry(db, 0, cqww ? 11 : 10, IdCtry);
    // The selection can be -1 when BuildDXCategory found no row for the stored category, so it is
    // tested before it is used as an index.
    const bool single = catgChoice_->GetSelection() >= 0 &&
                        catgRows_[catgChoice_->GetSelection()].Contains("Single Op");
    catgNote_ = CnfgLabel(this, single ? kOneBandHint : kPortableHint, wxPoint(40, single ? 305 : 315));
}

// Shows what the station sends, according to arrlLocn: below 1 a transmitter power, 1 a US state,
// above that a province. The label is made anew while the field is reused, so its digit filter has
// to be switched along with the class.
void CnfgDialog::ShowArrlIntlExchange(bool)
{
    Remove(exchLabel_);
    if (!stateField_)
        stateField_ = NumberField(this, IdArrlState, wxPoint(320, 200), wxSize(75, 25), false);
    if (rec_->arrlLocn < 1) {
        exchLabel_ = BoldLabel(this, "TX Output:", wxPoint(320, 180));
        SetDigitsOnly(stateField_, true);
        stateField_->SetToolTip("Enter approximate transmitter output power.");
        if (rec_->txPower > 0)
            stateField_->ChangeValue(Number(rec_->txPower));
    } else {
        SetDigitsOnly(stateField_, false);
        stateField_->ChangeValue(CnfgText(rec_->ownState));
        exchLabel_ = BoldLabel(this, rec_->arrlLocn == 1 ? "US State:" : "Province:", wxPoint(320, 180));
        stateField_->SetToolTip(rec_->arrlLocn == 1 ? "Enter state/district of your QTH."
                                                    : "Enter province of your QTH.");
    }
}

void CnfgDialog::BuildArrlIntl()
{
    DXCCDB db;
    BuildDXCategory(true);
    if (db.IsReady()) {
        ShowHomeCountry(db, 0, 10, IdCtry);
        // ArrlIntlClass is given the record along with the country, so the names of the two
        // entities are put there before it is called.
        SetCnfgText(rec_->ctryW, CachedName(db, "W"));
        SetCnfgText(rec_->ctryVE, CachedName(db, "VE"));
        const wxString country = CountryShown();
        // An empty country, for instance with no selection in the choice, skips this and keeps the
        // stored class.
        if (!country.empty())
            rec_->arrlLocn = ArrlIntlClass(country, *rec_);
    } else {
        // Without the database the user states the location directly, and OnLocnRadio stores the
        // selected row as arrlLocn.
        MakeLocationRadio(ChoiceRows(ARRLLocnChoices), rec_->arrlLocn, wxPoint(240, 250));
    }
    BuildDXMode(IdMode, wxPoint(235, 155));
    // Has to follow both branches above, because arrlLocn decides whether a power, a state or a
    // province is asked for.
    ShowArrlIntlExchange(false);
    catgNote_ = CnfgLabel(this, kArrlHint, wxPoint(40, 305));
}

// Builds label and field from scratch on each call, since the position x differs: 330 when the
// page is built or the call changes, 280 after a country choice. The field takes letters for every
// class that shows it.
void CnfgDialog::ShowArrl10Exchange(int x, bool fromCountryChoice)
{
    Remove(exchLabel_);
    Remove(stateField_);
    // Class 0 has no location exchange to enter, so the two controls stay removed.
    if (rec_->arrlLocn == 0)
        return;
    stateField_ = NumberField(this, IdArrl10State, wxPoint(x, 200), wxSize(75, 25), false);
    stateField_->ChangeValue(CnfgText(rec_->ownState));
    wxString label, tip;
    switch (rec_->arrlLocn) {
    case -1:
        label = fromCountryChoice ? "Region Code:" : "Region:";
        tip = "Enter ITU Region currently in.";
        break;
    case 2:
        label = "Province:";
        tip = "Enter province of your QTH.";
        break;
    case 3:
        label = fromCountryChoice ? "Province:" : "State:";
        tip = fromCountryChoice ? "Enter province of your QTH." : "Enter state/district of your QTH.";
        break;
    default:
        label = fromCountryChoice ? "Sate Code:" : "State:";
        tip = "Enter state/district of your QTH.";
        break;
    }
    exchLabel_ = BoldLabel(this, label, wxPoint(x, 180));
    stateField_->SetToolTip(tip);
}

void CnfgDialog::BuildArrl10Iaru()
{
    DXCCDB db;
    BuildCategoryChoice(ChoiceRows(OneTxCatgChoices));
    catgChoice_->SetSelection(RowOf(catgRows_, CnfgText(rec_->catgName), 0));
    catgChoice_->SetToolTip("Select contest category.");
    // RowOf falls back to row 0 above, so the index is valid here. A choice of mode is offered to
    // "Single Op"; the other categories get the mixed list with its first row selected.
    if (catgRows_[catgChoice_->GetSelection()] == "Single Op")
        MakeModeRadio(ChoiceRows(ModeChoicesCWSSBMix), wxID_ANY, CnfgText(rec_->contestMode));
    else
        MakeModeRadio(ChoiceRows(ModeChoicesMix), wxID_ANY, wxString());
    const bool arrl10 = IsCode(rec_->contestIdx, ContestCode::A1);
    if (db.IsReady()) {
        ShowHomeCountry(db, 0, arrl10 ? 10 : 12, IdCtry);
        if (arrl10) {
            SetCnfgText(rec_->ctryW, CachedName(db, "W"));
            SetCnfgText(rec_->ctryVE, CachedName(db, "VE"));
            SetCnfgText(rec_->ctryXE, CachedName(db, "XE"));
            const wxString country = CountryShown();
            if (!country.empty())
                rec_->arrlLocn = Arrl10Class(country, *rec_);
        }
    } else if (arrl10) {
        // The location box is built for the ARRL contest alone. For the other contest on this page
        // nothing replaces the country display when the database is not ready.
        MakeLocationRadio(ChoiceRows(ARRLLocnChoices), rec_->arrlLocn, wxPoint(240, 250));
    }
    if (arrl10) {
        ShowArrl10Exchange(330, false);
    } else {
        exchLabel_ = BoldLabel(this, "ITU Zone/Abbriev:", wxPoint(330, 180));
        // Made without the digit filter because the exchange can be a zone number or the letters
        // of a headquarters station.
        ituField_ = NumberField(this, IdItuZone, wxPoint(330, 200), wxSize(80, 25), false);
        ituField_->SetToolTip("Enter ITU Zone for your station or HQ abbrieviation.");
        ituField_->ChangeValue(CnfgText(rec_->ownIaruExch));
    }
}

// ownInJA of 1 or more asks for a prefecture number, anything less for a CQ zone. Both use the
// same field and the same stored exchNmb, so exchIsCqZone_ has to be updated together with the
// label.
void CnfgDialog::ShowJapanExchange()
{
    Remove(exchLabel_);
    const bool japan = rec_->ownInJA >= 1;
    exchLabel_ = BoldLabel(this, japan ? "Prefctr No:" : "CQ Zone:", wxPoint(320, 180));
    if (!exchNmbField_)
        exchNmbField_ = NumberField(this, IdExchNmb, wxPoint(320, 200), wxSize(40, 25), true);
    exchNmbField_->SetToolTip(japan ? "Enter Prefecture Number for your QTH." : "Enter CQ Zone for your QTH.");
    exchIsCqZone_ = !japan;
    if (rec_->exchNmb > 0)
        exchNmbField_->ChangeValue(Number(rec_->exchNmb));
}

void CnfgDialog::BuildJapan()
{
    DXCCDB db;
    BuildCategoryChoice(ChoiceRows(SlctdBandCatgChoices));
    if (db.IsReady()) {
        ShowHomeCountry(db, 0, 10, IdCtry);
        SetCnfgText(rec_->ctryJA, CachedName(db, "JA"));
        const wxString country = CountryShown();
        // The own call goes in beside the country, and the result selects the exchange that
        // ShowJapanExchange builds below; the class must therefore be settled before that call.
        if (!country.empty())
            rec_->ownInJA = JapanClass(country, callField_->GetValue(), *rec_);
    } else {
        MakeLocationRadio(ChoiceRows(JALocnChoices), rec_->ownInJA, wxPoint(240, 250));
    }
    BuildDXMode(IdMode, wxPoint(235, 155));
    ShowJapanExchange();
    catgNote_ = CnfgLabel(this, kJapanNote, wxPoint(40, 305));
}

// The category decides which modes are open: multi-operator and "Three Bands" are mixed only, "All
// Bands" offers three modes and a power box, and the remaining categories offer CW or SSB without
// power.
void CnfgDialog::BuildPolishModePower(bool multi)
{
    if (multi) {
        BuildCategoryChoice(ChoiceRows(SPCatgChoicesMulti), wxID_ANY);
        MakeModeRadio(ChoiceRows(ModeChoicesMix), wxID_ANY, wxString());
    } else {
        BuildCategoryChoice(ChoiceRows(SPCatgChoices));
        catgChoice_->SetSelection(RowOf(catgRows_, CnfgText(rec_->catgName), 0));
        catgChoice_->SetToolTip("Select contest category.");
        const wxString catg = catgRows_[catgChoice_->GetSelection()];
        if (catg == "All Bands") {
            // This is the one mode box on the Polish page with an id, because its change has a
            // consequence: OnModeRadio swaps the power list.
            MakeModeRadio(ChoiceRows(ModeChoicesCWSSBMix), IdMode, CnfgText(rec_->contestMode));
            // The power list depends on the mode just selected, so the mode box has to exist
            // first. "MIX" gets PowerChoices3, the other modes get PowerChoices2.
            MakePowerRadio(RadioLabel(modeRadio_) == "MIX" ? ChoiceRows(PowerChoices3) : ChoiceRows(PowerChoices2));
        } else if (catg == "Three Bands") {
            MakeModeRadio(ChoiceRows(ModeChoicesMix), wxID_ANY, wxString());
        } else {
            MakeModeRadio(ChoiceRows(ModeChoicesCWSSB), wxID_ANY, CnfgText(rec_->contestMode));
        }
    }
    modeRadio_->SetToolTip("Select mode for contest.");
}

void CnfgDialog::BuildPolish()
{
    DXCCDB db;
    if (db.IsReady()) {
        // OnCallSign compares the shown country with this name to decide whether the station is
        // Polish, so it is taken from the same database as the display.
        SetCnfgText(rec_->ctrySP, CachedName(db, "SP"));
    } else {
        MakeLocationRadio(ChoiceRows(SPLocnChoices), rec_->ownInSP, wxPoint(230, 250));
        SetCnfgText(rec_->ctrySP, "Poland (Eu)");
    }
    multiOpCheck_ = new wxCheckBox(this, IdSPMultiOp, "MultiOp", wxPoint(400, 155));
    multiOpCheck_->SetToolTip("Check if multioperator station.");
    multiOpCheck_->SetValue(rec_->multiOp != 0);
    // Reads the check box made above, so the box has to be created and set before this call.
    BuildPolishModePower(multiOpCheck_->GetValue());
    BuildSPProvince();
}

void CnfgDialog::BuildSPProvince()
{
    Remove(exchLabel_);
    Remove(provinceChoice_);
    // A station outside Poland has no province to send; the label and choice removed above are not
    // replaced.
    if (rec_->ownInSP <= 0)
        return;
    int row = 0;
    // The first character identifies the province. A stored text starting with "K" selects the
    // first list entry that starts with "K"; an empty or unknown one leaves row 0.
    const wxString code = CnfgText(rec_->spProvince).Left(1);
    for (int i = 0; i < PolishProvListCount; ++i)
        if (!code.empty() && PolishProvList[i].Left(1) == code) {
            row = i;
            break;
        }
    exchLabel_ = BoldLabel(this, "Province Code:", wxPoint(320, 180));
    wxArrayString rows;
    for (int i = 0; i < PolishProvListCount; ++i)
        rows.Add(PolishProvList[i]);
    provinceChoice_ = new wxChoice(this, wxID_ANY, wxPoint(315, 200), wxSize(135, 25), rows);
    provinceChoice_->SetFont(Font11Bold);
    provinceChoice_->SetToolTip("Select province code of your QTH.");
    provinceChoice_->SetSelection(row);
}

// Removes the old label and field in every case, so calling this for an ownInUA of 0 or less is
// how the field disappears from the page.
void CnfgDialog::ShowOblastField(const wxString& code)
{
    Remove(exchLabel_);
    Remove(oblastField_);
    if (rec_->ownInUA <= 0)
        return;
    exchLabel_ = BoldLabel(this, "Oblast Code:", wxPoint(320, 180));
    oblastField_ = NumberField(this, IdOblast, wxPoint(320, 200), wxSize(75, 25), false);
    oblastField_->SetToolTip("Enter oblast code of your QTH.");
    oblastField_->ChangeValue(code);
}

void CnfgDialog::BuildRussian()
{
    DXCCDB db;
    BuildCategoryChoice(ChoiceRows(SlctdBandCatgChoices));
    MakeModeRadio(ChoiceRows(ModeChoicesCWSSBMix), wxID_ANY, CnfgText(rec_->contestMode));
    modeRadio_->SetToolTip("Select mode for contest.");
    if (db.IsReady()) {
        ShowHomeCountry(db, 22, 10, IdCtry);
        SetCnfgText(rec_->ctryUA1, CachedName(db, "UA1"));
        SetCnfgText(rec_->ctryUA9, CachedName(db, "UA9"));
        SetCnfgText(rec_->ctryUA2, CachedName(db, "UA2"));
        SetCnfgText(rec_->ctryR1FJ, CachedName(db, "R1FJ"));
        SetCnfgText(rec_->ctryR1MV, CachedName(db, "R1MV"));
        // The Antarctic name is a fixed text, while the other entity names come from the database.
        // All are stored before RussianArea is given the record.
        SetCnfgText(rec_->ctryUAAnt, "Russia [Antarctic] (An)");
        const wxString country = CountryShown();
        if (!country.empty())
            rec_->ownInUA = RussianArea(country, *rec_);
    } else {
        // Area numbers do not match the rows of the box; UAAreaToRow translates here and
        // UARowToArea translates back in OnLocnRadio.
        MakeLocationRadio(ChoiceRows(UALocnChoices), UAAreaToRow(rec_->ownInUA), wxPoint(240, 250));
    }
    ShowOblastField(CnfgText(rec_->ownOblast));
    catgNote_ = CnfgLabel(this, kSelectedBandNote, wxPoint(40, 305));
}

void CnfgDialog::BuildAllAsian()
{
    DXCCDB db;
    if (db.IsReady()) {
        ShowHomeCountry(db, 0, 10, IdCtry);
        SetCnfgText(rec_->ctryJA, wxString(CachedName(db, "JA")).Trim(true));
        const wxString country = CountryShown();
        if (!country.empty())
            rec_->ownInAsia = AsiaClass(country, callField_->GetValue(), *rec_);
    } else {
        MakeLocationRadio(ChoiceRows(AALocnChoices), rec_->ownInAsia, wxPoint(240, 250));
    }
    BuildDXMode(IdMode, wxPoint(235, 155));
    BuildCategoryChoice(ChoiceRows(SlctdBandCatgChoices), wxID_ANY);
    exchLabel_ = BoldLabel(this, "Op Age:", wxPoint(320, 180));
    exchNmbField_ = NumberField(this, wxID_ANY, wxPoint(320, 200), wxSize(40, 25), true);
    exchNmbField_->SetToolTip("Enter your age or 0 for shy XYL.");
    exchNmbField_->ChangeValue(Number(rec_->oprAge));
    MakePowerRadio(ChoiceRows(PowerChoices2));
    // A station outside Asia has no choice of power: row 0 is forced and the box greyed. This must
    // come after MakePowerRadio, which sets the row from the record. OnCallSign applies the same
    // rule when the call changes.
    if (rec_->ownInAsia == 0) {
        powerRadio_->SetSelection(0);
        powerRadio_->Disable();
    }
    catgNote_ = CnfgLabel(this, kSelectedBandNote, wxPoint(40, 305));
}

// ---- New Zealand and ladies' contests, station log -------------------------------

void CnfgDialog::BuildAlara()
{
    BuildCategoryChoice(ChoiceRows(ALCatgChoices), wxID_ANY);
}

// Called for the first build and again by OnCallSign, so the old choice and its rows are cleared
// first. catgRows_ has to match the rows of catgChoice_, because selections are looked up in it. A
// New Zealand station gets its stored section back; others are set to row 1.
void CnfgDialog::MakeNZARTChoice()
{
    Remove(catgChoice_);
    catgRows_.clear();
    if (rec_->ownInZL == 1) {
        BuildCategoryChoice(ChoiceRows(MESectChoices), wxID_ANY);
        const int row = RowOf(catgRows_, CnfgText(rec_->catgName), 0);
        catgChoice_->SetSelection(row);
    } else {
        BuildCategoryChoice(ChoiceRows(MESectChoicesDX), wxID_ANY);
        catgChoice_->SetSelection(1);
    }
    catgChoice_->SetFont(Font11Bold);
}

void CnfgDialog::BuildNZART()
{
    catgLabel_->SetLabel("Section:");
    // Must be set before MakeNZARTChoice, which picks the section list by this flag.
    rec_->ownInZL = IsZLStation(callField_->GetValue()) ? 1 : 0;
    MakeNZARTChoice();
}

void CnfgDialog::MakeJWStation()
{
    Remove(stationChoice_);
    Remove(fieldLabel_);
    const wxString call = callField_->GetValue();
    arCall parsed(call);
    // The call decides the list. A New Zealand station chooses between two kinds of station, with
    // stnLocn as the row; any other station gets row 0 of its own list.
    rec_->ownInZL = IsZLStation(call) ? 1 : 0;
    if (rec_->ownInZL) {
        stationChoice_ = new wxChoice(this, IdStation, wxPoint(40, 200), wxSize(180, -1), ChoiceRows(JWStnChoices));
        stationChoice_->SetSelection(rec_->stnLocn != 0 ? 1 : 0);
    } else {
        stationChoice_ = new wxChoice(this, IdStation, wxPoint(40, 200), wxSize(180, -1), ChoiceRows(JWStnChoicesDX));
        stationChoice_->SetSelection(0);
        // While the call is empty or too incomplete to yield a prefix, no warning is given; it
        // appears once a prefix is known and lies outside Oceania.
        if (!parsed.GetPrefix().empty() && !parsed.IsOceaniaDX())
            fieldLabel_ = BoldLabel(this, kSouthPacificWarning, wxPoint(40, 330));
    }
    stationChoice_->SetFont(Font11Bold);
}

void CnfgDialog::BuildJockWhite()
{
    catgLabel_->SetLabel("Category:   select before:");
    // Comes before BuildJWSection, which reads the ownInZL that this call derives from the own
    // call.
    MakeJWStation();
    secondLabel_ = CnfgLabel(this, "Section:", wxPoint(280, 180));
    BuildJWSection();
}

void CnfgDialog::BuildJWSection()
{
    Remove(exchLabel_);
    Remove(shiresButton_);
    Remove(branchChoice_);
    Remove(catgChoice_);
    catgRows_.clear();
    // Sections and branch are offered to New Zealand stations with a stnLocn other than 0, the
    // value OnSectChoice stores for a "Field" station. All others get the single entry built in
    // the else branch.
    if (rec_->ownInZL > 0 && rec_->stnLocn != 0) {
        static const char* const sections[] = {"(Select Section)", "Northern Region", "Central region",
            "Midlands region", "Southern Region", "CW / 80m & 40m", "Phone / 80m & 40m", "Single Station",
            "80m Only", "QRP"};
        BuildCategoryChoice(ChoiceRows(sections), IdCategory, wxPoint(280, 200));
        catgChoice_->SetSelection(RowOf(catgRows_, CnfgText(rec_->catgName), 0));
        exchLabel_ = BoldLabel(this, "Branch:", wxPoint(280, 250));
        wxArrayString rows;
        for (int i = 0; i < BranchListCount; ++i)
            rows.Add(BranchList[i]);
        branchChoice_ = new wxChoice(this, wxID_ANY, wxPoint(280, 270), wxSize(250, 25), rows);
        branchChoice_->SetToolTip("Select Branch where operating.");
        int row = 0;
        // Row 0 is skipped because it is the heading. With nzBranch 7 the first entry whose text
        // begins with the number 7 is selected; with 0 the loop does not run and the heading stays
        // selected.
        for (int i = 1; i < BranchListCount && rec_->nzBranch > 0; ++i)
            if (LeadingNumberOf(BranchList[i]) == rec_->nzBranch) {
                row = i;
                break;
            }
        branchChoice_->SetSelection(row);
        branchChoice_->SetFont(Font11Bold);
    } else {
        static const char* const single[] = {"All Band/All Mode"};
        BuildCategoryChoice(ChoiceRows(single), IdCategory, wxPoint(280, 200));
    }
    catgChoice_->SetFont(Font11Bold);
}

void CnfgDialog::BuildWaro()
{
    rec_->ownInZL = IsZLStation(callField_->GetValue()) ? 1 : 0;
    BuildCategoryChoice(ChoiceRows(WACatgChoices), wxID_ANY);
}

void CnfgDialog::BuildStationLog()
{
    // A station log has neither category nor contest date, so the controls for them are taken off
    // the page.
    Remove(catgLabel_);
    Remove(startDateBox_);
    Remove(startDateField_);
    Remove(startDateNote1_);
    Remove(startDateNote2_);
}

// ---- Reactions -------------------------------------------------------------------

void CnfgDialog::OnSectChoice(wxCommandEvent& event)
{
    if (!stationChoice_)
        return;
    const int sel = stationChoice_->GetSelection();
    const int code = contestCode_;
    if (IsCode(code, ContestCode::JM) || IsCode(code, ContestCode::VU)) {
        // Selecting the same row again does nothing; a rebuild would replace the controls and the
        // entries typed into them.
        if (rec_->stnLocn == sel)
            return;
        rec_->stnLocn = sel;
    } else if (IsCode(code, ContestCode::VS)) {
        rec_->ownInVK = sel;
    } else if (IsCode(code, ContestCode::JW)) {
        // Goes by the text and not by the row, because the list differs between New Zealand and
        // other stations.
        rec_->stnLocn = stationChoice_->GetStringSelection().Contains("Field") ? 1 : 0;
        // Controls inherit the dialog's font when they are created. The bold font is set just for
        // the time of the build and put back after it, so that controls made later are not
        // affected.
        SetFont(Font11Bold);
        BuildJWSection();
        SetFont(FontDefault);
        // Only the section part depends on this choice, so it has been replaced in place and the
        // whole page is not built again.
        return;
    } else {
        SetCnfgText(rec_->catgName, "");
    }
    // Calls OnContest as if the contest had been chosen once more, so that the page follows the
    // value just stored. The value must be in the record before this.
    wxCommandEvent ev(wxEVT_CHOICE, IdContest);
    ev.SetEventObject(event.GetEventObject());
    OnContest(ev);
}

void CnfgDialog::OnLocnRadio(wxCommandEvent& event)
{
    if (!locnRadio_)
        return;
    const int sel = locnRadio_->GetSelection();
    const int code = contestCode_;
    if (IsCode(code, ContestCode::AR) || IsCode(code, ContestCode::A1)) {
        // The row is stored as the class directly, the counterpart of MakeLocationRadio, which
        // selects the row from the class. UA is the exception and needs a conversion.
        rec_->arrlLocn = sel;
    } else if (IsCode(code, ContestCode::JA)) {
        rec_->ownInJA = sel;
    } else if (IsCode(code, ContestCode::UA)) {
        rec_->ownInUA = UARowToArea(sel);
    } else if (IsCode(code, ContestCode::AA)) {
        rec_->ownInAsia = sel;
    } else if (IsCode(code, ContestCode::SP)) {
        rec_->ownInSP = sel;
        SetFont(Font11Bold);
        BuildSPProvince();
        SetFont(FontDefault);
    }
    wxCommandEvent ev(wxEVT_CHOICE, IdContest);
    ev.SetEventObject(event.GetEventObject());
    OnContest(ev);
}

void CnfgDialog::OnModeRadio(wxCommandEvent&)
{
    const int code = contestCode_;
    // In these contests the default start date depends on the mode, so a change of mode sets the
    // date field again.
    static const ContestCode dated[] = {ContestCode::OD, ContestCode::CQ, ContestCode::CX, ContestCode::AR,
                                        ContestCode::JA, ContestCode::AA};
    for (ContestCode c : dated)
        if (IsCode(code, c)) {
            const wxString mode = ModeSelection();
            // The stored date is kept only while both contest and mode are those of the record.
            // With a stored CW entry, switching to the other mode passes an empty text to
            // DefaultStartDate, and switching back passes the stored date again.
            const wxString kept = contestText_ == CnfgText(rec_->contestName) && mode == CnfgText(rec_->contestMode)
                                      ? CnfgText(rec_->startDate)
                                      : wxString();
            if (startDateField_)
                startDateField_->ChangeValue(DefaultStartDate(code, mode, kept));
            return;
        }
    // The power box exists on the Polish page just for the "All Bands" category, hence the test.
    // Its list has to follow the mode, as in BuildPolishModePower.
    if (IsCode(code, ContestCode::SP) && powerRadio_) {
        SetFont(Font11Bold);
        MakePowerRadio(ModeSelection() == "MIX" ? ChoiceRows(PowerChoices3) : ChoiceRows(PowerChoices2));
        SetFont(FontDefault);
    }
}

void CnfgDialog::OnCtryChoice(wxCommandEvent&)
{
    if (!ctryChoice_)
        return;
    const wxString country = wxString(ctryChoice_->GetStringSelection()).Trim(true);
    if (country.empty())
        return;
    const int code = contestCode_;
    if (IsCode(code, ContestCode::AR)) {
        const int cls = ArrlIntlClass(country, *rec_);
        // Another country of the same class needs the same exchange, so the field and what was
        // typed into it are left alone.
        if (cls == rec_->arrlLocn)
            return;
        rec_->arrlLocn = cls;
        ShowArrlIntlExchange(true);
        if (cls == 1)
            exchLabel_->SetLabel("Sate Code:");
    } else if (IsCode(code, ContestCode::A1)) {
        const int cls = Arrl10Class(country, *rec_);
        if (cls == rec_->arrlLocn)
            return;
        rec_->arrlLocn = cls;
        ShowArrl10Exchange(280, true);
    } else if (IsCode(code, ContestCode::JA)) {
        const int cls = JapanClass(country, callField_->GetValue(), *rec_);
        if (cls == rec_->ownInJA)
            return;
        rec_->ownInJA = cls;
        ShowJapanExchange();
    } else if (IsCode(code, ContestCode::UA)) {
        rec_->ownInUA = RussianArea(country, *rec_);
        wxString oblastCode;
        if (rec_->ownInUA > 0) {
            Oblast oblast;
            // Only the returned oblast is of interest here: no controls are passed, and the code
            // is extracted from the result. Unlike OnCallSign, this does not fall back to the
            // stored oblast.
            oblastCode = OblastCodeOf(oblast.ShowOblast(this, nullptr, nullptr, wxPoint(), callField_->GetValue(), false));
        }
        ShowOblastField(oblastCode);
    }
}

void CnfgDialog::OnCallSign(wxCommandEvent& event)
{
    // Lets the event continue to the control's own handling.
    event.Skip();
    if (!callField_)
        return;
    // IsModified is true after typing but not after ChangeValue, so a call filled in by the
    // program is not rewritten. The rest of the method works with the upper-case call.
    if (callField_->IsModified())
        RewriteTypedText(callField_, callField_->GetValue().Upper());
    const wxString call = callField_->GetValue();
    const int code = contestCode_;
    switch (CodeOf(code)) {
    case ContestCode::JF: {
        arCall parsed(call);
        rec_->ownInVK = parsed.IsVK() ? 1 : 0;
        rec_->ownInVK4 = parsed.GetVKArea() == "VK4" ? 1 : 0;
        // Removed on each change of the call and made again for a VK4 station alone. The shires
        // typed so far do not depend on these controls, since FillShiresField prefers
        // RememberedShires.
        Remove(fieldLabel_);
        Remove(shiresField_);
        Remove(shiresButton_);
        if (rec_->ownInVK4 == 1) {
            fieldLabel_ = BoldLabel(this, "Shires activated, separate by commas:\n(Click on SelShires to select shires.)",
                                    wxPoint(280, 160));
            shiresField_ = new wxTextCtrl(this, IdShires, wxString(), wxPoint(280, 205), wxSize(250, 25));
            shiresField_->SetFont(Font11Bold);
            shiresButton_ = new wxButton(this, IdShiresButton, "Select Shire(s)", wxPoint(280, 240), wxSize(140, 30));
            shiresButton_->SetFont(Font11Bold);
            FillShiresField(false);
        }
        break;
    }
    case ContestCode::JM:
    case ContestCode::VU:
        UpdateAntennaButton(call);
        break;
    case ContestCode::OD:
    case ContestCode::CX:
    case ContestCode::CQ:
    case ContestCode::IA: {
        DXCCDB db;
        // Must match the modes used when the page was built: 11 for CQ, 12 for IA, 10 for the
        // others.
        const int mode = IsCode(code, ContestCode::CQ) ? 11 : IsCode(code, ContestCode::IA) ? 12 : 10;
        ShowHomeCountry(db, 0, mode, IdCtry);
        break;
    }
    case ContestCode::AR:
    case ContestCode::A1:
    case ContestCode::JA:
    case ContestCode::UA: {
        DXCCDB db;
        // Without the database there is no country to classify, so the class picked in the
        // location box remains in force.
        if (!db.IsReady())
            break;
        ShowHomeCountry(db, IsCode(code, ContestCode::UA) ? 22 : 0, 10, IdCtry);
        const wxString country = CountryShown();
        if (country.empty())
            break;
        if (IsCode(code, ContestCode::AR)) {
            const int cls = ArrlIntlClass(country, *rec_);
            // This runs while the call is being typed. The exchange is rebuilt only when the class
            // really changes, so an entry already made survives further keystrokes that stay
            // within the class.
            if (cls != rec_->arrlLocn) {
                rec_->arrlLocn = cls;
                ShowArrlIntlExchange(false);
            }
        } else if (IsCode(code, ContestCode::A1)) {
            const int cls = Arrl10Class(country, *rec_);
            if (cls != rec_->arrlLocn) {
                rec_->arrlLocn = cls;
                ShowArrl10Exchange(330, false);
            }
        } else if (IsCode(code, ContestCode::JA)) {
            const int cls = JapanClass(country, call, *rec_);
            if (cls != rec_->ownInJA) {
                rec_->ownInJA = cls;
                ShowJapanExchange();
            }
        } else {
            rec_->ownInUA = RussianArea(country, *rec_);
            // The oblast field starts with the code found for the own call,
            // else the stored one.
            wxString oblastCode;
            if (rec_->ownInUA > 0) {
                Oblast oblast;
                oblastCode = OblastCodeOf(oblast.ShowOblast(this, nullptr, nullptr, wxPoint(), call, false));
                if (oblastCode.empty())
                    oblastCode = CnfgText(rec_->ownOblast);
            }
            // Rebuilds when there is no field yet, when the station is not Russian and the field
            // has to go, or when the code differs. Otherwise the existing field is kept.
            if (!oblastField_ || rec_->ownInUA <= 0 || oblastField_->GetValue() != oblastCode)
                ShowOblastField(oblastCode);
        }
        break;
    }
    case ContestCode::SP: {
        DXCCDB db;
        if (db.IsReady()) {
            ShowHomeCountry(db, 21, 10, wxID_ANY);
            const wxString country = CountryShown();
            if (!country.empty()) {
                // Both names are trimmed at the end before they are compared, since a trailing
                // blank would make a Polish station count as foreign. The result decides whether
                // BuildSPProvince below shows the province choice.
                rec_->ownInSP = country == wxString(CnfgText(rec_->ctrySP)).Trim(true) ? 1 : 0;
                homeCountry_ = country;
            }
        } else {
            // Without the database the location box answers the question; if there is no box
            // either, the station counts as not Polish.
            rec_->ownInSP = locnRadio_ ? locnRadio_->GetSelection() : 0;
            homeCountry_ = rec_->ownInSP != 0 ? "Poland (Eu)" : "???? (]";
        }
        BuildSPProvince();
        break;
    }
    case ContestCode::AA: {
        DXCCDB db;
        if (db.IsReady()) {
            ShowHomeCountry(db, 0, 10, IdCtry);
            const wxString country = CountryShown();
            if (!country.empty())
                rec_->ownInAsia = AsiaClass(country, call, *rec_);
        } else {
            MakeLocationRadio(ChoiceRows(AALocnChoices), rec_->ownInAsia, wxPoint(240, 250));
        }
        if (powerRadio_) {
            // Enabled first because an earlier call may have greyed the box; it is greyed again
            // right away if the new call is outside Asia too.
            powerRadio_->Enable();
            if (rec_->ownInAsia == 0) {
                powerRadio_->SetSelection(0);
                powerRadio_->Disable();
            }
        }
        break;
    }
    case ContestCode::ME:
    case ContestCode::WA:
        rec_->ownInZL = IsZLStation(call) ? 1 : 0;
        // The section list depends on ownInZL and is made again for ME. WA has one category list
        // for everybody, so updating the flag is enough.
        if (IsCode(code, ContestCode::ME))
            MakeNZARTChoice();
        break;
    case ContestCode::JW:
        // The station part comes first because it sets ownInZL for the new call, which the section
        // part then reads.
        MakeJWStation();
        BuildJWSection();
        break;
    default:
        break;
    }
    // Controls made above may have taken the keyboard.
    RefocusTypedField(callField_);
}
