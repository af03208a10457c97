/*
 * Asks an entrant for details, log length and section, then writes the contest entry file from the
 * stored log. The module's slot creates the dialog and calls DoJMPrint before ShowModal, because
 * the constructor makes no controls. CatgChanged settles the log length and rebuilds the section
 * list to match it. WriteOutput reads the log again, gathers the controls and the configuration
 * record into a JMEntrant and passes both to JMEntryText. The configuration record is shared
 * state: the dialog is filled from it and typed text goes back into it.
 */
#include "contests/vhf/jmprint.h"

#include <fstream>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/contestmod.h"
#include "app/entryform.h"
#include "app/kit/fonts.h"
#include "config/confg.h"
#include "contests/vhf/jmprint_rules.h"
#include "contests/entryfile_rules.h"
#include "interchange/dlgparts.h"
#include "store/appstate.h"
#include "store/fileview.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "views/viewdlg.h"

namespace {

const char* const kViewerTitle = "John Moyle Field Day Log";

wxString OperatorsPath(const wxString& folder)
{
    return TrimRight(folder) + "/oprtrs.txt";
}

}  // namespace

JMPrintDialog::JMPrintDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "John Moyle Field Day File Output", wxDefaultPosition, wxSize(600, 575),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    // Command events travel up from child to parent, so binding by id here also serves the
    // controls that DoJMPrint creates later.
    Bind(wxEVT_BUTTON, &JMPrintDialog::OnButtonOutput, this, IdOutput);
    Bind(wxEVT_BUTTON, &JMPrintDialog::OnButtonCancel, this, IdCancel);
    Bind(wxEVT_BUTTON, &JMPrintDialog::OnButtonView, this, IdView);
    Bind(wxEVT_RADIOBOX, &JMPrintDialog::OnCatgCheck, this, IdHours);
    CentreOnScreen();
}

void JMPrintDialog::DoJMPrint()
{
    const wxFont saved = GetFont();
    const wxString ownCall = CnfgText(CurCnfgRec.ownCall);
    // A call that cannot name a file leaves the path empty and the reason in refusal_; the dialog
    // still opens, and WriteOutput shows that reason.
    const wxString name = EntryFileName(ownCall, &refusal_);
    outFilePath = name.empty() ? wxString() : TrimRight(DbPath) + "/" + name;

    PlaceEntrantLabels(this, "John Moyle Field Day Contest Log Output", ownCall, {20, 70, 150, 60, 80, 120, 220});
    PlacedLabel(this, "Location (if portable):", wxPoint(70, 260), Font11Bold);
    PlaceEntrantFields(this, {70, 100, 140, 20, 240}, nameText, adrsText, eMailText);
    // The portable location is kept in the record's clubName field, and WriteOutput stores it back
    // there.
    portLoctnText = new wxTextCtrl(this, wxID_ANY, TrimRight(CnfgText(CurCnfgRec.clubName)), wxPoint(70, 280),
                                   wxSize(350, -1));
    portLoctnText->SetToolTip("Enter location of your portable station.");

    ReadLogInTimeOrder(DbPath, "JMPrintDialog::DoJMPrint", &log_);
    const wxString hours[] = {"24 Hrs", "6 Hrs"};
    hoursBox = new wxRadioBox(this, IdHours, CurCnfgRec.stnLocn != 0 ? "Category - Portable" : "Category - Home",
                              wxPoint(70, 310), wxDefaultSize, 2, hours, 1, wxRA_SPECIFY_ROWS);
    // The preselected hours agree with the log's span, so the CatgChanged call that ends this
    // method asks nothing on opening.
    sixHourLog = !JMSpansOverSixHours(log_);
    hoursBox->SetSelection(sixHourLog ? 1 : 0);
    PlacedLabel(this, "Section:", wxPoint(300, 310), Font11Bold);

    // For a single operator oprtrsText stays null, which WriteOutput tests before reading it.
    if (CurCnfgRec.multiOp) {
        bandList = JMLogBands(log_);
        PlacedLabel(this, "Enter operators (one per line):", wxPoint(70, 410), Font11Bold);
        oprtrsText = new wxTextCtrl(this, wxID_ANY, ReadOperators(DbPath), wxPoint(70, 430), wxSize(280, 80),
                                    wxTE_MULTILINE);
    }
    NewBoldButton(this, IdOutput, "Create &File", wxPoint(450, 400), wxSize(120, 40),
                  "Press to create new log output file.");
    NewBoldButton(this, IdCancel, "&Cancel", wxPoint(450, 460), wxSize(120, 40),
                  "Press to exit without creating file.");
    if (!outFilePath.empty() && wxFileName::FileExists(outFilePath) && HaveFileViewer()) {
        auto* view = new wxButton(this, IdView, "View Existing", wxPoint(450, 520), wxSize(120, 30));
        view->SetToolTip("Press to view exiting log output file.");
    }
    SetFont(saved);
    CatgChanged();
}

// Compares the chosen hours with the log's span and asks only when they disagree. A log over six
// hours with "6 Hrs" chosen needs a Yes to stay six; a shorter log with "24 Hrs" chosen needs a
// Yes to stay 24. Any other answer moves the radio box back, and SetSelection sends no event, so
// this method is not entered again.
void JMPrintDialog::CatgChanged()
{
    wxString span;
    const bool over = JMSpansOverSixHours(log_, &span);
    const bool sixChosen = hoursBox->GetSelection() == 1;
    if (over) {
        if (sixChosen) {
            sixHourLog = ShowMessage(span + "Press  Yes  to output a SIX hour log!\n\n",
                                     "Contest duration exceeds SIX hours!", wxYES_NO | wxICON_QUESTION, this) == wxYES;
            if (!sixHourLog)
                hoursBox->SetSelection(0);
        } else {
            sixHourLog = false;
        }
    } else if (sixChosen) {
        sixHourLog = true;
    } else {
        sixHourLog = ShowMessage(span + "Press  Yes  to output a TWENTY FOUR hour log!\n\n",
                                 "Contest duration is less than SIX hours!", wxYES_NO | wxICON_QUESTION,
                                 this) != wxYES;
        if (sixHourLog)
            hoursBox->SetSelection(1);
    }
    // The section items depend on the hours just decided, so the choice is replaced after the
    // questions, and any section picked earlier gives way to the first item.
    sectionList = JMSectionItems(log_, sixHourLog);
    if (sectionChoice)
        sectionChoice->Destroy();
    // The font is set before the choice is created because a new child takes its parent's font.
    SetFont(Font13Bold);
    sectionChoice = new wxChoice(this, wxID_ANY, wxPoint(300, 330), wxSize(250, -1), sectionList);
    sectionChoice->SetSelection(0);
}

bool JMPrintDialog::WriteOutput()
{
    WriteEntrantFields(nameText, adrsText, 4, eMailText);
    // Stored before the checks below, so the typed location stays in the record even when no file
    // is written. The entry text later reads this copy, cut to 50 characters.
    SetCnfgText(CurCnfgRec.clubName, portLoctnText->GetValue().Left(50), 50);
    if (outFilePath.empty()) {
        ShowMessage(refusal_, "Create Log Output File", wxOK | wxICON_ERROR, this);
        return false;
    }
    // Replaces the log read at opening, while the hours and section remain as chosen in the
    // dialog.
    if (!ReadLogInTimeOrder(DbPath, "JMPrintDialog::OnButtonOutput", &log_))
        return false;   // told by the log opener
    JMEntrant e;
    e.ownCall = CnfgText(CurCnfgRec.ownCall);
    e.name = nameText->GetValue();
    e.email = eMailText->GetValue();
    for (int i = 0; i < 4; ++i)
        e.adrs[i] = adrsText[i]->GetValue();
    e.portLocation = CnfgText(CurCnfgRec.clubName);
    e.homeLoctr = CnfgText(CurCnfgRec.homeLoctr);
    e.sixHour = sixHourLog;
    e.stnLocn = CurCnfgRec.stnLocn;
    e.multiOp = CurCnfgRec.multiOp != 0;
    e.operators = oprtrsText ? oprtrsText->GetValue() : wxString();
    e.section = JMSectionOfItem(sectionChoice ? sectionChoice->GetStringSelection() : wxString());
    // Without a section from the choice, the fourth entry of JMSections is used.
    if (e.section.empty())
        e.section = JMSections()[3];
    e.today = ShortDateText(wxDateTime::Now().Format("%Y%m%d"));
    if (!WriteEntryFile(outFilePath, JMEntryText(log_, e))) {
        ShowMessage("Cannot Open/Create output File!", "Create Log Output File", wxOK | wxICON_ERROR, this);
        return false;
    }
    // The operators are kept only after the entry file is written, and a failure here only warns,
    // so the method still returns true. A list without operator lines leaves the existing
    // operators file untouched.
    if (e.multiOp && !JMOperatorLines(e.operators).empty() &&
        !WriteEntryFile(OperatorsPath(DbPath), e.operators + "\n"))
        ShowMessage("The operators could not be kept in \"" + OperatorsPath(DbPath) +
                        "\": the entry file was written, the list must be typed again next time.",
                    "Create Log Output File", wxOK | wxICON_WARNING, this);
    return true;
}

void JMPrintDialog::OnButtonOutput(wxCommandEvent&)
{
    // On failure WriteOutput has left the dialog open, so the entrant can correct the fields and
    // press again.
    if (!WriteOutput())
        return;
    EndEntryOutput(this, outFilePath, kViewerTitle, wxString(), EntryCheckTail);
}

void JMPrintDialog::OnButtonView(wxCommandEvent&)
{
    ViewExistingOutput(this, outFilePath, kViewerTitle);
}

void JMPrintDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

void JMPrintDialog::OnCatgCheck(wxCommandEvent&)
{
    CatgChanged();
}

void InstallJMPrint(ContestModule& m)
{
    m.runEntryFileDialog = [](ViewDialog* view) {
        JMPrintDialog dialog(view);
        dialog.DoJMPrint();
        return dialog.ShowModal();
    };
}
