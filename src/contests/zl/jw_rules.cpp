#include "contests/zl/jw_rules.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

constexpr size_t kBandWidth = 6;   // Band in the log
constexpr size_t kModeWidth = 3;   // Mode in the log

// The text without its trailing blanks appended to `out`.
void AppendTrimmed(std::wstring& out, const wxString& text)
{
    size_t n = text.length();
    // The blanks wxString::Trim cuts: space, tab, CR, LF, VT, FF.
    while (n > 0 && (text[n - 1] == ' ' || (text[n - 1] >= '\t' && text[n - 1] <= '\r')))
        --n;
    out.append(text.wc_str(), n);
}

// band|station|mode|hour, made in one text: a pass asks twice per contact.
std::wstring HourKey(const wxString& band, const wxString& station, const wxString& mode, long hour)
{
    std::wstring key;
    key.reserve(40);
    AppendTrimmed(key, band);
    key += L'|';
    key.append(station.wc_str(), station.length());
    key += L'|';
    AppendTrimmed(key, mode);
    key += L'|';
    key += std::to_wstring(hour);
    return key;
}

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

wxString MultKeyOf(bool zl, const ContactRecord& c, int nzBranch)
{
    if (!zl)
        return wxString();
    const long branch = JWBranchOf(c.nmbRcvd);
    if (branch <= 0 || branch > 99 || branch == nzBranch)
        return wxString();
    return wxString::Format("%02ld", branch) + PaddedText(c.Mode, kModeWidth) + PaddedText(c.Band, kBandWidth);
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
    return MultKeyOf(arCall(TrimRight(c.callSign)).IsZL(), c, nzBranch);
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

// ---- A rescoring pass -------------------------------------------------------------

struct JWPassState::Keys {
    std::unordered_map<std::wstring, JWLast> lastOnBand;
    std::unordered_set<std::wstring> hours, prefs;
};

JWPassState::JWPassState() : keys_(new Keys) {}
JWPassState::~JWPassState() { delete keys_; }

void JWPassState::Add(const ContactRecord& judged)
{
    const JWLast last = LastOf(judged);
    keys_->lastOnBand[TrimRight(judged.Band).ToStdWstring()] = last;
    if (!last.valid)
        return;
    keys_->hours.insert(HourKey(judged.Band, last.station, judged.Mode, last.minute / 60));
    const wxString pref = TrimRight(judged.nPref);
    if (!pref.empty())
        keys_->prefs.insert(pref.ToStdWstring());
}

JWLast JWPassState::LastOnBand(const wxString& band)
{
    const auto it = keys_->lastOnBand.find(TrimRight(band).ToStdWstring());
    return it == keys_->lastOnBand.end() ? JWLast() : it->second;
}

bool JWPassState::HasValidInHour(const wxString& band, const wxString& station, const wxString& mode,
                                 long hour)
{
    return keys_->hours.count(HourKey(band, station, mode, hour)) != 0;
}

bool JWPassState::HasPrefKey(const wxString& key)
{
    return keys_->prefs.count(TrimRight(key.Left(JWPrefWidth)).ToStdWstring()) != 0;
}

// ---- The judge --------------------------------------------------------------------

JWVerdict JudgeJW(const ContactRecord& c, JWLogState& before, const JWSetup& setup)
{
    JWVerdict v;
    const wxString station = StationKey(c.baseSign);
    const long minute = JWMinuteOf(c.zDate, c.zTime);
    // The call is parsed once for the three questions asked of it.
    const arCall worked(TrimRight(c.callSign));
    if (!StationAllowed(worked, setup.ownInZL)) {
        v.status = 'I';
    } else if (before.HasValidInHour(c.Band, station, c.Mode, minute / 60)) {
        v.status = 'D';
    } else {
        const JWLast last = before.LastOnBand(c.Band);
        if (last.found && last.valid && !station.empty() && last.station == station &&
            minute - last.minute < 5 &&
            (last.mode != TrimRight(c.Mode) || minute / 60 == last.minute / 60 + 1))
            v.status = 'I';
    }
    if (v.status != ' ')
        return v;
    const bool zl = worked.IsZL();
    v.points = wxString::FromAscii(std::to_string(PointsOf(zl, c.Mode)).c_str());
    const wxString key = MultKeyOf(zl, c, setup.nzBranch);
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

void JWRescoreOpenLog(const JWSetup& setup)
{
    if (!LogTable || !TagTime.isValid())
        return;
    JWPassState pass;
    d4readAhead(LogTable);
    d4tagSelect(LogTable, TagTime.handle());
    // Two records for the whole pass, whose texts keep their room: the
    // fields the judge reads and those the verdict sets.
    const unsigned fields = CfZDate | CfZTime | CfMode | CfBand | CfCallSign | CfBaseSign | CfStatus | CfNmbRcvd |
                            CfCountry | CfPoints | CfNPref;
    ContactRecord stored, scored;
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        ReadContactInto(stored, fields);
        scored = stored;
        ApplyJWVerdict(JudgeJW(stored, pass, setup), scored);
        WriteScoredFields(stored, scored);
        pass.Add(scored);
    }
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
