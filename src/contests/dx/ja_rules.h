#pragma once
// Japan International DX rules: stations in Japan work stations outside
// Japan and the other way round. A station in Japan receives CQ zones and
// counts countries and zones per band; one outside receives prefecture
// numbers and counts them per band. Points by band. No window header.
#include "contests/dx/dx_rules.h"

// The two-letter Japanese call prefixes, each followed by a blank.
extern const char* const JAPrefixes;

// A call is operated from Japan: the first two characters of its operating
// prefix (of its base call when it has none) are one of JAPrefixes.
bool JAStation(const wxString& call);

// The contest counts the contact: a station in Japan works only stations
// outside Japan; one outside works only Japanese stations that are not
// mobiles (a country holding "Mobile").
bool JACounts(const wxString& call, const wxString& country, bool ownInJA);

// Points by band: 160 m 4, 80 m and 10 m 2, any other band 1.
int JAPoints(const wxString& band);

// The number key of nPref: nmbRcvd as stored (six characters), a blank and
// the band, cut to 12.
wxString JANumberKey(const wxString& nmbRcvd, const wxString& band);

// "ERR: Invalid/NO Rcvd Report!" (F7) for a received exchange that is not a
// report and a number (CQ zone 1 to 40 in Japan, prefecture 1 to 50
// outside), then the call and sent checks.
EntryCheck CheckJAEntry(const EntryValues& entry, const DXSetup& setup);

const DXContest& JAContest();
