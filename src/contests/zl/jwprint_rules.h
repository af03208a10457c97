#pragma once
// The Jock White Memorial Field Day entry file as a text: a summary page with
// the entrant, the operators and the score table, a page of the station
// claimed for each branch point, then the log pages of 80 m and of 40 m.
// JWPrintDialog writes what this returns, and keeps the operators and the
// equipment in the counted "oprtrs.txt". No window header.
#include <vector>

#include <wx/string.h>

#include "contests/entryfile_rules.h"
#include "store/contact.h"

// The groups of the counted operators file, in the file's order. The first
// three are shown to an entrant in New Zealand only.
enum JWGroup { JWMembers, JWSenior, JWNonMembers, JWEquipment, JWPower, JWGroupCount };

// What the file states beside the log.
struct JWEntrant {
    EntrantTexts texts;      // own call, category, name, address (four lines), e-mail, today
    bool ownInZL = true;
    int nzBranch = 0;        // the entrant's own branch
    int stnLocn = 0;         // 0 home station, else field station
    OperatorGroups groups = OperatorGroups(JWGroupCount);   // lines of each JWGroup
};

// The score table's counts, over the contacts with a blank Status. Index 0 is
// 80 m, 1 every other band; CW is a mode beginning with "C".
struct JWBandCounts {
    int phone = 0, cw = 0;             // New Zealand stations
    int oseas = 0;                     // every other station
    int phoneMults = 0, cwMults = 0;   // of them, the ones with a multiplier key
};
struct JWScore {
    JWBandCounts band[2];
    int contacts = 0;
    long ContactPoints() const;   // phone x 3 + CW x 5 + other stations x 10
    long BranchPoints() const;    // the multiplier keys
    long Total() const { return ContactPoints() * BranchPoints(); }
};
JWScore CountJWScore(const std::vector<ContactRecord>& log);

// The branch page's rows: each branch number whose key a valid contact
// carries, lowest first, with the call that holds the key in each of 80 m
// phone, 80 m CW, 40 m phone and 40 m CW (a later one replacing an earlier).
struct JWBranchClaim {
    int number = 0;
    wxString calls[4];
};
std::vector<JWBranchClaim> JWBranchClaims(const std::vector<ContactRecord>& log);

// The log pages of one band (" 80 m ", " 40 m ", or "All" for every contact),
// `log` in time order: 60 lines a page, a heading on each, an empty line when
// the hour changes; a band without contacts is a page of line feeds. *page
// is the number of the last page written before and after.
wxString JWLogPages(const std::vector<ContactRecord>& log, const wxString& band, const wxString& ownCall,
                    int nzBranch, const wxString& branchName, int* page);

// The whole file; `log` in time order.
wxString JWEntryText(const std::vector<ContactRecord>& log, const JWEntrant& entrant);
