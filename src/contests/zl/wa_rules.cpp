#include "contests/zl/wa_rules.h"

#include <set>
#include <string>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

const char* const WASpecialStation = "ZL6YL";

namespace {

constexpr size_t kKeyWidth = 12;   // nPref and baseSign in the log

struct Slot {
    long day = 0;
    int half = 0;
    bool operator<(const Slot& o) const { return day != o.day ? day < o.day : half < o.half; }
};

Slot SlotOf(const wxString& zDate, const wxString& zTime)
{
    return {MinuteOf(zDate, zTime).day, WAHalfHour(zTime)};
}

}  // namespace

bool WAMayWork(bool ownInZL, const wxString& callSign)
{
    return ownInZL || arCall(TrimRight(callSign)).IsZL();
}

int WAHalfHour(const wxString& zTime)
{
    const ContactMinute m = MinuteOf("", zTime);
    return m.minuteOfDay / 30;
}

wxString WADayName(const wxString& zDate)
{
    static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const std::string d = ToTableBytes(PaddedText(zDate, 8));
    const int dow = date4dow(d.c_str());
    return dow >= 1 && dow <= 7 ? wxString(names[dow - 1]) : wxString("???");
}

wxString WAMultKey(const wxString& callSign, const wxString& name, const wxString& zDate)
{
    if (!name.StartsWith("M"))
        return wxString();
    const wxString base = StationKey(arCall(TrimRight(callSign)).GetBaseSign());
    if (base == WASpecialStation)
        return base + " " + WADayName(zDate);
    return base;
}

wxString WAStoredName(const wxString& callSign, const wxString& field, const wxString& letter)
{
    if (StationKey(arCall(TrimRight(callSign)).GetBaseSign()) == WASpecialStation) {
        wxString rest = field.AfterLast(':');
        rest.Trim(false);
        return "M: " + rest;
    }
    return YLStoredName(field, letter);
}

char WAVerdictInOpenLog(bool ownInZL, const wxString& callSign, const wxString& zDate, const wxString& zTime)
{
    if (!WAMayWork(ownInZL, callSign))
        return 'I';
    if (!LogTable || !TagBSignT.isValid())
        return ' ';
    const wxString base = StationKey(arCall(TrimRight(callSign)).GetBaseSign());
    if (base.empty())
        return ' ';
    const Slot now = SlotOf(zDate, zTime);
    const std::string seek = ToTableBytes(PaddedText(base, kKeyWidth));
    d4tagSelect(LogTable, TagBSignT.handle());
    if (d4seekN(LogTable, seek.data(), int(seek.size())) != r4success)
        return ' ';
    for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
        if (std::string(FldBaseSign.ptr(), kKeyWidth) != seek)
            break;
        const ContactRecord c = ReadContact();
        if (!TrimRight(c.Status).empty())
            continue;
        const Slot s = SlotOf(c.zDate, c.zTime);
        if (s.day == now.day && s.half == now.half)
            return 'D';
    }
    return ' ';
}

bool WAKeyInOpenLog(const wxString& key)
{
    if (!LogTable || !TagNPref.isValid() || key.empty())
        return false;
    const std::string seek = ToTableBytes(PaddedText(key, kKeyWidth));
    d4tagSelect(LogTable, TagNPref.handle());
    return d4seekN(LogTable, seek.data(), int(seek.size())) == r4success;
}

void ScanWAROLog(bool ownInZL)
{
    if (!LogTable || !TagBSignT.isValid())
        return;
    std::set<std::wstring> keys;   // keys opened so far
    std::string station;
    std::set<Slot> taken;           // the station's half-hours with a valid contact
    d4readAhead(LogTable);
    d4tagSelect(LogTable, TagBSignT.handle());
    // Two records for the whole pass, whose texts keep their room: the
    // fields the pass reads and those it sets.
    const unsigned fields = CfCallSign | CfZDate | CfZTime | CfName | CfStatus | CfPoints | CfNPref;
    ContactRecord stored, scored;
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        ReadContactInto(stored, fields);
        const std::string base(FldBaseSign.ptr(), kKeyWidth);
        if (base != station) {
            station = base;
            taken.clear();
        }
        scored = stored;
        scored.Status = " ";
        scored.Points.clear();
        scored.nPref = " ";
        if (!WAMayWork(ownInZL, stored.callSign)) {
            scored.Status = "I";
        } else if (!taken.insert(SlotOf(stored.zDate, stored.zTime)).second) {
            scored.Status = "D";
        } else {
            scored.Points = wxString::FromAscii(std::to_string(YLCategoryPoints(stored.Name)).c_str());
            const wxString key = WAMultKey(stored.callSign, stored.Name, stored.zDate);
            if (!key.empty() && keys.insert(key.ToStdWstring()).second)
                scored.nPref = key;
        }
        WriteScoredFields(stored, scored);
    }
}

Verdict JudgeWA(const ContactRecord& c, LogState& before, const StationSetup& setup)
{
    Verdict v;
    if (!WAMayWork(setup.ownInZL, c.callSign)) {
        v.status = 'I';
        return v;
    }
    if (!StationKey(c.baseSign).empty()) {
        const Slot now = SlotOf(c.zDate, c.zTime);
        before.ForStation(c.baseSign, [&](const ContactRecord& e) {
            if (!TrimRight(e.Status).empty())
                return true;
            const Slot s = SlotOf(e.zDate, e.zTime);
            if (s.day == now.day && s.half == now.half)
                v.status = 'D';
            return v.status == ' ';
        });
    }
    if (v.status != ' ')
        return v;
    v.points = YLCategoryPoints(c.Name);
    const wxString key = WAMultKey(c.callSign, c.Name, c.zDate);
    if (!key.empty())
        v.multKeys.push_back(key);
    return v;
}

// ---- The contact save -----------------------------------------------------------------

EntryCheck CheckWAEntry(const EntryValues& entry)
{
    return CheckYLEntry(entry, WAStoredName(entry.call, entry.name, "O"), WANameLetters);
}

ContactRecord BuildWARecord(const EntryValues& entry, const StationSetup& setup)
{
    ContactRecord rec = BuildYLRecord(entry, setup.serial, setup.catgLetter);
    rec.Name = WAStoredName(entry.call, entry.name, setup.catgLetter);
    return rec;
}

SaveVerdict SaveWA(const SaveInput& in)
{
    SaveVerdict verdict;
    const wxString name = WAStoredName(in.entry.call, in.entry.name, in.setup.catgLetter);
    verdict.check = CheckYLEntry(in.entry, name, WANameLetters);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    verdict.record = BuildWARecord(in.entry, in.setup);

    StoreRequest request;
    request.folder = in.folder;
    request.label = "TeskFrame::SaveWAContact";
    request.manualDTime = in.manualDTime;
    request.replaceSeq = in.replaceSeq;
    verdict.result = StoreContact(request, verdict.record, [&](ContactRecord& rec) {
        const char status = WAVerdictInOpenLog(in.setup.ownInZL, rec.callSign, rec.zDate, rec.zTime);
        rec.Status = wxString(status);
        rec.Points.clear();
        rec.nPref = " ";
        if (status != ' ')
            return;
        rec.Points = wxString::Format("%d", YLCategoryPoints(rec.Name));
        const wxString key = WAMultKey(rec.callSign, rec.Name, rec.zDate);
        if (!key.empty() && !WAKeyInOpenLog(key))
            rec.nPref = key;
    });
    return verdict;
}
