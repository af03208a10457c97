#include "contests/vk/slog_grid.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <string_view>
#include <unordered_set>

#include "contests/vk/light_grid.h"
#include "contests/pairwidth.h"
#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/bytekeytable.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/keptlog.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

namespace {

const char* const kLabel = "LgngPanel::DisplayLog";

wxString DashedDate(const wxString& zDate)
{
    const wxString d = TrimRight(zDate);
    wxString dashed = d.Left(4);
    dashed << '-' << d.Mid(4, 2) << '-' << d.Mid(6, 2);
    return dashed;
}

// A text without its last n characters.
wxString Cut(const wxString& text, size_t n)
{
    return text.length() > n ? text.Left(text.length() - n) : wxString();
}

SLShade ShadeOf(const wxString& mode)
{
    return SLShadeOfMode(mode.empty() ? ' ' : char(mode[0].GetValue()));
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

// The entry form's colour of the mode: 1 CW, 2 SSB/AM, 3 FM, 4 DIG.
int EntryCode(const wxString& mode)
{
    const wxString m = mode == "AM " ? wxString("SSB") : mode;
    return m == "CW " ? 1 : m == "FM " ? 3 : m == "DIG" ? 4 : 2;
}

// The counts of the range's valid contacts.
struct SLTotals {
    int rangeContacts = 0, bandContacts = 0;
    int cw[SLMaxBands] = {}, ssb[SLMaxBands] = {}, fm[SLMaxBands] = {}, dig[SLMaxBands] = {};
};

void Count(const Counted& k, SLTotals& t)
{
    if (!k.inRange || !k.valid)
        return;
    ++t.rangeContacts;
    const int b = k.band;
    if (b < 0)
        return;
    if (k.onBand)
        ++t.bandContacts;
    switch (k.mode) {
    case 'C': ++t.cw[b]; break;
    case 'F': ++t.fm[b]; break;
    case 'D': ++t.dig[b]; break;
    default: ++t.ssb[b]; break;
    }
}

void PutTotals(const SLTotals& t, SLGridResult& r)
{
    r.rangeContacts = t.rangeContacts;
    r.bandContacts = t.bandContacts;
    std::copy(std::begin(t.cw), std::end(t.cw), r.cw);
    std::copy(std::begin(t.ssb), std::end(t.ssb), r.ssb);
    std::copy(std::begin(t.fm), std::end(t.fm), r.fm);
    std::copy(std::begin(t.dig), std::end(t.dig), r.dig);
}

// A field's bytes (up to a NUL) into a row's field, the rest NULs.
template <size_t N>
void KeepBytes(const Field4& field, char (&out)[N])
{
    std::memset(out, 0, N);
    if (!field.isValid())
        return;
    const size_t n = std::min(N, size_t(field.len()));
    const void* nul = std::memchr(field.ptr(), '\0', n);
    std::memcpy(out, field.ptr(), nul ? size_t(static_cast<const char*>(nul) - field.ptr()) : n);
}

// The length of a field's bytes without the blanks TrimRight cuts (and NULs).
template <size_t N>
size_t TrimmedLength(const char (&bytes)[N])
{
    size_t n = N;
    while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\0' || (bytes[n - 1] >= '\t' && bytes[n - 1] <= '\r')))
        --n;
    return n;
}

// The walk of the whole log without a typed call: each record counted by
// the bytes of its fields (each distinct field decoded once), and a record
// of the band shown kept as a row. The counts are the same in any order, so
// a whole walk reads the records in their own.
class SLWalk {
public:
    SLWalk(bool hfRange, const wxString& band) : hfRange_(hfRange), band_(band)
    {
        bands_ = SLRangeBands(hfRange, &nBands_);
    }
    // Counts the log's current record; true (row filled) on the band shown.
    bool Take(SLTotals& t, SLRow& row)
    {
        Counted k;
        k.inRange = inRange_.Of(FldIBand, [&](const wxString& text) {
            return hfRange_ ? SLInHFRange(text) : SLInVHFRange(text);
        });
        if (!k.inRange)
            return false;
        const std::pair<int, bool>& band = bandOf_.Of(FldBand, [&](const wxString& text) {
            return std::make_pair(BandIndexIn(bands_, nBands_, text), text == band_);
        });
        k.band = band.first;
        k.onBand = band.second;
        k.valid = valid_.Of(FldStatus, [](const wxString& text) { return TrimRight(text).empty(); });
        k.mode = modeOf_.Of(FldMode, [](const wxString& text) { return text.empty() ? ' ' : char(text[0].GetValue()); });
        Count(k, t);
        if (!k.onBand)
            return false;
        row.recNo = d4recNo(LogTable);
        KeepFieldBytes(row.baseSign, FldBaseSign);
        KeepBytes(FldCallSign, row.f.call);
        KeepBytes(FldZDate, row.f.date);
        KeepBytes(FldZTime, row.f.time);
        KeepBytes(FldNPref, row.f.end);
        KeepBytes(FldMode, row.f.mode);
        KeepBytes(FldRptSent, row.f.sent);
        KeepBytes(FldRptRcvd, row.f.rcvd);
        KeepBytes(FldName, row.f.comment);
        return true;
    }

private:
    bool hfRange_;
    wxString band_;
    const wxString* bands_ = nullptr;
    int nBands_ = 0;
    FieldMemo<bool> inRange_, valid_;
    FieldMemo<std::pair<int, bool>> bandOf_;
    FieldMemo<char> modeOf_;
};

// Marks the rows whose cells write the date: the head of each grid column of
// `rows` cells, a change of date, and every fifth cell of a run of one date.
// True when the mark of a row of a generation up to `before` changed.
bool MarkShownDates(std::vector<SLRow>& rows, int perColumn, uint32_t before)
{
    bool changed = false;
    const char* last = nullptr;
    size_t lastLength = 0;
    int since = 0;
    const size_t column = size_t(std::max(perColumn, 1));
    for (size_t i = 0; i < rows.size(); ++i) {
        SLRow& row = rows[i];
        const bool heads = i % column == 0;
        // The dates compare as their texts without trailing blanks.
        const size_t length = TrimmedLength(row.f.date);
        const bool same = last && lastLength == length && std::memcmp(last, row.f.date, length) == 0;
        bool shown = true;
        if (same && since < 5 && !heads) {
            ++since;
            shown = false;
        } else {
            since = 1;
        }
        last = row.f.date;
        lastLength = length;
        if (row.dateShown != shown) {
            changed = changed || row.generation <= before;
            row.dateShown = shown;
        }
    }
    return changed;
}

}  // namespace

SLShade SLShadeOfMode(char first)
{
    switch (first) {
    case 'C': return SLShade::Cyan;
    case 'F': return SLShade::LightGreen;
    case 'D': return SLShade::LightBlue;
    default: return SLShade::Plain;
    }
}

const wxString* SLRangeBands(bool hfRange, int* count)
{
    *count = hfRange ? HFBands9Count : VHFBands15Count;
    return hfRange ? HFBands9 : VHFBands15;
}

namespace {

// A kept row's piece of its cell (in the order of the stops), the date as
// written.
wxString PieceOf(const SLRow& row, int piece)
{
    switch (piece) {
    case 0: return TrimRight(arCall(KeptFieldText(row.f.call)).GetCallSign());
    case 1: return DashedDate(KeptFieldText(row.f.date));
    case 2: return Cut(KeptFieldText(row.f.time), 4);
    case 3: return Cut(PaddedText(KeptFieldText(row.f.end), 12), 7);
    case 4: return KeptFieldText(row.f.mode);
    case 5: return KeptFieldText(row.f.sent);
    case 6: return KeptFieldText(row.f.rcvd);
    default: return KeptFieldText(row.f.comment);
    }
}

}  // namespace

SLCell SLCellOf(const SLRow& row)
{
    SLCell cell;
    cell.recNo = row.recNo;
    wxString* pieces[SLGridPieces] = {&cell.call, &cell.date, &cell.start, &cell.end,
                                      &cell.mode, &cell.sent, &cell.rcvd, &cell.comment};
    for (int i = 0; i < SLGridPieces; ++i)
        if (i != 1 || row.dateShown)
            *pieces[i] = PieceOf(row, i);
    cell.shade = ShadeOf(cell.mode);
    return cell;
}

SLGridResult ComputeSLGrid(const SLGridInput& in, const wxString& mode)
{
    if (!arCall(in.call).IsEmpty()) {
        SLTypedGrid t = FollowSLTyped(in, mode);
        t.result.cells.reserve(t.rows.size());
        for (const SLRow& row : t.rows)
            t.result.cells.push_back(SLCellOf(row));
        return std::move(t.result);
    }
    SLGridResult r;
    r.entryCode = EntryCode(mode);
    OpenLogDB(in.folder, kLabel);
    if (!LogTable)
        return r;
    // The whole log in time or call order.
    SLWalk walk(in.hfRange, in.band);
    SLTotals totals;
    std::vector<SLRow> kept;
    SLRow row;
    d4tagSelect(LogTable, (in.orderByCall ? TagCSignT : TagTime).handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        row = SLRow();
        if (walk.Take(totals, row))
            kept.push_back(row);
    }
    CloseLogDB();
    MarkShownDates(kept, in.rows > 0 ? in.rows : 1, 0);
    PutTotals(totals, r);
    r.cells.reserve(kept.size());
    for (const SLRow& k : kept)
        r.cells.push_back(SLCellOf(k));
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

// The stops of the pieces' widest texts: each piece at its usual place, or
// further right where the widest text of the piece before it and the gap
// would reach it.
SLGridStops StopsOfWidest(const int (&widest)[SLGridPieces], int gap)
{
    SLGridStops stops;
    for (int i = 1; i < SLGridPieces; ++i)
        stops.at[i] = std::max(stops.at[i], stops.at[i - 1] + widest[i - 1] + gap);
    return stops;
}

// Whether blanks add their own width to the texts they stand beside in the
// measure's font (whole-pixel advances, no kerning against a blank), as
// far as a few texts tell (asked for every cell: the texts are made once).
bool BlanksAdd(const TextMeasure& measure, int blank)
{
    static const wxString blanks = "   ";
    static const wxString texts[][3] = {
        {"W", "W  ", "  W"}, {"7", "7  ", "  7"}, {"VK3", "VK3  ", "  VK3"}};
    if (blank <= 0 || measure(blanks) != 3 * blank)
        return false;
    for (const auto& t : texts) {
        const int width = measure(t[0]);
        if (measure(t[1]) != width + 2 * blank || measure(t[2]) != width + 2 * blank)
            return false;
    }
    return true;
}

// The order of the time index ("DTOS(zDate)+zTime") or the call index
// ("callSign+DTOS(zDate)+zTime"): by the key's bytes, equal keys by record
// number.
bool RowBefore(const SLRow& a, const SLRow& b, bool byCall)
{
    if (byCall) {
        if (const int c = std::memcmp(a.f.call, b.f.call, sizeof a.f.call))
            return c < 0;
    }
    if (const int c = std::memcmp(a.f.date, b.f.date, sizeof a.f.date))
        return c < 0;
    if (const int c = std::memcmp(a.f.time, b.f.time, sizeof a.f.time))
        return c < 0;
    return a.recNo < b.recNo;
}

// The base-call index's order: the base call's, date's and time's bytes,
// equal keys by record number.
bool InBaseCallOrder(const SLRow& a, const SLRow& b)
{
    if (const int c = std::memcmp(a.baseSign, b.baseSign, sizeof a.baseSign))
        return c < 0;
    return RowBefore(a, b, false);
}

// The places of a kept walk's rows in the base-call index's order
// (InBaseCallOrder), kept between typed calls: a typed call's rows are a run
// of it, found by the typed text, instead of every row beginning with it
// sorted again (a first letter picks most of the band). The rows themselves
// stay in the walk, where the grid measures their pieces and marks their
// dates: a run is read from there. A refresh that added rows to the walk
// (their generation above the one followed last) has only those placed; a
// walk of another lineage, or of none, is ordered afresh.
class SLBaseOrder {
public:
    void Follow(const std::vector<SLRow>& rows, uint64_t lineage, uint32_t generation)
    {
        if (lineage != 0 && lineage == lineage_ && generation == generation_ && rows.size() == order_.size())
            return;   // the rows followed last
        if (lineage == 0 || lineage != lineage_ || generation < generation_ || !Place(rows)) {
            order_.resize(rows.size());
            for (uint32_t i = 0; i < order_.size(); ++i)
                order_[i] = i;
            std::sort(order_.begin(), order_.end(),
                      [&rows](uint32_t a, uint32_t b) { return InBaseCallOrder(rows[a], rows[b]); });
        }
        lineage_ = lineage;
        generation_ = generation;
    }

    // The places in `rows` (those followed last) of the rows whose stored
    // base call begins with typedKey, in the index's order: [first, last).
    // None for a key longer than the base call.
    using Places = std::vector<uint32_t>::const_iterator;
    std::pair<Places, Places> Run(const std::vector<SLRow>& rows, const std::string& typedKey) const
    {
        const size_t n = typedKey.size();
        if (n > sizeof(SLRow::baseSign) || order_.size() != rows.size())
            return {order_.end(), order_.end()};
        const char* key = typedKey.data();
        const auto first = std::partition_point(order_.begin(), order_.end(), [&](uint32_t i) {
            return std::memcmp(rows[i].baseSign, key, n) < 0;
        });
        const auto last = std::partition_point(first, order_.end(), [&](uint32_t i) {
            return std::memcmp(rows[i].baseSign, key, n) == 0;
        });
        return {first, last};
    }

private:
    // The rows of the generations followed last keep their order among
    // themselves (a walk of one lineage only gains rows): their places move
    // to where they stand now, and the rows that came in since are placed
    // among them. False when the rows are not the ones followed and more.
    bool Place(const std::vector<SLRow>& rows)
    {
        std::vector<uint32_t> now(order_.size());
        std::vector<uint32_t> added;
        size_t old = 0;
        for (uint32_t i = 0; i < rows.size(); ++i) {
            if (rows[i].generation > generation_)
                added.push_back(i);
            else if (old < now.size())
                now[old++] = i;
            else
                return false;
        }
        if (old != now.size())
            return false;
        for (uint32_t& at : order_)
            at = now[at];
        const auto before = [&rows](uint32_t a, uint32_t b) { return InBaseCallOrder(rows[a], rows[b]); };
        for (uint32_t i : added)
            order_.insert(std::upper_bound(order_.begin(), order_.end(), i, before), i);
        return true;
    }

    std::vector<uint32_t> order_;   // the rows' places in the index's order
    uint64_t lineage_ = 0;
    uint32_t generation_ = 0;
};

// The widths of the pieces' texts in one font, by the bytes of their
// fields: a piece's texts repeat from row to row (dates, times, modes,
// reports, calls worked again), each is measured once. A text's width is
// worked out from its character pairs (contests/pairwidth.h): a log's
// thousands of distinct calls, times and serials cost a few hundred
// measures. The widest text of each piece among the rows a grid shows is
// then measured whole (Confirmed); where the two differ, the font's texts
// are measured whole from then on.
class PieceWidths {
public:
    void Measure(SLRow& row, const TextMeasure& measure)
    {
        const std::string_view fields[SLGridPieces] = {
            {row.f.call, sizeof row.f.call}, {row.f.date, sizeof row.f.date}, {row.f.time, sizeof row.f.time},
            {row.f.end, sizeof row.f.end},   {row.f.mode, sizeof row.f.mode}, {row.f.sent, sizeof row.f.sent},
            {row.f.rcvd, sizeof row.f.rcvd}, {row.f.comment, sizeof row.f.comment}};
        for (int i = 0; i < SLGridPieces; ++i)
            row.width[i] = of_[i].Get(fields[i], [&] {
                const wxString text = PieceOf(row, i);
                return whole_ ? measure(text) : pairs_.Width(text, measure);
            });
    }
    // Whether each piece's widest text among the rows (as measured) measures
    // so whole. If not, every width is forgotten and the rows must be
    // measured again (whole, then).
    bool Confirmed(const std::vector<SLRow>& rows, const TextMeasure& measure)
    {
        if (whole_)
            return true;
        for (int i = 0; i < SLGridPieces; ++i) {
            const SLRow* widest = nullptr;
            for (const SLRow& row : rows)
                if (!widest || row.width[i] > widest->width[i])
                    widest = &row;
            if (widest && measure(PieceOf(*widest, i)) != widest->width[i]) {
                whole_ = true;
                Clear();
                return false;
            }
        }
        return true;
    }
    // Forgets the texts' widths (not the character pairs', nor that they
    // failed: the font is the same).
    void Clear()
    {
        for (ByteKeyTable& of : of_)
            of.Clear();
    }

private:
    ByteKeyTable of_[SLGridPieces];
    PairTextWidths pairs_;
    bool whole_ = false;
};

// Measures every row's pieces; again whole where the pairs' widths were
// not confirmed.
void MeasureRows(PieceWidths& widths, std::vector<SLRow>& rows, const TextMeasure& measure)
{
    for (SLRow& row : rows)
        widths.Measure(row, measure);
    if (!widths.Confirmed(rows, measure))
        for (SLRow& row : rows)
            widths.Measure(row, measure);
}

// The rows' pieces before the comment, widest into widest (every distinct
// date is written by a cell: the first of its run).
void Widen(const SLRow& row, int (&widest)[SLGridPieces])
{
    for (int i = 0; i + 1 < SLGridPieces; ++i)
        widest[i] = std::max(widest[i], row.width[i]);
}

struct SLWalkInput {
    bool hfRange = true;
    wxString band;
    bool orderByCall = false;
    bool operator==(const SLWalkInput& o) const
    {
        return hfRange == o.hfRange && band == o.band && orderByCall == o.orderByCall;
    }
};

// The shown grid kept between refreshes: the walk's rows and totals, the
// widest piece texts of its rows in a font, and the lineage of the cells.
struct SLKept {
    KeptLogWalk<SLWalkInput, SLTotals, SLRow> walk;
    wxString fontKey;
    uint64_t measuredLineage = 0;   // the walk's lineage the widest texts are of
    uint32_t shownGeneration = 0;   // the walk's generation as the last grid of it had it
    int widest[SLGridPieces] = {};
    int gap = 0;
    SLGridStops stops;
    uint64_t lineage = 0;
    PieceWidths widths;             // in fontKey's font
    SLBaseOrder byBase;             // the walk's rows in the base-call index's order
};

SLKept& Kept()
{
    static SLKept kept;
    return kept;
}

}  // namespace

SLGridStops SLGridStopsFor(const std::vector<SLCell>& cells, const TextMeasure& measure,
                           const TextMeasure& headingMeasure)
{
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
    return StopsOfWidest(widest, std::max(measure("  "), headingMeasure("  ")));
}

SLTypedGrid FollowSLTyped(const SLGridInput& in, const wxString& mode, const wxString& fontKey,
                          const TextMeasure& measure, const TextMeasure& headingMeasure)
{
    SLTypedGrid t;
    SLGridResult& r = t.result;
    const arCall typed(in.call);
    r.callTyped = !typed.IsEmpty();
    r.typedPlain = typed.GetPlainSign();
    r.entryCode = EntryCode(mode);
    const wxString typedBase = StationKey(typed.GetBaseSign());
    OpenLogDB(in.folder, kLabel);
    if (!LogTable)
        return t;
    if (!in.keep) {
        int others = 0;
        ForEachOfStation(TagBSignT, typedBase, [&] {
            const ContactRecord c = ReadContact();
            SLOther o;
            o.recNo = d4recNo(LogTable);
            o.band = c.Band;
            o.date = DashedDate(c.zDate);
            o.start = Cut(c.zTime, 4);
            o.mode = c.Mode;
            o.comment = c.Name.StartsWith(" ") ? wxString() : TrimRight(c.Name);
            o.count = ++others;
            r.others.push_back(o);
        });
    }
    // The band's rows kept between refreshes stay in the order the last
    // refresh without a typed call asked for (the frame asks for none while
    // a call is typed): typing between contacts never makes that refresh
    // read the whole log again.
    SLKept& k = Kept();
    const bool byCall = k.walk.input.orderByCall;
    SLWalk walk(in.hfRange, in.band);
    const auto& w = FollowOpenLog(
        k.walk, SLWalkInput{in.hfRange, in.band, byCall}, (byCall ? TagCSignT : TagTime).handle(),
        [&walk](SLTotals& totals, SLRow& row) { return walk.Take(totals, row); },
        [byCall](const SLRow& a, const SLRow& b) { return RowBefore(a, b, byCall); });
    // The typed stations' rows are a run of the rows' base-call order, kept
    // between typed calls (a save's rows are placed in it): a first letter's
    // thousands of rows are not sorted again at every key.
    k.byBase.Follow(w.rows, w.lineage, w.generation);
    const auto [first, last] = k.byBase.Run(w.rows, ToTableBytes(typedBase));
    t.rows.reserve(size_t(last - first));
    for (auto at = first; at != last; ++at)
        t.rows.push_back(w.rows[*at]);
    MarkShownDates(t.rows, in.rows > 0 ? in.rows : 1, 0);
    if (!measure || !headingMeasure)
        return t;
    // The rows the last grid without a typed call had come measured in its
    // font; any others are measured now.
    const bool measured = k.fontKey == fontKey && &w == &k.walk && k.measuredLineage == w.lineage;
    PieceWidths own;
    PieceWidths& widths = k.fontKey == fontKey ? k.widths : own;
    int widest[SLGridPieces] = {};
    for (int i = 0; i < SLGridPieces; ++i)
        widest[i] = headingMeasure(kHeadings[i]);
    for (SLRow& row : t.rows)
        if (!measured || row.generation > k.shownGeneration)
            widths.Measure(row, measure);
    if (!widths.Confirmed(t.rows, measure)) {
        MeasureRows(widths, t.rows, measure);
        // The shown grid's rows were measured by the pairs too: the next
        // grid measures them again.
        if (&widths == &k.widths)
            k.measuredLineage = 0;
    }
    for (const SLRow& row : t.rows)
        Widen(row, widest);
    t.stops = StopsOfWidest(widest, std::max(measure("  "), headingMeasure("  ")));
    return t;
}

SLShownGrid FollowSLGrid(const SLGridInput& in, const wxString& mode, const wxString& fontKey,
                         const TextMeasure& measure, const TextMeasure& headingMeasure)
{
    SLShownGrid g;
    g.counts.entryCode = EntryCode(mode);
    OpenLogDB(in.folder, kLabel);
    if (!LogTable)
        return g;
    SLKept& k = Kept();
    const uint64_t walkLineage = k.walk.lineage;
    // A typed call's refresh may have brought the walk on since: the rows
    // measured and dated are those of the generations the grid had.
    const uint32_t before = k.shownGeneration;
    SLWalk walk(in.hfRange, in.band);
    const bool byCall = in.orderByCall;
    FollowOpenLog(
        k.walk, SLWalkInput{in.hfRange, in.band, byCall}, (byCall ? TagCSignT : TagTime).handle(),
        [&walk](SLTotals& t, SLRow& row) { return walk.Take(t, row); },
        [byCall](const SLRow& a, const SLRow& b) { return RowBefore(a, b, byCall); });
    CloseLogDB();
    std::vector<SLRow>& rows = k.walk.rows;
    const bool sameRows = k.walk.lineage == walkLineage && k.measuredLineage == walkLineage;
    const bool sameFont = k.fontKey == fontKey;
    const bool datesMoved = MarkShownDates(rows, in.rows, before);
    bool measureAll = !sameRows || !sameFont;
    if (!measureAll) {
        for (SLRow& row : rows)
            if (row.generation > before)
                k.widths.Measure(row, measure);
        measureAll = !k.widths.Confirmed(rows, measure);
        if (!measureAll)
            for (const SLRow& row : rows)
                if (row.generation > before)
                    Widen(row, k.widest);
    }
    if (measureAll) {
        for (int i = 0; i < SLGridPieces; ++i)
            k.widest[i] = headingMeasure(kHeadings[i]);
        k.gap = std::max(measure("  "), headingMeasure("  "));
        if (sameFont)
            k.widths.Clear();
        else
            k.widths = PieceWidths();
        MeasureRows(k.widths, rows, measure);
        for (const SLRow& row : rows)
            Widen(row, k.widest);
        k.fontKey = fontKey;
        k.measuredLineage = k.walk.lineage;
    }
    const SLGridStops stops = StopsOfWidest(k.widest, k.gap);
    // A cell of a row kept from before changes with the stops or the dates
    // it writes: the rows then start a lineage of their own.
    if (!sameRows || !sameFont || datesMoved || !std::equal(std::begin(stops.at), std::end(stops.at), k.stops.at) ||
        k.lineage == 0)
        k.lineage = NewKeptLineage();
    k.stops = stops;
    k.shownGeneration = k.walk.generation;
    PutTotals(k.walk.totals, g.counts);
    g.rows = rows;
    g.stops = stops;
    g.lineage = k.lineage;
    g.generation = k.walk.generation;
    return g;
}

wxString SLCellText(const SLCell& c, const SLGridStops& stops, const TextMeasure& measure)
{
    return Lined(PiecesOf(c), stops, measure);
}

namespace {

// SLCellWidthBound from the widths of the cell's pieces (width(i) in the
// order of the stops).
template <class WidthOf>
int BoundOfPieces(const SLGridStops& stops, const SLBlanks& blanks, WidthOf width)
{
    const int blank = blanks.blank;
    if (!blanks.add) {
        // The pieces before the comment are padded to its stop with the
        // fewest blanks (none of them reaches it: each stop leaves a gap of
        // two blanks after the widest piece before it); a pixel or two is
        // allowed for the rounding of the measures.
        return stops.at[SLGridPieces - 1] + 2 * blank + width(SLGridPieces - 1) + 2;
    }
    // Each piece is padded (PadTo) with the fewest blanks, up to 80, that
    // take the text to the next stop; blanks add their width exactly, so
    // the text's width is the sum of its pieces' and its blanks'.
    int sum = 0;
    for (int i = 0; i + 1 < SLGridPieces; ++i) {
        sum += width(i);
        const int stop = stops.at[i + 1];
        if (sum >= stop)
            continue;
        const int count = std::min((stop - sum + blank - 1) / blank, 80);
        sum += count * blank;
    }
    return sum + width(SLGridPieces - 1);
}

}  // namespace

SLBlanks SLBlanksOf(const TextMeasure& measure)
{
    SLBlanks b;
    b.blank = measure(" ");
    b.add = BlanksAdd(measure, b.blank);
    return b;
}

int SLCellWidthBound(const SLCell& c, const SLGridStops& stops, const TextMeasure& measure)
{
    const wxString* pieces[SLGridPieces] = {&c.call, &c.date, &c.start, &c.end,
                                            &c.mode, &c.sent, &c.rcvd, &c.comment};
    return BoundOfPieces(stops, SLBlanksOf(measure), [&](int i) { return measure(*pieces[i]); });
}

int SLRowWidthBound(const SLRow& row, const SLGridStops& stops, const SLBlanks& blanks)
{
    // A date not written is no text.
    return BoundOfPieces(stops, blanks, [&row](int i) { return i != 1 || row.dateShown ? row.width[i] : 0; });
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
