/*
 * Writes the contest log as ADIF text and reads such text back into contacts. The export reads the
 * log in time order, turns each contact into one tagged line and writes the file in one go. The
 * import works in two steps: ParseAdifImport checks the header and collects contacts in memory
 * without touching the log, then RunAdifImport merges them and has the log rescored. Both
 * directions share the band tables, whose rows must stay in step, and the contest code decides
 * which tags are written or kept and whether times are shifted.
 */
#include "interchange/adif_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

// Row n here, in AdifFreqFields24 and in BandNames24 is the same band. The functions below carry a
// row from one table to another, so a row added or moved in one must be changed in the others too.
const wxString AdifBandNames24[AdifBandCount] = {
    "160m", "80m",  "40m",  "30m",  "20m",  "17m",   "15m",   "12m",
    "10m",  "6m",   "2m",   "70cm", "23cm", "13cm",  "9cm",   "6cm",
    "3cm",  "1.25cm", "6.5mm", "4mm", "2.5 mm", "2.2 mm", "1.25mm", "=>1mm",
};

// Complete tags, used when a contact has no frequency of its own. The length inside each must
// equal the characters of its value, as in "<Freq:3>3.5 ", and the closing blank is not counted.
const wxString AdifFreqFields24[AdifBandCount] = {
    "<Freq:3>1.8 ",     "<Freq:3>3.5 ",     "<Freq:1>7 ",       "<Freq:2>10 ",
    "<Freq:2>14 ",      "<Freq:2>18 ",      "<Freq:2>21 ",      "<Freq:2>24 ",
    "<Freq:2>28 ",      "<Freq:2>50 ",      "<Freq:3>144 ",     "<Freq:3>432 ",
    "<Freq:4>1300 ",    "<Freq:4>2300 ",    "<Freq:4>3300 ",    "<Freq:4>5660 ",
    "<Freq:5>10000 ",   "<Freq:5>24000 ",   "<Freq:5>47000 ",   "<Freq:5>76000 ",
    "<Freq:6>122250 ",  "<Freq:6>134000 ",  "<Freq:6>241000 ",  "<Freq:6>300000 ",
};

const wxString AdifFreqList =
    "1.8 3.5 7 10 14 18 21 24 28 50 144 432 1300 2300 3300 5660 10000 24000 47000 76000 "
    "122250 134000 241000 300000 ";

wxString AdifBandOf(const wxString& bandLabel)
{
    return AdifBandNames24[BandIndex(bandLabel)];
}

// Ignores case but needs the exact spelling otherwise, blanks included ("2.5 mm"). An unknown name
// gives an empty string, which BuildContact takes as the sign to derive the band from the
// frequency.
wxString BandLabelOfAdif(const wxString& adifBand)
{
    for (int row = 0; row < AdifBandCount; ++row)
        if (AdifBandNames24[row].IsSameAs(adifBand, false))
            return BandNames24[row];
    return wxString();
}

wxString ModeOfAdif(const wxString& adifMode)
{
    const wxString mode = wxString(adifMode).Trim(true).Trim(false);
    // The name and the code at the same index mean the same mode, so either spelling gives the
    // log's code. A mode in neither table is not refused: it goes on upper-cased.
    for (int i = 0; i < ModeCodes16Count; ++i)
        if (TrimRight(ModeNames17[i]).IsSameAs(mode, false) || TrimRight(ModeCodes16[i]).IsSameAs(mode, false))
            return ModeCodes16[i];
    return mode.Upper();
}

// Reads MHz text as whole kHz with integers only, so no rounding creeps in: "14.0255" gives 14 *
// 1000, then 0, 20 and 5, so 14025, and the fourth decimal is dropped. Blank text, a lone ".", a
// second dot, a sign or a letter gives -1.
long AdifFreqKHz(const std::string& value)
{
    size_t b = value.find_first_not_of(' ');
    size_t e = value.find_last_not_of(' ');
    if (b == std::string::npos)
        return -1;
    const std::string v = value.substr(b, e - b + 1);
    const size_t dot = v.find('.');
    const std::string whole = v.substr(0, dot);
    const std::string frac = dot == std::string::npos ? std::string() : v.substr(dot + 1);
    auto digits = [](const std::string& s) {
        return s.find_first_not_of("0123456789") == std::string::npos;
    };
    if ((whole.empty() && frac.empty()) || !digits(whole) || !digits(frac))
        return -1;
    // The log's frequency field holds ten digits of kHz.
    const size_t lead = whole.find_first_not_of('0');
    // Seven significant digits of MHz and three of kHz fill those ten. Leading zeros do not count
    // towards the limit.
    if (lead != std::string::npos && whole.size() - lead > 7)
        return -1;
    long khz = 0;
    for (char c : whole)
        khz = khz * 10 + (c - '0');
    khz *= 1000;
    // The decimals weigh 100, 10 and 1 kHz, so a short fraction needs no padding: "1.8" gives 1000
    // + 800.
    long scale = 100;
    for (size_t i = 0; i < frac.size() && i < 3; ++i, scale /= 10)
        khz += (frac[i] - '0') * scale;
    return khz;
}

// ---- Export ---------------------------------------------------------------------

namespace {

// The files are ASCII: other characters are written transliterated.
std::string Bytes(const wxString& text)
{
    return AsciiText(text);
}

wxString Trimmed(wxString text)
{
    return text.Trim(true).Trim(false);
}

// "<Tag:len>value " with the length in bytes.
void Field(std::string& out, const char* tag, const std::string& value)
{
    out += '<';
    out += tag;
    out += ':';
    out += std::to_string(value.size());
    out += '>';
    out += value;
    out += ' ';
}

// Characters 1-2, 4-5 and 7-8 of a stored "hh:mm:ss" time.
std::string TimeDigits(const std::string& t)
{
    // Blank or missing positions are left out, not filled: "09:05:30" gives "090530" and "09:05"
    // gives "0905".
    std::string out;
    for (size_t at : {size_t(0), size_t(1), size_t(3), size_t(4), size_t(6), size_t(7)})
        if (at < t.size() && t[at] != ' ')
            out += t[at];
    return out;
}

}  // namespace

wxString AdifExportFileName(const wxString& typed)
{
    wxString name = typed;
    name.Trim(true);
    // The cut is at the first dot, not the last: "log.v2.txt" becomes "LOG.ADI". Text that starts
    // with a dot leaves nothing and falls to the default name below.
    const int dot = name.Find('.');
    if (dot != wxNOT_FOUND)
        name.Truncate(size_t(dot));
    wxString clean;
    // Slashes and backslashes are dropped because WriteAdifExport puts this name straight after
    // the log folder's path; with them the typed text could name another folder.
    for (wxUniChar c : name)
        if (c != '/' && c != '\\' && c.GetValue() >= 0x20 && c.GetValue() != 0x7F)
            clean += c;
    clean.MakeUpper();
    if (clean.Trim(true).empty())
        clean = "ADIEXP";
    return clean + ".ADI";
}

// Gives one contact as a run of tags closed by "<Eor>". The contest decides the source of several
// values, so a change to a tag has to be followed through the contest branches and through
// ParseAdifImport, which reads most of these tags back.
std::string AdifRecordLine(const ContactRecord& c, const AdifExportSetup& s)
{
    const ContestCode code = CodeOf(s.contest);
    std::string date = Bytes(TrimRight(c.zDate));
    std::string time = Bytes(c.zTime);
    // An AJ log is kept in local time. Date and time are shifted together, because the shift can
    // cross midnight; BuildContact makes the opposite shift on import.
    if (code == ContestCode::AJ)
        ShiftLocalToUtc(date, time);

    std::string out;
    Field(out, "Call", Bytes(TrimRight(c.callSign)));
    Field(out, "QSO_Date", date);
    Field(out, "Time_On", TimeDigits(time));
    // In an SL log the nPref field holds a time, which is exported as the end of the contact.
    if (code == ContestCode::SL)
        Field(out, "Time_Off", TimeDigits(Bytes(c.nPref)));
    const int row = BandIndex(c.Band);
    Field(out, "Band", Bytes(AdifBandNames24[row]));
    const long khz = Trimmed(c.Freq).empty() ? 0 : std::atol(Bytes(Trimmed(c.Freq)).c_str());
    // A blank, zero or unreadable frequency falls back to the fixed tag of the band's row.
    if (khz < 1) {
        out += Bytes(AdifFreqFields24[row]);
    } else {
        char mhz[32];
        // The remainder is padded to three digits: 7005 kHz is written as "7.005", where an
        // unpadded 5 would read as 7.5 MHz.
        std::snprintf(mhz, sizeof mhz, "%ld.%03ld", khz / 1000, khz % 1000);
        Field(out, "Freq", mhz);
    }
    const std::string mode =
        Bytes(Trimmed(code == ContestCode::NF ? ModeNames17[ModeCodeIndex(c.Mode)] : c.Mode));
    Field(out, "Mode", mode);

    const bool cwLike = mode == "CW" || mode == "DIG";
    if (code == ContestCode::NF || code == ContestCode::TT) {
        // For these two contests the stored reports are not used: the tags carry the standard
        // report, or are left out when the setup does not ask for it.
        if (s.defaultRst) {
            const std::string rst = cwLike ? "599" : "59";
            Field(out, "RST_Sent", rst);
            Field(out, "RST_Rcvd", rst);
        }
    } else if (code == ContestCode::RD) {
        for (const auto& [tag, stored] : {std::pair<const char*, wxString>("RST_Sent", c.rptSent),
                                          std::pair<const char*, wxString>("RST_Rcvd", c.rptRcvd)}) {
            // Each report is decided on its own: the stored one wins, and the default fills only
            // an empty one. Here "599" is for CW alone; DIG gets "59", unlike in the branch above.
            const std::string rst = Bytes(TrimRight(stored));
            if (!rst.empty())
                Field(out, tag, rst);
            else if (s.defaultRst)
                Field(out, tag, mode == "CW" ? "599" : "59");
        }
    } else {
        Field(out, "RST_Sent", Bytes(TrimRight(c.rptSent)));
        Field(out, "RST_Rcvd", Bytes(TrimRight(c.rptRcvd)));
    }
    if (code == ContestCode::VU)
        Field(out, "GRIDSQUARE", Bytes(TrimRight(c.Contnt)));
    if (code != ContestCode::SL) {
        Field(out, "STX", Bytes(TrimRight(c.nmbSent)));
        Field(out, "SRX", Bytes(TrimRight(c.nmbRcvd)));
    }
    const std::string comment = Bytes(Trimmed(c.Name));
    if (!comment.empty())
        Field(out, "Comment", comment);
    out += "<Eor>\n";
    return out;
}

std::string AdifExportText(const AdifExportSetup& s, const std::vector<ContactRecord>& contacts)
{
    // Nothing before CONTEST_ID may hold "<" or ">": readers take the first
    // "<" for the first tag.
    std::string folder = Bytes(s.folder);
    folder.erase(std::remove_if(folder.begin(), folder.end(), [](char c) { return c == '<' || c == '>'; }),
                 folder.end());
    const std::string name = Bytes(TrimRight(s.contestName));
    char when[96];
    std::snprintf(when, sizeof when, "%d-%.02d-%.02d  %.02d:%.02d", s.utcNow.year, s.utcNow.month,
                  s.utcNow.day, s.utcNow.hour, s.utcNow.minute);
    std::string out = "ADIF Export from: " + Bytes(s.programTitle) + "\n\n";
    out += "Exported  " + std::to_string(contacts.size()) + "  records from\n   logbook source:  " +
           folder + "\n   on (UTC): " + when + "\n\n";
    // The import reads exactly this many bytes and compares them with the expected contest name,
    // so the length must be that of the converted text, not of the wxString.
    out += "<CONTEST_ID:" + std::to_string(name.size()) + ">" + name + "\n";
    out += "<ADIF_Ver:4>1.00\n<Eoh>\n\n";
    for (const ContactRecord& c : contacts)
        out += AdifRecordLine(c, s) + "\n";
    return out;
}

AdifExportResult WriteAdifExport(const AdifExportSetup& s, const wxString& typedName)
{
    AdifExportResult r;
    r.path = TrimRight(s.folder) + "/" + AdifExportFileName(typedName);
    std::vector<ContactRecord> contacts;
    // The log is read in full before the file is opened for writing, so a log that cannot be read
    // leaves an earlier export as it was. ok and count are set only once the file is written.
    if (!ReadLogInTimeOrder(s.folder, "ADIFDialog::OnButtonExport", contacts)) {
        r.error = "The contest log cannot be read; no export file was written.";
        return r;
    }
    if (!WriteTextFile(r.path, AdifExportText(s, contacts))) {
        r.error = "Cannot Open/Create ADIF Export File!";
        return r;
    }
    r.count = int(contacts.size());
    r.ok = true;
    return r;
}

// ---- Import reader ----------------------------------------------------------------

wxString AdifExpectedContest(const AdifImportSetup& s)
{
    // An RH log expects files that carry the VU contest's name; every other contest expects its
    // own.
    return TrimRight(CodeOf(s.contest) == ContestCode::RH ? ContestNames[IndexOf(ContestCode::VU)]
                                                          : s.contestName);
}

namespace {

// Changes A to Z only and does not depend on the locale, so bytes above ASCII in the file stay as
// they are.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string LowerText(std::string s)
{
    for (char& c : s)
        c = Lower(c);
    return s;
}

// Position of a text in t from `from`, ignoring the case of ASCII letters.
size_t FindNoCase(const std::string& t, const std::string& lowerNeedle, size_t from)
{
    if (lowerNeedle.empty() || t.size() < lowerNeedle.size())
        return std::string::npos;
    for (size_t i = from; i + lowerNeedle.size() <= t.size(); ++i) {
        size_t k = 0;
        while (k < lowerNeedle.size() && Lower(t[i + k]) == lowerNeedle[k])
            ++k;
        if (k == lowerNeedle.size())
            return i;
    }
    return std::string::npos;
}

// One tag read at a "<": its name in lower case, and its value when it has a
// length. `end` is the position after the value (or after the ">").
struct Tag {
    std::string name;
    bool hasLength = false;
    std::string value;
    size_t end = 0;
};

// The longest length a tag may give: digits beyond that are no length.
constexpr size_t MaxLengthDigits = 9;

// Reads the tag at t[at] == '<'; false with the message in why.
bool ReadTag(const std::string& t, size_t at, Tag& tag, wxString& why)
{
    const size_t stop = t.find_first_of(":><", at + 1);
    if (stop == std::string::npos || t[stop] == '<') {
        why = wxString::Format("A tag at byte %zu has no \":\" or \">\".", at);
        return false;
    }
    // The name is set before the length is checked, so after a failure the caller can still tell
    // which tag was damaged. ParseAdifImport uses this for CONTEST_ID.
    tag.name = LowerText(t.substr(at + 1, stop - at - 1));
    if (t[stop] == '>') {
        // The value is not cleared here: a Tag used again still holds the text of the tag before,
        // so callers must test hasLength first.
        tag.hasLength = false;
        tag.end = stop + 1;
        return true;
    }
    const size_t close = t.find_first_of("><", stop + 1);
    if (close == std::string::npos || t[close] == '<') {
        why = wxString::Format("The tag \"%s\" at byte %zu has no \">\".",
                               FromCp1252(tag.name.data(), std::min<size_t>(tag.name.size(), 40)), at);
        return false;
    }
    // The length runs to the next ":" (a data type follows) or the ">".
    size_t lenEnd = t.find(':', stop + 1);
    // In "<Call:5:S>" the length is the "5" between the colons. A colon found beyond the ">"
    // belongs to later text and is ignored.
    if (lenEnd == std::string::npos || lenEnd > close)
        lenEnd = close;
    const std::string digits = t.substr(stop + 1, lenEnd - stop - 1);
    const size_t valueAt = close + 1;
    if (digits.empty() || digits.size() > MaxLengthDigits ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        why = wxString::Format("The tag \"%s\" at byte %zu has no valid length.",
                               FromCp1252(tag.name.data(), std::min<size_t>(tag.name.size(), 40)), at);
        return false;
    }
    // At most nine digits get here, so the conversion cannot overflow or throw.
    const size_t length = size_t(std::stoul(digits));
    // Compares by subtraction: valueAt is never past the end of the text, so the difference cannot
    // wrap, and no sum of position and length is needed.
    if (length > t.size() - valueAt) {
        why = wxString::Format("The value of the tag \"%s\" at byte %zu runs past the end of the file.",
                               FromCp1252(tag.name.data(), std::min<size_t>(tag.name.size(), 40)), at);
        return false;
    }
    tag.hasLength = true;
    // The value is taken by length alone, so a "<" or ">" inside it is plain data. Reading must go
    // on at end, not at the next "<" after the tag.
    tag.value = t.substr(valueAt, length);
    tag.end = valueAt + length;
    return true;
}

// The values of one record as the file gives them.
struct RawRecord {
    std::string call, date, time, band, freq, mode, rstSent, rstRcvd, stx, srx, grid, comment;
    // Set by any tag with a length, even an unknown one. It tells a record with content from an
    // empty one, and an unfinished record from the plain end of the file.
    bool any = false;
};

bool AllDigits(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The locator part of the VHF-UHF contests' Country and nPref: the first four
// characters when they are a square, else four blanks; then two blanks and the band.
wxString SquareAndBand(const wxString& text, const wxString& band)
{
    const wxString four = text.Left(4);
    return (IsLoctr4(four) ? four : wxString("    ")) + "  " + band;
}

// The contact of a record, or false when it is rejected.
bool BuildContact(const RawRecord& raw, ContestCode code, AdifContact& out)
{
    // A call holds no blanks: one of blanks only is no call.
    std::string call = StripControls(raw.call);
    call.erase(0, std::min(call.size(), call.find_first_not_of(' ')));
    // For a call of blanks only, the erase above has already removed everything; find_last_not_of
    // then gives npos, npos + 1 wraps to 0, and erase(0) does no harm to the empty string.
    call.erase(call.find_last_not_of(' ') + 1);
    std::string date = StripControls(raw.date);
    const std::string timeIn = StripControls(raw.time);
    const std::string band = StripControls(raw.band);
    // The band is not required here, since the frequency can supply it further down.
    if (call.empty() || date.empty() || timeIn.empty())
        return false;
    // A call sign is ASCII, as the file is.
    if (call.size() > 12 || !IsAsciiBytes(call))
        return false;
    if (date.size() != 8 || !AllDigits(date) || date4long(date.c_str()) <= 0)
        return false;
    // Four leading digits are enough. Seconds count only when the text is exactly six digits:
    // "143205" gives "14:32:05", while "1432" and "14325" both give "14:32:00".
    if (timeIn.size() < 4 || !AllDigits(timeIn.substr(0, 4)))
        return false;
    std::string seconds = "00";
    if (timeIn.size() == 6 && AllDigits(timeIn))
        seconds = timeIn.substr(4, 2);
    std::string time = timeIn.substr(0, 2) + ":" + timeIn.substr(2, 2) + ":" + seconds;
    // The parts were tested to be digits before, so stoi cannot throw; this tests only their
    // ranges.
    if (std::stoi(time.substr(0, 2)) > 23 || std::stoi(time.substr(3, 2)) > 59 || std::stoi(seconds) > 59)
        return false;
    if (code == ContestCode::AJ) {
        ShiftUtcToLocal(date, time);
        // The shift can move the contact to another day, so the date is tested again after it.
        if (date.size() != 8 || date4long(date.c_str()) <= 0)
            return false;
    }

    ContactRecord& r = out.rec;
    r.callSign = FromCp1252(call.data(), call.size());
    r.baseSign = r.callSign.BeforeFirst('/');
    r.zDate = date;
    r.zTime = time;
    const std::string freq = StripControls(raw.freq);
    const long khz = freq.empty() ? -1 : AdifFreqKHz(freq);
    r.Band = BandLabelOfAdif(FromCp1252(band.data(), band.size()));
    // The band tag wins over the frequency. The frequency decides only when the tag is missing or
    // unknown; if it gives no band either, the record is rejected.
    if (r.Band.empty() && khz > 0)
        r.Band = BandOfFrequency(khz);
    if (r.Band.empty())
        return false;
    r.IBand = BandToMHz(r.Band);
    // khz is -1 here when the frequency is missing or unreadable; with a known band the contact is
    // still kept.
    r.Freq = ImportedFreq(khz);
    auto text = [](const std::string& s) {
        const std::string clean = StripControls(s);
        return FromCp1252(clean.data(), clean.size());
    };
    r.Mode = ModeOfAdif(text(raw.mode));
    r.rptSent = text(raw.rstSent);
    r.rptRcvd = text(raw.rstRcvd);
    r.nmbSent = text(raw.stx);
    r.nmbRcvd = text(raw.srx);
    r.Name = text(raw.comment);
    if (code == ContestCode::RH || code == ContestCode::VU) {
        // For these two contests the grid tag is the activated locator. The worked square comes
        // from the first four characters of the comment, since the name field holds the worked
        // locator.
        r.Contnt = text(raw.grid);
        r.Country = SquareAndBand(r.Contnt, r.Band);
        r.nPref = SquareAndBand(r.Name, r.Band);
    }
    r.K = "1";
    return true;
}

}  // namespace

// Checks the header, then gathers tags into one RawRecord until "<Eor>" and builds a contact from
// it. A record with bad values is only counted as rejected, but damage to the tag structure gives
// up the whole import: the contacts are cleared and ok stays false, so half a file is never
// offered for merging.
AdifParse ParseAdifImport(const std::string& t, const AdifImportSetup& s)
{
    AdifParse p;
    const ContestCode code = CodeOf(s.contest);
    const wxString noContest = "No CONTEST_ID identifier in import file!";

    size_t at = t.find('<');
    if (at == std::string::npos) {
        p.error = noContest;
        return p;
    }
    Tag tag;
    wxString why;
    if (!ReadTag(t, at, tag, why)) {
        // A damaged CONTEST_ID tag gets its own message; damage in another first tag is reported
        // as a missing CONTEST_ID.
        p.error = tag.name == "contest_id" ? why : noContest;
        return p;
    }
    if (tag.name != "contest_id" || !tag.hasLength) {
        p.error = noContest;
        return p;
    }
    const wxString contest = FromCp1252(tag.value.data(), tag.value.size());
    if (contest != AdifExpectedContest(s)) {
        const std::string shown = StripControls(tag.value.substr(0, 80));
        p.error = "Incorrect contest:\n\n    " + FromCp1252(shown.data(), shown.size());
        return p;
    }
    // Tags between CONTEST_ID and the end of the header are not read, so their form does not
    // matter.
    const size_t eoh = FindNoCase(t, "<eoh>", tag.end);
    if (eoh == std::string::npos) {
        p.error = "No <End of Header> found!";
        return p;
    }

    RawRecord rec;
    size_t recordStart = 0;
    // Steps over the five characters of "<eoh>".
    at = eoh + 5;
    for (;;) {
        at = t.find('<', at);
        if (at == std::string::npos)
            break;
        if (!ReadTag(t, at, tag, why)) {
            p.error = "The import file is damaged:\n\n" + why;
            p.contacts.clear();
            return p;
        }
        // Keeps where the record began, for the message about a missing "<EOR>".
        if (!rec.any)
            recordStart = at;
        at = tag.end;
        if (!tag.hasLength) {
            if (tag.name != "eor") {
                p.error = "The import file is damaged:\n\n" +
                          wxString::Format("A tag at byte %zu has no length.", tag.end);
                p.contacts.clear();
                return p;
            }
            // An empty record is passed over.
            if (!rec.any)
                continue;
            // Empty records are not counted, so the number in the file equals the contacts kept
            // plus the rejected ones.
            ++p.inFile;
            AdifContact c;
            if (BuildContact(rec, code, c))
                p.contacts.push_back(std::move(c));
            else
                ++p.rejected;
            rec = RawRecord();
            continue;
        }
        rec.any = true;
        // Stays null for a tag whose value is not kept. When a tag comes twice in a record, the
        // later value replaces the earlier one.
        std::string* into = nullptr;
        const std::string& n = tag.name;
        if (n == "call") into = &rec.call;
        else if (n == "qso_date") into = &rec.date;
        else if (n == "time_on") into = &rec.time;
        else if (n == "band") into = &rec.band;
        else if (n == "freq") into = &rec.freq;
        else if (n == "mode") into = &rec.mode;
        else if (n == "rst_sent") into = &rec.rstSent;
        else if (n == "rst_rcvd") into = &rec.rstRcvd;
        else if (n == "stx") into = &rec.stx;
        else if (n == "srx" || n == "cypher") into = &rec.srx;
        else if (n == "comment") into = &rec.comment;
        else if (n == "gridsquare") {
            // In other contests the grid is dropped without being counted as unknown data, since
            // the tag itself is known.
            if (code == ContestCode::RH || code == ContestCode::VU)
                into = &rec.grid;
        } else
            ++p.unknown;
        if (into)
            *into = tag.value;
    }
    if (rec.any) {
        p.error = wxString::Format("The import file ends inside a record (from byte %zu) that has no <EOR>.",
                                   recordStart);
        p.contacts.clear();
        return p;
    }
    p.ok = true;
    return p;
}

// ---- Import -----------------------------------------------------------------------

AdifImportOutcome RunAdifImport(const wxString& folder, const AdifImportSetup& s, const AdifParse& p, long now)
{
    // Does not test p.ok, so the caller must have done so. Nothing is reported in the summary when
    // the merge fails; the reason is then in out.merge.
    AdifImportOutcome out;
    MergeRequest rq;
    rq.folder = folder;
    rq.label = "ADIFDialog::OnButtonImport 1";
    rq.contest = s.contest;
    rq.kind = MergeKind::ByKey;
    rq.rescore = true;
    rq.now = now;
    std::vector<ContactRecord> contacts;
    contacts.reserve(p.contacts.size());
    for (const AdifContact& c : p.contacts)
        contacts.push_back(c.rec);
    out.merge = MergeContacts(rq, std::move(contacts));
    if (!out.merge.ok)
        return out;
    // Runs only after the merge, because the list is extended from the log in the folder, which by
    // then holds the imported contacts. A failed write does not undo the import: it only puts a
    // line ahead of the counts.
    if (CodeOf(s.contest) == ContestCode::RH && !ExtendLoctrsFromLog(folder))
        out.summary = "The activated-locator list \"loctrs.txt\" could not be written.\n\n";
    out.summary += wxString::Format(
        "Number of Records:\n\nIn file: %d   Rejected: %d   Imported: %d  (New: %d   Unknown Data: %d)",
        p.inFile, p.rejected, out.merge.imported, out.merge.added, p.unknown);
    return out;
}

// Adds the activated locators of the whole log to the first line of the list file. A missing or
// unreadable list, or an unreadable log, counts as nothing to do and answers true; false means
// only that the write failed.
bool ExtendLoctrsFromLog(const wxString& folder)
{
    const wxString path = TrimRight(folder) + "/loctrs.txt";
    const std::string fs = logstore::FsPath(path);
    // The list may be spelled in another case on disk. The result is written back under the name
    // found, so no second file appears beside it.
    const std::string found = file4::findIgnoreCase(fs);
    if (found.empty())
        return true;
    const ImportFile file = ReadImportFile(logstore::Wx(found));
    if (!file.ok)
        return true;
    std::vector<std::string> lines = SplitLines(file.bytes);
    if (lines.empty())
        lines.emplace_back();
    wxString line = TrimRight(TextFromFileBytes(lines[0]));
    // The line without its parenthesised notes, to look entries up in.
    wxString plain = line;
    // Each pass takes out one note: "QF22(home);QF33" becomes "QF22;QF33". The limit on the passes
    // bounds the loop, and a ")" ahead of the "(" ends it.
    for (int pass = 0; pass < 50; ++pass) {
        const int open = plain.Find('(');
        const int close = plain.Find(')');
        if (open == wxNOT_FOUND || close == wxNOT_FOUND || close < open)
            break;
        plain = plain.Left(size_t(open)) + plain.Mid(size_t(close) + 1);
    }
    std::vector<ContactRecord> contacts;
    if (!ReadLogInTimeOrder(folder, "ADIFDialog::OnButtonImport 2", contacts))
        return true;
    bool added = false;
    for (const ContactRecord& c : contacts) {
        const wxString entry = TrimRight(c.Contnt).Upper();
        if (!IsLoctr4(entry) && !IsLoctr6(entry))
            continue;
        // The semicolons around both texts make it a match of whole entries: "QF22" is not found
        // inside "QF22LE". Because plain grows with line, a locator used by many contacts is added
        // once.
        if ((";" + plain + ";").Contains(";" + entry + ";"))
            continue;
        if (!line.empty())
            line += ";";
        line += entry;
        if (!plain.empty())
            plain += ";";
        plain += entry;
        added = true;
    }
    if (!added)
        return true;
    // Only the first line is rebuilt, with its notes kept; the lines after it are written back
    // unchanged.
    std::string text = ToCp1252(line) + "\n";
    for (size_t i = 1; i < lines.size(); ++i)
        text += lines[i] + "\n";
    return WriteTextFile(logstore::Wx(found), text);
}

// The first test that holds gives the case number, so their order matters: the permission comes
// before all else. VS is judged by its category name and never by multiOp, while RH reaches 5 only
// when multiOp is not positive. A TT log with multiOp 0 falls through to 6, with -1 it gives 4.
int AdifImportCase(bool allowAdifImport, int contest, const wxString& catgName, int multiOp)
{
    const ContestCode code = CodeOf(contest);
    if (allowAdifImport)
        return 1;
    if (code == ContestCode::VS && catgName.Contains("Multi"))
        return 2;
    if (code != ContestCode::VS && multiOp > 0)
        return 3;
    if ((code == ContestCode::CX || code == ContestCode::TT) && multiOp < 0)
        return 4;
    if (code == ContestCode::RH)
        return 5;
    return 6;
}
