#pragma once
// ARRL International DX rules: stations in the USA and Canada (the W/VE
// side) work the rest of the world (the DX side) and nobody else. The W/VE
// side sends its state or province and receives a report and the power; the
// DX side sends its power and receives a report and a state or province.
// Every valid contact scores 3; multipliers are the countries (W/VE side) or
// the states and provinces (DX side), each once per band. The pieces the
// ARRL 10-Meter rules share (the country text of a contact, the received
// exchange of the record, the state key) are here too. No window header.
#include "contests/dx/dx_rules.h"

// The country text of a stored contact as the DXCC display writes it:
// Country, " (", Contnt, ")"; empty for an empty Country.
wxString ARCountryText(const wxString& country, const wxString& contnt);

// The country text of an entity text once cut to the log's fields, so that
// a save reads the same text as the rescoring of its record.
wxString ARSavedCountryText(const wxString& ctryText);

// The report typed in front of a received text passes: none, or exactly
// three digits up to 599 (CW) or two up to 59 (phone).
bool ARReportOk(const wxString& rcvd, const wxString& mode);

// A stored received report a contact may count with: none (a record made
// elsewhere), or digits, at most three (CW, DIG) or two, not above 599 or 59.
// A report above it makes the exchange invalid, whatever follows.
bool ARStoredReportOk(const wxString& rptRcvd, const wxString& mode);

// rptRcvd and nmbRcvd of a received text: the parser's report and number
// when it accepts the exchange; else the digits typed in front (or the
// mode's default) and the rest of the text, kept whole for the judge to
// refuse. A text of digits alone longer than four is read as the parser
// reads one, a report of three (CW) or two digits and the number after it.
void ARFillReceived(const wxString& countryText, const wxString& rcvd, const wxString& mode,
                    bool tenMetre, const CtryRefs& refs, ContactRecord& rec);

// The multiplier key of a state, province or region: its code (Yukon and
// Morelos in their one spelling) padded to 7 and the band or mode, cut to
// the 12 characters of nPref.
wxString ARStateKey(const wxString& code, const wxString& bandOrMode);

// What a contact of the ARRL contests earns by the country of the worked
// station (its country text, as ARCountryText writes it), whatever its
// exchange and the log before it. International DX counts only contacts
// across the border between the USA and Canada and the rest of the world
// (DXCrossesBorder); 10-Meter counts every contact. A station of no known
// country is no W/VE station and earns nothing: refused on the DX side of
// International DX, elsewhere a contact of 0 points marked "U". The save
// and the rescoring (through the judge) and the grid's counts of a stored
// contact all ask here, so that a contact worth nothing adds no multiplier.
enum class AREarning {
    Scores,    // points and marks
    Nothing,   // a contact, 0 points, nCtry "U"
    Refused,   // not counted ("I")
};
AREarning AREarningOf(const wxString& countryText, const DXSetup& setup, bool tenMetre);

// The contact counts (International DX): its country is not refused
// (AREarningOf) and, on the DX side, it sent a code of its country.
bool ARValid(const ContactRecord& contact, const DXSetup& setup);

// "ERR: Invalid/NO Rcvd Report/exchange!" (W/VE side) or, on the DX side,
// "ERR: Invalid Rcvd Report!" for a bad report only (a bad state is stored
// as not counted); then the call and sent checks.
EntryCheck CheckAREntry(const EntryValues& entry, const DXSetup& setup);

// The name of a received state or province: "New York" for NY, "Prince
// Edward Is.(VY2)" for PEI or PE (either spelling of ARCanonCode),
// "(Unknown)" for an unknown code of three characters or two, nothing for
// one character or none.
wxString StateProvName(const wxString& exch);

// The states and provinces a DX-side station still has to work on a band.
struct ARToWork {
    int states = 49;
    int provinces = 14;
    wxString list;   // the codes, each followed by a blank
};
ARToWork ARToWorkStart();
// Strikes the code of a stored nPref from the list.
void ARStrikeWorked(ARToWork& toWork, const wxString& nPref);
// A stored nPref holds a province (else a state).
bool ARIsProvince(const wxString& nPref);

const DXContest& ARContest();
