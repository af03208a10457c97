#include "contests/zl/me_rules.h"

#include <memory>
#include <string>
#include <unordered_set>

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

// station|mode|hour, made in one text: a pass asks twice per contact.
std::wstring HourKey(const wxString& station, const wxString& mode, long hour)
{
    std::wstring key;
    key.reserve(32);
    key.append(station.wc_str(), station.length());
    key += L'|';
    key.append(mode.wc_str(), TrimmedLength(mode));
    key += L'|';
    key += std::to_wstring(hour);
    return key;
}

wxString MultKeyOf(const arCall& worked, const wxString& mode)
{
    const wxString prefix = worked.GetPrefix();
    if (prefix.empty())
        return wxString();
    return TrimRight((prefix + " " + mode).Left(MEPrefWidth));
}

}  // namespace

const wxString MEBand = " 80 m ";

bool MEOnContestBand(const wxString& band)
{
    return PaddedText(band, MEBand.length()) == MEBand;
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

// ---- A rescoring pass -------------------------------------------------------------

struct MEPassState::Keys {
    wxString last;
    std::unordered_set<std::wstring> hours, prefs;
};

MEPassState::MEPassState() : keys_(new Keys) {}
MEPassState::~MEPassState() { delete keys_; }

void MEPassState::Add(const ContactRecord& judged)
{
    if (!Counted(judged.Status))
        return;
    const wxString station = StationKey(judged.baseSign);
    keys_->last = station;
    if (!TrimRight(judged.Status).empty())
        return;
    keys_->hours.insert(HourKey(station, judged.Mode, MEHourOf(judged.zDate, judged.zTime)));
    const wxString pref = TrimRight(judged.nPref);
    if (!pref.empty())
        keys_->prefs.insert(pref.ToStdWstring());
}

wxString MEPassState::LastCountedStation()
{
    return keys_->last;
}

bool MEPassState::HasValidInHour(const wxString& station, const wxString& mode, long hour)
{
    return keys_->hours.count(HourKey(station, mode, hour)) != 0;
}

bool MEPassState::HasPrefKey(const wxString& key)
{
    return keys_->prefs.count(TrimRight(key.Left(MEPrefWidth)).ToStdWstring()) != 0;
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
    if (!setup.ownInZL && !call().IsZL())
        v.status = 'I';
    else if (!station.empty() && station == before.LastCountedStation())
        v.status = 'T';
    else if (before.HasValidInHour(station, c.Mode, MEHourOf(c.zDate, c.zTime)))
        v.status = 'D';
    else if (!MEOnContestBand(c.Band))
        v.status = 'I';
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

void MERescoreOpenLog(const MESetup& setup)
{
    if (!LogTable || !TagTime.isValid())
        return;
    MEPassState pass;
    d4readAhead(LogTable);
    d4tagSelect(LogTable, TagTime.handle());
    // Two records for the whole pass, whose texts keep their room: the
    // fields the judge reads and those the verdict sets.
    const unsigned fields =
        CfZDate | CfZTime | CfMode | CfBand | CfCallSign | CfBaseSign | CfStatus | CfCountry | CfPoints | CfNPref;
    ContactRecord stored, scored;
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        ReadContactInto(stored, fields);
        scored = stored;
        ApplyMEVerdict(JudgeME(stored, pass, setup), scored);
        WriteScoredFields(stored, scored);
        pass.Add(scored);
    }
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
