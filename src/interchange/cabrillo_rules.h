#pragma once
// interchange: the Cabrillo entry file, window-free. The contact line ("QSO:"
// line) of every contest, written by one writer fed by a row per contest
// code; the 3.0 file (2.0 for VK Shires and Polish DX) from the entrant's
// details and the log; the dialog's band and mode-section entries counted
// from the log; and the import's reader of contact lines.
#include <string>
#include <vector>

#include <wx/string.h>

#include "interchange/logmerge.h"
#include "store/contact.h"

// ---- Contact lines -----------------------------------------------------------------
// How a contest's contact line differs: its mode mapping, how the line ends
// (plain after the received exchange, Remembrance Day's points, or the
// transmitter column when the category holds a word), and the form the
// import gives the exchanges (digits, 0 for as written).
enum class CabrilloModes { Standard, RemembranceDay };
enum class CabrilloLineEnd { Plain, Points, Transmitter };
struct CabrilloLineRow {
    CabrilloModes modes = CabrilloModes::Standard;
    CabrilloLineEnd end = CabrilloLineEnd::Plain;
    const char* transmitterWord = "";   // Transmitter: the category word that turns the column on
    const char* transmitterWord2 = "";  // and a second one (empty: none)
    int importExchangeDigits = 0;
};
const CabrilloLineRow& CabrilloLineRowFor(int contest);

struct CabrilloLineSetup {
    int contest = 0;
    wxString ownCall;
    wxString catgName;
    int modeSection = -1;   // Remembrance Day: 0 CW, 1 SSB, 2 MIX; -1 none (every contact's points)
};
// One contact's line, without its line end.
std::string CabrilloQsoLine(const ContactRecord& c, const CabrilloLineSetup& s);

// ---- The file ---------------------------------------------------------------------
// Everything the writers take from the dialog and the configuration.
struct CabrilloEntry {
    int contest = 0;
    bool cwContest = false;        // RstMode: the contest was set up for CW
    wxString ownCall, catgName, contestMode, clubName, operators, programTitle;
    int multiOp = 0;
    int ownInVK = 0, stnLocn = 0;
    wxString arrlSection;          // as typed (written upper-cased)
    wxString name;
    wxString address[4];
    wxString soapbox[7];
    wxString power;                // the power radio box's entry, else the stored txPowerCatg
    bool qrpChecked = false;       // Remembrance Day: "QRP" or "Unlimited TX"
    bool assisted = false, tribander = false, rookie = false;   // checks that exist and are ticked
    wxString firstLicDate, actualTxPower;
    int bandEntry = -1;            // the category choice's entry (0-5 single band, 6 all bands)
    wxString bandEntryText;        // its text ("Single Band:  20 m  - 1234")
    int modeSection = -1;          // Remembrance Day's mode-section entry, -1 without the choice
    wxString modeSectionText;
    int claimedScore = 0;
};

// The file's name: the own call up to its first "/", only its letters and
// digits kept, ".CBR" for Polish DX, ".LOG" else; empty when no letter or
// digit is left.
wxString CabrilloFileName(const wxString& ownCall, int contest);

// Whether a contest is written as a version 2.0 file (VK Shires, Polish DX).
bool CabrilloVersion2(int contest);

// The file's text; claimedScore gets the score written (Polish DX's
// single-band phone entry writes its band's score).
std::string CabrilloFileText(const CabrilloEntry& e, const std::vector<ContactRecord>& contacts,
                             int* claimedScore = nullptr);

// ---- The dialog's entries --------------------------------------------------------------
// Per-band scores of the six HF bands and the whole log, the multiplier rule
// by contest (the configuration's arrlLocn, ownInSP, ownInJA given).
struct CabrilloBandScores {
    long points[6] = {0, 0, 0, 0, 0, 0};
    long mults[6] = {0, 0, 0, 0, 0, 0};
    long totalPoints = 0, totalMults = 0;
};
struct CabrilloMultSetup {
    int contest = 0;
    int arrlLocn = 0, ownInSP = 0, ownInJA = 0;
};
CabrilloBandScores CountBandScores(const std::vector<ContactRecord>& contacts, const CabrilloMultSetup& s);
// The category choice's entries ("Single Band: %s - %d" ..., "All Bands: - %d"
// except for Polish DX) and the one chosen first: "All Bands" for a
// multi-operator or all-band category, else the best band; with no band
// above 0, "All Bands" where offered, else entry 0.
std::vector<wxString> BandEntries(const CabrilloBandScores& scores, int contest);
int InitialBandEntry(const CabrilloBandScores& scores, int contest, const wxString& catgName);

// Remembrance Day's mode section: the three entries, the one chosen first,
// and whether the entrant may change it.
struct ModeSections {
    std::vector<wxString> entries;
    int chosen = 2;
    bool fixed = false;
};
ModeSections CountModeSections(const std::vector<ContactRecord>& contacts);

// Both of the above for the log in the folder, counted contact by contact
// from the fields they read, without a copy of the log. False when the log
// could not be opened (told by the opener).
struct CabrilloLogCounts {
    CabrilloBandScores bands;
    ModeSections modes;
};
bool CountCabrilloLog(const wxString& folder, const wxString& label, const CabrilloMultSetup& s,
                      CabrilloLogCounts* out);

// ---- Import ---------------------------------------------------------------------------
struct CabrilloParse {
    std::vector<ContactRecord> contacts;   // seconds of zTime and Seq still to give
    int qsoLines = 0;
    int rejected = 0;                      // QSO lines with an invalid date or time, or a call not in ASCII
};
// The file's contact lines (lines beginning "QSO:"); every other line is passed over.
CabrilloParse ParseCabrilloImport(const std::string& bytes, int contest);

struct CabrilloImportOutcome {
    MergeResult merge;
    wxString summary;   // the counts of appended and rejected lines
};
// Appends the file's contacts to the folder's log: each in its minute five
// seconds after the last one there (at most 59), Seq below every Seq of the
// log, and the mirror made again from the whole log. Nothing changes when a
// write fails.
CabrilloImportOutcome RunCabrilloImport(const wxString& folder, int contest, const CabrilloParse& p, long now);
