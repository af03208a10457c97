/*
 * Builds the printable entry as one text: a summary sheet, then log sheets parted by form feeds.
 * JFEntryText prints the contacts in the order given, has JFLogLine format each one, and counts
 * lines itself to place the page breaks. Nothing is scored here: the claimed score comes from the
 * caller, and status and marks from the records.
 */
#include "contests/vk/jfprint_rules.h"

#include <cstdio>

#include <wx/tokenzr.h>

#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/globls.h"

namespace {

// Must equal the line ends in SheetHeading's text (1 + 2 + 3), or the sheets break at the wrong
// place.
constexpr int kSheetTop = 6;     // lines of the sheet heading
constexpr int kSheetLast = 58;   // a sheet is full past this line

const char* const kHeading1 = "        Time    Actv  Call Sign     Nmbr      Nmbr        State   Shire";
const char* const kHeading2 = "        (UTC)   State               Sent      Rcvd        Mults   Mults";

// The format must hold exactly one string conversion, as a single argument is passed.
wxString Fmt(const char* format, const wxString& text)
{
    return wxString::Format(format, text);
}

wxString SheetHeading(const wxString& year, const wxString& ownCall, const wxString& catg)
{
    return Fmt("            Jack Files Contest - Log Sheet   %s\n", year) +
           wxString::Format("        Callsign:  %s      Catgy/Mode:  %s\n\n", ownCall, catg) +
           wxString::Format("%s\n%s\n\n", kHeading1, kHeading2);
}

}  // namespace

// Matched by prefix, so text after the mode is ignored; a name fitting neither gives the unknown
// marker.
wxString JFCategoryText(const wxString& catgName)
{
    if (catgName.StartsWith("Single Op - SSB"))
        return "Single Op - SSB";
    if (catgName.StartsWith("Club - SSB"))
        return "Club - SSB";
    return "*** UNKNOWN!! ***";
}

wxString JFLogLine(const ContactRecord& c)
{
    const wxString actv = TrimRight(c.Contnt);
    wxString line = Fmt("        %-8s", c.zTime.Left(5)) + Fmt("%-6s", actv.empty() ? wxString("(DX)") : actv) +
                    Fmt("%-14s", PaddedText(c.callSign, 12)) +
                    Fmt("%-10s", TrimRight(c.rptSent) + PaddedText(c.nmbSent, 6)) +
                    Fmt("%-12s", TrimRight(c.rptRcvd) + PaddedText(c.nmbRcvd, 6));
    // Raised to capitals so that "d" prints as a duplicate just like "D"; neither shows its mark
    // columns.
    const wxString status = TrimRight(c.Status).Upper();
    if (status == "D") {
        line += "   Duplicate";
    } else if (status == "I") {
        line += "   Invalid";
    } else {
        // The widths cover the head of each key: the state "VK3" of "VK3 VK2 08", and the
        // two-letter shire.
        line += Fmt(" %-7s", PaddedText(c.Country, 3)) + Fmt("  %-6s", PaddedText(c.nPref, 2));
        if (TrimRight(c.Status) == "E")
            line += "(Alt Shr Code)";
    }
    return line + "\n";
}

wxString JFEntryText(const std::vector<ContactRecord>& log, const EntrantTexts& e, const wxString& operators,
                     int claimedScore)
{
    // The year of the first contact in time order.
    const wxString year = log.empty() ? wxString() : TrimRight(log.front().zDate).Left(4);
    const wxString catg = JFCategoryText(e.catgName);
    wxString out;
    out += Fmt("                            %s Jack Files Memorial Contest\n\n"
               "                                        Summary\n\n",
               year);
    out += EntrantSummaryLines(e.ownCall + (e.multiOp ? "   (Multi)" : ""), e);
    out += Fmt("        e-Mail:         %s\n", e.email);
    if (e.multiOp) {
        bool first = true;
        wxStringTokenizer lines(operators, "\n", wxTOKEN_RET_EMPTY_ALL);
        while (lines.HasMoreTokens()) {
            wxString op = lines.GetNextToken();
            op.Replace("\r", "");
            op = TrimRight(op);
            if (op.empty())
                continue;
            // The label goes with the first operator that isn't blank, since skipped lines leave
            // the flag set.
            out += Fmt(first ? "\n        Operators:      %s\n" : "                        %s\n", op);
            first = false;
        }
    }
    out += "\n        Catgy/Mode:     " + catg;
    out += wxString::Format("\n\n        Claimed Score:  %6d\n", claimedScore);
    out += "\n\n        Declaration:    I hereby certify that I have\n"
           "                        operated in accordance with the\n"
           "                        rules and spirit of the Contest.\n\n";
    out += Fmt("\n        Signed:         ___________________________     %s\n\n", e.today);
    out += Fmt("\n        Log Created By:  QQ0QQQ %s\n\n\f\n", e.program);

    out += SheetHeading(year, e.ownCall, catg);
    int lines = kSheetTop, page = 0, group = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        out += JFLogLine(log[i]);
        if (++group == 5) {
            out += "\n";
            ++lines;
            group = 0;
        }
        // A sheet holds 45 contacts: after 44 the count is 6 + 44 + 8 blank lines = 58, and the
        // 45th adds itself and a blank line, giving 60.
        if (++lines > kSheetLast) {
            out += wxString::Format("\n          Page: %d", ++page) + "\n\f\n";
            group = 0;
            // No heading follows the last contact, so a log of exactly 45 doesn't end in an empty
            // sheet.
            if (i + 1 < log.size())
                out += SheetHeading(year, e.ownCall, catg);
            lines = kSheetTop;
        }
    }
    // Numbers a partly filled last sheet; a full one already has its footer and left the count at
    // the top.
    if (lines > kSheetTop)
        out += wxString::Format("\n          Page: %d", page + 1);
    return out;
}
