// The transverter settings dialog (see trnvt_dialog.h).
#include "config/trnvt_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "config/cfgstore.h"
#include "config/confg_dialog.h"
#include "config/rigcontrol.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace {

enum { IdTrnvtSave = 6329, IdTrnvtSavePort = 6330, IdTrnvtCancel = 6331, IdTrnvtHelp = 6332 };

// The blank first item is what each row starts with. ShowRows may add further items to a single
// row's choice.
const char* const kIfChoices[] = {"", "28 MHz IF", "50 MHz IF", "144 MHz IF", "432 MHz IF"};

}  // namespace

wxBEGIN_EVENT_TABLE(TrnvtDialog, TeskDialog)
    EVT_BUTTON(IdTrnvtSave, TrnvtDialog::OnButtonSave)
    EVT_BUTTON(IdTrnvtSavePort, TrnvtDialog::OnButtonSavePort)
    EVT_BUTTON(IdTrnvtCancel, TrnvtDialog::OnButtonCancel)
    EVT_BUTTON(IdTrnvtHelp, TrnvtDialog::OnButtonHelp)
    EVT_CLOSE(TrnvtDialog::OnClose)
wxEND_EVENT_TABLE()

TrnvtDialog::TrnvtDialog(wxWindow* parent, const wxString& folder)
    : TeskDialog(parent, wxID_ANY, "Transverter Settings", wxDefaultPosition, wxSize(600, 540),
                 wxDEFAULT_DIALOG_STYLE, "keyer.htm"),
      folder_(folder.empty() ? wxGetCwd() : folder)
{
    new wxStaticText(this, wxID_ANY, "Band", wxPoint(10, 10));
    new wxStaticText(this, wxID_ANY, "Transverter", wxPoint(70, 10));
    new wxStaticText(this, wxID_ANY, "Local osc.", wxPoint(170, 10));
    new wxStaticText(this, wxID_ANY, "On", wxPoint(268, 10));
    new wxStaticText(this, wxID_ANY, "Intermediate freq.", wxPoint(300, 10));
    new wxStaticText(this, wxID_ANY, "Port value", wxPoint(430, 10));
    wxArrayString items;
    for (const char* c : kIfChoices)
        items.Add(c);
    // The index b ties a row together: the label VHFBands15[b] and the five controls at [b] belong
    // to the same band in ShowRows, Shown and the file. Rows are 30 apart, so band 0 sits at y 35
    // and band 13 at y 425.
    for (int b = 0; b < TrnvtBandCount; ++b) {
        const int y = 35 + b * 30;
        new wxStaticText(this, wxID_ANY, VHFBands15[b], wxPoint(10, y + 4));
        first_[b] = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(70, y), wxSize(95, 26));
        second_[b] = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(170, y), wxSize(90, 26));
        check_[b] = new wxCheckBox(this, wxID_ANY, wxString(), wxPoint(268, y + 4));
        choice_[b] = new wxChoice(this, wxID_ANY, wxPoint(300, y), wxSize(125, -1), items);
        choice_[b]->SetSelection(0);
        third_[b] = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(430, y), wxSize(150, 26));
    }
    // With 14 bands the buttons come at 35 + 420 + 10 = 465 and the client height below becomes
    // 510; both follow TrnvtBandCount.
    const int y = 35 + TrnvtBandCount * 30 + 10;
    auto* b = new wxButton(this, IdTrnvtSave, "Save", wxPoint(20, y), wxSize(120, 30));
    b->SetToolTip("Press to save the transverter settings.");
    b = new wxButton(this, IdTrnvtSavePort, "Save + Port", wxPoint(160, y), wxSize(120, 30));
    b->SetToolTip("Press to save and to take the port library into use.");
    b = new wxButton(this, IdTrnvtCancel, "Cancel", wxPoint(300, y), wxSize(120, 30));
    b->SetToolTip("Press to exit without saving.");
    b->SetDefault();
    b = new wxButton(this, IdTrnvtHelp, "Help <F1>", wxPoint(440, y), wxSize(120, 30));
    SetClientSize(600, y + 45);

    // When the file cannot be read the controls stay blank. When it can, a band without a line in
    // it shows the empty defaults of TrnvtRow.
    TrnvtRows rows;
    if (LoadTrnvtFile(folder_, &rows))
        ShowRows(rows);

    // The configured port library waits as the pending one until "Save + Port".
    wxString lib = ConfigStore ? ConfigStore->Read("/Trnvt/PortLib", wxString()) : wxString();
    // Trim changes lib itself, so the name passed to LoadPending has no outer blanks, and a name
    // of blanks alone counts as none. Without a ConfigStore lib is empty, which keeps the Read
    // inside this block from using a null store.
    if (!lib.Trim(true).Trim(false).empty()) {
        const wxString port = ConfigStore->Read("/Trnvt/PortName", wxString());
        std::string error;
        // A library that does not load is only reported; the dialog still opens and the rows can
        // be edited and saved. The message belongs to the parent because this dialog is not on the
        // screen yet.
        if (!TrnvtPort.LoadPending(std::string(lib.utf8_str()), std::string(port.utf8_str()),
                                   &error))
            ShowMessage(wxString::FromUTF8(error.c_str()), TrnvtErrorCaption, wxOK | wxICON_ERROR,
                        parent);
    }
    CentreOnParent();
}

void TrnvtDialog::ShowRows(const TrnvtRows& rows)
{
    for (int b = 0; b < TrnvtBandCount; ++b) {
        const TrnvtRow& r = rows[b];
        // ChangeValue sets the text without sending a text event, as SetValue would.
        first_[b]->ChangeValue(r.first);
        second_[b]->ChangeValue(r.second);
        third_[b]->ChangeValue(r.third);
        check_[b]->SetValue(r.checked);
        // The search heeds case. A text from the file that is not among the items is added to this
        // row's choice, so the next save writes it back unchanged: "70 MHz IF" would become item
        // 5, after the five standard ones.
        int i = choice_[b]->FindString(r.choice, true);
        if (i == wxNOT_FOUND)
            i = choice_[b]->Append(r.choice);
        choice_[b]->SetSelection(i);
    }
}

// The texts are taken as typed, blanks included; whether the file can hold them is decided later,
// by TrnvtCheck inside SaveTrnvtFile.
TrnvtRows TrnvtDialog::Shown() const
{
    TrnvtRows rows;
    for (int b = 0; b < TrnvtBandCount; ++b) {
        TrnvtRow& r = rows[b];
        r.first = first_[b]->GetValue();
        r.second = second_[b]->GetValue();
        r.third = third_[b]->GetValue();
        r.checked = check_[b]->GetValue();
        r.choice = choice_[b]->GetStringSelection();
    }
    return rows;
}

int TrnvtDialog::WritePort(int value, int second)
{
    return TrnvtPort.WritePort(value, second);
}

// The dialog closes only after a successful save. Otherwise it stays open with everything that was
// typed.
void TrnvtDialog::OnButtonSave(wxCommandEvent&)
{
    const TrnvtSaveResult r = SaveTrnvtFile(folder_, Shown());
    if (!r.ok) {
        // Nothing was written; the operator corrects the field or cancels.
        ShowMessage(r.message, TrnvtErrorCaption, wxOK | wxICON_ERROR, this);
        return;
    }
    EndModal(RetSaved);
}

// The pending library has to be taken before WritePort, so that the value goes out through it. The
// rows are saved last, by the plain Save handler, so a refused field keeps the dialog open after
// the port step is done.
void TrnvtDialog::OnButtonSavePort(wxCommandEvent& event)
{
    TrnvtPort.TakePending();
    WritePort(255, 0);
    OnButtonSave(event);
}

// Overrides the base dialog's hook to let go of a library that was loaded by the constructor and
// is still pending.
void TrnvtDialog::OnCancelled()
{
    TrnvtPort.FreePending();
}

void TrnvtDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

void TrnvtDialog::OnButtonHelp(wxCommandEvent&)
{
    ShowHelp();
}

// Closing the window has its own path, so the pending library is freed here too. Without Skip the
// event would end here and the default handling of a close would not run.
void TrnvtDialog::OnClose(wxCloseEvent& event)
{
    TrnvtPort.FreePending();
    event.Skip();
}
