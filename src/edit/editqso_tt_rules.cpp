/*
 * Supplies the edit dialog's band and mode lists from the contest's own tables and turns the typed
 * received serial into its stored form, or a refusal.
 */
#include "edit/editqso_tt_rules.h"

#include "contests/vk/tt_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace editqso {

wxArrayString TTEditBands(const wxString& catgName)
{
    return TTBands(catgName);
}

const wxArrayString& TTEditModes(const wxString& catgName, const wxString& band)
{
    return TTModes(catgName.Contains("Ph"), band);
}

TTNumbers CheckTTSave(const wxString& nmbRcvd)
{
    TTNumbers n;
    wxString t = nmbRcvd;
    t.Trim(true);
    // Trailing blanks are already cut, so a field of blanks counts as empty.
    if (t.empty()) {
        n.refusal = {"No RECEIVED derial number!", Field::NmbRcvd};
        return n;
    }
    t.Trim(false);
    if (!vparse::IsNumber(t) || t.length() > 4) {
        n.refusal = {"Invalid RECEIVED serial number!\n\nA serial number has at most 4 digits.", Field::NmbRcvd};
        return n;
    }
    // Pads to three digits: "7" becomes "007", "1234" stays.
    n.nmbRcvd = wxString::Format("%.03ld", vparse::Value(t));
    return n;
}

}  // namespace editqso
