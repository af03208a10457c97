#include <gtest/gtest.h>
#include <wx/defs.h>

#include "app/kvtextctrl_rules.h"

namespace {

struct KeyCase {
    int key;
    EntryField field;
    bool digitsOnly;
    KeyAction action;
    int pending;
    int modifiers = wxMOD_NONE;
};

const char* Name(KeyAction a)
{
    return a == KeyAction::Pend ? "Pend" : a == KeyAction::Pass ? "Pass" : "Refuse";
}

}  // namespace

TEST(EntryKeyFilter, TableOfKeys)
{
    using F = EntryField;
    using A = KeyAction;
    const KeyCase cases[] = {
        // Navigation keys are never typed, whatever the field.
        {WXK_TAB, F::Name, false, A::Pend, 9},
        {WXK_TAB, F::Sent, true, A::Pend, 9},
        {WXK_ESCAPE, F::Call, false, A::Pend, 27},
        {WXK_UP, F::Rcvd, true, A::Pend, 315},
        {WXK_DOWN, F::Name, false, A::Pend, 317},
        {WXK_F1, F::Call, false, A::Pend, 340},
        {WXK_F2, F::Rcvd, true, A::Pend, 341},
        {WXK_F4, F::Call, false, A::Pend, 343},
        {WXK_F5, F::Sent, true, A::Pend, 344},
        {WXK_F8, F::Name, false, A::Pend, 347},
        {WXK_F9, F::Call, false, A::Pend, 348},
        {WXK_F12, F::Rcvd, true, A::Pend, 351},
        // F3 is not captured: typed into a free field, refused in a digits-only one.
        {WXK_F3, F::Call, false, A::Pass, 0},
        {WXK_F3, F::Rcvd, true, A::Refuse, 0},
        // Left and Right are never pending.
        {WXK_LEFT, F::Call, false, A::Pass, 0},
        {WXK_RIGHT, F::Sent, true, A::Pass, 0},
        // Space: pending in the call and received fields only.
        {WXK_SPACE, F::Call, false, A::Pend, 32},
        {WXK_SPACE, F::Rcvd, true, A::Pend, 32},
        {WXK_SPACE, F::Rcvd, false, A::Pend, 32},
        {WXK_SPACE, F::Name, false, A::Pass, 0},
        {WXK_SPACE, F::Sent, true, A::Pass, 0},  // digits-only, yet the blank is typed
        {WXK_SPACE, F::Other, true, A::Pass, 0},
        // Digits-only fields: digits and editing keys pass, the rest beeps.
        {'0', F::Sent, true, A::Pass, 0},
        {'9', F::Rcvd, true, A::Pass, 0},
        {'A', F::Rcvd, true, A::Refuse, 0},
        {'/', F::Sent, true, A::Refuse, 0},
        {WXK_BACK, F::Sent, true, A::Pass, 0},
        {WXK_RETURN, F::Rcvd, true, A::Pass, 0},
        {WXK_DELETE, F::Rcvd, true, A::Pass, 0},
        {WXK_HOME, F::Rcvd, true, A::Pass, 0},
        {WXK_END, F::Rcvd, true, A::Pass, 0},
        {WXK_NUMPAD0, F::Rcvd, true, A::Pass, 0},
        {WXK_NUMPAD9, F::Rcvd, true, A::Pass, 0},
        {WXK_NUMPAD_HOME, F::Rcvd, true, A::Pass, 0},
        {WXK_NUMPAD_END, F::Rcvd, true, A::Pass, 0},
        {WXK_NUMPAD_DELETE, F::Rcvd, true, A::Refuse, 0},
        {WXK_INSERT, F::Rcvd, true, A::Refuse, 0},
        // Keypad Enter logs from a digits-only field as Enter does.
        {WXK_NUMPAD_ENTER, F::Rcvd, true, A::Pass, 0},
        // Alt, Ctrl or Meta with a key is a command (a button's mnemonic, an
        // accelerator), never typed: a digits-only field lets it through.
        {'S', F::Rcvd, true, A::Pass, 0, wxMOD_ALT},
        {'z', F::Sent, true, A::Pass, 0, wxMOD_ALT},
        {'C', F::Other, true, A::Pass, 0, wxMOD_CONTROL},
        {'S', F::Rcvd, true, A::Pass, 0, wxMOD_META},
        {'S', F::Rcvd, true, A::Refuse, 0, wxMOD_SHIFT},
        // Free fields: everything passes but keypad Delete.
        {'a', F::Call, false, A::Pass, 0},
        {'/', F::Call, false, A::Pass, 0},
        {WXK_NUMPAD_DELETE, F::Name, false, A::Refuse, 0},
    };
    for (const KeyCase& c : cases) {
        KeyVerdict v = FilterEntryKey(c.key, c.field, c.digitsOnly, c.modifiers);
        EXPECT_EQ(Name(v.action), std::string(Name(c.action)))
            << "key " << c.key << " field " << int(c.field) << " digits " << c.digitsOnly;
        EXPECT_EQ(v.pendingKey, c.pending) << "key " << c.key;
    }
}

// The digits-only filter the frame and the edit dialog share: digits, editing
// keys and the keys that leave the field (Tab, Shift+Tab and Enter, the
// keypad's too: a swallowed Tab kept the focus in a report field for good, a
// swallowed Enter never reached the default button), and any key with Alt,
// Ctrl or Meta (a swallowed Alt+letter never reached its button).
TEST(EntryKeyFilter, DigitsOnlyFieldLetsThroughDigitsEditingLeavingAndCommandKeys)
{
    for (int k : {int('0'), int('9'), 8, 127, 312, 313, 314, 315, 316, 317, 324, 333, 375, 379, 382, 385,
                  int(WXK_TAB), int(WXK_RETURN), int(WXK_NUMPAD_TAB), int(WXK_NUMPAD_ENTER)})
        EXPECT_TRUE(DigitsOnlyKeyPasses(k, wxMOD_NONE)) << k;
    for (int k : {int('a'), int('Z'), int(' '), int('-'), int('/'), 318, 334, 380, 381, 383, 340})
        EXPECT_FALSE(DigitsOnlyKeyPasses(k, wxMOD_NONE)) << k;
    for (int mod : {int(wxMOD_ALT), int(wxMOD_CONTROL), int(wxMOD_META), int(wxMOD_ALT | wxMOD_SHIFT)})
        EXPECT_TRUE(DigitsOnlyKeyPasses('s', mod)) << mod;
    EXPECT_FALSE(DigitsOnlyKeyPasses('S', wxMOD_SHIFT));
}

// The keys typed where the keyboard is in the frame outside the entry fields
// (the grid, a tab, a panel's control, a read-only text) that go on to the
// entry field: the characters of a call or an exchange, BackSpace and the
// function keys the fields act on (help, recall, the fields, backup, the
// category keys); the keys that move about where the keyboard is, and every
// key with Alt, Ctrl or Meta (a copy from a read-only text, a mnemonic), stay.
// Regression: F1, F9 and F10 to F12 stayed, and did nothing there.
TEST(EntryKeyFilter, KeysOutsideTheFieldsThatBelongToTheEntry)
{
    struct Case {
        int key, unicode, modifiers;
        bool entry;
    };
    const Case cases[] = {
        {'K', 'k', wxMOD_NONE, true},
        {'K', 'K', wxMOD_SHIFT, true},
        {'7', '7', wxMOD_NONE, true},
        {'/', '/', wxMOD_NONE, true},
        {WXK_SPACE, ' ', wxMOD_NONE, true},
        {WXK_BACK, 8, wxMOD_NONE, true},
        {WXK_NUMPAD5, '5', wxMOD_NONE, true},
        // Regression: the keypad's "/" (a portable call's) and its other
        // characters stayed where the keyboard was and were lost.
        {WXK_NUMPAD_DIVIDE, '/', wxMOD_NONE, true},
        {WXK_NUMPAD_SUBTRACT, '-', wxMOD_NONE, true},
        {WXK_NUMPAD_DECIMAL, '.', wxMOD_NONE, true},
        {WXK_NUMPAD_HOME, 0, wxMOD_NONE, false},
        {WXK_NUMPAD_DELETE, 0, wxMOD_NONE, false},
        {WXK_F2, 0, wxMOD_NONE, true},
        {WXK_F5, 0, wxMOD_NONE, true},
        {WXK_F8, 0, wxMOD_NONE, true},
        {WXK_ESCAPE, 27, wxMOD_NONE, true},
        {WXK_RETURN, 13, wxMOD_NONE, true},
        {WXK_NUMPAD_ENTER, 0, wxMOD_NONE, true},
        {WXK_TAB, 9, wxMOD_NONE, false},
        {WXK_TAB, 9, wxMOD_SHIFT, false},
        {WXK_UP, 0, wxMOD_NONE, false},
        {WXK_LEFT, 0, wxMOD_NONE, false},
        {WXK_HOME, 0, wxMOD_NONE, false},
        {WXK_PAGEDOWN, 0, wxMOD_NONE, false},
        {WXK_DELETE, 127, wxMOD_NONE, false},
        {WXK_F1, 0, wxMOD_NONE, true},
        {WXK_F9, 0, wxMOD_NONE, true},
        {WXK_F10, 0, wxMOD_NONE, true},
        {WXK_F12, 0, wxMOD_NONE, true},
        {WXK_F3, 0, wxMOD_NONE, false},
        {WXK_F9, 0, wxMOD_SHIFT | wxMOD_CONTROL, false},
        {'C', 'c', wxMOD_CONTROL, false},
        {'A', 'a', wxMOD_ALT, false},
        {WXK_F5, 0, wxMOD_CONTROL, false},
        {WXK_RETURN, 13, wxMOD_ALT, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyBelongsToEntry(c.key, c.unicode, c.modifiers), c.entry)
            << "key " << c.key << " modifiers " << c.modifiers;
}

TEST(PendingKeyFocus, TabSpaceAndFunctionKeysMoveTheFocus)
{
    using F = EntryField;
    struct Case {
        int key;
        F focused;
        bool hasSent;
        F expected;
    } cases[] = {
        {WXK_TAB, F::Call, true, F::Sent},
        {WXK_TAB, F::Call, false, F::Rcvd},
        {WXK_TAB, F::Sent, true, F::Rcvd},
        {WXK_TAB, F::Rcvd, true, F::Name},
        {WXK_TAB, F::Name, true, F::Call},
        {WXK_TAB, F::None, true, F::None},
        {WXK_SPACE, F::Call, true, F::Rcvd},
        {WXK_SPACE, F::Rcvd, true, F::Call},
        {WXK_SPACE, F::Name, true, F::None},
        {WXK_F5, F::Name, true, F::Call},
        {WXK_F6, F::Call, true, F::Sent},
        {WXK_F6, F::Call, false, F::None},
        {WXK_F7, F::Call, true, F::Rcvd},
        {WXK_F8, F::Call, true, F::Name},
        {WXK_F4, F::Call, true, F::None},
        {WXK_ESCAPE, F::Call, true, F::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(FocusAfterPendingKey(c.key, c.focused, c.hasSent)), int(c.expected))
            << "key " << c.key << " from " << int(c.focused);
}

// The key a save leaves to send the keyboard back to a field sends it there,
// from whichever field has it meanwhile (the save's own step gives it to
// the call field first).
TEST(PendingKeyFocus, TheKeyForAFieldReachesThatField)
{
    using F = EntryField;
    for (F field : {F::Call, F::Sent, F::Rcvd, F::Name})
        for (F from : {F::Call, F::Sent, F::Rcvd, F::Name})
            EXPECT_EQ(int(FocusAfterPendingKey(PendingKeyFor(field), from, true)), int(field))
                << "to " << int(field) << " from " << int(from);
    EXPECT_EQ(PendingKeyFor(F::None), 0);
    EXPECT_EQ(PendingKeyFor(F::Other), 0);
}

// The text a typed character would make, and whether the field takes it: a
// full field refuses it and keeps what it holds; a selection typed over
// makes room.
TEST(EntryKeyFilter, TypedCharacterAgainstTheFieldsLimit)
{
    struct Case {
        const char* text;
        long from, to, caret;
        char typed;
        int limit;
        const char* after;
        bool fits;
    } cases[] = {
        {"DL2X", 0, 0, 4, 'X', 5, "DL2XX", true},
        {"DL2XX", 0, 0, 5, '5', 5, "DL2XX5", false},   // the sixth character is refused
        {"59GC4", 0, 0, 2, 'X', 5, "59XGC4", false},   // typed in the middle, too
        {"59GC4", 2, 5, 5, 'B', 5, "59B", true},        // over a selection
        {"59GC4", 5, 2, 5, 'B', 5, "59B", true},        // a selection made backwards
        {"599", 0, 0, 3, '9', 0, "5999", true},         // no limit
        {"", 0, 0, 0, 'V', 1, "V", true},
        {"59", 0, 0, 9, '9', 2, "599", false},          // a caret past the end is the end
    };
    for (const Case& c : cases) {
        const wxString after = TextAfterTypedChar(c.text, c.from, c.to, c.caret, wxUniChar(c.typed));
        EXPECT_EQ(after, c.after) << c.text << " " << c.typed;
        EXPECT_EQ(TypedCharFits(after, c.limit), c.fits) << c.text << " " << c.typed;
    }
}

// Regression: F6 gave the sent field the keyboard with its caret before the
// report the program put there ("59"), and a new report typed went nowhere:
// the full field refused each digit, and the contact was stored with the old
// report. The sent field keyed to is selected whole, so that the report typed
// replaces it, in a phone and a CW mode and over a blank; the other fields
// keep their caret, and the keys typed go on from there.
TEST(PendingKeyFocus, AReportTypedAfterF6ReplacesTheOneThere)
{
    using F = EntryField;
    for (F from : {F::Call, F::Rcvd, F::Name})
        ASSERT_EQ(int(FocusAfterPendingKey(WXK_F6, from, true)), int(F::Sent));
    EXPECT_TRUE(SelectsWholeTextWhenKeyedTo(F::Sent));
    for (F other : {F::Call, F::Rcvd, F::Name, F::Other, F::None})
        EXPECT_FALSE(SelectsWholeTextWhenKeyedTo(other)) << int(other);

    struct Case {
        const char* held;
        const char* typed;
        int limit;
        const char* after;
    } cases[] = {{"59", "57", 2, "57"}, {"599", "579", 3, "579"}, {" ", "59", 2, "59"}};
    for (const Case& c : cases) {
        wxString text = c.held;
        long from = 0, to = static_cast<long>(text.length());   // all of it selected
        for (const char* k = c.typed; *k; ++k) {
            const wxString after = TextAfterTypedChar(text, from, to, to, wxUniChar(*k));
            ASSERT_TRUE(TypedCharFits(after, c.limit)) << c.held << " + " << c.typed << ": refused";
            text = after;
            from = to = static_cast<long>(text.length());
        }
        EXPECT_EQ(text, c.after);
    }
}

// A refused key is told, besides the bell, in the message line of its field:
// a letter in a digits-only field, a character past a full field.
TEST(EntryKeyFilter, ARefusedKeyIsToldInItsFieldsLine)
{
    EXPECT_EQ(int(FilterEntryKey('A', EntryField::Rcvd, true, wxMOD_NONE).refusal), int(KeyRefusal::NotADigit));
    EXPECT_EQ(int(FilterEntryKey('5', EntryField::Rcvd, true, wxMOD_NONE).refusal), int(KeyRefusal::None));
    EXPECT_EQ(int(FilterEntryKey(WXK_NUMPAD_DELETE, EntryField::Name, false, wxMOD_NONE).refusal),
              int(KeyRefusal::None));

    struct Case {
        EntryField field;
        KeyRefusal why;
        int limit;
        const char* text;
        bool warningLine;
    } cases[] = {
        {EntryField::Rcvd, KeyRefusal::FieldFull, 8, "ERR: Exch Rcvd holds 8 characters!", true},
        {EntryField::Rcvd, KeyRefusal::NotADigit, 0, "ERR: Exch Rcvd takes digits only!", true},
        {EntryField::Sent, KeyRefusal::FieldFull, 2, "ERR: Exch Sent holds 2 characters!", false},
        {EntryField::Sent, KeyRefusal::NotADigit, 0, "ERR: Exch Sent takes digits only!", false},
        {EntryField::Name, KeyRefusal::FieldFull, 25, "ERR: Name/Cmnt holds 25 characters!", true},
        {EntryField::Call, KeyRefusal::FieldFull, 12, "ERR: Call Sign holds 12 characters!", false},
        {EntryField::Rcvd, KeyRefusal::None, 0, "", true},
    };
    for (const Case& c : cases) {
        const RefusedKeyNote note = RefusedKeyNoteFor(c.field, c.why, c.limit);
        EXPECT_EQ(note.text, c.text);
        EXPECT_EQ(note.warningLine, c.warningLine) << c.text;
    }
}
