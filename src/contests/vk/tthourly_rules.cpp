#include "contests/vk/tthourly_rules.h"
#include "contests/saveroad.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <string>
#include <utility>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

const char* const kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kLetterCount = 52;

// What the rules say of one call, worked out once per call of the run.
struct CallInfo {
    bool inVKZL = false, foundation = false;
    int zone = 0;
    int bonus = 0;            // the contact's own bonus when scored
    bool qContact = false;
    int bin = 0;              // group bin
    int nearArea = 0;         // area of the near-groups count
    std::string station;      // StationKey of the base call, as the index holds it
};

// The number a stored numeric field holds (a blank one holds none).
struct StoredNumber {
    bool held = false;
    long value = 0;
    explicit StoredNumber(const wxString& stored = wxString())
    {
        wxString t = stored;
        t.Trim(true).Trim(false);
        held = !t.empty() && t.ToLong(&value);
    }
    bool Holds(long v) const { return held && value == v; }
};

// One contact of the run, read once from the log (the fields the pass reads
// and writes, from the record's bytes).
struct Rec {
    long recNo = 0;
    std::string key;          // DTOS(zDate)+zTime as the Time index holds it
    std::string zDate;
    TTMoment moment;
    bool eighty = false;      // the band text holds "80"
    bool band160 = false;     // "160 m "
    bool multplBlank = true;
    const CallInfo* call = nullptr;
    int station = 0;          // its run of one station on one band
    size_t inStation = 0;     // its place in that run
    // The scored fields as stored, as far as the comparison after the run
    // reads them (Status and Contnt without trailing blanks, the numbers
    // Points and Bonus hold); a record that is written reads its texts again.
    std::wstring storedStatus;
    wxString storedContnt;
    StoredNumber storedPoints, storedBonus;
    // The scored fields as the run leaves them; only a record the run reset
    // or marked is written.
    bool touched = false;
    char status = ' ';
    long points = 0, bonusNow = 0;
    wxString contnt;
};

std::string Bytes(const Field4& f)
{
    return std::string(f.ptr(), f.len());
}

wxString Text(const Field4& f)
{
    return FromCp1252(f.ptr(), f.len());
}

long NumberOf(const wxString& field)
{
    wxString t = field;
    t.Trim(true).Trim(false);
    return vparse::Value(t);
}


// 20 passes over neighbouring pairs, exchanging only when the later one
// holds strictly more: equal counts keep their order.
template <class T, class Count>
void ExchangeSort(T* items, int n, Count count)
{
    for (int pass = 0; pass < n; ++pass)
        for (int j = 0; j + 1 < n; ++j)
            if (count(items[j + 1]) > count(items[j]))
                std::swap(items[j], items[j + 1]);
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

// The run over the open log.
class Run {
public:
    Run(int firstHour, bool flag, const TTRunSetup& setup)
        : first_(firstHour), flag_(flag), setup_(setup)
    {
        const arCall own(setup.ownCall);
        counts_.ownZone = TTZoneOf(own);
        groupSize_ = TTGroupSize(counts_.ownZone);
        ownBonus_ = TTOwnBonus(setup.qrpStn, setup.fndtnLic);
        Load();
    }

    void HourlyPass()
    {
        for (int h = first_; h <= TTLastHour; ++h) {
            const size_t p = Seek(HourKey(h));
            if (p == recs_.size())
                break;
            for (size_t i = p; i < recs_.size(); ++i) {
                Rec& r = recs_[i];
                r.touched = true;
                r.status = ' ';
                r.points = 0;
                r.bonusNow = 0;
                r.contnt.clear();
            }
            const int f = recs_[p].moment.hour;
            size_t walk = p;
            if (recs_[p].moment.minute < 5)
                walk = Seek(recs_[p].zDate + std::string(wxString::Format("%.2d:55:00", h - 1).ToAscii()));
            for (size_t i = walk; i < recs_.size(); ++i) {
                Rec& r = recs_[i];
                if (flag_ && !r.multplBlank)
                    continue;
                if (r.moment.hour > h)
                    break;
                if (!r.call->inVKZL || (r.call->foundation && r.band160)) {
                    r.status = 'I';
                    r.touched = true;
                    continue;
                }
                if (r.status != ' ' && r.status != 'S')
                    continue;
                ApplyRepeats(r);
                if (r.moment.hour == f) {
                    r.points = TTPoints(counts_.ownZone, r.call->zone, r.eighty ? " 80 m " : "160 m ", r.moment.mode);
                    r.bonusNow = r.call->bonus;
                }
            }
        }
    }

    // The grouping step (TTGroups): each hour's groups of call areas, their
    // letters and group bonus, and the hour's counts for "stats.txt". The
    // letters follow on from the groups of the contest hours before the first
    // hour as they stand, so a run from a later hour gives every group the
    // letter a run over all the hours gives it.
    void TTGroups()
    {
        int letter = 0;
        for (int h = TTFirstHour; h < first_; ++h)
            if (!GroupHour(h, &letter, false))
                break;
        for (int h = first_; h <= TTLastHour; ++h)
            if (!GroupHour(h, &letter, true))
                break;
    }

    // One hour's groups; false when no contact lies at or after the hour.
    bool GroupHour(int h, int* letter, bool write)
    {
        const size_t p = Seek(HourKey(h));
        if (p == recs_.size())
            return false;
        // Every contact of an area is taken: a bin holds as many as the hour has.
        struct Bin {
            int area = 0;
            std::vector<size_t> members;
            size_t cursor = 0;
            int count = 0;
        };
        Bin bins[TTAreas];
        for (int b = 0; b < TTAreas; ++b)
            bins[b].area = b;
        int q = 0;
        for (size_t i = p; i < recs_.size() && recs_[i].moment.hour == h; ++i) {
            const Rec& r = recs_[i];
            if (flag_ && !r.multplBlank)
                continue;
            if (r.status != ' ')
                continue;
            if (r.call->qContact)
                ++q;
            bins[r.call->bin].members.push_back(i);
            ++bins[r.call->bin].count;
        }
        int groups = 0;
        for (;;) {
            ExchangeSort(bins, TTAreas, [](const Bin& b) { return b.count; });
            if (bins[groupSize_ - 1].count == 0)
                break;
            std::vector<size_t> taken;
            for (int b = 0; b < groupSize_; ++b) {
                taken.push_back(bins[b].members[bins[b].cursor++]);
                --bins[b].count;
            }
            const wxString mark(kLetters[*letter % kLetterCount]);
            ++*letter;
            ++groups;
            if (!write)
                continue;
            std::sort(taken.begin(), taken.end(),
                      [this](size_t x, size_t y) { return recs_[x].recNo < recs_[y].recNo; });
            for (size_t t : taken)
                recs_[t].contnt = mark;
            recs_[taken.back()].bonusNow += TTGroupBonus;
        }
        if (write && h >= TTFirstHour && h <= TTLastHour) {
            counts_.groups[h - TTFirstHour] = groups;
            counts_.qrp[h - TTFirstHour] = q;
        }
        return true;
    }

    // The near-complete groups of the current hour, when the run reaches it;
    // false when the hour is not reached (no "groups.txt").
    bool NearGroups(wxString* text) const
    {
        for (int h = first_; h <= TTLastHour; ++h) {
            const size_t p = Seek(HourKey(h));
            if (p == recs_.size())
                return false;
            int counts[TTAreas] = {};
            for (size_t i = p; i < recs_.size() && recs_[i].moment.hour == h; ++i)
                if (recs_[i].status == ' ')
                    ++counts[recs_[i].call->nearArea];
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

    // Writes the records whose scored fields changed; their numbers.
    std::vector<long> WriteBack()
    {
        std::vector<long> changed;
        for (const Rec& r : recs_) {
            if (!r.touched)
                continue;
            if (TrimRight(wxString(r.status)).ToStdWstring() == r.storedStatus && r.storedPoints.Holds(r.points) &&
                r.storedBonus.Holds(r.bonusNow) && r.storedContnt == r.contnt)
                continue;
            if (!GoRecordCached(r.recNo))
                continue;
            ContactRecord stored, scored;
            stored.Status = Text(FldStatus);
            stored.Points = Text(FldPoints);
            stored.Bonus = Text(FldBonus);
            stored.Contnt = Text(FldContnt);
            scored.Status = wxString(r.status);
            scored.Points = wxString::Format("%ld", r.points);
            scored.Bonus = wxString::Format("%ld", r.bonusNow);
            scored.Contnt = r.contnt;
            WriteScoredFields(stored, scored);
            changed.push_back(r.recNo);
        }
        std::sort(changed.begin(), changed.end());
        if (TagTime.isValid())
            d4tagSelect(LogTable, TagTime.handle());
        return changed;
    }

    const TTHourCounts& Counts() const { return counts_; }

private:
    std::string HourKey(int h) const
    {
        return firstDate_ + std::string(wxString::Format("%.2d:00:00 ", h).ToAscii());
    }

    size_t Seek(const std::string& key) const
    {
        return size_t(std::lower_bound(recs_.begin(), recs_.end(), key,
                                       [](const Rec& r, const std::string& k) { return r.key < k; }) -
                      recs_.begin());
    }

    void ApplyRepeats(const Rec& r)
    {
        const std::vector<size_t>& run = stations_[size_t(r.station)];
        for (size_t k = r.inStation + 1; k < run.size(); ++k) {
            Rec& l = recs_[run[k]];
            if (l.status == 'D' || l.status == 'I' || (flag_ && !l.multplBlank))
                continue;
            const TTRepeat kind = TTRepeatOf(r.moment, l.moment);
            if (kind != TTRepeat::None) {
                l.status = TTRepeatStatus(kind);
                l.touched = true;
            }
        }
    }

    const CallInfo* InfoOf(const std::string& callBytes)
    {
        auto it = calls_.find(callBytes);
        if (it != calls_.end())
            return &it->second;
        const arCall call(FromCp1252(callBytes.data(), callBytes.size()));
        CallInfo info;
        info.inVKZL = TTInVKZL(call);
        info.foundation = call.IsFoundation();
        info.zone = TTZoneOf(call);
        info.bonus = TTContactBonus(call, ownBonus_);
        info.qContact = TTIsQContact(call);
        info.bin = TTAreaBin(call);
        info.nearArea = (TTIsAustralian(call) ? 0 : 10) + TTAreaDigit(call);
        info.station = ToTableBytes(PaddedText(StationKey(call.GetBaseSign()), 12));
        return &calls_.emplace(callBytes, std::move(info)).first->second;
    }

    void Load()
    {
        if (!LogTable || !TagTime.isValid())
            return;
        d4tagSelect(LogTable, TagTime.handle());
        if (d4top(LogTable) != r4success || d4eof(LogTable))
            return;
        firstDate_ = Bytes(FldZDate);
        // The earliest contact a run looks at: minute 55 of the hour before
        // the first (the contest hours before it for the group letters).
        const std::string start = firstDate_ + std::string(wxString::Format(
                                                   "%.2d:55:00", std::min(first_, TTFirstHour) - 1).ToAscii());
        int rc = d4seekN(LogTable, start.data(), int(start.size()));
        d4readAhead(LogTable);
        // Room for every record at once: a growing vector copies its records.
        recs_.reserve(size_t(std::max(0L, d4recCount(LogTable))));
        std::unordered_map<std::string, int> stationOf;
        stationOf.reserve(recs_.capacity());
        calls_.reserve(recs_.capacity());
        for (; (rc == r4success || rc == r4after) && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            // Filled in its place: a record's texts are not copied again.
            recs_.emplace_back();
            Rec& r = recs_.back();
            r.recNo = d4recNo(LogTable);
            r.zDate = Bytes(FldZDate);
            const std::string time = Bytes(FldZTime);
            r.key = r.zDate + time;
            const wxString zTime(time.c_str(), wxConvISO8859_1);
            r.moment.hour = TTHourOf(zTime);
            r.moment.minute = TTMinuteOf(zTime);
            r.moment.mode = Text(FldMode);
            const std::string band = Bytes(FldBand);
            r.eighty = band.find("80") != std::string::npos;
            r.band160 = band == "160 m ";
            r.multplBlank = Bytes(FldMultpl).find_first_not_of(' ') == std::string::npos;
            r.call = InfoOf(Bytes(FldCallSign));
            const wxString status = Text(FldStatus);
            const wxString points = Text(FldPoints);
            const wxString bonus = Text(FldBonus);
            r.storedStatus = TrimRight(status).ToStdWstring();
            r.storedPoints = StoredNumber(points);
            r.storedBonus = StoredNumber(bonus);
            r.storedContnt = TrimRight(Text(FldContnt));
            r.status = status.empty() ? ' ' : char(status[0].GetValue());
            r.points = NumberOf(points);
            r.bonusNow = NumberOf(bonus);
            r.contnt = r.storedContnt;
            const std::string station = band + r.call->station;
            auto it = stationOf.find(station);
            if (it == stationOf.end()) {
                it = stationOf.emplace(station, int(stations_.size())).first;
                stations_.emplace_back();
            }
            r.station = it->second;
            r.inStation = stations_[size_t(it->second)].size();
            stations_[size_t(it->second)].push_back(recs_.size() - 1);
        }
    }

    int first_;
    bool flag_;
    TTRunSetup setup_;
    int groupSize_ = 5;
    int ownBonus_ = 0;
    std::string firstDate_;
    std::vector<Rec> recs_;
    std::vector<std::vector<size_t>> stations_;
    // Looked up for every contact; its elements stay where they are (Rec::call).
    std::unordered_map<std::string, CallInfo> calls_;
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
    wxString text;
    AreaCount a[TTAreas];
    while (k >= 2) {
        FromCounts(counts, a);
        SortCounts(a);
        const int m = a[k - 1].count;
        if (m > 0) {
            std::vector<wxString> names;
            for (int i = 0; i < k; ++i) {
                names.push_back(TTAreaName(a[i].area));
                --a[i].count;
            }
            std::sort(names.begin(), names.end());
            for (const wxString& n : names)
                text << n << "  ";
            text << "\n";
        }
        ToAreaOrder(a, counts);
        if (m <= 0)
            --k;
    }
    return text;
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

ScanHourlyLog::ScanHourlyLog(int firstHour, bool categoryFlag, const TTRunSetup& setup)
{
    if (!LogTable)
        return;
    Run run(firstHour, categoryFlag, setup);
    run.HourlyPass();
    run.TTGroups();
    wxString near;
    const bool nearShown = !categoryFlag && run.NearGroups(&near);
    changed_ = run.WriteBack();
    counts_ = run.Counts();
    if (setup.folder.empty())
        return;
    reportsWritten_ = WriteReport(TTStatsPath(setup.folder), TTStatsText(counts_));
    if (!categoryFlag) {
        RemoveReport(TTGroupsPath(setup.folder));
        if (nearShown)
            reportsWritten_ = WriteReport(TTGroupsPath(setup.folder), near) && reportsWritten_;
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
