#pragma once
// The control kit: the small helpers every frame member and dialog uses to
// read and replace controls, written once.
#include <wx/string.h>

class wxRadioBox;
class wxTextCtrl;

// Destroys a control a member points at and clears the pointer; nothing when
// the pointer is already null.
template <typename T>
void DestroyAndNull(T*& w)
{
    if (w) {
        w->Destroy();
        w = nullptr;
    }
}

// The label of the box's selected item; empty without a box or a selection.
wxString RadioLabel(const wxRadioBox* box);

// The text of an entry field; empty without the field.
wxString FieldValue(const wxTextCtrl* field);
