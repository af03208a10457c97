#pragma once
// What a band, mode or range choice and the entry-area reset do to the
// configuration record and the sent report, kept apart from the radio boxes so
// that tests run it without a display. The frame's handlers (OnRadioBox,
// OnButtonSave, OnButtonClear, OnButtonRecall) read their boxes, call these and
// write the results back.
#include <vector>

#include <wx/string.h>

// The slot of a band in the per-band arrays (modeByBand, nextNmbSent): the band
// selection, plus 6 in the VHF/UHF range (not for Ross Hull, RH, whose
// one range holds every band).
int BandSlot(int contest, int bandSelection, bool rangeBoxExists, int rangeSelection);

// The report of a mode: "CW " and "DIG" send three digits ("599", rstMode 1),
// other modes two ("59", rstMode 0); QRP Day, VK/trans-Tasman and the station
// log (3, 4, 27) send no report (the empty text). The contest's rules row says
// which (ReportKind), as for FitSentToMode, RangeBands and SendsSerial.
struct ModeReport {
    int rstMode = 0;
    wxString report;
};
ModeReport ReportForMode(int contest, const wxString& mode);

// A band change keeps what was typed in the sent field and only fits it to the
// mode restored for the band: QRP Day and VK/trans-Tasman put a single blank; a
// mode with "CW" or "DIG" makes three digits by appending "9" to a shorter
// text; other modes cut it to two characters.
ModeReport FitSentToMode(int contest, const wxString& mode, const wxString& sent);

// The mode selection to restore for a band: the remembered one when it is a
// valid item, else the "SSB" item (ssbItem, -1 when the box has none).
int RestoredModeItem(int remembered, int modeCount, int ssbItem);

// The band list of a range (0 HF, 1 VHF/UHF) and the band chosen when the
// remembered selection is not an item of it.
std::vector<wxString> RangeBands(int contest, int range);
wxString RangeDefaultBand(int range);

// True when the contest sends a serial number that Clear and Recall show.
bool SendsSerial(int contest, int arrlLocn, int ownInSP, int ownInUA);

// The sent serials run as one series per band: in multi-operator entries
// (multiOp 1 or more) and in Jock White, whose controls set multiOp -2. The
// next serial, a Recall and a re-sequencing then look at the band's contacts
// only.
bool SerialsByBand(int contest, int multiOp);

// The serial number as the entry area shows it, "%.03dP" for a portable John
// Moyle station.
wxString SerialText(int serial, int contest, int stnLocn);

// The next serial of a multi-operator band: the newest on the band (0 none),
// raised to the band's first serial less one when below it, plus 1.
int NextBandSerial(long newestOnBand, int bandStart);

// The received field of a recalled contact: report and number, trailing
// blanks removed from each.
wxString RecalledRcvd(const wxString& rptRcvd, const wxString& nmbRcvd);

// The operator-category box's item for a recalled Name: the item whose label
// is its first character, -1 when none.
int CatgItemFor(const std::vector<wxString>& labels, const wxString& name);
