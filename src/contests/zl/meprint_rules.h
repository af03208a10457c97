#pragma once
// The NZART Memorial entry file as a text: a summary sheet (station, section,
// contact points, prefix multipliers, total score, the prefix list, the
// equipment table and the declaration), then the 80 m log pages in time
// order, 47 contact lines a page. MEPrintDialog writes what this returns and
// keeps the equipment, power, branch and certificate texts in the counted
// "oprtrs.txt". No window header.
#include <vector>

#include <wx/string.h>

#include "contests/entryfile_rules.h"

// The entrant's texts of the dialog beyond the shared ones.
struct MEEntrant {
    EntrantTexts entrant;  // own call, section (catgName), name, address lines
                           // 1-4, e-mail, today
    bool ownInZL = true;   // the branch is shown and printed
    wxString branch;
    wxString certificate;  // printed in the section "Beginners CW Only" only
    wxString equipment;    // the multi-line box as typed
    wxString power;
};

// The section that asks for the operator's certificate.
bool MEWantsCertificate(const wxString& catgName);

// The counts of the summary over the valid contacts (Status blank) of the
// contest's band, the contacts the log pages list: CW
// contacts (the mode begins with "C"), phone contacts (every other mode) and
// prefix multipliers (nPref not blank).
struct MESummary {
    long cw = 0, phone = 0, prefixes = 0;
    long ContactPoints() const { return phone + 2 * cw; }
    long Score() const { return prefixes * ContactPoints(); }
};
MESummary MECount(const std::vector<ContactRecord>& log);

// "\n\tLIST of PREFIXES:" and the prefixes of the valid multipliers listed in
// the log pages, in the order of the log's nPref index, five a row, each in a
// column ten wide (a longer prefix pushes the rest of its row right). A
// prefix worked in both modes is listed twice.
wxString MEPrefixList(const std::vector<ContactRecord>& log);

// The equipment table: its heading, then one row per equipment line (as many
// rows as the power lines when there are more): the line padded to 39
// characters, a blank and the power text. A longer line pushes the power right.
wxString MEEquipmentTable(const std::vector<wxString>& equipment, const std::vector<wxString>& power);

// One log-page line of a contact, with its line end.
wxString MELogLine(const ContactRecord& contact);

// Appends the log pages of the contacts on `band` ("All": every band) to
// `out`, numbered from `page` + 1; `log` in time order. Returns the number of
// the last page written (`page` when no contact is listed).
int WriteMELog(wxString& out, const std::vector<ContactRecord>& log, const wxString& band, const wxString& ownCall,
               int page);

// The whole file; `log` in time order, rescored.
wxString MEEntryText(const std::vector<ContactRecord>& log, const MEEntrant& entrant);

// The groups of the counted "oprtrs.txt": equipment, power, branch,
// certificate. A field the dialog does not show is kept as an empty group.
OperatorGroups MEOperatorGroups(const MEEntrant& entrant, bool branchShown, bool certificateShown);
// The texts read back from those groups into the entrant's fields (equipment
// as the box shows it; a one-line field as written).
void MEFieldsFromGroups(const OperatorGroups& groups, MEEntrant& entrant);
constexpr size_t MEOperatorGroupCount = 4;
