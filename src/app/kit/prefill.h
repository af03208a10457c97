#pragma once
// Every text the program puts into an entry field for the operator goes
// through here: the decision is FieldPrefill's (prefill_rules.h); this puts
// the text in without a change event, selected with the caret at its end,
// so that the operator's next key replaces it instead of adding to it, or
// takes an untouched text of another station out again.
#include <wx/event.h>

#include "app/kit/prefill_rules.h"

class wxTextCtrl;

// Sent by a field when ApplyPrefill has put text into it or taken text out
// of it. A command event, so it rises to the field's frame, which judges the
// contact again with the field as it now stands (colours, bell, warning and
// the verdict a save reads), as after a key typed into it.
wxDECLARE_EVENT(EVT_FIELD_FILLED, wxCommandEvent);

// One refresh of the field (see FieldPrefill::Next); returns what was done,
// so that a contest can follow a text put in (a category box, say). A text
// put in or taken out sends EVT_FIELD_FILLED from the field. Nothing without
// a field.
PrefillAction ApplyPrefill(FieldPrefill& state, wxTextCtrl* field, const wxString& station,
                           const wxString& offer, bool mayPut);
