#include "contests/vk/hag_grid.h"

#include <string>

#include <wx/arrstr.h>

#include "contests/pairwidth.h"
#include "contests/vk/light_grid.h"
#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"
#include "store/reftable.h"
#include "store/vparse.h"

namespace {

const char* const kLabel = "LgngPanel::DisplHAGrid";

// A cell's call is padded to the width of this.
const wxString& CallRoom()
{
    static const wxString room = wxS("QQ0QQQ         ");
    return room;
}

HAShade CellShade(const CountedFields& c)
{
    if (c.status == 'D')
        return HAShade::RedWhite;
    if (c.status == 'I')
        return HAShade::Yellow;
    return c.mode == 'C' ? HAShade::Cyan : HAShade::Plain;
}

struct Walk {
    const HAGridInput& in;
    HAGridResult& r;
    ContactRecord typed;
};

// Counts the current record; true when it gets a cell (its band's bytes
// are `band`).
bool CountRecord(HACounts& n, const std::string& band, const CountedFields& c)
{
    if (c.valid) {
        ++n.contacts;
        n.points += c.points;
    }
    return FieldEquals(FldBand, band);
}

// The current record's row.
LoggedRow RowOf(const CountedFields& c)
{
    LoggedRow row = LoggedRowOfRecord();
    row.shade = uint8_t(CellShade(c));
    return row;
}

// What the rows and counts of a refresh with no call typed depend on
// besides the log.
struct KeptInput {
    wxString band;
    bool orderByCall = false;
    bool operator==(const KeptInput& o) const { return band == o.band && orderByCall == o.orderByCall; }
};

// The rows are lent to the grid that shows them, not copied for it.
using KeptWalk = KeptLogWalk<KeptInput, HACounts, LoggedRow, LentKeptRows<LoggedRow>>;

KeptWalk& Kept()
{
    static KeptWalk kept;
    return kept;
}

// The counts of the whole log and the band's rows with no call typed, kept
// between refreshes.
KeptWalk& FollowKept(const HAGridInput& in, bool orderByCall)
{
    return FollowOpenLog(
        Kept(), KeptInput{in.band, orderByCall}, (orderByCall ? TagCSignT : TagTime).handle(),
        [&, band = ToTableBytes(in.band)](HACounts& n, LoggedRow& row) {
            const CountedFields c = ReadCountedFields();
            if (!CountRecord(n, band, c))
                return false;
            row = RowOf(c);
            return true;
        },
        [&](const LoggedRow& a, const LoggedRow& b) { return LoggedRowBefore(a, b, orderByCall); });
}

// No call typed: the counts of the whole log and the band's rows (those the
// walk keeps, lent: the whole band's rows are not copied at every refresh).
void ReadWholeLog(const HAGridInput& in, HAGridResult& r)
{
    KeptWalk& w = FollowKept(in, in.orderByCall);
    static_cast<HACounts&>(r) = w.totals;
    r.shown.run = w.rows.Lend();
    r.shown.first = 0;
    r.shown.count = r.shown.run->size();
    r.shown.lineage = w.lineage;
    r.shown.generation = w.generation;
    r.shown.origin = w.lineage;
}

// A call typed: the band's rows of the stations whose base call begins with
// it, picked from the rows kept for the refresh with no call typed (in the
// order it last asked for, so typing between contacts never makes it read
// the whole log again), listed in the base-call index's order (kept between
// typed calls: a first letter matches most of the band's rows); the repeat
// looked for among the typed station's; its contacts on every band told to
// onOther.
void ReadTyped(Walk& w, const std::function<void(const HAOther&)>& onOther)
{
    HAGridResult& r = w.r;
    const wxString station = StationKey(r.typedBase);
    const std::string key = ToTableBytes(station);
    const KeptWalk& kept = FollowKept(w.in, Kept().input.orderByCall);
    static TypedLoggedRowsByBase byBase(TypedRowOrder::BaseCall);
    byBase.Pick(kept.rows.Get(), kept.lineage, kept.generation, key, nullptr, r.shown);
    r.shown.origin = kept.lineage;
    // The typed station's own rows lead the run (its base call padded with
    // blanks sorts before any longer call beginning with it).
    for (const LoggedRow& row : r.shown) {
        if (key.size() < sizeof row.baseSign && static_cast<unsigned char>(row.baseSign[key.size()]) > ' ')
            break;
        if (RowOfStation(row, key) && HARepeats(ContactOfRow(row), w.typed)) {
            r.repeat = true;
            break;
        }
    }
    if (w.in.keep)
        return;
    TellStationContacts(&TagBSignT, station, &r.others, onOther);
}

}  // namespace

bool HAStationWarns(const wxString& typedCall, const wxString& ownCall)
{
    const arCall typed(typedCall), own(ownCall);
    if (typed.GetPlainSign().length() > 1) {
        const wxString two = typed.GetBaseSign().Left(2);
        bool listed = false;
        for (const wxString& p : wxSplit(VKPrefixes, ','))
            listed = listed || (two.length() == 2 && p == two);
        if (!listed)
            return true;
    }
    return HAOwnStation(typed, own);
}

HAGridResult ComputeHAGrid(const HAGridInput& in, const std::function<void(const HAOther&)>& onOther)
{
    HAGridResult r;
    const arCall typed(in.call);
    r.callTyped = !typed.IsEmpty();
    r.typedPlain = typed.GetPlainSign();
    r.typedBase = typed.GetBaseSign();
    Walk w{in, r, {}};
    w.typed.zDate = in.qsoDate;
    w.typed.zTime = in.qsoTime;
    w.typed.Mode = in.mode;

    if (!TrimRight(in.folder).empty())
        OpenLogDB(in.folder, kLabel);
    if (LogTable && !TrimRight(in.folder).empty()) {
        if (r.callTyped)
            ReadTyped(w, onOther);
        else {
            ReadWholeLog(in, r);
            CloseLogDB();
        }
    }
    if (r.repeat) {
        r.entryCode = 5;
    } else {
        r.entryCode = in.mode == "CW " ? 1 : 2;
        if (r.callTyped && HAStationWarns(in.call, in.ownCall)) {
            r.warn = true;
            r.entryCode = 6;
        }
    }
    return r;
}

HACell HACellOf(const LoggedRow& row)
{
    // Only the fields the cell shows are read, from the row's bytes: a
    // grid's widths make the cell of every contact it shows.
    HACell cell;
    cell.recNo = row.recNo;
    cell.call = PaddedText(KeptFieldText(row.callSign), sizeof row.callSign);
    cell.sunday = LoggedRowOnSunday(row);
    cell.time = KeptFieldText(row.zTime, 5);
    cell.sent = PaddedText(KeptFieldText(row.nmbSent), sizeof row.nmbSent);
    cell.rcvd = PaddedText(KeptFieldText(row.nmbRcvd), sizeof row.nmbRcvd);
    cell.shade = HAShade(row.shade);
    return cell;
}

wxString HACellText(const HACell& cell, const TextMeasure& measure)
{
    return CallFirstCellText(cell.call, CallRoom(), measure,
                             {cell.sunday ? L"+" : L"  ", cell.time, L"     ", cell.sent, L"     ", cell.rcvd});
}

namespace {

// A text's width by the pair rule, summed a character at a time.
class PairSum {
public:
    PairSum(PairTextWidths& pairs, const TextMeasure& measure) : pairs_(pairs), measure_(measure) {}
    void Add(int c)
    {
        if (before_ >= 0)
            width_ += pairs_.Advance(before_, c, measure_);
        before_ = c;
    }
    void AddRepeated(int c, int count)
    {
        for (int i = 0; i < count; ++i)
            Add(c);
    }
    // Adds up to n bytes, stopping at a NUL, then blanks up to `padded`
    // characters; false for a byte the rule does not hold for (or one the
    // text would not hold as itself).
    bool AddBytes(const char* bytes, size_t n, size_t padded = 0)
    {
        size_t i = 0;
        for (; i < n && bytes[i] != '\0'; ++i) {
            const int c = static_cast<unsigned char>(bytes[i]);
            if (!PairTextWidths::ModelledChar(c))
                return false;
            Add(c);
        }
        for (; i < padded; ++i)
            Add(' ');
        return true;
    }
    int Width() const { return before_ < 0 ? 0 : width_ + pairs_.CharWidth(before_, measure_); }
    int Before() const { return before_; }

private:
    PairTextWidths& pairs_;
    const TextMeasure& measure_;
    int width_ = 0;
    int before_ = -1;
};

}  // namespace

int HARowPairWidth(const LoggedRow& row, PairTextWidths& pairs, const TextMeasure& measure)
{
    // As HACellText makes the text, measuring with pairs.Width: the call
    // (twelve characters) padded with the fewest blanks that make it as wide
    // as the room, then the pieces.
    PairSum call(pairs, measure);
    if (!call.AddBytes(row.callSign, sizeof row.callSign, sizeof row.callSign))
        return -1;
    const int callWidth = call.Width();
    const int room = pairs.Width(CallRoom(), measure);
    PairSum text = call;
    if (callWidth < room) {
        const int last = call.Before();
        const int blank = pairs.CharWidth(' ', measure);
        // The call with n blanks: its advances, the last character's before
        // a blank, the blanks' before the next, and a blank's own width.
        const int lead = callWidth - pairs.CharWidth(last, measure) + pairs.Advance(last, ' ', measure);
        const int step = pairs.Advance(' ', ' ', measure);
        const auto widthWith = [&](int n) { return lead + (n - 1) * step + blank; };
        text.AddRepeated(' ', FewestBlanksBy(callWidth, room, blank, widthWith));
    }
    if (LoggedRowOnSunday(row))
        text.Add('+');
    else
        text.AddRepeated(' ', 2);
    if (!text.AddBytes(row.zTime, 5))
        return -1;
    text.AddRepeated(' ', 5);
    if (!text.AddBytes(row.nmbSent, sizeof row.nmbSent, sizeof row.nmbSent))
        return -1;
    text.AddRepeated(' ', 5);
    if (!text.AddBytes(row.nmbRcvd, sizeof row.nmbRcvd, sizeof row.nmbRcvd))
        return -1;
    return text.Width();
}

wxString HAScoreText(int contacts, long points)
{
    return wxString::Format("QSOs    Pnts.\n%4d   %7ld", contacts, points);
}
