#include "app/kit/prefill.h"

#include <wx/textctrl.h>

PrefillAction ApplyPrefill(FieldPrefill& state, wxTextCtrl* field, const wxString& station,
                           const wxString& offer, bool mayPut)
{
    if (!field)
        return PrefillAction::None;
    const PrefillStep step = state.Next(station, field->GetValue(), offer, mayPut);
    switch (step.action) {
    case PrefillAction::Put:
        field->ChangeValue(step.text);
        field->DiscardEdits();
        field->SetSelection(-1, -1);
        break;
    case PrefillAction::Clear:
        field->ChangeValue(wxString());
        field->DiscardEdits();
        break;
    case PrefillAction::None:
        break;
    }
    return step.action;
}
