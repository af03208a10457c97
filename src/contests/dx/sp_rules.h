#pragma once
// Polish DX rules. A station in Poland receives report and serial number and
// scores only contacts outside Poland (3 with another continent, 1 with its
// own), its multipliers the DXCC countries per band of the contacts that
// score (one kept with a serial the parser refused scores 0); any other station
// receives report and province letter, scores 3 for each contact with a
// Polish station, its multipliers the 16 provinces per band. A contact on
// the own side is "I"; outside Poland a province letter that is no province
// is "i". A station counts once per band and mode. No window header.
#include "contests/dx/dx_rules.h"

// The province of a one-letter code: its row of PolishProvList from the
// fourth character on ("Lubuskie"); empty for anything but a whole code.
wxString SPProvinceName(const wxString& code);

// The text is exactly one of the 16 province letters (upper case).
bool SPIsProvince(const wxString& code);

// The worked country is Polish: its country part is the country of ctrySP.
// A country the table does not know (empty) is not Polish.
bool SPPolish(const wxString& country, const wxString& ctrySP);

// The contact can score: it crosses the border between Poland and the rest
// of the world. A station of no known country is not a Polish one: it
// scores for a station in Poland (marked "U") and not for one outside.
bool SPPointsAllowed(const wxString& country, const DXSetup& setup);

// The received exchange split as a save stores it. A valid exchange gives
// the parser's report and number; otherwise the report is the digits typed
// in front ("599" / "59" when none) and the number the rest of the text.
struct SPReceived {
    bool exchValid = false;   // the parser accepts the exchange
    bool reportOk = false;    // the report in front is one the save may store
    wxString rpt, nmb;
};
SPReceived SPReadReceived(bool numberForm, const wxString& rcvd, const wxString& mode);

// The received text without trailing blanks and leading digits, in capitals
// (the province or oblast part of an exchange).
wxString SPCodePart(const wxString& rcvd);

// The question a save asks before storing an exchange the parser refuses
// (with a good report), and the error shown after "No".
extern const char* const SPSaveQuestion;
extern const char* const SPRefusedText;

// "ERR: Invalid Rcvd Report!" (no pending key) for a report the save may not
// store, then the call and sent checks.
EntryCheck CheckSPEntry(const EntryValues& entry, const DXSetup& setup);

// Whether a save that passed CheckSPEntry must ask SPSaveQuestion first.
bool SPNeedsQuestion(const EntryValues& entry, const DXSetup& setup);

// The multiplier key of a province or oblast: nmbRcvd padded to six, a blank
// and the band, cut to 12.
wxString SPProvinceKey(const wxString& nmbRcvd, const wxString& band);

// The points of a valid contact of the station in Poland: 3 with another
// continent, 1 with another country of the own continent, else 0.
int SPHomePoints(const wxString& country, const wxString& continent, const DXSetup& setup);

const DXContest& SPContest();
