#include "app/kit/controls.h"

#include <wx/radiobox.h>
#include <wx/textctrl.h>

wxString RadioLabel(const wxRadioBox* box)
{
    return box && box->GetSelection() != wxNOT_FOUND ? box->GetStringSelection() : wxString();
}

wxString FieldValue(const wxTextCtrl* field)
{
    return field ? field->GetValue() : wxString();
}
