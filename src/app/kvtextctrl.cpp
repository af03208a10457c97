#include "app/kvtextctrl.h"

#include "app/gtkstyle.h"
#include "store/appstate.h"
#include "store/msgsink.h"

wxBEGIN_EVENT_TABLE(kvTextCtrl, wxTextCtrl)
    EVT_CHAR(kvTextCtrl::OnChar)
    EVT_SET_FOCUS(kvTextCtrl::OnSetFocus)
    EVT_KILL_FOCUS(kvTextCtrl::OnKillFocus)
wxEND_EVENT_TABLE()

kvTextCtrl::kvTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                       const wxPoint& pos, const wxSize& size, long style,
                       const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
}

void kvTextCtrl::TakeFocus()
{
    if (HasFocus())
        return;
    long from = 0, to = 0;
    GetSelection(&from, &to);
    const long caret = GetInsertionPoint();
    // The toolkit brings a window that is not the active one to the front to
    // give one of its fields the focus, taking the keyboard from the
    // application (or the dialog) the operator is using. Such a window only
    // gets the field ready for when the operator comes back to it (or for
    // the keys typed after a message box that was in front of it).
    if (IsShownOnScreen() && !WindowIsActive(this))
        SetFocusWhenActive(this);
    else
        SetFocus();
    // Either way the toolkit selects the whole text. A text put in for the
    // operator stays selected, so that typing replaces it; any other field
    // keeps its caret, and the next key typed goes on from there.
    if (from != to)
        SetSelection(from, to);
    else
        SetInsertionPoint(caret);
}

void kvTextCtrl::SetQuietly(const wxString& text, long caret)
{
    ChangeValue(text);
    DiscardEdits();
    if (caret >= 0)
        SetInsertionPoint(std::min<long>(caret, static_cast<long>(text.length())));
}

void kvTextCtrl::OnChar(wxKeyEvent& event)
{
    KeyVerdict v = FilterEntryKey(event.GetKeyCode(), role, digitsOnly != 0, event.GetModifiers());
    switch (v.action) {
    case KeyAction::Pend:
        PendingKey = v.pendingKey;
        if (onPendingKey)
            onPendingKey(role);
        return;
    case KeyAction::Refuse:
        RingBell();
        if (onRefusedKey && v.refusal != KeyRefusal::None)
            onRefusedKey(role, v.refusal, 0);
        return;
    case KeyAction::Pass:
        break;
    }
    // A character (not an editing or control key) that would overfill the
    // field is refused: what was typed before it stays as it is.
    wxChar typed = event.GetUnicodeKey();
    if (typed == WXK_NONE && event.GetKeyCode() >= 32 && event.GetKeyCode() < WXK_DELETE)
        typed = static_cast<wxChar>(event.GetKeyCode());
    if (lengthLimit && typed != WXK_NONE && typed >= 32 && typed != WXK_DELETE &&
        !event.HasAnyModifiers()) {
        long from = 0, to = 0;
        GetSelection(&from, &to);
        const wxString after = TextAfterTypedChar(GetValue(), from, to, GetInsertionPoint(), typed);
        const int limit = lengthLimit(after);
        if (!TypedCharFits(after, limit)) {
            RingBell();
            if (onRefusedKey)
                onRefusedKey(role, KeyRefusal::FieldFull, limit);
            return;
        }
    }
    event.Skip();
}

void kvTextCtrl::OnSetFocus(wxFocusEvent& event)
{
    hasFocus = 1;
    if (onFocus)
        onFocus(this);
    event.Skip();
}

void kvTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    hasFocus = 0;
    event.Skip();
}
