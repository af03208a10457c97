#pragma once
// interchange: the ADIF file of a contest log, window-free. The band and
// frequency tables, the export (the file's text from the log's contacts, and
// the file written through a temporary file), and the import's reader, which
// checks the whole file and turns it into contacts before anything is
// written (the merge into the log is interchange/logmerge.h).
//
// Texts are Windows-1252 bytes; every ADIF length counts bytes.
#include <cstddef>
#include <string>
#include <vector>

#include <wx/string.h>

#include "store/appstate.h"
#include "interchange/filetext.h"
#include "interchange/logmerge.h"
#include "store/contact.h"

// ---- Band and frequency tables, by the row of a band in BandNames24 ----------
constexpr int AdifBandCount = 24;
extern const wxString AdifBandNames24[AdifBandCount];
// The complete default Freq field of each row ("<Freq:2>14 ").
extern const wxString AdifFreqFields24[AdifBandCount];
// The default frequencies in MHz, each followed by one blank.
extern const wxString AdifFreqList;

// The ADIF band name of a stored band label (row 23 for a label not in rows 0 to 22).
wxString AdifBandOf(const wxString& bandLabel);
// ADIF names are compared without regard to case.
// The band label of an ADIF band value ("160M" "160 m "); empty for a name
// the table does not hold.
wxString BandLabelOfAdif(const wxString& adifBand);
// The stored mode of an ADIF mode name: the code of a name or code of the
// mode table ("rtty" "RTT", "cw" "CW "), any other name upper-cased.
wxString ModeOfAdif(const wxString& adifMode);
// kHz of a decimal MHz text, taken exactly from its digits (the fraction cut
// after three places); -1 for a text that is not a plain decimal number or
// does not fit the log's frequency field.
long AdifFreqKHz(const std::string& value);

// ---- Export ---------------------------------------------------------------------
struct AdifExportSetup {
    int contest = 0;            // ContestIndex
    wxString contestName;       // ContestName (trailing blanks are removed)
    wxString folder;            // the contest folder, named in the header
    wxString programTitle;      // "Tesk Contest Log (Ver 3.10a)"
    bool defaultRst = true;     // "Use Default RS(T)" (contests 1, 2 and 4)
    DateTime6 utcNow;           // the export's date and time
};

// The file name of a typed export name: trailing blanks cut, everything from
// the first "." dropped, path separators and control characters removed,
// upper-cased; "ADIEXP" when nothing is left; ".ADI" added.
wxString AdifExportFileName(const wxString& typed);

// One contact's record line (ending "<Eor>\n", without the empty line after it).
std::string AdifRecordLine(const ContactRecord& c, const AdifExportSetup& s);
// The whole file's text.
std::string AdifExportText(const AdifExportSetup& s, const std::vector<ContactRecord>& contacts);

struct AdifExportResult {
    bool ok = false;
    wxString path;     // the file (also when it could not be written)
    int count = 0;     // contacts written
    wxString error;    // why nothing was written
};
// Reads the folder's log in time order and writes the file into the folder
// through a temporary file renamed over the old one. The log is closed on return.
AdifExportResult WriteAdifExport(const AdifExportSetup& s, const wxString& typedName);

// ---- Import reader ----------------------------------------------------------------

// One contact of the file as the log will take it.
struct AdifContact {
    ContactRecord rec;   // callSign, baseSign, zDate, zTime, Band, IBand, Freq,
                         // Mode, reports, exchanges, Name (and Contnt, Country,
                         // nPref in the VHF-UHF contests); K "1"
};

struct AdifImportSetup {
    int contest = 0;            // the configuration's contestIdx
    wxString contestName;       // ContestName
};

struct AdifParse {
    bool ok = false;
    wxString error;             // shown under "Import Verification." when !ok
    std::vector<AdifContact> contacts;
    int inFile = 0, rejected = 0, unknown = 0;
};

// The contest name an import file must carry: the VHF-UHF Field Day's for
// Ross Hull, else the current contest's; trailing blanks removed.
wxString AdifExpectedContest(const AdifImportSetup& s);

// Reads and checks the whole file. A broken file (no CONTEST_ID, another
// contest, no <EOH>, a tag without ":" or ">", a length that is no bounded
// digit string or runs past the end, a last record without <EOR>) gives
// ok = false and a message. A band the table does not know is the band of
// the record's frequency. A record without call, date or time, without a
// band either way, with a call over 12 characters or not in ASCII, a date not
// of 8 digits or a time under 4 digits is counted as rejected.
AdifParse ParseAdifImport(const std::string& bytes, const AdifImportSetup& s);

// ---- Import -----------------------------------------------------------------------
struct AdifImportOutcome {
    MergeResult merge;
    wxString summary;   // the counts, shown under "Import Confirmation." after a merge
};
// Merges a checked file into the folder's log (the whole import road: copies
// kept, contacts written over or appended, the log rescored, the mirror made
// again; in Ross Hull the activated-locator list extended), now being the
// time in seconds since 1970.
AdifImportOutcome RunAdifImport(const wxString& folder, const AdifImportSetup& s, const AdifParse& p, long now);

// Adds to the first line of the folder's "loctrs.txt" every valid locator the
// log's contacts were made from (Contnt) that the line does not hold yet
// outside its parenthesised notes; the file's other lines are kept. Nothing
// when the file is missing. False when it could not be written.
bool ExtendLoctrsFromLog(const wxString& folder);

// ---- The dialog's import half ---------------------------------------------------------
// Which import half the ADIF dialog lays out: 1 to 4 the import offered with
// its caution, 5 Ross Hull's import from the VHF-UHF Field Day, 6 the import
// controls disabled with the note (also VK Shires without "Multi" and -a).
int AdifImportCase(bool allowAdifImport, int contest, const wxString& catgName, int multiOp);
