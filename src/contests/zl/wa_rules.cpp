#include "contests/zl/wa_rules.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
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

namespace {

// The station key of a call without a "/" (most calls), made from its
// stored bytes without parsing it: such a call is its own base call, upper
// case, cut to the key's width. False for any other call (a "/", a blank
// or a byte outside printable ASCII), which is parsed.
bool PlainCallKey(const Field4& f, wxString& key)
{
    const char* p;
    size_t n = FieldBytesOf(f, p);
    while (n > 0 && p[n - 1] == ' ')
        --n;
    if (!p || n == 0)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (p[i] < '!' || p[i] > '~' || p[i] == '/')
            return false;
    n = std::min(n, kKeyWidth);
    key.clear();
    for (size_t i = 0; i < n; ++i)
        key += wxUniChar(p[i] >= 'a' && p[i] <= 'z' ? p[i] - 'a' + 'A' : p[i]);
    return true;
}

// The WARO verdicts of the open log's records, each judged against the
// earlier contacts of its station (a run of the station index): the
// half-hours in which the station has a valid contact, and the multiplier
// keys the pass has given.
class WAROPass {
public:
    // The runs are visited in the index's order (each key going to the
    // first contact with it), or each run's records in that order but the
    // runs mixed.
    WAROPass(bool ownInZL, size_t runs, bool inIndexOrder)
        : ownInZL_(ownInZL), inIndexOrder_(inIndexOrder), lastTaken_(runs, -1)
    {
        keyRun_.reserve(runs);
    }

    // Judges the current record, the next of run `run` in the index's order,
    // and writes its verdict. False, when the runs are mixed, if its
    // multiplier key was given to another run's contact: the key goes to the
    // first contact with it in the index's order, which a visit in another
    // order cannot tell.
    bool Judge(uint32_t run)
    {
        if (run >= lastTaken_.size())
            lastTaken_.resize(size_t(run) + 1, -1);
        char status = ' ';
        long points = -1;   // none
        wxString& key = key_;
        key.clear();
        // The call is decoded when a question needs it.
        bool haveCall = false;
        auto call = [&]() -> const wxString& {
            if (!haveCall)
                FieldTextInto(FldCallSign, callSign_);
            haveCall = true;
            return callSign_;
        };
        if (!ownInZL_ && !WAMayWork(ownInZL_, call())) {
            status = 'I';
        } else {
            FieldTextInto(FldZDate, date_);
            FieldTextInto(FldZTime, time_);
            const Slot slot = SlotOf(date_, time_);
            bool repeat = false;
            for (int t = lastTaken_[run]; t >= 0 && !repeat; t = taken_[size_t(t)].before)
                repeat = taken_[size_t(t)].slot.day == slot.day && taken_[size_t(t)].slot.half == slot.half;
            if (repeat) {
                status = 'D';
            } else {
                taken_.push_back(Taken{slot, lastTaken_[run]});
                lastTaken_[run] = int(taken_.size() - 1);
                // The points and the key ask only the name's first character:
                // read from its byte when that is plain ASCII.
                const unsigned char first = FldName.len() > 0 ? static_cast<unsigned char>(*FldName.ptr()) : 0;
                if (first > ' ' && first < 0x80) {
                    name_.assign(1, wxUniChar(first));
                } else {
                    FieldTextInto(FldName, name_);
                }
                points = YLCategoryPoints(name_);
                if (!name_.empty() && name_[0] == 'M') {   // else no key
                    const std::string bytes(FldCallSign.ptr(), FldCallSign.len());
                    if (bytes != lastCall_) {
                        lastCall_ = bytes;
                        if (!PlainCallKey(FldCallSign, lastBase_))
                            lastBase_ = StationKey(arCall(TrimRight(call())).GetBaseSign());
                    }
                    key = lastBase_ == SpecialStation() ? lastBase_ + " " + WADayName(date_) : lastBase_;
                    if (!key.empty()) {
                        const auto [it, added] = keyRun_.try_emplace(key.ToStdWstring(), run);
                        if (!added) {
                            if (it->second != run && !inIndexOrder_)
                                return false;
                            key.clear();
                        }
                    }
                }
            }
        }
        // A record that already holds the verdict is left as it is, told by
        // its bytes; any other is compared field by field and written.
        if (FieldTrimmedIs(FldStatus, &status, status == ' ' ? 0 : 1) && FieldNumberIs(FldPoints, points) &&
            (key.empty() ? FieldBlank(FldNPref) : FieldTrimmedIs(FldNPref, key)))
            return true;
        ReadContactInto(stored_, CfStatus | CfPoints | CfNPref);
        scored_.Status = wxUniChar(status);
        scored_.Points.clear();
        if (points >= 0)
            SetDecimal(scored_.Points, points);
        scored_.nPref = key.empty() ? wxString(wxUniChar(' ')) : key;
        WriteScoredFields(stored_, scored_);
        return true;
    }

private:
    // A half-hour taken by a valid contact, and the one its run took before.
    struct Taken {
        Slot slot;
        int before;
    };
    bool ownInZL_, inIndexOrder_;
    std::vector<int> lastTaken_;   // by run: its last half-hour taken (-1: none)
    std::vector<Taken> taken_;
    std::unordered_map<std::wstring, uint32_t> keyRun_;   // the keys given, and to which run
    // The texts the pass reads and the scored fields as stored and as set,
    // each keeping its room for the whole pass.
    wxString callSign_, date_, time_, name_, key_;
    ContactRecord stored_, scored_;
    // The base call of the last call read (a run's contacts mostly share
    // their call), so that a call is parsed once per run.
    std::string lastCall_;
    wxString lastBase_;
};

}  // namespace

void ScanWAROLog(bool ownInZL)
{
    if (!LogTable || !TagBSignT.isValid())
        return;
    d4readAhead(LogTable);
    // Where each station's contacts lie in the log in time order (as saves
    // leave them), the records are visited in their own order, each judged
    // with its station's state: no index is read. Else, or when a
    // multiplier key turns out to belong to two stations, they are visited
    // through the station index, which judges every record again.
    std::vector<uint32_t> runOf;
    size_t runs = 0;
    if (StationRunsInRecordOrder(runOf, runs)) {
        WAROPass pass(ownInZL, runs, false);
        bool whole = true;
        for (int rc = d4top(LogTable); whole && rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            if (!d4deleted(LogTable))
                whole = pass.Judge(runOf[size_t(d4recNo(LogTable))]);
        if (whole) {
            d4tagSelect(LogTable, TagBSignT.handle());
            return;
        }
    }
    WAROPass pass(ownInZL, 0, true);
    // The station's run, told by the index key's stored bytes.
    char station[kKeyWidth];
    bool haveStation = false;
    uint32_t run = 0;
    d4tagSelect(LogTable, TagBSignT.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (!haveStation || std::memcmp(station, FldBaseSign.ptr(), kKeyWidth) != 0) {
            std::memcpy(station, FldBaseSign.ptr(), kKeyWidth);
            haveStation = true;
            ++run;
        }
        pass.Judge(run);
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
