/*
 * Runs the dialog that turns the log into a contest entry file. DoVUPrint builds the controls and
 * then calls OnCatgCheck, which fits the start-time field and the output path to the chosen
 * section and runs again whenever the section changes. The create button goes through WriteOutput,
 * which checks the input, rescores the log when an eight-hour period applies and writes the file;
 * only its success leads on to EndEntryOutput. The handlers share outFilePath, where an empty path
 * means that no file name could be made.
 */
#include "contests/vhf/vuprint.h"

#include <ctime>

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/entryform.h"
#include "app/kit/fonts.h"
#include "config/confg.h"
#include "config/stationsetup.h"
#include "contests/vhf/vu_rules.h"
#include "contests/vhf/vuprint_rules.h"
#include "contests/entryfile_rules.h"
#include "interchange/dlgparts.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

namespace {

constexpr int IdOutput = 6182, IdCancel = 6183, IdView = 6184, IdSection = 6185;
const char* const kViewerTitle = "Summer/Winter/Spring VHF-UHF Field Day";

}  // namespace

// Binds the handlers but creates no controls; that is left to DoVUPrint. Binding by id on the
// dialog lets OnCatgCheck destroy and recreate the view button without binding it again.
VUPrintDialog::VUPrintDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Spring/Summer VHF-UHF Field Day Contest File Output", wxDefaultPosition,
                 wxSize(600, 575), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    Bind(wxEVT_BUTTON, &VUPrintDialog::OnButtonOutput, this, IdOutput);
    Bind(wxEVT_BUTTON, &VUPrintDialog::OnButtonCancel, this, IdCancel);
    Bind(wxEVT_BUTTON, &VUPrintDialog::OnButtonView, this, IdView);
    Bind(wxEVT_RADIOBOX, &VUPrintDialog::OnCatgCheck, this, IdSection);
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent&) { Cancel(); });
    CentreOnScreen();
}

// Selection 1 is the second entry of the hours array in DoVUPrint, so the two must stay in step.
// Before the section box exists the answer is false.
bool VUPrintDialog::EightHours() const
{
    return sectionBox && sectionBox->GetSelection() == 1;
}

// Fills the dialog from CurCnfgRec and the log. The location field exists only for a portable
// station and the operators field only for a portable one with several operators; WriteOutput
// tests both pointers for null.
void VUPrintDialog::DoVUPrint()
{
    const wxFont saved = GetFont();
    const int stnLocn = CurCnfgRec.stnLocn;
    const bool portable = stnLocn == 1;
    const bool multiOp = CurCnfgRec.multiOp != 0;

    const wxString seasons[] = {VUSeasons[0], VUSeasons[1], VUSeasons[2]};
    seasonBox = new wxRadioBox(this, wxID_ANY, " Contest: ", wxPoint(20, 5), wxDefaultSize, 3, seasons, 1,
                               wxRA_SPECIFY_ROWS);
    // The season is preselected from the UTC month; tm_mon counts from 0, so May arrives as 4 and
    // is passed as 5.
    const std::time_t now = std::time(nullptr);
    struct tm utc {};
    gmtime_r(&now, &utc);
    seasonBox->SetSelection(VUSeasonOfMonth(utc.tm_mon + 1));

    PlaceEntrantLabels(this, "VHF-UHF Field Day Contest Log Output", CnfgText(CurCnfgRec.ownCall),
                       {55, 20, 110, 90, 115, 160, 285});
    PlacedLabel(this, "Category:", wxPoint(400, 90), Font11Bold);
    PlacedLabel(this, stnLocn == 2 ? "Rover" : portable ? "Portable" : "Home", wxPoint(490, 90), Font11Bold);
    PlacedLabel(this, "Division:", wxPoint(400, 115), Font11Bold);
    PlacedLabel(this, CurCnfgRec.vuDivScored ? "Two - Distance" : "One - Locator", wxPoint(400, 135), Font11Bold);

    PlaceEntrantFields(this, {20, 135, 180, 25, 305}, nameText, adrsText, eMailText);
    if (portable) {
        PlacedLabel(this, "Location (if portable):", wxPoint(20, 335), Font11Bold);
        portLoctnText = new wxTextCtrl(this, wxID_ANY, CnfgText(CurCnfgRec.clubName), wxPoint(20, 355),
                                       wxSize(350, -1));
        portLoctnText->SetToolTip("Enter location of your portable station.");
    }

    // A new control inherits its parent's font, so the dialog's font is switched before the
    // section box is created and restored afterwards.
    SetFont(Font13Bold);
    const wxString hours[] = {"24 Hours", "8 Hours"};
    sectionBox = new wxRadioBox(this, IdSection, " Section: ", wxPoint(20, 385), wxDefaultSize, 2, hours, 1,
                                wxRA_SPECIFY_ROWS);
    std::vector<ContactRecord> log;
    ReadLogInTimeOrder(DbPath, "Is24Hours", &log);
    sectionBox->SetSelection(VUIs24Hours(log) ? 0 : 1);
    if (!portable) {
        // Home and rover stations have the 24-hour section only.
        sectionBox->SetSelection(0);
        sectionBox->Enable(false);
    }
    SetFont(saved);
    if (portable && multiOp) {
        PlacedLabel(this, "Enter operators (one per line):", wxPoint(20, 445), Font11Bold);
        oprtrsText = new wxTextCtrl(this, wxID_ANY, VUReadOperators(DbPath), wxPoint(20, 465), wxSize(270, 80),
                                    wxTE_MULTILINE);
    }

    NewBoldButton(this, IdOutput, "Create &File", wxPoint(440, 200), wxSize(120, 50),
                  "Press to create new log output file.");
    // As the default button, Cancel is what Enter triggers, so creating a file takes a deliberate
    // press.
    NewBoldButton(this, IdCancel, "&Cancel", wxPoint(440, 280), wxSize(120, 50), "Press to exit without creating file.")
        ->SetDefault();
    // SetSelection sends no radio box event, so the handler is called by hand to set the first
    // output path. It may move the focus to the start time, hence the name field gets the focus
    // after it.
    wxCommandEvent none;
    OnCatgCheck(none);
    nameText->SetFocus();
}

// Removes the controls of the previous section and builds those of the current one. The pointers
// are set to null because WriteOutput takes a null startTimeText to mean that no start was typed.
// A start already typed is lost when the section changes.
void VUPrintDialog::OnCatgCheck(wxCommandEvent&)
{
    for (wxWindow** w : {reinterpret_cast<wxWindow**>(&startLabel), reinterpret_cast<wxWindow**>(&blankLabel),
                         reinterpret_cast<wxWindow**>(&startTimeText), reinterpret_cast<wxWindow**>(&viewLabel),
                         reinterpret_cast<wxWindow**>(&viewButton)})
        if (*w) {
            (*w)->Destroy();
            *w = nullptr;
        }
    if (EightHours()) {
        startLabel = PlacedLabel(this, "Start 8 hours on (HH:MM):", wxPoint(230, 385), Font11Bold);
        blankLabel = PlacedLabel(this, "(Best 8 hours if blank.)", wxPoint(230, 405), Font11Bold);
        startTimeText = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(230, 425), wxSize(70, -1));
        startTimeText->SetFont(Font11Bold);
        startTimeText->SetFocus();
    }
    // The refusal text is not shown here; the empty path records it, and WriteOutput asks for the
    // text again when the user tries to create the file.
    wxString refusal;
    const wxString name = VUEntryFileName(CnfgText(CurCnfgRec.ownCall), EightHours(), CurCnfgRec.vuDivScored, &refusal);
    outFilePath = name.empty() ? wxString() : TrimRight(DbPath) + "/" + name;
    PlaceViewExisting(this, IdView, name, outFilePath, wxPoint(310, 470), wxPoint(520, 470), viewLabel, viewButton);
}

// Returns true only when everything was written; on false the user has already been told why, so
// callers add no message. The name, address, log and start time checks come before any setting is
// changed.
bool VUPrintDialog::WriteOutput()
{
    auto fail = [this](const wxString& text, const wxString& caption, wxWindow* focus) {
        ShowMessage(text, caption, wxOK | wxICON_ERROR, this);
        if (focus)
            focus->SetFocus();
        return false;
    };
    if (TrimRight(nameText->GetValue()).empty() || TrimRight(adrsText[0]->GetValue()).empty())
        return fail("No name and/or address specified!!", "Error!", nameText);
    std::vector<ContactRecord> log;
    if (!ReadLogInTimeOrder(DbPath, "VUPrintDialog::OnButtonOutput", &log))
        return false;   // told by the log opener
    if (log.empty())
        return fail("Data Base is empty!!", "Error!", nullptr);
    // Stays -1 when nothing was typed, so a start at minute 0 still counts as a typed one.
    long typedStart = -1;
    if (startTimeText && !TrimRight(startTimeText->GetValue()).empty() &&
        !VUParseStart(startTimeText->GetValue(), &typedStart))
        return fail("Invalid time for start of 8 hours!!", "Error!", startTimeText);

    // The location is stored before the path is checked, so it is kept even if the file name is
    // refused. The request below reads clubName back and so carries the text cut to 50 characters.
    WriteEntrantFields(nameText, adrsText, 4, eMailText);
    if (portLoctnText)
        SetCnfgText(CurCnfgRec.clubName, portLoctnText->GetValue().Left(50), 50);
    if (outFilePath.empty()) {
        wxString refusal;
        VUEntryFileName(CnfgText(CurCnfgRec.ownCall), EightHours(), CurCnfgRec.vuDivScored, &refusal);
        return fail(refusal, "Create Log Output File", nullptr);
    }

    const VUSetup setup = StationSetupOfConfig();
    VUEntryRequest req;
    req.activated = VUActivatedList(log);
    req.season = seasonBox->GetSelection();
    req.division = setup.division;
    req.stnLocn = setup.stnLocn;
    req.multiOp = setup.multiOp;
    req.eightHours = EightHours() && setup.stnLocn == 1;
    req.clubName = CnfgText(CurCnfgRec.clubName);
    req.operators = oprtrsText ? oprtrsText->GetValue() : wxString();
    if (req.eightHours) {
        // Cursor and notice last until the end of this block, covering the search, the rescoring
        // and the second read.
        wxBusyCursor busy;
        wxBusyInfo notice("Please wait, calculating max 8-hour score...", this);
        // A typed start wins over the search. With a start of 600, contacts from minute 600 to
        // 1080 are judged, and those before 1080 can earn points.
        req.periodStart = typedStart >= 0 ? typedStart : VUBestEightHours(log, setup).start;
        // The log stays scored for the period until the next rescoring.
        OpenLogDB(DbPath, "VUPrintDialog::OnButtonOutput");
        if (LogTable)
            VURescoreOpenLog(setup, req.periodStart);
        CloseLogDB();
        // The records in memory still hold the points from before the rescoring, so the log is
        // read again for the entry text.
        if (!ReadLogInTimeOrder(DbPath, "VUPrintDialog::OnButtonOutput", &log))
            return false;
    }
    req.entrant = EntrantFromFields(nameText, adrsText, eMailText);
    if (!WriteEntryFile(outFilePath, VUEntryText(log, req)))
        return fail("Cannot Open/Create output File!", "Create Log Output File", nullptr);
    // Blank operators leave an existing oprtrs.txt untouched. If this write fails, the entry file
    // is already on disk, but the result is still false.
    if (oprtrsText && !TrimRight(req.operators).empty() &&
        !WriteEntryFile(TrimRight(DbPath) + "/oprtrs.txt", req.operators + "\n"))
        return fail("The operators could not be saved in \"oprtrs.txt\".", "Create Log Output File", oprtrsText);
    return true;
}

void VUPrintDialog::OnButtonOutput(wxCommandEvent&)
{
    if (!WriteOutput())
        return;
    EndEntryOutput(this, outFilePath, kViewerTitle, wxString(), EntryCheckTail);
}

void VUPrintDialog::OnButtonView(wxCommandEvent&)
{
    ViewExistingOutput(this, outFilePath, kViewerTitle);
}

void VUPrintDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}
