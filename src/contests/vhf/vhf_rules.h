#pragma once
// Pieces the Ross Hull and VHF-UHF field-day rules share: the activated-
// locator choice read from the folder's "loctrs.txt", the entry check and the
// common record of their saves, the distance text of a worked locator
// measured from a given activated locator, and band rows compared without
// blanks. No window header.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "contests/vk/rdc_grid.h"
#include "store/contact.h"

// The locator services take a fourth field of at most this many characters;
// a longer text is cut before it reaches them.
constexpr size_t VHFFourthFieldMax = 127;
// The log's Name field keeps this many characters of the fourth field.
constexpr size_t VHFNameWidth = 30;
// "loctrs.txt" is read up to this many bytes.
constexpr size_t VHFLoctrsReadMax = 1024;

// The items of the activated-locator choice and the locator it selects.
struct VHFLoctrChoice {
    wxArrayString items;   // the locators, or the single item "None"
    int selection = 0;
    bool readable = false; // "loctrs.txt" was read
    wxString homeLoctr;    // the activated locator in force afterwards
};

// The choice of the folder's activated locators: "None" only when
// "loctrs.txt" cannot be read (the configured locator is then kept); with
// firstOnly (a home station) only the first locator. The configured locator
// is selected when it is among the items (case ignored), else the first item
// becomes the activated locator.
VHFLoctrChoice VHFActivatedChoice(const wxString& folder, const wxString& homeLoctr, bool firstOnly);

// The row of a band in VHFBands15 with blanks ignored (a stored "=>1mm " is
// row 14); -1 for a band not in the list.
int VHFBandRow(const wxString& band);

// The fourth field as the locator services take it: at most
// VHFFourthFieldMax characters.
wxString VHFFourthField(const wxString& text);

// The distance text ("%d/%d", "%d/--" or empty) of the fourth field's
// location measured from the activated locator `home`.
wxString VHFDistText(const wxString& home, const wxString& name);

// The whole kilometres a distance text begins with (0 when none).
int VHFLeadingKm(const wxString& distText);

// The entry check of both saves, in the order the status lines are filled:
// the received exchange ("ERR: Invalid/NO Rcvd Report!", F7; an empty
// received field passes when emptyRcvdOk), then the call ("ERR: No
// callsign!", F5) or else the sent report ("ERR: Invalid/NO Sent Report!", F6).
EntryCheck VHFCheckEntry(const EntryValues& entry, bool emptyRcvdOk);

// The fields both saves fill the same way: band, its MHz, frequency, mode,
// date, time, call and base call (CommonFields), the reports and serials
// (sent serial "%.03d"; an empty received field gives the mode's default
// report and "000"), and Name (the fourth field, at most 30 characters).
ContactRecord VHFBaseRecord(const EntryValues& entry, long serial);

// Colours of a grid cell: Remembrance Day's (RDCellShade, from the first
// bytes of the mode and status fields).
using VHFShade = RDShade;

// Entry colour code of a mode (TeskFrame::SetEntryColour): "CW " 1, "SSB" and
// "AM " 2, "FM " 3, "DIG" 4, else 0.
int VHFModeEntryCode(const wxString& mode);
constexpr int VHFEntryRepeat = 5;    // red with white text
constexpr int VHFEntryWarning = 6;   // yellow

// The hourly (or daily) statistics of a contest: 48 slots and the active period.
struct VHFSlot {
    int nQso = 0, nMult = 0, points = 0, score = 0;
};
struct VHFHourly {
    VHFSlot slots[48];
    int actFirst = 0, act2First = 0, act2Last = 0, actLast = 0;
};

// The own call as entry files are named after it: the part before its first
// "/", trailing blanks removed; empty, with the reason for the user in
// `refusal`, when that is empty or holds anything but letters, digits and "-".
wxString VHFEntryCall(const wxString& ownCall, wxString* refusal);
