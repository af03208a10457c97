/*
 * Builds the field day entry as one string: a summary page, log pages that close with totals, and
 * a scoring table. VUEntryText drives it, threading a page number through LogWriter::Write and
 * sharing one Tallies, so the log pages have to be written before the table can be filled. Times
 * are compared as minutes counted from the day of the log's first contact, which makes time order
 * a precondition wherever the front of the log serves as origin. The smaller functions supply the
 * section text, season, file name, start minute, square list and operators text that go with an
 * entry.
 */
#include "contests/vhf/vuprint_rules.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "contests/vhf/vhf_rules.h"
#include "contests/vhf/vu_rules.h"
#include "store/arcall.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"

// The index is the season number that VUSeasonOfMonth returns and VUEntryRequest holds, so the
// order of the names matters.
const char* const VUSeasons[3] = {"Spring", "Summer", "Winter"};

namespace {

wxString Trimmed(const wxString& s)
{
    wxString t = s;
    t.Trim(true).Trim(false);
    return t;
}

// Text without a number leaves v at 0, so blank report, serial, points and frequency fields read
// as zero instead of failing.
long Number(const wxString& s)
{
    long v = 0;
    Trimmed(s).ToLong(&v);
    return v;
}

// Pads on the right and leaves longer text whole: an overlong field pushes the rest of its row
// along, so callers that need a fixed width cut with Left first.
wxString Padded(const wxString& s, size_t n)
{
    wxString t = s;
    if (t.length() < n)
        t.Pad(n - t.length());
    return t;
}

// Indexed by VHFBandRow for contacts without a frequency. The labels are nine characters wide,
// like the " %8ld" used for a frequency, which keeps the later columns aligned.
const char* const kBandLabels[14] = {"      50 ", "     144 ", "     420 ", "     1.2G", "     2.4G",
                                     "     3.3G", "     5.6G", "     10.G", "     24.G", "     47.G",
                                     "     78.G", "    120.G", "    140.G", "    240.G"};
// Rows 0 to 9 follow the order of kBandLabels and the last row gathers the rest. These labels,
// kRowMult and the Tallies arrays share one row index and must change together.
const char* const kRowLabels[11] = {"       50 ", "      144 ", "      420 ", "      1.2G", "      2.4G", "      3.3G",
                                    "      5.6G", "      10.G", "      24.G", "      47.G", "    Higher"};
const int kRowMult[11] = {1, 3, 5, 8, 10, 10, 10, 10, 10, 10, 10};

// Sums per table row, whose meaning depends on the division. In Division 1 actvd and wrkd count
// locators; in Division 2 they hold bonus points and dist holds the points left after the bonus.
struct Tallies {
    long actvd[11] = {}, wrkd[11] = {}, qsos[11] = {}, dist[11] = {};
};

// Keeps the index inside the eleven-element arrays: row 12 and an unplaced band's -1 both go to
// row 10, "Higher".
int TallyRow(const wxString& band)
{
    const int row = VHFBandRow(band);
    return row < 0 || row > 10 ? 10 : row;
}

// Holds references, so the request, title, year, tallies and output string must outlive the
// writer.
struct LogWriter {
    const VUEntryRequest& req;
    const wxString& title;
    const wxString& year;
    long firstDay;
    Tallies& tallies;
    wxString& out;

    // The page argument is the number of the last finished page. A break raises it before printing
    // it, and the closing footer prints and returns page + 1: called with 1, a log without a break
    // is page 2, and one with a single break ends on page 3.
    int Write(const std::vector<ContactRecord>& log, const wxString& filter, const wxString& sectionLine, int page)
    {
        // Starting below zero makes the first step print a header with no page footer before it.
        long line = -5, group = 0, written = 0, sum = 0;
        bool startMark = false, endMark = false;
        const long s = req.periodStart;
        auto header = [&]() {
            out << "\f\n\t" << title << " " << year << "\t\tCallSign:   " << req.entrant.ownCall << "\n"
                << "\tSectn:   " << sectionLine << "\n\n"
                << "   Time      Band  Mode   Call Sign     Nmbr      Nmbr    Points    Acvt     Wrkd\n"
                << "   (UTC)     (Frq)                      Sent      Rcvd              Lctr     Lctr\n\n";
            // The row that caused the header becomes the first on its page. With group back at 0,
            // five rows come before the next blank line.
            line = 7;
            group = 0;
        };
        // Runs before a row is written, whether contact or period mark, and makes room for it.
        // With line at 57 the next row raises it to 58, so the footer and a new header go out
        // first.
        auto step = [&]() {
            if (++group == 5) {
                out << "\n";
                group = 0;
                ++line;
            }
            ++line;
            if (line >= 58) {
                ++page;
                out << wxString::Format("\n          \t\t\t\t\t\t\tPage: %d", page);
                header();
            } else if (line < 0) {
                header();
            }
        };
        for (const ContactRecord& c : log) {
            if (filter != "All" && c.Band != filter)
                continue;
            step();
            const long m = VURelMinute(c, firstDay);
            // The mark uses the row just reserved, hence the second step for the contact itself.
            // Both marks may precede one contact when this log has none inside the period.
            if (s >= 0 && !startMark && m >= s) {
                out << "              Start of 8 hour period.\n";
                startMark = true;
                step();
            }
            // The period is half open: with a start at minute 600, minute 1079 is still inside and
            // a contact at 1080 puts the end mark before itself.
            if (s >= 0 && !endMark && m >= s + VUPeriodMinutes) {
                out << "              End of 8 hour period.\n";
                endMark = true;
                step();
            }
            const long points = Number(c.Points);
            out << "   " << c.zTime.Left(5);
            const long freq = Number(c.Freq);
            const int row = VHFBandRow(c.Band);
            if (freq > 0)
                out << wxString::Format(" %8ld", freq);
            else
                out << (row >= 0 && row < 14 ? wxString(kBandLabels[row]) : wxString("     ????"));
            out << "  " << (Trimmed(c.Mode) == "D-S" ? wxString("DIG") : Padded(c.Mode.Left(3), 3)) << "   ";
            out << " " << Padded(c.callSign, 12);
            // The serial follows the report directly with at least three digits: report 59 and
            // number 7 give "59007".
            out << Padded(wxString::Format("  %ld%.3ld", Number(c.rptSent), Number(c.nmbSent)), 12);
            out << Padded(Trimmed(c.rptRcvd) + Trimmed(c.nmbRcvd), 8);
            out << Padded(points > 0 ? wxString::Format("%6ld", points) : wxString("    --"), 9);
            // In Division 1 letter case carries the claim: capitals mark a locator flagged "Y",
            // small letters one without the flag. Division 2 does not score locators, so both stay
            // small.
            wxString actv = Padded(c.Contnt.Left(6), 6), wrkd = Padded(c.Name.Left(6), 6);
            if (req.division) {
                actv = actv.Lower();
                wrkd = wrkd.Lower();
            } else {
                actv = c.Multpl == "Y" ? actv.Upper() : actv.Lower();
                wrkd = c.nCtry == "Y" ? wrkd.Upper() : wrkd.Lower();
            }
            out << actv << "   " << wrkd;
            const wxString status = Trimmed(c.Status);
            if (status == "D")
                out << "  *Dup*";
            else if (status == "I")
                out << "  *Inv*";
            out << "\n";
            // Contacts without points are included in this total, while the tallies below take
            // scoring contacts only.
            ++written;
            sum += points;
            if (points > 0) {
                const int t = TallyRow(c.Band);
                tallies.qsos[t] += 1;
                if (!req.division) {
                    tallies.actvd[t] += c.Multpl == "Y";
                    tallies.wrkd[t] += c.nCtry == "Y";
                } else {
                    // Splits the points into bonus and distance: 130 points between two portable
                    // stations become 10 in actvd and 120 in dist. A rover's own station counts as
                    // not portable here, so its contact with a portable station carries the bonus
                    // of 5.
                    const bool workedPortable = arCall(Trimmed(c.callSign)).HasPortPref();
                    const bool ownPortable = req.stnLocn == 1;
                    long bonus = 0;
                    if (workedPortable && ownPortable) {
                        bonus = 10;
                        tallies.actvd[t] += 10;
                    } else if (workedPortable != ownPortable) {
                        bonus = 5;
                        tallies.wrkd[t] += 5;
                    }
                    tallies.dist[t] += points - bonus;
                }
            }
        }
        // When no contact falls after the period, the loop never writes the end mark, so it is
        // closed here and counted as a row for the fill below.
        if (s >= 0 && !endMark) {
            out << "              End of 8 hour period.\n";
            ++line;
        }
        ++line;
        // Blank lines push the totals to the foot of the page.
        for (; line < 58; ++line)
            out << "\n";
        out << wxString::Format("\n\n          %s:\tContacts: %ld\t\tPoints: %ld\t\tPage: %d",
                                filter == "All" ? "Log Totals" : "Band Totals", written, sum, page + 1);
        return page + 1;
    }
};

}  // namespace

// Home and rover are settled first, so the operator and hours flags affect portable stations only.
// A portable station with both flags set gives "D: Portable station, multiple operator, 8 hours".
wxString VUSectionText(int stnLocn, bool multiOp, bool eightHours)
{
    if (stnLocn == 0)
        return "E: Home station, 24 hours";
    if (stnLocn == 2)
        return "F: Rover station, 24 hours";
    const char* letter = multiOp ? (eightHours ? "D" : "C") : (eightHours ? "B" : "A");
    return wxString(letter) + ": Portable station, " + (multiOp ? "multiple operator, " : "single operator, ") +
           (eightHours ? "8 hours" : "24 hours");
}

int VUSeasonOfMonth(int month)
{
    if (month >= 1 && month <= 4)
        return 1;
    if (month >= 5 && month <= 9)
        return 2;
    return 0;
}

// Measures the first contact against the last, so the log must be in time order. A span of exactly
// the period gives false, as does a single contact.
bool VUIs24Hours(const std::vector<ContactRecord>& timeOrder)
{
    if (timeOrder.empty())
        return false;
    // Counting both ends from one day carries the span over midnight: 23:00 to 08:00 is minute
    // 1380 to 1920, or 540.
    const long firstDay = MinuteOf(timeOrder.front().zDate, wxString()).day;
    return VURelMinute(timeOrder.back(), firstDay) - VURelMinute(timeOrder.front(), firstDay) > VUPeriodMinutes;
}

wxString VUEntryFileName(const wxString& ownCall, bool eightHours, int division, wxString* refusal)
{
    const wxString call = VHFEntryCall(ownCall, refusal);
    if (call.empty())
        return wxString();
    // Here division is a flag: 0 gives "_div1" and another value "_div2", so an eight-hour
    // Division 2 entry ends in "_8h_div2.TXT".
    return call + (eightHours ? "_8h" : "_24h") + (division ? "_div2" : "_div1") + ".TXT";
}

bool VUParseStart(const wxString& text, long* minutes)
{
    const wxString t = TrimRight(text);
    if (t.length() < 3 || t[2] != ':')
        return false;
    // Stops at the first non-digit or after four digits. The limit keeps v from overflowing on
    // long text, yet "10:300" is still read as 300 minutes and refused by the range check.
    auto digits = [](const wxString& s, size_t from, long* value) {
        long v = 0;
        size_t i = from;
        for (; i < s.length() && i < from + 4 && s[i] >= '0' && s[i] <= '9'; ++i)
            v = v * 10 + (s[i].GetValue() - '0');
        *value = v;
    };
    long h = 0, m = 0;
    digits(t, 0, &h);
    digits(t, 3, &m);
    if (h < 0 || h > 23 || m < 0 || m > 59)
        return false;
    // A caller that only wants the check may pass null; on a refusal the value is left untouched.
    if (minutes)
        *minutes = h * 60 + m;
    return true;
}

wxString VUActivatedList(const std::vector<ContactRecord>& timeOrder)
{
    wxString list;
    for (const ContactRecord& c : timeOrder) {
        if (c.Multpl != "Y")
            continue;
        const wxString sq = c.Country.Left(4);
        if (!list.Contains(sq))
            list << sq << "  ";
    }
    return list;
}

// Sorts a copy, so the caller's log keeps its time order. The names come back exactly as stored,
// blanks included, because Write compares them with Band unchanged.
std::vector<wxString> VUBandList(const std::vector<ContactRecord>& timeOrder)
{
    std::vector<ContactRecord> byFreq = timeOrder;
    std::stable_sort(byFreq.begin(), byFreq.end(), [](const ContactRecord& a, const ContactRecord& b) {
        return Number(a.IBand) < Number(b.IBand);
    });
    std::vector<wxString> bands;
    wxString seen;
    for (const ContactRecord& c : byFreq)
        if (!seen.Contains(c.Band)) {
            seen << c.Band;
            bands.push_back(c.Band);
        }
    return bands;
}

// The first contact gives the year and the day from which periodStart must also be counted. An
// empty log gives no year and zero totals.
wxString VUEntryText(const std::vector<ContactRecord>& log, const VUEntryRequest& req)
{
    wxString out;
    // A season outside 0 to 2 falls back to the first name instead of reading past the array.
    const wxString title = wxString(VUSeasons[req.season >= 0 && req.season < 3 ? req.season : 0]) +
                           " VHF-UHF Field Day Contest";
    const wxString year = log.empty() ? wxString() : log.front().zDate.Left(4);
    const long firstDay = log.empty() ? 0 : MinuteOf(log.front().zDate, wxString()).day;
    const EntrantTexts& e = req.entrant;
    const wxString section = VUSectionText(req.stnLocn, req.multiOp, req.eightHours);
    const bool portable = req.stnLocn == 1;

    out << "\t\t\t" << title << " " << year << "\n\n";
    out << (req.division ? "\t\t\t\tSummary  --  Division 2.\n\n" : "\t\t\t\tSummary  --  Division 1.\n\n");
    out << "\tCallsign:\t" << e.ownCall << "\n\n\tName:\t\t" << e.name << "\n\n";
    out << "\tAddress:\t" << e.adrs[0] << "\n";
    for (int i = 1; i < 4; ++i)
        out << "\t\t\t" << e.adrs[i] << "\n";
    if (!TrimRight(e.email).empty())
        out << "\n\te-Mail:\t\t" << e.email << "\n";
    if (portable)
        out << "\n\tPortable Loctn:\t" << req.clubName << "\n";
    out << "\n\tL'tors Actvtd:\t" << req.activated << "\n";
    out << "\n\tSection:\t" << section << "\n";
    out << "\n\tDivision:\t" << (req.division ? "2: Distance Based Scoring" : "1: Locator Based Scoring") << "\n";
    const wxString operators = TrimRight(req.operators);
    if (portable && req.multiOp && !operators.empty()) {
        bool first = true;
        wxString rest = operators;
        // Each pass takes one line off rest, which ends the loop. The label goes on the first line
        // that is not blank and later ones are indented under it.
        while (!rest.empty()) {
            wxString line = rest.BeforeFirst('\n');
            rest = rest.Contains("\n") ? rest.AfterFirst('\n') : wxString();
            line = TrimRight(line);
            if (line.EndsWith("\r"))
                line.RemoveLast();
            // Every operator line is written, however short; blank lines are skipped.
            if (TrimRight(line).empty())
                continue;
            out << (first ? "\n\tOperators:\t" : "\t\t\t") << line << "\n";
            first = false;
        }
    }
    // Counted separately from the log pages, whose totals also include contacts outside the
    // period; the window is the same half-open one the marks show.
    long contacts = 0, score = 0;
    for (const ContactRecord& c : log) {
        if (!ClaimCounts(c.Points))
            continue;
        const long m = VURelMinute(c, firstDay);
        if (req.periodStart >= 0 && (m < req.periodStart || m >= req.periodStart + VUPeriodMinutes))
            continue;
        ++contacts;
        score += Number(c.Points);
    }
    out << wxString::Format("\n\tNo.of Contacts:\t%ld", contacts) << wxString::Format("\n\n\tTotal Score:\t%ld", score);
    out << "\n\n\tDeclaration:\tThe station was operated in accordance\n"
        << "\t\t\twith the rules and spirit of the contest. I/We agree\n"
        << "\t\t\tto accept Contest Manager's decision as final.\n\n";
    out << "\n\tSigned:\t\t_______ " << e.name << " _______\t" << e.today << "\n";

    Tallies tallies;
    LogWriter writer{req, title, year, firstDay, tallies, out};
    int page = 1;
    // Handing each returned page number to the next call keeps the numbering continuous across the
    // band logs, and all of them add to the same tallies.
    if (portable && req.multiOp) {
        for (const wxString& band : VUBandList(log))
            page = writer.Write(log, band, section + "  (" + band + ")", page);
    } else {
        page = writer.Write(log, "All", section + "  (All Bands)", page);
    }
    out << "\n\f\n";

    out << "\t" << title << " " << year << "\t\tCallSign:   " << e.ownCall << "\n\tSectn:   " << section << "\n\n";
    if (!req.division) {
        out << "\t\t\tScoring Table - Division 1\n\n"
            << "     Band     Locators     Locators     QSOs      Total       Band         Band\n"
            << "              Activated    Worked       Made                  Mult        Total\n\n";
    } else {
        out << "\t\t\tScoring Table - Division 2\n\n"
            << "             QSOs     B o n u s  P n t s      Sub       Distance\n"
            << "     Band    Made    /P - /P     /P - /H      Total        Score          Total\n"
            << "                                 /H - /P\n\n";
    }
    long grand = 0;
    for (int r = 0; r < 11; ++r) {
        out << kRowLabels[r];
        if (!req.division) {
            // A locator brings 10 points and a scoring contact 1 before the multiplier: 2
            // activated, 5 worked and 12 contacts on 144 give 20 + 50 + 12 = 82, times 3 = 246.
            const long a = tallies.actvd[r], w = tallies.wrkd[r], q = tallies.qsos[r];
            const long t = a * 10 + w * 10 + q;
            out << wxString::Format("       %4ld       %4ld       %4ld       %4ld       %4d       %6ld", a * 10,
                                    w * 10, q, t, kRowMult[r], kRowMult[r] * t);
            grand += kRowMult[r] * t;
        } else {
            // Since dist was stored without the bonus, p + h + d gives back the row's full contact
            // points.
            const long q = tallies.qsos[r], p = tallies.actvd[r], h = tallies.wrkd[r], d = tallies.dist[r];
            out << wxString::Format(" %6ld   %6ld       %6ld      %6ld     %8ld       %8ld", q, p, h, p + h, d,
                                    p + h + d);
            grand += p + h + d;
        }
        out << "\n\n";
    }
    out << wxString::Format("                                                       Grand Total:  %9ld\n\n", grand);
    // The table has a fixed number of rows, so a fixed fill puts the last footer at the bottom.
    for (int i = 0; i < 26; ++i)
        out << "\n";
    out << wxString::Format("\n          \t\t\t\t\t\t\t\tPage: %d", page + 1);
    return out;
}

wxString VUReadOperators(const wxString& folder)
{
    const std::string path = file4::findIgnoreCase((TrimRight(folder) + "/oprtrs.txt").ToStdString());
    if (path.empty())
        return wxString();
    // Binary mode delivers the line ends as stored, leaving their conversion to the replacement
    // below on any platform.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return wxString();
    // The buffer starts at the full limit and is cut to what fread delivered, so an empty file
    // yields an empty text.
    std::string bytes(VUOperatorsReadMax, '\0');
    bytes.resize(std::fread(&bytes[0], 1, VUOperatorsReadMax, f));
    std::fclose(f);
    wxString text = TextFromFileBytes(bytes);
    text.Replace("\r\n", "\n");
    return text;
}
