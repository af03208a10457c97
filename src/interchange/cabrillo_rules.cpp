/*
 * Turns contacts into the text of a Cabrillo file and reads such a file back into the log. For
 * export, CabrilloFileText picks one of two header writers, and both finish with one
 * CabrilloQsoLine per contact. The counting functions add up points and multipliers and format
 * them as choice entries. Those entries are also data: the header writers read a score or band
 * back out of their text, so wording and parsing must change together. For import,
 * ParseCabrilloImport collects the usable contact lines and RunCabrilloImport appends them through
 * the shared merge.
 */
#include "interchange/cabrillo_rules.h"

#include <cstdio>

#include "contests/entryfile_rules.h"
#include "interchange/filetext.h"
#include "interchange/logmerge.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"

// ---- Contact lines -----------------------------------------------------------------

const CabrilloLineRow& CabrilloLineRowFor(int contest)
{
    // The rows are static, so the returned reference stays valid for the whole run. The last
    // number of a row is importExchangeDigits, used only by the import: CQ exchanges are padded to
    // 2 digits, CX ones to 4, and 0 keeps the text as read.
    static const CabrilloLineRow plain;
    static const CabrilloLineRow rd{CabrilloModes::RemembranceDay, CabrilloLineEnd::Points, "", "", 0};
    static const CabrilloLineRow vs{CabrilloModes::Standard, CabrilloLineEnd::Transmitter, "Multi", "", 0};
    static const CabrilloLineRow twoTx{CabrilloModes::Standard, CabrilloLineEnd::Transmitter, "Two Tx", "", 0};
    static const CabrilloLineRow cq{CabrilloModes::Standard, CabrilloLineEnd::Transmitter, "Two Tx", "One Tx", 2};
    static const CabrilloLineRow cx{CabrilloModes::Standard, CabrilloLineEnd::Transmitter, "Two Tx", "", 4};
    switch (CodeOf(contest)) {
    case ContestCode::RD: return rd;
    case ContestCode::VS: return vs;
    case ContestCode::OD:
    case ContestCode::AR: return twoTx;
    case ContestCode::CQ: return cq;
    case ContestCode::CX: return cx;
    // National Field Day, Westlakes Cup, Athol Johnson and the other contests
    // write the plain line.
    default: return plain;
    }
}

namespace {

// The file is ASCII: other characters are written transliterated.
std::string B(const wxString& text)
{
    return AsciiText(text);
}

// The frequency column of a band label without a stored HF frequency.
std::string BandColumn(const wxString& band)
{
    // Labels are matched whole, with their padding blanks, so " 40 m" without the last blank would
    // not be found. Every column text is six characters wide, like the frequency CabrilloQsoLine
    // prints in its place.
    static const std::pair<const char*, const char*> table[] = {
        {"160 m ", "  1800"}, {" 80 m ", "  3500"}, {" 40 m ", "  7000"}, {" 20 m ", " 14000"},
        {" 15 m ", " 21000"}, {" 10 m ", " 28000"}, {"  6 m ", "    50"}, {"  2 m ", "   144"},
        {" 70 cm", "   432"}, {" 23 cm", "  1.2G"}, {" 13 cm", "  2.3G"}, {"  9 cm", "  3.4G"},
        {"  6 cm", "  5.7G"}, {"  3 cm", "   10G"}, {"1.25cm", "   24G"}, {"6.5 mm", "   47G"},
        {"  4 mm", "   75G"}, {"2.5 mm", "  119G"}, {"2.2 mm", "  142G"}, {"1.25mm", "  241G"},
    };
    for (const auto& [label, column] : table)
        if (band == label)
            return column;
    return " XXXXX";
}

std::string Left(const std::string& s, size_t n)
{
    return s.substr(0, std::min(n, s.size()));
}

// Text cut or blank-padded to n bytes, as a field holds it.
std::string Field(const wxString& text, size_t n)
{
    std::string b = Left(B(text), n);
    // After the cut the text has at most n bytes, so this only pads: "59" in a field of 3 becomes
    // "59 ".
    b.resize(n, ' ');
    return b;
}

// Unlike Field this never cuts. A text longer than n stays whole and moves the rest of the line to
// the right.
std::string PadRight(const std::string& s, size_t n)
{
    return s.size() >= n ? s : s + std::string(n - s.size(), ' ');
}

// Tells whether a mode belongs to a mode section, by its first letter. The numbers follow the
// order of the entries made by ModePoints::Sections: 0 CW and digital, 1 phone, and any other
// value takes every mode. An empty mode is in neither 0 nor 1.
bool Counts(int section, const wxString& mode)
{
    const wxChar m = mode.empty() ? wxChar(' ') : wxChar(mode[0]);
    switch (section) {
    case 0: return m == 'C' || m == 'D';
    case 1: return m == 'S' || m == 'F' || m == 'A';
    default: return true;
    }
}

}  // namespace

// Builds the line from left to right in fixed columns. The contest's row decides the mode words
// and what follows the received exchange, and the line is returned without a line break.
std::string CabrilloQsoLine(const ContactRecord& c, const CabrilloLineSetup& s)
{
    const CabrilloLineRow& row = CabrilloLineRowFor(s.contest);
    std::string line = "QSO:";
    wxString freq = c.Freq;
    freq.Trim(true).Trim(false);
    long khz = 0;
    // Only a whole number of kHz from 1 to 29999 is printed as it is, so "14025" gives " 14025".
    // An empty, non-numeric or higher value such as "144100" falls back to the band label, where "
    // 2 m " gives "   144".
    if (!freq.empty() && freq.ToLong(&khz) && khz > 0 && khz < 30000) {
        char col[32];
        std::snprintf(col, sizeof col, "%6ld", khz);
        line += Left(col, 6);
    } else {
        line += BandColumn(c.Band);
    }
    const wxChar m = c.Mode.empty() ? wxChar(' ') : wxChar(c.Mode[0]);
    const bool rd = row.modes == CabrilloModes::RemembranceDay;
    // Remembrance Day has only CW and PH, so digital becomes CW and FM becomes PH there. In both
    // sets a mode starting with another letter, or an empty one, is written as PH.
    const char* mode = m == 'C' ? "CW" : m == 'D' ? (rd ? "CW" : "RY") : m == 'F' ? (rd ? "PH" : "FM") : "PH";
    line += std::string(" ") + mode;
    // Field pads to full length first, because substr throws when it starts past the end. An empty
    // date thus gives blanks between the hyphens.
    const std::string date = Field(c.zDate, 8);
    line += " " + date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
    const std::string time = Field(c.zTime, 9);
    // Position 2 holds the colon and is skipped: "05:37:00" gives "0537".
    line += " " + time.substr(0, 2) + time.substr(3, 2);
    line += " " + PadRight(B(TrimRight(s.ownCall)), 13);
    line += " " + Field(c.rptSent, 3);
    line += " " + Field(c.nmbSent, 6);
    // The call is cut to 12 and padded to 13, so at least one blank of its own follows it.
    line += " " + PadRight(Field(c.callSign, 12), 13);
    line += " " + Field(c.rptRcvd, 3);
    if (row.end == CabrilloLineEnd::Points) {
        line += " " + Field(c.nmbRcvd, 4);
        // A negative section writes the points of every contact. Otherwise contacts outside the
        // section keep their line but end after the exchange.
        if (s.modeSection < 0 || Counts(s.modeSection, c.Mode)) {
            wxString points = c.Points;
            points.Trim(true).Trim(false);
            // Right-aligns the points in six columns, "3" becoming five blanks and "3". The min
            // keeps the unsigned subtraction from wrapping round when the text is longer than six.
            line += PadRight(std::string(6 - std::min<size_t>(6, B(points).size()), ' ') + Left(B(points), 6), 2);
        }
        return line;
    }
    line += " " + Field(c.nmbRcvd, 6);
    // The second word is tested only when it is not empty, because Contains is true for an empty
    // text and would mark every category.
    const bool transmitter = row.end == CabrilloLineEnd::Transmitter &&
                             (s.catgName.Contains(row.transmitterWord) ||
                              (*row.transmitterWord2 && s.catgName.Contains(row.transmitterWord2)));
    if (transmitter) {
        // A blank or empty K is written as 0 and "1" as 1. With any other value the line ends
        // after the exchange.
        if (c.K == " " || c.K.empty())
            line += " 0";
        else if (c.K == "1")
            line += " 1";
    }
    return line;
}

// ---- The file ---------------------------------------------------------------------

wxString CabrilloFileName(const wxString& ownCall, int contest)
{
    // Only ASCII letters and digits before the first "/" are kept, so "QQ0QQQ/P" gives
    // "QQ0QQQ.LOG". When nothing is left the result is empty, without an extension, and the caller
    // can test for that.
    wxString name;
    for (wxUniChar c : TrimRight(ownCall.BeforeFirst('/'))) {
        const auto v = c.GetValue();
        if ((v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z') || (v >= '0' && v <= '9'))
            name += c;
    }
    if (name.empty())
        return name;
    return name + (CodeOf(contest) == ContestCode::SP ? ".CBR" : ".LOG");
}

bool CabrilloVersion2(int contest)
{
    return CodeIn(contest, {ContestCode::VS, ContestCode::SP});
}

namespace {

// Unknown is a value put after a tag, while UnknownCategory is a complete line with its own tag
// and is added as it stands.
const char* const Unknown = "*** Unknown ***";
const char* const UnknownCategory = "CATEGORY: SINGLE-OP   *** Unknown ***";

wxString PowerWord(const wxString& power)
{
    if (power.Contains("High"))
        return "HIGH";
    if (power.Contains("Low"))
        return "LOW";
    if (power.Contains("QRP"))
        return "QRP";
    return "???";
}

// The whole number after the first "-" of a choice entry.
long ScoreOf(const wxString& entry)
{
    // " SSB - 120" gives 120. An entry without "-" gives 0, and a label with a "-" of its own
    // before the score would break the reading.
    wxString after = entry.AfterFirst('-');
    after.Trim(false).Trim(true);
    long v = 0;
    after.ToLong(&v);
    return v;
}

struct Lines {
    std::string text;
    // Every header line passes through here, which makes it ASCII and ends it. Contact lines are
    // already bytes and are appended to text directly.
    void add(const wxString& line) { text += B(line) + "\n"; }
};

// The setup is the same for all contacts, so it is filled once. The contacts are written in the
// order given, with no sorting here.
void ContactLines(Lines& out, const CabrilloEntry& e, const std::vector<ContactRecord>& contacts)
{
    CabrilloLineSetup s;
    s.contest = e.contest;
    s.ownCall = e.ownCall;
    s.catgName = e.catgName;
    s.modeSection = e.modeSection;
    for (const ContactRecord& c : contacts)
        out.text += CabrilloQsoLine(c, s) + "\n";
}

// Writes the version 3 header, the contacts and the end line. The contest code decides for each
// tag whether it appears and which entry field fills it, so a newly supported contest has to be
// added to each of the tests below. claimed may be null.
std::string Version3(const CabrilloEntry& e, const std::vector<ContactRecord>& contacts, int* claimed)
{
    const ContestCode code = CodeOf(e.contest);
    const wxString& catg = e.catgName;
    // The category's wording is the only source for these flags, so a renamed category changes the
    // header lines that depend on them.
    const bool single = catg.Contains("Single");
    const bool multi = catg.Contains("Multi");
    const bool oneTx = catg.Contains("One Tx");
    const bool twoTx = catg.Contains("Two Tx");
    const wxString cwSsb = e.cwContest ? "CW" : "SSB";
    const wxString word = PowerWord(e.power);
    auto in = [code](std::initializer_list<ContestCode> codes) {
        for (ContestCode c : codes)
            if (c == code)
                return true;
        return false;
    };
    using C = ContestCode;
    Lines out;
    out.add("START-OF-LOG: 3.0");
    out.add("ARRL-SECTION: " + e.arrlSection.Upper());
    switch (code) {
    case C::RD: out.add("CONTEST: REMEMBRANCE DAY"); break;
    case C::OD: out.add("CONTEST: OCEANIA-DX-" + cwSsb); break;
    case C::CQ: out.add("CONTEST: CQ-WW-" + cwSsb); break;
    case C::CX: out.add("CONTEST: CQ-WPX-" + cwSsb); break;
    case C::AR: out.add("CONTEST: ARRL-DX-" + cwSsb); break;
    case C::A1: out.add("CONTEST: ARRL-10"); break;
    case C::IA: out.add("CONTEST: IARU-HF"); break;
    case C::JA: out.add("CONTEST: JIDX-" + cwSsb); break;
    case C::UA: out.add("CONTEST: RDXC"); break;
    default: out.add(wxString("CONTEST: ") + Unknown); break;
    }
    out.add("CALLSIGN: " + e.ownCall);

    // In the first group everything that is not "Single" counts as multi-operator. In A1 and IA an
    // assisted entry is also written as MULTI-OP, and it still gets its ASSISTED line further
    // down.
    if (in({C::RD, C::OD, C::CQ, C::CX, C::AR}))
        out.add(single ? "CATEGORY-OPERATOR: SINGLE-OP" : "CATEGORY-OPERATOR: MULTI-OP");
    else if (in({C::A1, C::IA}))
        out.add(multi || e.assisted ? "CATEGORY-OPERATOR: MULTI-OP" : "CATEGORY-OPERATOR: SINGLE-OP");
    else if (in({C::JA, C::UA}))
        out.add("CATEGORY-OPERATOR: SINGLE-OP");
    else
        out.add(UnknownCategory);

    const arCall own(e.ownCall);
    out.add(own.IsMobile() ? "CATEGORY-STATION: MOBILE"
                           : own.HasPortPref() ? "CATEGORY-STATION: PORTABLE" : "CATEGORY-STATION: FIXED");

    // Remembrance Day takes its power from the QRP box and ignores the power text. In OD, CQ, CX
    // and AR the text counts only for the smaller categories, and the others are written as HIGH.
    if (code == C::RD)
        out.add(single && e.qrpChecked ? "CATEGORY-POWER: QRP" : "CATEGORY-POWER: HIGH");
    else if (code == C::OD)
        out.add("CATEGORY-POWER: " + (single ? word : wxString("HIGH")));
    else if (in({C::CQ, C::CX, C::AR}))
        out.add("CATEGORY-POWER: " + (single || oneTx ? word : wxString("HIGH")));
    else if (in({C::A1, C::IA, C::JA, C::UA}))
        out.add("CATEGORY-POWER: " + word);
    else
        out.add(wxString("CATEGORY-POWER:   ") + Unknown);

    // The chosen mode section counts only for a single operator. All other Remembrance Day entries
    // stay MIXED.
    if (code == C::RD) {
        wxString mode = "MIXED";
        if (single && e.modeSectionText.Contains("CW"))
            mode = "CW";
        else if (single && e.modeSectionText.Contains("SSB"))
            mode = "SSB";
        out.add("CATEGORY-MODE: " + mode);
    } else if (in({C::OD, C::CQ, C::CX, C::AR, C::JA})) {
        out.add("CATEGORY-MODE: " + cwSsb);
    } else if (in({C::A1, C::IA, C::UA})) {
        const wxString m = TrimRight(e.contestMode);
        out.add("CATEGORY-MODE: " + (m == "MIX" ? wxString("MIXED") : m));
    } else {
        out.add(wxString("CATEGORY-MODE: ") + Unknown);
    }

    // Indexed by bandEntry. A value outside 0 to 6, such as -1 for no selection, is written as
    // ALL.
    static const char* const bandWords[] = {"160M", "80M", "40M", "20M", "15M", "10M", "ALL"};
    if (in({C::RD, C::IA}))
        out.add("CATEGORY-BAND: ALL");
    else if (in({C::OD, C::CQ, C::CX, C::AR, C::JA, C::UA}))
        out.add(wxString("CATEGORY-BAND: ") + bandWords[e.bandEntry >= 0 && e.bandEntry <= 6 ? e.bandEntry : 6]);
    else if (code == C::A1)
        out.add("CATEGORY-BAND: 10M");
    else
        out.add(UnknownCategory);

    // In a Remembrance Day multi-operator entry qrpChecked has a second meaning: it selects
    // UNLIMITED instead of ONE, while the power line above stays HIGH.
    if (code == C::RD) {
        if (multi)
            out.add(e.qrpChecked ? "CATEGORY-TRANSMITTER: UNLIMITED" : "CATEGORY-TRANSMITTER: ONE");
    } else if (in({C::OD, C::CQ, C::CX, C::AR})) {
        out.add(single || oneTx ? "CATEGORY-TRANSMITTER: ONE"
                                : twoTx ? "CATEGORY-TRANSMITTER: TWO" : "CATEGORY-TRANSMITTER: UNLIMITED");
    } else if (in({C::A1, C::IA, C::JA, C::UA})) {
        out.add("CATEGORY-TRANSMITTER: ONE");
    } else {
        out.add(UnknownCategory);
    }
    // Tribander is tested first and wins when both are set. With neither, the tag is written
    // without a value.
    if (in({C::CQ, C::CX, C::AR}))
        out.add(e.tribander ? "CATEGORY-OVERLAY: TB-WIRES" : e.rookie ? "CATEGORY-OVERLAY: ROOKIE" : "CATEGORY-OVERLAY:");
    if (in({C::CQ, C::CX, C::AR, C::A1, C::IA}))
        out.add(e.assisted ? "CATEGORY-ASSISTED: ASSISTED" : "CATEGORY-ASSISTED: NON-ASSISTED");

    // A Remembrance Day single operator claims the score of the chosen mode section, not the
    // total. The same figure goes to the caller and into the file.
    const long score = code == C::RD && single ? ScoreOf(e.modeSectionText) : long(e.claimedScore);
    if (claimed)
        *claimed = int(score);
    out.add(wxString::Format("CLAIMED-SCORE: %ld", score));
    out.add("CLUB: " + e.clubName);
    out.add("OPERATORS: " + (e.multiOp == 0 ? e.ownCall : e.operators.Upper()));
    out.add("NAME: " + e.name);
    for (const wxString& a : e.address)
        out.add("ADDRESS: " + a);
    out.add("CREATED-BY: QQ0QQQ " + e.programTitle);
    if (code == C::CX && e.rookie)
        out.add("SOAPBOX: Date first licensed: " + e.firstLicDate.Left(24));
    if (code == C::CQ && word != "HIGH")
        out.add("SOAPBOX: Actual TX Power: " + e.actualTxPower.Left(24));
    for (const wxString& s : e.soapbox)
        out.add("SOAPBOX: " + s);
    ContactLines(out, e, contacts);
    out.add("END-OF-LOG:");
    return out.text;
}

// Writes the version 2 file, where one CATEGORY line takes the place of the separate tags and
// OPERATORS comes after the addresses. A non-null claimed receives the score written.
std::string Version2(const CabrilloEntry& e, const std::vector<ContactRecord>& contacts, int* claimed)
{
    const bool vs = CodeOf(e.contest) == ContestCode::VS;
    const wxString& c = e.catgName;
    long score = e.claimedScore;
    Lines out;
    out.add("START-OF-LOG: 2.0");
    out.add("ARRL-SECTION: " + e.arrlSection.Upper());
    out.add("CALLSIGN: " + e.ownCall);
    out.add(vs ? "CONTEST: VK SHIRES" : "CONTEST: SPDXContest");
    if (vs) {
        // A station outside VK gets the DX line whatever its category says. Inside VK a non-zero
        // stnLocn is tested before "Fndtn", so a foundation station with it set is written as
        // ROVER.
        if (e.ownInVK == 0) {
            out.add("CATEGORY: DX SINGLE-OP ALL");
        } else {
            if (c.Contains("Single") && e.stnLocn != 0)
                out.add("CATEGORY: VK SINGLE-OP ALL ROVER");
            else if (c.Contains("Single") && c.Contains("Fndtn"))
                out.add("CATEGORY: VK SINGLE-OP ALL FOUNDATION");
            else if (c.Contains("Single"))
                out.add("CATEGORY: VK SINGLE-OP ALL");
            if (c.Contains("Multi") && e.stnLocn != 0)
                out.add("CATEGORY: VK MULTI-TWO ALL ROVER");
            else if (c.Contains("Multi"))
                out.add("CATEGORY: VK MULTI-TWO ALL");
        }
    } else {
        const wxString& m = e.contestMode;
        const wxString& p = e.power;
        const bool all = c.Contains("All Bands");
        // Takes the band number out of an entry made by BandEntries: from "Single Band:  20 m  -
        // 480" this leaves "20", which gives "SOSB 20M PHONE".
        const wxString band = e.bandEntryText.AfterFirst(':').Trim(false).BeforeFirst(' ');
        wxString text;
        // The order of the tests matters: several operators override mode and bands, MIX comes
        // before SSB, and whatever remains is taken as CW.
        if (e.multiOp != 0)
            text = "MOAB MIXED";
        else if (m.Contains("MIX") && all)
            text = "SOAB MIXED " + wxString(p.Contains("High") ? "HP" : p.Contains("Low") ? "LP" : "QRP");
        else if (m.Contains("MIX"))
            text = "SOTB MIXED";
        else if (m.Contains("SSB") && all)
            text = p.Contains("High") ? "SOAB PHONE HP" : "SOAB PHONE LP";
        else if (m.Contains("SSB")) {
            text = "SOSB " + band + "M PHONE";
            score = ScoreOf(e.bandEntryText);
        } else if (all)
            text = p.Contains("High") ? "SOAB CW HP" : "SOAB CW LP";
        else
            text = "SOSB " + band + "M CW";
        out.add("CATEGORY: " + text);
    }
    if (claimed)
        *claimed = int(score);
    out.add(wxString::Format("CLAIMED-SCORE: %ld", score));
    out.add("CLUB: " + e.clubName);
    out.add("CREATED-BY: QQ0QQQ " + e.programTitle);
    out.add("NAME: " + e.name);
    for (const wxString& a : e.address)
        out.add("ADDRESS: " + a);
    // A VK Shires "Multi" category lists the operators even when multiOp is 0. Otherwise multiOp 0
    // puts the own call here.
    out.add("OPERATORS: " + (e.multiOp == 0 && !(vs && c.Contains("Multi")) ? e.ownCall : e.operators.Upper()));
    for (const wxString& s : e.soapbox)
        out.add("SOAPBOX: " + s);
    ContactLines(out, e, contacts);
    out.add("END-OF-LOG:");
    return out.text;
}

}  // namespace

std::string CabrilloFileText(const CabrilloEntry& e, const std::vector<ContactRecord>& contacts, int* claimed)
{
    return CabrilloVersion2(e.contest) ? Version2(e, contacts, claimed) : Version3(e, contacts, claimed);
}

// ---- The dialog's entries --------------------------------------------------------------

namespace {

// One contact's points and multipliers added to its band's and the log's.
void AddBandScore(CabrilloBandScores& r, const CabrilloMultSetup& s, const ContactRecord& c)
{
    // A contact on a band outside HFBands6 is left out altogether, from the totals too, so the
    // totals are always the sums of the band figures.
    int band = -1;
    for (int i = 0; i < HFBands6Count; ++i)
        if (c.Band == HFBands6[i])
            band = i;
    if (band < 0)
        return;
    long points = 0;
    // Trim changes the string it is called on, so it works on a copy of the contact's text. Blank
    // points count as 0.
    wxString(c.Points).Trim(true).Trim(false).ToLong(&points);
    // The two tests differ for a text with a leading blank: " 4" sets pref but not prefFirst.
    const bool pref = !TrimRight(c.nPref).empty();
    const bool prefFirst = !c.nPref.empty() && c.nPref[0] != ' ';
    const bool ctry = c.nCtry == "Y";
    long mults = 0;
    // Which marks count as multipliers depends on the contest and, in JA, AR and SP, also on the
    // own location. A CQ contact with nPref filled and nCtry "Y" adds 2. Contests not named here
    // add none, so their products in BandEntries are 0.
    switch (CodeOf(s.contest)) {
    case ContestCode::OD:
    case ContestCode::CX: mults = prefFirst ? 1 : 0; break;
    case ContestCode::CQ:
    case ContestCode::UA: mults = (pref ? 1 : 0) + (ctry ? 1 : 0); break;
    case ContestCode::JA: mults = (s.ownInJA && ctry ? 1 : 0) + (pref ? 1 : 0); break;
    case ContestCode::AR: mults = s.arrlLocn ? (ctry ? 1 : 0) : (pref ? 1 : 0); break;
    case ContestCode::SP: mults = s.ownInSP ? (ctry ? 1 : 0) : (pref ? 1 : 0); break;
    default: break;
    }
    r.points[band] += points;
    r.mults[band] += mults;
    r.totalPoints += points;
    r.totalMults += mults;
}

// The points of the CW and digital contacts and of the phone ones.
struct ModePoints {
    long cw = 0, phone = 0;
    // Modes are compared as whole stored labels, including the blank in "CW ". A mode not named
    // here adds to neither sum, and so not to MIX either.
    void Add(const ContactRecord& c)
    {
        long points = 0;
        wxString(c.Points).Trim(true).Trim(false).ToLong(&points);
        if (c.Mode == "CW " || c.Mode == "DIG")
            cw += points;
        else if (c.Mode == "SSB" || c.Mode == "AM " || c.Mode == "FM ")
            phone += points;
    }
    ModeSections Sections() const
    {
        ModeSections m;
        // The positions 0, 1 and 2 are the section numbers Counts expects, and ScoreOf reads the
        // figure after the "-".
        m.entries = {wxString::Format(" %s  - %ld", "CW ", cw), wxString::Format(" %s - %ld", "SSB", phone),
                     wxString::Format(" %s  - %ld", "MIX", cw + phone)};
        // When only one side has points the section is chosen and fixed. With points on both sides
        // or on neither, the defaults of ModeSections stay.
        if (cw > 0 && phone == 0) {
            m.chosen = 0;
            m.fixed = true;
        } else if (phone > 0 && cw == 0) {
            m.chosen = 1;
            m.fixed = true;
        }
        return m;
    }
};

}  // namespace

CabrilloBandScores CountBandScores(const std::vector<ContactRecord>& contacts, const CabrilloMultSetup& s)
{
    CabrilloBandScores r;
    for (const ContactRecord& c : contacts)
        AddBandScore(r, s, c);
    return r;
}

std::vector<wxString> BandEntries(const CabrilloBandScores& s, int contest)
{
    std::vector<wxString> out;
    // A band's score is its points times its multipliers: 40 points and 12 multipliers are shown
    // as 480.
    for (int i = 0; i < HFBands6Count; ++i)
        out.push_back(wxString::Format("Single Band: %s - %ld", HFBands6[i], s.points[i] * s.mults[i]));
    // The all-band score multiplies the two totals and is not the sum of the band scores: 10
    // points with 2 multipliers and 20 with 3 give 30 * 5 = 150, not 80.
    if (CodeOf(contest) != ContestCode::SP)
        out.push_back(wxString::Format("All Bands:%s - %ld", " ", s.totalMults * s.totalPoints));
    return out;
}

int InitialBandEntry(const CabrilloBandScores& s, int contest, const wxString& catgName)
{
    // Outside SP this is the index that Version3 writes as ALL.
    const int allBands = CodeOf(contest) == ContestCode::SP ? 0 : 6;
    if (catgName.Contains("Multi") || catgName.Contains("All Bands"))
        return allBands;
    int best = -1;
    long bestScore = 0;
    // Only a strictly higher score replaces the best, so the earlier band wins a tie. When no band
    // scores above 0 the all-bands entry is returned.
    for (int i = 0; i < HFBands6Count; ++i)
        if (s.points[i] * s.mults[i] > bestScore) {
            bestScore = s.points[i] * s.mults[i];
            best = i;
        }
    return best >= 0 ? best : allBands;
}

ModeSections CountModeSections(const std::vector<ContactRecord>& contacts)
{
    ModePoints p;
    for (const ContactRecord& c : contacts)
        p.Add(c);
    return p.Sections();
}

bool CountCabrilloLog(const wxString& folder, const wxString& label, const CabrilloMultSetup& s,
                      CabrilloLogCounts* out)
{
    CabrilloBandScores bands;
    ModePoints modes;
    // One pass over the log feeds both tallies. The mask has to name every field that AddBandScore
    // and ModePoints read, so a tally that uses another field needs its flag added here.
    const bool read = ForEachLogContact(folder, label, CfBand | CfMode | CfPoints | CfNPref | CfNCtry,
                                        [&](const ContactRecord& c) {
                                            AddBandScore(bands, s, c);
                                            modes.Add(c);
                                        });
    // The counts are stored even when the reading failed, so the caller must look at the return
    // value before using them.
    out->bands = bands;
    out->modes = modes.Sections();
    return read;
}

// ---- Import ---------------------------------------------------------------------------

namespace {

// Splits at blanks only, and a run of blanks counts as one separator, so the column widths of the
// file do not matter.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> w;
    size_t at = 0;
    while (at < line.size()) {
        const size_t b = line.find_first_not_of(' ', at);
        if (b == std::string::npos)
            break;
        size_t e = line.find(' ', b);
        if (e == std::string::npos)
            e = line.size();
        w.push_back(line.substr(b, e - b));
        at = e;
    }
    return w;
}

// An empty text is not a number here, and neither is one with a sign, a blank or a point.
bool Digits(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Compares from the highest limit down, so a frequency between two bands takes the lower one:
// 14025 gives " 20 m " and 5000 gives " 80 m ". Anything under 1800 has no band, including the 50
// that the export writes for 6 m.
wxString BandOfKHz(long f)
{
    if (f >= 28000) return " 10 m ";
    if (f >= 21000) return " 15 m ";
    if (f >= 14000) return " 20 m ";
    if (f >= 7000) return " 40 m ";
    if (f >= 3500) return " 80 m ";
    if (f >= 1800) return "160 m ";
    return " ?? m ";
}

wxString Exchange(const std::string& word, int digits)
{
    // With no digit count the word is kept as text, leading zeros and letters included.
    if (digits <= 0)
        return FromCp1252(word.data(), word.size());
    long n = 0;
    size_t i = 0;
    // Skips to the first digit and reads at most nine, which fit a 32-bit long. The count is a
    // minimum width: with 2, "A5" becomes "05", "123" stays "123", and a word without digits
    // becomes "00".
    while (i < word.size() && (word[i] < '0' || word[i] > '9'))
        ++i;
    for (size_t k = 0; i < word.size() && word[i] >= '0' && word[i] <= '9' && k < 9; ++i, ++k)
        n = n * 10 + (word[i] - '0');
    return wxString::Format("%.*ld", digits, n);
}

}  // namespace

CabrilloParse ParseCabrilloImport(const std::string& bytes, int contest)
{
    CabrilloParse p;
    const int digits = CabrilloLineRowFor(contest).importExchangeDigits;
    for (const std::string& raw : SplitLines(bytes)) {
        // Every other line is skipped, so the header is not checked against the contest. qsoLines
        // also counts the lines rejected below.
        if (raw.compare(0, 4, "QSO:") != 0)
            continue;
        ++p.qsoLines;
        std::vector<std::string> w = Words(StripControls(raw));
        // Words that are not there become empty, so the indexes up to 10 are valid on a short
        // line. Further words, such as the transmitter number, are not read.
        w.resize(std::max<size_t>(w.size(), 11));
        // The references may only be taken after the resize, which can move the elements.
        const std::string& date = w[3];
        const std::string& time = w[4];
        // The lengths are tested first so that the indexing and substr calls stay in range.
        // Comparing the hour and minute as text works because Digits has already accepted them as
        // two digits each: "24" is above "23".
        if (date.size() != 10 || date[4] != '-' || date[7] != '-' ||
            !Digits(date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2)) ||
            date4long((date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2)).c_str()) <= 0 ||
            time.size() != 4 || !Digits(time) || time.substr(0, 2) > "23" || time.substr(2, 2) > "59") {
            ++p.rejected;
            continue;
        }
        // A call sign is ASCII, as the file is.
        if (!IsAsciiBytes(w[8])) {
            ++p.rejected;
            continue;
        }
        ContactRecord r;
        long f = 0;
        // Reads the leading digits only, at most nine so that f cannot overflow. "1.2G" gives 1
        // and " XXXXX" gives 0, and both end up without a known band.
        for (size_t i = 0; i < w[1].size() && i < 9 && w[1][i] >= '0' && w[1][i] <= '9'; ++i)
            f = f * 10 + (w[1][i] - '0');
        r.Freq = ImportedFreq(f);
        r.Band = BandOfKHz(f);
        r.IBand = BandToMHz(r.Band);
        // PH and CW become the log's three-character labels. Other words, such as RY or FM, are
        // taken over as they are.
        r.Mode = w[2] == "PH" ? wxString("SSB") : w[2] == "CW" ? wxString("CW ") : FromCp1252(w[2].data(), w[2].size());
        r.zDate = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
        // The file has no seconds, so "0537" is stored as "05:37:00".
        r.zTime = time.substr(0, 2) + ":" + time.substr(2, 2) + ":00";
        // Word 5, the sending station's own call, is not stored. The sent report and exchange
        // follow it, then the other station's call, report and exchange.
        r.rptSent = FromCp1252(w[6].data(), w[6].size());
        r.nmbSent = Exchange(w[7], digits);
        r.callSign = FromCp1252(w[8].data(), w[8].size());
        r.baseSign = r.callSign.BeforeFirst('/');
        r.rptRcvd = FromCp1252(w[9].data(), w[9].size());
        r.nmbRcvd = Exchange(w[10], digits);
        p.contacts.push_back(std::move(r));
    }
    return p;
}

CabrilloImportOutcome RunCabrilloImport(const wxString& folder, int contest, const CabrilloParse& p, long now)
{
    CabrilloImportOutcome out;
    // Asks for a plain append with no rescoring. The lines rejected by the parser are not part of
    // the request and show up only in the summary, which stays empty when the merge fails.
    MergeRequest rq;
    rq.folder = folder;
    rq.label = "CabrilloImport::OnImportFile";
    rq.contest = contest;
    rq.kind = MergeKind::Append;
    rq.rescore = false;
    rq.now = now;
    out.merge = MergeContacts(rq, p.contacts);
    if (out.merge.ok)
        out.summary = wxString::Format("Contact lines in file: %d\n\nAppended: %d   Rejected: %d", p.qsoLines,
                                       out.merge.added, p.rejected);
    return out;
}
