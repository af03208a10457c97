#include "contests/vk/jf_rules.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <set>
#include <unordered_map>

#include "contests/entryfile_rules.h"
#include "contests/saveroad.h"
#include "contests/vk/keynumbers.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

const char* const JFRequiredStates = "VK1  VK2  VK3  VK4  VK5  VK6  VK7  VK8       ";

// The hour of a stored time ("08:10:00 " gives 8; -1 without one).
int HourOf(const wxString& zTime)
{
    wxString h = zTime.BeforeFirst(':');
    h.Trim(false).Trim(true);
    if (!vparse::IsNumber(h))
        return -1;
    return int(vparse::Value(h));
}

// The Time index key of a record: DTOS(zDate) + zTime, as the index pads them.
template <class Contact>
wxString TimeKey(const Contact& c)
{
    return PaddedText(c.zDate, 8) + PaddedText(c.zTime, 9);
}

// TrimRight(text) == what, without building the trimmed copy: a whole-log
// pass asks this of several fields of every contact.
bool TrimmedIs(const wxString& text, const wxString& what)
{
    const wxStringCharType* p = text.wx_str();
    size_t n = text.length();
    while (n > 0 && p[n - 1] == ' ')
        --n;
    if (n > 0 && p[n - 1] < ' ')
        return TrimRight(text) == what;   // other blanks: as TrimRight decides
    return n == what.length() && text.compare(0, n, what) == 0;
}

bool TrimmedEmpty(const wxString& text)
{
    static const wxString none;
    return TrimmedIs(text, none);
}

template <class Contact>
bool IsOwnVK4(const Contact& c)
{
    static const wxString vk4("VK4");
    return TrimmedIs(c.Contnt, vk4);
}

}  // namespace

// ---- The fields as the contest fills them ---------------------------------------

wxString JFNormaliseRcvd(const wxString& typed)
{
    if (TrimRight(typed).empty())
        return wxString();   // nothing received: refused, not made serial 000
    wxString digits, others;
    for (wxUniChar ch : TrimRight(typed)) {
        if (ch >= '0' && ch <= '9')
            digits += ch;
        else
            others += ch;
    }
    while (digits.length() < 3)
        digits.Prepend("0");
    return TrimRight(digits + others);
}

wxString JFShireOf(const wxString& number)
{
    size_t i = 0;
    while (i < number.length() && number[i] >= '0' && number[i] <= '9')
        ++i;
    return TrimRight(number.Mid(i));
}

bool IsJFShireCode(const wxString& code)
{
    if (code.length() != 2 || code.Contains(" "))
        return false;
    // ShireCodes lists the codes separated by single blanks.
    const wxString list = " " + ShireCodes + " ";
    return list.Contains(" " + code + " ");
}

wxString JFArea(const wxString& call)
{
    return arCall(call).GetVKArea();
}

wxString JFActivation(const wxString& contnt, const wxString& nmbSent)
{
    const wxString area = TrimRight(contnt);
    return area == "VK4" ? area + " " + JFShireOf(nmbSent) : area;
}

namespace {

// The keys of a stored record and of a pass's contact.
template <class Contact>
wxString ShireKeyOf(const Contact& c)
{
    const wxString own = IsOwnVK4(c) ? JFShireOf(c.nmbSent) : PaddedText(c.Contnt, 10);
    return (JFShireOf(c.nmbRcvd) + " " + own).Left(12);
}

template <class Contact>
wxString StateKeyWithArea(const Contact& c, const wxString& area)
{
    // Built in one text: the pass makes one for every contact.
    wxString key;
    key.reserve(area.length() + c.Contnt.length() + c.nmbSent.length() + c.zTime.length() + 3);
    key += area;
    key += ' ';
    if (IsOwnVK4(c)) {
        key += JFShireOf(c.nmbSent);
        key += ' ';
    } else {
        key += TrimRight(c.Contnt);
    }
    key += ' ';
    key += c.zTime;
    const size_t colon = key.find(':');
    if (colon != wxString::npos)
        key.resize(colon);
    if (key.length() > 30)
        key.resize(30);
    return key;
}

}  // namespace

wxString JFShireKey(const ContactRecord& c)
{
    return ShireKeyOf(c);
}

wxString JFStateKey(const ContactRecord& c)
{
    return StateKeyWithArea(c, JFArea(c.callSign));
}

bool JFNotCounted(const wxString& status)
{
    // The stored Status is one letter: decided without copies.
    if (status.length() == 1) {
        const wxUniChar ch = status[0];
        if (ch == 'D' || ch == 'd' || ch == 'I')
            return true;
        if (ch > ' ' && ch < 0x80 && ch != 'i')
            return false;
    } else if (status.empty()) {
        return false;
    }
    const wxString s = TrimRight(status).Upper();
    return s == "D" || s == "I";
}

// ---- The contact save -----------------------------------------------------------

EntryCheck CheckJFEntry(const EntryValues& entry)
{
    EntryCheck check;
    const wxString text = JFNormaliseRcvd(entry.rcvd);
    const RstSerialSfx rcvd(text, entry.mode, 3);
    if (text.empty() || !rcvd.valid)
        check.RcvdError("ERR: Invalid/NO Rcvd Report/serial no/city code!");
    if (entry.call.length() < 4)
        check.CallError("ERR: Invalid/NO Callsign!");
    return check;
}

ContactRecord BuildJFRecord(const EntryValues& entry, const StationSetup& setup,
                            const wxString& actvShire)
{
    ContactRecord rec = CommonFields(entry);
    rec.Contnt = JFArea(setup.ownCall);
    rec.nmbSent = wxString::Format("%.03d", setup.serial);
    if (rec.Contnt == "VK4")
        rec.nmbSent += actvShire;
    rec.rptSent = TrimRight(entry.sent);
    const RstSerialSfx rcvd(JFNormaliseRcvd(entry.rcvd), entry.mode, 3);
    rec.rptRcvd = rcvd.rpt;
    rec.nmbRcvd = rcvd.nmb;
    return rec;
}

namespace {

ContactRecord BuildJFRow(const EntryValues& entry, const StationSetup& setup)
{
    return BuildJFRecord(entry, setup, wxString());
}

}  // namespace

const ContestRules& JFRules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::JF;
        r.tag = "JF";
        r.frameSave = true;
        r.check = CheckJFEntry;
        r.build = BuildJFRow;
        r.rescore = [](const RescoreRun& run) {
            ScanStateMults pass(JFScanSetupOf(run.setup, run.folder), 0);
            (void)pass;
        };
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{0, 0};
        r.report = ReportKind::Rst;
        r.serial = SerialKind::Always;
        r.period = "08:00,  6h";
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        return r;
    }();
    return row;
}

// ---- ScanStateMults ---------------------------------------------------------------

namespace {

// Equal once trailing blanks are taken off both (equal texts without
// building trimmed copies).
bool SameTrimmed(const wxString& a, const wxString& b)
{
    return a == b || TrimRight(a) == TrimRight(b);
}

// The length of a field's bytes up to a NUL, as FieldText reads them,
// without trailing blanks.
size_t StoredLength(const char* p, size_t n)
{
    if (const void* nul = std::memchr(p, '\0', n))
        n = size_t(static_cast<const char*>(nul) - p);
    while (n > 0 && p[n - 1] == ' ')
        --n;
    return n;
}

// FieldText without its trailing blanks (only blanks: a control character
// stays, as TrimRight would decide on it).
void SpaceTrimmedText(const Field4& f, wxString& out)
{
    if (!f.isValid()) {
        FieldTextInto(f, out);   // reports the missing field
        return;
    }
    const char* p = f.ptr();
    const size_t n = StoredLength(p, f.len());
    // ASCII bytes decode to themselves: taken without the converter.
    wchar_t wide[64];
    bool ascii = n <= sizeof wide / sizeof wide[0];
    for (size_t i = 0; ascii && i < n; ++i) {
        ascii = static_cast<unsigned char>(p[i]) < 0x80;
        wide[i] = wchar_t(static_cast<unsigned char>(p[i]));
    }
    if (ascii)
        out.assign(wide, n);
    else
        out = FromCp1252(p, n);
}

// Whether a field's stored bytes (n of them) hold the text, once trailing
// blanks are taken off both, as SameTrimmed decides on the decoded field.
bool SameAsStored(const char* p, size_t n, const wxString& text)
{
    n = StoredLength(p, n);
    const wxStringCharType* q = text.wx_str();
    size_t m = text.length();
    while (m > 0 && q[m - 1] == ' ')
        --m;
    // ASCII bytes decode to themselves; with no other blank at either end
    // the texts compare as they are.
    bool plain = (n == 0 || static_cast<unsigned char>(p[n - 1]) > ' ') && (m == 0 || q[m - 1] > ' ');
    for (size_t i = 0; plain && i < n; ++i)
        plain = static_cast<unsigned char>(p[i]) < 0x80;
    if (!plain)
        return SameTrimmed(FromCp1252(p, n), text);
    if (n != m)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (wxStringCharType(static_cast<unsigned char>(p[i])) != q[i])
            return false;
    return true;
}

}  // namespace

JFScanSetup JFScanSetupOf(const StationSetup& setup, const wxString& folder)
{
    JFScanSetup s;
    s.ownCall = setup.ownCall;
    s.ownInVK4 = setup.ownInVK4;
    s.actvShire = TrimRight(setup.actvShire).Upper();
    s.folder = folder;
    return s;
}

namespace {

// What the passes read of each contact's call, parsed once.
struct CallFacts {
    const wxString* area = nullptr;   // JFArea, one of the pass's few areas
    bool isVK = false;
};

const wxString& VK4Text()
{
    static const wxString text("VK4");
    return text;
}

// The status pass of one hour: its contacts, from `from` up to before `end`
// (the first contact of another hour). station[i]: the number of contact i's
// StationKey, ownBase the own one's and blank the empty key's.
void ScoreHour(std::vector<JFLogEntry>& log, const std::vector<CallFacts>& facts, const std::vector<int>& station,
               size_t from, size_t end, int ownBase, int blank)
{
    // The previous valid contact's station (the empty key before any).
    int lastBase = blank;
    for (size_t j = from; j-- > 0;) {
        if (!JFNotCounted(log[j].rec.Status)) {
            lastBase = station[j];
            break;
        }
    }
    // The hour's contacts of each station, chained in time order.
    std::vector<size_t> next(end - from, end);
    {
        std::unordered_map<int, size_t> last;
        last.reserve(end - from);
        for (size_t i = from; i < end; ++i) {
            auto [it, added] = last.emplace(station[i], i);
            if (!added) {
                next[it->second - from] = i;
                it->second = i;
            }
        }
    }

    std::set<wxString> shires, states;
    for (size_t r = from; r < end; ++r) {
        JFContact& R = log[r].rec;
        const int base = station[r];
        if (base == lastBase) {
            R.Status = "D";
            continue;
        }
        if ((TrimmedEmpty(R.Contnt) && !facts[r].isVK) || base == ownBase) {
            R.Status = "I";
            continue;
        }
        // A repeat marked by an earlier comparison is not a valid contact: it
        // neither becomes the previous valid contact nor brings anything new.
        if (JFNotCounted(R.Status))
            continue;
        lastBase = base;
        const wxString& area = *facts[r].area;
        const wxString rCode = JFShireOf(R.nmbRcvd);
        if (area == VK4Text())
            shires.insert(rCode);
        else
            states.insert(area);
        if (next[r - from] == end)
            continue;
        const wxString act = JFActivation(R.Contnt, R.nmbSent);
        for (size_t l = next[r - from]; l < end; l = next[l - from]) {
            JFContact& L = log[l].rec;
            if (JFNotCounted(L.Status) || JFActivation(L.Contnt, L.nmbSent) != act)
                continue;
            const wxString& lArea = *facts[l].area;
            if (lArea.empty()) {
                L.Status = "D";
            } else if (lArea == VK4Text()) {
                const wxString c = JFShireOf(L.nmbRcvd);
                if (c.empty())
                    L.Status = "d";
                else if (c == rCode)
                    L.Status = "D";
                else if (!IsJFShireCode(c))
                    L.Status = "E";
                else if (!shires.insert(c).second)
                    L.Status = "D";
            } else if (!states.insert(lArea).second) {
                L.Status = "D";
            }
        }
    }
}

// Adds the key without trailing blanks to the keys; false when it was there.
// A key ending in another character is looked up as it is, not copied.
bool InsertTrimmed(std::set<wxString>& keys, const wxString& key)
{
    if (!key.empty() && key.Last() > ' ')
        return keys.insert(key).second;
    return keys.insert(TrimRight(key)).second;
}

// The area among those met (kept once each: a log has a handful).
const wxString& AreaText(std::deque<wxString>& areas, const wxString& area)
{
    for (const wxString& a : areas)
        if (a == area)
            return a;
    areas.push_back(area);
    return areas.back();
}

// The text's first n characters as the log's bytes, blank-padded to n.
void PutPadded(char* out, const wxString& text, size_t n)
{
    size_t i = 0;
    for (wxString::const_iterator c = text.begin(); i < n && c != text.end(); ++c, ++i) {
        const wxUniChar ch = *c;
        out[i] = ch.GetValue() < 0x80 ? char(ch.GetValue()) : ToTableBytes(wxString(ch))[0];
    }
    std::memset(out + i, ' ', n - i);
}

// The number of StationKey(base) among the keys met.
int StationNumber(KeyNumbers& stations, const wxString& base)
{
    // StationKey cuts the trailing blanks that the padding puts back; only a
    // text holding a control character is cut further.
    bool control = false;
    for (wxUniChar ch : base)
        control = control || ch < ' ';
    char key[12];
    PutPadded(key, control ? StationKey(base) : base, sizeof key);
    bool added = false;
    return stations.Number(key, &added);
}

// The Time index key of a contact, DTOS(zDate) + zTime padded to 8 and 9,
// against a key text: <0, 0 or >0 (without building the contact's key).
int CompareTimeKey(const JFContact& c, const wxString& key)
{
    for (size_t i = 0; i < 17; ++i) {
        const wxString& part = i < 8 ? c.zDate : c.zTime;
        const size_t at = i < 8 ? i : i - 8;
        const wxUniChar a = at < part.length() ? part[at] : wxUniChar(' ');
        if (i >= key.length())
            return 1;
        if (a != key[i])
            return a < key[i] ? -1 : 1;
    }
    return key.length() > 17 ? -1 : 0;
}

}  // namespace

namespace {

// What the passes read of each contact's call and station: its call's facts
// and its station's number (StationKey of baseSign), with the own station's
// and the empty key's.
class PassFacts {
public:
    PassFacts(const JFScanSetup& setup, size_t count) : stations_(12), calls_(0)
    {
        facts.reserve(count);
        station.reserve(count);
        stations_.Reserve(count + 2);
        blank = StationNumber(stations_, wxString());
        own = StationNumber(stations_, StationKey(arCall(setup.ownCall).GetBaseSign()));
    }

    // The next contact's, from its texts.
    void Add(const wxString& callSign, const wxString& baseSign)
    {
        station.push_back(StationNumber(stations_, baseSign));
        facts.push_back(FactsOf(callSign));
    }

    // The next contact's, from the current record's fields (the call decoded
    // only the first time it is met).
    void AddStored(const Field4& callSign, const Field4& baseSign)
    {
        station.push_back(StoredStation(baseSign));
        if (!callSign.isValid()) {
            FieldTextInto(callSign, text_);
            facts.push_back(FactsOf(text_));
            return;
        }
        if (calls_.size() == 0)
            calls_ = KeyNumbers(callSign.len());
        bool added = false;
        const int n = calls_.Number(callSign.ptr(), &added);
        if (added) {
            FieldTextInto(callSign, text_);
            callFacts_.push_back(FactsOf(text_));
        }
        facts.push_back(callFacts_[size_t(n)]);
    }

    std::vector<CallFacts> facts;
    std::vector<int> station;
    int blank = 0, own = 0;

private:
    CallFacts FactsOf(const wxString& callSign)
    {
        const arCall call(callSign);
        CallFacts f;
        f.isVK = call.IsVK();
        f.area = &AreaText(areas_, f.isVK ? call.GetVKArea() : wxString());
        return f;
    }

    // The station number of a stored baseSign: its bytes up to a NUL,
    // blank-padded, are the key when they are plain ASCII (they decode to
    // themselves), else the decoded text's.
    int StoredStation(const Field4& f)
    {
        if (f.isValid()) {
            const char* p = f.ptr();
            const size_t n = StoredLength(p, f.len());
            bool plain = n <= 12;
            for (size_t i = 0; plain && i < n; ++i)
                plain = static_cast<unsigned char>(p[i]) >= ' ' && static_cast<unsigned char>(p[i]) < 0x80;
            if (plain) {
                char key[12];
                std::memcpy(key, p, n);
                std::memset(key + n, ' ', sizeof key - n);
                bool added = false;
                return stations_.Number(key, &added);
            }
        }
        SpaceTrimmedText(f, text_);
        return StationNumber(stations_, text_);
    }

    KeyNumbers stations_;
    KeyNumbers calls_;
    std::vector<CallFacts> callFacts_;
    std::deque<wxString> areas_;
    wxString text_;
};

// JFScoreLog with each contact's facts.
void ScoreLogWith(std::vector<JFLogEntry>& log, int hour, const PassFacts& pass)
{
    if (log.empty())
        return;
    const wxString firstDate = PaddedText(log.front().rec.zDate, 8);
    const std::vector<CallFacts>& facts = pass.facts;
    const std::vector<int>& station = pass.station;
    const int own = pass.own, blank = pass.blank;
    // Each hour's pass starts with the contacts from its hour on cleared.
    // Those from `clean` on are clear already (at first none is known to
    // be), and an hour's pass writes only its own hour's contacts, so each
    // contact is cleared about once rather than once for every hour.
    size_t clean = log.size();
    for (int h = std::max(hour, 0); h <= 23; ++h) {
        const wxString key = firstDate + wxString::Format("%02d:00:00 ", h);
        const auto at = std::lower_bound(log.begin(), log.end(), key, [](const JFLogEntry& e, const wxString& k) {
            return CompareTimeKey(e.rec, k) < 0;
        });
        if (at == log.end())
            break;
        const size_t from = size_t(at - log.begin());
        for (size_t i = from; i < clean; ++i)
            log[i].rec.Status = log[i].rec.Country = log[i].rec.nPref = wxString();
        size_t end = from;
        while (end < log.size() && HourOf(log[end].rec.zTime) == h)
            ++end;
        ScoreHour(log, facts, station, from, end, own, blank);
        clean = std::max(from, end);
    }

    // Multiplier marks over the whole log: the first contact with a key holds it.
    std::set<wxString> shireKeys, stateKeys;
    for (const JFLogEntry& e : log) {
        if (!TrimmedEmpty(e.rec.nPref))
            shireKeys.insert(TrimRight(e.rec.nPref));
        if (!TrimmedEmpty(e.rec.Country))
            stateKeys.insert(TrimRight(e.rec.Country));
    }
    for (size_t i = 0; i < log.size(); ++i) {
        JFContact& c = log[i].rec;
        if (JFNotCounted(c.Status))
            continue;
        const wxString& area = *facts[i].area;
        if (area == VK4Text()) {
            const wxString code = JFShireOf(c.nmbRcvd);
            if (code.empty()) {
                c.Status = "E";
            } else {
                const wxString key = ShireKeyOf(c);
                if (InsertTrimmed(shireKeys, key))
                    c.nPref = key;
                if (!IsJFShireCode(code.Left(2)))
                    c.Status = "E";
            }
        }
        if (area.StartsWith("VK")) {
            const wxString key = StateKeyWithArea(c, area);
            if (InsertTrimmed(stateKeys, key))
                c.Country = key;
        }
    }
}

}  // namespace

void JFScoreLog(std::vector<JFLogEntry>& log, int hour, const JFScanSetup& setup)
{
    PassFacts pass(setup, log.size());
    for (const JFLogEntry& e : log)
        pass.Add(e.rec.callSign, e.rec.baseSign);
    ScoreLogWith(log, hour, pass);
}

wxString JFStateMultsText(const std::vector<JFLogEntry>& log, int hour, const JFScanSetup& setup)
{
    const wxString ownArea = JFArea(setup.ownCall);
    const wxString hourText = wxString::Format(" %02d", hour);
    int counts[6] = {};
    wxString hourTexts[6];
    for (int k = 0; k < 6; ++k)
        hourTexts[k] = wxString::Format(" %02d", 8 + k);
    wxString required = JFRequiredStates;
    for (const JFLogEntry& e : log) {
        const JFContact& c = e.rec;
        if (TrimmedEmpty(c.Country))
            continue;
        for (int k = 0; k < 6; ++k)
            if (c.Country.Contains(hourTexts[k]))
                ++counts[k];
        // Made from the current activation: the shire sent for an own VK4
        // station, else the own area (empty outside Australia).
        const bool current = setup.ownInVK4 ? JFShireOf(c.nmbSent) == setup.actvShire
                                            : TrimmedIs(c.Contnt, ownArea);
        if (current && c.Country.Contains(hourText)) {
            const int at = required.Find(c.Country.Left(3));
            if (at != wxNOT_FOUND)
                required.Remove(size_t(at), 5);
        }
    }
    wxString text = "Worked  State mults each hour:\n";
    for (int k = 0; k < 6; ++k) {
        text += wxString::Format("    %d", counts[k]);
        if (8 + k == hour)
            break;
    }
    text += "\n\nRequired States this hour:\n" + required + "\n\n";

    // The shire multipliers in the order of the nPref index (nPref, Band,
    // date, time; records of one key by record number).
    std::vector<const JFLogEntry*> shires;
    for (const JFLogEntry& e : log)
        if (!TrimmedEmpty(e.rec.nPref))
            shires.push_back(&e);
    auto indexKey = [](const JFLogEntry* e) {
        return PaddedText(e->rec.nPref, 12) + PaddedText(e->rec.Band, 6) + TimeKey(e->rec);
    };
    std::sort(shires.begin(), shires.end(), [&](const JFLogEntry* a, const JFLogEntry* b) {
        const wxString ka = indexKey(a), kb = indexKey(b);
        return ka != kb ? ka < kb : a->recNo < b->recNo;
    });
    wxString codes;
    for (const JFLogEntry* e : shires)
        codes += PaddedText(e->rec.nPref, 3);
    text += wxString::Format("Worked Shire multipliers: %d\n", int(shires.size())) + codes + "\n\n";
    return text;
}

ScanStateMults::ScanStateMults(const JFScanSetup& setup, int hour)
{
    if (!LogTable || !TagTime.isValid())
        return;
    // The fields the pass reads, in time order, and the scored fields as stored.
    std::vector<JFLogEntry> log;
    // The scored fields' bytes as stored, side by side for each contact (not
    // three more texts each).
    const Field4* const scored[3] = {&FldStatus, &FldCountry, &FldNPref};
    size_t widths[3] = {}, width = 0;
    for (int k = 0; k < 3; ++k)
        width += widths[k] = scored[k]->isValid() ? scored[k]->len() : 0;
    std::vector<char> stored;
    log.reserve(size_t(std::max(0L, d4recCount(LogTable))));
    stored.reserve(log.capacity() * width);
    PassFacts pass(setup, log.capacity());
    d4readAhead(LogTable);
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        log.emplace_back();
        JFLogEntry& e = log.back();
        e.recNo = d4recNo(LogTable);
        JFContact& c = e.rec;
        // Every field the passes read is padded or trimmed there, so the
        // texts are taken without their trailing blanks: most then fit in a
        // text's own room. The call is taken whole, as its parse reads it.
        SpaceTrimmedText(FldZDate, c.zDate);
        SpaceTrimmedText(FldZTime, c.zTime);
        SpaceTrimmedText(FldBand, c.Band);
        // The call and the station are read once into the pass's facts,
        // not kept as texts.
        pass.AddStored(FldCallSign, FldBaseSign);
        SpaceTrimmedText(FldStatus, c.Status);
        SpaceTrimmedText(FldNmbSent, c.nmbSent);
        SpaceTrimmedText(FldNmbRcvd, c.nmbRcvd);
        SpaceTrimmedText(FldCountry, c.Country);
        SpaceTrimmedText(FldContnt, c.Contnt);
        SpaceTrimmedText(FldNPref, c.nPref);
        for (int k = 0; k < 3; ++k)
            if (widths[k] > 0)
                stored.insert(stored.end(), scored[k]->ptr(), scored[k]->ptr() + widths[k]);
    }
    ScoreLogWith(log, hour, pass);
    d4tagSelect(LogTable, nullptr);
    ContactRecord was, now;
    for (size_t i = 0; i < log.size(); ++i) {
        const char* a = stored.data() + i * width;
        const JFContact& b = log[i].rec;
        const wxString* now3[3] = {&b.Status, &b.Country, &b.nPref};
        bool same = true;
        for (int k = 0, at = 0; same && k < 3; at += int(widths[k]), ++k)
            same = SameAsStored(a + at, widths[k], *now3[k]);
        if (same)
            continue;
        if (!GoRecordCached(log[i].recNo))
            continue;
        // Only Status, Country and nPref differ: the other fields the
        // write compares are left blank in both.
        wxString* was3[3] = {&was.Status, &was.Country, &was.nPref};
        for (int k = 0, at = 0; k < 3; at += int(widths[k]), ++k)
            *was3[k] = FromCp1252(a + at, StoredLength(a + at, widths[k]));
        now.Status = b.Status;
        now.Country = b.Country;
        now.nPref = b.nPref;
        WriteScoredFields(was, now);
        changed_.push_back(log[i].recNo);
    }
    if (!changed_.empty())
        d4flush(LogTable);
    if (!setup.folder.empty())
        reportWritten_ = WriteEntryFile(setup.folder + "/stmlts.txt", JFStateMultsText(log, hour, setup));
    if (TagNPref.isValid())
        d4tagSelect(LogTable, TagNPref.handle());
}

JFSaveVerdict SaveJF(const SaveInput& input)
{
    JFSaveVerdict verdict;
    verdict.normalisedRcvd = JFNormaliseRcvd(input.entry.rcvd);
    verdict.check = CheckJFEntry(input.entry);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    const JFScanSetup setup = JFScanSetupOf(input.setup, input.folder);
    verdict.record = BuildJFRecord(input.entry, input.setup, setup.actvShire);

    StoreRequest request;
    request.folder = input.folder;
    request.label = "TeskFrame::SaveJFContact";
    request.manualDTime = input.manualDTime;
    request.replaceSeq = input.replaceSeq;
    // The log is scored from the hour on before the mirror copy is written,
    // so the mirror takes the new contact as scored.
    request.afterAppend = [&] {
        const long appended = d4recNo(LogTable);
        ScanStateMults pass(setup, input.setup.clockHour);
        verdict.reportWritten = pass.ReportWritten();
        d4tagSelect(LogTable, nullptr);
        if (d4go(LogTable, appended) == r4success)
            verdict.record = ReadContact();
    };
    verdict.result = StoreContact(request, verdict.record, nullptr);
    return verdict;
}
