#pragma once
// interchange: what the ADIF and Cabrillo files share, window-free: reading
// an import file whole (bounded), its lines whatever their ends, the contest
// log read in time order, a text file written through a temporary file, the
// control characters taken out of imported texts, the ASCII the files are
// written in, the frequency an import stores, and the eleven-hour shift of
// the contest whose log holds local time.
#include <cstddef>
#include <string>
#include <vector>

#include <wx/string.h>

#include "store/contact.h"

// The largest file an import reads.
constexpr std::size_t ImportFileLimit = 64u * 1024u * 1024u;

// A file read whole for an import, or the message why it could not be.
struct ImportFile {
    bool ok = false;
    std::string bytes;
    wxString error;
};
// path as typed, trailing blanks cut.
ImportFile ReadImportFile(const wxString& path);

// The lines of a text: "\r\n", "\n" and a lone "\r" each end one; the line
// ends are not kept; a last line without an end counts.
std::vector<std::string> SplitLines(const std::string& text);

// The bytes below 0x20 and 0x7F removed.
std::string StripControls(const std::string& bytes);

// The text as the files for organisers and other loggers hold it: ASCII.
// Accented Latin letters lose their accents ("Müller" "Muller", "ß" "ss",
// "Æ" "AE"), typographic quotes, dashes and blanks become their plain forms,
// combining accents are dropped, and anything else without an ASCII form
// becomes "?".
std::string AsciiText(const wxString& text);

// Whether every byte is ASCII (below 0x80): a call sign read from a file
// must be, since the files are ASCII and a call is.
bool IsAsciiBytes(const std::string& bytes);

// The Freq an import stores for a frequency in kHz: none (empty) for 0 or
// less and for a band's default frequency (the ADIF table's, in which a
// file written here puts a contact without a stored frequency: the
// Cabrillo "14000", the ADIF "14"), else the number.
wxString ImportedFreq(long kHz);

// Every live contact of the folder's log in date and time order. False when
// the log cannot be opened (the opener told why). The log is closed on return.
bool ReadLogInTimeOrder(const wxString& folder, const wxString& label, std::vector<ContactRecord>& out);

// Writes the whole file through a temporary file in its folder renamed over
// it, so a failed write leaves the old file. False when it could not.
bool WriteTextFile(const wxString& path, const std::string& contents);

// The Athol Johnson log keeps local time, eleven hours ahead of UTC: the
// stored date ("CCYYMMDD") and time ("hh:mm:ss") moved to UTC, and back.
void ShiftLocalToUtc(std::string& date, std::string& time);
void ShiftUtcToLocal(std::string& date, std::string& time);
