/*
 * Lays out a fixed-position dialog and runs the export and import started from it. DoADIF must run
 * after the constructor, as it creates the controls and picks the wording of the import half. The
 * export handler copies the program's globals into a setup, has the file written and may show it.
 * The import handler goes through reading, checking and merging, and a failure in any of these
 * shows a message and leaves the dialog open for another try. Only a finished merge ends the
 * dialog with RetReopen.
 */
#include "interchange/adifdlg.h"

#include <ctime>

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/caption.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "config/confg.h"
#include "interchange/adif_rules.h"
#include "interchange/dlgparts.h"
#include "interchange/interchange.h"
#include "store/appstate.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace {

// Each id ties a button made in DoADIF to its row in the event table below, so a changed or added
// id has to appear in both places.
enum {
    IdCreate = 6009,
    IdImport = 6010,
    IdCancel = 6011,
    IdViewImport = 6013,
    IdBrowse = 6014,
};

}  // namespace

// TeskDialog as the second argument lets events without a row here go on to the base class's
// handling.
wxBEGIN_EVENT_TABLE(ADIFDialog, TeskDialog)
    EVT_BUTTON(IdCreate, ADIFDialog::OnButtonExport)
    EVT_BUTTON(IdImport, ADIFDialog::OnButtonImport)
    EVT_BUTTON(IdCancel, ADIFDialog::OnButtonCancel)
    EVT_BUTTON(IdViewImport, ADIFDialog::OnButtonViewImport)
    EVT_BUTTON(IdBrowse, ADIFDialog::OnButtonBrowse)
wxEND_EVENT_TABLE()

ADIFDialog::ADIFDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "ADIF File I/O", wxDefaultPosition, wxSize(600, 600),
                 wxDEFAULT_DIALOG_STYLE, "adif.htm")
{
    // Only the empty window exists after the constructor. The control pointers stay null until
    // DoADIF, which is why the handlers test the text fields before reading them.
    SetName("dialog");
    CentreOnParent(wxBOTH);
}

void ADIFDialog::DoADIF()
{
    // The dialog's font is changed several times during the layout and a new control can inherit
    // it from its parent, so the first font is kept here, given to the path field and put back at
    // the end.
    const wxFont defaultFont = GetFont();
    SetFont(Font13Bold);
    auto label = [this](const wxString& text, const wxPoint& at, const wxFont& font) {
        return NewFittedLabel(this, text, at, font);
    };
    NewCentredLabel(this, "ADIF  Format  File  Export/Import", 300, 20, Font13Bold);
    NewCentredLabel(this, "Export to ADIF File", 430, 50, Font13Bold);
    NewCentredLabel(this, "Select ADIF File to Import", 130, 50, Font13Bold);
    // In other contests no box is made and defaultRstCheck stays null, which OnButtonExport takes
    // as "use the default reports".
    if (CodeIn(ContestIndex, {ContestCode::NF, ContestCode::RD, ContestCode::TT})) {
        defaultRstCheck = new wxCheckBox(this, wxID_ANY, "Use Default RS(T)", wxPoint(370, 320));
        defaultRstCheck->SetFont(Font11Bold);
        defaultRstCheck->SetValue(true);
        defaultRstCheck->SetToolTip("No RS(T) output if cleared");
    }
    label("File Name for Export:", wxPoint(310, 350), Font13Bold);
    exportNameText = new wxTextCtrl(this, wxID_ANY, "ADIFEXP", wxPoint(310, 370), wxSize(230, 25));
    exportNameText->SetFont(Font13Bold);
    exportNameText->SetToolTip("Specify file name for export.");
    createButton = NewBoldButton(this, IdCreate, "Create File", wxPoint(370, 430), wxSize(120, 50),
                          "Press to create ADIF export file.");
    new wxStaticLine(this, wxID_ANY, wxPoint(5, 90), wxSize(585, 3), wxLI_HORIZONTAL);
    new wxStaticLine(this, wxID_ANY, wxPoint(260, 90), wxSize(3, 330), wxLI_VERTICAL);
    importPathText = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(10, 180), wxSize(230, 25));
    importPathText->SetFont(defaultFont);
    importPathText->SetToolTip("Specify full path to file and file extension.");
    browseButton = NewBoldButton(this, IdBrowse, "Browse", wxPoint(50, 220), wxSize(120, 40), "Press to find required ADIF file.");
    viewImportButton = NewBoldButton(this, IdViewImport, "View Import", wxPoint(50, 270), wxSize(120, 40),
                              "Press to view intended import file.");
    importButton = NewBoldButton(this, IdImport, "Import File", wxPoint(50, 430), wxSize(120, 50),
                          "Press to import specified ADIF file.");

    // The case comes from the configuration record, not from ContestIndex. It is decided after the
    // import controls exist, because case 6 has to disable them.
    importCase = AdifImportCase(AllowAdifImport != 0, CurCnfgRec.contestIdx, CnfgText(CurCnfgRec.catgName),
                                CurCnfgRec.multiOp);
    if (importCase == 5) {
        label("Import from VHF-UHF Field Day.", wxPoint(5, 105), Font13Bold);
        label("Path and name of\n         file to import:", wxPoint(40, 130), Font13Bold);
    } else if (importCase == 6) {
        // The casts give the list one element type, since the pointers are of different control
        // classes.
        for (wxWindow* w : {static_cast<wxWindow*>(importPathText), static_cast<wxWindow*>(browseButton),
                            static_cast<wxWindow*>(viewImportButton), static_cast<wxWindow*>(importButton)})
            w->Disable();
        label("Import available only for\nsupported multi-op contests\nand with multi-op selected.",
              wxPoint(20, 105), Font13Bold);
    } else {
        label("Path and name of file to import:", wxPoint(10, 110), Font13Bold);
        label("(Caution: Records matching call,\n band, date, and time will be overlaid!)", wxPoint(10, 135),
              Font11Normal);
    }
    label("WARNING: DO NOT use this export\nas log submission for any contest!\n\nIt is NOT in appropriate "
          "format for\nany contest and does not contain\nall the necessary information\nfor a submission log.",
          wxPoint(280, 105), Font13Bold);
    cancelButton = NewBoldButton(this, IdCancel, "Cancel", wxPoint(240, 500), wxSize(120, 50), "Press to exit without creating file.");
    // Enter then cancels by default, so a stray key starts neither an export nor an import.
    cancelButton->SetDefault();
    SetFont(Font8Light);
    label("This export is intended for transfer of contact data to a\nmaster log for a multi station group\nAND/OR "
          "to your normal station log if you want it to also\ninclude your contest contacts.",
          wxPoint(280, 250), Font8Light);
    SetFont(defaultFont);
}

void ADIFDialog::End(int code)
{
    // EndModal may only be called while a modal loop runs. Otherwise the code is stored for
    // GetReturnCode and the window is just hidden.
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

void ADIFDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

void ADIFDialog::OnButtonExport(wxCommandEvent&)
{
    wxBusyCursor busy;
    AdifExportSetup s;
    s.contest = ContestIndex;
    s.contestName = ContestName;
    s.folder = DbPath;
    s.programTitle = ProgramTitle;
    // False only when the box exists and is cleared.
    s.defaultRst = !defaultRstCheck || defaultRstCheck->GetValue();
    // ToUTC shifts the value, so the plain getters below return UTC fields. wxDateTime counts
    // months from 0, hence the added 1: January comes as 0 and is passed as 1.
    const wxDateTime now = wxDateTime::Now().ToUTC();
    s.utcNow = {now.GetYear(), int(now.GetMonth()) + 1, now.GetDay(), now.GetHour(), now.GetMinute(),
                now.GetSecond()};
    const AdifExportResult r = WriteAdifExport(s, exportNameText ? exportNameText->GetValue() : wxString());
    if (!r.ok) {
        ShowMessage(r.error, "Create ADIF Export File", wxOK, this);
        return;
    }
    exportPath = r.path;
    const int answer = ShowMessage("Export to file\n\n" + exportPath + "\n\nin ADIF format!" +
                                       "\n\n      View Export File?",
                                   "Contest ADIF Export", wxYES_NO, this);
    // Answering No leaves the dialog open, so another export or an import can follow.
    if (answer == wxYES) {
        ShowOutFile(this, exportPath, "Exported ADIF File", true);
        End(RetCancel);
    }
}

void ADIFDialog::OnButtonImport(wxCommandEvent&)
{
    const ImportFile file = ReadImportFile(importPathText ? importPathText->GetValue() : wxString());
    if (!file.ok) {
        ShowMessage(file.error, "Import Verification.", wxOK, this);
        return;
    }
    AdifImportSetup s;
    s.contest = CurCnfgRec.contestIdx;
    s.contestName = ContestName;
    // Parsing works on the bytes in memory only, so a refused file has not touched the log.
    const AdifParse parsed = ParseAdifImport(file.bytes, s);
    if (!parsed.ok) {
        ShowMessage(parsed.error, "Import Verification.", wxOK, this);
        return;
    }
    // The result is declared outside the block so that the busy cursor and the notice are
    // destroyed before any message box appears.
    AdifImportOutcome out;
    {
        wxBusyCursor busy;
        wxBusyInfo notice("Please wait, importing...", this);
        out = RunAdifImport(DbPath, s, parsed, long(std::time(nullptr)));
    }
    if (!out.merge.ok) {
        ShowMessage(out.merge.error, "Import Verification.", wxOK, this);
        return;
    }
    ShowMessage(out.summary, "Import Confirmation.", wxOK, this);
    End(RetReopen);
}

void ADIFDialog::OnButtonViewImport(wxCommandEvent&)
{
    // A path of blanks only counts as empty, and then nothing is opened or reported.
    const wxString path = TrimRight(importPathText ? importPathText->GetValue() : wxString());
    if (!path.empty())
        ShowOutFile(this, path, "Import File Display", false);
}

void ADIFDialog::OnButtonBrowse(wxCommandEvent&)
{
    // The key carries the contest index, "/Import4/" for contest 4, so it differs from contest to
    // contest.
    BrowseForImport(this, wxString::Format("/Import%d/", ContestIndex),
                    "ADIF files (*.adi;*.ADI)|*.adi;*.ADI|All Files (*)|*", importDir, importFile, importPathText);
}
