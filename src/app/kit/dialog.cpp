#include "app/kit/dialog.h"

#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/kit/layout.h"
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

bool TeskDialog::Show(bool show)
{
    if (show)
        LayOutControls(this);
    return wxDialog::Show(show);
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
