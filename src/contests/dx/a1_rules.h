#pragma once
// ARRL 10-Meter rules: one band, CW and phone, everybody works everybody.
// Stations in the USA, Canada, Mexico, Alaska and Hawaii send a report and
// their state or province, maritime and aeronautical mobiles a report and
// their ITU region, the others a report and a serial number. A station
// counts once per mode; 4 points in CW, 2 in phone; multipliers the states,
// provinces and regions, and the countries of the others, each once per
// mode. A station whose country is not known earns no points and no
// multiplier (AREarningOf). No window header.
#include "contests/dx/ar_rules.h"

// The ITU region a received text holds ("R1", "R2" or "R3"), empty for none.
wxString A1Region(const wxString& text);

// A mobile station's received text without a region is refused with "ERR:
// Must be R1, R2, or R3!"; then the call and sent checks. A bad exchange of
// any other station is no refusal: the contact is stored as not counted.
EntryCheck CheckA1Entry(const EntryValues& entry, const DXSetup& setup);

// The message a save shows beside a contact it stores as not counted:
// "ERR: Invalid/NO Rcvd Report/exchange!" for an exchange the parser
// refuses (never for a mobile station); empty otherwise.
wxString A1ExchangeWarning(const EntryValues& entry, const DXSetup& setup);

// The contact counts: a mobile sent a region; a station of a listed country
// a code of its country, any other a number, each with a report that is not
// above 599 (CW) or 59 (ARStoredReportOk).
bool A1Valid(const ContactRecord& contact, const DXSetup& setup);

// The name of the state, province or Mexican state a station of the USA,
// Canada or Mexico sent; "(Unknown)" for a code of the right length that no
// row has; empty otherwise (other countries, Alaska and Hawaii included).
wxString A1StateName(const wxString& countryText, const wxString& exch, const CtryRefs& refs);

// The pick list a country's stations choose from: USStateList (USA, Alaska,
// Hawaii), VEProvinceList (Canada), MexStateList (Mexico); none (null, 0)
// for any other country.
struct A1List {
    const wxString* rows = nullptr;
    int count = 0;
};
A1List A1ListFor(const wxString& countryText, const CtryRefs& refs);

// The own-exchange label of the serial-number side: the three digits of the
// next serial separated by blanks up to 999, the plain number from 1000.
wxString A1SerialLabel(long serial);

const DXContest& A1Contest();
