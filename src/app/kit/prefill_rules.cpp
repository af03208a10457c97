#include "app/kit/prefill_rules.h"

namespace {

wxString Trimmed(const wxString& s)
{
    wxString t = s;
    t.Trim(true).Trim(false);
    return t;
}

}  // namespace

PrefillStep FieldPrefill::Next(const wxString& station, const wxString& field, const wxString& offer,
                               bool mayPut)
{
    PrefillStep step;
    wxString now = field;
    if (!text_.empty() && now != text_) {
        // The operator edited or emptied the text put in: it is theirs now.
        declined_ = true;
        owner_.clear();
        text_.clear();
    }
    if (!text_.empty() && owner_ != station) {
        // Untouched, and another station (or none) is typed now.
        step.action = PrefillAction::Clear;
        owner_.clear();
        text_.clear();
        now.clear();
    }
    if (station.empty()) {
        // A new contact begins: the field may be filled again.
        declined_ = false;
        return step;
    }
    const wxString put = Trimmed(offer);
    if (mayPut && !declined_ && !put.empty() && Trimmed(now).empty()) {
        step.action = PrefillAction::Put;
        step.text = put;
        owner_ = station;
        text_ = put;
    }
    return step;
}
