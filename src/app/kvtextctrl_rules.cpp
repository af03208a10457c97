/*
 * Decides what becomes of a key from plain values (key code, field, modifiers, text), touching no
 * control and keeping no state between calls. A typed key first goes through FilterEntryKey, which
 * leaves it pending, refuses it or passes it on. For a passed character the caller builds the
 * would-be text with TextAfterTypedChar and asks TypedCharFits about it, while a pended key is
 * later turned into a focus move by FocusAfterPendingKey. FrameKeyOutsideFields and
 * KeyBelongsToEntry judge keys typed while no entry field has the keyboard.
 */
#include "app/kvtextctrl_rules.h"

#include <utility>

#include <wx/defs.h>

// The stored pending-key values are the toolkit's key codes; keep them fixed.
static_assert(WXK_UP == 315 && WXK_DOWN == 317, "arrow key codes");
// The twelve codes run without a gap from 340 to 351, which the F4 to F12 range tests below rely
// on.
static_assert(WXK_F1 == 340 && WXK_F12 == 351, "function key codes");
static_assert(WXK_NUMPAD0 == 324 && WXK_NUMPAD_HOME == 375 && WXK_NUMPAD_END == 382 &&
                  WXK_NUMPAD_DELETE == 385,
              "keypad key codes");

// Works as a list of what may pass: letters, punctuation and the page keys match no test and get
// false. Space gets false too; it reaches a digits-only field because FilterEntryKey settles it
// before asking here.
bool DigitsOnlyKeyPasses(int k, int modifiers)
{
    // With Alt, Ctrl or Meta held the key is a command (a button's mnemonic,
    // an accelerator, the clipboard's keys), never a typed character.
    if (modifiers & (wxMOD_ALT | wxMOD_CONTROL | wxMOD_META))
        return true;
    if (k >= '0' && k <= '9')
        return true;
    switch (k) {
    case WXK_BACK:
    case WXK_DELETE:
    case WXK_TAB:
    case WXK_RETURN:
    case WXK_NUMPAD_TAB:
    case WXK_NUMPAD_ENTER:
    case WXK_NUMPAD_END:
    case WXK_NUMPAD_DELETE:
        return true;
    default:
        break;
    }
    if (k >= WXK_END && k <= WXK_DOWN)  // End, Home and the arrows
        return true;
    if (k >= WXK_NUMPAD0 && k <= WXK_NUMPAD9)
        return true;
    // The keypad's End (382) lies beyond this range, after the page keys, so the switch above
    // names it singly; widening the range to reach it would let the page keys in.
    return k >= WXK_NUMPAD_HOME && k <= WXK_NUMPAD_DOWN;
}

// The order of the tests matters: the pending keys and Space are settled before the digits-only
// rule, so that rule can't refuse them.
KeyVerdict FilterEntryKey(int k, EntryField field, bool digitsOnly, int modifiers)
{
    switch (k) {
    case WXK_TAB:
    case WXK_ESCAPE:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_F1:
    case WXK_F2:
        return {KeyAction::Pend, k};
    case WXK_SPACE:
        // Space swaps between the call and the received field; elsewhere it
        // is typed, even into a digits-only field.
        if (field == EntryField::Call || field == EntryField::Rcvd)
            return {KeyAction::Pend, k};
        return {KeyAction::Pass, 0};
    default:
        break;
    }
    if (k >= WXK_F4 && k <= WXK_F12)
        return {KeyAction::Pend, k};
    // No refusal reason is given, so kvTextCtrl rings the bell without calling onRefusedKey. It
    // must stand before the digits-only test, whose DigitsOnlyKeyPasses would let this key
    // through.
    if (k == WXK_NUMPAD_DELETE)
        return {KeyAction::Refuse, 0};
    if (digitsOnly && !DigitsOnlyKeyPasses(k, modifiers))
        return {KeyAction::Refuse, 0, KeyRefusal::NotADigit};
    return {KeyAction::Pass, 0};
}

bool FrameKeyOutsideFields(int k, int modifiers)
{
    if (modifiers & (wxMOD_ALT | wxMOD_CONTROL | wxMOD_META))
        return false;
    switch (k) {
    case WXK_F2:
    case WXK_F5:
    case WXK_F6:
    case WXK_F7:
    case WXK_F8:
    case WXK_ESCAPE:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return true;
    default:
        return false;
    }
}

bool KeyBelongsToEntry(int k, int unicodeKey, int modifiers)
{
    if (modifiers & (wxMOD_ALT | wxMOD_CONTROL | wxMOD_META))
        return false;
    if (FrameKeyOutsideFields(k, modifiers) || k == WXK_BACK || k == WXK_SPACE)
        return true;
    // The other function keys the fields act on: help, backup, the category.
    if (k == WXK_F1 || (k >= WXK_F4 && k <= WXK_F12))
        return true;
    // The keypad's digits and characters ("/", "-", "." and the like).
    if ((k >= WXK_NUMPAD0 && k <= WXK_NUMPAD9) || (k >= WXK_NUMPAD_EQUAL && k <= WXK_NUMPAD_DIVIDE))
        return true;
    // The toolkit's own keys (WXK_START and above) move or command, whatever
    // character they may carry; below them a printable character is typed.
    return k > 0 && k < WXK_START && k != WXK_DELETE && unicodeKey >= 32 && unicodeKey != WXK_DELETE;
}

EntryField FocusAfterPendingKey(int key, EntryField focused, bool hasSent)
{
    switch (key) {
    case WXK_TAB:
        // Tab goes round Call, Sent, Rcvd, Name and back to Call. Without a sent field Call leads
        // straight to Rcvd; from anywhere else Tab moves nothing.
        switch (focused) {
        case EntryField::Call:
            return hasSent ? EntryField::Sent : EntryField::Rcvd;
        case EntryField::Sent:
            return EntryField::Rcvd;
        case EntryField::Rcvd:
            return EntryField::Name;
        case EntryField::Name:
            return EntryField::Call;
        default:
            return EntryField::None;
        }
    case WXK_SPACE:
        if (focused == EntryField::Call)
            return EntryField::Rcvd;
        if (focused == EntryField::Rcvd)
            return EntryField::Call;
        return EntryField::None;
    case WXK_F5:
        return EntryField::Call;
    case WXK_F6:
        return hasSent ? EntryField::Sent : EntryField::None;
    case WXK_F7:
        return EntryField::Rcvd;
    case WXK_F8:
        return EntryField::Name;
    default:
        return EntryField::None;
    }
}

// The reverse of the F5 to F8 cases in FocusAfterPendingKey; keep the two in step. F6 still moves
// nothing there when hasSent is false.
int PendingKeyFor(EntryField field)
{
    switch (field) {
    case EntryField::Call: return WXK_F5;
    case EntryField::Sent: return WXK_F6;
    case EntryField::Rcvd: return WXK_F7;
    case EntryField::Name: return WXK_F8;
    default: return 0;
    }
}

bool SelectsWholeTextWhenKeyedTo(EntryField field)
{
    return field == EntryField::Sent;
}

wxString TextAfterTypedChar(const wxString& text, long from, long to, long caret, wxUniChar typed)
{
    const long n = static_cast<long>(text.length());
    auto clamp = [n](long v) { return v < 0 ? 0 : v > n ? n : v; };
    from = clamp(from);
    to = clamp(to);
    // A selection may come in backwards. With "ABCD", from 3, to 1 and a typed X, the swap gives
    // "A" + "X" + "D"; without it "BC" would appear twice, as "ABCXBCD".
    if (from > to)
        std::swap(from, to);
    if (from == to)
        from = to = clamp(caret);
    return text.Left(static_cast<size_t>(from)) + wxString(typed) + text.Mid(static_cast<size_t>(to));
}

bool TypedCharFits(const wxString& after, int limit)
{
    // The text is measured after the key has replaced any selection, so a full field still takes a
    // character typed over selected text. With a limit of 3, "599" fits and "5999" does not.
    return limit <= 0 || after.length() <= static_cast<size_t>(limit);
}

// The field picks the name and the message line, the reason picks the wording: Rcvd, FieldFull and
// 6 give "ERR: Exch Rcvd holds 6 characters!" on the warning line.
RefusedKeyNote RefusedKeyNoteFor(EntryField field, KeyRefusal why, int limit)
{
    RefusedKeyNote note;
    wxString name;
    switch (field) {
    case EntryField::Call: name = "Call Sign"; break;
    case EntryField::Sent: name = "Exch Sent"; break;
    case EntryField::Rcvd: name = "Exch Rcvd"; note.warningLine = true; break;
    case EntryField::Name: name = "Name/Cmnt"; note.warningLine = true; break;
    default: name = "This field"; break;
    }
    switch (why) {
    case KeyRefusal::NotADigit:
        note.text = "ERR: " + name + " takes digits only!";
        break;
    case KeyRefusal::FieldFull:
        note.text = wxString::Format("ERR: %s holds %d characters!", name, limit);
        break;
    case KeyRefusal::None:
        break;
    }
    return note;
}
