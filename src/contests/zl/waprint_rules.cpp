/*
 * Turns a contest log into a printable text entry: a summary sheet with totals, then the contacts,
 * a new page starting with each date. The totals and the half-hour gaps come from the records as
 * stored; nothing is judged again here. The contacts are printed in the order given, so they must
 * arrive grouped by date.
 */
#include "contests/zl/waprint_rules.h"

#include "contests/zl/wa_rules.h"
#include "store/fieldtext.h"
#include "store/globls.h"

namespace {

// Equals the line ends PageHeading writes after its form feed, so the two must change together.
constexpr int kPageTop = 6;     // lines of a page heading
// Counting from 6, a page takes 51 contact lines before the next contact opens a continued one.
constexpr int kPageFull = 57;   // a page holds contact lines up to this count

const char* const kHeading1 = "        Time    Mode    CallSign    Nmbr      Nmbr        Name        Points";
const char* const kHeading2 = "        (UTC)                       Sent      Rcvd";

// The text goes in as an argument, so a percent sign in a name or address prints as it is.
wxString Fmt(const char* format, const wxString& text)
{
    return wxString::Format(format, text);
}

// Report as stored (three characters, a two-digit report keeps its blank)
// joined to the serial of at least three digits.
wxString Exchange(const wxString& rpt, const wxString& nmb)
{
    return PaddedText(rpt, 3) + wxString::Format("%.3ld", EntryNumber(nmb));
}

wxString PageHeading(const wxString& date, bool continued)
{
    return Fmt("\f\n        Log for  %s", date) + (continued ? " (continued)" : "") +
           Fmt("\n\n%s\n", kHeading1) + Fmt("%s\n\n", kHeading2);
}

}  // namespace

WAEntryTotals WATotalsOf(const std::vector<ContactRecord>& log)
{
    WAEntryTotals t;
    for (const ContactRecord& c : log) {
        t.points += EntryNumber(c.Points);
        // A contact without a key is stored with a blank there, hence the trim before the test.
        if (!TrimRight(c.nPref).empty())
            ++t.mults;
    }
    return t;
}

// The stored "M: Jane" prints as "Jane (Mbr)". The tag goes by the first letter of the stored
// name, not of the text shown. The cut to 10 characters comes before the tag of at most 6, which
// fills exactly the 16 columns WALogLine leaves between 56 and 72.
wxString WAPrintedName(const wxString& name)
{
    wxString shown = name.Find(':') == wxNOT_FOUND ? name : name.AfterFirst(':');
    shown.Trim(true).Trim(false);
    shown.Truncate(10);
    if (name.StartsWith("M"))
        shown += " (Mbr)";
    else if (name.StartsWith("O"))
        shown += " (OM)";
    else if (name.StartsWith("N"))
        shown += " (Non)";
    return shown;
}

wxString WALogLine(const ContactRecord& c)
{
    // A blank stands in for the star, so the calls line up whether or not they opened a
    // multiplier.
    const wxString mark = TrimRight(c.nPref).empty() ? " " : "*";
    wxString line = "        " + c.zTime.Left(5);
    PadToColumn(line, 16);
    line += PaddedText(c.Mode, 3);
    PadToColumn(line, 23);
    line += mark + TrimRight(c.callSign) + mark;
    PadToColumn(line, 36);
    line += Exchange(c.rptSent, c.nmbSent);
    PadToColumn(line, 46);
    line += Exchange(c.rptRcvd, c.nmbRcvd);
    PadToColumn(line, 56);
    line += WAPrintedName(c.Name);
    PadToColumn(line, 72);
    const wxString status = TrimRight(c.Status);
    if (status == "D")
        line += "Duplicate";
    else if (status == "I")
        line += "Invalid";
    else
        line += wxString::Format("%2ld", EntryNumber(c.Points));
    return line;
}

wxString WAEntryText(const std::vector<ContactRecord>& log, const EntrantTexts& e)
{
    // An empty log leaves the year blank and still gives the summary sheet.
    const wxString year = log.empty() ? wxString() : TrimRight(log.front().zDate).Left(4);
    const WAEntryTotals totals = WATotalsOf(log);
    wxString out;
    out += Fmt("                    %s  NZART Thelma Souper Contest\n\n", year);
    out += "                        S U M M A R Y\n\n";
    out += Fmt("        Callsign:       %s\n\n", e.ownCall);
    out += Fmt("        Name:           %s\n\n", e.name);
    out += Fmt("        Address:        %s\n", e.adrs[0]);
    for (int i = 1; i < 5; ++i)
        out += Fmt("                        %s\n", e.adrs[i]);
    out += Fmt("        Category:       %s\n\n", e.catgName);
    out += wxString::Format("        Total Points:    %ld    Multipliers:   %ld       Score:    %ld\n\n\n",
                            totals.points, totals.mults, totals.score());
    out += "\n\n\tDeclaration:\tCERTIFIED THAT ALL CONTEST RULES WERE OBSERVED\n\n\n";
    out += Fmt("        Signed:         ____________________________        %s\n", e.today);

    // A page per day; a full page goes on under the same date, its heading
    // written when a further contact of that day needs it (no empty page).
    wxString day, date;
    int halfHour = 0, lines = 0;
    bool pageTop = false, first = true;
    for (const ContactRecord& c : log) {
        const wxString d = TrimRight(c.zDate);
        // The flag is needed because a first contact with a blank date would equal the empty day
        // and get no heading.
        if (first || d != day) {
            first = false;
            day = d;
            date = EntryDate(c.zDate);
            out += PageHeading(date, false);
            lines = kPageTop;
            pageTop = true;
        } else if (lines >= kPageFull) {
            out += PageHeading(date, true);
            lines = kPageTop;
            pageTop = true;
        }
        // A blank line parts the half-hours: 10:29 falls in 20 and 10:30 in 21. Right below a
        // heading it is left out, but the half-hour is still noted for the next contact.
        const int h = WAHalfHour(c.zTime);
        if (h != halfHour) {
            halfHour = h;
            if (!pageTop)
                out += "\n";
        }
        out += WALogLine(c) + "\n";
        pageTop = false;
        ++lines;
    }
    return out;
}
