/*
 * Turns a log in time order and the entrant's details into one fixed-width text, paged by line
 * feeds and form feeds. JWEntryText drives it: the summary from the totals of CountJWScore, then
 * the claims from JWBranchClaims, then JWLogPages once for each band. Status and nPref are taken
 * as stored and not judged again. A contact with a non-blank Status is still printed in the log
 * pages but adds nothing to the totals or the claims. The page number is the one value carried
 * from one band's pages to the next.
 */
#include "contests/zl/jwprint_rules.h"

#include <algorithm>
#include <map>

#include "store/arcall.h"
#include "store/globls.h"

namespace {

constexpr int kPageLines = 60;

// The text padded with blanks to `width`; a text too wide to keep `gap`
// blanks before the next column gets `gap` blanks after it instead, so a wide
// cell pushes the rest of its line right and is never cut.
wxString Cell(const wxString& text, size_t width, size_t gap)
{
    // Both lengths are unsigned, so without this test the subtraction below would wrap round for a
    // text wider than its column. With width 40 and gap 1, 39 letters are padded to 40, while 40
    // letters get one blank and end at 41. With gap 0 a text that is too wide runs straight into
    // the next column.
    if (text.length() + gap > width)
        return text + wxString(' ', gap);
    return text + wxString(' ', width - text.length());
}

bool Is80(const wxString& band)
{
    // The band text carries a blank on both sides (" 80 m "), so both ends are trimmed before the
    // comparison.
    return TrimRight(band).Trim(false) == "80 m";
}

bool IsCW(const wxString& mode)
{
    return mode.StartsWith("C");
}

bool Valid(const ContactRecord& c)
{
    return TrimRight(c.Status).empty();
}

const std::vector<wxString>& Group(const JWEntrant& e, JWGroup g)
{
    // The result is a reference, so the empty list given for an absent group has to outlive the
    // call.
    static const std::vector<wxString> none;
    return size_t(g) < e.groups.size() ? e.groups[size_t(g)] : none;
}

wxString Line(const std::vector<wxString>& lines, size_t i)
{
    return i < lines.size() ? TrimRight(lines[i]) : wxString();
}

// Rows of two columns: the left line in a cell of 40, the right one after it.
wxString TwoColumns(const std::vector<wxString>& left, const std::vector<wxString>& right)
{
    // The shorter list is filled up with empty lines from Line, so the right column stays at 40
    // when the left one runs out.
    wxString out;
    const size_t rows = std::max(left.size(), right.size());
    for (size_t i = 0; i < rows; ++i)
        out << "\n\t" << Cell(Line(left, i), 40, 1) << Line(right, i);
    return out;
}

wxString LogLine(const ContactRecord& c)
{
    wxString line;
    line << "\t" << ShortDateText(c.zDate) << "   " << c.zTime.Left(5);
    const wxString call = TrimRight(c.callSign);
    // Both forms put the call at the same column and end 15 characters on: three blanks and a cell
    // of 12, or "  *" and the call within a cell of 15. The stars mark a contact that brought a
    // multiplier.
    if (TrimRight(c.nPref).empty())
        line << "   " << Cell(call, 12, 0);
    else
        line << Cell("  *" + call + "*", 15, 0);
    line << (TrimRight(c.Mode) == "CW" ? "  CW  " : "  SSB ");
    line << (Is80(c.Band) ? "  3.5   " : "   7    ");
    line << Cell(TrimRight(c.rptSent + c.nmbSent), 10, 0);
    line << Cell(TrimRight(c.rptRcvd + c.nmbRcvd), 12, 0);
    const wxString status = TrimRight(c.Status);
    if (status == "D")
        line << "*Dup*";
    else if (status == "I")
        line << "*Inv*";
    else
        line << wxString::Format("%4ld", EntryNumber(c.Points));
    return line + "\n";
}

}  // namespace

long JWScore::ContactPoints() const
{
    // The unit values agree with JWPoints, but the sum is made from the counts and not from the
    // stored Points. With 10 phone, 4 CW and 2 other stations it is 30 + 20 + 20 = 70; with 6
    // branch points Total gives 420, and with none it gives 0.
    long points = 0;
    for (const JWBandCounts& b : band)
        points += 3L * b.phone + 5L * b.cw + 10L * b.oseas;
    return points;
}

long JWScore::BranchPoints() const
{
    long points = 0;
    for (const JWBandCounts& b : band)
        points += b.phoneMults + b.cwMults;
    return points;
}

JWScore CountJWScore(const std::vector<ContactRecord>& log)
{
    JWScore s;
    for (const ContactRecord& c : log) {
        if (!Valid(c))
            continue;
        ++s.contacts;
        // Anything that is not 80 m falls into index 1, which the summary prints as 40. LogLine
        // divides the bands the same way.
        JWBandCounts& b = s.band[Is80(c.Band) ? 0 : 1];
        // Added below as 0 or 1. It is used for New Zealand stations only, so a key on any other
        // contact adds no branch point.
        const bool mult = !TrimRight(c.nPref).empty();
        // New Zealand as the points are given (arCall::IsZL of the call).
        if (!arCall(TrimRight(c.callSign)).IsZL()) {
            ++b.oseas;
        } else if (IsCW(c.Mode)) {
            ++b.cw;
            b.cwMults += mult;
        } else {
            ++b.phone;
            b.phoneMults += mult;
        }
    }
    return s;
}

std::vector<JWBranchClaim> JWBranchClaims(const std::vector<ContactRecord>& log)
{
    // Every stored key is listed, a branch outside today's list (a stored
    // 90) as well: the page names each branch point the table counts.
    std::map<int, JWBranchClaim> rows;
    for (const ContactRecord& c : log) {
        const wxString key = TrimRight(c.nPref);
        // The two digits are checked before they are turned into a number, so a blank or otherwise
        // formed nPref makes no row.
        if (!Valid(c) || key.length() < 2 || !wxIsdigit(key[0]) || !wxIsdigit(key[1]))
            continue;
        const int number = int(key[0].GetValue() - '0') * 10 + int(key[1].GetValue() - '0');
        if (number == 0)
            continue;
        // Finds the branch's row or makes an empty one; the map keeps the rows in ascending branch
        // order.
        JWBranchClaim& row = rows[number];
        row.number = number;
        // The key is cut by position: in "23CW  80 m " the branch is at 0, the mode "CW " at 2 and
        // the band " 80 m " at 5. The untrimmed nPref is read because the band comparison needs
        // its last blank. This key goes to 0 + 1, the 80 m CW column.
        const bool phone = c.nPref.Mid(2, 3) == "SSB";
        const bool on80 = c.nPref.Mid(5, 6) == " 80 m ";
        row.calls[(on80 ? 0 : 2) + (phone ? 0 : 1)] = TrimRight(c.callSign);
    }
    std::vector<JWBranchClaim> out;
    for (auto& r : rows)
        out.push_back(r.second);
    return out;
}

wxString JWLogPages(const std::vector<ContactRecord>& log, const wxString& band, const wxString& ownCall,
                    int nzBranch, const wxString& branchName, int* page)
{
    wxString out;
    const bool all = band == "All";
    const wxString station = branchName.empty()
                                 ? wxString::Format("Callsign:  %s   Home Station", ownCall)
                                 : wxString::Format("Callsign:  %s   %02d  %s", ownCall, nzBranch, branchName);
    // Starting below zero makes the first contact open a page without a form feed before it.
    int count = -5;
    int lastHour = -1;
    for (const ContactRecord& c : log) {
        if (!all && c.Band != band && TrimRight(c.Band) != TrimRight(band))
            continue;
        ++count;
        // Rows run from 6 to 59, so a page holds 54 contacts when the hour does not change. A
        // contact that would be row 60 starts the next page.
        if (count < 0 || count >= kPageLines) {
            if (count >= kPageLines)
                out << "\f";
            ++*page;
            out << wxString::Format("\n\tNZART Jock White Field Day Contest                             Page:  %d",
                                    *page)
                << "\n\t" << station << "\n\n"
                << "\tDate        Time   Call Sign    Mode  Band    Nmbr      Nmbr      Points\n"
                << "\t(UTC)       (UTC)                     (MHz)   Sent      Rcvd\n\n";
            // The heading takes up the count before 6, and the contact printed below is row 6.
            count = 6;
        }
        const int hour = EntryHour(c.zTime);
        // The first row of a page gets no empty line, even when the hour has changed. The added
        // line counts as a row, so the page ends sooner.
        if (hour != lastHour && count > 6) {
            out << "\n";
            ++count;
        }
        lastHour = hour;
        out << LogLine(c);
    }
    // Fills the last page up to row 59: after a single contact 53 line feeds follow. When no
    // contact matched, the count goes on from -5, which gives 64 line feeds, no heading and an
    // unchanged *page.
    for (++count; count < kPageLines; ++count)
        out << "\n";
    return out;
}

wxString JWEntryText(const std::vector<ContactRecord>& log, const JWEntrant& entrant)
{
    const EntrantTexts& e = entrant.texts;
    const wxString ownCall = TrimRight(e.ownCall);
    // Left empty for an entrant outside New Zealand, which makes JWLogPages print its heading
    // without a branch.
    const wxString branchName = entrant.ownInZL ? GetBranchName(entrant.nzBranch) : wxString();
    wxString t;

    // The summary page.
    t << "\t            NEW ZEALAND ASSOCIATION OF RADIO TRANSMITTERS (INC)\n\n";
    // The year comes from the earliest contact, the log being in time order; front() may not be
    // called on an empty log.
    t << wxString::Format("\t              JOCK WHITE MEMORIAL FIELD DAY CONTEST for %s\n\n\n",
                          log.empty() ? wxString() : log.front().zDate.Left(4));
    if (entrant.ownInZL)
        t << wxString::Format("\tCALLSIGN:\t%s               BRANCH:  %02d    %s\n\n", ownCall, entrant.nzBranch,
                              branchName);
    else
        t << wxString::Format("\tCALLSIGN:\t%s               (Overseas)\n\n", ownCall);
    t << "\tNAME:\t\t" << TrimRight(e.name) << "\n\n";
    t << "\tADDRESS:\t" << TrimRight(e.adrs[0]) << "\n";
    for (int i = 1; i < 4; ++i)
        t << "\t\t\t" << TrimRight(e.adrs[i]) << "\n";
    if (!TrimRight(e.email).empty())
        t << "\n\te-MAIL:\t\t" << TrimRight(e.email) << "\n";
    t << "\n\tSECTION: " << (entrant.stnLocn != 0 ? "Field Station" : "Home Station") << " - "
      << TrimRight(e.catgName) << "\n";
    t << "\n\tNZART MEMBER OPERATORS                  NON-MEMBER OPERATORS";
    if (entrant.ownInZL) {
        t << TwoColumns(Group(entrant, JWMembers), Group(entrant, JWNonMembers));
        t << "\n\n\tSENIOR OPERATOR:   " << Line(Group(entrant, JWSenior), 0);
    }

    const JWScore s = CountJWScore(log);
    t << wxString::Format("\n\n\tTotal Number.of Contacts    %d\n", s.contacts);
    t << "\n\tBAND &      NUM of    UNIT    CONTACT         BAND &    BRANCH";
    t << "\n\t MODE     CONTACTS    VALUE   POINTS           MODE     POINTS";
    for (int b = 0; b < 2; ++b) {
        const JWBandCounts& n = s.band[b];
        const char* m = b == 0 ? "80" : "40";
        t << wxString::Format("\n\t%s Phone     %3d       x 3  =  %4d           %s PH       %3d", m, n.phone,
                              3 * n.phone, m, n.phoneMults);
        t << wxString::Format("\n\t%s C W       %3d       x 5  =  %4d           %s CW       %3d", m, n.cw, 5 * n.cw,
                              m, n.cwMults);
        t << wxString::Format("\n\t%s O'seas    %3d       x10  =  %4d", m, n.oseas, 10 * n.oseas);
    }
    t << "\n";
    t << "\n\t                       Total                     Total";
    t << wxString::Format("\n\t              Contact Points  %5ld      Branch Points  %5ld", s.ContactPoints(),
                          s.BranchPoints());
    t << wxString::Format("\n\n\t               TOTAL POINTS:  %5ld", s.Total());
    t << "\n\n\tEQUIPMENT USED                          POWER OUTPUT";
    t << TwoColumns(Group(entrant, JWEquipment), Group(entrant, JWPower));
    t << "\n\n\tDeclaration:\tCERTIFIED THAT ALL FIELD DAY RULES WERE OBSERVED\n\n";
    t << "\n\tSigned1:\t\t___________________________\t" << e.today << "\n\n";
    t << "\n\tSigned2:\t\t___________________________";
    t << "\n\f\n";

    // The branch page.
    t << "\n\t               LIST OF CALLSIGNS CLAIMED AS BRANCH POINTS\n";
    t << "\n\tBRANCH                   80 PHONE      80 CW       40 PHONE      40 CW";
    t << "\n\t  No.   BRANCH NAME      CALLSIGN     CALLSIGN     CALLSIGN     CALLSIGN\n";
    // Counts the heading as 6 lines; the loop after the rows fills the page from there, so 10
    // branches are followed by 43 line feeds.
    int lines = 6;
    for (const JWBranchClaim& r : JWBranchClaims(log)) {
        // The name is cut to 24 characters so that two blanks remain before column 26. Each later
        // width is measured from the start of the row, so a call of 12 letters pushes the row to
        // 40 instead of 39, and the next cell still ends at 52.
        wxString row = Cell(wxString::Format("  %2d  %s", r.number, GetBranchName(r.number)).Left(24), 26, 0);
        row = Cell(row + r.calls[0], 39, 2);
        row = Cell(row + r.calls[1], 52, 2);
        row = Cell(row + r.calls[2], 65, 2);
        t << "\n\t" << row << r.calls[3];
        ++lines;
    }
    for (++lines; lines < kPageLines; ++lines)
        t << "\n";
    t << "\n\f\n";

    // The log pages, 80 m then 40 m.
    int page = 0;
    // The same counter goes to both calls, so the 40 m pages are numbered on from the 80 m ones.
    // JWLogPages puts no form feed before its first page, which is why one is written between the
    // two.
    t << JWLogPages(log, " 80 m ", ownCall, entrant.nzBranch, branchName, &page);
    t << "\f";
    t << JWLogPages(log, " 40 m ", ownCall, entrant.nzBranch, branchName, &page);
    return t;
}
