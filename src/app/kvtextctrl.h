#pragma once
// kvTextCtrl: the entry field of the main frame (and of the frequency box): a
// text control whose key filter leaves navigation and function keys pending
// for the idle pass and, when digits-only, refuses anything but digits and
// editing keys with the bell; a field with a length limit refuses, with the
// bell, a character that would make its text longer; the frame tells the
// operator of either (onRefusedKey). The decisions are FilterEntryKey's and
// TypedCharFits'.
#include <functional>

#include <wx/textctrl.h>

#include "app/kvtextctrl_rules.h"

class kvTextCtrl : public wxTextCtrl {
public:
    kvTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxTextCtrlNameStr);

    unsigned char hasFocus = 0;
    unsigned char digitsOnly = 0;
    EntryField role = EntryField::Other;  // which frame field this is
    // Called with the field's role when its key filter left a pending key
    // (the frame acts on it at once); without it the key waits for the
    // frame's idle pass.
    std::function<void(EntryField)> onPendingKey;
    // The most characters the field holds for the text a typed character
    // would make (0: no limit); without it the field has no limit.
    std::function<int(const wxString& after)> lengthLimit;
    // Called, after the bell, when the field refuses a typed key: why, and
    // the field's length for a full field.
    std::function<void(EntryField, KeyRefusal, int limit)> onRefusedKey;
    // Called when the field gets the keyboard focus, whoever moved it there.
    std::function<void(kvTextCtrl*)> onFocus;

    // Gives the field the keyboard focus, leaving its text, caret and
    // selection as they were (the toolkit selects the whole text when a
    // field takes the focus, and the next key would replace it); nothing
    // when it has the focus.
    // While its window is not the active one, the field only becomes the one
    // that gets the keyboard when the operator activates the window again:
    // the program never takes the keyboard from another application.
    void TakeFocus();

    // Sets the text without a change event and leaves the modified flag clear.
    void SetQuietly(const wxString& text, long caret = -1);

    void OnChar(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
