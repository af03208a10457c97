/*
 * Turns a time-ordered list of contact records into the text of a contest entry, a summary sheet
 * followed by paged log listings. JMEntryText drives this: it totals the contacts itself, then has
 * WriteLog append to the same string, once for all bands or once per band, with the page number
 * carried along. JMSections supplies the section texts, JMSectionItems puts a score before each,
 * JMSectionOfItem gets the section back from such an item, and JMInSection splits it to test a
 * contact. The six-hour window is measured from the first record, so an unsorted log would give
 * wrong scores.
 */
#include "contests/vhf/jmprint_rules.h"

#include <algorithm>
#include <cstdlib>

#include "contests/vhf/jm_rules.h"
#include "contests/entryfile_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace {

// The limit is inclusive, as the tests ask for more than this: after a first contact at 01:00, one
// at 07:00 (360) still scores and one at 07:01 (361) does not.
constexpr long kSixHours = 360;   // minutes after the first contact

wxString PadRight(wxString text, size_t width)
{
    // A text already at or over the width comes back uncut, so a long field pushes the later
    // columns right instead of losing characters.
    if (text.length() < width)
        text.append(width - text.length(), ' ');
    return text;
}

// The band column: a six-character label by the band's row.
wxString BandColumn(const wxString& band)
{
    // The order must match the rows HFVHFBandRow returns, and each label must stay six characters
    // wide or the columns after it shift.
    static const char* const labels[HFVHFBands21Count] = {
        "  1.8 ", "  3.5 ", "    7 ", "   14 ", "   21 ", "   28 ", "   50 ", "  144 ", "  420 ", "  1.2G", "  2.4G",
        "  3.3G", "  5.6G", "  10.G", "  24.G", "  47.G", "  78.G", " 120.G", " 140.G", " 240.G", ">300.G"};
    const int row = HFVHFBandRow(band);
    return row >= 0 ? wxString(labels[row]) : wxString("  ??? ");
}

wxString ModeColumn(const wxString& mode)
{
    // The stored mode is compared with its trailing blank; "CW" without it would fall through to
    // the question marks.
    if (mode == "CW ")
        return "   CW";
    if (mode == "SSB")
        return "  SSB";
    if (mode == "FM ")
        return "   FM";
    if (mode == "AM ")
        return "   AM";
    if (mode == "DIG")
        return "  DIG";
    return "  ???";
}

// The leading whole number of a text (after blanks, with its sign); 0 without one.
long LeadingInteger(const wxString& text)
{
    wxString t = text;
    t.Trim(false);
    const bool negative = t.StartsWith("-");
    const long v = vparse::Value(negative ? t.Mid(1) : t);
    return negative ? -v : v;
}

wxString Year(const std::vector<ContactRecord>& log)
{
    return log.empty() ? wxString() : log.front().zDate.Left(4);
}

// One log (all bands, or one band): its pages; returns the last page number.
long WriteLog(wxString& t, const std::vector<ContactRecord>& log, const JMEntrant& e, const wxString& filter,
              const wxString& pageLabel, long page)
{
    // A negative start makes the first contact print a page header (-5 becomes -4) without first
    // closing a page that was never begun.
    long line = -5;
    int group = 0;
    bool scoring = true;
    long contacts = 0, points = 0;
    const bool all = filter == "All";
    for (const ContactRecord& c : log) {
        if (!all && !JMSameBand(c.Band, filter))
            continue;
        // Contacts stand in blocks of five: the counter is 0 for the first one printed after a
        // blank line or header, reaches 4 on the fifth, and the sixth brings the next blank line.
        if (++group > 4) {
            t << "\n";
            group = 0;
            ++line;
        }
        ++line;
        // The number goes at the foot of the page being closed, so it is counted up here and not
        // at the header. Starting from 1 for the summary sheet, the first log page is 2.
        if (line > 59) {
            ++page;
            t << wxString::Format("\n          \t\t\t\t\t\t\tPage: %ld", page);
        }
        if (line > 59 || line < 0) {
            t << wxString::Format("\n\f\n\tJohn Moyle Field Day Contest %s", Year(log));
            t << wxString::Format("\t\tCallsign:   %s\n", e.ownCall);
            t << wxString::Format("\tSection:   %s\n\n", pageLabel);
            t << "        Time   Band  Mode  Call Sign     Nmbr      Nmbr    Points  Dist   WLctr\n";
            t << "        (UTC)  (MHz)                     Sent      Rcvd\n\n";
            line = 6;
            group = 0;
        }
        // Later contacts are still listed, only without points. The flag makes the marker appear
        // once per call, so each band's log of a multi-operator entry can carry its own.
        if (e.sixHour && scoring && JMMinutesAfterFirst(log, c) > kSixHours) {
            t << "\n        --------- End of SIX Hour Log ---------------\n\n";
            scoring = false;
            line += 3;
        }
        t << "        " << c.zTime.Left(5) << BandColumn(c.Band) << ModeColumn(c.Mode) << "   "
          << PaddedText(c.callSign, 12) << PadRight(TrimRight(c.rptSent) + TrimRight(c.nmbSent), 12)
          << PadRight(TrimRight(c.rptRcvd) + TrimRight(c.nmbRcvd), 8);
        if (!scoring) {
            t << wxString(' ', 12);
        } else if (!JMInSection(c, e.section)) {
            // Twelve characters, like the blanks above, fill the six of the points and the six of
            // the distance, which keeps the locator column in line.
            t << "------------";
        } else {
            const long p = EntryNumber(c.Points);
            t << PadRight(wxString::Format("%4ld", p), 6);
            const wxString status = TrimRight(c.Status);
            if (status == "D") {
                t << "*Dup*";
            } else if (status == "I") {
                t << "*Inv*";
            } else {
                // A negative number is shown by its size behind a mark: -125 prints as ">  125",
                // while 125 prints as "   125".
                const long v = LeadingInteger(c.Country);
                if (v != 0)
                    t << wxString::Format("%c%5ld", v < 0 ? '>' : ' ', std::labs(v));
            }
            contacts += 1;
            points += p;
        }
        const wxString loctr = ExtractLoctr(c.Name.Left(127), 2);
        if (!loctr.empty())
            t << "   " << loctr;
        t << "\n";
    }
    for (; line < 59; ++line)
        t << "\n";
    ++page;
    t << wxString::Format(all ? "\n          Log Totals:\tContacts: %ld\t\tPoints: %ld\t\tPage: %ld\n"
                              : "\n          Band Totals:\tContacts: %ld\t\tPoints: %ld\t\tPage: %ld\n",
                          contacts, points, page);
    return page;
}

}  // namespace

const wxArrayString& JMSections()
{
    static const wxArrayString sections = [] {
        wxArrayString a;
        for (const char* band : {"All Band", "H F", "VHF-UHF"})
            for (const char* mode : {"C W", "Phone", "Digital", "All Mode"})
                a.Add(PadRight(wxString(band) + "/" + mode, 17));
        return a;
    }();
    return sections;
}

bool JMInSection(const ContactRecord& c, const wxString& section)
{
    // The padding has to go before the comparisons: "H F/C W" with its blanks gives "H F" and "C
    // W". A class that none of the tests below names restricts nothing.
    const wxString bandClass = TrimRight(section.BeforeFirst('/'));
    const wxString modeClass = TrimRight(section.AfterFirst('/'));
    const long mhz = EntryNumber(c.IBand);
    if (bandClass == "H F" && mhz >= 31)
        return false;
    if (bandClass == "VHF-UHF" && mhz <= 29)
        return false;
    if (modeClass == "C W")
        return c.Mode == "CW ";
    if (modeClass == "Phone")
        return c.Mode == "SSB" || c.Mode == "AM " || c.Mode == "FM ";
    if (modeClass == "Digital")
        return c.Mode == "DIG";
    return true;
}

long JMMinutesAfterFirst(const std::vector<ContactRecord>& log, const ContactRecord& c)
{
    if (log.empty())
        return 0;
    // The dates go in along with the times, so a log that runs past midnight still gives a rising
    // count.
    return MinuteOf(c.zDate, c.zTime).Total() - MinuteOf(log.front().zDate, log.front().zTime).Total();
}

bool JMSpansOverSixHours(const std::vector<ContactRecord>& log, wxString* text)
{
    if (log.empty()) {
        if (text)
            text->clear();
        return false;
    }
    if (text) {
        auto when = [](const ContactRecord& c) { return EntryDate(c.zDate) + "   " + c.zTime.Left(5); };
        *text = "First contact:  " + when(log.front()) + "\n\n" + "Last contact:  " + when(log.back()) + "\n\n";
    }
    return JMMinutesAfterFirst(log, log.back()) > kSixHours;
}

long JMSectionScore(const std::vector<ContactRecord>& log, const wxString& section, bool sixHour)
{
    long score = 0;
    for (const ContactRecord& c : log) {
        // Stopping at the first late contact is enough only because the log is in time order.
        if (sixHour && JMMinutesAfterFirst(log, c) > kSixHours)
            break;
        if (JMInSection(c, section))
            score += EntryNumber(c.Points);
    }
    return score;
}

wxArrayString JMSectionItems(const std::vector<ContactRecord>& log, bool sixHour)
{
    wxArrayString items;
    for (const wxString& s : JMSections())
        items.Add(wxString::Format("%.5ld  %s", JMSectionScore(log, s, sixHour), s));
    // The items are compared as texts. The leading zeros make that rank the scores, 01200 before
    // 00950, as long as none needs more than five digits.
    std::sort(items.begin(), items.end(), [](const wxString& a, const wxString& b) { return a > b; });
    return items;
}

wxString JMSectionOfItem(const wxString& item)
{
    // Only the leading blanks are removed. The padding at the end stays, so the result equals the
    // JMSections entry it came from.
    wxString s = item.AfterFirst(' ');
    s.Trim(false);
    return s;
}

std::vector<wxString> JMLogBands(const std::vector<ContactRecord>& log)
{
    std::vector<std::pair<long, wxString>> bands;
    for (const ContactRecord& c : log) {
        bool known = false;
        for (const auto& b : bands)
            known = known || JMSameBand(b.second, c.Band);
        // The first contact on a band supplies both its spelling and the number it is sorted by.
        if (!known)
            bands.emplace_back(EntryNumber(c.IBand), c.Band);
    }
    std::stable_sort(bands.begin(), bands.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<wxString> out;
    for (const auto& b : bands)
        out.push_back(b.second);
    return out;
}

std::vector<wxString> JMOperatorLines(const wxString& box)
{
    std::vector<wxString> lines;
    wxString text = box;
    text.Replace("\r", wxEmptyString);
    // The null escape character switches off wxSplit's default backslash escape, which would
    // otherwise join a line ending in a backslash to the next.
    for (wxString l : wxSplit(text, '\n', '\0')) {
        l.Trim(true).Trim(false);
        if (!l.empty())
            lines.push_back(l);
    }
    return lines;
}

wxString JMEntryText(const std::vector<ContactRecord>& log, const JMEntrant& e)
{
    wxString t;
    t << wxString::Format("\t\t\tJohn Moyle Field Day Contest %s\n\n", Year(log));
    t << "\t\t\t\tBand Summary\n\n";
    t << wxString::Format("\tCallsign:\t%s\n\n", e.ownCall);
    t << wxString::Format("\tName:\t\t%s\n\n", e.name);
    t << wxString::Format("\tAddress:\t%s\n", e.adrs[0]);
    for (int i = 1; i < 4; ++i)
        t << wxString::Format("\t\t\t%s\n", e.adrs[i]);
    // Trim changes the string it is called on, so a copy is tested and the address is printed as
    // given.
    if (!wxString(e.email).Trim(true).Trim(false).empty())
        t << wxString::Format("\n\te-Mail:\t\t%s\n", e.email);
    t << wxString::Format("\n\tPortable Loctn:\t%s\n", TrimRight(e.portLocation));
    t << wxString::Format("\n\tActivtd Locatr:\t%s\n", e.homeLoctr);
    wxString category = e.sixHour ? "Six Hour" : "24 Hour";
    if (e.stnLocn != 0)
        category << " Portable Operation - " << (e.multiOp ? "Multiple Operator" : "Single Operator");
    else
        category << " - Home Station";
    t << wxString::Format("\n\tCategory:\t%s\n", category);
    if (e.multiOp) {
        const std::vector<wxString> ops = JMOperatorLines(e.operators);
        for (size_t i = 0; i < ops.size(); ++i)
            t << wxString::Format(i == 0 ? "\n\tOperators:\t%s\n" : "\t\t\t%s\n", ops[i]);
    }
    t << wxString::Format("\n\tSection:\t%s\n", e.section);

    // made and avlb take in every contact within the time window, whatever its section; scoring
    // and claimed take only those of the chosen section.
    int made = 0, scoring = 0;
    long avlb = 0, claimed = 0;
    for (const ContactRecord& c : log) {
        if (e.sixHour && JMMinutesAfterFirst(log, c) > kSixHours)
            break;
        const long p = EntryNumber(c.Points);
        ++made;
        avlb += p;
        if (JMInSection(c, e.section)) {
            scoring += ClaimCounts(c.Points) ? 1 : 0;
            claimed += p;
        }
    }
    t << wxString::Format("\n\tNo.of Contacts:\tScoring: %d\t(Made: %d)", scoring, made);
    t << wxString::Format("\n\n\tScore:\t\tClaimed: %ld\t(Avlb: %ld)", claimed, avlb);
    t << "\n\n\tDeclaration:\tI Hereby certify that this station was\n";
    t << "\t\t\toperated in accordance with the rules and\n";
    t << "\t\t\tspirit of the contest and that the contest\n";
    t << "\t\t\tmanager's decision will be accepted as final.\n\n";
    t << wxString::Format("\n\tSigned:\t\t___________________________\t%s\n", e.today);

    long page = 1;
    if (e.multiOp) {
        // Each log continues from the page number the one before it returned, so the numbering
        // runs through all the bands.
        for (const wxString& band : JMLogBands(log))
            page = WriteLog(t, log, e, band, e.section + "  (" + band + ")", page);
    } else {
        WriteLog(t, log, e, "All", e.section + "  (All Bands)", page);
    }
    return t;
}
