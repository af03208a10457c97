/*
 * Shows the stored locators line of a folder in a modal dialog, saves edits to it and extra
 * locators typed below it, and offers a help window on the (lat,lon) format. ReadLoctrs carries
 * the text from the store into a control and SaveLoctrs carries it back; both convert between the
 * stored single line and a multi-line control's text. DoGetLoctr has to make the controls before a
 * button handler runs, since the handlers use them unchecked. The two dialogs share
 * FormatHelpShown, through which the help window, which is not modal, reports that it was closed.
 */
#include "app/kit/loctrs_dialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/layout.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/msgsink.h"

// True from the Help button's showing the window until that window is closed or the locator dialog
// is destroyed; while it is true, Help does nothing.
bool FormatHelpShown = false;

// With a null control this just reads and returns the line. When the read is not ok, the control
// keeps the text it had.
LoctrsLine ReadLoctrs(const wxString& folder, wxTextCtrl* control)
{
    LoctrsLine r = ReadLoctrsLine(folder);
    if (!r.ok || !control)
        return r;
    if (control->IsMultiLine()) {
        // Emptied first because AppendText adds to what is there: a second read replaces the list
        // rather than doubling it.
        control->ChangeValue(wxString());
        control->AppendText(LoctrsMultiLineText(r.line));
    } else {
        control->ChangeValue(LoctrsSingleLineText(r.line));
    }
    return r;
}

// Unlike ReadLoctrs, this needs a control. Conversion and trimming work on a copy, so after a
// refused save the operator still sees the text as typed.
LoctrsSaveResult SaveLoctrs(const wxString& folder, wxTextCtrl* control, bool merge)
{
    wxString input = control->GetValue();
    if (control->IsMultiLine())
        input = LoctrsInputFromLines(input);
    else
        input.Trim(true);
    return SaveLoctrsText(folder, input, merge);
}

namespace {

enum {
    IdSave = 6140,
    IdCancel = 6141,
    IdHelp = 6142,
    IdEdit = 6143,
    IdClose = 6144,
};


// A heading centred in a 500-pixel dialog, measured in the window's font.
wxStaticText* Centred(wxWindow* parent, const wxString& text, int y)
{
    // The parent's font must be set before the call, as it decides the measured width. A text 300
    // pixels wide starts at 250 - 150 = 100 and ends at 400, leaving 100 on both sides.
    wxClientDC dc(parent);
    dc.SetFont(parent->GetFont());
    int w = dc.GetTextExtent(text).GetWidth();
    wxStaticText* t = new wxStaticText(parent, wxID_ANY, text, wxPoint(250 - w / 2, y));
    t->SetFont(parent->GetFont());
    FitLabelToText(t);
    return t;
}

}  // namespace

wxBEGIN_EVENT_TABLE(GetLoctrDialog, TeskDialog)
    EVT_BUTTON(IdEdit, GetLoctrDialog::OnButtonEdit)
    EVT_BUTTON(IdSave, GetLoctrDialog::OnButtonSave)
    EVT_BUTTON(IdHelp, GetLoctrDialog::OnButtonHelp)
    EVT_BUTTON(IdCancel, GetLoctrDialog::OnButtonCancel)
wxEND_EVENT_TABLE()

GetLoctrDialog::GetLoctrDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Get New Maidenhead Locators", wxDefaultPosition, wxSize(500, 450))
{
    panel_ = this;
    CentreOnParent();
}

GetLoctrDialog::~GetLoctrDialog()
{
    // A help dialog still shown goes with this one; the next one may show it again.
    FormatHelpShown = false;
}

void GetLoctrDialog::DoGetLoctr()
{
    SetFont(Font11Normal);
    listText_ = new wxTextCtrl(panel_, wxID_ANY, wxString(), wxPoint(50, 40), wxSize(400, 100),
                               wxTE_MULTILINE);
    listText_->SetFont(Font8Fixed);
    LoctrsLine stored = ReadLoctrs(DbPath, listText_);
    // OnButtonSave writes the list back only while this flag is set. After a failed read it starts
    // false, so the empty list is not saved over the store unless the operator presses Edit.
    listEditable_ = stored.ok;
    listText_->SetEditable(listEditable_);

    // Set on the dialog itself because Centred measures and draws in its parent's font.
    SetFont(Font13Bold);
    Centred(panel_, "Current Activated Locators:", 10);
    Centred(panel_, "Enter additional 4, 6, or 8 char locators for activation:", 150);
    Centred(panel_, "(separated by comas ',' )", 170);
    Centred(panel_, "(a locator may be specified as a (lat,lon) pair - see Help)", 190);

    entryText_ = new wxTextCtrl(panel_, wxID_ANY, wxString(), wxPoint(50, 250), wxSize(400, 25));
    entryText_->SetToolTip("Enter additional locators for activation, separate by semi-colons");
    entryText_->SetFont(Font11Normal);

    saveButton_ = new wxButton(panel_, IdSave, "Save", wxPoint(50, 290), wxSize(100, 50));
    saveButton_->SetToolTip("Press to save input.");
    helpButton_ = new wxButton(panel_, IdHelp, "Help", wxPoint(220, 290), wxSize(60, 30));
    helpButton_->SetToolTip("Press to display (lat,lon) format help.");
    editButton_ = new wxButton(panel_, IdEdit, "Edit", wxPoint(220, 340), wxSize(60, 30));
    editButton_->SetToolTip("Press to edit currently activated locators.");
    cancelButton_ = new wxButton(panel_, IdCancel, "Cancel", wxPoint(350, 290), wxSize(100, 50));
    cancelButton_->SetToolTip("Press to exit without saving.");
    cancelButton_->SetDefault();

    SetFont(Font11Normal);
    entryText_->SetFocus();
}

void GetLoctrDialog::OnButtonEdit(wxCommandEvent&)
{
    if (editButton_) {
        editButton_->Destroy();
        editButton_ = nullptr;
    }
    listEditable_ = true;
    listText_->SetEditable(true);
    listText_->SetBackgroundColour(*wxCYAN);
    // Drops any selection, so that the first key typed adds at the end instead of replacing
    // selected text.
    listText_->SetSelection(0, 0);
    listText_->SetInsertionPointEnd();
    saveButton_->SetToolTip("Press to save edited and new input.");
}

// What r.error holds depends on the case: the thing that could not be written, a whole message, or
// the detail of a format error. The first two go to a message box; the last becomes a label
// between the headings and the entry field, kept in formatError_ so that the next Save can remove
// it.
void GetLoctrDialog::ShowFormatError(const LoctrsSaveResult& r, wxTextCtrl* focus)
{
    if (r.writeFailed) {
        ShowMessage("Could not write " + r.error + "!", "Tesk Contest Log Config Error!",
                    wxOK | wxICON_ERROR, this);
    } else if (r.tooLong) {
        ShowMessage(r.error, "Tesk Contest Log Config Error!", wxOK | wxICON_ERROR, this);
    } else {
        RingBell();
        formatError_ = new wxStaticText(panel_, wxID_ANY, "Format Error: " + r.error, wxPoint(70, 230));
        formatError_->SetFont(Font13Bold);
        FitLabelToText(formatError_);
    }
    focus->SetFocus();
}

// Saves in two steps, the list without merging and then the entry with it. A failure in either
// leaves the dialog open with the focus on the text at fault, and a failed list keeps the entry
// from being tried.
void GetLoctrDialog::OnButtonSave(wxCommandEvent&)
{
    if (formatError_) {
        formatError_->Destroy();
        formatError_ = nullptr;
    }
    if (listEditable_) {
        LoctrsSaveResult r = SaveLoctrs(DbPath, listText_, false);
        if (!r.ok) {
            ShowFormatError(r, listText_);
            return;
        }
        // The list is stored by now. Clearing the flag means that if the entry then fails, the
        // next Save retries the entry alone.
        listEditable_ = false;
        listText_->SetEditable(false);
        listText_->SetBackgroundColour(*wxWHITE);
    }
    wxString more = entryText_->GetValue();
    more.Trim(true);
    if (!more.empty()) {
        LoctrsSaveResult r = SaveLoctrs(DbPath, entryText_, true);
        if (!r.ok) {
            ShowFormatError(r, entryText_);
            return;
        }
    }
    // Also reached when the list was not editable and the entry was blank, so RetReopen does not
    // prove that something was written.
    EndModal(RetReopen);
}

void GetLoctrDialog::OnButtonHelp(wxCommandEvent&)
{
    if (FormatHelpShown)
        return;
    // Owned by its parent, so wxWidgets deletes it with this dialog. Show, unlike ShowModal,
    // returns at once and lets the operator type here while reading the help.
    FormatHelpDialog* help = new FormatHelpDialog(this);
    help->Show();
    FormatHelpShown = true;
}

void GetLoctrDialog::OnButtonCancel(wxCommandEvent&)
{
    // Undoes nothing: a list stored by an earlier Save whose entry was refused stays stored.
    EndModal(RetCancel);
}

wxBEGIN_EVENT_TABLE(FormatHelpDialog, wxDialog)
    EVT_BUTTON(IdClose, FormatHelpDialog::OnButtonClose)
    EVT_CLOSE(FormatHelpDialog::OnClose)
wxEND_EVENT_TABLE()

FormatHelpDialog::FormatHelpDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Format Help Dialog", wxPoint(700, 50), wxSize(500, 400))
{
    SetFont(Font13Bold);
    Centred(this, "(Latitude,Longitude) Format", 10);
    // Line breaks and y positions belong together: a one-line text has 30 pixels to the next, a
    // two-line text 45 and the four-line one 80 (190 to 270). A text that gains a line needs those
    // below it moved down.
    struct Line {
        const char* text;
        int x, y;
    } bold[] = {
        {"The (lat,lon)  is specified by a pair of floating decimal point\nnumbers separated by a ',' "
         "surrounded by '( )' with latitude first.", 20, 40},
        {"For example,  (-37.02345 , 143.789) - space around ',' is optional", 20, 85},
        {"However, each floating decimal point number may be replaced\nby a group of deg:min:sec, "
         "using ':' notation.", 20, 115},
        {"For example, -37:35.02345 for lat  or  143:15:35.78W for long.", 20, 160},
        {"In the first example, only 'degrees' and 'minutes' are used, but in\nthe second, 'seconds' "
         "are also included with a ':' between each\nvalue.  The last value in the group may also be "
         "a floating decimal\npoint number.", 20, 190},
        {"South  lat  may be indicated by '-' before or upper case 'S' after.\nWest  long  may be "
         "indicated by '-' before or upper case 'W' after.", 20, 270},
    };
    for (const Line& l : bold)
    {
        wxStaticText* t = new wxStaticText(this, wxID_ANY, l.text, wxPoint(l.x, l.y));
        t->SetFont(Font11Bold);
        FitLabelToText(t);
    }
    SetFont(Font11Normal);
    FitLabelToText(new wxStaticText(this, wxID_ANY, "(Click on entry field to enter data,while leaving this dialog",
                              wxPoint(10, 325)));
    FitLabelToText(new wxStaticText(this, wxID_ANY, " on display  Move the help or entry dialogs if necessary.)",
                              wxPoint(10, 343)));
    new wxButton(this, IdClose, "Close", wxPoint(410, 325), wxSize(60, 30));
    // A dialog beside another, not one of the program's modal dialogs: it
    // takes the layout rule here, once its controls are made, and again at
    // idle times while the toolkit's measures settle.
    LayOutControls(this);
    // A hidden help window stays alive until its parent goes, hence the IsShown test. Skip lets
    // the toolkit's own idle handling go on.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        if (IsShown())
            LayOutWhenStale(this);
        event.Skip();
    });
}

void FormatHelpDialog::OnButtonClose(wxCommandEvent&)
{
    FormatHelpShown = false;
    Hide();
}

// Handling the close event without destroying the window leaves it hidden, as the Close button
// does; both must clear the flag or Help would stay dead.
void FormatHelpDialog::OnClose(wxCloseEvent&)
{
    FormatHelpShown = false;
    Hide();
}
