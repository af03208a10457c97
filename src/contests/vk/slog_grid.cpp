#include "contests/vk/slog_grid.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <string_view>
#include <unordered_set>

#include "contests/vk/light_grid.h"
#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

namespace {

const char* const kLabel = "LgngPanel::DisplayLog";

wxString DashedDate(const wxString& zDate)
{
    const wxString d = TrimRight(zDate);
    return wxString::Format("%s-%s-%s", d.Left(4), d.Mid(4, 2), d.Mid(6, 2));
}

// A text without its last n characters.
wxString Cut(const wxString& text, size_t n)
{
    return text.length() > n ? text.Left(text.length() - n) : wxString();
}

SLShade ShadeOf(const wxString& mode)
{
    switch (mode.empty() ? ' ' : char(mode[0].GetValue())) {
    case 'C': return SLShade::Cyan;
    case 'F': return SLShade::LightGreen;
    case 'D': return SLShade::LightBlue;
    default: return SLShade::Plain;
    }
}

int BandIndexIn(const wxString* bands, int count, const wxString& band)
{
    for (int i = 0; i < count; ++i)
        if (bands[i] == band)
            return i;
    return -1;
}

// What the walk counts a record by: in the range, the band's index in the
// range's table (or -1), on the band shown, valid (no status), the mode's
// first letter.
struct Counted {
    bool inRange = false;
    int band = -1;
    bool onBand = false;
    bool valid = false;
    char mode = ' ';
};

// The date display state: the date of the previous cell and the cells since
// the date was last written.
struct DateRun {
    wxString last;
    int since = 0;
};

}  // namespace

const wxString* SLRangeBands(bool hfRange, int* count)
{
    *count = hfRange ? HFBands9Count : VHFBands15Count;
    return hfRange ? HFBands9 : VHFBands15;
}

SLGridResult ComputeSLGrid(const SLGridInput& in, const wxString& mode)
{
    SLGridResult r;
    const arCall typed(in.call);
    r.callTyped = !typed.IsEmpty();
    r.typedPlain = typed.GetPlainSign();
    const wxString typedBase = StationKey(typed.GetBaseSign());
    int nBands = 0;
    const wxString* bands = SLRangeBands(in.hfRange, &nBands);
    const wxString m = mode == "AM " ? wxString("SSB") : mode;
    r.entryCode = m == "CW " ? 1 : m == "FM " ? 3 : m == "DIG" ? 4 : 2;

    OpenLogDB(in.folder, kLabel);
    if (!LogTable)
        return r;
    int rc;
    if (r.callTyped) {
        const std::string seek = ToTableBytes(typedBase);
        d4tagSelect(LogTable, TagBSignT.handle());
        rc = d4seekN(LogTable, seek.data(), int(seek.size()));
        if (rc == r4after)
            rc = r4success;
    } else {
        d4tagSelect(LogTable, (in.orderByCall ? TagCSignT : TagTime).handle());
        rc = d4top(LogTable);
    }
    DateRun run;
    int others = 0;
    FieldMemo<bool> inRange, valid;
    FieldMemo<std::pair<int, bool>> bandOf;
    FieldMemo<char> modeOf;
    const int rows = in.rows > 0 ? in.rows : 1;
    for (; rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        // With a typed call the station's run of records is read whole.
        // Without one the whole log is walked: a record is counted by the
        // bytes of its fields, each distinct field decoded once, and a
        // record that gets a cell has the fields of its cell read.
        ContactRecord c;
        Counted k;
        if (r.callTyped) {
            c = ReadContact();
            k.inRange = in.hfRange ? SLInHFRange(c.IBand) : SLInVHFRange(c.IBand);
            k.band = BandIndexIn(bands, nBands, c.Band);
            k.onBand = c.Band == in.band;
            k.valid = TrimRight(c.Status).empty();
            k.mode = c.Mode.empty() ? ' ' : char(c.Mode[0].GetValue());
        } else {
            k.inRange = inRange.Of(FldIBand, [&](const wxString& t) {
                return in.hfRange ? SLInHFRange(t) : SLInVHFRange(t);
            });
            const std::pair<int, bool>& band = bandOf.Of(FldBand, [&](const wxString& t) {
                return std::make_pair(BandIndexIn(bands, nBands, t), t == in.band);
            });
            k.band = band.first;
            k.onBand = band.second;
            k.valid = valid.Of(FldStatus, [](const wxString& t) { return TrimRight(t).empty(); });
            k.mode = modeOf.Of(FldMode, [](const wxString& t) { return t.empty() ? ' ' : char(t[0].GetValue()); });
        }
        const wxString base = r.callTyped ? StationKey(arCall(c.callSign).GetBaseSign()) : wxString();
        if (!in.keep && r.callTyped && base == typedBase) {
            SLOther o;
            o.recNo = d4recNo(LogTable);
            o.band = c.Band;
            o.date = DashedDate(c.zDate);
            o.start = Cut(c.zTime, 4);
            o.mode = c.Mode;
            o.comment = c.Name.StartsWith(" ") ? wxString() : TrimRight(c.Name);
            o.count = ++others;
            r.others.push_back(o);
        }
        if (!k.inRange)
            continue;
        if (r.callTyped && !base.StartsWith(typedBase))
            break;
        const int b = k.band;
        if (k.valid) {
            ++r.rangeContacts;
            if (b >= 0) {
                if (k.onBand)
                    ++r.bandContacts;
                switch (k.mode) {
                case 'C': ++r.cw[b]; break;
                case 'F': ++r.fm[b]; break;
                case 'D': ++r.dig[b]; break;
                default: ++r.ssb[b]; break;
                }
            }
        }
        if (!k.onBand)
            continue;
        const ContactRecord full = r.callTyped ? c
                                               : ReadContact(CfCallSign | CfZDate | CfZTime | CfNPref | CfMode |
                                                             CfRptSent | CfRptRcvd | CfName);
        SLCell cell;
        cell.recNo = d4recNo(LogTable);
        cell.call = TrimRight(arCall(full.callSign).GetCallSign());
        const bool heads = r.cells.size() % size_t(rows) == 0;
        const wxString date = TrimRight(full.zDate);
        if (date == run.last && run.since < 5 && !heads) {
            ++run.since;
        } else {
            cell.date = DashedDate(full.zDate);
            run.since = 1;
        }
        run.last = date;
        cell.start = Cut(full.zTime, 4);
        cell.end = Cut(PaddedText(full.nPref, 12), 7);
        cell.mode = full.Mode;
        cell.sent = full.rptSent;
        cell.rcvd = full.rptRcvd;
        cell.comment = full.Name;
        cell.shade = ShadeOf(full.Mode);
        r.cells.push_back(std::move(cell));
    }
    if (!r.callTyped)
        CloseLogDB();
    return r;
}

namespace {

// A text's hash from its characters in place (no copy made).
struct TextHash {
    size_t operator()(const wxString& s) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(s.wc_str(), s.length()));
    }
};

const char* const kHeadings[SLGridPieces] = {"Call", "Date", "Start", "End", "Mode", "Sent", "Rcvd", "Comment"};

// A cell's pieces in the order of the stops (the comment last).
std::vector<wxString> PiecesOf(const SLCell& c)
{
    return {c.call, c.date, c.start, c.end, c.mode, c.sent, c.rcvd, c.comment};
}

// Pads the pieces to their stops; the last goes on unpadded.
wxString Lined(const std::vector<wxString>& pieces, const SLGridStops& stops, const TextMeasure& measure)
{
    wxString t;
    for (int i = 0; i + 1 < SLGridPieces; ++i)
        t = PadTo(t + pieces[size_t(i)], stops.at[i + 1], measure);
    return t + pieces.back();
}

}  // namespace

SLGridStops SLGridStopsFor(const std::vector<SLCell>& cells, const TextMeasure& measure,
                           const TextMeasure& headingMeasure)
{
    SLGridStops stops;
    int widest[SLGridPieces] = {};
    for (int i = 0; i < SLGridPieces; ++i)
        widest[i] = headingMeasure(kHeadings[i]);
    // A piece's texts repeat from cell to cell (dates, times, modes,
    // reports, calls worked again): each is measured once.
    std::unordered_set<wxString, TextHash> seen[SLGridPieces - 1];
    for (const SLCell& c : cells) {
        const wxString* pieces[SLGridPieces - 1] = {&c.call, &c.date, &c.start, &c.end, &c.mode, &c.sent, &c.rcvd};
        for (int i = 0; i + 1 < SLGridPieces; ++i) {
            const wxString& piece = *pieces[i];
            if (seen[i].count(piece))
                continue;
            seen[i].insert(piece);
            widest[i] = std::max(widest[i], measure(piece));
        }
    }
    const int gap = std::max(measure("  "), headingMeasure("  "));
    for (int i = 1; i < SLGridPieces; ++i)
        stops.at[i] = std::max(stops.at[i], stops.at[i - 1] + widest[i - 1] + gap);
    return stops;
}

wxString SLCellText(const SLCell& c, const SLGridStops& stops, const TextMeasure& measure)
{
    return Lined(PiecesOf(c), stops, measure);
}

int SLCellWidthBound(const SLCell& c, const SLGridStops& stops, const TextMeasure& measure)
{
    // The pieces before the comment are padded to its stop with the fewest
    // blanks (none of them reaches it: each stop leaves a gap of two blanks
    // after the widest piece before it); a pixel or two is allowed for the
    // rounding of the measures.
    return stops.at[SLGridPieces - 1] + 2 * measure(" ") + measure(c.comment) + 2;
}

wxString SLGridHeading(const SLGridStops& stops, const TextMeasure& headingMeasure)
{
    return Lined(std::vector<wxString>(std::begin(kHeadings), std::end(kHeadings)), stops, headingMeasure);
}

std::vector<SLSummaryLine> SLSummaryLines(bool hfRange, const wxString& band, const SLGridResult& r,
                                          const TextMeasure& measure)
{
    std::vector<SLSummaryLine> lines;
    int n = 0;
    const wxString* bands = SLRangeBands(hfRange, &n);
    for (int i = 0; i < n; ++i) {
        SLSummaryLine l;
        l.current = bands[i] == band;
        wxString line;
        if (l.current) {
            wxString rest = bands[i];
            for (int guard = 0; guard < 64 && measure("=>" + rest) < 45; ++guard)
                rest = " " + rest;
            line = "=>" + rest;
        } else {
            line = PadTo(bands[i], 45, measure, true);
        }
        for (int v : {r.cw[i], r.ssb[i], r.fm[i], r.dig[i]})
            line += SummaryCount(v, 4, 30, measure);
        l.text = line + "\n";
        lines.push_back(l);
    }
    return lines;
}

wxString SLOtherText(const SLOther& o, const TextMeasure& measure)
{
    wxString t = PadTo(PadTo(o.band, 30, measure, true), 40, measure);
    t = PadTo(t + o.date, 105, measure);
    t = PadTo(t + o.start, 145, measure);
    t += o.mode + "\n";
    if (!o.comment.empty())
        t += "Cmnt: " + o.comment + "\n";
    return t;
}

wxString SLScoreText(int range, int band)
{
    return wxString::Format("QSOs\n All        Band.\n%4d       %4d", range, band);
}

// ---- The worked list ------------------------------------------------------------

namespace {

bool ModePasses(const wxString& view, const ContactRecord& c, const wxString& entryMode)
{
    if (!TrimRight(c.Status).empty())
        return false;
    const auto asLog = [](const wxString& m) { return m == "AM " || m == "FM " ? wxString("SSB") : m; };
    if (view == "Log")
        return asLog(c.Mode) == asLog(entryMode);
    if (view == "CW")
        return c.Mode.StartsWith("C");
    if (view == "Phone")
        return !c.Mode.StartsWith("C") && !c.Mode.StartsWith("D");
    if (view == "DIG")
        return c.Mode.StartsWith("D");
    return true;
}

}  // namespace

SLWorkedTable ComputeSLWorked(const SLWorkedInput& in)
{
    SLWorkedTable t;
    int column[BandNames24Count] = {};
    int nColumns = 0;
    const bool selected = in.bandView == "Selected";
    auto checked = [&](int i) { return size_t(i) < in.checked.size() && in.checked[size_t(i)]; };

    OpenLogDB(in.folder, "WrkdPanel::DoSLog 1");
    if (!LogTable)
        return t;
    if (selected) {
        for (int i = 0; i < BandNames24Count; ++i)
            if (checked(i))
                column[i] = 1;
    } else {
        d4tagSelect(LogTable, TagBSignT.handle());
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            const ContactRecord c = ReadContact();
            if (!ModePasses(in.modeView, c, in.entryMode))
                continue;
            const int b = BandIndex(c.Band);
            if (b < 0 || b >= BandNames24Count || BandNames24[b] != c.Band || column[b])
                continue;
            if ((in.bandView == "HF" && !SLInHFRange(c.IBand)) ||
                (in.bandView == "VHF+" && !SLInVHFRange(c.IBand)))
                continue;
            column[b] = 1;
        }
    }
    for (int i = 0; i < BandNames24Count; ++i) {
        if (!column[i])
            continue;
        column[i] = ++nColumns;
        wxString label = BandNames24[i];
        t.columns.push_back(label.Trim(true).Trim(false));
    }
    if (nColumns > 0) {
        d4tagSelect(LogTable, TagBSignT.handle());
        bool held = false;
        wxString heldBase;
        SLWorkedRow row;
        std::vector<int> counts(size_t(BandNames24Count), 0);
        auto flush = [&] {
            row.counts.assign(size_t(nColumns), 0);
            for (int i = 0; i < BandNames24Count; ++i)
                if (column[i] && counts[size_t(i)])
                    row.counts[size_t(column[i] - 1)] = counts[size_t(i)];
            t.rows.push_back(row);
            std::fill(counts.begin(), counts.end(), 0);
        };
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            const ContactRecord c = ReadContact();
            if (!ModePasses(in.modeView, c, in.entryMode))
                continue;
            const int b = BandIndex(c.Band);
            const bool known = b >= 0 && b < BandNames24Count && BandNames24[b] == c.Band;
            if ((in.bandView == "Except" && c.Band == in.entryBand) ||
                (in.bandView == "HF" && !SLInHFRange(c.IBand)) ||
                (in.bandView == "VHF+" && !SLInVHFRange(c.IBand)) || (selected && !(known && checked(b))))
                continue;
            const arCall call(c.callSign);
            const wxString base = StationKey(call.GetBaseSign());
            if (held && base != heldBase) {
                flush();
                held = false;
            }
            if (!held) {
                held = true;
                heldBase = base;
                row = SLWorkedRow();
                row.call = TrimRight(call.GetCallSign());
            }
            if (known)
                ++counts[size_t(b)];
        }
        if (held)
            flush();
    }
    CloseLogDB();
    return t;
}
