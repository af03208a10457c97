/*
 * Collects the entrant's details and the section, then writes the entry file and offers it for
 * viewing. The constructor only binds handlers; DoRHPrint must run before they can, because they
 * use the controls it creates. OnRadioBox derives outFilePath from the own call and the section,
 * and both the output and view buttons work on that path. WriteOutput reads the log from disk and
 * leaves the layout of the text to RHEntryText.
 */
#include "contests/vhf/rhprint.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/entryform.h"
#include "app/kit/fonts.h"
#include "config/confg.h"
#include "contests/vhf/rhprint_rules.h"
#include "contests/entryfile_rules.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace {

constexpr int IdOutput = 6175, IdCancel = 6176, IdView = 6177, IdSection = 6178;
const char* const kViewerTitle = "Ross Hull Memorial VHF-UHF Contest Log";

}  // namespace

RHPrintDialog::RHPrintDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Ross Hull Memorial Contest File Output", wxDefaultPosition, wxSize(600, 575),
                 wxDEFAULT_DIALOG_STYLE)
{
    // Handlers are bound on the dialog by id, so a view button that OnRadioBox destroys and places
    // again needs no new binding.
    Bind(wxEVT_BUTTON, &RHPrintDialog::OnButtonOutput, this, IdOutput);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, IdCancel);
    Bind(wxEVT_BUTTON, &RHPrintDialog::OnButtonView, this, IdView);
    Bind(wxEVT_RADIOBOX, &RHPrintDialog::OnRadioBox, this, IdSection);
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent&) { Cancel(); });
    CentreOnScreen();
}

void RHPrintDialog::DoRHPrint()
{
    const wxFont saved = GetFont();
    PlaceEntrantLabels(this, "Ross Hull Memorial VHF-UHF Contest Log Output", CnfgText(CurCnfgRec.ownCall),
                       {20, 70, 150, 60, 80, 120, 220});
    PlacedLabel(this, "PostCode:", wxPoint(230, 205), Font11Bold);
    PlacedLabel(this, "Location (if portable):", wxPoint(70, 260), Font11Bold);
    nameText = new wxTextCtrl(this, wxID_ANY, ReadEntrantKey(EntrantNameKey), wxPoint(70, 100), wxSize(350, -1));
    nameText->SetToolTip("Enter your name.");
    for (int i = 0; i < 3; ++i)
        adrsText[i] = new wxTextCtrl(this, wxID_ANY, ReadEntrantKey(EntrantAdrsKey(i)), wxPoint(70, 140 + 20 * i),
                                     wxSize(350, -1));
    adrsText[0]->SetToolTip("Enter your mailing address.");
    adrsText[3] = new wxTextCtrl(this, wxID_ANY, ReadEntrantKey(EntrantAdrsKey(3)), wxPoint(320, 205), wxSize(80, -1));
    eMailText = new wxTextCtrl(this, wxID_ANY, ReadEntrantKey(EntrantEmailKey), wxPoint(70, 240), wxSize(350, -1));
    locationText = new wxTextCtrl(this, wxID_ANY, CnfgText(CurCnfgRec.clubName), wxPoint(70, 280), wxSize(350, -1));
    locationText->SetToolTip("Enter location of your portable station.");
    // A child takes its parent's font when it is created, so the dialog's font is switched before
    // the radio box and again before the buttons, and put back at the end.
    SetFont(Font11Bold);
    const wxString sections[] = {RHSections[0], RHSections[1]};
    sectionBox = new wxRadioBox(this, IdSection, "Section to print", wxPoint(70, 350), wxDefaultSize, 2, sections, 1,
                                wxRA_SPECIFY_ROWS);
    SetFont(Font13Bold);
    auto* output = new wxButton(this, IdOutput, "Create File", wxPoint(450, 170), wxSize(120, 50));
    output->SetToolTip("Press to create new log output file.");
    auto* cancel = new wxButton(this, IdCancel, "Cancel", wxPoint(450, 360), wxSize(120, 50));
    cancel->SetToolTip("Press to exit without creating file.");
    cancel->SetDefault();
    SetFont(saved);
    // Creating the radio box sends no event, so the handler is called by hand to set outFilePath
    // and the view controls for the first section.
    wxCommandEvent none;
    OnRadioBox(none);
}

void RHPrintDialog::OnRadioBox(wxCommandEvent&)
{
    // The pointers are nulled after Destroy because the next section change tests them again.
    if (viewLabel) {
        viewLabel->Destroy();
        viewLabel = nullptr;
    }
    if (viewButton) {
        viewButton->Destroy();
        viewButton = nullptr;
    }
    // No reason is asked for here, so an unusable call just leaves outFilePath empty; WriteOutput
    // makes the same call with a text and shows the reason.
    const wxString name = RHEntryFileName(CnfgText(CurCnfgRec.ownCall), sectionBox->GetSelection(), nullptr);
    outFilePath = name.empty() ? wxString() : TrimRight(DbPath) + "/" + name;
    PlaceViewExisting(this, IdView, name, outFilePath, wxPoint(270, 485), wxPoint(480, 475), viewLabel, viewButton);
}

bool RHPrintDialog::WriteOutput()
{
    WriteEntrantFields(nameText, adrsText, 4, eMailText);
    // Stored before the checks, so the edited location stays in the configuration record even when
    // no file is written; the request below reads it back from there.
    SetCnfgText(CurCnfgRec.clubName, locationText->GetValue().Left(50), 50);
    wxString refusal;
    // This check must come before the write: a refused name means outFilePath is empty.
    if (RHEntryFileName(CnfgText(CurCnfgRec.ownCall), sectionBox->GetSelection(), &refusal).empty()) {
        ShowMessage(refusal, "Create Log Output File", wxOK | wxICON_ERROR, this);
        return false;
    }
    std::vector<ContactRecord> log;
    if (!ReadLogInTimeOrder(DbPath, "RHPrintDialog::OnButtonOutput", &log))
        return false;   // told by the log opener
    RHEntryRequest req;
    req.entrant = EntrantFromFields(nameText, adrsText, eMailText);
    req.section = sectionBox->GetSelection();
    req.clubName = CnfgText(CurCnfgRec.clubName);
    req.homeLoctr = CnfgText(CurCnfgRec.homeLoctr);
    if (!WriteEntryFile(outFilePath, RHEntryText(log, req))) {
        ShowMessage("Cannot Open/Create output File!", "Create Log Output File", wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

void RHPrintDialog::OnButtonOutput(wxCommandEvent&)
{
    // On failure the user has already had a message, and the dialog stays open for another try.
    if (!WriteOutput())
        return;
    EndEntryOutput(this, outFilePath, kViewerTitle, wxString(), EntryCheckTail);
}

void RHPrintDialog::OnButtonView(wxCommandEvent&)
{
    ViewExistingOutput(this, outFilePath, kViewerTitle);
}
