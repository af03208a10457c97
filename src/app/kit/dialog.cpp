#include "app/kit/dialog.h"

#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <wx/app.h>

#include "app/kit/keyhandover.h"
#include "app/kit/layout.h"
#include "app/kit/windowsvc.h"
#include "store/globls.h"

void (*DialogHelpHook)(const wxString& page) = nullptr;

wxBEGIN_EVENT_TABLE(TeskDialog, wxDialog)
    EVT_CHAR_HOOK(TeskDialog::OnCharHook)
    EVT_RIGHT_UP(TeskDialog::OnRightUp)
    EVT_IDLE(TeskDialog::OnIdle)
wxEND_EVENT_TABLE()

TeskDialog::TeskDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& helpPage)
    : wxDialog(parent, id, title, pos, size, style), helpPage_(helpPage)
{
}

void TeskDialog::AddChild(wxWindowBase* child)
{
    wxDialog::AddChild(child);
    if (wxDynamicCast(child, wxStaticText) || wxDynamicCast(child, wxStaticBox) ||
        wxDynamicCast(child, wxStaticBitmap))
        child->Bind(wxEVT_RIGHT_UP, &TeskDialog::OnRightUp, this);
}

void TeskDialog::DoSetClientSize(int width, int height)
{
    // On GTK a dialog that cannot be resized gets its client size as a size
    // request on its client area, taken from the client size the toolkit last
    // worked out, and it works that out again only when the dialog's whole
    // size changes. Before the dialog is first shown, its whole size is the
    // client size plus a guess at the window manager's frame, the frame of the
    // last window of its kind the manager reported. A window the manager has
    // let go is reported with no frame at all (a dialog closed but not yet
    // destroyed takes that report), and with a guess of nothing the whole size
    // asked for is the one the dialog has already: its client area was asked
    // for 0 x 0, and the dialog opened as a 1 x 1 window. A whole size it has
    // not got first makes the toolkit work the client size out again.
    if (!IsShown() && !HasFlag(wxRESIZE_BORDER)) {
        const wxSize whole = GetSize();
        SetSize(whole.x + 1, whole.y + 1);
    }
    wxDialog::DoSetClientSize(width, height);
}

bool TeskDialog::Show(bool show)
{
    if (show) {
        LayOutControls(this);
        KeepAskedPlace(this);
        KeysBackTo(this);
    }
    return wxDialog::Show(show);
}

namespace {

// A modal dialog that ends hands the keyboard and the keys typed on to the
// window it was opened over, else the program's main window.
void HandKeysOnEnding(wxDialog* ending)
{
    if (!ending->IsModal())
        return;
    wxWindow* front = ending->GetParent() ? wxGetTopLevelParent(ending->GetParent()) : nullptr;
    if (!front && wxTheApp)
        front = wxTheApp->GetTopWindow();
    if (front && front != ending)
        HandKeysOnLeaving(ending, front);
}

}  // namespace

ClosingStep::ClosingStep(wxDialog* dialog)
    : dialog_(dialog && dialog->IsModal() && BeginClosingStep(dialog) ? dialog : nullptr)
{
}

ClosingStep::~ClosingStep()
{
    if (dialog_)
        EndClosingStep(dialog_);
}

void TeskDialog::EndModal(int retCode)
{
    HandKeysOnEnding(this);
    wxDialog::EndModal(retCode);
}

void TeskDirDialog::EndModal(int retCode)
{
    HandKeysOnEnding(this);
    wxDirDialog::EndModal(retCode);
}

void TeskDialog::OnIdle(wxIdleEvent& event)
{
    if (IsShown())
        LayOutWhenStale(this);
    event.Skip();
}

void TeskDialog::ShowHelp() const
{
    if (DialogHelpHook)
        DialogHelpHook(helpPage_);
}

void TeskDialog::Cancel()
{
    const ClosingStep closing(this);
    OnCancelled();
    // EndModal outside the dialog's own loop is a toolkit assertion.
    if (IsModal()) {
        EndModal(RetCancel);
    } else {
        SetReturnCode(RetCancel);
        Hide();
    }
}

void TeskDialog::OnCharHook(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        Cancel();
        break;
    case WXK_F1:
        ShowHelp();
        break;
    default:
        event.Skip();
    }
}

void TeskDialog::OnRightUp(wxMouseEvent&)
{
    Cancel();
}
