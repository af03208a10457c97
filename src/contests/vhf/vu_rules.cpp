#include "contests/vhf/vu_rules.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "contests/saveroad.h"
#include "contests/vhf/vhf_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/cdist.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

int VUEntryStatus = 0;

namespace {

wxString Trimmed(const wxString& s)
{
    wxString t = s;
    t.Trim(true).Trim(false);
    return t;
}

// The station-on-band key of the log's band-and-station index.
std::wstring RunKey(const wxString& band, const wxString& baseSign)
{
    return (PaddedText(band, 6) + PaddedText(StationKey(baseSign), 12)).ToStdWstring();
}

bool OwnStation(const ContactRecord& c, const wxString& ownCall)
{
    // The own call's key is made once for a run of contacts judged with it.
    static wxString lastOwn, ownKey;
    static bool made = false, ownEmpty = true;
    if (!made || ownCall != lastOwn) {
        const arCall own(ownCall);
        ownEmpty = own.IsEmpty();
        ownKey = ownEmpty ? wxString() : StationKey(own.GetBaseSign());
        lastOwn = ownCall;
        made = true;
    }
    if (ownEmpty)
        return false;
    const arCall worked(c.callSign);
    return !worked.IsEmpty() && ownKey == StationKey(worked.GetBaseSign());
}

// The open log at a save: the station's run through the band-and-station
// index, the keys through the Country and nPref indexes.
class OpenVULog : public VULog {
public:
    void ForStationOnBand(const wxString& band, const wxString& baseSign,
                          const std::function<bool(const ContactRecord&)>& each) override
    {
        ForEachOnBandWithStation(band, baseSign, each);
    }
    bool HasActvKey(const wxString& key) override { return Seek(TagCountry, key); }
    bool HasWrkdKey(const wxString& key) override { return Seek(TagNPref, key); }

private:
    static bool Seek(Tag4& tag, const wxString& key)
    {
        if (!LogTable || !tag.isValid())
            return false;
        const std::string k = ToTableBytes(PaddedText(key, 12));
        d4tagSelect(LogTable, tag.handle());
        return d4seekN(LogTable, k.data(), int(k.size())) == r4success;
    }
};

// The contacts judged so far in a pass, by station run and by key. Of each
// it keeps what a later contact's repeat test reads (its status, date, time,
// activated locator and worked locator or fourth field), not the whole
// record: a pass over a long log holds every contact it has judged.
class PassVULog : public VULog {
public:
    // `expected`: the number of contacts the pass will add (room is made once).
    PassVULog(int division, size_t expected) : division_(division)
    {
        held_.reserve(expected);
        runs_.reserve(expected);
    }
    void ForStationOnBand(const wxString& band, const wxString& baseSign,
                          const std::function<bool(const ContactRecord&)>& each) override
    {
        auto it = runs_.find(KeyOf(band, baseSign));
        if (it == runs_.end())
            return;
        for (long i = it->second.first; i >= 0; i = held_[size_t(i)].next) {
            const Held& h = held_[size_t(i)];
            seen_.Status = wxString(h.status);
            seen_.zDate = h.zDate;
            seen_.zTime = h.zTime;
            seen_.Contnt = h.contnt;
            (division_ ? seen_.Name : seen_.nPref) = h.worked;
            if (!each(seen_))
                return;
        }
    }
    bool HasActvKey(const wxString& key) override { return actv_.count(PaddedText(key, 12).ToStdWstring()) != 0; }
    bool HasWrkdKey(const wxString& key) override { return wrkd_.count(PaddedText(key, 12).ToStdWstring()) != 0; }
    // A judged contact, as ApplyVUVerdict left it.
    void Add(const ContactRecord& c)
    {
        const long at = long(held_.size());
        const auto run = runs_.emplace(KeyOf(c.Band, c.baseSign), Run{at, at});
        if (!run.second) {
            held_[size_t(run.first->second.last)].next = at;
            run.first->second.last = at;
        }
        held_.emplace_back();
        Held& h = held_.back();
        h.status = c.Status.empty() ? ' ' : char(c.Status[0].GetValue());
        h.zDate = c.zDate;
        h.zTime = c.zTime;
        h.contnt = c.Contnt;
        h.worked = division_ ? c.Name : c.nPref;
        actv_.insert(PaddedText(c.Country.Left(12), 12).ToStdWstring());
        wrkd_.insert(PaddedText(c.nPref, 12).ToStdWstring());
    }

private:
    struct Held {
        char status = ' ';
        wxString zDate, zTime, contnt, worked;
        long next = -1;   // the next contact of its run (-1: none yet)
    };
    // A station's run on a band: its first and last contact.
    struct Run {
        long first, last;
    };
    // The run key of the contact judged last is asked for again when it is
    // added: it is made once.
    const std::wstring& KeyOf(const wxString& band, const wxString& baseSign)
    {
        if (!keyMade_ || band != keyBand_ || baseSign != keyBase_) {
            key_ = RunKey(band, baseSign);
            keyBand_ = band;
            keyBase_ = baseSign;
            keyMade_ = true;
        }
        return key_;
    }

    int division_;
    std::vector<Held> held_;
    ContactRecord seen_;   // the held contact as the judge reads it
    std::unordered_map<std::wstring, Run> runs_;
    std::unordered_set<std::wstring> actv_, wrkd_;
    bool keyMade_ = false;
    wxString keyBand_, keyBase_;
    std::wstring key_;
};

bool HasSquare(const wxString& key)
{
    return !Trimmed(key.Left(4)).empty();
}

}  // namespace

wxString VUActvKey(const wxString& homeLoctr, const wxString& band)
{
    return PaddedText(Trimmed(homeLoctr).Left(4).Upper(), 4) + "  " + PaddedText(band, 6);
}

wxString VUWrkdKey(const wxString& name, const wxString& band)
{
    const wxString loc = ExtractLoctr(VHFFourthField(Trimmed(name)), 0);
    return PaddedText(loc.Left(4), 4) + "  " + PaddedText(band, 6);
}

int VUBandMult(const wxString& band)
{
    switch (VHFBandRow(band)) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 5;
    case 3: return 8;
    default: return 10;
    }
}

int VUDistancePoints(int km, const wxString& band)
{
    const int index = BandIndex(band);
    long p = km;
    if (index <= 11 && km > 700)
        p = 700 + (km - 700) / 100 + ((km - 700) % 100 ? 1 : 0);
    return int(double(p) * BandFactor24[index] + 0.5);
}

wxString VUOwnLoc(const ContactRecord& c, int division)
{
    const wxString t = Trimmed(c.Contnt);
    return division ? t.Left(6).Lower() : t.Left(4).Upper();
}

wxString VUWorkedLoc(const ContactRecord& c, int division)
{
    if (division)
        return Trimmed(c.Name).Left(6).Lower();
    return Trimmed(c.nPref.Left(4)).Upper();
}

bool VUHasWorkedLoctr(const ContactRecord& c, int division)
{
    const wxString w = VUWorkedLoc(c, division);
    return division ? IsLoctr6(w) : IsLoctr4(w);
}

VUVerdict VURepeatVerdict(const ContactRecord& c, VULog& before, const VUSetup& setup)
{
    VUVerdict v;
    const int div = setup.division;
    const long at = MinuteOf(c.zDate, c.zTime).Total();
    const wxString own = VUOwnLoc(c, div);
    const wxString worked = VUWorkedLoc(c, div);
    const bool hasWorked = VUHasWorkedLoctr(c, div);
    bool noLoctr = false, repeat = false;
    if (!own.empty()) {
        before.ForStationOnBand(c.Band, c.baseSign, [&](const ContactRecord& e) {
            if (!TrimRight(e.Status).empty())
                return true;
            if (at - MinuteOf(e.zDate, e.zTime).Total() >= VURepeatMinutes || VUOwnLoc(e, div) != own)
                return true;
            if (!hasWorked)
                noLoctr = true;
            else if (VUWorkedLoc(e, div) == worked)
                repeat = true;
            return !repeat;
        });
    }
    if (repeat) {
        v.status = 'D';
        v.entryStatus = 1;
    } else if (noLoctr) {
        v.status = 'I';
        v.entryStatus = -2;
    } else if (OwnStation(c, setup.ownCall)) {
        v.status = 'I';
        v.entryStatus = -1;
    }
    return v;
}

VUVerdict JudgeVU(const ContactRecord& c, VULog& before, const VUSetup& setup)
{
    VUVerdict v = VURepeatVerdict(c, before, setup);
    if (v.status != ' ')
        return v;
    if (setup.division == 0) {
        int p = 1;
        if (HasSquare(c.Country) && !before.HasActvKey(c.Country.Left(12))) {
            p += 10;
            v.newActv = true;
        }
        if (HasSquare(c.nPref) && !before.HasWrkdKey(c.nPref)) {
            p += 10;
            v.newWrkd = true;
        }
        v.points = p * VUBandMult(c.Band);
    } else {
        const int km = StnDist::LoctrDist(Trimmed(c.Contnt), ExtractLoctr(VHFFourthField(c.Name), 2));
        int p = VUDistancePoints(km, c.Band);
        const arCall worked(c.callSign);
        if (worked.HasPortPref() || worked.IsMobile())
            p += 5;
        if (setup.stnLocn != 0)
            p += 5;
        v.points = p;
    }
    return v;
}

wxString VUCountryText(const ContactRecord& c, char status)
{
    wxString text = VUActvKey(c.Contnt, c.Band);
    const wxString home = Trimmed(c.Contnt);
    if (status == ' ' && home.length() >= 6 && !ExtractLoctr(VHFFourthField(c.Name), 2).empty())
        text += TrimRight(VHFDistText(home, c.Name));
    return text;
}

void ApplyVUVerdict(const VUVerdict& v, ContactRecord& rec)
{
    rec.Status = wxString(v.status);
    // Made without Format: a whole-log pass sets it for every contact.
    rec.Points = v.status == ' ' ? wxString::FromAscii(std::to_string(v.points).c_str()) : wxString();
    rec.Multpl = v.newActv ? "Y" : "";
    rec.nCtry = v.newWrkd ? "Y" : "";
    rec.Country = VUCountryText(rec, v.status);
}

ContactRecord BuildVURecord(const EntryValues& entry, long serial, const wxString& homeLoctr)
{
    ContactRecord rec = VHFBaseRecord(entry, serial);
    rec.Contnt = Trimmed(homeLoctr);
    rec.Country = VUActvKey(homeLoctr, entry.band);
    rec.nPref = VUWrkdKey(entry.name, entry.band);
    return rec;
}

VUVerdict VUJudgeTyped(const EntryValues& entry, const wxString& homeLoctr, const VUSetup& setup)
{
    ContactRecord rec = BuildVURecord(entry, 0, homeLoctr);
    OpenVULog log;
    return VURepeatVerdict(rec, log, setup);
}

VUSaveVerdict SaveVU(const SaveInput& in)
{
    const ContestRules& rules = VURules();
    VUSaveVerdict out;
    out.check = rules.check(in.entry);
    if (out.check.Failed())
        return out;
    out.checked = true;
    out.record = rules.build(in.entry, in.setup);
    StoreRequest request;
    request.folder = in.folder;
    request.label = "TeskFrame::SaveVUContact";
    request.manualDTime = in.manualDTime;
    request.timeOrderPerBand = in.setup.multiOp;
    request.replaceSeq = in.replaceSeq;
    out.result = StoreContact(request, out.record, [&](ContactRecord& rec) {
        OpenVULog log;
        out.verdict = JudgeVU(rec, log, in.setup);
        ApplyVUVerdict(out.verdict, rec);
    });
    return out;
}

namespace {

// The row judge's log: the station's run from the caller's log state, the
// keys from the open log.
class RowVULog : public VULog {
public:
    explicit RowVULog(LogState& before) : before_(before) {}
    void ForStationOnBand(const wxString& band, const wxString& baseSign,
                          const std::function<bool(const ContactRecord&)>& each) override
    {
        before_.ForStationOnBand(band, baseSign, each);
    }
    bool HasActvKey(const wxString& key) override { return keys_.HasActvKey(key); }
    bool HasWrkdKey(const wxString& key) override { return keys_.HasWrkdKey(key); }

private:
    LogState& before_;
    OpenVULog keys_;
};

EntryCheck CheckVUEntry(const EntryValues& entry)
{
    return VHFCheckEntry(entry, false);
}

ContactRecord BuildVURecordOf(const EntryValues& entry, const StationSetup& setup)
{
    return BuildVURecord(entry, setup.serial, setup.homeLoctr);
}

}  // namespace

Verdict JudgeVURow(const ContactRecord& contact, LogState& before, const StationSetup& setup)
{
    RowVULog log(before);
    const VUVerdict vu = JudgeVU(contact, log, setup);
    Verdict v;
    v.status = vu.status;
    v.points = vu.points;
    if (vu.newActv)
        v.multKeys.push_back(contact.Country.Left(12));
    if (vu.newWrkd)
        v.multKeys.push_back(contact.nPref);
    return v;
}

const ContestRules& VURules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::VU;
        r.tag = "VU";
        r.frameSave = true;
        r.check = CheckVUEntry;
        r.build = BuildVURecordOf;
        r.judge = JudgeVURow;
        r.busyWhileRescoring = true;
        r.rescore = [](const RescoreRun& run) { VURescoreOpenLog(run.setup, run.windowStart); };
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{6, 5};
        r.report = ReportKind::Rst;
        r.serial = SerialKind::Always;
        r.period = "01:00, 24h";
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        r.locatorInName = true;
        return r;
    }();
    return row;
}

long VURelMinute(const ContactRecord& c, long firstDay)
{
    const ContactMinute m = MinuteOf(c.zDate, c.zTime);
    return (m.day - firstDay) * 1440 + m.minuteOfDay;
}

namespace {

// One contact of a time-ordered pass scored in place against the contacts
// judged before it: its keys, then, inside the period (all of the log for a
// start below 0), the verdict.
void ScoreInPass(ContactRecord& rec, PassVULog& log, const VUSetup& setup, long periodStart, long firstDay)
{
    rec.Country = VUActvKey(rec.Contnt, rec.Band);
    rec.nPref = VUWrkdKey(rec.Name, rec.Band);
    const long m = VURelMinute(rec, firstDay);
    const bool judged = periodStart < 0 || (m >= periodStart && m <= periodStart + VUPeriodMinutes);
    const bool scored = periodStart < 0 || (m >= periodStart && m < periodStart + VUPeriodMinutes);
    VUVerdict v;
    if (judged) {
        v = JudgeVU(rec, log, setup);
        if (!scored) {
            v.newActv = v.newWrkd = false;
        }
    }
    ApplyVUVerdict(v, rec);
    if (!scored)
        rec.Points.clear();
    if (judged)
        log.Add(rec);
}

// The texts equal without their trailing blanks (TrimRight(a) == TrimRight(b)
// without making either).
bool SameTrimmed(const wxString& a, const wxString& b)
{
    // The blanks wxString::Trim cuts: space, tab, CR, LF, VT, FF.
    auto blank = [](wxUniChar c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t na = a.length(), nb = b.length();
    while (na > 0 && blank(a[na - 1]))
        --na;
    while (nb > 0 && blank(b[nb - 1]))
        --nb;
    return na == nb && a.compare(0, na, b, 0, nb) == 0;
}

}  // namespace

std::vector<ContactRecord> VUScoreContacts(const std::vector<ContactRecord>& timeOrder, const VUSetup& setup,
                                           long periodStart)
{
    std::vector<ContactRecord> out;
    out.reserve(timeOrder.size());
    if (timeOrder.empty())
        return out;
    const long firstDay = MinuteOf(timeOrder.front().zDate, wxString()).day;
    PassVULog log(setup.division, timeOrder.size());
    for (const ContactRecord& stored : timeOrder) {
        // Scored in place, in its slot of `out` (one copy of each record).
        out.push_back(stored);
        ScoreInPass(out.back(), log, setup, periodStart, firstDay);
    }
    return out;
}

std::vector<ContactRecord> VUReadTimeOrder(std::vector<long>* recNos, unsigned fields)
{
    std::vector<ContactRecord> out;
    if (recNos)
        recNos->clear();
    if (!LogTable || !TagTime.isValid())
        return out;
    // Room for every record at once: a growing vector copies its records.
    out.reserve(size_t(std::max(0L, d4recCount(LogTable))));
    if (recNos)
        recNos->reserve(out.capacity());
    d4readAhead(LogTable);
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        out.emplace_back();
        ReadContactInto(out.back(), fields);
        if (recNos)
            recNos->push_back(d4recNo(LogTable));
    }
    return out;
}

void VURescoreOpenLog(const VUSetup& setup, long periodStart)
{
    if (!LogTable || !TagTime.isValid())
        return;
    // What the judge and the keys read, and the fields the pass may write.
    const unsigned fields = CfZDate | CfZTime | CfBand | CfCallSign | CfBaseSign | CfStatus | CfCountry | CfContnt |
                            CfMultpl | CfPoints | CfNPref | CfNCtry | CfName;
    // One walk in time order: each record is read, scored against the
    // contacts before it and, when a scored field changed, written where it
    // stands (the Time key is not among them). Two records serve the whole
    // pass, whose texts keep their room.
    PassVULog log(setup.division, size_t(std::max(0L, d4recCount(LogTable))));
    ContactRecord rec, was;
    long firstDay = 0;
    bool first = true;
    d4readAhead(LogTable);
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        ReadContactInto(rec, fields);
        if (first) {
            firstDay = MinuteOf(rec.zDate, wxString()).day;
            first = false;
        }
        was.Status = rec.Status;
        was.Points = rec.Points;
        was.Country = rec.Country;
        was.nPref = rec.nPref;
        was.nCtry = rec.nCtry;
        was.Multpl = rec.Multpl;
        ScoreInPass(rec, log, setup, periodStart, firstDay);
        const bool multplChanged = !SameTrimmed(was.Multpl, rec.Multpl);
        if (SameTrimmed(was.Status, rec.Status) && SameTrimmed(was.Points, rec.Points) &&
            SameTrimmed(was.Country, rec.Country) && SameTrimmed(was.nPref, rec.nPref) &&
            SameTrimmed(was.nCtry, rec.nCtry) && !multplChanged)
            continue;
        // The fields WriteScoredFields compares but the pass does not set.
        was.Contnt = rec.Contnt;
        was.Bonus = rec.Bonus;
        WriteScoredFields(was, rec);
        if (multplChanged)
            AssignText(FldMultpl, rec.Multpl);
    }
    d4tagSelect(LogTable, TagTime.handle());
}

// ---- The best eight-hour period --------------------------------------------------------

namespace {

// The period moved over the log: the contacts from its start up to before
// its end, their statuses, and the score of the period, kept as contacts
// enter at its end and leave at its start.
class MovingPeriod {
public:
    MovingPeriod(const std::vector<ContactRecord>& timeOrder, const VUSetup& setup)
        : div_(setup.division), n_(timeOrder.size())
    {
        if (timeOrder.empty())
            return;
        const long firstDay = MinuteOf(timeOrder.front().zDate, wxString()).day;
        std::unordered_map<std::wstring, int> runIds, actvIds, wrkdIds;
        auto idOf = [](std::unordered_map<std::wstring, int>& ids, const std::wstring& k) {
            auto it = ids.emplace(k, int(ids.size())).first;
            return it->second;
        };
        c_.resize(n_);
        for (size_t i = 0; i < n_; ++i) {
            ContactRecord rec = timeOrder[i];
            rec.Country = VUActvKey(rec.Contnt, rec.Band);
            rec.nPref = VUWrkdKey(rec.Name, rec.Band);
            Item& it = c_[i];
            it.minute = VURelMinute(rec, firstDay);
            it.run = idOf(runIds, RunKey(rec.Band, rec.baseSign));
            it.own = VUOwnLoc(rec, div_);
            it.worked = VUWorkedLoc(rec, div_);
            it.hasWorked = VUHasWorkedLoctr(rec, div_);
            it.ownCall = OwnStation(rec, setup.ownCall);
            it.actv = HasSquare(rec.Country) ? idOf(actvIds, PaddedText(rec.Country, 12).ToStdWstring()) : -1;
            it.wrkd = HasSquare(rec.nPref) ? idOf(wrkdIds, PaddedText(rec.nPref, 12).ToStdWstring()) : -1;
            it.mult = VUBandMult(rec.Band);
            if (div_) {
                // The distance points of a valid contact do not depend on the others.
                struct NoLog : VULog {
                    void ForStationOnBand(const wxString&, const wxString&,
                                          const std::function<bool(const ContactRecord&)>&) override {}
                    bool HasActvKey(const wxString&) override { return true; }
                    bool HasWrkdKey(const wxString&) override { return true; }
                } none;
                VUSetup alone = setup;
                alone.ownCall.clear();
                it.fixed = JudgeVU(rec, none, alone).points;
            }
        }
        runs_.resize(runIds.size());
        actv_.resize(actvIds.size());
        wrkd_.resize(wrkdIds.size());
    }

    long MinuteAt(size_t i) const { return c_[i].minute; }
    size_t Size() const { return n_; }
    long Score() const { return score_; }

    // Moves the period to begin at `start`.
    void MoveTo(long start)
    {
        while (lo_ < n_ && c_[lo_].minute < start) {
            if (lo_ < hi_)
                Leave(lo_);
            ++lo_;
        }
        if (hi_ < lo_)
            hi_ = lo_;
        while (hi_ < n_ && c_[hi_].minute < start + VUPeriodMinutes)
            Enter(hi_++);
    }

private:
    struct Item {
        long minute = 0;
        int run = 0, actv = -1, wrkd = -1, mult = 1, fixed = 0;
        wxString own, worked;
        bool hasWorked = false, ownCall = false, valid = false;
    };

    bool Front(const std::vector<std::deque<size_t>>& keys, int key, size_t i) const
    {
        return key >= 0 && !keys[size_t(key)].empty() && keys[size_t(key)].front() == i;
    }
    long Points(size_t i) const
    {
        const Item& it = c_[i];
        if (div_)
            return it.fixed;
        return long(1 + (Front(actv_, it.actv, i) ? 10 : 0) + (Front(wrkd_, it.wrkd, i) ? 10 : 0)) * it.mult;
    }
    // Valid against the valid contacts of its run before it in the period.
    bool ValidAgainst(size_t i, const std::deque<size_t>& run, size_t upto) const
    {
        const Item& it = c_[i];
        if (it.own.empty())
            return !it.ownCall;
        for (size_t k = 0; k < upto; ++k) {
            const Item& e = c_[run[k]];
            if (!e.valid || it.minute - e.minute >= VURepeatMinutes || e.own != it.own)
                continue;
            if (!it.hasWorked || e.worked == it.worked)
                return false;
        }
        return !it.ownCall;
    }
    void Enter(size_t i)
    {
        Item& it = c_[i];
        std::deque<size_t>& run = runs_[size_t(it.run)];
        it.valid = ValidAgainst(i, run, run.size());
        run.push_back(i);
        if (it.actv >= 0)
            actv_[size_t(it.actv)].push_back(i);
        if (it.wrkd >= 0)
            wrkd_[size_t(it.wrkd)].push_back(i);
        if (it.valid)
            score_ += Points(i);
    }
    void Leave(size_t i)
    {
        Item& it = c_[i];
        const bool wasValid = it.valid;
        if (wasValid)
            score_ -= Points(i);
        std::deque<size_t>& run = runs_[size_t(it.run)];
        run.pop_front();
        for (auto* keys : {&actv_, &wrkd_}) {
            const int key = keys == &actv_ ? it.actv : it.wrkd;
            if (key < 0)
                continue;
            std::deque<size_t>& holders = (*keys)[size_t(key)];
            holders.pop_front();
            if (!div_ && !holders.empty() && c_[holders.front()].valid)
                score_ += 10L * c_[holders.front()].mult;   // the next holder is now the first
        }
        it.valid = false;
        if (!wasValid)
            return;
        // The contacts of the run after it are judged again without it.
        for (size_t k = 0; k < run.size(); ++k) {
            Item& e = c_[run[k]];
            const bool now = ValidAgainst(run[k], run, k);
            if (now != e.valid) {
                e.valid = now;
                score_ += now ? Points(run[k]) : -Points(run[k]);
            }
        }
    }

    int div_;
    size_t n_;
    std::vector<Item> c_;
    std::vector<std::deque<size_t>> runs_, actv_, wrkd_;
    size_t lo_ = 0, hi_ = 0;
    long score_ = 0;
};

}  // namespace

VUBestPeriod VUBestEightHours(const std::vector<ContactRecord>& timeOrder, const VUSetup& setup)
{
    VUBestPeriod best;
    MovingPeriod period(timeOrder, setup);
    if (period.Size() == 0)
        return best;
    const long lastStart = period.MinuteAt(period.Size() - 1) - VUPeriodMinutes;
    long bestScore = -1;
    for (size_t c = 0; c < period.Size(); ++c) {
        const long start = period.MinuteAt(c);
        period.MoveTo(start);
        if (period.Score() > bestScore) {
            bestScore = period.Score();
            best.start = start;
            best.score = period.Score();
            best.candidate = long(c);
        }
        if (start > lastStart)
            break;
    }
    return best;
}
