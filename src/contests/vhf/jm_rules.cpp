#include "contests/vhf/jm_rules.h"

#include <algorithm>
#include <climits>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "contests/saveroad.h"
#include "contests/vhf/vhf_keys.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/cdist.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

constexpr size_t kBandWidth = 6;         // Band in the log
constexpr size_t kCallWidth = 12;        // baseSign in the log
constexpr size_t kLocationLimit = 127;   // the longest text the locator services take

std::string CurrentTimeKey()
{
    return std::string(FldZDate.ptr(), 8) + std::string(FldZTime.ptr(), 9);
}

// The key a band is compared by: its row in HFVHFBands21, else its text.
wxString BandKey(const wxString& band)
{
    const int row = HFVHFBandRow(band);
    // Built by hand: a whole-log pass asks for every contact.
    return row >= 0 ? wxString::FromAscii(("#" + std::to_string(row)).c_str()) : TrimRight(band);
}

bool IsHFBand(const wxString& band)
{
    const int row = HFVHFBandRow(band);
    return row >= 0 && row < HFBands6Count;
}

}  // namespace

bool JMNothingOnBandBetween(const wxString& band, const wxString& group, const std::string& after,
                    const std::string& before)
{
    const std::string bandBytes = ToTableBytes(PaddedText(band, kBandWidth));
    const std::string seek = bandBytes + after;
    d4tagSelect(LogTable, TagBandT.handle());
    const int rc = d4seekN(LogTable, seek.data(), int(seek.size()));
    if (rc != r4success && rc != r4after)
        return true;
    for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
        if (std::string(FldBand.ptr(), kBandWidth) != bandBytes)
            break;
        const std::string key = CurrentTimeKey();
        if (key <= after)
            continue;
        if (key >= before)
            break;
        if (JMModeGroup(FieldText(FldMode)) == group)
            return false;
    }
    return true;
}

// ---- Stations and groups ------------------------------------------------------

wxString JMModeGroup(const wxString& mode)
{
    if (mode == wxS("SSB") || mode == wxS("AM ") || mode == wxS("FM "))
        return wxS("SSB");
    return mode;
}

bool JMListedStation(const arCall& worked)
{
    // Every two-character run of letters and digits in the list is one of its
    // prefixes.
    const wxString two = worked.GetAreaText().Left(2);
    return two.length() == 2 && wxIsalnum(two[0]) && wxIsalnum(two[1]) &&
           VKZLP2Prefixes.Find(two) != wxNOT_FOUND;
}

bool JMValidStation(const wxString& callSign, bool ownInVK)
{
    return ownInVK || JMListedStation(arCall(TrimRight(callSign)));
}

bool JMSameBand(const wxString& a, const wxString& b)
{
    return BandKey(a) == BandKey(b);
}

// ---- Three-hour blocks --------------------------------------------------------

JMMoment JMMomentOf(const wxString& zDate, const wxString& zTime)
{
    const ContactMinute m = MinuteOf(zDate, zTime);
    JMMoment at;
    at.hour = m.day * 24 + m.minuteOfDay / 60;
    at.minute = m.minuteOfDay % 60;
    return at;
}

long JMBlockOf(const JMMoment& at)
{
    // Hour 1 of a day is the first of its first block; hour 0 the last of the
    // day before's last block. Floor division: the hour may be 0 (no date).
    const long h = at.hour - 1;
    return h >= 0 ? h / 3 : -((-h + 2) / 3);
}

JMPrior JMPriorOf(const ContactRecord& c)
{
    JMPrior p;
    p.station = StationKey(c.baseSign);
    p.band = c.Band;
    p.group = JMModeGroup(c.Mode);
    p.at = JMMomentOf(c.zDate, c.zTime);
    p.valid = TrimRight(c.Status).empty();
    return p;
}

bool JMRepeats(const JMPrior& earlier, const JMPrior& now, bool nothingBetween)
{
    if (!earlier.valid || earlier.station != now.station || earlier.group != now.group ||
        !JMSameBand(earlier.band, now.band))
        return false;
    return JMRepeatsInTime(earlier.at, now.at, nothingBetween);
}

bool JMRepeatsInTime(const JMMoment& earlier, const JMMoment& now, bool nothingBetween)
{
    if (JMBlockOf(earlier) == JMBlockOf(now))
        return true;
    return JMCarriesOver(earlier, now) && nothingBetween;
}

bool JMCarriesOver(const JMMoment& earlier, const JMMoment& later)
{
    return earlier.hour + 1 == later.hour && JMBlockOf(earlier) + 1 == JMBlockOf(later) &&
           earlier.minute >= 55 && later.minute + 60 - earlier.minute < 5;
}

JMRows JMCategoryRows(const wxString& catgName)
{
    const wxString part = catgName.BeforeFirst('/');
    if (part == "All Band")
        return {0, HFVHFBands21Count};
    if (part == "H F")
        return {0, HFBands6Count};
    return {HFBands6Count, VHFBands15Count};
}

bool JMRepeatInOpenLog(const JMPrior& now)
{
    if (!LogTable || !TagBSignT.isValid() || now.station.empty())
        return false;
    // The time key of the moment judged: its hour and minute (a later second
    // of the same minute is still before it).
    const long day = now.at.hour >= 0 ? now.at.hour / 24 : 0;
    const int hh = int(now.at.hour - day * 24);
    const std::string nowKey = (day > 0 ? date4fromLong(day) : std::string(8, ' ')) +
                               std::string(wxString::Format("%.02d:%.02d:99", hh, now.at.minute).ToAscii());
    const std::string seek = ToTableBytes(PaddedText(now.station, kCallWidth));
    // The station's valid contacts before the moment, on the band in the group.
    std::vector<std::pair<JMPrior, std::string>> earlier;
    d4tagSelect(LogTable, TagBSignT.handle());
    if (d4seekN(LogTable, seek.data(), int(seek.size())) != r4success)
        return false;
    for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
        if (std::string(FldBaseSign.ptr(), kCallWidth) != seek)
            break;
        const std::string key = CurrentTimeKey();
        if (key >= nowKey)
            continue;
        const JMPrior p = JMPriorOf(ReadContact());
        if (p.valid && p.group == now.group && JMSameBand(p.band, now.band))
            earlier.emplace_back(p, key);
    }
    for (const auto& e : earlier) {
        if (JMRepeats(e.first, now, false))
            return true;
        if (JMRepeats(e.first, now, true) && JMNothingOnBandBetween(e.first.band, now.group, e.second, nowKey))
            return true;
    }
    return false;
}

// ---- Points -------------------------------------------------------------------

long JMDistanceKm(const wxString& distText)
{
    // Read in place (a whole-log pass reads every contact's): the blanks
    // before it skipped, a minus sign, then the digits as vparse::Value
    // reads them, saturating.
    const wxStringCharType* p = distText.wx_str();
    const size_t n = distText.length();
    size_t i = 0;
    while (i < n && VHFIsBlank(p[i]))
        ++i;
    const bool negative = i < n && p[i] == '-';
    if (negative)
        ++i;
    if (i == n || p[i] < '0' || p[i] > '9')
        return JMNoDistance;
    long d = 0;
    for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i) {
        const int digit = int(p[i] - '0');
        d = d > (LONG_MAX - digit) / 10 ? LONG_MAX : d * 10 + digit;
    }
    return negative ? 1 + d : d;
}

wxString JMDistanceText(const wxString& callSign, const wxString& name)
{
    // A location of blanks gives no distance (the locator services trim it
    // away): most contacts of a log, asked about without a copy.
    const wxStringCharType* p = name.wx_str();
    const size_t n = std::min(name.length(), kLocationLimit);
    if (std::all_of(p, p + n, VHFIsBlank))
        return wxString();
    return TrimRight(StnDist::CalcDist(TrimRight(callSign), name.Left(kLocationLimit)));
}

int JMPoints(const JMSetup& setup, const wxString& band, const wxString& mode, const wxString& nmbRcvd,
             long km)
{
    const bool portable = setup.stnLocn != 0;
    int points = 1;
    if (mode == wxS("CW "))
        points = 4;
    else if (portable || nmbRcvd.Contains(wxS("P")))
        points = 2;
    if (IsHFBand(band) || km < 0)
        return points;
    // Distance bonus: home / portable or rover.
    struct Step {
        long below;
        int home, port;
    };
    static const Step steps[] = {{50, 1, 2}, {100, 2, 5}, {150, 5, 10}, {300, 10, 20}, {500, 15, 30}};
    for (const Step& s : steps)
        if (km < s.below)
            return points + (portable ? s.port : s.home);
    static const int sixMetres = HFVHFBandRow("  6 m ");
    if (HFVHFBandRow(band) == sixMetres)
        return points + 2;
    return points + (portable ? 30 : 15);
}

void JMApplyVerdict(char status, const JMSetup& setup, ContactRecord& rec)
{
    // Into the record's texts, which keep their room: a whole-log pass sets
    // them for every contact.
    rec.Status.assign(1, wxUniChar(status));
    if (status != ' ') {
        rec.Points.clear();
        rec.Country.clear();
        return;
    }
    const wxString dist = JMDistanceText(rec.callSign, rec.Name);
    if (dist.empty())
        rec.Country.assign(2, wxUniChar(' '));
    else
        rec.Country = dist;
    SetDecimal(rec.Points, JMPoints(setup, rec.Band, rec.Mode, rec.nmbRcvd, JMDistanceKm(dist)));
}

// ---- The whole-log rescoring ----------------------------------------------------

void JMRescoreOpenLog(const JMSetup& setup)
{
    if (!LogTable || !TagTime.isValid())
        return;
    const size_t expected = size_t(std::max(0L, d4recCount(LogTable)));
    // A band and a mode group as the repeat test compares them (by BandKey and
    // JMModeGroup), and the text "band key|group" the pass keys its runs by.
    // Each stored band and mode text met is resolved once.
    struct BandGroup {
        int pair;   // the band key and group: equal for a repeat
        int text;   // the joined text: the runs' key
    };
    VHFKeyIds<16> shortTexts;               // a band and a mode of at most 7 characters each
    std::vector<BandGroup> ofShortTexts;    // by shortTexts' id
    std::vector<std::pair<std::pair<wxString, wxString>, BandGroup>> ofLongTexts;
    std::vector<std::pair<wxString, wxString>> pairs;
    std::vector<wxString> joined;
    auto resolve = [&](const wxString& band, const wxString& mode) {
        const wxString key = BandKey(band), group = JMModeGroup(mode);
        const wxString text = key + wxS("|") + group;
        BandGroup g;
        g.pair = int(std::find(pairs.begin(), pairs.end(), std::make_pair(key, group)) - pairs.begin());
        if (size_t(g.pair) == pairs.size())
            pairs.emplace_back(key, group);
        g.text = int(std::find(joined.begin(), joined.end(), text) - joined.begin());
        if (size_t(g.text) == joined.size())
            joined.push_back(text);
        return g;
    };
    auto bandGroupOf = [&](const wxString& band, const wxString& mode) -> BandGroup {
        if (band.length() <= 7 && mode.length() <= 7) {
            std::array<wxStringCharType, 16> k{};
            k[0] = wxStringCharType(band.length());
            std::copy(band.wx_str(), band.wx_str() + band.length(), k.begin() + 1);
            k[8] = wxStringCharType(mode.length());
            std::copy(mode.wx_str(), mode.wx_str() + mode.length(), k.begin() + 9);
            const int id = shortTexts.Find(k, true);
            if (size_t(id) == ofShortTexts.size())
                ofShortTexts.push_back(resolve(band, mode));
            return ofShortTexts[size_t(id)];
        }
        for (const auto& e : ofLongTexts)
            if (e.first.first == band && e.first.second == mode)
                return e.second;
        ofLongTexts.emplace_back(std::make_pair(band, mode), resolve(band, mode));
        return ofLongTexts.back().second;
    };
    // The newest valid contact of each station on a band in a group (by
    // the run's id; recNo 0: none yet), and the newest contact of any status
    // on a band in a group (by its text's id; 0: none).
    struct Last {
        JMMoment at;
        int pair = -1;
        long recNo = 0;
    };
    VHFKeyIds<14> runs(expected);   // the joined text's id and the station
    std::vector<Last> lastValid;
    lastValid.reserve(expected);
    std::vector<long> lastOnBand;
    // One record for the whole pass, whose texts keep their room: the fields
    // the judge and the points read and those the verdict sets; `was` keeps
    // the stored texts of the fields the verdict sets.
    const unsigned fields = CfZDate | CfZTime | CfMode | CfBand | CfCallSign | CfBaseSign | CfStatus | CfNmbRcvd |
                            CfCountry | CfPoints | CfName;
    ContactRecord rec, was;
    // The walk visits the records in time order, by number from the cache.
    for (long recNo : LogOrder(TagTime)) {
        if (!GoRecordCached(recNo))
            continue;
        ReadContactInto(rec, fields);
        const BandGroup g = bandGroupOf(rec.Band, rec.Mode);
        std::array<wxStringCharType, 14> key;
        key[0] = wxStringCharType(g.text & 0xff);
        key[1] = wxStringCharType(g.text >> 8);
        VHFStationInto(key.data() + 2, rec.baseSign);
        // The run's slot is read while the moment and the call are taken.
        runs.Prefetch(key);
        const JMMoment at = JMMomentOf(rec.zDate, rec.zTime);
        const bool validStation = JMValidStation(rec.callSign, setup.ownInVK);
        was.Status = rec.Status;
        was.Points = rec.Points;
        was.Country = rec.Country;
        const int run = runs.Find(key, true);
        if (size_t(run) == lastValid.size())
            lastValid.emplace_back();
        if (size_t(g.text) >= lastOnBand.size())
            lastOnBand.resize(size_t(g.text) + 1, 0);
        char status = ' ';
        if (!validStation) {
            status = 'I';
        } else {
            const Last& l = lastValid[size_t(run)];
            // The joined texts of two band keys and groups may be equal: the
            // repeat asks for the same band and group.
            if (l.recNo != 0 && l.pair == g.pair &&
                JMRepeatsInTime(l.at, at, lastOnBand[size_t(g.text)] == l.recNo))
                status = 'D';
        }
        if (status == ' ')
            lastValid[size_t(run)] = Last{at, g.pair, recNo};
        lastOnBand[size_t(g.text)] = recNo;
        JMApplyVerdict(status, setup, rec);
        WriteScoredFields(was, rec);
    }
    d4tagSelect(LogTable, TagTime.handle());
}

// ---- The judge ------------------------------------------------------------------

char JMStatusInOpenLog(const ContactRecord& rec, const JMSetup& setup)
{
    if (!JMValidStation(rec.callSign, setup.ownInVK))
        return 'I';
    if (JMRepeatInOpenLog(JMPriorOf(rec)))
        return 'D';
    return ' ';
}

Verdict JudgeJM(const ContactRecord& contact, LogState&, const StationSetup& setup)
{
    Verdict v;
    v.status = JMStatusInOpenLog(contact, setup);
    if (v.status == ' ')
        v.points = JMPoints(setup, contact.Band, contact.Mode, contact.nmbRcvd,
                            JMDistanceKm(JMDistanceText(contact.callSign, contact.Name)));
    return v;
}

// ---- The contact save -------------------------------------------------------------

EntryCheck CheckJMEntry(const EntryValues& e)
{
    EntryCheck check;
    const wxString rcvd = TrimRight(e.rcvd);
    if (rcvd.empty() || !RstSerialSfx(rcvd, e.mode, 4).valid)
        check.RcvdError("ERR: Invalid/NO Rcvd Report!");
    if (TrimRight(e.call).empty())
        check.CallError("ERR: No callsign!");
    else if (!RstSerial(e.sent, "00", e.mode, 3).valid)
        check.SentError("ERR: Invalid/NO Sent Report!");
    return check;
}

ContactRecord BuildJMRecord(const EntryValues& entry, const JMSetup& setup)
{
    ContactRecord rec = CommonFields(entry);
    const RstSerialSfx parsed(TrimRight(entry.rcvd), entry.mode, 4);
    const RstSerial sent(entry.sent, "00", entry.mode, 3);
    rec.rptSent = sent.GetRpt().empty() ? entry.sent : sent.GetRpt();
    rec.nmbSent = wxString::Format("%.03ld", long(setup.serial));
    rec.rptRcvd = parsed.GetRpt();
    wxString number = parsed.GetNmb();
    if (vparse::Value(number) < 1000 && !number.empty())
        number = number.Mid(1);
    number = number.BeforeFirst('P').BeforeFirst('M');
    if (!setup.workedHome)
        number += "P";
    rec.nmbRcvd = number;
    return rec;
}

SaveVerdict SaveJM(const SaveInput& in)
{
    SaveVerdict verdict;
    verdict.check = CheckJMEntry(in.entry);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    verdict.record = BuildJMRecord(in.entry, in.setup);

    StoreRequest request;
    request.folder = in.folder;
    request.label = "TeskFrame::SaveJMContact";
    request.manualDTime = in.manualDTime;
    request.timeOrderPerBand = in.setup.multiOp;
    request.replaceSeq = in.replaceSeq;
    verdict.result = StoreContact(request, verdict.record, [&](ContactRecord& rec) {
        JMApplyVerdict(JMStatusInOpenLog(rec, in.setup), in.setup, rec);
    });
    return verdict;
}

const ContestRules& JMRules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::JM;
        r.tag = "JM";
        r.frameSave = true;
        r.check = CheckJMEntry;
        r.build = BuildJMRecord;
        r.judge = JudgeJM;
        r.busyWhileRescoring = true;
        r.clearsCountry = true;
        r.rescore = [](const RescoreRun& run) { JMRescoreOpenLog(run.setup); };
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{0, 0};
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

wxString JMSerialLabel(long serial, int stnLocn)
{
    if (stnLocn != 0)
        return wxString::Format("%.03ldP", serial);
    if (serial > 999)
        return wxString::Format("%.04ld", serial);
    const wxString n = wxString::Format("%.03ld", serial);
    return wxString(n[0]) + " " + n[1] + " " + n[2];
}
