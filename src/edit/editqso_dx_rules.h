#pragma once
// The edit dialog's rules of the DX contests (Oceania DX, CQ WorldWide, CQ
// WPX, IARU HF, Japan International DX), without a window: the check of the
// received exchange, the sent exchange the dialog shows and stores, and the
// country the save writes.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "contests/dx/dx_rules.h"
#include "edit/editqso_rules.h"

namespace editqso {

// Whether the code has a DX layout here.
bool IsDXEdit(ContestCode code);

// The received fields checked by the contest's parser (CQ WorldWide: report
// and zone 1 to 40 as one text; WPX and Oceania DX: report and serial of up
// to four digits as two texts; Japan: report and zone (in Japan) or
// prefecture as one text; IARU HF: report and ITU zone or society as one
// text). A refusal names the contest's message and the received field.
Received CheckDXReceived(ContestCode code, const wxString& rptRcvd, const wxString& nmbRcvd,
                         const wxString& mode, bool ownInJA);

// The band choice's list: HFBands6; All Asian DX without "160 m " unless the
// logging mode is "CW ".
wxArrayString DXEditBands(ContestCode code, const wxString& curMode);

// The sent exchange the dialog shows: CQ WorldWide the stored zone ("  0 5"),
// WPX and Oceania DX the stored serial ("0 0 7", "1234"), Japan the
// configured number, IARU HF the configured exchange.
wxString DXSentDisplay(ContestCode code, const wxString& nmbSent, int exchNmb, const wxString& ownIaruExch);

// The sent exchange a save writes over the stored one (Japan: the configured
// number "%.02d"; IARU HF: the configured exchange); empty: keep the stored.
wxString DXSentStored(ContestCode code, int exchNmb, const wxString& ownIaruExch);

// The country and continent a save writes: those of the entity the dialog
// shows, else the stored ones.
DXCountry EditCountry(const wxString& shown, const wxString& storedCountry, const wxString& storedContnt);

// The call the country display looks up: WPX drops a "/MM" or "/AE" (and an
// empty part after "/"); every other contest the stored call.
wxString DXEditCountryCall(ContestCode code, const wxString& callSign);

}  // namespace editqso
