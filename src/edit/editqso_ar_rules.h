#pragma once
// The edit dialog's rules of ARRL International DX and ARRL 10-Meter,
// without a window: the check of the received report and exchange (read as
// two texts, so that a report and a short power or serial stay apart), the
// sent exchange the dialog shows and stores, and the pick list of codes.
#include <wx/string.h>

#include "contests/dx/a1_rules.h"
#include "edit/editqso_rules.h"

namespace editqso {

// The received fields of code 17 or 18 for the worked country's text.
// International DX: a state or province from the USA or Canada with the
// report in front (both fields may hold parts of it), else a report (empty:
// the mode's default) and a power of digits only, stored "%.03d"; refused
// with "Invalid RECEIVED signal!" (own side USA or Canada) or "Invalid
// RECEIVED signal report and/or State/Prov!". 10-Meter: a mobile's region
// kept as typed (refused without one with "Invalid RECEIVED
// exchange!\nMust be R1, R2, or R3!"); a state of the country, or a serial
// of digits only ("%.03d"), after the received-report correction; refused
// with "Invalid RECEIVED exchange!".
Received CheckARReceived(ContestCode code, const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode,
                         const wxString& countryText, const StationSetup& setup);

// The sent exchange shown: International DX the configured state (own side
// USA or Canada) or power; 10-Meter the stored one.
wxString ARSentDisplay(ContestCode code, const wxString& nmbSent, const StationSetup& setup);

// The sent exchange a save writes: International DX as shown; 10-Meter
// none (the stored one stays).
wxString ARSentStored(ContestCode code, const StationSetup& setup);

// The pick list of received codes: International DX, own station outside
// the USA and Canada, every state and province; 10-Meter the list of the
// stored country; else none.
A1List ARExchList(ContestCode code, const wxString& countryText, const StationSetup& setup);

// The code a picked row copies into the received field: its first four
// characters without trailing blanks ("NWT", "MA"; nothing for the heading
// or the blank row).
wxString ARPickedCode(const wxString& row);

}  // namespace editqso
