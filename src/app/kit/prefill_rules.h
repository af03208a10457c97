#pragma once
// Text the program puts into an entry field for the operator (a locator or a
// name remembered from an earlier contact with the station, an oblast code):
// what each display refresh does with the field. No window header.
//
// The text belongs to the station it was put in for: while the field still
// holds it untouched and another station is typed (or the call is removed),
// it leaves the field again, making room for the new station's text. Once
// the operator changes or empties a text put in, the field is the
// operator's: nothing is put into it again until the call field is emptied
// (the contact was logged or cleared).
#include <wx/string.h>

enum class PrefillAction {
    None,   // leave the field as it is
    Put,    // put `text` into the field (selected, so that typing replaces it)
    Clear,  // empty the field: it held another station's text, untouched
};

struct PrefillStep {
    PrefillAction action = PrefillAction::None;
    wxString text;
};

class FieldPrefill {
public:
    // One refresh: `station` is the key of the typed station (empty when no
    // call is typed), `field` the field's text now, `offer` the text
    // remembered for the station (empty: none), `mayPut` whether the contest
    // puts text in at this moment (a contest may wait until the call field
    // has lost the focus). An empty offer or a false mayPut still takes an
    // untouched text of another station out.
    PrefillStep Next(const wxString& station, const wxString& field, const wxString& offer, bool mayPut);

    // The operator has changed or emptied a text put in during this contact.
    bool Declined() const { return declined_; }

private:
    wxString owner_;   // the station of the text put in
    wxString text_;    // the text put in, while the field holds it untouched
    bool declined_ = false;
};
