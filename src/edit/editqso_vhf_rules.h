#pragma once
// The edit dialog's rules of Ross Hull and the VHF-UHF Field Days, without a
// window: their mode lists, the stored mode as the layout selects it, the
// sent number as shown, and the save's checks with what it stores.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "edit/editqso_rules.h"
#include "store/contestcode.h"

namespace editqso {

// RH: "CW ", "SSB", "AM ", "FM ", "DIG"; VU: "CW ", "SSB", "FM ", "AM ", "D-STAR".
const wxArrayString& VHFEditModes(ContestCode code);
// The item to select for a stored mode: VU reads "D-S" as "D-STAR"; a mode
// not in the list selects "SSB".
wxString VHFEditModeItem(ContestCode code, const wxString& storedMode);

// The activated locator the layout selects: the stored one when the list
// holds it (case ignored), else the first entry; -1 for an empty list.
int VHFLoctrSelection(const wxArrayString& list, const wxString& contnt);

struct VHFEditEntry {
    ContestCode code = ContestCode::RH;
    wxString rptRcvd, nmbRcvd, mode, name, loctr, band;
};
struct VHFEditResult {
    Refusal refusal;
    bool rptChanged = false;
    wxString rptRcvd, nmbRcvd;          // as stored
    wxString nPref, Contnt, Country;    // the keys and the activated locator
};
// The checks in the save's order: the received exchange (RH only when a
// number is given; the report correction applies), the worked locator of the
// name field (RH: a number or a 6- or 8-character locator first; VU: a
// 4-character square first; an empty name passes), the activated locator
// chosen. Accepted: the fields the save stores.
VHFEditResult CheckVHFEditSave(const VHFEditEntry& e);

}  // namespace editqso
