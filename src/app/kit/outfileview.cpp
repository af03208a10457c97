/*
 * Shows a text file in a modal dialog, read-only at first, and lets the operator edit and save it
 * where the caller allows that. DoOutFile has to run before the dialog is shown, since it makes
 * the controls and loads the file. Edit unlocks the text and gives way to Save, which asks, writes
 * on Yes, reloads the file and locks the text again.
 */
#include "app/kit/outfileview.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "store/globls.h"
#include "store/msgsink.h"

wxBEGIN_EVENT_TABLE(OutFileView, TeskDialog)
    EVT_BUTTON(OutFileView::IdEdit, OutFileView::OnButtonEdit)
    EVT_BUTTON(OutFileView::IdSave, OutFileView::OnButtonEdit)
    EVT_BUTTON(OutFileView::IdCancel, OutFileView::OnButtonEdit)
wxEND_EVENT_TABLE()

OutFileView::OutFileView(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Output File Display", wxDefaultPosition, wxSize(700, 550),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    SetName("dialog");
    CentreOnParent(wxBOTH);
}

// Fills image_ and the control from the same read, as SaveEdits encodes the control's text with
// image_. A failed load leaves the control's text as it was.
bool OutFileView::LoadIntoControl()
{
    if (!LoadTextFile(filePath, &image_)) {
        ShowMessage("Log File does not exist!", "File Load Error", wxOK | wxICON_INFORMATION, this);
        return false;
    }
    textCtrl->ChangeValue(image_.text);
    return true;
}

void OutFileView::DoOutFile(const wxString& path, const wxString& title, bool allowEdit)
{
    savedFont = GetFont();
    filePath = path;
    if (!title.empty())
        SetTitle(title);
    textCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(10, 25), wxSize(680, 400),
                              wxTE_MULTILINE | wxTE_DONTWRAP, wxDefaultValidator, "text");
    textCtrl->SetFont(Font8Fixed);
    // Without the file the dialog still opens, but empty, read-only and without buttons.
    if (!LoadIntoControl()) {
        textCtrl->SetEditable(false);
        return;
    }
    // A button takes the dialog's font when it is made, so the bold font is set just for that and
    // put back afterwards.
    SetFont(Font13Bold);
    if (allowEdit) {
        editButton = new wxButton(this, IdEdit, "Edit", wxPoint(170, 450), wxSize(100, 40), 0,
                                  wxDefaultValidator, "button");
        editButton->SetToolTip("Press to edit file.");
    }
    textCtrl->SetEditable(false);
    cancelButton = new wxButton(this, IdCancel, "Cancel", wxPoint(370, 450), wxSize(100, 40));
    cancelButton->SetToolTip("Press to exit.");
    cancelButton->SetDefault();
    SetFont(savedFont);
}

void OutFileView::OnButtonEdit(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case IdCancel:
        Cancel();
        return;
    case IdEdit:
        // Save is made on the spot Edit held, so the two never stand together.
        DestroyAndNull(editButton);
        SetFont(Font13Bold);
        saveButton = new wxButton(this, IdSave, "Save", wxPoint(170, 450), wxSize(100, 40));
        saveButton->SetToolTip("Press to save edited file.");
        textCtrl->SetEditable(true);
        textCtrl->SetBackgroundColour(*wxCYAN);
        textCtrl->Refresh();
        SetFont(savedFont);
        cautionText = new wxStaticText(this, wxID_ANY,
                                       "CAUTION:  ALL the text in the window is now editable.",
                                       wxPoint(100, 500));
        cautionText->SetForegroundColour(*wxBLUE);
        return;
    case IdSave:
        SaveEdits();
        return;
    default:
        return;
    }
}

void OutFileView::SaveEdits()
{
    const int answer = ShowMessage("Save text to file?", "File Save Confirmation",
                                   wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL)
        return;
    if (answer == wxYES) {
        std::string why;
        if (!SaveTextFile(filePath, EncodeShownText(textCtrl->GetValue(), image_), &why)) {
            // The edits stay in the window, still editable, to try again.
            ShowMessage("Log File could not be saved!\n\n" + filePath + "\n" + wxString(why),
                        "File Save Error", wxOK | wxICON_INFORMATION, this);
            return;
        }
    }
    // Reached after Yes and No alike: after No the reload drops the edits, after Yes it brings
    // image_ in line with the file just written. If the reload fails, the window stays in editing.
    if (!LoadIntoControl())
        return;
    LeaveEditing();
}

// Edit is not made again here, so one dialog gives one round of editing.
void OutFileView::LeaveEditing()
{
    DestroyAndNull(saveButton);
    DestroyAndNull(cautionText);
    textCtrl->SetEditable(false);
    textCtrl->SetBackgroundColour(*wxWHITE);
    textCtrl->Refresh();
    textCtrl->SetInsertionPoint(0);
    textCtrl->SetSelection(0, 0);
    textCtrl->ShowPosition(0);
}

void ShowOutFileView(wxWindow* parent, const wxString& path, const wxString& title, bool allowEdit)
{
    auto* dialog = new OutFileView(parent);
    dialog->DoOutFile(path, title, allowEdit);
    dialog->ShowModal();
    // ShowModal only hides the dialog when it ends, so it is destroyed here.
    dialog->Destroy();
}
