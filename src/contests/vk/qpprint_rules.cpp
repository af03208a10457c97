/*
 * Builds the entry text from one log in two stages. CountQPHours totals each contest hour and
 * picks the one to leave out; QPEntryText prints those totals on the summary page, then goes
 * through the log again for each sheet and lists the contacts of that hour.
 */
#include "contests/vk/qpprint_rules.h"

#include "store/globls.h"

namespace {

constexpr int kFirstHour = 8;

wxString PadRight(wxString text, size_t width)
{
    if (text.length() < width)
        text.append(width - text.length(), ' ');
    return text;
}

}  // namespace

QPHours CountQPHours(const std::vector<ContactRecord>& log)
{
    QPHours h;
    for (const ContactRecord& c : log) {
        // 09:30 gives index 1. A contact outside the four hours is neither counted here nor listed
        // on a sheet.
        const int i = EntryHour(c.zTime) - kFirstHour;
        if (i < 0 || i > 3)
            continue;
        h.qsos[i] += ClaimCounts(c.Points) ? 1 : 0;
        // Points are added without asking ClaimCounts, so a contact that does not count must carry
        // none for the two totals to agree.
        h.points[i] += int(EntryNumber(c.Points));
    }
    for (int i = 1; i < 4; ++i)
        if (h.points[i] < h.points[h.lowHour])
            h.lowHour = i;
    return h;
}

wxString QPEntryText(const std::vector<ContactRecord>& log, const EntrantTexts& e)
{
    const QPHours h = CountQPHours(log);
    // An empty log has no front element to read; its year is then left blank.
    const wxString first = log.empty() ? wxString() : log.front().zDate;
    wxString t;
    t << wxString::Format("                        %s QRP Day Contest\n\n                                Summary\n\n",
                          first.Left(4));
    t << EntrantSummaryLines(e.ownCall, e);
    t << wxString::Format("        e-Mail:         %s\n", e.email);
    t << wxString::Format("\n        Category:       %s", e.catgName);
    t << "\n\n                 Hour:     1       2       3       4      Total(3Hour)\n\n";
    // The bracketed count leaves out the hour lowest in points, which need not be the one with the
    // fewest contacts.
    t << wxString::Format("             Contacts:  %4d    %4d    %4d    %4d      %4d (%4d )\n\n", h.qsos[0],
                          h.qsos[1], h.qsos[2], h.qsos[3], h.TotalQsos(), h.TotalQsos() - h.qsos[h.lowHour]);
    t << wxString::Format("               Points:  %4d    %4d    %4d    %4d      %4d (%4d )\n", h.points[0],
                          h.points[1], h.points[2], h.points[3], h.TotalPoints(), h.Claimed());
    // Each hour's column is eight characters wide, so lowHour 2 moves "(Min)" 16 places right,
    // under the third figure.
    for (int i = 0; i < h.lowHour; ++i)
        t << "        ";
    t << "                        (Min)\n";
    t << wxString::Format("\n        Claimed Score:    %6d\n\n", h.Claimed());
    t << wxString::Format("\n       Log Created By:  QQ0QQQ %s\n\n\f\n", e.program);

    const wxString date = EntryDate(first);
    for (int r = 0; r < 4; ++r) {
        if (r == h.lowHour)
            t << "\n                        LOWEST SCORING HOUR\n\n";
        t << wxString::Format("        QRP Day Contest - Log Sheet   %s\n\n", date);
        t << PadRight(wxString::Format("        Callsign:    %s", e.ownCall), 40)
          << wxString::Format("Category:   %s\n", e.catgName);
        t << PadRight(wxString::Format("        Page No:   %d", r + 1), 40)
          << wxString::Format("Hour  %d  of  4  Hours\n\n", r + 1);
        t << "        Time                                    No.     No.\n";
        t << "        UTC     Callsign        Band    Mode    Given   Rec'vd  Points\n\n";
        for (const ContactRecord& c : log) {
            // The same hour test as in CountQPHours, so the rows of a sheet belong to the total
            // printed below them.
            if (EntryHour(c.zTime) != kFirstHour + r)
                continue;
            t << "        " << c.zTime.Left(5) << "   " << PaddedText(c.callSign, 14) << "  " << c.Band << "   "
              << c.Mode << "   " << c.rptSent << c.nmbSent << c.rptRcvd << c.nmbRcvd
              << wxString::Format("%2ld", EntryNumber(c.Points));
            if (c.Status == "D" || c.Status == "d")
                t << "    Duplicate";
            else if (c.Status == "I")
                t << "    Invalid";
            t << "\n";
        }
        t << wxString::Format("\n                                        Total Hourly Points   %4d\n", h.points[r]);
        t << "\n\n\f\n";
    }
    return t;
}
