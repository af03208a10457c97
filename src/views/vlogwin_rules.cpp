/*
 * Builds the contents of a log list, without a window, as a model of columns and rows whose cells
 * are made on request. FillVLogList picks the columns for the contest, opens the log, walks it in
 * the chosen order and keeps the rows that pass the mode, band and day tests, then closes it. Cell
 * later works from the records held in the model, so it needs no open log. Code SL has its own
 * columns and cells; the other listed contests share eight leading columns, followed by contest
 * columns whose content kind selects the stored field.
 */
#include "views/vlogwin_rules.h"

#include <string>

#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "views/logwalk_rules.h"

using namespace logwalk;

// KeepMode looks only at the first letter of the choice, so the entries must keep different
// initials; "All" reaches its default branch, which keeps everything.
const std::vector<wxString> VLogModeEntries = {"CW", "Digital", "Phone", "All"};
const std::vector<wxString> VLogOrderEntries = {"Call", "Band", "Time"};

namespace {

using C = ContestCode;
using K = VLogContent;

const VLogColumn NameColumn100{"Name/Comment", 100, K::Name};
const VLogColumn NameColumn{"Name/Comment", 130, K::Name};

// Columns 8 and up of a contest.
std::vector<VLogColumn> ContestColumns(ContestCode code, const wxString& ownContnt)
{
    switch (code) {
    case C::RD: case C::QP: case C::HA: case C::AL:
        return {NameColumn100};
    case C::TT:
        return {{"Grp", 40, K::Group}, {"Bonus", 50, K::Bonus}, NameColumn};
    case C::JF:
        return {{"New\nState", 50, K::NewState}, NameColumn};
    case C::JM:
        return {{"Dist/\nBrng", 50, K::DistBrng}, NameColumn};
    case C::RH: case C::VU:
        return {{"A Lctr", -1, K::ALoc}, {"Dist\n/Brng", 60, K::Dist}, {"W Lctr/Cmnt", 100, K::WLoc}};
    case C::VS:
        return {{"New\nShire", 50, K::NewShire}, {"New\nZone", 50, K::NewZone}, NameColumn};
    case C::OD: case C::CX: case C::ME:
        return {{"New\nPrfx", 50, K::NewPrefix}, NameColumn};
    // The content kind names the stored field, not the heading: NewPrefix shows the first word of
    // nPref, whether the column is headed zone, oblast, state or province.
    case C::CQ: case C::JA:
        return {{"New\nZone", 50, K::NewPrefix}, {"New\nCtry", 90, K::NewCountry}, NameColumn};
    case C::UA:
        return {{"New\nOblast", 50, K::NewPrefix}, {"New\nCtry", 90, K::NewCountry}, NameColumn};
    case C::A1:
        return {{"New\nSate", 80, K::NewPrefix}, {"New\nCountry", 80, K::NewCountry}, NameColumn};
    case C::SP:
        return {{"New\nProvince", 80, K::NewPrefix}, {"New\nCountry", 80, K::NewCountry}, NameColumn};
    case C::AR:
        return {{"New\nStat/Prov", 70, K::StatProv}, NameColumn};
    case C::IA:
        return {{"Cont", 50, K::Continent}, {"New\nZone", 50, K::NewPrefix}, NameColumn};
    case C::AA:
        // The comparison ignores case, so "AS" and "as" also select the country column; any other
        // value, empty included, gives the prefix column.
        if (ownContnt.IsSameAs("As", false))
            return {{"New\nCountry", 90, K::AACountry}, NameColumn};
        return {{"New\nPrfx", 50, K::NewPrefix}, NameColumn};
    case C::JW: case C::WA:
        return {{"Mult", 50, K::Mult}, NameColumn};
    default:
        return {};
    }
}

// Goes by the code's position, so a change to the order of the contest codes can move one in or
// out of the list. SL is handled before this test is reached.
bool HasList(ContestCode code)
{
    const int i = IndexOf(code);
    return i >= 2 && i <= 27 && code != C::WT && code != C::AJ;
}

// Writes text and alignment only, leaving the colours to Shade. A call without an alignment sets
// the cell back to centred.
void Set(ViewCell& out, const wxString& text, ViewAlign align = ViewAlign::Centre)
{
    out.text = text;
    out.align = align;
}

// The stored frequency, right-aligned, when there is one; else the band.
void FreqOrBand(const LogRecord& r, ViewCell& out)
{
    if (!Blank(r.Freq))
        Set(out, Text(r.Freq), ViewAlign::Right);
    else
        Set(out, Text(r.Band));
}

// Joins report and number without adding a separator; only the right end is trimmed, so blanks
// leading the number survive: "599" and " 012 " give "599 012".
wxString Exchange(const wxString& rpt, const wxString& nmb)
{
    wxString t = rpt + nmb;
    t.Trim(true);
    return t;
}

wxString Case(const wxString& text, bool upper)
{
    return upper ? text.Upper() : text.Lower();
}

wxString WithoutTrailing(wxString t)
{
    t.Trim(true);
    return t;
}

// Many fields carry a mark in their first character, which decides whether the cell shows
// anything. A kind without a case leaves the cell as it came in.
void ContestCell(const LogRecord& r, VLogContent content, const VLogContext& ctx, ViewCell& out)
{
    switch (content) {
    case K::Name: Set(out, Trimmed(r.Name), ViewAlign::Left); break;
    case K::Group: Set(out, Trimmed(r.Contnt)); break;
    case K::Bonus: {
        // A bonus of zero or less gives an empty cell rather than a figure.
        const long bonus = Number(r.Bonus);
        Set(out, bonus > 0 ? wxString::Format("%ld", bonus) : wxString());
        break;
    }
    case K::NewState: Set(out, r.Country[0] != ' ' ? FirstWord(r.Country) : wxString()); break;
    case K::DistBrng: Set(out, Number(r.Country) != 0 ? Trimmed(r.Country) : wxString()); break;
    // Letter case carries information here: the locator is shown in capitals when Multpl starts
    // with 'Y' and in small letters otherwise. The WLoc cell does the same with nCtry.
    case K::ALoc: Set(out, "   " + Case(Trimmed(r.Contnt), r.Multpl[0] == 'Y'), ViewAlign::Left); break;
    case K::Dist:
        // For VU the text starts at the thirteenth character of Country; with twelve characters or
        // fewer the cell is empty.
        Set(out, ctx.code == C::VU ? WithoutTrailing(Text(r.Country).Mid(12)) : Trimmed(r.Country));
        break;
    case K::WLoc: {
        const wxString name = Trimmed(r.Name);
        Set(out, name.empty() ? wxString("   ") : "   " + Case(name, r.nCtry[0] == 'Y'), ViewAlign::Left);
        break;
    }
    // Shire and zone share one mark and one source: nCtry starts with either 'S' or 'Z', so a
    // contact fills at most one of the two columns, from the first word of nmbRcvd.
    case K::NewShire: Set(out, r.nCtry[0] == 'S' ? FirstWord(r.nmbRcvd) : wxString()); break;
    case K::NewZone: Set(out, r.nCtry[0] == 'Z' ? FirstWord(r.nmbRcvd) : wxString()); break;
    case K::NewPrefix: Set(out, r.nPref[0] != ' ' ? FirstWord(r.nPref) : wxString()); break;
    case K::NewCountry: {
        wxString country = r.nCtry[0] != ' ' ? Trimmed(r.Country) : wxString();
        // Only the displayed name is replaced; the record keeps its stored country.
        if (ctx.code == C::SP && country == "Russia [Antarctic]")
            country = "Antarctica";
        Set(out, country, ViewAlign::Left);
        break;
    }
    case K::StatProv:
        // With arrlLocn zero the column shows the nPref mark. Otherwise 'Y' in nCtry shows the
        // country, 'U' shows question marks, and other values leave the cell empty.
        if (ctx.arrlLocn == 0)
            Set(out, r.nPref[0] != ' ' ? FirstWord(r.nPref) : wxString());
        else if (r.nCtry[0] == 'Y')
            Set(out, Text(r.Country));
        else if (r.nCtry[0] == 'U')
            Set(out, "? ? ?");
        break;
    case K::Continent: Set(out, Text(r.Contnt)); break;
    case K::AACountry: Set(out, r.nCtry[0] == 'Y' ? Text(r.Country) : wxString()); break;
    case K::Mult: {
        const wxString key = Trimmed(r.nPref);
        if (!key.empty())
            Set(out, ctx.code == C::JW ? key.Left(2) : wxString("1"));
        break;
    }
    default: break;
    }
}

// Works by column number, so the cases must stay in step with the order of the shared columns in
// VLogColumnsFor. Column 0, the date, is written by Cell.
void CommonCell(const LogRecord& r, int col, const VLogContext& ctx, ViewCell& out)
{
    switch (col) {
    case 1: Set(out, Time5(r)); break;
    case 2: FreqOrBand(r, out); break;
    case 3: Set(out, Text(r.Mode)); break;
    case 4: Set(out, "    " + Text(r.callSign), ViewAlign::Left); break;
    case 5: {
        wxString sent = Exchange(Trimmed(r.rptSent), Text(r.nmbSent));
        // The suffix goes on after Exchange has trimmed the text. It depends on the home area,
        // which FillVLogList works out for JF alone.
        if (ctx.code == C::JF)
            sent += JFAreaSuffix(Trimmed(r.Contnt), ctx.homeArea);
        Set(out, sent);
        break;
    }
    case 6: Set(out, Exchange(Trimmed(r.rptRcvd), Text(r.nmbRcvd))); break;
    case 7:
        // JF heads this column "New Shire" instead of "Pts", so it shows the nPref mark and not
        // the points.
        if (ctx.code == C::JF)
            Set(out, r.nPref[0] != ' ' ? FirstWord(r.nPref) : wxString());
        else
            Set(out, Text(r.Points));
        break;
    default: break;
    }
}

void StationLogCell(const LogRecord& r, VLogContent content, ViewCell& out)
{
    switch (content) {
    case K::SLStart: Set(out, Time5(r)); break;
    // In an SL record nPref holds the end time, not a prefix mark, and at most nine bytes of it
    // are read.
    case K::SLEnd: Set(out, FromCp1252(r.nPref, 9)); break;
    case K::SLFreq: FreqOrBand(r, out); break;
    case K::SLMode: Set(out, Text(r.Mode)); break;
    case K::SLCall: Set(out, "    " + Text(r.callSign), ViewAlign::Left); break;
    case K::SLSent: Set(out, Text(r.rptSent)); break;
    case K::SLRcvd: Set(out, Text(r.rptRcvd)); break;
    case K::SLComment: Set(out, Text(r.Name), ViewAlign::Left); break;
    default: break;
    }
}

// Status colours: a repeat's cells red with white text, an invalid contact's
// yellow, an "E" its points cell, a "T" its time and call.
void Shade(const LogRecord& r, int col, const VLogContext& ctx, ViewCell& out)
{
    const wxChar s = StatusOf(r);
    if (s == 'D' || s == 'd') {
        if (col <= 6) {
            out.back = ViewBack::Red;
            out.whiteText = true;
        }
    } else if (s == 'I') {
        // For A1 only the received exchange, column 6, turns yellow; elsewhere columns 0 to 6 do,
        // the date cell among them.
        if (ctx.code == C::A1 ? col == 6 : col <= 6)
            out.back = ViewBack::Yellow;
    } else if (s == 'E') {
        if (col == 7)
            out.back = ViewBack::Yellow;
    } else if (s == 'T') {
        if (col == 1 || col == 4)
            out.back = ViewBack::Yellow;
    }
}

// Phone means neither 'C' nor 'D', so a record with any other mode letter is listed as phone and
// none falls outside all three groups.
bool KeepMode(wxChar letter, const LogRecord& r)
{
    const wxChar m = ModeLetter(r);
    switch (letter) {
    case 'C': return m == 'C';
    case 'P': return m != 'C' && m != 'D';
    case 'D': return m == 'D';
    default: return true;
    }
}

// Compares the whole text, unlike the mode choice; an empty or unknown choice gives time order.
ViewOrder OrderOf(const wxString& choice)
{
    if (choice == "Call")
        return ViewOrder::Call;
    if (choice == "Band")
        return ViewOrder::Band;
    return ViewOrder::Time;
}

}  // namespace

// An empty result means the contest has no list, and FillVLogList takes it that way.
std::vector<VLogColumn> VLogColumnsFor(ContestCode code, const wxString& ownContnt)
{
    if (code == C::SL)
        return {{"Date", 70}, {"Start", 60, K::SLStart}, {"End", 60, K::SLEnd}, {"Freq/\nBand", 60, K::SLFreq},
                {"Mode", 60, K::SLMode}, {"Call\nSign", 80, K::SLCall}, {"RS(T)\nSent", 60, K::SLSent},
                {"RS(T)\nRcvd", 60, K::SLRcvd}, {"Comments", 150, K::SLComment}};
    if (!HasList(code))
        return {};
    // CommonCell and Shade refer to these columns by number, so moving or inserting one here means
    // changing both.
    std::vector<VLogColumn> cols = {{"Date", 60},        {"Time", 60},       {"Freq/\nBand", 60},
                                    {"Mode", 60},        {"Call\nSign", 90}, {"Exch\nSent", 80},
                                    {"Ecvh\nRcvd", 70},  {code == C::JF ? "New\nShire" : "Pts", 50}};
    for (const VLogColumn& c : ContestColumns(code, ownContnt))
        cols.push_back(c);
    return cols;
}

// Gives the number of rows after which an unchanged date is written again. A height of 680 gives
// 630 / 21 - 4 = 26. Below 155 the result is zero or negative, which the row counter never equals,
// so only a change of date writes it.
int VLogDateInterval(int panelHeight)
{
    return (panelHeight - 50) / 21 - 4;
}

ViewCell VLogModel::Cell(int row, int col) const
{
    ViewCell out;
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
        return out;
    const ViewRow& vr = rows[size_t(row)];
    // The row's record is an index into the model's records; recNo is the number in the log and
    // must not be used here.
    const LogRecord& r = records[size_t(vr.record)];
    if (col == 0) {
        if (vr.dateShown)
            out.text = DateText(r, false);
    } else if (ctx.code == C::SL) {
        StationLogCell(r, columns[size_t(col)].content, out);
        return out;
    } else if (columns[size_t(col)].content == K::Common) {
        CommonCell(r, col, ctx, out);
    } else {
        ContestCell(r, columns[size_t(col)].content, ctx, out);
    }
    // The SL branch has already returned, but SL's date column comes through here, so this test is
    // what keeps it uncoloured.
    if (ctx.code != C::SL)
        Shade(r, col, ctx, out);
    return out;
}

wxString VLogModel::RecNoText(int row) const
{
    if (row < 0 || row >= RowCount())
        return wxString();
    return wxString(std::to_string(rows[size_t(row)].recNo));   // "%ld"
}

VLogModel FillVLogList(const VLogRequest& q)
{
    VLogModel m;
    m.ctx.code = q.code;
    m.ctx.arrlLocn = q.arrlLocn;
    m.columns = VLogColumnsFor(q.code, q.ownContnt);
    m.hasList = !m.columns.empty();
    m.colLabelHeight = q.code == C::SL ? 40 : 30;
    // Leaves before the log is opened, so a contest without a list never touches it.
    if (!m.hasList)
        return m;
    if (q.code == C::JF)
        m.ctx.homeArea = arCall(q.ownCall).GetVKAreaRaw();

    // The bands a contact must be on when the band box names them.
    std::vector<wxString> wanted;
    // When the list of wanted bands stays empty, as with "Log" and no frame band or "Selected"
    // with nothing ticked, keepBand rejects every record.
    if (q.bandChoice == "Log") {
        if (!q.frameBand.empty())
            wanted.push_back(BandKey(q.frameBand));
    } else if (q.bandChoice == "Selected") {
        const std::vector<wxString> bands = VLogCheckBands(q.code);
        // Ticks are matched to bands by position, so the check boxes must follow the order of
        // VLogCheckBands. Missing ticks count as off and surplus ones are ignored.
        for (size_t i = 0; i < bands.size() && i < q.ticked.size(); ++i)
            if (q.ticked[i])
                wanted.push_back(BandKey(bands[i]));
    }
    auto keepBand = [&](const LogRecord& r) {
        if (q.bandChoice == "All")
            return true;
        if (q.bandChoice == "HF")
            return Number(r.IBand) <= 30;
        if (q.bandChoice == "VHF+")
            return Number(r.IBand) >= 30;
        const wxString key = BandKeyOf(r);
        return std::find(wanted.begin(), wanted.end(), key) != wanted.end();
    };
    // An empty mode choice acts as "All".
    const wxChar letter = q.modeChoice.empty() ? wxChar('A') : wxChar(q.modeChoice[0]);
    const int interval = VLogDateInterval(q.panelHeight);
    const bool dayOnly = q.code == C::RH && q.rhDayOnly;

    OpenLogDB(q.folder, q.code == C::SL ? "VLogPanel::DoSLog" : "VLogPanel::DoVLog");
    // If the log did not open, the model still has its columns and hasList stays true, but there
    // are no rows.
    if (!LogTable)
        return m;
    // Must run while the log is open and before the walk, so that the rows are read after the
    // rescoring.
    if (q.code == C::TT && ViewHourlyRescan)
        ViewHourlyRescan(8, 0);
    char lastDate[sizeof(LogRecord::zDate)] = {};
    int sinceDate = 0;
    m.rows.reserve(size_t(d4recCount(LogTable)));
    WalkLog(OrderOf(q.orderChoice), m.records, [&](const LogRecord& r, long recNo, int index) {
        // A rejected record returns before the date bookkeeping, so the dates follow the listed
        // rows only.
        if (dayOnly && FromCp1252(r.zDate, sizeof r.zDate) != q.curDate)
            return;
        if (!KeepMode(letter, r) || !keepBand(r))
            return;
        ViewRow row;
        row.recNo = recNo;
        row.record = index;
        // The date is written on the first row, on a change of date, and again after interval
        // rows. With an interval of 3 and seven rows of one date, rows 0, 3 and 6 show it.
        if (m.rows.empty() || std::memcmp(lastDate, r.zDate, sizeof lastDate) != 0 || sinceDate == interval) {
            row.dateShown = true;
            std::memcpy(lastDate, r.zDate, sizeof lastDate);
            sinceDate = 0;
        }
        m.rows.push_back(row);
        ++sinceDate;
    });
    CloseLogDB();
    return m;
}

// FillVLogList compares these choices as whole text, so a new or reworded entry needs a matching
// test there; an unknown one lists nothing.
VLogBandBox VLogBandBoxFor(ContestCode code)
{
    switch (code) {
    case C::RD: case C::JM: case C::SL: return {{"All", "HF", "VHF+", "Selected"}, false};
    case C::JF: case C::ME: case C::WA: return {{"Log"}, true};
    default: return {{"All", "Selected"}, false};
    }
}

// Each pair of pointers marks the start and end of a range copied into the vector, not two band
// names. TT takes the first two bands of the table, and the default the first HFBands6Count.
std::vector<wxString> VLogCheckBands(ContestCode code)
{
    switch (code) {
    case C::RD: case C::JM: return {HFVHFBands21, HFVHFBands21 + HFVHFBands21Count};
    case C::TT: return {HFVHFBands21, HFVHFBands21 + 2};
    case C::RH: case C::VU: return {VHFBands15, VHFBands15 + VHFBands15Count};
    case C::SL: return {BandNames24, BandNames24 + BandNames24Count};
    default: return {HFVHFBands21, HFVHFBands21 + HFBands6Count};
    }
}

wxString VLogMaskDefault(ContestCode code)
{
    return code == C::TT ? "2" : "9";
}
