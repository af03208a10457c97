/*
 * Builds the text of an All Asian DX entry, a summary sheet followed by a log sheet, from the
 * logged contacts and the entrant's choices. AAEntryText first selects the entry's contacts, then
 * tallies them with ScoreOfBand and prints both sheets from that one selection, so the totals at
 * the foot of the log match the summary. Points, Status and the multiplier marks are read as
 * stored, so the log must have been scored beforehand. The other functions format bands, dates,
 * power and exchanges for those sheets.
 */
#include "contests/dx/aaprint_rules.h"

#include <algorithm>

#include "contests/dx/aa_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The text ends with its own line break, so AAEntryText writes it without adding one.
const char* const kOath =
    "<OATH>I have observed all rules for above mentioned contest as well as all\n"
    "regulations for Amateur Radio in my country. The particular in this\n"
    "sheet and in any accompanying sheets are correct and true to the best\n"
    "of my knowledge. I agree to be bound by the decisions of the JARL\n"
    "Contest Committee.</OATH>\n";

// A number field's value (blank: 0).
long Number(const wxString& field)
{
    // Leading blanks are removed before the value is read, since the fields may be right-aligned.
    wxString t = field;
    t.Trim(false);
    return vparse::Value(t);
}

wxString Stripped(const wxString& text)
{
    return TrimRight(text);
}

// The frequency column of a log line, eight characters.
wxString FreqColumn(const wxString& band)
{
    static const struct {
        const char* band;
        const char* freq;
    } table[] = {{"160 m ", "    1800"}, {" 80 m ", "    3500"}, {" 40 m ", "    7000"},
                 {" 20 m ", "   14000"}, {" 15 m ", "   21000"}, {" 10 m ", "   28000"}};
    // Band names are compared with their padding, so " 80 m " matches and "80 m" does not. Both
    // the known frequencies and the fallback are eight characters wide, which keeps the call
    // column in line.
    for (const auto& row : table)
        if (band == row.band)
            return row.freq;
    return "    ????";
}

bool MultMark(const ContactRecord& c)
{
    // A contact holding both marks still counts as one multiplier, and the "U" of an unknown
    // country counts as none.
    return !TrimRight(c.nPref).empty() || TrimRight(c.nCtry) == "Y";
}

struct BandScore {
    long qsos = 0, points = 0, mults = 0;
};

// The one tally of both sheets: QSOs, points and multiplier marks of the
// entry's contacts on a band that count in a claim (an "*Invalid*" or
// "*Duplicate*" line of the log sheet adds nothing).
BandScore ScoreOfBand(const std::vector<const ContactRecord*>& entry, const wxString& band)
{
    BandScore s;
    for (const ContactRecord* c : entry) {
        if (c->Band != band)
            continue;
        // This test comes before all three sums, so a contact that does not count adds no
        // multiplier either, even if a mark is stored with it.
        if (!ClaimCounts(c->Points))
            continue;
        ++s.qsos;
        s.points += Number(c->Points);
        s.mults += MultMark(*c) ? 1 : 0;
    }
    return s;
}

wxString Exchange(const wxString& rpt, const wxString& nmb)
{
    // Report 599 and age 35 give "59935"; report 59 and age 7 give " 5907", so phone and CW lines
    // have the same width.
    return wxString::Format("%3ld%.2ld", Number(rpt), Number(nmb));
}

}  // namespace

wxString HFBandNumber(const wxString& band)
{
    for (const wxString& b : HFBands6)
        if (band == b) {
            // "160 m " is cut at the 'm' to "160 " and then trimmed to "160".
            wxString n = b.BeforeFirst('m');
            n.Trim(true).Trim(false);
            return n;
        }
    return wxString();
}

AAPowerClass AAPowerClassOf(bool ownInAsia, const wxString& txPowerCatg)
{
    // Outside Asia both texts stay empty, so the category reads "SOAB" where an Asian entrant gets
    // "SOABHP" or "SOABLP".
    if (!ownInAsia)
        return {};
    // Any category text without "High", a blank one included, is entered as low power.
    if (txPowerCatg.Contains("High"))
        return {"HP", " High Power"};
    return {"LP", " Low Power"};
}

long AAPowerWatts(const wxString& field)
{
    constexpr long kMost = 999999;
    long watts = 0;
    size_t i = 0;
    while (i < field.length() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    // Reading stops at the first character that is not a digit: "100W" gives 100, while "W100" and
    // a blank field give 0.
    for (; i < field.length() && field[i] >= '0' && field[i] <= '9'; ++i) {
        watts = watts * 10 + long(field[i].GetValue() - '0');
        // The limit is tested after each digit, so a long run of digits returns 999999 and cannot
        // overflow the sum.
        if (watts > kMost)
            return kMost;
    }
    return watts;
}

wxString AALogDate(const wxString& zDate)
{
    const wxString d = TrimRight(zDate);
    const long month = Number(d.Mid(4, 2));
    // The month must be known to lie in 1 to 12 before it indexes kMonths below; a short or blank
    // date gives an empty text.
    if (d.length() != 8 || month < 1 || month > 12)
        return wxString();
    return d.Mid(6, 2) + "-" + kMonths[month - 1] + "-" + d.Left(4);
}

wxString AASummaryDate(int day, int month, int year)
{
    if (month < 1 || month > 12)
        return wxString();
    // Upper turns the month name into capitals, so day 5 of month 1 starts with "05,JAN,".
    return wxString::Format("%.02d,%s,%.04d", day, kMonths[month - 1], year).Upper();
}

std::vector<wxString> AALoggedBands(const std::vector<ContactRecord>& log)
{
    std::vector<std::pair<wxString, wxString>> seen;   // (IBand as the index orders it, Band)
    for (const ContactRecord& c : log) {
        // Each band enters the list once, with the IBand of its first contact in the log.
        if (std::none_of(seen.begin(), seen.end(), [&](const auto& s) { return s.second == c.Band; }))
            seen.emplace_back(PaddedText(c.IBand, 6), c.Band);
    }
    // The stable sort leaves bands with an equal IBand in the order in which the log first shows
    // them.
    std::stable_sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<wxString> bands;
    for (const auto& s : seen)
        bands.push_back(s.second);
    return bands;
}

wxString AAEntryText(const std::vector<ContactRecord>& log, const EntrantTexts& entrant, const AAEntryChoice& choice)
{
    const AAPowerClass power = AAPowerClassOf(choice.ownInAsia, choice.txPowerCatg);
    const wxString bandNumber = HFBandNumber(choice.band);
    wxString out;
    out << "<SUMMARYSHEET VERSION=R1.0AA>\n";
    out << "<CONTESTNAME>ALL ASIAN DX " << (choice.cw ? "CW" : "PH") << "</CONTESTNAME>\n";
    if (choice.multiBand) {
        out << "<CATEGORYCODE>SOAB" << power.code << "</CATEGORYCODE>\n";
        out << "<CATEGORYNAME>SingleOP Multiband" << power.name << "</CATEGORYNAME>\n";
    } else {
        out << "<CATEGORYCODE>SO" << bandNumber << power.code << "</CATEGORYCODE>\n";
        out << "<CATEGORYNAME>SingleOP " << bandNumber << "M" << power.name << "</CATEGORYNAME>\n";
    }
    out << "<CALLSIGN>" << entrant.ownCall << "</CALLSIGN>\n";
    out << "<ENTITY>" << choice.ownCtry << "</ENTITY>\n";
    out << "<OPCALLSIGN>" << entrant.ownCall << "</OPCALLSIGN>\n";

    // The contacts of the entry, for the summary and the log sheet alike: those
    // of the chosen band, or of every band the contest counts.
    std::vector<const ContactRecord*> entry;
    // The entry holds pointers into the caller's log, not copies, so the log must stay unchanged
    // until the text is finished.
    for (const ContactRecord& c : log)
        if (choice.multiBand ? AAContestBand(c.Band) : c.Band == choice.band)
            entry.push_back(&c);

    BandScore total;
    const auto scoreLine = [&](const wxString& label, const BandScore& s) {
        out << wxString::Format("<SCORE BAND=%s>%ld,%ld,%ld</SCORE>\n", label, s.qsos, s.points, s.mults);
    };
    if (choice.multiBand) {
        for (const wxString& band : HFBands6) {
            const BandScore s = ScoreOfBand(entry, band);
            // A band without a counting contact gets no score line, even if the log sheet lists
            // invalid or repeated contacts on it.
            if (s.qsos == 0)
                continue;
            scoreLine(HFBandNumber(band), s);
            total.qsos += s.qsos;
            total.points += s.points;
            total.mults += s.mults;
        }
    } else {
        total = ScoreOfBand(entry, choice.band);
        // A single-band entry labels its line with the "M", as in "20M", while the lines of a
        // multiband entry carry the bare number.
        scoreLine(bandNumber + "M", total);
    }
    scoreLine("TOTAL", total);
    // The summed multipliers multiply the summed points: bands with 10 points and 4 multipliers
    // and with 6 points and 3 give 16 * 7 = 112, not 40 + 18.
    out << wxString::Format("<TOTALSCORE>%ld</TOTALSCORE>\n", total.mults * total.points);

    out << "<ADDRESS>" << JoinedAddress(entrant.adrs, 4) << "</ADDRESS>\n";
    out << "<NAME>" << Stripped(entrant.name) << "</NAME>\n";
    out << "<EMAIL>" << Stripped(entrant.email) << "</EMAIL>\n";
    out << wxString::Format("<POWER>%ld</POWER>\n", AAPowerWatts(choice.power));
    out << "<EQUIPMENT>" << Stripped(choice.equipment) << "</EQUIPMENT>\n";
    out << "<COMMENTS>Log Created by: " << entrant.program << "</COMMENTS>\n";
    out << kOath;
    out << "<DATE>" << choice.today << "</DATE>\n";
    out << "<SIGNATURE>" << Stripped(entrant.name) << "</SIGNATURE>\n";
    out << "</SUMMARYSHEET>\n";

    out << "<LOGSHEET TYPE=Tesk>\n";
    out << "                        All ASIAN DX CONTEST\n\n";
    out << "           CALLSIGN: " << entrant.ownCall << "          MODE: " << (choice.cw ? "CW" : "SSB")
        << "                   BAND: " << (choice.multiBand ? wxString("ALL") : bandNumber + "M") << "\n\n";
    out << "        DATE     TIME     FREQ   CALL         RCVD    SENT  PTS   MULTS\n\n";
    // Every contact of the entry is listed in log order, including those that ScoreOfBand leaves
    // out of the totals.
    for (const ContactRecord* line : entry) {
        const ContactRecord& c = *line;
        out << "   " << AALogDate(c.zDate) << "   " << c.zTime.Left(5) << FreqColumn(c.Band) << "   "
            << PaddedText(c.callSign, 12) << Exchange(c.rptRcvd, c.nmbRcvd) << "   "
            << Exchange(c.rptSent, c.nmbSent);
        const wxString status = TrimRight(c.Status);
        if (status == "I") {
            out << "   *Invalid*";
        } else if (status == "D") {
            out << "   *Duplicate*";
        } else {
            // The points are right-aligned in four characters and then padded to eight, so the
            // multiplier texts start in one column: 3 becomes "   3    ".
            out << wxString::Format("%-8s", wxString::Format("%4ld", Number(c.Points)));
            // The side of the entrant picks the mark that is printed: the prefix up to the first
            // blank of nPref from outside Asia, or the first 24 characters of the country from
            // Asia.
            if (!choice.ownInAsia && !TrimRight(c.nPref).empty())
                out << c.nPref.BeforeFirst(' ');
            else if (choice.ownInAsia && TrimRight(c.nCtry) == "Y")
                out << PaddedText(c.Country, 30).Left(24);
        }
        out << "\n";
    }
    // The summary's totals: the organisers get one score.
    out << wxString::Format("\n   Totals:   QSO: %ld      Points: %ld     Mult: %ld      Claimed Score: %ld\n\n",
                            total.qsos, total.points, total.mults, total.mults * total.points);
    out << "</LOGSHEET>";
    return out;
}
