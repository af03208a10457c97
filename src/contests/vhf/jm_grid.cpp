#include "contests/vhf/jm_grid.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

const char* const kLabel = "LgngPanel::DisplJMGrid";

// The cell of the open log's current record.
JMCell MakeCell()
{
    JMCell c;
    c.recNo = d4recNo(LogTable);
    c.call = FieldTrim(FldCallSign);
    const std::string time(FldZTime.ptr(), FldZTime.len());
    c.when = wxString(date4dow(FldZDate.str()) == 1 ? "+" : "  ") +
             wxString::FromAscii(time.substr(0, time.size() > 4 ? time.size() - 4 : 0).c_str());
    wxString sent = FieldText(FldNmbSent);
    sent.Trim(false);
    c.sent = wxString::Format("%.03ld", vparse::Value(sent));
    c.rcvd = FieldTrim(FldNmbRcvd);
    c.shade = RDCellShade(*FldMode.ptr(), *FldStatus.ptr());
    return c;
}

std::string CurrentTimeKey()
{
    return std::string(FldZDate.ptr(), 8) + std::string(FldZTime.ptr(), 9);
}

// "CCYYMMDDhh:mm" of a moment (blank date for day 0).
std::string MomentKey(long hour, int minute)
{
    const long day = hour >= 0 ? hour / 24 : 0;
    const long hh = hour - day * 24;
    return (day > 0 ? date4fromLong(day) : std::string(8, ' ')) +
           std::string(wxString::Format("%.02ld:%.02d", hh, minute).ToAscii());
}

void CountCurrent(JMBandTotals& t)
{
    if (*FldStatus.ptr() != ' ')
        return;
    const long points = FldPoints.getLong();
    t.contacts += 1;
    t.points += points;
    const int row = HFVHFBandRow(FieldText(FldBand));
    if (row < 0)
        return;
    t.qso[row] += 1;
    t.pts[row] += points;
    switch (*FldMode.ptr()) {
    case 'C': t.cw[row] += 1; break;
    case 'D': t.dg[row] += 1; break;
    default: t.ph[row] += 1; break;
    }
}

// A contact of the band read around the current block.
struct BandContact {
    JMCell cell;
    JMMoment at;
    wxString group;
    std::string callKey;   // callSign, date, time: the call-sign order
};

// No call typed: the band's contacts from the hour before the current block.
void ReadBand(const JMGridInput& in, const JMMoment& now, JMGridResult& r)
{
    const long block = JMBlockOf(now);
    const std::string band = ToTableBytes(PaddedText(in.band, 6));
    std::string key = band;
    if (now.hour >= 24)
        key += MomentKey(block * 3, 0);   // the last hour of the block before
    std::vector<BandContact> read;
    d4tagSelect(LogTable, TagBandT.handle());
    const int rc = d4seekN(LogTable, key.data(), int(key.size()));
    if (rc == r4success || rc == r4after) {
        for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
            if (std::string(FldBand.ptr(), 6) != band)
                break;
            BandContact b;
            b.at = JMMomentOf(FieldText(FldZDate), FieldText(FldZTime));
            if (b.at.hour > now.hour || (b.at.hour == now.hour && b.at.minute > now.minute))
                continue;
            b.cell = MakeCell();
            b.group = JMModeGroup(FieldText(FldMode));
            b.callKey = std::string(FldCallSign.ptr(), 12) + CurrentTimeKey();
            read.push_back(std::move(b));
        }
    }
    std::vector<std::pair<std::string, JMCell>> shown;
    for (size_t i = 0; i < read.size(); ++i) {
        const BandContact& b = read[i];
        bool listed = JMBlockOf(b.at) == block;
        if (!listed && JMCarriesOver(b.at, now)) {
            listed = true;
            for (size_t j = i + 1; j < read.size() && listed; ++j)
                if (read[j].group == b.group)
                    listed = false;
        }
        if (listed)
            shown.emplace_back(b.callKey, b.cell);
    }
    if (in.orderByCall)
        std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second.recNo < b.second.recNo;
        });
    for (auto& s : shown)
        r.cells.push_back(std::move(s.second));
}

// A call typed: the typed station's run of the base-call index.
void ReadTypedStation(const JMGridInput& in, const JMMoment& now, JMGridResult& r,
                      const std::function<void(const JMOther&)>& onOther)
{
    const wxString typedKey = StationKey(r.typedBase);
    const std::string seek = ToTableBytes(typedKey);
    const std::string band = ToTableBytes(PaddedText(in.band, 6));
    const wxString group = JMModeGroup(in.mode);
    const long block = JMBlockOf(now);
    const std::string nowKey = MomentKey(now.hour, now.minute) + ":99";

    struct Candidate {
        JMCell cell;
        JMMoment at;
        wxString group;
        std::string key;
    };
    std::vector<Candidate> candidates;
    int count = 0;
    d4tagSelect(LogTable, TagBSignT.handle());
    if (d4seekN(LogTable, seek.data(), int(seek.size())) == r4success) {
        for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
            if (std::string(FldBaseSign.ptr(), seek.size()) != seek)
                break;
            if (!in.quiet && FieldTrim(FldBaseSign) == typedKey) {
                JMOther o;
                o.recNo = d4recNo(LogTable);
                o.vhf = vparse::Value(FieldText(FldIBand).Trim(false)) >= 50;
                o.band = FieldText(FldBand);
                o.count = ++count;
                r.others.push_back(o);
                if (onOther) {
                    onOther(o);
                    // The box may move the log; the pass goes on from this record.
                    d4tagSelect(LogTable, TagBSignT.handle());
                    d4go(LogTable, o.recNo);
                }
            }
            if (std::string(FldBand.ptr(), 6) != band)
                continue;
            Candidate c;
            c.at = JMMomentOf(FieldText(FldZDate), FieldText(FldZTime));
            c.group = JMModeGroup(FieldText(FldMode));
            c.key = CurrentTimeKey();
            c.cell = MakeCell();
            candidates.push_back(std::move(c));
        }
    }
    for (const Candidate& c : candidates) {
        bool listed = JMBlockOf(c.at) == block;
        if (!listed && JMCarriesOver(c.at, now))
            listed = JMNothingOnBandBetween(in.band, c.group, c.key, nowKey);
        if (listed)
            r.cells.push_back(c.cell);
    }
    JMPrior probe;
    probe.station = typedKey;
    probe.band = in.band;
    probe.group = group;
    probe.at = now;
    r.repeat = JMRepeatInOpenLog(probe);
}

}  // namespace

JMGridResult ComputeJMGrid(const JMGridInput& in, const std::function<void(const JMOther&)>& onOther)
{
    JMGridResult r;
    const arCall typed(TrimRight(in.call));
    r.callTyped = !typed.IsEmpty();
    r.typedCall = typed.GetPlainSign();
    r.typedBase = typed.GetBaseSign();
    const JMMoment now = JMMomentOf(in.qsoDate, in.qsoTime);

    OpenLogDB(in.folder, kLabel);
    if (LogTable) {
        if (r.callTyped) {
            ReadTypedStation(in, now, r, onOther);
        } else {
            ReadBand(in, now, r);
            r.totals = JMCountOpenLog();
            CloseLogDB();
            if (in.multiOp) {
                const int row = HFVHFBandRow(in.band);
                r.contacts = row >= 0 ? r.totals.qso[row] : 0;
                r.points = row >= 0 ? r.totals.pts[row] : 0;
            } else {
                r.contacts = r.totals.contacts;
                r.points = r.totals.points;
            }
        }
    }
    if (r.repeat) {
        r.entryCode = EntryCodeRepeat;
    } else {
        r.entryCode = RDModeEntryCode(in.mode);
        r.warning = JMCallWarning(in.call, in.ownCall, in.ownInVK);
        if (!r.warning.empty())
            r.entryCode = EntryCodeWarning;
    }
    return r;
}

JMBandTotals JMCountOpenLog()
{
    JMBandTotals t;
    if (!LogTable)
        return t;
    d4tagSelect(LogTable, nullptr);
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        if (!d4deleted(LogTable))
            CountCurrent(t);
    return t;
}

wxString JMCallWarning(const wxString& typedCall, const wxString& ownCall, bool ownInVK)
{
    const arCall call(TrimRight(typedCall));
    if (call.IsEmpty())
        return wxString();
    if (!ownInVK && call.GetAreaText().length() >= 2 && !JMListedStation(call))
        return "WARNING: Only VK, ZL, and P2 are valid!";
    if (StationKey(call.GetBaseSign()) == StationKey(arCall(TrimRight(ownCall)).GetBaseSign()))
        return "WARNING: Own callsign!";
    return wxString();
}

wxString JMCellText(const JMCell& cell, const TextMeasure& measure)
{
    return PadTo(cell.call, measure("QQ0QQQ/PQ    "), measure, false) + cell.when + "     " + cell.sent +
           "     " + cell.rcvd;
}

RDSummary JMSummaryText(const wxString& band, const wxString& catgName, const JMBandTotals& t,
                        const TextMeasure& measure)
{
    RDSummary s;
    const JMRows rows = JMCategoryRows(catgName);
    const int current = HFVHFBandRow(band);
    long length = 0;
    for (int i = rows.first; i < rows.first + rows.count; ++i) {
        wxString line = PadTo(HFVHFBands21[i], 48, measure, true);
        for (int v : {t.qso[i], t.cw[i], t.ph[i], t.dg[i]})
            line += SummaryCount(v, 4, 22, measure);
        line += SummaryCount(t.pts[i], 6, 28, measure);
        RDSummaryLine l;
        l.current = i == current;
        if (l.current) {
            // The marker takes the place of up to three leading blanks; the
            // band label is never cut.
            size_t blanks = 0;
            while (blanks < 3 && blanks < line.length() && line[blanks] == ' ')
                ++blanks;
            line = ">" + line.Mid(blanks);
        }
        l.text = line + "\n";
        length += long(l.text.length());
        if (i - rows.first == 5)
            s.showFrom = length;
        s.lines.push_back(l);
    }
    if (rows.count < 6)
        s.showFrom = length;
    return s;
}

wxString JMScoreText(int contacts, long points, bool multiOp, const wxString& band)
{
    const wxString score = wxString::Format("QSOs    Pnts.\n%4d   %7ld", contacts, points);
    return multiOp ? "Band: " + TrimRight(band).Trim(false) + "\n" + score : score;
}
