/*
 * Turns a log and the entrant's texts into one long text, and the operator texts into groups of
 * lines and back. MEEntryText drives the work: it takes the counts from MECount, adds the prefix
 * list and the equipment table, and lets WriteMELog append the pages, each contact made by
 * MELogLine. Counts and prefix list pass through the same filter, Listed, so the number of
 * prefixes in the summary equals the number of entries in the list. Nothing is sorted by time
 * here: the page breaks, hour gaps and year rely on the order in which the log is handed over.
 */
#include "contests/zl/meprint_rules.h"

#include <algorithm>

#include "contests/zl/me_rules.h"
#include "store/globls.h"

namespace {

constexpr int kPageFirstLine = 8;  // the line of a page's first contact
constexpr int kPageEnd = 55;       // a contact on this line starts a new page
constexpr int kPrefixesPerRow = 5;
constexpr size_t kPrefixColumn = 10;

const char* const kHeading1 = "Date       Time    Call Sign    Mode  Band    Nmbr      Nmbr   Points  Mult";
const char* const kHeading2 = "(UTC)      (UTC)                      (MHz)   Sent      Rcvd";

// The text padded with blanks to at least n characters; a longer text is kept
// whole.
wxString PadTo(const wxString& text, size_t n)
{
    // The length is tested first because n - length is unsigned and would wrap to a huge count for
    // a longer text.
    return text.length() >= n ? text : text + wxString(' ', n - text.length());
}

bool IsBlank(const wxString& field)
{
    return TrimRight(field).empty();
}

bool IsCW(const wxString& mode)
{
    return mode.StartsWith("C");
}

// The prefix of a multiplier key (nPref before its first blank).
wxString PrefixOf(const wxString& nPref)
{
    wxString t = nPref;
    t.Trim(false);
    return t.BeforeFirst(' ');
}

// A stored serial as the log shows it: at least three digits, so 1000 and on
// print as four; a field that is not a number as stored.
wxString SerialText(const wxString& field)
{
    wxString t = field;
    t.Trim(true).Trim(false);
    // The test for empty is needed because all_of is true of an empty range, and a blank field
    // would otherwise be treated as a number.
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }))
        return t;
    // The precision sets the least number of digits: "7" gives "007" and "1234" stays "1234".
    return wxString::Format("%.03ld", EntryNumber(t));
}

bool SameBand(const wxString& a, const wxString& b)
{
    // Both sides are padded to the same width, so a band stored without its trailing blanks still
    // matches.
    return PaddedText(a, 6) == PaddedText(b, 6);
}

// A valid contact of the log pages: the summary counts exactly these, so its
// totals agree with the pages.
bool Listed(const ContactRecord& c)
{
    return IsBlank(c.Status) && MEOnContestBand(c.Band);
}

wxString PageHeader(const wxString& ownCall, int page)
{
    return wxString::Format("\n\tNZART Memorial Contest                                       Page:  %d", page) +
           wxString::Format("\n\t%s\n\n", wxString::Format("Callsign:  %s", ownCall)) +
           wxString::Format("\t%s\n", kHeading1) + wxString::Format("\t%s\n\n", kHeading2);
}

}  // namespace

bool MEWantsCertificate(const wxString& catgName)
{
    // The match is exact. The dialog uses this test to decide whether to make the certificate
    // field and MEEntryText to decide whether to print the line, so the two agree.
    return catgName == "Beginners CW Only";
}

MESummary MECount(const std::vector<ContactRecord>& log)
{
    MESummary s;
    for (const ContactRecord& c : log) {
        if (!Listed(c))
            continue;
        if (IsCW(c.Mode))
            ++s.cw;
        else
            ++s.phone;
        // A prefix is counted apart from the mode: one contact can add both to cw or phone and to
        // prefixes.
        if (!IsBlank(c.nPref))
            ++s.prefixes;
    }
    return s;
}

wxString MEPrefixList(const std::vector<ContactRecord>& log)
{
    // The nPref index: nPref, then band, date and time; equal keys keep the
    // time order the log comes in.
    std::vector<const ContactRecord*> mults;
    for (const ContactRecord& c : log)
        if (Listed(c) && !IsBlank(c.nPref))
            mults.push_back(&c);
    // Each field is padded to a fixed width, so comparing the joined text compares nPref first,
    // then band, date and time, and a short field cannot run into the next one.
    auto key = [](const ContactRecord* c) {
        return PaddedText(c->nPref, 12) + PaddedText(c->Band, 6) + PaddedText(c->zDate, 8) + PaddedText(c->zTime, 9);
    };
    std::stable_sort(mults.begin(), mults.end(),
                     [&](const ContactRecord* a, const ContactRecord* b) { return key(a) < key(b); });

    wxString out = "\n\tLIST of PREFIXES:";
    wxString previous;
    for (size_t i = 0; i < mults.size(); ++i) {
        // Clearing the previous prefix at a row's start makes the first entry get the full ten
        // blanks, so the rows line up. With six prefixes, i = 5 opens the second row.
        if (i % kPrefixesPerRow == 0) {
            out += "\n\t";
            previous.clear();
        }
        const wxString prefix = PrefixOf(mults[i]->nPref);
        // The blanks fill up the column of the prefix before: after "ZL1" seven are added. The
        // test also keeps the unsigned subtraction from wrapping after a prefix longer than the
        // column.
        if (previous.length() < kPrefixColumn)
            out += wxString(' ', kPrefixColumn - previous.length());
        out += prefix;
        previous = prefix;
    }
    return out;
}

wxString MEEquipmentTable(const std::vector<wxString>& equipment, const std::vector<wxString>& power)
{
    wxString out = "\n\n\tEQUIPMENT USED                          POWER OUTPUT";
    // The longer list sets the number of rows, so each index is tested before use: with two
    // equipment lines and three power lines, the third row has a blank left side.
    const size_t rows = std::max(equipment.size(), power.size());
    for (size_t i = 0; i < rows; ++i) {
        const wxString line = i < equipment.size() ? equipment[i] : wxString();
        wxString row = PadTo(line, 39) + " ";
        if (i < power.size())
            row += power[i];
        out += "\n\t" + row;
    }
    return out;
}

// Columns are held by padding alone, so an overlong call or serial shifts the rest of its line. A
// phone report "59 " with serial 7 becomes "59 007" and is filled up to ten characters.
wxString MELogLine(const ContactRecord& c)
{
    wxString line = "\t" + ShortDateText(c.zDate) + "   " + c.zTime.Left(5);
    line += "   " + PadTo(c.callSign, 12);
    line += IsCW(c.Mode) ? "  CW  " : "  SSB ";
    line += SameBand(c.Band, " 80 m ") ? "  3.5   " : "   7    ";
    // The report as stored (three characters, a phone report with its
    // blank) joined to the serial, as Jock White and WARO print theirs.
    line += PadTo(PaddedText(c.rptSent, 3) + SerialText(c.nmbSent), 10);
    line += PadTo(PaddedText(c.rptRcvd, 3) + SerialText(c.nmbRcvd), 12);
    // A repeat or an invalid contact shows its mark in place of points and prefix, in step with
    // Listed, which leaves both out of the totals.
    const wxString status = TrimRight(c.Status);
    if (status == "D") {
        line += "*Dup*";
    } else if (status == "I") {
        line += "*Inv*";
    } else {
        line += wxString::Format("%ld", EntryNumber(c.Points)) + "    ";
        if (!IsBlank(c.nPref))
            line += PrefixOf(c.nPref);
    }
    return line + "\n";
}

int WriteMELog(wxString& out, const std::vector<ContactRecord>& log, const wxString& band, const wxString& ownCall,
               int page)
{
    // Any start that is still negative after one increment works: it makes the first listed
    // contact open a page without a form feed.
    int line = -5;
    int previousHour = -1;
    for (const ContactRecord& c : log) {
        // Contacts on another band are passed over before the line is counted. Status is not
        // tested, so repeats and invalid contacts take a line although MECount leaves them out.
        if (band != "All" && !SameBand(c.Band, band))
            continue;
        ++line;
        if (line >= kPageEnd || line < 0) {
            if (line >= kPageEnd)
                out += "\f";
            out += PageHeader(ownCall, ++page);
            // The header has used up the lines above, so counting resumes at the contact about to
            // be written.
            line = kPageFirstLine;
        }
        const int hour = EntryHour(c.zTime);
        // A blank line parts the hours and counts as a line of the page. Directly under a header
        // none is written, which also covers the first contact, whose hour is compared with -1.
        if (hour != previousHour && line > kPageFirstLine) {
            out += "\n";
            ++line;
        }
        out += MELogLine(c);
        previousHour = hour;
    }
    // The last page is filled to its end; a log with nothing listed has no page.
    if (line >= 0)
        for (++line; line < kPageEnd; ++line)
            out += "\n";
    return page;
}

wxString MEEntryText(const std::vector<ContactRecord>& log, const MEEntrant& m)
{
    const EntrantTexts& e = m.entrant;
    // The year is the first four characters of the first contact's date; an empty log leaves it
    // blank.
    const wxString year = log.empty() ? wxString() : TrimRight(log.front().zDate).Left(4);
    wxString out;
    out += "\t            NEW ZEALAND ASSOCIATION OF RADIO TRANSMITTERS (INC)\n\n";
    out += wxString::Format("\t                       MEMORIAL CONTEST for %s\n\n\n", year);
    out += wxString::Format("\tCALLSIGN:\t%s", e.ownCall);
    if (m.ownInZL)
        out += wxString::Format("             BRANCH:  %s", m.branch);
    out += wxString::Format("\n\n\tNAME:\t\t%s\n\n", e.name);
    out += wxString::Format("\tADDRESS:\t%s\n", e.adrs[0]);
    for (int i = 1; i < 4; ++i)
        out += wxString::Format("\t\t\t%s\n", e.adrs[i]);
    if (!IsBlank(e.email))
        out += wxString::Format("\n\te-MAIL:\t\t%s\n", TrimRight(e.email));
    out += wxString::Format("\n\tSECTION: %s", e.catgName);
    if (MEWantsCertificate(e.catgName))
        out += wxString::Format("         CERTIFICATE NO.: %s", m.certificate);

    // With 10 phone and 5 CW contacts and 4 prefixes, the contact points are 10 + 10 = 20 and the
    // total score is 4 X 20 = 80.
    const MESummary s = MECount(log);
    out += "\n\n\tCONTACT POINTS:\n";
    out += wxString::Format("\tPHONE:               %4ld X 1         =  %4ld\n", s.phone, s.phone);
    out += wxString::Format("\tCW   :               %4ld X 2         =  %4ld\n", s.cw, 2 * s.cw);
    out += wxString::Format("\tTOTAL PHONE + CW:                     =            %4ld\n", s.ContactPoints());
    out += wxString::Format("\tNo of PREFIXES                        =  %4ld\n\n", s.prefixes);
    out += wxString::Format("\tTOTAL SCORE                           =            %4ld\n", s.Score());

    out += MEPrefixList(log);
    out += MEEquipmentTable(BoxLines(m.equipment), FieldLines(m.power));
    out += "\n\n\n\tDeclaration:\tCERTIFIED THAT ALL CONTEST RULES AND";
    out += "\n\t            \tRADIO REGULATIONS WERE OBSERVED\n\n";
    out += wxString::Format("\n\tSigned:\t\t___________________________\t%s\n\n", e.today);
    // Starting from page 0 numbers the first log page 1; the summary sheet is not counted.
    WriteMELog(out, log, MEBand, e.ownCall, 0);
    return out;
}

OperatorGroups MEOperatorGroups(const MEEntrant& m, bool branchShown, bool certificateShown)
{
    // The groups carry no names, so their order is the format: MEFieldsFromGroups reads them back
    // by the same positions. That is why a hidden field gives an empty group and is not dropped.
    return {BoxLines(m.equipment), FieldLines(m.power), branchShown ? FieldLines(m.branch) : std::vector<wxString>{},
            certificateShown ? FieldLines(m.certificate) : std::vector<wxString>{}};
}

void MEFieldsFromGroups(const OperatorGroups& groups, MEEntrant& m)
{
    // A missing or empty group gives an empty text, so a short or absent file is harmless. Only
    // the first line of a group is taken for the one-line fields.
    auto first = [&](size_t g) { return g < groups.size() && !groups[g].empty() ? groups[g][0] : wxString(); };
    if (!groups.empty())
        m.equipment = BoxText(groups[0]);
    m.power = first(1);
    m.branch = first(2);
    m.certificate = first(3);
}
