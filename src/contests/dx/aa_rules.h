#pragma once
// All Asian DX rules: a report and the operator's age received, the own age
// sent. An Asian station counts every contact but those with its own
// country, scores the band points (tripled outside Asia) and counts DXCC
// countries per band; a station outside Asia counts only contacts with Asia,
// scores the band points and counts call-sign prefixes per band. Only
// contacts on the contest's six HF bands count. No window header.
#include <wx/arrstr.h>

#include "contests/dx/dx_rules.h"

// The own station is in Asia (the configuration's ownInAsia is non-zero).
bool AAOwnInAsia(const DXSetup& setup);

// The band is one the contest counts (its rules row's countedBands, the six
// of HFBands6): a contact on any other, from an import or an older log,
// counts nothing, in the score and in the entry file alike.
bool AAContestBand(const wxString& band);

// The contest counts a contact with a station of this country and continent:
// an Asian station every country but its own; a station outside Asia only a
// continent "As" (a contact whose country is not known is not counted).
bool AACounts(const wxString& country, const wxString& continent, const DXSetup& setup);

// Points of a counted contact by band: "160 m " 3, " 80 m " and " 10 m " 2,
// any other band 1; an Asian station's contact outside Asia (a continent
// neither "As" nor "Mb") counts three times that.
int AAPoints(const wxString& band, const wxString& continent, bool ownInAsia);

// The warning the grid shows for a typed call of a known country that the
// contest does not count (empty when it counts).
wxString AAWarning(const wxString& country, const wxString& continent, const DXSetup& setup);

// "ERR: Invalid/NO Rcvd Report/Age!" (F7) for a received exchange that is
// not digits (a report followed by the age, or the age alone), then the call
// and sent checks.
EntryCheck CheckAAEntry(const EntryValues& entry, const DXSetup& setup);

// The band the band box opens on: with a category holding "All Bands" the
// current band, else the category's text after its first "/"; the box's
// entry equal to it without regard to case, else " 20 m " (empty when the
// box holds neither).
wxString AAStartBand(const wxString& catgName, const wxString& curBand, const wxArrayString& bands);

// The exchange hint: the own age "%.02d" with a blank between its digits.
wxString AAAgeHint(int oprAge);

const DXContest& AAContest();
