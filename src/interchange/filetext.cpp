/*
 * Carries text between files and the log for imports and exports. Incoming files are read whole,
 * then cut into lines and cleaned by separate helpers; outgoing text is reduced to ASCII before it
 * is written. Failures come back in the result, as a bool or as ImportFile's message. The hour
 * shifts change their arguments in place, so applying one twice moves the time twice.
 */
#include "interchange/filetext.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "contests/entryfile_rules.h"
#include "interchange/adif_rules.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"

// Every early return leaves ok false and bytes empty, so a caller has to test only ok before using
// the bytes.
ImportFile ReadImportFile(const wxString& typed)
{
    ImportFile f;
    const wxString path = TrimRight(typed);
    if (path.empty()) {
        f.error = "No import file is named.";
        return f;
    }
    const std::string fs = logstore::FsPath(path);
    struct stat st;
    if (::stat(fs.c_str(), &st) != 0) {
        f.error = wxString::Format("The import file\n%s\ncannot be read: %s.", path, SysErrorText(errno));
        return f;
    }
    if (S_ISDIR(st.st_mode)) {
        f.error = wxString::Format("The import file\n%s\nis a folder, not a file.", path);
        return f;
    }
    // Pipes and devices are refused before fopen, since opening a pipe can block until something
    // writes to it.
    if (!S_ISREG(st.st_mode)) {
        f.error = wxString::Format("The import file\n%s\nis not an ordinary file.", path);
        return f;
    }
    // Exactly 64 MB passes; one byte more is refused without opening the file.
    if (std::size_t(st.st_size) > ImportFileLimit) {
        f.error = wxString::Format("The import file\n%s\nis larger than %zu MB; it is not read.", path,
                                   ImportFileLimit / (1024 * 1024));
        return f;
    }
    std::FILE* in = std::fopen(fs.c_str(), "rb");
    if (!in) {
        f.error = wxString::Format("The import file\n%s\ncannot be read: %s.", path, SysErrorText(errno));
        return f;
    }
    char buf[65536];
    std::size_t n;
    bool tooBig = false;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) {
        f.bytes.append(buf, n);
        // The file may have grown since stat measured it, so the limit is tested again after each
        // block; bytes overshoots it by less than one buffer.
        if (f.bytes.size() > ImportFileLimit) {
            tooBig = true;
            break;
        }
    }
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and
    // must be asked before fclose.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (tooBig) {
        f.error = wxString::Format("The import file\n%s\nis larger than %zu MB; it is not read.", path,
                                   ImportFileLimit / (1024 * 1024));
        f.bytes.clear();
        return f;
    }
    if (failed) {
        f.error = wxString::Format("The import file\n%s\ncannot be read.", path);
        f.bytes.clear();
        return f;
    }
    f.ok = true;
    return f;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // The pair counts as one end: without this skip "A\r\nB" would give an extra empty line.
        // Blank lines stay, so "A\n\nB" gives three.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text that finishes with a line end adds no empty last line: "A\n" gives one line, and empty
    // text gives none.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string StripControls(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative and be
    // dropped. Tabs and line ends go too, so lines must be split first.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            out += c;
    return out;
}

namespace {

// The ASCII of U+00A0 to U+00FF; "?" where there is none (the soft hyphen,
// which is never seen, is dropped).
const char* const Latin1[96] = {
    " ",  "!",  "c",  "?",  "?",  "?",  "|",  "?",  "?",  "(C)", "a",  "\"", "?",  "",   "(R)", "-",
    "?",  "+-", "2",  "3",  "'",  "u",  "?",  ".",  ",",  "1",   "o",  "\"", "?",  "?",  "?",   "?",
    "A",  "A",  "A",  "A",  "A",  "A",  "AE", "C",  "E",  "E",   "E",  "E",  "I",  "I",  "I",   "I",
    "D",  "N",  "O",  "O",  "O",  "O",  "O",  "x",  "O",  "U",   "U",  "U",  "U",  "Y",  "TH",  "ss",
    "a",  "a",  "a",  "a",  "a",  "a",  "ae", "c",  "e",  "e",   "e",  "e",  "i",  "i",  "i",   "i",
    "d",  "n",  "o",  "o",  "o",  "o",  "o",  "/",  "o",  "u",   "u",  "u",  "u",  "y",  "th",  "y",
};

// The base letters of U+0100 to U+017F; "*" marks the five with a longer form.
constexpr char LatinExtA[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi**JjKkkLlLlLlLlLlNnNnNn*NnOoOoOo**RrRrRrSsSsSsSsTtTtTtUuUu"
    "UuUuUuUuWwYyYZzZzZzs";
// The table is indexed by c - 0x100, so one letter too few would shift those after it and let the
// last index run past the letters. The 1 taken off is the terminating zero.
static_assert(sizeof LatinExtA - 1 == 0x80, "one letter for each of U+0100 to U+017F");

// The cases from 0x100 up must match the "*" places in LatinExtA: 0x132 is offset 0x32, where the
// first "*" stands. A "*" without a case here would come out as "?".
const char* LongerForm(unsigned c)
{
    switch (c) {
    case 0x132: return "IJ";
    case 0x133: return "ij";
    case 0x149: return "'n";
    case 0x152: return "OE";
    case 0x153: return "oe";
    default: return "?";
    }
}

}  // namespace

std::string AsciiText(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (wxUniChar ch : text) {
        // One character can yield none or several, so the result's length may differ from the
        // text's. The "*" test has to come before the plain table lookup, or the marker itself
        // would be written. ASCII control characters pass through unchanged, while 0x80 to 0x9F
        // end as "?".
        const unsigned c = ch.GetValue();
        if (c < 0x80)
            out += char(c);
        else if (c >= 0xA0 && c <= 0xFF)
            out += Latin1[c - 0xA0];
        else if (c >= 0x100 && c <= 0x17F && LatinExtA[c - 0x100] == '*')
            out += LongerForm(c);
        else if (c >= 0x100 && c <= 0x17F)
            out += LatinExtA[c - 0x100];
        else if (c >= 0x300 && c <= 0x36F)
            continue;   // a combining accent: its letter stands alone
        else if (c >= 0x2010 && c <= 0x2015)
            out += '-';
        else if (c >= 0x2018 && c <= 0x201B)
            out += '\'';
        else if (c >= 0x201C && c <= 0x201F)
            out += '"';
        else if (c == 0x2026)
            out += "...";
        else if (c == 0x2002 || c == 0x2003 || c == 0x2009 || c == 0x202F)
            out += ' ';
        else
            out += '?';
    }
    return out;
}

bool IsAsciiBytes(const std::string& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

wxString ImportedFreq(long kHz)
{
    // Built on the first call and kept for later ones. The list is cut at blanks, and doubled
    // blanks give no entry because an empty piece has end equal to start.
    static const std::vector<long> defaults = [] {
        std::vector<long> v;
        const std::string list = AdifFreqList.ToStdString();
        std::size_t start = 0;
        while (start < list.size()) {
            std::size_t end = list.find(' ', start);
            if (end == std::string::npos)
                end = list.size();
            if (end > start)
                v.push_back(AdifFreqKHz(list.substr(start, end - start)));
            start = end + 1;
        }
        return v;
    }();
    if (kHz <= 0 || std::find(defaults.begin(), defaults.end(), kHz) != defaults.end())
        return wxString();
    return wxString::Format("%ld", kHz);
}

bool ReadLogInTimeOrder(const wxString& folder, const wxString& label, std::vector<ContactRecord>& out)
{
    // Reading into a separate vector leaves out untouched on failure. Records already in out stay
    // ahead of the new ones, and the two groups are not sorted together.
    std::vector<ContactRecord> read;
    if (!ReadLogInTimeOrder(folder, label, &read))
        return false;
    if (out.empty())
        out.swap(read);   // the records stay where they were read
    else
        out.insert(out.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}

bool WriteTextFile(const wxString& path, const std::string& contents)
{
    return file4::writeReplace(logstore::FsPath(path), contents);
}

namespace {

// The date moved by a number of days (-1 or 1).
std::string MoveDate(const std::string& date, int days)
{
    // Going through a day number carries over months and years: "20240301" less one day is
    // "20240229". A date without a positive day number is returned as it was.
    const long day = date4long(date.c_str());
    return day > 0 ? date4fromLong(day + days) : date;
}

int Hour(const std::string& time)
{
    // Only the first two characters are examined; -1 tells the shifts to leave both date and time
    // alone.
    if (time.size() < 2 || time[0] < '0' || time[0] > '9' || time[1] < '0' || time[1] > '9')
        return -1;
    return (time[0] - '0') * 10 + (time[1] - '0');
}

void SetHour(std::string& time, int hour)
{
    const char hh[2] = {char('0' + hour / 10 % 10), char('0' + hour % 10)};
    // Minutes and seconds stay, as the shift is a whole number of hours.
    time.replace(0, 2, hh, 2);
}

}  // namespace

void ShiftLocalToUtc(std::string& date, std::string& time)
{
    int hour = Hour(time);
    if (hour < 0)
        return;
    // "20240301" "05:30:00" gives 5 - 11 = -6, so 18 on the day before: "20240229" "18:30:00".
    // From hour 11 on the date stays.
    hour -= 11;
    if (hour < 0) {
        hour += 24;
        date = MoveDate(date, -1);
    }
    SetHour(time, hour);
}

void ShiftUtcToLocal(std::string& date, std::string& time)
{
    int hour = Hour(time);
    if (hour < 0)
        return;
    // The reverse: hour 18 becomes 29, so 5 on the next day. Hour 12 gives 23 on the same date,
    // and 13 is the first to cross midnight, giving 0.
    hour += 11;
    if (hour > 23) {
        hour -= 24;
        date = MoveDate(date, 1);
    }
    SetHour(time, hour);
}
