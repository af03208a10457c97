#pragma once
// The John Moyle Field Day entry file as a text: a summary sheet with the
// claimed score of the chosen section, then the paged log (one per band for a
// multi-operator station). The six-hour log ends its scoring 360 minutes after
// the first contact. JMPrintDialog writes what this returns. No window header.
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/contact.h"

// The twelve sections, each padded with blanks to 17 characters, band class
// ("All Band", "H F", "VHF-UHF") "/" mode class ("C W", "Phone", "Digital",
// "All Mode").
const wxArrayString& JMSections();

// The contact lies in the section: "H F" takes IBand below 31, "VHF-UHF"
// above 29, "All Band" every band; "C W" takes "CW ", "Phone" "SSB", "AM " and
// "FM ", "Digital" "DIG", "All Mode" every mode.
bool JMInSection(const ContactRecord& contact, const wxString& section);

// Minutes of a contact after the log's first contact (`log` in time order).
long JMMinutesAfterFirst(const std::vector<ContactRecord>& log, const ContactRecord& contact);

// The log spans more than six hours: its last contact lies 361 minutes or
// more after its first. text: "First contact:  DD/MM/CCYY   hh:mm\n\n" and
// "Last contact:  ..." likewise.
bool JMSpansOverSixHours(const std::vector<ContactRecord>& log, wxString* text = nullptr);

// The points of the section's contacts (within the six-hour window when
// sixHour is set); the status is not looked at, since "D" and "I" contacts
// carry no points.
long JMSectionScore(const std::vector<ContactRecord>& log, const wxString& section, bool sixHour);

// The items of the section choice: "%.5d  %s" of each section's score and
// name, best first (equal scores in descending order of their text).
wxArrayString JMSectionItems(const std::vector<ContactRecord>& log, bool sixHour);

// The section of a choice item: the text after its first blank, leading
// blanks removed.
wxString JMSectionOfItem(const wxString& item);

// The distinct bands of the log, lowest first (by their MHz, as the IBand
// order reads them; bands compared by their row).
std::vector<wxString> JMLogBands(const std::vector<ContactRecord>& log);

// What the file states beside the log.
struct JMEntrant {
    wxString ownCall;
    wxString name, email;
    wxString adrs[4];
    wxString portLocation;    // clubName
    wxString homeLoctr;
    bool sixHour = false;
    int stnLocn = 0;          // 0 home, else portable or rover
    bool multiOp = false;
    wxString operators;       // the operators box, one a line
    wxString section;         // a section as JMSections holds it
    wxString today;           // "DD/MM/YY"
};

// The operators as the file lists them: every line of the box that is not
// empty once trimmed, trimmed.
std::vector<wxString> JMOperatorLines(const wxString& box);

// The whole file; `log` in time order.
wxString JMEntryText(const std::vector<ContactRecord>& log, const JMEntrant& entrant);
