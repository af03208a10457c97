#pragma once
// The edit dialog's rules of ALARA and WARO Thelma Souper, without a window:
// the band and mode lists of the layout and the save's check of the received
// report, serial and the name's category letter, with what the log stores.
// The category letter and the stored name are the contests' own rules
// (contests/zl/al_rules.h, wa_rules.h).
#include <wx/arrstr.h>
#include <wx/string.h>

#include "edit/editqso_rules.h"

namespace editqso {

// ALARA: the HF bands when the category text begins "H F", else 2 m and
// 70 cm; WARO: 80 m.
const wxArrayString& ALWABands(bool alara, const wxString& catg);
// ALARA: "CW ", "SSB", "AM ", "FM "; WARO: "CW ", "SSB".
const wxArrayString& ALWAModes(bool alara);

struct ALWAEditEntry {
    bool alara = true;
    wxString call, rptRcvd, nmbRcvd, name, mode;
};

// Refused, in this order: the received report (3 digits up to 599 on "CW "
// and "DIG", else 2 up to 59, after the report correction) with a serial of
// one to three digits ("Invalid/none RECEIVED signal report/serial
// number!", focus on the serial); a name without its category letter
// ("No/Invalid name category!", focus on the name). Accepted: the report,
// the serial as "%03d", and in `name` the name as the log stores it.
struct ALWAReceived {
    Received rcvd;
    wxString name;
};
ALWAReceived CheckALWAEditSave(const ALWAEditEntry& e);

}  // namespace editqso
