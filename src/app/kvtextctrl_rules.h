#pragma once
// Key decisions of the entry fields, kept apart from the controls so that they
// can be tested without a display. The entry field (kvTextCtrl) asks
// FilterEntryKey what to do with each typed key; the idle pass asks
// FocusAfterPendingKey where a pending key moves the focus.
//
// Key codes are the toolkit's (WXK_*); the values the rest of the program
// stores in PendingKey (9, 27, 32, 315, 317, 340 ... 351) are these codes.
#include <wx/string.h>

// Which of the frame's entry fields a key or a focus question is about.
enum class EntryField { None, Call, Sent, Rcvd, Name, Other };

enum class KeyAction {
    Pend,    // not typed: left in PendingKey for the next idle pass
    Pass,    // goes on to the control
    Refuse,  // not typed; the bell rings
};

// Why a field refused a key: a character other than a digit typed into a
// digits-only field, a character typed into a full field; None for a key
// that is not taken for another reason (the keypad's Delete, which the
// fields leave to the frame).
enum class KeyRefusal { None, NotADigit, FieldFull };

struct KeyVerdict {
    KeyAction action;
    int pendingKey;  // the code to leave pending when action is Pend, else 0
    KeyRefusal refusal = KeyRefusal::None;  // with Refuse: why
};

// field: the field the key was typed into (it has the focus);
// digitsOnly: the field's digits-only flag; modifiers: the wxMOD_* keys held.
KeyVerdict FilterEntryKey(int keyCode, EntryField field, bool digitsOnly, int modifiers);

// True when a digits-only field (the frame's and the edit dialog's alike)
// lets the key through: the digits, Backspace and Delete, the cursor keys,
// Home and End, the keypad's digits and its cursor keys, the keys that leave
// the field (Tab and Shift+Tab, Enter, the keypad's too), and any key typed
// with Alt, Ctrl or Meta held (a button's mnemonic, an accelerator).
bool DigitsOnlyKeyPasses(int keyCode, int modifiers);

// The frame's keys that act wherever the keyboard is in the frame (a button,
// a radio box, the grid), as if typed in the entry field last used: F2,
// F5 to F8, Esc and Enter, without Alt, Ctrl or Meta.
bool FrameKeyOutsideFields(int keyCode, int modifiers);

// Whether a key typed where the keyboard is in the frame but in no entry
// field (the logging grid, a tab, a panel's control, a read-only text) is
// the entry's, to go on to the entry field last used: a typed character
// (letters, digits, Space, "/" and the like, with Shift or without, the
// keypad's digits and characters too), BackSpace, the frame's keys above,
// and the other function keys the fields act on (F1, F4 to F12). Keys with
// Alt, Ctrl or Meta, and the keys that move about a list, a text or a radio
// box (arrows, Tab, Home, End, the page keys, Delete), stay where the
// keyboard is. unicodeKey is the key's character (0: none).
bool KeyBelongsToEntry(int keyCode, int unicodeKey, int modifiers);

// Where the focus goes for a pending Tab, Space or F5 to F8 typed while
// `focused` had the focus; None when the key moves nothing. hasSent is false
// when the current entry area has no sent field.
EntryField FocusAfterPendingKey(int pendingKey, EntryField focused, bool hasSent);
// The pending key that sends the focus to `field` (F5 to F8); 0 for None and
// Other.
int PendingKeyFor(EntryField field);

// Whether a field the operator sends the keyboard to with a key (F5 to F8,
// Tab, Space, Enter, or the pending key of a refused save) shows its whole
// text selected, so that what is typed next replaces it: the sent field,
// which holds a report the program put in (or one that the operator goes
// back to in order to change it). Every other field keeps its caret, and
// the keys typed go on from there.
bool SelectsWholeTextWhenKeyedTo(EntryField field);

// The text of a field after a typed character: the selected text [from, to)
// replaced by it, or it inserted at the caret when nothing is selected.
wxString TextAfterTypedChar(const wxString& text, long from, long to, long caret, wxUniChar typed);

// What the operator is told, besides the bell, when a field refuses a key,
// and in which of the entry's two message lines (the received exchange's
// and the name's line is the warning line, which an edit of either field
// clears; the call's and the sent report's is the error line, likewise):
// no key typed into an entry field goes without a word. limit: the field's
// length (FieldFull). An empty text for KeyRefusal::None.
struct RefusedKeyNote {
    wxString text;
    bool warningLine = false;
};
RefusedKeyNote RefusedKeyNoteFor(EntryField field, KeyRefusal why, int limit);

// Whether a typed character goes into a field whose limit for the text it
// would make is `limit` characters (0: no limit): a full field refuses the
// character after its last one, as a text field's maximum length does, and
// keeps every character typed before.
bool TypedCharFits(const wxString& after, int limit);
