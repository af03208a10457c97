/*
 * Turns a contact log into the text of an entry file. Each record becomes one padded line, paired
 * with its points plus bonus, and PagedEntryLog sets those pairs under the two heading lines after
 * the summary page. Nothing is written to disk or kept between calls.
 */
#include "contests/vk/haprint_rules.h"

#include "store/globls.h"

namespace {

const char* const kHeading1 = "        Time  Band  Mode  CallSign   Nmbr      Nmbr      Pnts       Name";
const char* const kHeading2 = "        (UTC) (MHz)                  Sent      Rcvd";

void PadTo(wxString& line, size_t column)
{
    // The test also keeps the unsigned subtraction from wrapping round when the line is already
    // past the column.
    if (line.length() < column)
        line.append(column - line.length(), ' ');
}

}  // namespace

wxString HABandMHz(const wxString& band)
{
    static const struct {
        const char* band;
        const char* mhz;
    } bands[] = {{"160 m ", "1.8"}, {" 80 m ", "3.5"}, {" 40 m ", "  7"},
                 {" 20 m ", " 14"}, {" 15 m ", " 21"}, {" 10 m ", " 28"}};
    // Compared whole, blanks included: "80 m" without its padding gives "XXX".
    for (const auto& b : bands)
        if (band == b.band)
            return b.mhz;
    return "XXX";
}

wxString HALogLine(const ContactRecord& c)
{
    wxString line = "        " + c.zTime.Left(5);
    PadTo(line, 14);
    line += HABandMHz(c.Band);
    PadTo(line, 20);
    line += c.Mode.Contains("CW") ? " CW" : "SSB";
    PadTo(line, 26);
    line += TrimRight(c.callSign);
    PadTo(line, 34);
    line += TrimRight(c.rptSent.Left(3)) + " " + TrimRight(c.nmbSent);
    PadTo(line, 46);
    line += TrimRight(c.rptRcvd.Left(3)) + " " + TrimRight(c.nmbRcvd);
    PadTo(line, 56);
    // A repeat or an invalid contact shows a word in the points column, and Bonus is never shown
    // there.
    if (c.Status == "D")
        line += "Duplicate";
    else if (c.Status == "I")
        line += "Invalid";
    else
        line += wxString::Format("%5ld", EntryNumber(c.Points));
    PadTo(line, 68);
    line += c.Name;
    return TrimRight(line);
}

wxString HAEntryText(const std::vector<ContactRecord>& log, const EntrantTexts& e)
{
    long total = 0;
    // Status is not looked at, so the total relies on what Points and Bonus hold: 2 and 1 add 3
    // even on a "D" row.
    for (const ContactRecord& c : log)
        total += EntryNumber(c.Points) + EntryNumber(c.Bonus);
    // front() on an empty vector is undefined, so an empty log leaves the year blank.
    const wxString first = log.empty() ? wxString() : log.front().zDate;
    wxString t;
    t << wxString::Format("                %s  Harry Angel Sprint\n\n", first.Left(4));
    t << "                        Summary\n\n";
    t << EntrantSummaryLines(e.ownCall, e);
    t << wxString::Format("        Category:       %s\n\n", e.catgName);
    t << wxString::Format("        Total Score:    %ld\n\n", total);
    t << "        Declaration:    I declare that I have operated in accordance with\n"
         "                        the rules and spirit of the Contest and in compliance\n"
         "                        with my licence conditions.\n\n";
    t << wxString::Format("        Signed:         _____  %s  ____        %s\n", TrimRight(e.name), e.today);
    t << wxString::Format("\n\n\n        Log Created By:  QQ0QQQ %s\n\n\f\n", e.program);

    std::vector<PagedLine> lines;
    lines.reserve(log.size());
    // The same sum as in the total above, so the lines' points add up to Total Score.
    for (const ContactRecord& c : log)
        lines.push_back({HALogLine(c), EntryNumber(c.Points) + EntryNumber(c.Bonus)});
    t << PagedEntryLog(lines, wxString(kHeading1) + "\n" + kHeading2 + "\n\n");
    return t;
}
