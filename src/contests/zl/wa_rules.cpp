#include "contests/zl/wa_rules.h"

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

const char* const WASpecialStation = "ZL6YL";

namespace {

constexpr size_t kKeyWidth = 12;   // nPref and baseSign in the log

struct Slot {
    long day = 0;
    int half = 0;
};

Slot SlotOf(const wxString& zDate, const wxString& zTime)
{
    const ContactMinute m = MinuteOf(zDate, zTime);
    return {m.day, m.minuteOfDay / 30};   // WAHalfHour of the time
}

// The special station's key, made once.
const wxString& SpecialStation()
{
    static const wxString station = wxString::FromAscii(WASpecialStation);
    return station;
}

}  // namespace

bool WAMayWork(bool ownInZL, const wxString& callSign)
{
    return ownInZL || arCall(TrimRight(callSign)).IsZL();
}

int WAHalfHour(const wxString& zTime)
{
    const ContactMinute m = MinuteOf(wxString(), zTime);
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
    if (name.empty() || name[0] != 'M')
        return wxString();
    const wxString base = StationKey(arCall(TrimRight(callSign)).GetBaseSign());
    if (base == SpecialStation())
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
    std::unordered_set<std::wstring> keys;   // keys opened so far
    // The station's run, told by the index key's stored bytes, and the
    // half-hours in which it has a valid contact (a run is short).
    char station[kKeyWidth];
    bool haveStation = false;
    std::vector<Slot> taken;
    d4readAhead(LogTable);
    d4tagSelect(LogTable, TagBSignT.handle());
    // The texts the pass reads and the scored fields as stored and as set,
    // each keeping its room for the whole pass.
    wxString callSign, date, time, name;
    ContactRecord stored, scored;
    // The base call of the last call read (a run's contacts mostly share
    // their call), so that a call is parsed once per run.
    std::string lastCall;
    wxString lastBase;
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (!haveStation || std::memcmp(station, FldBaseSign.ptr(), kKeyWidth) != 0) {
            std::memcpy(station, FldBaseSign.ptr(), kKeyWidth);
            haveStation = true;
            taken.clear();
        }
        char status = ' ';
        long points = -1;   // none
        wxString key;
        // The call is decoded when a question needs it.
        bool haveCall = false;
        auto call = [&]() -> const wxString& {
            if (!haveCall)
                FieldTextInto(FldCallSign, callSign);
            haveCall = true;
            return callSign;
        };
        if (!ownInZL && !WAMayWork(ownInZL, call())) {
            status = 'I';
        } else {
            FieldTextInto(FldZDate, date);
            FieldTextInto(FldZTime, time);
            const Slot slot = SlotOf(date, time);
            bool repeat = false;
            for (const Slot& t : taken)
                repeat = repeat || (t.day == slot.day && t.half == slot.half);
            if (repeat) {
                status = 'D';
            } else {
                taken.push_back(slot);
                // The points and the key ask only the name's first character:
                // read from its byte when that is plain ASCII.
                const unsigned char first = FldName.len() > 0 ? static_cast<unsigned char>(*FldName.ptr()) : 0;
                if (first > ' ' && first < 0x80) {
                    name.assign(1, wxUniChar(first));
                } else {
                    FieldTextInto(FldName, name);
                }
                points = YLCategoryPoints(name);
                if (!name.empty() && name[0] == 'M') {   // else no key
                    const std::string bytes(FldCallSign.ptr(), FldCallSign.len());
                    if (bytes != lastCall) {
                        lastCall = bytes;
                        lastBase = StationKey(arCall(TrimRight(call())).GetBaseSign());
                    }
                    key = lastBase == SpecialStation() ? lastBase + " " + WADayName(date) : lastBase;
                    if (!key.empty() && !keys.insert(key.ToStdWstring()).second)
                        key.clear();
                }
            }
        }
        // A record that already holds the verdict is left as it is, told by
        // its bytes; any other is compared field by field and written.
        if (FieldTrimmedIs(FldStatus, &status, status == ' ' ? 0 : 1) && FieldNumberIs(FldPoints, points) &&
            (key.empty() ? FieldBlank(FldNPref) : FieldTrimmedIs(FldNPref, key)))
            continue;
        ReadContactInto(stored, CfStatus | CfPoints | CfNPref);
        scored.Status = wxUniChar(status);
        scored.Points.clear();
        if (points >= 0)
            SetDecimal(scored.Points, points);
        scored.nPref = key.empty() ? wxString(wxUniChar(' ')) : key;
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
