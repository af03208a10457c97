#pragma once
// CQ WorldWide DX rules: report and CQ zone received, own zone sent; points
// by the continents and countries of the two stations (3 between continents,
// 1 within the own continent, 2 within North America, 0 within the own
// country and with maritime or aeronautical mobiles); multipliers CQ zones
// and countries, each once per band. No window header.
#include "contests/dx/dx_rules.h"

// The zone key of nPref: the zone "%.02d", a blank and the band label; empty
// (no multiplier) for a received text that is no zone 1 to 40, as an import
// or an older log may hold.
wxString CQZoneKey(const wxString& nmbRcvd, const wxString& band);

// Points of a contact with a known country: own country or "Mb" 0; another
// continent 3; the own continent 2 within "NA", else 1 (substring tests; an
// empty own country or continent is no contact's).
int CQPoints(const wxString& country, const wxString& continent, const wxString& ownCtry,
             const wxString& ownContnt);

// "ERR: Invalid/NO Rcvd Report/Zone nmbr!" (F7) for a received exchange
// that is not a report and a zone 1 to 40, then the call and sent checks.
EntryCheck CheckCQEntry(const EntryValues& entry, const DXSetup& setup);

const DXContest& CQContest();
