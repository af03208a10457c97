/*
 * Both functions note the field state a toolkit call would reset, make the call, then restore it.
 */
#include "app/kit/typedtext.h"

#include <algorithm>

#include <wx/textctrl.h>

void RewriteTypedText(wxTextCtrl* field, const wxString& text, long caret)
{
    if (!field || field->GetValue() == text)
        return;
    if (caret < 0)
        caret = field->GetInsertionPoint();
    // Read first, since ChangeValue clears the modified flag.
    const bool modified = field->IsModified();
    field->ChangeValue(text);
    if (modified)
        field->MarkDirty();
    // Caret 6 on a five-character text becomes 5.
    field->SetInsertionPoint(std::min(caret, static_cast<long>(text.length())));
}

void RefocusTypedField(wxTextCtrl* field)
{
    if (!field || field->HasFocus())
        return;
    // Equal ends mean a bare caret, with nothing selected.
    long from = 0, to = 0;
    field->GetSelection(&from, &to);
    field->SetFocus();
    if (from != to)
        field->SetSelection(from, to);
    else
        field->SetInsertionPoint(from);
}
