#include "contests/zl/jw_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "contests/saveroad.h"
#include "contests/zl/zl_pass.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

constexpr size_t kBandWidth = 6;   // Band in the log
constexpr size_t kModeWidth = 3;   // Mode in the log
constexpr size_t kCallWidth = 12;  // baseSign in the log

bool StationAllowed(const arCall& worked, bool ownInZL)
{
    if (worked.GetPrefix().empty())
        return true;
    return ownInZL ? worked.IsOceaniaDX() : worked.IsZL();
}

int PointsOf(bool zl, const wxString& mode)
{
    if (!zl)
        return 10;
    return mode == wxS("CW ") ? 5 : 3;
}

// The text cut or blank-padded to n characters, after out.
void AppendPadded(wxString& out, const wxString& text, size_t n)
{
    const size_t k = std::min(text.length(), n);
    out.append(text, 0, k);
    out.append(n - k, ' ');
}

// The multiplier key into out, which keeps its room (a pass makes one for
// each valid New Zealand contact): the branch as two digits, the mode and
// the band padded; empty for no key.
void MultKeyInto(wxString& out, bool zl, const wxString& nmbRcvd, const wxString& mode, const wxString& band,
                 int nzBranch)
{
    out.clear();
    if (!zl)
        return;
    const long branch = JWBranchOf(nmbRcvd);
    if (branch <= 0 || branch > 99 || branch == nzBranch)
        return;
    out += wxUniChar(wchar_t('0' + branch / 10));
    out += wxUniChar(wchar_t('0' + branch % 10));
    AppendPadded(out, mode, kModeWidth);
    AppendPadded(out, band, kBandWidth);
}

wxString MultKeyOf(bool zl, const wxString& nmbRcvd, const wxString& mode, const wxString& band, int nzBranch)
{
    wxString key;
    MultKeyInto(key, zl, nmbRcvd, mode, band, nzBranch);
    return key;
}

// The verdict's mark, the questions asked in the one order of the rules and
// each only when the ones before it leave the contact counted: a station
// that may not be worked ("I"), a repeat in the clock hour on the band and
// mode ("D"), the five-minute rule against the newest contact on the band
// ("I").
template <class Allowed, class ValidInHour, class TooSoon>
char StatusOf(Allowed allowed, ValidInHour validInHour, TooSoon tooSoon)
{
    if (!allowed())
        return 'I';
    if (validInHour())
        return 'D';
    if (tooSoon())
        return 'I';
    return ' ';
}

// The five-minute rule: the newest earlier contact on the band is a valid
// one with the same (non-empty) station less than five minutes before, on
// another mode or in the clock hour before.
bool TooSoonAfter(bool lastValid, bool sameStation, bool sameMode, long lastMinute, long minute)
{
    return lastValid && sameStation && minute - lastMinute < 5 && (!sameMode || minute / 60 == lastMinute / 60 + 1);
}

JWLast LastOf(const ContactRecord& c)
{
    JWLast l;
    l.found = true;
    l.station = StationKey(c.baseSign);
    l.mode = TrimRight(c.Mode);
    l.minute = JWMinuteOf(c.zDate, c.zTime);
    l.valid = TrimRight(c.Status).empty();
    return l;
}

}  // namespace

bool JWStationAllowed(const wxString& callSign, bool ownInZL)
{
    return StationAllowed(arCall(TrimRight(callSign)), ownInZL);
}

long JWMinuteOf(const wxString& zDate, const wxString& zTime)
{
    return MinuteOf(zDate, zTime).Total();
}

int JWPoints(const wxString& callSign, const wxString& mode)
{
    return PointsOf(arCall(TrimRight(callSign)).IsZL(), mode);
}

long JWBranchOf(const wxString& nmbRcvd)
{
    const int slash = nmbRcvd.Find('/');
    if (slash == wxNOT_FOUND)
        return -1;
    const wxString branch = TrimRight(nmbRcvd.Mid(slash + 1));
    if (!vparse::IsNumber(branch))
        return -1;
    return vparse::Value(branch);
}

wxString JWMultKey(const ContactRecord& c, int nzBranch)
{
    return MultKeyOf(arCall(TrimRight(c.callSign)).IsZL(), c.nmbRcvd, c.Mode, c.Band, nzBranch);
}

// ---- The open log -----------------------------------------------------------------

JWLast OpenJWLogState::LastOnBand(const wxString& band)
{
    if (!LogTable || !TagRBandT.isValid() || !NewestOnBand(PaddedText(band, kBandWidth)))
        return JWLast();
    return LastOf(ReadContact());
}

bool OpenJWLogState::HasValidInHour(const wxString& band, const wxString& station, const wxString& mode,
                                    long hour)
{
    bool found = false;
    ForEachOnBandWithStation(band, station, [&](const ContactRecord& c) {
        found = TrimRight(c.Status).empty() && TrimRight(c.Mode) == TrimRight(mode) &&
                JWMinuteOf(c.zDate, c.zTime) / 60 == hour;
        return !found;
    });
    return found;
}

bool OpenJWLogState::HasPrefKey(const wxString& key)
{
    if (!LogTable || !TagNPref.isValid() || key.empty())
        return false;
    const std::string seek = ToTableBytes(PaddedText(key, JWPrefWidth));
    d4tagSelect(LogTable, TagNPref.handle());
    return d4seekN(LogTable, seek.data(), int(seek.size())) == r4success;
}

// ---- The judge --------------------------------------------------------------------

JWVerdict JudgeJW(const ContactRecord& c, JWLogState& before, const JWSetup& setup)
{
    JWVerdict v;
    const wxString station = StationKey(c.baseSign);
    const long minute = JWMinuteOf(c.zDate, c.zTime);
    // The call is parsed once for the three questions asked of it.
    const arCall worked(TrimRight(c.callSign));
    v.status = StatusOf([&] { return StationAllowed(worked, setup.ownInZL); },
                        [&] { return before.HasValidInHour(c.Band, station, c.Mode, minute / 60); },
                        [&] {
                            const JWLast last = before.LastOnBand(c.Band);
                            return TooSoonAfter(last.found && last.valid, !station.empty() && last.station == station,
                                                last.mode == TrimRight(c.Mode), last.minute, minute);
                        });
    if (v.status != ' ')
        return v;
    const bool zl = worked.IsZL();
    v.points = wxString::FromAscii(std::to_string(PointsOf(zl, c.Mode)).c_str());
    const wxString key = MultKeyOf(zl, c.nmbRcvd, c.Mode, c.Band, setup.nzBranch);
    if (!key.empty() && !before.HasPrefKey(key))
        v.nPref = key;
    return v;
}

void ApplyJWVerdict(const JWVerdict& v, ContactRecord& rec)
{
    rec.Status = wxString(v.status);
    rec.Points = v.points;
    rec.nPref = v.nPref;
    if (v.status != ' ')
        rec.Country.clear();
}

namespace {

// A valid contact's station, mode and band (its place in the pass's list of
// bands), as a pass keeps them for the contact's clock hour: 20 bytes
// compared whole.
struct HourSlot {
    char station[kCallWidth];
    char mode[kModeWidth];
    char pad = 0;
    std::uint32_t band = 0;
    bool operator==(const HourSlot& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
static_assert(sizeof(HourSlot) == 20, "an hour slot has no padding");
struct HourSlotHash {
    size_t operator()(const HourSlot& k) const { return HashWords(&k, sizeof k); }
};

// The newest contact judged on a band, as the five-minute rule reads it.
struct BandLast {
    FieldKey<kBandWidth> band;
    FieldKey<kCallWidth> station;
    FieldKey<kModeWidth> mode;
    long minute = 0;
    bool valid = false;
};

}  // namespace

void JWRescoreOpenLog(const JWSetup& setup)
{
    if (!LogTable || !TagTime.isValid())
        return;
    // Walk by record number through a list taken in time order (the writes
    // change no key of Time).
    const std::vector<long> order = LogOrder(TagTime);
    // The contacts judged so far, as keys made of the records' bytes: the
    // valid ones' station, mode and band by clock hour, the newest on each
    // band (a log has a few bands), and the multiplier keys held (without
    // trailing blanks, as the judge asks for them).
    HourKeySets<HourSlot, HourSlotHash> hours(order.size());
    std::vector<BandLast> lastOnBand;
    std::unordered_set<std::wstring> prefs;
    std::wstring prefHeld;
    PassTimes minutes(JWMinuteOf);
    // The call parsed again for each contact, the texts the judge reads and
    // the scored fields as stored and as judged, each keeping its room for
    // the whole pass.
    arCall worked;
    wxString mode, band, callSign, nmbRcvd, key, nPref;
    ContactRecord stored, scored;
    for (long recNo : order) {
        if (!GoRecordCached(recNo))
            continue;
        const FieldKey<kBandWidth> bandKey(FldBand);
        const FieldKey<kCallWidth> station(FldBaseSign);
        const FieldKey<kModeWidth> modeKey(FldMode);
        const long minute = minutes.Of(FldZDate, FldZTime);
        size_t bandAt = 0;
        while (bandAt < lastOnBand.size() && lastOnBand[bandAt].band != bandKey)
            ++bandAt;
        BandLast* last = bandAt < lastOnBand.size() ? &lastOnBand[bandAt] : nullptr;
        HourSlot slot;
        std::memcpy(slot.station, station.b, kCallWidth);
        std::memcpy(slot.mode, modeKey.b, kModeWidth);
        slot.band = std::uint32_t(bandAt);
        // The hour as a day number x 24 + 23 at most.
        FlatKeySet<HourSlot, HourSlotHash>& inHour = hours.Of(std::int32_t(minute / 60));
        FieldTextInto(FldCallSign, callSign);
        worked.ParseCall(callSign);   // cuts the trailing blanks
        FlatKeySet<HourSlot, HourSlotHash>::Probe probe{};
        const char status = StatusOf([&] { return StationAllowed(worked, setup.ownInZL); },
                                     [&] {
                                         probe = inHour.Look(slot);
                                         return inHour.Held(probe);
                                     },
                                     [&] {
                                         return last && TooSoonAfter(last->valid,
                                                                     !station.Empty() && last->station == station,
                                                                     last->mode == modeKey, last->minute, minute);
                                     });
        long points = -1;
        nPref.clear();
        if (status == ' ') {
            FieldTextInto(FldMode, mode);
            const bool zl = worked.IsZL();
            points = PointsOf(zl, mode);
            if (zl) {
                FieldTextInto(FldNmbRcvd, nmbRcvd);
                FieldTextInto(FldBand, band);
                MultKeyInto(key, zl, nmbRcvd, mode, band, setup.nzBranch);
                if (!key.empty()) {
                    // Held without the trailing blanks (TrimRight), cut here
                    // in place unless a control character asks TrimRight.
                    const wxStringCharType* k = key.wx_str();
                    size_t n = key.length();
                    while (n > 0 && (k[n - 1] == ' ' || (k[n - 1] >= '\t' && k[n - 1] <= '\r')))
                        --n;
                    if (n == 0 || k[n - 1] > ' ') {
                        prefHeld.assign(k, n);
                    } else {
                        const wxString held = TrimRight(key);
                        prefHeld.assign(held.wc_str(), held.length());
                    }
                    if (prefs.find(prefHeld) == prefs.end()) {
                        prefs.insert(prefHeld);
                        nPref = key;
                    }
                }
            }
            inHour.Add(probe, slot);   // the probe StatusOf made: a valid contact was asked about
        }
        WriteZLVerdict(status, points, nPref, stored, scored);
        if (!last) {
            lastOnBand.emplace_back();
            last = &lastOnBand.back();
            last->band = bandKey;
        }
        last->station = station;
        last->mode = modeKey;
        last->minute = minute;
        last->valid = status == ' ';
    }
    d4tagSelect(LogTable, TagTime.handle());
}

// ---- The contact save -------------------------------------------------------------

EntryCheck CheckJWEntry(const EntryValues& e)
{
    EntryCheck check;
    const JWExch rcvd(e.rcvd, e.mode, 3);
    const bool zl = arCall(TrimRight(e.call)).IsZL();
    if (!rcvd.branch.empty() && !zl)
        check.RcvdError("ERR: Branch Number not required!");
    if (zl && !rcvd.branchValid)
        check.RcvdError("ERR: Invalid Branch Number!");
    if (!rcvd.valid)
        check.RcvdError("ERR: Invalid/NO Rcvd Report!");
    if (TrimRight(e.call).empty())
        check.CallError("ERR: No callsign!");
    else if (!RstSerial(e.sent, "00", e.mode, 3).valid)
        check.SentError("ERR: Invalid/NO Sent Report!");
    return check;
}

ContactRecord BuildJWRecord(const EntryValues& entry, const StationSetup& setup)
{
    ContactRecord rec = CommonFields(entry);
    const JWExch rcvd(entry.rcvd, entry.mode, 3);
    const RstSerial sent(entry.sent, "00", entry.mode, 3);
    rec.rptSent = sent.GetRpt().empty() ? entry.sent : sent.GetRpt();
    rec.nmbSent = wxString::Format("%.03ld", long(setup.serial));
    rec.rptRcvd = rcvd.GetRpt();
    rec.nmbRcvd = rcvd.GetNmb();
    if (arCall(TrimRight(entry.call)).IsZL())
        rec.nmbRcvd += "/" + rcvd.branch;
    return rec;
}

SaveVerdict SaveJW(const SaveInput& in)
{
    SaveVerdict verdict;
    verdict.check = CheckJWEntry(in.entry);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    verdict.record = BuildJWRecord(in.entry, in.setup);

    StoreRequest request;
    request.folder = in.folder;
    request.label = "TeskFrame::SaveJWContact";
    request.manualDTime = in.manualDTime;
    request.timeOrderPerBand = true;
    request.replaceSeq = in.replaceSeq;
    verdict.result = StoreContact(request, verdict.record, [&](ContactRecord& rec) {
        OpenJWLogState before;
        ApplyJWVerdict(JudgeJW(rec, before, in.setup), rec);
    });
    return verdict;
}
