#pragma once
// Oceania DX rules: report and serial as in CQ WPX; a station outside
// Oceania counts only its contacts with Oceania; points by band; multipliers
// the prefixes, each once per band. No window header.
#include "contests/dx/dx_rules.h"

// Points of a valid contact by band: 160 m 20, 80 m 10, 40 m 5, 20 m 1,
// 15 m 2, 10 m 3; any other band 0.
int ODPoints(const wxString& band);

// The Oceania rule: a station outside Oceania (ownContnt not "Oc", any
// case) counts only contacts whose continent is "Oc" or unknown.
bool ODCounts(const wxString& continent, const wxString& ownContnt);

// The multiplier key: the prefix, a blank and the band label; empty when the
// call gives no prefix.
wxString ODPrefKey(const wxString& call, const wxString& band);

const DXContest& ODContest();
