/*
 * Builds the entry file as one string from the log and the entrant's details. RHEntryText first
 * picks the section's contacts and totals them for the summary page, then prints the log sheet
 * while adding each contact's points to per-day and per-band sums. RHBestDays then chooses days
 * from those sums for the two scoring tables, so the sheet loop has to finish first. Days are
 * counted from the first contact of the whole log, which must therefore come in time order.
 */
#include "contests/vhf/rhprint_rules.h"

#include <algorithm>
#include <cstdlib>

#include "contests/vhf/vhf_rules.h"
#include "store/globls.h"

const char* const RHSections[2] = {"A:Non-Digital", "B:Digital"};

namespace {

constexpr int kBands = 14;
constexpr int kDays = 31;
// The three band tables share one index, the row from VHFBandRow, and must keep the same order.
// The column and unit texts start with a tab, as the table's figures do, so they stay aligned.
const char* const kSheetBand[kBands] = {"   50 ", "  144 ", "  420 ", "  1.2G", "  2.4G", "  3.3G", "  5.6G",
                                        "   10G", "   24G", "   47G", "   76G", "  122G", "  136G", "  240G"};
const char* const kColumn[kBands] = {"\t  50",  "\t  144", "\t  420", "\t  1.2", "\t  2.4", "\t  3.3", "\t  5.6",
                                     "\t  10",  "\t  24",  "\t  47",  "\t  76",  "\t 122",  "\t 136",  "\t 240"};
const char* const kUnit[kBands] = {"\t  MHz", "\t  MHz", "\t  MHz", "\t  GHz", "\t  GHz", "\t  GHz", "\t  GHz",
                                   "\t  GHz", "\t  GHz", "\t  GHz", "\t  GHz", "\t GHz",  "\t GHz",  "\t GHz"};

// The number in a blank-padded field; a blank field counts as 0.
long Number(const wxString& s)
{
    long v = 0;
    wxString t = s;
    t.Trim(true).Trim(false).ToLong(&v);
    return v;
}

// Compares two truths: "CW " in section 0 is false == false and belongs, "DIG" in section 0 is
// true == false and does not.
bool InSection(const ContactRecord& c, int section)
{
    return (TrimRight(c.Mode) == "DIG") == (section == 1);
}

}  // namespace

wxString RHEntryFileName(const wxString& ownCall, int section, wxString* refusal)
{
    const wxString call = VHFEntryCall(ownCall, refusal);
    if (call.empty())
        return wxString();
    return call + "_" + (section == 1 ? "B" : "A") + ".TXT";
}

// Ranks day indexes rather than totals, so the days survive the sorting. With totals 30, 50, 0, 30
// the order is 1, 0, 3, 2: n = 2 gives days 0 and 1, n = 7 gives 0, 1 and 3.
std::vector<int> RHBestDays(const std::vector<long>& totals, size_t n)
{
    std::vector<int> order(totals.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // The sort must be stable: it is what puts the earlier of two equal days first.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return totals[size_t(a)] > totals[size_t(b)]; });
    std::vector<int> days;
    for (size_t i = 0; i < order.size() && i < n; ++i)
        if (totals[size_t(order[i])] != 0)
            days.push_back(order[i]);
    std::sort(days.begin(), days.end());
    return days;
}

wxString RHEntryText(const std::vector<ContactRecord>& log, const RHEntryRequest& req)
{
    wxString out;
    const EntrantTexts& e = req.entrant;
    const wxString sectionText = req.section == 1 ? "All bands, Digital" : "All bands, Non-Digital";
    // The contest's year, from its first contact: a contest run over the turn
    // of the year keeps one year on every page, whenever the file is written.
    const wxString year = log.empty() ? wxString() : log.front().zDate.Left(4);
    // Taken from the whole log, not the section, so day 0 is the same date in both sections'
    // files.
    const long firstDay = log.empty() ? 0 : MinuteOf(log.front().zDate, wxString()).day;

    std::vector<const ContactRecord*> section;
    long points = 0, contacts = 0;
    for (const ContactRecord& c : log)
        if (InSection(c, req.section)) {
            section.push_back(&c);
            points += Number(c.Points);
            contacts += ClaimCounts(c.Points) ? 1 : 0;
        }

    out << "\t\t\tRoss Hull Memorial VHF-UHF Contest " << year << "\n\n\t\t\t\tSummary\n\n";
    out << "\tCallsign:\t" << e.ownCall << "\n\n\tName:\t\t" << e.name << "\n\n";
    out << "\tAddress:\t" << e.adrs[0] << "\n";
    for (int i = 1; i < 4; ++i)
        out << "\t\t\t" << e.adrs[i] << "\n";
    if (!TrimRight(e.email).empty())
        out << "\n\te-Mail:\t\t" << e.email << "\n";
    if (!TrimRight(req.clubName).empty())
        out << "\n\tPortable Loctn:\t" << req.clubName << "\n";
    out << "\n\tPositn Locator:\t" << (TrimRight(req.homeLoctr).empty() ? wxString("Unknown") : req.homeLoctr) << "\n";
    out << "\n\tSection:\t" << sectionText << "\n";
    out << wxString::Format("\n\tNo.of Contacts:\t%ld", contacts)
        << wxString::Format("\n\n\tTotal Score:\t%ld", points);
    out << "\n\n\tDeclaration:\tThe station was operated in accordance with the\n"
        << "\t\t\trules of the contest and in the spirit of fair\n"
        << "\t\t\tand friendly competition.  I agree to accept the\n"
        << "\t\t\tContest Manager's decision as final.\n\n";
    out << "\n\tSigned:\t\t___________________________\t" << e.today << "\n";

    // The summary is the first page and carries no number. The header reads `page` by reference,
    // so it must be raised before the header is printed.
    int page = 2;
    auto header = [&](bool first) {
        out << wxString::Format("\n\t\t\t\t\t\t\t\t\t\tPage: %d\n", page) << "\tRoss Hull Memorial VHF-UHF Contest "
            << year << "\t\tCallsign:   " << e.ownCall << "\n\tSection:   " << sectionText << "\n\n";
        if (first)
            out << "\t\t\t\t\tLog Output\n\n";
        out << "    Date    Time   Band  Mode  Call Sign     Nmbr       Nmbr      Points   Dist\n"
            << "            (UTC)  (MHz)                     Sent       Rcvd\n\n";
    };
    out << "\n\f\n";
    header(true);
    // Lines used on the page, starting at 6 for the header. Five contacts and their blank line
    // take 6, so the first page reaches 54 after 40 contacts and breaks at 57, after the 43rd. The
    // group of five runs on across the break.
    long lines = 6;
    int group = 0;
    bool pagePoints = false;
    std::vector<long> dayTotal(kDays, 0);
    std::vector<std::vector<long>> dayBand(kDays, std::vector<long>(kBands, 0));
    for (const ContactRecord* c : section) {
        const long pts = Number(c->Points);
        const int row = VHFBandRow(c->Band);
        out << "  " << ShortDateText(c->zDate) << "  " << c->zTime.Left(5)
            << (row >= 0 && row < kBands ? wxString(kSheetBand[row]) : wxString("  ????")) << "  " << c->Mode
            << "   " << c->callSign
            << wxString::Format(" %-3ld %.3ld    ", Number(c->rptSent), Number(c->nmbSent))
            << wxString::Format("%-3ld %.3ld    ", Number(c->rptRcvd), Number(c->nmbRcvd));
        // Padded on the right to 8 characters, so 16 becomes "  16    ". The length test keeps the
        // unsigned subtraction from wrapping on longer numbers.
        wxString p = wxString::Format("%4ld", pts);
        p.Pad(p.length() < 8 ? 8 - p.length() : 0);
        out << p;
        const wxString status = TrimRight(c->Status);
        if (status == "D") {
            out << "*Dup*";
        } else if (status == "I") {
            out << "*Inv*";
        } else {
            // The distance comes from the stored Country text. A negative value prints as "more
            // than", so -250 gives "> 250"; with 0 both the distance and the Name field are left
            // out.
            const int km = VHFLeadingKm(c->Country);
            if (km != 0)
                out << wxString::Format("%c%4d", km < 0 ? '>' : ' ', std::abs(km)) << "   " << TrimRight(c->Name);
        }
        out << "\n";
        pagePoints = pagePoints || pts != 0;
        const long day = MinuteOf(c->zDate, wxString()).day - firstDay;
        // A contact outside the 31 days is still listed and counted in the summary, but enters no
        // scoring table. One on a band without a column adds to its day's total only.
        if (day >= 0 && day < kDays) {
            dayTotal[size_t(day)] += pts;
            if (row >= 0 && row < kBands)
                dayBand[size_t(day)][size_t(row)] += pts;
        }
        ++lines;
        if (++group == 5) {
            out << "\n";
            group = 0;
            ++lines;
        }
        if (lines >= 57) {
            ++page;
            out << "\n\f\n";
            header(false);
            lines = 6;
            pagePoints = false;
        }
    }
    // The closing blank lines appear only when the last sheet page holds a contact with points;
    // the flag is cleared at each page break.
    if (pagePoints)
        out << "\n\n\n\n";

    for (size_t best : {size_t(2), size_t(7)}) {
        const std::vector<int> days = RHBestDays(dayTotal, best);
        // Summed over the chosen days only. The heads, units, rows and totals all skip a band
        // whose sum is 0, and must use the same test or the columns shift.
        std::vector<long> bandSum(kBands, 0);
        long grand = 0;
        for (int d : days) {
            grand += dayTotal[size_t(d)];
            for (int b = 0; b < kBands; ++b)
                bandSum[size_t(b)] += dayBand[size_t(d)][size_t(b)];
        }
        ++page;
        out << "\n\f\n" << wxString::Format("\n\t\t\t\t\t\t\t\t\t\tPage: %d\n", page)
            << "\tRoss Hull Memorial VHF-UHF Contest " << year << "\t\tCallsign:   " << e.ownCall << "\n\n"
            << "\tSection:   " << sectionText << "\n"
            << "\t\t\t\tScoring Table - " << (best == 2 ? "Best 2" : "Best 7") << " Days\n\n";
        out << "   Day  Date";
        for (int b = 0; b < kBands; ++b)
            if (bandSum[size_t(b)] > 0)
                out << kColumn[b];
        out << "\t  Daily\n       \t";
        for (int b = 0; b < kBands; ++b)
            if (bandSum[size_t(b)] > 0)
                out << kUnit[b];
        out << "\t  Total\n\n";
        int n = 0;
        for (int d : days) {
            // The date of day d: the first date and d days.
            wxString date;
            // A chosen day has a total other than 0, so some contact in the log has its date and
            // the search finds it.
            for (const ContactRecord& c : log)
                if (MinuteOf(c.zDate, wxString()).day - firstDay == d) {
                    date = ShortDateText(c.zDate);
                    break;
                }
            out << wxString::Format("  %2d  ", ++n) << date;
            for (int b = 0; b < kBands; ++b)
                if (bandSum[size_t(b)] > 0)
                    out << wxString::Format("\t%4ld", dayBand[size_t(d)][size_t(b)]);
            out << wxString::Format("\t%5ld\n", dayTotal[size_t(d)]);
        }
        out << "\n   Band Total: ";
        for (int b = 0; b < kBands; ++b)
            if (bandSum[size_t(b)] > 0)
                out << wxString::Format("\t%4ld", bandSum[size_t(b)]);
        out << wxString::Format("\t%5ld\n", grand) << "\n\n\n\n";
    }
    return out;
}
