#pragma once
// The edit dialog's rules of John Moyle Field Day, without a window: the band
// and mode lists of the category, the sent number as the layout shows it, and
// the save's check of the received report and number with what it stores.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "edit/editqso_rules.h"

namespace editqso {

// The category's bands: the part before the first "/" "All Band" all 21 of
// HFVHFBands21, "H F" the six HF bands, any other text the fifteen VHF-UHF
// bands.
wxArrayString JMEditBands(const wxString& catgText);
// The category's modes by the part after the last "/", trailing blanks
// removed: "All Mode" "CW ", "SSB", "AM ", "FM ", "DIG"; "Phone" "SSB", "AM ",
// "FM "; "Digital" "DIG"; any other "CW ". Built once.
const wxArrayString& JMEditModes(const wxString& catgText);
// The index of a stored band in a band list, comparing bands by their row
// (a stored "=>1 mm" is "=>1mm"); wxNOT_FOUND when absent.
int JMBandItem(const wxArrayString& bands, const wxString& storedBand);

// The stored sent number as the layout shows it: up to three characters
// spaced ("0 1 2"), longer ones unchanged ("012P", "1234").
wxString JMSentLabel(const wxString& nmbSent);

// The received report and number: report and number read by the report,
// serial and suffix parser (width 4), the report corrected once when that
// fails; the number stored three digits below 1000 ("012P"), else four, with
// its suffix. Refused: "Invalid RECEIVED Signal Report/serial number!", focus
// on the received number.
Received CheckJMReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode);

}  // namespace editqso
