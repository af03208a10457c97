#include "contests/zl/me_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

#include "contests/saveroad.h"
#include "contests/zl/zl_pass.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

constexpr size_t kCallWidth = 12;   // baseSign in the log

// The length of the text without its trailing blanks.
size_t TrimmedLength(const wxString& text)
{
    size_t n = text.length();
    // The blanks wxString::Trim cuts: space, tab, CR, LF, VT, FF.
    while (n > 0 && (text[n - 1] == ' ' || (text[n - 1] >= '\t' && text[n - 1] <= '\r')))
        --n;
    return n;
}

bool Counted(const wxString& status)
{
    // Neither "I" nor "T" once the trailing blanks are cut.
    if (TrimmedLength(status) != 1)
        return true;
    return status[0] != 'I' && status[0] != 'T';
}

wxString MultKeyOf(const arCall& worked, const wxString& mode)
{
    const wxString prefix = worked.GetPrefix();
    if (prefix.empty())
        return wxString();
    return TrimRight((prefix + " " + mode).Left(MEPrefWidth));
}

// The verdict's mark, the questions asked in the one order of the rules and
// each only when the ones before it leave the contact counted: a station that
// may not be worked ("I"), a consecutive contact ("T"), a repeat in the clock
// hour ("D"), a contact off the contest's band ("I").
template <class IsZL, class SameAsLast, class ValidInHour, class OnBand>
char StatusOf(const MESetup& setup, IsZL isZL, SameAsLast sameAsLast, ValidInHour validInHour, OnBand onBand)
{
    if (!setup.ownInZL && !isZL())
        return 'I';
    if (sameAsLast())
        return 'T';
    if (validInHour())
        return 'D';
    if (!onBand())
        return 'I';
    return ' ';
}

}  // namespace

const wxString MEBand = " 80 m ";

bool MEOnContestBand(const wxString& band)
{
    // The band cut or blank-padded to the label's width, compared in place:
    // a pass asks this of most contacts.
    for (size_t i = 0; i < MEBand.length(); ++i)
        if ((i < band.length() ? band[i] : wxUniChar(' ')) != MEBand[i])
            return false;
    return true;
}

bool MEStationAllowed(const wxString& callSign, bool ownInZL)
{
    return ownInZL || arCall(TrimRight(callSign)).IsZL();
}

long MEHourOf(const wxString& zDate, const wxString& zTime)
{
    const ContactMinute m = MinuteOf(zDate, zTime);
    return m.day * 24 + m.minuteOfDay / 60;
}

int MEPoints(const wxString& mode)
{
    return mode == wxS("CW ") ? 2 : 1;
}

wxString MEMultKey(const wxString& callSign, const wxString& mode)
{
    return MultKeyOf(arCall(TrimRight(callSign)), mode);
}

// ---- The open log -----------------------------------------------------------------

wxString OpenMELogState::LastCountedStation()
{
    if (!LogTable || !TagTime.isValid())
        return wxString();
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4bottom(LogTable); rc == r4success && !d4bof(LogTable) && !d4eof(LogTable);
         rc = d4skip(LogTable, -1)) {
        if (Counted(FieldText(FldStatus)))
            return StationKey(FieldText(FldBaseSign));
    }
    return wxString();
}

bool OpenMELogState::HasValidInHour(const wxString& station, const wxString& mode, long hour)
{
    if (!LogTable || !TagBSignT.isValid() || station.empty())
        return false;
    const std::string seek = ToTableBytes(PaddedText(station, kCallWidth));
    d4tagSelect(LogTable, TagBSignT.handle());
    if (d4seekN(LogTable, seek.data(), int(seek.size())) != r4success)
        return false;
    for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
        if (std::string(FldBaseSign.ptr(), kCallWidth) != seek)
            break;
        if (TrimRight(FieldText(FldStatus)).empty() && TrimRight(FieldText(FldMode)) == TrimRight(mode) &&
            MEHourOf(FieldText(FldZDate), FieldText(FldZTime)) == hour)
            return true;
    }
    return false;
}

bool OpenMELogState::HasPrefKey(const wxString& key)
{
    if (!LogTable || !TagNPref.isValid() || key.empty())
        return false;
    const std::string seek = ToTableBytes(PaddedText(key, MEPrefWidth));
    d4tagSelect(LogTable, TagNPref.handle());
    return d4seekN(LogTable, seek.data(), int(seek.size())) == r4success;
}

// ---- The judge --------------------------------------------------------------------

MEVerdict JudgeME(const ContactRecord& c, MELogState& before, const MESetup& setup)
{
    MEVerdict v;
    const wxString station = StationKey(c.baseSign);
    // The call is parsed once, when a question needs it.
    std::unique_ptr<arCall> worked;
    auto call = [&]() -> const arCall& {
        if (!worked)
            worked.reset(new arCall(TrimRight(c.callSign)));
        return *worked;
    };
    v.status = StatusOf(
        setup, [&] { return call().IsZL(); },
        [&] { return !station.empty() && station == before.LastCountedStation(); },
        [&] { return before.HasValidInHour(station, c.Mode, MEHourOf(c.zDate, c.zTime)); },
        [&] { return MEOnContestBand(c.Band); });
    if (v.status != ' ')
        return v;
    v.points = wxString::FromAscii(std::to_string(MEPoints(c.Mode)).c_str());
    const wxString key = MultKeyOf(call(), c.Mode);
    if (!key.empty() && !before.HasPrefKey(key))
        v.nPref = key;
    return v;
}

void ApplyMEVerdict(const MEVerdict& v, ContactRecord& rec)
{
    rec.Status = wxString(v.status);
    rec.Points = v.points;
    rec.nPref = v.nPref;
    if (v.status != ' ')
        rec.Country.clear();
}

namespace {

// A valid contact's station and mode, as a pass keeps them for the
// contact's clock hour: 16 bytes compared whole.
struct HourSlot {
    char station[kCallWidth];
    char mode[3];
    char pad = 0;
    bool operator==(const HourSlot& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
static_assert(sizeof(HourSlot) == 16, "an hour slot has no padding");
struct HourSlotHash {
    size_t operator()(const HourSlot& k) const { return HashWords(&k, sizeof k); }
};

}  // namespace

void MERescoreOpenLog(const MESetup& setup)
{
    if (!LogTable || !TagTime.isValid())
        return;
    // Walk by record number through a list taken in time order (the writes
    // change no key of Time).
    const std::vector<long> order = LogOrder(TagTime);
    // The contacts judged so far, as keys made of the records' bytes: the
    // station of the newest counted one, the valid ones' station and mode by
    // clock hour, and the multiplier keys held.
    FieldKey<kCallWidth> last;
    HourKeySets<HourSlot, HourSlotHash> hours(order.size());
    std::unordered_set<std::wstring> prefs;
    std::wstring prefHeld;
    PassTimes clockHours(MEHourOf);
    // The call parsed again for a contact that needs it, the texts the judge
    // reads and the scored fields as stored and as judged, each keeping its
    // room for the whole pass.
    arCall worked;
    wxString mode, band, callSign, key;
    ContactRecord stored, scored;
    for (long recNo : order) {
        if (!GoRecordCached(recNo))
            continue;
        const FieldKey<kCallWidth> station(FldBaseSign);
        const FieldKey<3> modeKey(FldMode);
        HourSlot slot;
        std::memcpy(slot.station, station.b, kCallWidth);
        std::memcpy(slot.mode, modeKey.b, 3);
        // The hour as a day number x 24 + 23 at most.
        FlatKeySet<HourSlot, HourSlotHash>& inHour = hours.Of(std::int32_t(clockHours.Of(FldZDate, FldZTime)));
        bool parsed = false;
        auto call = [&]() -> const arCall& {
            if (!parsed) {
                FieldTextInto(FldCallSign, callSign);
                worked.ParseCall(callSign);   // cuts the trailing blanks
                parsed = true;
            }
            return worked;
        };
        FlatKeySet<HourSlot, HourSlotHash>::Probe probe{};
        const char status = StatusOf(
            setup, [&] { return call().IsZL(); }, [&] { return !station.Empty() && station == last; },
            [&] {
                probe = inHour.Look(slot);
                return inHour.Held(probe);
            },
            [&] {
                FieldTextInto(FldBand, band);
                return MEOnContestBand(band);
            });
        long points = -1;
        key.clear();
        if (status == ' ') {
            FieldTextInto(FldMode, mode);
            points = MEPoints(mode);
            // The call's prefix, a blank and the mode, cut to nPref's width,
            // without trailing blanks.
            key = call().GetPrefix();
            if (!key.empty()) {
                key += ' ';
                key += mode;
                if (key.length() > MEPrefWidth)
                    key.Truncate(MEPrefWidth);
                key.Trim(true);
                prefHeld.assign(key.wc_str(), key.length());
                if (prefs.find(prefHeld) == prefs.end())
                    prefs.insert(prefHeld);
                else
                    key.clear();
            }
            inHour.Add(probe, slot);   // the probe StatusOf made: a valid contact was asked about
        }
        WriteZLVerdict(status, points, key, stored, scored);
        if (status == ' ' || status == 'D')
            last = station;
    }
    d4tagSelect(LogTable, TagTime.handle());
}

// ---- The contact save -------------------------------------------------------------

EntryCheck CheckMEEntry(const EntryValues& e)
{
    EntryCheck check;
    const wxString rcvd = TrimRight(e.rcvd);
    if (rcvd.empty() || !RstSerial(rcvd, e.mode, 3).valid)
        check.RcvdError("ERR: Invalid/NO Rcvd Report/serial number!");
    if (TrimRight(e.call).empty())
        check.CallError("ERR: No callsign!");
    else if (!RstSerial(e.sent, "0", e.mode, 3).valid)
        check.SentError("ERR: Invalid/NO Sent Report!");
    return check;
}

ContactRecord BuildMERecord(const EntryValues& entry, const StationSetup& setup)
{
    ContactRecord rec = CommonFields(entry);
    const RstSerial parsed(TrimRight(entry.rcvd), entry.mode, 3);
    const RstSerial sent(entry.sent, "0", entry.mode, 3);
    rec.rptSent = sent.GetRpt().empty() ? entry.sent : sent.GetRpt();
    rec.nmbSent = wxString::Format("%.03ld", long(setup.serial));
    rec.rptRcvd = parsed.GetRpt();
    rec.nmbRcvd = parsed.GetNmb();
    return rec;
}

SaveVerdict SaveME(const SaveInput& in)
{
    SaveVerdict verdict;
    verdict.check = CheckMEEntry(in.entry);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    verdict.record = BuildMERecord(in.entry, in.setup);

    StoreRequest request;
    request.folder = in.folder;
    request.label = "TeskFrame::SaveMEContact";
    request.manualDTime = in.manualDTime;
    request.replaceSeq = in.replaceSeq;
    verdict.result = StoreContact(request, verdict.record, [&](ContactRecord& rec) {
        OpenMELogState before;
        ApplyMEVerdict(JudgeME(rec, before, in.setup), rec);
    });
    return verdict;
}
