/*
 * Builds the All Asian DX output dialog, turns its fields and the log into text through
 * AAEntryText, and writes that text to the entry file. The constructor wires the events; DoAAPrint
 * must then create the controls and settle outFilePath before WriteOutput can read them. A null
 * bandChoice means that no single band can be picked. Once the file is written, it is handed to
 * EndEntryOutput.
 */
#include "contests/dx/aaprintdlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/entryform.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "config/calendar.h"
#include "config/confg.h"
#include "interchange/dlgparts.h"
#include "store/appstate.h"
#include "store/fileview.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "views/viewdlg.h"

namespace {

const char* const kViewerTitle = "All Asian DX Contest Log";

// Starts with the value stored under the key; WriteOutput stores the text back under the same
// literals, so a key changed here must change there too.
wxTextCtrl* Field(wxWindow* parent, const char* key, const wxPoint& pos, int width, const char* tip = nullptr)
{
    auto* t = new wxTextCtrl(parent, wxID_ANY, ReadEntrantKey(key), pos, wxSize(width, -1));
    if (tip)
        t->SetToolTip(tip);
    return t;
}

// The category's text after its first "/" ("All Bands" for the all-band category).
wxString CategoryText()
{
    // A name such as "X/All Bands" yields "All Bands"; one with no slash yields an empty text,
    // which DoAAPrint treats as single band.
    const wxString catg = CnfgText(CurCnfgRec.catgName);
    return catg.Contains("/") ? catg.AfterFirst('/') : wxString();
}

}  // namespace

AAPrintDialog::AAPrintDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "All Asian DX Contest Log Output", wxDefaultPosition, wxSize(600, 575))
{
    // Bound by id on the dialog, since the controls are created later, in DoAAPrint; their command
    // events travel up to this window.
    Bind(wxEVT_BUTTON, &AAPrintDialog::OnButtonOutput, this, IdOutput);
    Bind(wxEVT_BUTTON, &AAPrintDialog::OnButtonCancel, this, IdCancel);
    Bind(wxEVT_BUTTON, &AAPrintDialog::OnButtonView, this, IdView);
    Bind(wxEVT_RADIOBOX, &AAPrintDialog::OnCatgCheck, this, IdCatg);
    CentreOnScreen();
}

void AAPrintDialog::DoAAPrint()
{
    const wxFont saved = GetFont();
    const wxString ownCall = CnfgText(CurCnfgRec.ownCall);
    const bool high = CnfgText(CurCnfgRec.txPowerCatg).Contains("High");

    PlaceEntrantLabels(this, "All Asian DX Contest Log Output", ownCall, {20, 70, 150, 60, 80, 120, 220},
                       "Name (Signature):");
    powerLabel =
        PlacedLabel(this, high ? "Max High Power Used:" : "Max Low Power Used:", wxPoint(260, 350), Font11Bold);
    eqptLabel = PlacedLabel(this, "Eqpt. Description:", wxPoint(70, 410), Font11Bold);
    PlaceEntrantFields(this, {70, 100, 140, 20, 240}, nameText, adrsText, emailText);
    powerText = Field(this, "/AACont/Power", wxPoint(260, 370), -1, "Maximum power used during contest.");
    eqptText = Field(this, "/AACont/Eqpnt", wxPoint(70, 430), 350, "Equipment and antenna description.");

    wxArrayString catg;
    catg.Add("Single Band");
    catg.Add("Multi Band");
    catgRadio = new wxRadioBox(this, IdCatg, "Category", wxPoint(70, 290), wxDefaultSize, catg, 1,
                               wxRA_SPECIFY_COLS);
    catgRadio->SetFont(Font13Bold);
    // SetSelection sends no radio event, so OnCatgCheck does not run here and the band choice is
    // built by hand. The radio must exist first, because BuildBandChoice reads its selection.
    if (TrimRight(CategoryText()) == "All Bands")
        catgRadio->SetSelection(1);
    else
        BuildBandChoice();

    createButton = NewBoldButton(this, IdOutput, "Create &File", wxPoint(450, 170), wxSize(120, 50),
                                 "Press to create new log output file.");
    cancelButton = NewBoldButton(this, IdCancel, "&Cancel", wxPoint(450, 370), wxSize(120, 50),
                                 "Press to exit without creating file.");
    // Cancel is the default button, so a stray Enter does not start the output.
    cancelButton->SetDefault();
    // An own call that cannot name a file leaves the path empty and the reason in refusal_, which
    // is told only when WriteOutput runs.
    const wxString name = EntryFileName(ownCall, &refusal_);
    outFilePath = name.empty() ? wxString() : TrimRight(DbPath) + "/" + name;
    if (!outFilePath.empty() && wxFileName::FileExists(outFilePath) && HaveFileViewer())
        viewButton = NewBoldButton(this, IdView, "View Existing", wxPoint(450, 475), wxSize(120, 40),
                                   "Press to view exiting log output file.");
    SetFont(saved);
}

void AAPrintDialog::BuildBandChoice()
{
    if (bandLabel)
        bandLabel->Destroy();
    if (bandChoice)
        bandChoice->Destroy();
    // Cleared before the early return below, because WriteOutput takes a non-null bandChoice for a
    // live control.
    bandLabel = nullptr;
    bandChoice = nullptr;
    if (catgRadio && catgRadio->GetSelection() == 1)
        return;
    std::vector<ContactRecord> log;
    ReadLogInTimeOrder(DbPath, "AAPrintDialog::OnCatgCheck", &log);
    wxArrayString bands;
    for (const wxString& b : AALoggedBands(log))
        bands.Add(b);
    bands.Add("All Bands");
    bandLabel = PlacedLabel(this, "Select Band to Log", wxPoint(260, 285), Font13Bold);
    bandChoice = new wxChoice(this, wxID_ANY, wxPoint(260, 310), wxSize(150, 40), bands);
    bandChoice->SetFont(Font13Bold);
    const wxString wanted = CategoryText();
    // The last entry, "All Bands", is the fallback. With two logged bands the list has three
    // entries: sel starts at 2, and entries 0 and 1 are compared with the configured band,
    // ignoring case.
    int sel = bandChoice->GetCount() - 1;
    for (unsigned i = 0; i + 1 < bandChoice->GetCount(); ++i)
        if (bandChoice->GetString(i).IsSameAs(wanted, false))
            sel = int(i);
    bandChoice->SetSelection(sel);
}

void AAPrintDialog::OnCatgCheck(wxCommandEvent&)
{
    BuildBandChoice();
}

bool AAPrintDialog::WriteOutput()
{
    // Stored before any check, so what was typed is kept even when the file cannot be named or
    // written or the log cannot be read.
    WriteEntrantFields(nameText, adrsText, 4, emailText);
    WriteEntrantKey("/AACont/Power", powerText->GetValue());
    WriteEntrantKey("/AACont/Eqpnt", eqptText->GetValue());
    if (outFilePath.empty()) {
        ShowMessage(refusal_, "Create Log Output File", wxOK | wxICON_ERROR, this);
        return false;
    }
    std::vector<ContactRecord> log;
    if (!ReadLogInTimeOrder(DbPath, "AAPrintDialog::OnButtonOutput", &log))
        return false;   // told by the log opener

    const EntrantTexts e = EntrantFromFields(nameText, adrsText, emailText);
    AAEntryChoice c;
    c.cw = RstMode == 1;
    const wxString band = bandChoice ? bandChoice->GetStringSelection() : wxString();
    // Either control can make the entry multi-band: with the radio on "Single Band" and "All
    // Bands" chosen, the second test holds.
    c.multiBand = RadioLabel(catgRadio).Contains("Multi") || band.Contains("All ");
    c.band = band;
    c.ownInAsia = CurCnfgRec.ownInAsia != 0;
    c.txPowerCatg = CnfgText(CurCnfgRec.txPowerCatg);
    c.ownCtry = CnfgText(CurCnfgRec.ownCtry);
    c.power = powerText->GetValue();
    c.equipment = eqptText->GetValue();
    // The summary sheet carries the UTC date, which can differ from the local day.
    const CalDate today = CurrentCalClock().utc;
    c.today = AASummaryDate(today.day, today.month, today.year);
    if (!WriteEntryFile(outFilePath, AAEntryText(log, e, c))) {
        ShowMessage("Cannot Open/Create output File!", "Create Log Output File", wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

void AAPrintDialog::OnButtonOutput(wxCommandEvent&)
{
    if (!WriteOutput())
        return;
    EndEntryOutput(this, outFilePath, kViewerTitle, wxString(), EntryCheckTail);
}

void AAPrintDialog::OnButtonView(wxCommandEvent&)
{
    ViewExistingOutput(this, outFilePath, kViewerTitle);
}

void AAPrintDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

int RunAAPrintDialog(ViewDialog* view)
{
    AAPrintDialog dialog(view);
    // Has to run before ShowModal, as the constructor creates no fields or buttons.
    dialog.DoAAPrint();
    return dialog.ShowModal();
}
