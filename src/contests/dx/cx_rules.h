#pragma once
// CQ WPX rules: report and serial received, the own serial sent; points by
// continent, country and band; multipliers the prefixes of the worked calls,
// each once in the whole log. No window header.
#include "contests/dx/dx_rules.h"

// The low bands, on which the DX contests' points double: 160, 80 and 40 m.
bool DXLowBand(const wxString& band);

// Points: no country, or the own country, 1; the own continent 1 (2 on the
// low bands), doubled when the own continent is exactly "NA"; another
// continent 3 (6 on the low bands).
int CXPoints(const wxString& country, const wxString& continent, const wxString& band,
             const wxString& ownCtry, const wxString& ownContnt);

// The received report and serial (at most four digits): a failure is the
// `message` (F7); then the call and sent checks. Shared with Oceania DX.
EntryCheck CheckSerialEntry(const EntryValues& entry, const wxString& message);

// The serial fields of a record: nmbSent "%.04d" of the serial sent, the
// received report and serial zero-padded to four.
void BuildSerialRecord(const EntryValues& entry, const DXSetup& setup, ContactRecord& rec);

// The serial display: "%.03d" with a blank between digits up to 999, else "%.04d".
wxString SerialDisplayText(long serial);

const DXContest& CXContest();
