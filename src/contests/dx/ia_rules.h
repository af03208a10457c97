#pragma once
// IARU HF rules: report and ITU zone, or a society abbreviation, received;
// a station counts once per band and mode; points 1 with the own zone and
// with societies, 3 with the own continent, 5 with another; multipliers the
// zones and societies, each once per band. No window header.
#include "contests/dx/dx_rules.h"

// Two zone or exchange texts are the same: as numbers when both are digits
// ("5" is "05"), else as texts without trailing blanks.
bool IASameExch(const wxString& a, const wxString& b);

// Points of a valid contact and whether its country is unknown ("U"): a
// society 1; the own zone 1; a zone with no country 0 and unknown; the own
// continent 3; another 5.
struct IAScore {
    int points = 0;
    bool unknown = false;
};
IAScore IAPoints(const wxString& exch, const wxString& country, const wxString& continent,
                 const wxString& ownExch, const wxString& ownContnt);

// The multiplier key: the received zone or society, a blank and the band, cut to 12.
wxString IAMultKey(const wxString& nmbRcvd, const wxString& band);

// "ERR: Invalid/NO Rcvd Report!" (F7), then the call and sent checks.
EntryCheck CheckIAEntry(const EntryValues& entry, const DXSetup& setup);

const DXContest& IAContest();
