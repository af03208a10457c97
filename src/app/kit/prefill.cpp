#include "app/kit/prefill.h"

#include <wx/textctrl.h>

wxDEFINE_EVENT(EVT_FIELD_FILLED, wxCommandEvent);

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
        return step.action;
    }
    // Handled at once: a contact judged again before the next key arrives,
    // so that Enter stores what the colours show.
    wxCommandEvent filled(EVT_FIELD_FILLED, field->GetId());
    filled.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(filled);
    return step.action;
}
