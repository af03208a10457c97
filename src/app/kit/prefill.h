#pragma once
// Every text the program puts into an entry field for the operator goes
// through here: the decision is FieldPrefill's (prefill_rules.h); this puts
// the text in without a change event, selected with the caret at its end,
// so that the operator's next key replaces it instead of adding to it, or
// takes an untouched text of another station out again.
#include "app/kit/prefill_rules.h"

class wxTextCtrl;

// One refresh of the field (see FieldPrefill::Next); returns what was done,
// so that a contest can follow a text put in (a category box, say). Nothing
// without a field.
PrefillAction ApplyPrefill(FieldPrefill& state, wxTextCtrl* field, const wxString& station,
                           const wxString& offer, bool mayPut);
