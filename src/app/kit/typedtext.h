#pragma once
// Entry fields whose text the program rewrites while the operator types in
// them (upper case, a length rule, a blank taken out): the caret stays where
// the typing left it, however fast the keys come.
//
// On GTK an entry field selects all of its text whenever it is given the
// focus, even when it has the focus already, and setting its text puts the
// caret at its start: a rewrite or a focus return after every key would have
// the next key replace the whole field (typing VK3XYZ would leave "Z").
#include <wx/string.h>

class wxTextCtrl;

// Writes `text` into the field without a text event and puts the caret at
// `caret` (its present place when -1), at most at the end of the new text.
// Nothing changes when the field holds `text` already. A field the operator
// changed stays marked as changed.
void RewriteTypedText(wxTextCtrl* field, const wxString& text, long caret = -1);

// Gives the field the keyboard focus back with the caret and selection it
// had: nothing when it has the focus already (giving it again would select
// its whole text).
void RefocusTypedField(wxTextCtrl* field);
