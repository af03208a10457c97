#pragma once
// The edit dialog's rules of VK/trans-Tasman, without a window: the band and
// mode choices of the layout, and the save's check of the received serial
// with the number it stores.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "edit/editqso_rules.h"

namespace editqso {

// " 80 m " alone for the 80 m phone category, else "160 m " and " 80 m ".
wxArrayString TTEditBands(const wxString& catgName);
// "SSB" alone when the category holds "Ph"; else "CW ", "DIG" on a band
// holding "80" and "CW ", "SSB", "DIG" on any other.
const wxArrayString& TTEditModes(const wxString& catgName, const wxString& band);

// The received serial as typed: refused when empty ("No RECEIVED derial
// number!") or longer than the four digits a serial has; else stored "%.03d"
// (a four-digit serial as typed).
struct TTNumbers {
    Refusal refusal;
    wxString nmbRcvd;
};
TTNumbers CheckTTSave(const wxString& nmbRcvd);

}  // namespace editqso
