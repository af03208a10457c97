#include "contests/vk/tthourly_rules.h"
#include "contests/saveroad.h"
#include "contests/vk/keynumbers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

const char* const kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kLetterCount = 52;

// What the rules say of one call, worked out once per call of the run.
struct CallInfo {
    bool known = false;       // the facts below are worked out
    int station = -1;         // the number of its station, once asked for
    bool inVKZL = false, foundation = false;
    int zone = 0;
    int bonus = 0;            // the contact's own bonus when scored
    bool qContact = false;
    int bin = 0;              // group bin
    int nearArea = 0;         // area of the near-groups count
};

constexpr size_t kStationWidth = 12;   // StationKey of a base call, padded

// The station a call's contacts count for, StationKey of its base call padded
// to 12 bytes, as the table holds it. A call of printable ASCII without "/"
// is its own base call: its bytes upper-cased, without the trailing blanks.
void StationOf(const char* call, size_t width, char* out)
{
    bool plain = true;
    for (size_t i = 0; i < width && plain; ++i)
        plain = call[i] >= ' ' && call[i] <= '~' && call[i] != '/';
    if (plain) {
        size_t n = width;
        while (n > 0 && call[n - 1] == ' ')
            --n;
        n = std::min(n, kStationWidth);
        for (size_t i = 0; i < n; ++i)
            out[i] = call[i] >= 'a' && call[i] <= 'z' ? char(call[i] - 'a' + 'A') : call[i];
        std::memset(out + n, ' ', kStationWidth - n);
        return;
    }
    const arCall parsed(FromCp1252(call, width));
    const std::string station = ToTableBytes(PaddedText(StationKey(parsed.GetBaseSign()), kStationWidth));
    std::memcpy(out, station.data(), kStationWidth);
}

// The number a stored numeric field holds (a blank one holds none).
struct StoredNumber {
    bool held = false;
    long value = 0;
    StoredNumber() = default;
    explicit StoredNumber(const wxString& stored)
    {
        wxString t = stored;
        t.Trim(true).Trim(false);
        held = !t.empty() && t.ToLong(&value);
    }
    bool Holds(long v) const { return held && value == v; }
};

long NumberOf(const wxString& field)
{
    wxString t = field;
    t.Trim(true).Trim(false);
    return vparse::Value(t);
}

wxString Text(const Field4& f)
{
    return FromCp1252(f.ptr(), f.len());
}

// Bytes that read as themselves: printable ASCII, no control or code-page
// character, so the texts the rules compare are these bytes, and trimming is
// cutting blanks. A field holding any other byte is read through its text.
bool Plain(const char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i] < ' ' || p[i] > '~')
            return false;
    return true;
}

// A stored number as StoredNumber and NumberOf read it.
void ReadNumber(const Field4& f, StoredNumber* stored, long* now)
{
    const char* p = f.ptr();
    size_t n = f.len();
    if (Plain(p, n)) {
        while (n > 0 && p[n - 1] == ' ')
            --n;
        while (n > 0 && *p == ' ') {
            ++p;
            --n;
        }
        size_t digits = 0;
        long v = 0;
        while (digits < n && digits < 18 && p[digits] >= '0' && p[digits] <= '9')
            v = v * 10 + (p[digits++] - '0');
        if (digits == n) {
            stored->held = n > 0;
            stored->value = v;
            *now = v;
            return;
        }
    }
    const wxString text = Text(f);
    *stored = StoredNumber(text);
    *now = NumberOf(text);
}

// What the comparison after the run needs of a stored text without its
// trailing blanks: whether it is empty, or the one ASCII character it is.
struct ShortText {
    bool empty = true;
    bool single = false;
    char c = 0;
    void Of(const wxString& t)
    {
        empty = t.empty();
        single = t.length() == 1 && t[0].GetValue() < 0x80;
        c = single ? char(t[0].GetValue()) : 0;
    }
    void Of(const Field4& f)
    {
        const char* p = f.ptr();
        size_t n = f.len();
        if (!Plain(p, n)) {
            Of(TrimRight(Text(f)));
            return;
        }
        while (n > 0 && p[n - 1] == ' ')
            --n;
        empty = n == 0;
        single = n == 1;
        c = single ? p[0] : 0;
    }
};

// One contact of the run, read once from the log (the fields the pass reads
// and writes, from the record's bytes).
struct Rec {
    long recNo = 0;
    int hour = 0, minute = 0;
    int mode = 0;             // number of its Mode text
    int band = 0;             // number of its Band text
    int call = -1;            // its call's number in the run's list, once asked for
    int nextSame = -1;        // its station's next contact on its band
    bool multplBlank = true;
    // The scored fields as stored, as far as the comparison after the run
    // reads them: Status (its one character; oddStatus: another text, kept
    // in the run's side list), the numbers Points and Bonus hold and Contnt
    // without trailing blanks.
    bool oddStatus = false;
    char storedStatus = ' ';
    ShortText storedContnt;
    // The scored fields as the run leaves them; only a record the run reset
    // or marked is written. Contnt: as stored, cleared or a group letter.
    bool touched = false;
    char status = ' ';
    enum class Contnt : char { Stored, Cleared, Letter } contnt = Contnt::Stored;
    char letter = 0;
    StoredNumber storedPoints, storedBonus;
    long points = 0, bonusNow = 0;
    // Status, Points and Bonus as a load reads them, for the next run over
    // the contacts kept between runs.
    char loadedStatus = ' ';
    long loadedPoints = 0, loadedBonus = 0;
};

// Larger counts first, equal counts keeping their order: the order that n
// passes over neighbouring pairs, exchanging only when the later one holds
// strictly more, leave. Made by insertion, as the items come nearly in
// order (each step of a grouping takes one from the largest counts).
template <class T, class Count>
void ExchangeSort(T* items, int n, Count count)
{
    for (int i = 1; i < n; ++i) {
        if (!(count(items[i]) > count(items[i - 1])))
            continue;
        T item = std::move(items[i]);
        const auto c = count(item);
        int j = i;
        for (; j > 0 && c > count(items[j - 1]); --j)
            items[j] = std::move(items[j - 1]);
        items[j] = std::move(item);
    }
}

struct AreaCount {
    int area = 0;
    int count = 0;
};

void SortCounts(AreaCount* a)
{
    ExchangeSort(a, TTAreas, [](const AreaCount& x) { return x.count; });
}

void ToAreaOrder(AreaCount* a, int counts[TTAreas])
{
    for (int i = 0; i < TTAreas; ++i)
        counts[a[i].area] = a[i].count;
}

void FromCounts(const int counts[TTAreas], AreaCount* a)
{
    for (int i = 0; i < TTAreas; ++i)
        a[i] = {i, counts[i]};
}

bool WriteReport(const wxString& path, const wxString& text)
{
    const std::string fs(path.fn_str());
    const std::string found = file4::findIgnoreCase(fs);
    if (!found.empty() && found != fs)
        file4::remove(found);   // a copy from another system under another case
    return file4::writeReplace(fs, std::string(text.ToAscii()));
}

void RemoveReport(const wxString& path)
{
    const std::string found = file4::findIgnoreCase(std::string(path.fn_str()));
    if (!found.empty())
        file4::remove(found);
}

struct BandFacts {
    bool eighty = false;    // the band text holds "80"
    bool band160 = false;   // "160 m "
};

// The contacts a run reads, as the load left them: kept between runs, with
// the log's mark after the last run's write, so that the next run reads only
// the records appended since (a save's) instead of the whole log again.
struct LoadedLog {
    bool kept_ = false;                // the last run's contacts, the log as it left it at `mark_`
    LogAppendMark mark_;
    std::string start_;                // the key the load began at
    std::string topKey_;               // the Time index's first key
    int keptBonus_ = 0;                // the call facts' own bonus
    std::string firstDate_;
    std::vector<Rec> recs_;
    std::string keys_;                 // the Time index keys of recs_, side by side
    size_t dateWidth_ = 8, keyWidth_ = 17;
    std::string callTexts_;            // the CallSign bytes of recs_, side by side
    size_t callWidth_ = 12;
    std::unordered_map<long, std::wstring> oddStatus_;   // Status of the oddStatus records, by record
    // The distinct calls, modes and bands met, and the stations of the calls.
    KeyNumbers callNumbers_{12}, modeNumbers_{3}, bandNumbers_{6};
    KeyNumbers stationNumbers_{kStationWidth};
    // The first contact a run may have left other than the load read it (its
    // scored fields, group letter, marks and chain): the first one the hourly
    // steps walk on, set as the run chains its contacts. The contacts before
    // it are as loaded, so the next run resets only those from it on.
    size_t dirtyFrom_ = SIZE_MAX;
    std::vector<CallInfo> calls_;
    std::vector<wxString> modes_;
    std::vector<BandFacts> bands_;
    int digMode_ = 0;
    // The groups each contest hour formed in the last run and the contacts
    // its grouping read (recs_ from `begin` to `end`, the first contact of
    // another hour): the letters of the hours before a later run's first
    // hour follow on from these while those contacts stay as they were and
    // the run groups as that one did (category flag, group size).
    struct HourGroups {
        bool known = false;
        size_t begin = 0, end = 0;
        int groups = 0;
    };
    HourGroups hourGroups_[TTHours];
    std::vector<size_t> binMembers_[TTAreas];   // a grouping's work space
    std::vector<int> lastOfRun_;                // the chaining's work space
    bool groupsFlag_ = false;
    int groupsSize_ = 0;
};

LoadedLog& KeptLoad()
{
    static LoadedLog kept;
    return kept;
}

// The run over the open log.
class Run : private LoadedLog {
public:
    Run(int firstHour, bool flag, const TTRunSetup& setup)
        : first_(firstHour), flag_(flag), setup_(setup)
    {
        const arCall own(setup.ownCall);
        counts_.ownZone = TTZoneOf(own);
        groupSize_ = TTGroupSize(counts_.ownZone);
        ownBonus_ = TTOwnBonus(setup.qrpStn, setup.fndtnLic);
        // The contacts kept from the last run are taken over, or the log
        // read again; they go back to be kept when the run has written.
        std::swap(static_cast<LoadedLog&>(*this), KeptLoad());
        if (!FollowAppended()) {
            static_cast<LoadedLog&>(*this) = LoadedLog();
            Load();
        }
        ChainRuns();
    }

    // Keeps the contacts for the next run, the log as it stands (after the
    // run's write was flushed).
    void KeepLoaded()
    {
        if (recs_.empty() || !readWhole_)
            return;
        kept_ = true;
        mark_ = MarkOpenLog();
        std::swap(static_cast<LoadedLog&>(*this), KeptLoad());
    }

    // Each hour's step first resets every contact from the hour on, then
    // walks the hour. The contacts from the first hour on are reset once;
    // after that only those a step changed can differ from the reset state,
    // so a later hour's step resets those of them from the hour on.
    void HourlyPass()
    {
        // The points of a worked zone on a kind of band with a mode, worked
        // out once per run.
        constexpr int kZones = 5;
        std::vector<int> points(modes_.size() * 2 * kZones, -1);
        auto pointsOf = [&](const Rec& r, int zone) {
            static const wxString eighty(" 80 m "), other("160 m ");
            const bool isEighty = bands_[size_t(r.band)].eighty;
            if (zone < 0 || zone >= kZones)
                return TTPoints(counts_.ownZone, zone, isEighty ? eighty : other, modes_[size_t(r.mode)]);
            int& p = points[(size_t(r.mode) * 2 + (isEighty ? 1 : 0)) * kZones + size_t(zone)];
            if (p < 0)
                p = TTPoints(counts_.ownZone, zone, isEighty ? eighty : other, modes_[size_t(r.mode)]);
            return p;
        };
        bool first = true;
        for (int h = first_; h <= TTLastHour; ++h) {
            Walk w;
            if (!WalkOf(h, &w))
                break;
            if (first) {
                for (size_t i = w.hourStart; i < recs_.size(); ++i)
                    Reset(recs_[i]);
                first = false;
            } else {
                for (int i : marked_)
                    if (size_t(i) >= w.hourStart)
                        Reset(recs_[size_t(i)]);
            }
            marked_.clear();
            const int f = recs_[w.hourStart].hour;
            for (size_t i = w.from; i < w.to; ++i) {
                Rec& r = recs_[i];
                if (flag_ && !r.multplBlank)
                    continue;
                const CallInfo call = Info(i);
                if (!call.inVKZL || (call.foundation && bands_[size_t(r.band)].band160)) {
                    r.status = 'I';
                    r.touched = true;
                    marked_.push_back(int(i));
                    continue;
                }
                if (r.status != ' ' && r.status != 'S')
                    continue;
                ApplyRepeats(r);
                if (r.hour == f) {
                    r.points = pointsOf(r, call.zone);
                    r.bonusNow = call.bonus;
                    marked_.push_back(int(i));
                }
            }
        }
    }

    // The grouping step (TTGroups): each hour's groups of call areas, their
    // letters and group bonus, and the hour's counts for "stats.txt". The
    // letters follow on from the groups of the contest hours before the first
    // hour as they stand, so a run from a later hour gives every group the
    // letter a run over all the hours gives it. The groups of an hour before
    // the first one are taken from the last run when none of the contacts
    // its grouping read was appended since or can have been changed by this
    // run (none from the first contact the hourly steps walk on). The
    // letters are wanted only when an hour from the first one on is grouped.
    void TTGroups()
    {
        const bool sameGrouping = groupsFlag_ == flag_ && groupsSize_ == groupSize_;
        groupsFlag_ = flag_;
        groupsSize_ = groupSize_;
        for (HourGroups& g : hourGroups_)
            g.known = g.known && sameGrouping && g.end < firstInserted_ && g.end <= dirtyFrom_;
        if (first_ > TTLastHour || Seek(HourKey(first_)) == recs_.size())
            return;
        int letter = 0;
        bool more = true;
        for (int h = TTFirstHour; more && h < first_; ++h) {
            const HourGroups& kept = hourGroups_[h - TTFirstHour];
            if (kept.known)
                letter += kept.groups;
            else
                more = GroupHour(h, &letter, false);
        }
        for (int h = first_; more && h <= TTLastHour; ++h)
            more = GroupHour(h, &letter, true);
    }

    // One hour's groups; false when no contact lies at or after the hour.
    bool GroupHour(int h, int* letter, bool write)
    {
        const size_t p = Seek(HourKey(h));
        if (p == recs_.size())
            return false;
        // Every contact of an area is taken: a bin holds as many as the hour
        // has. The bins' member lists keep their room from hour to hour and
        // run to run.
        struct Bin {
            int area = 0;
            std::vector<size_t>* members = nullptr;
            size_t cursor = 0;
            int count = 0;
        };
        Bin bins[TTAreas];
        for (int b = 0; b < TTAreas; ++b) {
            bins[b].area = b;
            bins[b].members = &binMembers_[b];
            bins[b].members->clear();
        }
        int q = 0;
        size_t end = p;
        for (; end < recs_.size() && recs_[end].hour == h; ++end) {
            const Rec& r = recs_[end];
            if (flag_ && !r.multplBlank)
                continue;
            if (r.status != ' ')
                continue;
            const CallInfo& call = Info(end);
            if (call.qContact)
                ++q;
            bins[call.bin].members->push_back(end);
            ++bins[call.bin].count;
        }
        int groups = 0;
        for (;;) {
            ExchangeSort(bins, TTAreas, [](const Bin& b) { return b.count; });
            if (bins[groupSize_ - 1].count == 0)
                break;
            const char mark = kLetters[*letter % kLetterCount];
            ++*letter;
            ++groups;
            // The group's bonus goes to its member last in the log.
            size_t last = 0;
            for (int b = 0; b < groupSize_; ++b) {
                const size_t t = (*bins[b].members)[bins[b].cursor++];
                --bins[b].count;
                if (!write)
                    continue;
                recs_[t].contnt = Rec::Contnt::Letter;
                recs_[t].letter = mark;
                if (b == 0 || recs_[t].recNo > recs_[last].recNo)
                    last = t;
            }
            if (write)
                recs_[last].bonusNow += TTGroupBonus;
        }
        if (h >= TTFirstHour && h <= TTLastHour) {
            if (write) {
                counts_.groups[h - TTFirstHour] = groups;
                counts_.qrp[h - TTFirstHour] = q;
            }
            hourGroups_[h - TTFirstHour] = {true, p, end, groups};
        }
        return true;
    }

    // The near-complete groups of the current hour, when the run reaches it;
    // false when the hour is not reached (no "groups.txt").
    bool NearGroups(wxString* text)
    {
        for (int h = first_; h <= TTLastHour; ++h) {
            const size_t p = Seek(HourKey(h));
            if (p == recs_.size())
                return false;
            int counts[TTAreas] = {};
            for (size_t i = p; i < recs_.size() && recs_[i].hour == h; ++i)
                if (recs_[i].status == ' ')
                    ++counts[Info(i).nearArea];
            AreaCount a[TTAreas];
            for (int m = 1; m > 0;) {
                FromCounts(counts, a);
                SortCounts(a);
                m = a[groupSize_ - 1].count;
                if (m > 0)
                    for (int i = 0; i < groupSize_; ++i)
                        a[i].count -= m;
                ToAreaOrder(a, counts);
            }
            if (h == setup_.currentHour) {
                *text = TTNearGroupsText(groupSize_ - 1, counts);
                return true;
            }
        }
        return false;
    }

    // Writes the records whose scored fields changed; their numbers. A new
    // contact can move the group letters of most of its hour: the records
    // are visited in record order, read from the file in one go and written
    // back in runs of neighbours (the pass can be run again whole).
    std::vector<long> WriteBack()
    {
        std::vector<std::pair<long, size_t>> writes;
        // Only the contacts from the first one the hourly steps walk on can
        // have been touched.
        for (size_t i = std::min(dirtyFrom_, recs_.size()); i < recs_.size(); ++i)
            if (recs_[i].touched && !Unchanged(i))
                writes.emplace_back(recs_[i].recNo, i);
        std::sort(writes.begin(), writes.end());
        std::vector<long> changed;
        if (!writes.empty()) {
            d4tagSelect(LogTable, nullptr);
            // Read in one go when they lie close enough; else one by one.
            const long span = writes.back().first - writes.front().first + 1;
            if (size_t(span) <= 16 * writes.size())
                d4readAheadRange(LogTable, writes.front().first, writes.back().first);
            d4holdWrites(LogTable, 1);
            for (const auto& [recNo, i] : writes) {
                if (!GoRecordCached(recNo))
                    continue;
                WriteScored(recs_[i]);
                ReadScored(recs_[i]);
                changed.push_back(recNo);
            }
            d4holdWrites(LogTable, 0);
        }
        if (TagTime.isValid())
            d4tagSelect(LogTable, TagTime.handle());
        return changed;
    }

    const TTHourCounts& Counts() const { return counts_; }

private:
    // The contacts the hourly step of an hour looks at: from minute 55 of
    // the hour before when the hour's first contact lies in its first five
    // minutes, up to the first contact the run scores of a later hour.
    struct Walk {
        size_t hourStart = 0;   // the hour's first contact
        size_t from = 0, to = 0;
    };

    // The walk of hour h; false when no contact lies at or after the hour.
    bool WalkOf(int h, Walk* w) const
    {
        w->hourStart = Seek(HourKey(h));
        if (w->hourStart == recs_.size())
            return false;
        w->from = w->hourStart;
        if (recs_[w->hourStart].minute < 5)
            w->from = Seek(std::string(KeyAt(w->hourStart).substr(0, dateWidth_)) +
                           std::string(wxString::Format("%.2d:55:00", h - 1).ToAscii()));
        size_t i = w->from;
        for (; i < recs_.size(); ++i) {
            const Rec& r = recs_[i];
            if (!(flag_ && !r.multplBlank) && r.hour > h)
                break;
        }
        w->to = i;
        return true;
    }

    std::string HourKey(int h) const
    {
        return firstDate_ + std::string(wxString::Format("%.2d:00:00 ", h).ToAscii());
    }

    // The record's Time index key, DTOS(zDate)+zTime.
    std::string_view KeyAt(size_t i) const { return std::string_view(keys_).substr(i * keyWidth_, keyWidth_); }

    size_t Seek(const std::string& key) const
    {
        size_t lo = 0, hi = recs_.size();
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (KeyAt(mid) < key)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    // The scored fields as the run leaves them are the stored ones (texts
    // without trailing blanks, numbers by value).
    bool Unchanged(size_t i) const
    {
        const Rec& r = recs_[i];
        const bool status = r.oddStatus ? TrimRight(wxString(r.status)).ToStdWstring() == oddStatus_.at(r.recNo)
                                        : r.status == r.storedStatus;
        if (!status || !r.storedPoints.Holds(r.points) || !r.storedBonus.Holds(r.bonusNow))
            return false;
        switch (r.contnt) {
        case Rec::Contnt::Stored: return true;
        case Rec::Contnt::Cleared: return r.storedContnt.empty;
        default: return r.storedContnt.single && r.storedContnt.c == r.letter;
        }
    }

    // Onto the current record, the scored fields that differ from the stored
    // ones as Unchanged compares them: Status as one character, Points and
    // Bonus as numbers, Contnt cleared or the group letter.
    void WriteScored(const Rec& r)
    {
        if (r.oddStatus) {
            const wxString stored = Text(FldStatus), scored(r.status);
            if (TrimRight(stored) != TrimRight(scored))
                AssignText(FldStatus, scored);
        } else if (r.status != r.storedStatus) {
            f4assignN(FldStatus.handle(), &r.status, 1);
        }
        if (!r.storedPoints.Holds(r.points))
            FldPoints.assignLong(r.points);
        if (!r.storedBonus.Holds(r.bonusNow))
            FldBonus.assignLong(r.bonusNow);
        if (r.contnt == Rec::Contnt::Cleared && !r.storedContnt.empty)
            f4assignN(FldContnt.handle(), "", 0);
        else if (r.contnt == Rec::Contnt::Letter && !(r.storedContnt.single && r.storedContnt.c == r.letter))
            f4assignN(FldContnt.handle(), &r.letter, 1);
    }

    static void Reset(Rec& r)
    {
        r.touched = true;
        r.status = ' ';
        r.points = 0;
        r.bonusNow = 0;
        r.contnt = Rec::Contnt::Cleared;
    }

    void ApplyRepeats(const Rec& r)
    {
        for (int k = r.nextSame; k >= 0; k = recs_[size_t(k)].nextSame) {
            Rec& l = recs_[size_t(k)];
            if (l.status == 'D' || l.status == 'I' || (flag_ && !l.multplBlank))
                continue;
            const TTRepeat kind = TTRepeatOf(r.hour, r.minute, l.hour, l.minute, l.mode == r.mode, r.mode == digMode_);
            if (kind != TTRepeat::None) {
                l.status = TTRepeatStatus(kind);
                l.touched = true;
                marked_.push_back(k);
            }
        }
    }

    const char* CallAt(size_t i) const { return callTexts_.data() + i * callWidth_; }

    // The number of the contact's call, given once met.
    int CallNo(size_t i)
    {
        Rec& r = recs_[i];
        if (r.call < 0) {
            bool added = false;
            r.call = callNumbers_.Number(CallAt(i), &added);
            if (added)
                calls_.emplace_back();
        }
        return r.call;
    }

    // The facts of the contact's call, worked out when first asked for: the
    // run asks only for the contacts of the hours it scores and groups.
    const CallInfo& Info(size_t i)
    {
        CallInfo& info = calls_[size_t(CallNo(i))];
        if (!info.known) {
            const arCall call(FromCp1252(CallAt(i), callWidth_));
            info.known = true;
            info.inVKZL = TTInVKZL(call);
            info.foundation = call.IsFoundation();
            info.zone = TTZoneOf(call);
            info.bonus = TTContactBonus(call, ownBonus_);
            info.qContact = TTIsQContact(call);
            info.bin = TTAreaBin(call);
            info.nearArea = (TTIsAustralian(call) ? 0 : 10) + TTAreaDigit(call);
        }
        return info;
    }

    // The number of the station the contact's call counts for.
    int StationNo(size_t i)
    {
        CallInfo& info = calls_[size_t(CallNo(i))];
        if (info.station < 0) {
            char key[kStationWidth];
            StationOf(CallAt(i), callWidth_, key);
            bool added = false;
            info.station = stationNumbers_.Number(key, &added);
        }
        return info.station;
    }

    // The number of a Mode text ("DIG" is numbered first).
    int ModeOf(const Field4& f)
    {
        bool added = false;
        const int n = modeNumbers_.Number(f.ptr(), &added);
        if (added)
            modes_.push_back(Text(f));
        return n;
    }

    // The number of a Band text, and what the rules read of it.
    int BandOf(const Field4& f)
    {
        bool added = false;
        const int n = bandNumbers_.Number(f.ptr(), &added);
        if (added) {
            const std::string_view band(f.ptr(), f.len());
            bands_.push_back({band.find("80") != std::string_view::npos, band == "160 m "});
        }
        return n;
    }

    // The load's start: minute 55 of the hour before the first hour a run
    // looks at (the contest hours before it for the group letters), on the
    // date of the log's first contact in time order.
    std::string StartKey() const
    {
        return firstDate_ + std::string(wxString::Format("%.2d:55:00", std::min(first_, TTFirstHour) - 1).ToAscii());
    }

    void Load()
    {
        if (!LogTable || !TagTime.isValid())
            return;
        d4tagSelect(LogTable, TagTime.handle());
        if (d4top(LogTable) != r4success || d4eof(LogTable))
            return;
        dateWidth_ = FldZDate.len();
        keyWidth_ = dateWidth_ + FldZTime.len();
        firstDate_.assign(FldZDate.ptr(), dateWidth_);
        topKey_.assign(FldZDate.ptr(), dateWidth_);
        topKey_.append(FldZTime.ptr(), FldZTime.len());
        keptBonus_ = ownBonus_;
        // The earliest contact a run looks at.
        start_ = StartKey();
        int rc = d4seekN(LogTable, start_.data(), int(start_.size()));
        d4readAhead(LogTable);
        // Room for the contacts saved after the load too: the first of them
        // would otherwise move every contact into a larger room.
        const size_t records = size_t(std::max(0L, d4recCount(LogTable)));
        const size_t most = RoomForSaves(records);
        recs_.reserve(most);
        keys_.reserve(most * keyWidth_);
        callWidth_ = FldCallSign.len();
        callTexts_.reserve(most * callWidth_);
        callNumbers_ = KeyNumbers(callWidth_);
        modeNumbers_ = KeyNumbers(FldMode.len());
        bandNumbers_ = KeyNumbers(FldBand.len());
        bool added = false;
        digMode_ = -1;
        if (FldMode.len() == 3) {
            digMode_ = modeNumbers_.Number("DIG", &added);
            modes_.push_back("DIG");
        }
        for (; (rc == r4success || rc == r4after) && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            TakeCurrent(recs_.size());
        readWhole_ = rc >= 0;   // a read the table library reports as failed: nothing is kept
    }

    // The contacts kept from the last run, when the log only gained records
    // since it wrote and the run would load from the same key with the same
    // call facts: the records appended since taken in where the Time index
    // puts them (after the keys equal to theirs: their record numbers are
    // the highest). False when the log must be loaded again (nothing kept,
    // another change, an appended contact before the first one in time, a
    // read the table library reports as failed).
    bool FollowAppended()
    {
        if (!kept_ || !LogTable || !TagTime.isValid() || keptBonus_ != ownBonus_ || start_ != StartKey() ||
            FldZDate.len() != dateWidth_ || dateWidth_ + FldZTime.len() != keyWidth_ ||
            FldCallSign.len() != callWidth_ || !OnlyAppendedSince(mark_))
            return false;
        const long count = d4recCount(LogTable);
        std::string key;
        d4tagSelect(LogTable, nullptr);
        for (long recNo = mark_.recCount + 1; recNo <= count; ++recNo) {
            if (d4go(LogTable, recNo) != r4success)
                return false;
            if (d4deleted(LogTable))
                continue;   // the Time index holds live records only
            key.assign(FldZDate.ptr(), dateWidth_);
            key.append(FldZTime.ptr(), FldZTime.len());
            if (key < topKey_)
                return false;
            if (key < start_)
                continue;
            size_t lo = 0, hi = recs_.size();
            while (lo < hi) {
                const size_t mid = lo + (hi - lo) / 2;
                if (KeyAt(mid) <= key)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            TakeCurrent(lo);
            firstInserted_ = std::min(firstInserted_, lo);
            if (dirtyFrom_ != SIZE_MAX && lo <= dirtyFrom_)
                ++dirtyFrom_;   // the contacts from there on moved up by one
        }
        // Each contact as a load reads it: those the last run left otherwise.
        for (size_t i = std::min(dirtyFrom_, recs_.size()); i < recs_.size(); ++i) {
            Rec& r = recs_[i];
            r.status = r.loadedStatus;
            r.points = r.loadedPoints;
            r.bonusNow = r.loadedBonus;
            r.contnt = Rec::Contnt::Stored;
            r.letter = 0;
            r.touched = false;
            r.nextSame = -1;
        }
        dirtyFrom_ = SIZE_MAX;
        d4tagSelect(LogTable, TagTime.handle());
        return true;
    }

    // The current record taken in as contact `at` of the run.
    void TakeCurrent(size_t at)
    {
        Rec& r = *recs_.emplace(recs_.begin() + std::ptrdiff_t(at));
        r.recNo = d4recNo(LogTable);
        std::string key(FldZDate.ptr(), dateWidth_);
        const char* t = FldZTime.ptr();
        const size_t tn = FldZTime.len();
        key.append(t, tn);
        keys_.insert(at * keyWidth_, key);
        auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (tn >= 5 && digit(t[0]) && digit(t[1]) && t[2] == ':' && digit(t[3]) && digit(t[4])) {
            r.hour = (t[0] - '0') * 10 + (t[1] - '0');
            r.minute = (t[3] - '0') * 10 + (t[4] - '0');
        } else {
            const std::string time(t, tn);
            const wxString zTime(time.c_str(), wxConvISO8859_1);
            r.hour = TTHourOf(zTime);
            r.minute = TTMinuteOf(zTime);
        }
        r.mode = ModeOf(FldMode);
        r.band = BandOf(FldBand);
        const std::string_view multpl(FldMultpl.ptr(), FldMultpl.len());
        r.multplBlank = multpl.find_first_not_of(' ') == std::string_view::npos;
        callTexts_.insert(at * callWidth_, FldCallSign.ptr(), callWidth_);
        ReadScored(r);
    }

    // The scored fields of the current record (contact r's) as stored.
    void ReadScored(Rec& r)
    {
        const char* st = FldStatus.ptr();
        if (FldStatus.len() == 1 && Plain(st, 1)) {
            if (r.oddStatus)
                oddStatus_.erase(r.recNo);
            r.oddStatus = false;
            r.status = r.storedStatus = st[0];
        } else {
            const wxString status = Text(FldStatus);
            r.oddStatus = true;
            oddStatus_[r.recNo] = TrimRight(status).ToStdWstring();
            r.status = status.empty() ? ' ' : char(status[0].GetValue());
        }
        ReadNumber(FldPoints, &r.storedPoints, &r.points);
        ReadNumber(FldBonus, &r.storedBonus, &r.bonusNow);
        r.storedContnt.Of(FldContnt);
        r.loadedStatus = r.status;
        r.loadedPoints = r.points;
        r.loadedBonus = r.bonusNow;
    }

    // Chains the contacts of each station on each band in time order
    // (Rec::nextSame), as far as the repeat rule follows them: from a contact
    // an hourly step walks to the later contacts of its station on its band.
    // So only the stations worked on a band in the hours walked are numbered;
    // a later contact is chained when its station and band are among them.
    void ChainRuns()
    {
        size_t from = recs_.size(), to = 0;
        for (int h = first_; h <= TTLastHour; ++h) {
            Walk w;
            if (!WalkOf(h, &w))
                break;
            from = std::min(from, w.from);
            to = std::max(to, w.to);
        }
        dirtyFrom_ = std::min(dirtyFrom_, from);
        if (from >= to)
            return;
        // A run is a station on a band: its last contact so far, by
        // station and band number (-1: not met before the walks' end).
        const size_t bandCount = std::max<size_t>(1, bands_.size());
        lastOfRun_.clear();
        for (size_t i = from; i < recs_.size(); ++i) {
            Rec& r = recs_[i];
            r.nextSame = -1;
            const size_t run = size_t(StationNo(i)) * bandCount + size_t(r.band);
            if (run >= lastOfRun_.size()) {
                if (i >= to)
                    continue;
                lastOfRun_.resize(std::max(run + 1, lastOfRun_.size() * 2), -1);
            }
            int& last = lastOfRun_[run];
            if (last >= 0)
                recs_[size_t(last)].nextSame = int(i);
            if (last >= 0 || i < to)
                last = int(i);
        }
    }

    int first_;
    bool flag_;
    TTRunSetup setup_;
    int groupSize_ = 5;
    int ownBonus_ = 0;
    bool readWhole_ = true;            // every contact from the load's start was read
    // The first contact taken in since the last run (none: the end of
    // every index).
    size_t firstInserted_ = SIZE_MAX;
    std::vector<int> marked_;          // the contacts an hour's step changed
    TTHourCounts counts_;
};

}  // namespace

wxString TTStatsPath(const wxString& folder)
{
    return folder + "/stats.txt";
}

wxString TTGroupsPath(const wxString& folder)
{
    return folder + "/groups.txt";
}

wxString TTStatsText(const TTHourCounts& c)
{
    wxString t = wxString::Format("%.3d\n", c.ownZone);
    for (int i = 0; i < TTHours; ++i)
        t << wxString::Format("%.3d    %.3d    %.3d\n", TTFirstHour + i, c.groups[i], c.qrp[i]);
    return t;
}

wxString TTNearGroupsText(int k, int counts[TTAreas])
{
    // The areas' names sort as their numbers do (VK0 .. VK9, ZL0 .. ZL9).
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int area = 0; area < TTAreas; ++area)
            n.push_back(std::string(TTAreaName(area).ToAscii()) + "  ");
        return n;
    }();
    std::string text;
    AreaCount a[TTAreas];
    int line[TTAreas];
    while (k >= 2) {
        FromCounts(counts, a);
        SortCounts(a);
        const int m = a[k - 1].count;
        if (m > 0) {
            for (int i = 0; i < k && i < TTAreas; ++i) {
                line[i] = a[i].area;
                --a[i].count;
            }
            std::sort(line, line + std::min(k, TTAreas));
            for (int i = 0; i < k && i < TTAreas; ++i)
                text += names[size_t(line[i])];
            text += '\n';
        }
        ToAreaOrder(a, counts);
        if (m <= 0)
            --k;
    }
    return wxString::FromAscii(text.data(), text.size());
}

void WriteNearGroups(int k, int counts[TTAreas], const wxString& path)
{
    const wxString text = TTNearGroupsText(k, counts);
    const std::string found = file4::findIgnoreCase(std::string(path.fn_str()));
    FILE* f = std::fopen(found.empty() ? std::string(path.fn_str()).c_str() : found.c_str(), "a");
    if (!f)
        return;
    const std::string bytes(text.ToAscii());
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TTRunSetup TTRunOf(const StationSetup& setup, const wxString& folder)
{
    TTRunSetup s;
    s.folder = folder;
    s.ownCall = setup.ownCall;
    s.qrpStn = setup.qrpStn;
    s.fndtnLic = setup.fndtnLic;
    s.currentHour = setup.clockHour;
    return s;
}

namespace {

// The last pass's inputs and results with the log as it left it: a pass
// over a log nothing changed since, with the same inputs, would write
// nothing and the same reports (the grid's refresh runs the pass again
// right after a save's).
struct LastPass {
    bool known = false;
    int firstHour = 0;
    bool categoryFlag = false;
    TTRunSetup setup;
    LogAppendMark mark;
    TTHourCounts counts;

    bool Repeats(int hour, bool flag, const TTRunSetup& s) const
    {
        return known && hour == firstHour && flag == categoryFlag && s.folder == setup.folder &&
               s.ownCall == setup.ownCall && s.qrpStn == setup.qrpStn && s.fndtnLic == setup.fndtnLic &&
               s.currentHour == setup.currentHour && OnlyAppendedSince(mark) &&
               MarkOpenLog().recCount == mark.recCount &&
               (s.folder.empty() || file4::exists(std::string(TTStatsPath(s.folder).fn_str())));
    }
};

LastPass& Last()
{
    static LastPass last;
    return last;
}

}  // namespace

ScanHourlyLog::ScanHourlyLog(int firstHour, bool categoryFlag, const TTRunSetup& setup)
{
    if (!LogTable)
        return;
    LastPass& last = Last();
    if (last.Repeats(firstHour, categoryFlag, setup)) {
        counts_ = last.counts;
        if (TagTime.isValid())
            d4tagSelect(LogTable, TagTime.handle());
        return;
    }
    last.known = false;
    Run run(firstHour, categoryFlag, setup);
    run.HourlyPass();
    run.TTGroups();
    wxString near;
    const bool nearShown = !categoryFlag && run.NearGroups(&near);
    changed_ = run.WriteBack();
    counts_ = run.Counts();
    // The pass writes only the scored fields of contacts already on the
    // disk, and any pass over their hour writes them again: the flush does
    // not wait for the disk (a save's contact was synced before its pass).
    const bool written = d4flushUnwaited(LogTable) >= 0;
    if (written)
        run.KeepLoaded();
    if (!setup.folder.empty()) {
        reportsWritten_ = WriteReport(TTStatsPath(setup.folder), TTStatsText(counts_));
        if (!categoryFlag) {
            RemoveReport(TTGroupsPath(setup.folder));
            if (nearShown)
                reportsWritten_ = WriteReport(TTGroupsPath(setup.folder), near) && reportsWritten_;
        }
    }
    if (written && reportsWritten_) {
        last.known = true;
        last.firstHour = firstHour;
        last.categoryFlag = categoryFlag;
        last.setup = setup;
        last.mark = MarkOpenLog();
        last.counts = counts_;
    }
}

void RescoreTTLog(const RescoreRun& run)
{
    ScanHourlyLog pass(TTFirstHour, false, TTRunOf(run.setup, run.folder));
    (void)pass;
}

SaveVerdict SaveTT(const SaveInput& input, const TTRunSetup& run)
{
    const char* const label = "TeskFrame::SaveTTContact";
    SaveVerdict v;
    v.check = CheckTTEntry(input.entry);
    if (v.check.Failed())
        return v;
    v.checked = true;
    v.record = BuildTTRecord(input.entry, input.setup);

    StoreRequest request;
    request.folder = input.folder;
    request.label = label;
    request.manualDTime = input.manualDTime;
    request.timeOrderPerBand = input.setup.multiOp;
    request.replaceSeq = input.replaceSeq;
    // The hours are rescored before the mirror copy is written, so the
    // mirror takes the new contact as scored (the copies of the contacts it
    // rescored besides keep theirs: the mirror holds the contacts, their
    // scoring is the log's).
    request.afterAppend = [&] {
        TTRunSetup setup = run;
        setup.folder = input.folder;
        ScanHourlyLog pass(run.currentHour, false, setup);
        (void)pass;
    };
    v.result = StoreContact(request, v.record, {});
    if (v.Stored())
        CloseLogDB();
    return v;
}
