#include "contests/vhf/vu_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwctype>
#include <deque>
#include <string>
#include <unordered_map>

#include "contests/saveroad.h"
#include "contests/vhf/vhf_keys.h"
#include "contests/vhf/vhf_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/cdist.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

int VUEntryStatus = 0;

namespace {

using CharPtr = const wxStringCharType*;

// Characters of a text, in place.
struct Span {
    CharPtr p = nullptr;
    size_t n = 0;
};

// The text's first `limit` characters without the blanks at both ends
// (Left(limit), then Trim both ways), without copying them.
Span TrimmedSpan(const wxString& s, size_t limit = wxString::npos)
{
    Span t{s.wx_str(), std::min(s.length(), limit)};
    while (t.n > 0 && VHFIsBlank(t.p[t.n - 1]))
        --t.n;
    while (t.n > 0 && VHFIsBlank(t.p[0])) {
        ++t.p;
        --t.n;
    }
    return t;
}

wxString Trimmed(const wxString& s)
{
    const Span t = TrimmedSpan(s);
    return wxString(t.p, t.n);
}

// Case as the C library maps it; the ASCII letters, which the keys and
// locators are made of, without a call.
wxStringCharType Upper(wxStringCharType c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? wxStringCharType(c - 'a' + 'A') : c;
    return wxStringCharType(std::towupper(wint_t(c)));
}

wxStringCharType Lower(wxStringCharType c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? wxStringCharType(c - 'A' + 'a') : c;
    return wxStringCharType(std::towlower(wint_t(c)));
}

// The characters of a Maidenhead locator, as the locator services test them.
bool IsAsciiLetter(wxStringCharType c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsFieldLetter(wxStringCharType c)
{
    return IsAsciiLetter(c) && Upper(c) <= 'R';
}
bool IsSubsquareLetter(wxStringCharType c)
{
    return IsAsciiLetter(c) && Lower(c) <= 'x';
}
bool IsDigit(wxStringCharType c)
{
    return c >= '0' && c <= '9';
}
// IsLoctr4 and IsLoctr6 of n characters in place.
bool IsLoctr4At(CharPtr w, size_t n)
{
    return n == 4 && IsFieldLetter(w[0]) && IsFieldLetter(w[1]) && IsDigit(w[2]) && IsDigit(w[3]);
}
bool IsLoctr6At(CharPtr w, size_t n)
{
    return (n == 6 || n == 8) && IsFieldLetter(w[0]) && IsFieldLetter(w[1]) && IsDigit(w[2]) && IsDigit(w[3]) &&
           IsSubsquareLetter(w[4]) && IsSubsquareLetter(w[5]) && (n == 6 || (IsDigit(w[6]) && IsDigit(w[7])));
}

// ExtractLoctr in place: the text's first word (delimiters blank , ; : +)
// upper-cased into `out` when it is a locator of the kind asked (1 four
// characters, 2 six or eight, else either); its length, 0 when it is none.
size_t LoctrWord(Span t, int kind, wxStringCharType out[8])
{
    auto delimiter = [](wxStringCharType c) { return c == ' ' || c == ',' || c == ';' || c == ':' || c == '+'; };
    size_t b = 0;
    while (b < t.n && delimiter(t.p[b]))
        ++b;
    size_t e = b;
    while (e < t.n && !delimiter(t.p[e]))
        ++e;
    const CharPtr w = t.p + b;
    const size_t n = e - b;
    const bool ok = kind == 1 ? IsLoctr4At(w, n) : kind == 2 ? IsLoctr6At(w, n) : IsLoctr4At(w, n) || IsLoctr6At(w, n);
    if (!ok)
        return 0;
    for (size_t i = 0; i < n; ++i)
        out[i] = Upper(w[i]);
    return n;
}

// The fourth field as the locator services take it (VHFFourthField), in place.
Span FourthField(const wxString& name)
{
    return Span{name.wx_str(), std::min(name.length(), VHFFourthFieldMax)};
}

// VUActvKey and VUWrkdKey into a text that keeps its room (a whole-log pass
// makes them for every contact).
void ActvKeyInto(wxString& out, const wxString& homeLoctr, const wxString& band)
{
    wxStringCharType k[12];
    const Span t = TrimmedSpan(homeLoctr);
    for (size_t i = 0; i < 4; ++i)
        k[i] = i < t.n ? Upper(t.p[i]) : ' ';
    k[4] = k[5] = ' ';
    VHFPadInto(k + 6, band, 6);
    out.assign(k, 12);
}

void WrkdKeyInto(wxString& out, const wxString& name, const wxString& band)
{
    Span t = TrimmedSpan(name);
    t.n = std::min(t.n, VHFFourthFieldMax);
    wxStringCharType loc[8];
    const size_t n = LoctrWord(t, 0, loc);
    wxStringCharType k[12];
    for (size_t i = 0; i < 4; ++i)
        k[i] = i < n ? loc[i] : ' ';
    k[4] = k[5] = ' ';
    VHFPadInto(k + 6, band, 6);
    out.assign(k, 12);
}

// The locators the repeat rule compares (VUOwnLoc, VUWorkedLoc).
VULoc LocOf(Span t, size_t width, bool lower)
{
    VULoc l;
    l.n = static_cast<unsigned char>(std::min(t.n, width));
    for (size_t i = 0; i < l.n; ++i)
        l.c[i] = lower ? Lower(t.p[i]) : Upper(t.p[i]);
    return l;
}

VULoc OwnLocOf(const wxString& contnt, int division)
{
    return division ? LocOf(TrimmedSpan(contnt), 6, true) : LocOf(TrimmedSpan(contnt), 4, false);
}

VULoc WorkedLocOf(const wxString& name, const wxString& nPref, int division)
{
    return division ? LocOf(TrimmedSpan(name), 6, true) : LocOf(TrimmedSpan(nPref, 4), 4, false);
}

bool HasWorkedLoctr(const VULoc& worked, int division)
{
    return division ? IsLoctr6At(worked.c, worked.n) : IsLoctr4At(worked.c, worked.n);
}

// An earlier contact as the repeat rule reads it.
VUEarlier EarlierOf(const ContactRecord& e, int division)
{
    VUEarlier f;
    f.valid = TrimmedSpan(e.Status).n == 0;
    f.at = MinuteOf(e.zDate, e.zTime).Total();
    f.own = OwnLocOf(e.Contnt, division);
    f.worked = WorkedLocOf(e.Name, e.nPref, division);
    return f;
}

// The station-on-band key of the log's band-and-station index.
std::wstring RunKey(const wxString& band, const wxString& baseSign)
{
    return (PaddedText(band, 6) + PaddedText(StationKey(baseSign), 12)).ToStdWstring();
}

// Whether the call, upper-cased as the call parser does, holds `key`.
bool UpperCallHolds(const wxString& call, const wxString& key)
{
    const CharPtr c = call.wx_str();
    const CharPtr k = key.wx_str();
    const size_t n = call.length(), m = key.length();
    for (size_t at = 0; at + m <= n; ++at) {
        size_t i = 0;
        while (i < m && Upper(c[at + i]) == k[i])
            ++i;
        if (i == m)
            return true;
    }
    return false;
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
    // The parser's base call is a part of the call upper-cased: a call that
    // does not hold the own key is another station's, without parsing it.
    if (!UpperCallHolds(c.callSign, ownKey))
        return false;
    const arCall worked(c.callSign);
    return !worked.IsEmpty() && ownKey == StationKey(worked.GetBaseSign());
}

// The open log at a save: the station's run through the band-and-station
// index, the keys through the Country and nPref indexes.
class OpenVULog : public VULog {
public:
    void ForEarlierOnBand(const wxString& band, const wxString& baseSign, int division,
                          const std::function<bool(const VUEarlier&)>& each) override
    {
        ForEachOnBandWithStation(band, baseSign,
                                 [&](const ContactRecord& e) { return each(EarlierOf(e, division)); });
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
// it keeps what a later contact's repeat test reads (VUEarlier), not the
// whole record, and its locators as ids of the few a log holds: a pass over
// a long log holds every contact it has judged.
class PassVULog : public VULog {
public:
    // `expected`: the number of contacts the pass will add (room is made once).
    PassVULog(int division, size_t expected) : division_(division), runIds_(expected)
    {
        held_.reserve(expected);
        runs_.reserve(expected);
    }
    void ForEarlierOnBand(const wxString& band, const wxString& baseSign, int,
                          const std::function<bool(const VUEarlier&)>& each) override
    {
        const int run = runIds_.Find(RunKeyOf(band, baseSign), false);
        if (run < 0)
            return;
        VUEarlier e;
        for (int32_t i = runs_[size_t(run)].first; i >= 0; i = held_[size_t(i)].next) {
            const Held& h = held_[size_t(i)];
            e.valid = h.valid;
            e.at = h.at;
            e.own = locs_[size_t(h.own)];
            e.worked = locs_[size_t(h.worked)];
            if (!each(e))
                return;
        }
    }
    bool HasActvKey(const wxString& key) override { return actv_.Find(KeyOf(key), false) >= 0; }
    bool HasWrkdKey(const wxString& key) override { return wrkd_.Find(KeyOf(key), false) >= 0; }
    // The contact's station run is about to be asked for (ForEarlierOnBand).
    void Prefetch(const ContactRecord& c) const { runIds_.Prefetch(RunKeyOf(c.Band, c.baseSign)); }
    // A judged contact, as ApplyVUVerdict left it.
    void Add(const ContactRecord& c)
    {
        const int32_t at = int32_t(held_.size());
        const int run = runIds_.Find(RunKeyOf(c.Band, c.baseSign), true);
        if (size_t(run) == runs_.size()) {
            runs_.push_back(Run{at, at});
        } else {
            held_[size_t(runs_[size_t(run)].last)].next = at;
            runs_[size_t(run)].last = at;
        }
        const VUEarlier e = EarlierOf(c, division_);
        held_.push_back(Held{e.at, -1, LocId(e.own), LocId(e.worked), e.valid});
        // Only the squares' division asks for the keys.
        if (division_ == 0) {
            actv_.Find(KeyOf(c.Country), true);
            wrkd_.Find(KeyOf(c.nPref), true);
        }
    }

private:
    // Indexes of 32 bits: a long log's contacts are held compactly.
    struct Held {
        long at;           // the contact's minute (MinuteOf's total)
        int32_t next;      // the next contact of its run (-1: none yet)
        int32_t own, worked;   // in locs_
        bool valid;
    };
    // A station's run on a band: its first and last contact.
    struct Run {
        int32_t first, last;
    };
    // The band padded to 6 and the station (StationKey) padded to 12, as the
    // band-and-station index keys them.
    static std::array<wxStringCharType, 18> RunKeyOf(const wxString& band, const wxString& baseSign)
    {
        std::array<wxStringCharType, 18> k;
        VHFPadInto(k.data(), band, 6);
        VHFStationInto(k.data() + 6, baseSign);
        return k;
    }
    // A square key's first 12 characters, padded.
    static std::array<wxStringCharType, 12> KeyOf(const wxString& key)
    {
        std::array<wxStringCharType, 12> k;
        VHFPadInto(k.data(), key, 12);
        return k;
    }
    // The id of a locator in locs_ (its length and characters, NUL-padded).
    int LocId(const VULoc& l)
    {
        std::array<wxStringCharType, 7> k{};
        k[0] = l.n;
        std::copy(l.c, l.c + l.n, k.begin() + 1);
        const int id = locIds_.Find(k, true);
        if (size_t(id) == locs_.size())
            locs_.push_back(l);
        return id;
    }

    int division_;
    std::vector<Held> held_;
    std::vector<Run> runs_;
    VHFKeyIds<18> runIds_;
    VHFKeyIds<12> actv_, wrkd_;
    VHFKeyIds<7> locIds_;
    std::vector<VULoc> locs_;
};

bool HasSquare(const wxString& key)
{
    return TrimmedSpan(key, 4).n != 0;
}

// VUCountryText into a text that keeps its room.
void CountryTextInto(wxString& out, const ContactRecord& c, char status)
{
    ActvKeyInto(out, c.Contnt, c.Band);
    wxStringCharType loc[8];
    if (status == ' ' && TrimmedSpan(c.Contnt).n >= 6 && LoctrWord(FourthField(c.Name), 2, loc) != 0)
        out += TrimRight(VHFDistText(Trimmed(c.Contnt), c.Name));
}

}  // namespace

bool VULoc::operator==(const VULoc& o) const
{
    return n == o.n && std::equal(c, c + n, o.c);
}

wxString VUActvKey(const wxString& homeLoctr, const wxString& band)
{
    wxString key;
    ActvKeyInto(key, homeLoctr, band);
    return key;
}

wxString VUWrkdKey(const wxString& name, const wxString& band)
{
    wxString key;
    WrkdKeyInto(key, name, band);
    return key;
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
    const VULoc l = OwnLocOf(c.Contnt, division);
    return wxString(l.c, l.n);
}

wxString VUWorkedLoc(const ContactRecord& c, int division)
{
    const VULoc l = WorkedLocOf(c.Name, c.nPref, division);
    return wxString(l.c, l.n);
}

bool VUHasWorkedLoctr(const ContactRecord& c, int division)
{
    return HasWorkedLoctr(WorkedLocOf(c.Name, c.nPref, division), division);
}

VUVerdict VURepeatVerdict(const ContactRecord& c, VULog& before, const VUSetup& setup)
{
    VUVerdict v;
    const int div = setup.division;
    // What the earlier contacts are compared with, reached through one
    // pointer (the callback then needs no room of its own).
    struct Now {
        long at;
        VULoc own, worked;
        bool hasWorked;
        bool noLoctr = false, repeat = false;
    } now{MinuteOf(c.zDate, c.zTime).Total(), OwnLocOf(c.Contnt, div), WorkedLocOf(c.Name, c.nPref, div), false};
    now.hasWorked = HasWorkedLoctr(now.worked, div);
    if (now.own.n != 0) {
        before.ForEarlierOnBand(c.Band, c.baseSign, div, [s = &now](const VUEarlier& e) {
            if (!e.valid || s->at - e.at >= VURepeatMinutes || e.own != s->own)
                return true;
            if (!s->hasWorked)
                s->noLoctr = true;
            else if (e.worked == s->worked)
                s->repeat = true;
            return !s->repeat;
        });
    }
    if (now.repeat) {
        v.status = 'D';
        v.entryStatus = 1;
    } else if (now.noLoctr) {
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
        // The logs compare a key's first 12 characters.
        if (HasSquare(c.Country) && !before.HasActvKey(c.Country)) {
            p += 10;
            v.newActv = true;
        }
        if (HasSquare(c.nPref) && !before.HasWrkdKey(c.nPref)) {
            p += 10;
            v.newWrkd = true;
        }
        v.points = p * VUBandMult(c.Band);
    } else {
        wxStringCharType loc[8];
        const size_t n = LoctrWord(FourthField(c.Name), 2, loc);
        const int km = StnDist::LoctrDist(Trimmed(c.Contnt), wxString(loc, n));
        int p = VUDistancePoints(km, c.Band);
        // A call without "/" has neither a prefix operated under nor a designator.
        if (c.callSign.find('/') != wxString::npos) {
            const arCall worked(c.callSign);
            if (worked.HasPortPref() || worked.IsMobile())
                p += 5;
        }
        if (setup.stnLocn != 0)
            p += 5;
        v.points = p;
    }
    return v;
}

wxString VUCountryText(const ContactRecord& c, char status)
{
    wxString text;
    CountryTextInto(text, c, status);
    return text;
}

void ApplyVUVerdict(const VUVerdict& v, ContactRecord& rec)
{
    // Into the record's texts, which keep their room: a whole-log pass sets
    // them for every contact.
    rec.Status.assign(1, wxUniChar(v.status));
    if (v.status == ' ')
        SetDecimal(rec.Points, v.points);
    else
        rec.Points.clear();
    if (v.newActv)
        rec.Multpl.assign(1, wxUniChar('Y'));
    else
        rec.Multpl.clear();
    if (v.newWrkd)
        rec.nCtry.assign(1, wxUniChar('Y'));
    else
        rec.nCtry.clear();
    CountryTextInto(rec.Country, rec, v.status);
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
    void ForEarlierOnBand(const wxString& band, const wxString& baseSign, int division,
                          const std::function<bool(const VUEarlier&)>& each) override
    {
        before_.ForStationOnBand(band, baseSign,
                                 [&](const ContactRecord& e) { return each(EarlierOf(e, division)); });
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
    ActvKeyInto(rec.Country, rec.Contnt, rec.Band);
    WrkdKeyInto(rec.nPref, rec.Name, rec.Band);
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
    for (long recNo : LogOrder(TagTime)) {
        if (!GoRecordCached(recNo))
            continue;
        out.emplace_back();
        ReadContactInto(out.back(), fields);
        if (recNos)
            recNos->push_back(recNo);
    }
    d4tagSelect(LogTable, TagTime.handle());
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
    for (long recNo : LogOrder(TagTime)) {
        if (!GoRecordCached(recNo))
            continue;
        ReadContactInto(rec, fields);
        log.Prefetch(rec);
        if (first) {
            firstDay = MinuteOf(rec.zDate, wxString()).day;
            first = false;
        }
        // The stored texts of the fields the pass sets move to `was` (the
        // pass sets each of them before it reads it): no copies.
        was.Status.swap(rec.Status);
        was.Points.swap(rec.Points);
        was.Country.swap(rec.Country);
        was.nPref.swap(rec.nPref);
        was.nCtry.swap(rec.nCtry);
        was.Multpl.swap(rec.Multpl);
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
                    void ForEarlierOnBand(const wxString&, const wxString&, int,
                                          const std::function<bool(const VUEarlier&)>&) override {}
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
