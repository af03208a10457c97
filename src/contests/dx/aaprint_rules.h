#pragma once
// The All Asian DX entry file as a text: the organiser's tagged summary
// sheet (category, entrant, score lines per band, address, power, equipment,
// oath, date) followed by the fixed-width log sheet in time order, every
// contact of the entry (the chosen band, or every band the contest counts)
// on a line, "*Invalid*" and "*Duplicate*" included, and the totals. Both
// sheets count the same contacts with one tally, so they claim one score.
// AAPrintDialog writes what this returns. No window header.
#include <vector>

#include <wx/string.h>

#include "contests/entryfile_rules.h"

// What the file states besides the log and the entrant's name, address and
// e-mail (EntrantTexts).
struct AAEntryChoice {
    bool cw = true;            // the log's mode: CW, else phone
    bool multiBand = true;     // else the single band below
    wxString band;             // the single band's label
    bool ownInAsia = false;
    wxString txPowerCatg;      // the configuration's power category ("High" in it: high power)
    wxString ownCtry;
    wxString power;            // the power field as typed
    wxString equipment;
    wxString today;            // "DD,MMM,CCYY" in capitals
};

// The band number of an HF contest band ("160 m " "160", " 80 m " "80" ...);
// empty for any other label.
wxString HFBandNumber(const wxString& band);

// The power class of an Asian station: code "HP" and name " High Power" when
// the power category holds "High", else "LP" and " Low Power"; a station
// outside Asia has neither.
struct AAPowerClass {
    wxString code, name;
};
AAPowerClass AAPowerClassOf(bool ownInAsia, const wxString& txPowerCatg);

// The power field's leading number (leading blanks passed over): 0 when it
// holds none, held at 999999 when it is longer.
long AAPowerWatts(const wxString& field);

// A stored date "CCYYMMDD" as "DD-Mon-CCYY" (empty for a date that is not
// whole).
wxString AALogDate(const wxString& zDate);

// Today's date as the summary sheet writes it: "DD,MON,CCYY".
wxString AASummaryDate(int day, int month, int year);

// The bands of a log in the order of their frequency, each once: the band
// choice of a single-band entry offers them and "All Bands".
std::vector<wxString> AALoggedBands(const std::vector<ContactRecord>& log);

// The whole file; `log` in time order.
wxString AAEntryText(const std::vector<ContactRecord>& log, const EntrantTexts& entrant, const AAEntryChoice& choice);
