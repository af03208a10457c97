#include "contests/vk/jf_rules.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include <wx/hashmap.h>

#include "contests/entryfile_rules.h"
#include "contests/saveroad.h"
#include "contests/vk/keynumbers.h"
#include "platform/dbase/bigbuffer.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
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

// Texts a pass meets, each kept once and numbered in the order met: the
// pass holds numbers for its contacts' fields and builds a text only once
// for each distinct value. Number 0 is the empty text.
class TextIds {
public:
    TextIds() { Id(wxString()); }

    int Id(const wxString& text)
    {
        const auto [it, added] = ids_.try_emplace(text, int(texts_.size()));
        if (added)
            texts_.push_back(text);
        return it->second;
    }
    // A new number for the text, not looked for among the texts kept: for
    // a table whose numbers only stand for their texts (two numbers of one
    // text are never compared), where a field of thousands of distinct
    // texts (the times) would cost a lookup and a table entry each.
    int Append(const wxString& text)
    {
        texts_.push_back(text);
        return int(texts_.size()) - 1;
    }
    const wxString& operator[](int id) const { return texts_[size_t(id)]; }
    int size() const { return int(texts_.size()); }

    // The number of the text without its trailing blanks (TrimRight),
    // worked out once for each text. 0: the text is blank.
    int Trimmed(int id)
    {
        while (trimmed_.size() <= size_t(id))
            trimmed_.push_back(-1);
        if (trimmed_[size_t(id)] < 0) {
            const int t = Id(TrimRight(texts_[size_t(id)]));
            trimmed_[size_t(id)] = t;
        }
        return trimmed_[size_t(id)];
    }

private:
    std::unordered_map<wxString, int, wxStringHash, wxStringEqual> ids_;
    std::deque<wxString> texts_;   // stays in place as it grows
    std::vector<int> trimmed_;
};

// A fact of each text of a table, worked out the first time it is asked.
template <class T>
class TextFacts {
public:
    template <class Make>
    const T& Of(int id, Make make)
    {
        if (known_.size() <= size_t(id)) {
            known_.resize(size_t(id) + 1, 0);
            facts_.resize(size_t(id) + 1);
        }
        if (!known_[size_t(id)]) {
            facts_[size_t(id)] = make();
            known_[size_t(id)] = 1;
        }
        return facts_[size_t(id)];
    }

private:
    std::vector<char> known_;
    std::vector<T> facts_;
};

// FieldText without its trailing blanks (only blanks: a control character
// stays, as TrimRight would decide on it).
void SpaceTrimmedText(const Field4& f, wxString& out)
{
    if (!f.isValid()) {
        FieldTextInto(f, out);   // reports the missing field
        return;
    }
    const char* p = f.ptr();
    out = FromCp1252(p, StoredLength(p, f.len()));
}

// One field of the current record read as the number of its text: each
// form of its bytes is decoded once, the first time it is met.
class FieldIds {
public:
    // appended: each form of bytes gets a number of its own (TextIds::Append)
    // rather than the number of its text.
    FieldIds(const Field4& f, TextIds& texts, bool appended = false)
        : f_(f),
          texts_(texts),
          appended_(appended),
          width_(f.isValid() ? f.len() : 0),
          keys_(std::max<size_t>(width_, 1))
    {
    }

    // The field's text without its trailing blanks.
    int Text()
    {
        if (!f_.isValid()) {
            SpaceTrimmedText(f_, text_);   // reports the missing field
            return texts_.Id(text_);
        }
        const char* p = f_.ptr();
        return Number(p, [&] { return FromCp1252(p, StoredLength(p, width_)); });
    }

    // The shire code of the number the field holds (JFShireOf of its text):
    // the bytes after the leading digits are the key, so the serials do not
    // each make a key of their own.
    int Shire()
    {
        if (!f_.isValid()) {
            SpaceTrimmedText(f_, text_);
            return texts_.Id(JFShireOf(text_));
        }
        const char* p = f_.ptr();
        const size_t n = StoredLength(p, width_);
        // Only the bytes '0' to '9' decode to digits.
        size_t i = 0;
        while (i < n && p[i] >= '0' && p[i] <= '9')
            ++i;
        std::memcpy(key_.data(), p + i, width_ - i);
        std::memset(key_.data() + width_ - i, '\0', i);
        return Number(key_.data(), [&] { return TrimRight(FromCp1252(p + i, n - i)); });
    }

private:
    // The number of the text of a form of bytes (width_ of them). Most
    // fields hold a few forms, a log in time order repeats its dates and
    // times in runs: the forms met last are tried before the table.
    template <class Decode>
    int Number(const char* key, Decode decode)
    {
        for (size_t k = 0; k < recentCount_; ++k)
            if (std::memcmp(recent_.data() + k * width_, key, width_) == 0)
                return recentIds_[k];
        bool added = false;
        const int n = keys_.Number(key, &added);
        if (added)
            ids_.push_back(appended_ ? texts_.Append(decode()) : texts_.Id(decode()));
        const int id = ids_[size_t(n)];
        std::memcpy(recent_.data() + nextRecent_ * width_, key, width_);
        recentIds_[nextRecent_] = id;
        nextRecent_ = (nextRecent_ + 1) % kRecent;
        recentCount_ = std::min(recentCount_ + 1, kRecent);
        return id;
    }

    static constexpr size_t kRecent = 8;
    const Field4& f_;
    TextIds& texts_;
    bool appended_;
    size_t width_;
    KeyNumbers keys_;
    std::vector<int> ids_;
    std::vector<char> key_ = std::vector<char>(width_), recent_ = std::vector<char>(kRecent * width_);
    int recentIds_[kRecent] = {};
    size_t recentCount_ = 0, nextRecent_ = 0;
    wxString text_;
};

// The pass's buffers of a fact per contact: a large one is asked for in
// huge pages, since a fresh buffer of 4 KiB pages takes a page fault every
// 4 KiB at its first filling and a pass at a start fills several of a
// megabyte or more.
template <class T>
using PassBuffer = std::vector<T, dbase::BigBufferAllocator<T>>;

// What the passes read of each contact's call, parsed once.
struct CallFacts {
    int area = 0;   // JFArea, a number among the pass's areas (0: none)
    bool isVK = false;
};

// A station's key as the log's bytes: StationKey padded to 12.
struct StationBytes {
    char bytes[12];
    bool operator==(const StationBytes& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
    bool operator!=(const StationBytes& o) const { return !(*this == o); }
};

// Station keys numbered in the order they are first met. The keys are held
// in the slots themselves, so that a probe reads one slot, not a slot and a
// key elsewhere.
class StationNumbers {
public:
    StationNumbers() { Rehash(16); }

    void Reserve(size_t count)
    {
        size_t n = 16;
        while (n < count * 2)
            n *= 2;
        if (n > slots_.size())
            Rehash(n);
    }
    size_t size() const { return count_; }

    int Number(const StationBytes& key)
    {
        if ((count_ + 1) * 2 > slots_.size())
            Rehash(slots_.size() * 2);
        Slot k;
        std::memcpy(&k.head, key.bytes, sizeof k.head);
        std::memcpy(&k.tail, key.bytes + sizeof k.head, sizeof k.tail);
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(k) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.number < 0) {
                k.number = int(count_++);
                s = k;
                return k.number;
            }
            if (s.head == k.head && s.tail == k.tail)
                return s.number;
        }
    }

private:
    struct Slot {
        uint64_t head = 0;   // the key's first 8 bytes
        uint32_t tail = 0;   // and its last 4
        int number = -1;     // -1: a free slot
    };

    static size_t Hash(const Slot& k)
    {
        uint64_t h = k.head ^ (uint64_t(k.tail) * 0x9E3779B97F4A7C15ull);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return size_t(h);
    }

    void Rehash(size_t n)
    {
        PassBuffer<Slot> old(n);
        old.swap(slots_);
        for (const Slot& s : old) {
            if (s.number < 0)
                continue;
            size_t i = Hash(s) & (n - 1);
            while (slots_[i].number >= 0)
                i = (i + 1) & (n - 1);
            slots_[i] = s;
        }
    }

    PassBuffer<Slot> slots_;
    size_t count_ = 0;
};

// StationKey(base) as the log's bytes.
StationBytes StationBytesOf(const wxString& base)
{
    // StationKey cuts the trailing blanks that the padding puts back; only a
    // text holding a control character is cut further.
    bool control = false;
    for (wxUniChar ch : base)
        control = control || ch < ' ';
    StationBytes key;
    PutTableBytes(key.bytes, control ? StationKey(base) : base, sizeof key.bytes);
    return key;
}

// What the passes read of each contact's call and station: its call's facts
// and its station's key (StationKey of baseSign), with the own station's and
// the empty key. The keys are kept as bytes, not numbered over the whole log:
// a whole log's table of stations would cost a cache miss or two for every
// contact, the hour's pass numbers only its own hour's.
class PassFacts {
public:
    PassFacts(const JFScanSetup& setup, size_t count)
        : blank(StationBytesOf(wxString())), own(StationBytesOf(StationKey(arCall(setup.ownCall).GetBaseSign()))),
          calls_(0)
    {
        facts.reserve(count);
        station.reserve(count);
    }

    // The next contact's, from its texts.
    void Add(const wxString& callSign, const wxString& baseSign)
    {
        station.push_back(StationBytesOf(baseSign));
        facts.push_back(FactsOf(callSign));
    }

    // The next contact's, from the current record's fields (the call decoded
    // only the first time it is met).
    void AddStored(const Field4& callSign, const Field4& baseSign)
    {
        // A call of three or more plain characters without a "/" is its own
        // station (most calls are): the parse keeps it whole as the text it
        // judges the area by, and the area questions read only its first
        // three characters. So the call is not looked up, nor parsed again
        // for another call beginning with the same three.
        if (callSign.isValid() && baseSign.isValid()) {
            const char* c = callSign.ptr();
            const char* b = baseSign.ptr();
            const size_t n = StoredLength(b, baseSign.len());
            if (n >= 3 && PlainKey(b, n) && StoredLength(c, callSign.len()) == n && std::memcmp(c, b, n) == 0 &&
                !std::memchr(b, '/', n)) {
                station.push_back(PlainStation(b, n));
                const uint32_t first3 = uint32_t(uint8_t(b[0])) << 16 | uint32_t(uint8_t(b[1])) << 8 | uint8_t(b[2]);
                const auto [it, added] = firstThree_.try_emplace(first3);
                if (added) {
                    FieldTextInto(callSign, text_);
                    it->second = FactsOf(text_);
                }
                facts.push_back(it->second);
                return;
            }
        }
        station.push_back(StoredStation(baseSign));
        if (!callSign.isValid()) {
            FieldTextInto(callSign, text_);
            facts.push_back(FactsOf(text_));
            return;
        }
        if (calls_.size() == 0) {
            calls_ = KeyNumbers(callSign.len());
            calls_.Reserve(station.capacity());
        }
        bool added = false;
        const int n = calls_.Number(callSign.ptr(), &added);
        if (added) {
            FieldTextInto(callSign, text_);
            callFacts_.push_back(FactsOf(text_));
        }
        facts.push_back(callFacts_[size_t(n)]);
    }

    PassBuffer<CallFacts> facts;
    PassBuffer<StationBytes> station;
    const StationBytes blank, own;
    TextIds areas;

private:
    CallFacts FactsOf(const wxString& callSign)
    {
        const arCall call(callSign);
        CallFacts f;
        f.isVK = call.IsVK();
        if (f.isVK) {
            // GetVKArea: "VK" and the area digit, made once for each digit.
            const wxUniChar digit = call.GetAreaText()[2];
            for (const auto& [ch, id] : areaOf_)
                if (ch == digit)
                    f.area = id;
            if (f.area == 0) {
                f.area = areas.Id(wxString("VK") + digit);
                areaOf_.emplace_back(digit, f.area);
            }
        }
        return f;
    }

    // The station key of a stored baseSign: its bytes up to a NUL,
    // blank-padded, when they are plain ASCII (they decode to themselves),
    // else the decoded text's.
    StationBytes StoredStation(const Field4& f)
    {
        if (f.isValid()) {
            const char* p = f.ptr();
            const size_t n = StoredLength(p, f.len());
            if (PlainKey(p, n))
                return PlainStation(p, n);
        }
        SpaceTrimmedText(f, text_);
        return StationBytesOf(text_);
    }

    static bool PlainKey(const char* p, size_t n)
    {
        bool plain = n <= 12;
        for (size_t i = 0; plain && i < n; ++i)
            plain = static_cast<unsigned char>(p[i]) >= ' ' && static_cast<unsigned char>(p[i]) < 0x80;
        return plain;
    }

    static StationBytes PlainStation(const char* p, size_t n)
    {
        StationBytes key;
        std::memcpy(key.bytes, p, n);
        std::memset(key.bytes + n, ' ', sizeof key.bytes - n);
        return key;
    }

    KeyNumbers calls_;
    std::vector<CallFacts> callFacts_;
    std::unordered_map<uint32_t, CallFacts> firstThree_;   // by a plain call's first three bytes
    std::vector<std::pair<wxUniChar, int>> areaOf_;
    wxString text_;
};

// The Time index key of a contact, DTOS(zDate) + zTime padded to 8 and 9,
// against a key text: <0, 0 or >0 (without building the contact's key).
int CompareTimeKey(const wxString& zDate, const wxString& zTime, const wxString& key)
{
    for (size_t i = 0; i < 17; ++i) {
        const wxString& part = i < 8 ? zDate : zTime;
        const size_t at = i < 8 ? i : i - 8;
        const wxUniChar a = at < part.length() ? part[at] : wxUniChar(' ');
        if (i >= key.length())
            return 1;
        if (a != key[i])
            return a < key[i] ? -1 : 1;
    }
    return key.length() > 17 ? -1 : 0;
}

// One contact of the pass: its fields as numbers of the pass's texts.
struct PassContact {
    long recNo = 0;
    int date = 0, time = 0, band = 0;
    int status = 0, country = 0, nPref = 0;   // as scored (as stored when read)
    int stored[3] = {};                       // Status, Country and nPref as stored
    int contnt = 0;
    int sentShire = 0, rcvdShire = 0;         // JFShireOf nmbSent and nmbRcvd
    int side = 0;                             // the own side: Contnt with the shire sent
};

// The own side of contacts of one Contnt and shire sent: their activation,
// and the own parts of their state and shire multiplier keys.
struct Side {
    int contnt = 0, sentShire = 0;
    int act = 0;          // JFActivation
    wxString stateOwn;    // the shire sent and a blank for an own VK4, else Contnt trimmed
    wxString shireOwn;    // the shire sent for an own VK4, else Contnt padded to 10
};

// A log in time order held as numbers, with the status and multiplier
// passes and the "stmlts.txt" text on it.
class JFPass {
    const JFScanSetup& setup_;

public:
    // count: the contacts it has room for before its buffers grow.
    JFPass(const JFScanSetup& setup, size_t count) : setup_(setup), facts(setup, count)
    {
        log.reserve(count);
        D_ = statuses.Id("D");
        d_ = statuses.Id("d");
        E_ = statuses.Id("E");
        I_ = statuses.Id("I");
        vk4_ = facts.areas.Id(VK4Text());
    }

    // The next contact, from its texts.
    void Add(const JFLogEntry& e)
    {
        const JFContact& c = e.rec;
        PassContact q;
        q.recNo = e.recNo;
        q.date = dates.Id(c.zDate);
        q.time = times.Id(c.zTime);
        q.band = bands.Id(c.Band);
        facts.Add(c.callSign, c.baseSign);
        q.status = statuses.Id(c.Status);
        q.sentShire = shires.Id(JFShireOf(c.nmbSent));
        q.rcvdShire = shires.Id(JFShireOf(c.nmbRcvd));
        q.country = countries.Id(c.Country);
        q.contnt = contnts.Id(c.Contnt);
        q.nPref = nPrefs.Id(c.nPref);
        Added(q);
    }

    // The next contact, read (its side set here).
    void Added(PassContact& q)
    {
        // The state keys are laid out by the sides and areas met so far.
        stateKeys_.clear();
        q.side = SideOf(q.contnt, q.sentShire);
        q.stored[0] = q.status;
        q.stored[1] = q.country;
        q.stored[2] = q.nPref;
        log.push_back(q);
    }

    // Its scored fields as texts.
    void Put(const PassContact& q, JFContact& c) const
    {
        c.Status = statuses[q.status];
        c.Country = countries[q.country];
        c.nPref = nPrefs[q.nPref];
    }

    void Score(int hour);
    wxString StateMultsText(int hour);

    // The times' numbers only stand for their texts: a read log gives each
    // form of a time's bytes a number of its own (one text may have two).
    TextIds dates, times, bands, statuses, countries, nPrefs, contnts, shires;
    PassBuffer<PassContact> log;
    PassFacts facts;

private:
    static const wxString& VK4Text()
    {
        static const wxString text("VK4");
        return text;
    }

    bool NotCounted(int status)
    {
        return statusFacts_.Of(status, [&] { return JFNotCounted(statuses[status]); });
    }
    int Hour(int time)
    {
        return hours_.Of(time, [&] { return HourOf(times[time]); });
    }

    int SideOf(int contnt, int sentShire);
    int StateKey(const PassContact& q, int area);
    int ShireKey(const PassContact& q);
    void ScoreHour(size_t from, size_t end);

    int D_ = 0, d_ = 0, E_ = 0, I_ = 0, vk4_ = 0;
    TextFacts<char> statusFacts_;
    TextFacts<int> hours_;
    std::vector<Side> sides_;
    std::unordered_map<uint64_t, int> sideIds_;
    std::vector<std::vector<int>> stateKeys_;   // by time part, area and side
    std::unordered_map<uint64_t, int> shireKeys_;
    TextIds acts_, timeParts_;
    TextFacts<int> timePart_;
};

uint64_t Pair(int a, int b)
{
    return uint64_t(uint32_t(a)) << 32 | uint32_t(b);
}

int JFPass::SideOf(int contnt, int sentShire)
{
    const auto [it, added] = sideIds_.try_emplace(Pair(contnt, sentShire), int(sides_.size()));
    if (added) {
        Side s;
        s.contnt = contnt;
        s.sentShire = sentShire;
        const wxString area = TrimRight(contnts[contnt]);
        const wxString& shire = shires[sentShire];
        const bool ownVK4 = area == VK4Text();
        s.act = acts_.Id(ownVK4 ? area + " " + shire : area);
        s.stateOwn = ownVK4 ? shire + " " : area;
        s.shireOwn = ownVK4 ? shire : PaddedText(contnts[contnt], 10);
        sides_.push_back(s);
    }
    return it->second;
}

// The state multiplier key of a contact (JFStateKey), as a number of the
// Country texts: made once for each area, side and hour text.
int JFPass::StateKey(const PassContact& q, int area)
{
    // The key holds the time up to its first colon.
    const int part = timePart_.Of(q.time, [&] { return timeParts_.Id(times[q.time].BeforeFirst(':')); });
    // The keys of each time part, by area and side (a handful of each).
    if (stateKeys_.size() <= size_t(part))
        stateKeys_.resize(size_t(part) + 1);
    std::vector<int>& keys = stateKeys_[size_t(part)];
    const size_t at = size_t(q.side) * size_t(facts.areas.size()) + size_t(area);
    if (keys.empty())
        keys.assign(sides_.size() * size_t(facts.areas.size()), -1);
    if (keys[at] < 0) {
        wxString key = facts.areas[area] + " " + sides_[size_t(q.side)].stateOwn + " " + timeParts_[part];
        const size_t colon = key.find(':');
        if (colon != wxString::npos)
            key.resize(colon);
        if (key.length() > 30)
            key.resize(30);
        keys[at] = countries.Id(key);
    }
    return keys[at];
}

// The shire multiplier key of a contact (JFShireKey), as a number of the
// nPref texts.
int JFPass::ShireKey(const PassContact& q)
{
    const auto [it, added] = shireKeys_.try_emplace(Pair(q.rcvdShire, q.side), 0);
    if (added)
        it->second = nPrefs.Id((shires[q.rcvdShire] + " " + sides_[size_t(q.side)].shireOwn).Left(12));
    return it->second;
}

// The status pass of one hour: its contacts, from `from` up to before `end`
// (the first contact of another hour).
void JFPass::ScoreHour(size_t from, size_t end)
{
    const PassBuffer<StationBytes>& station = facts.station;
    const PassBuffer<CallFacts>& callFacts = facts.facts;
    // The previous valid contact's station (the empty key before any).
    StationBytes lastBase = facts.blank;
    for (size_t j = from; j-- > 0;) {
        if (!NotCounted(log[j].status)) {
            lastBase = station[j];
            break;
        }
    }
    // The hour's contacts of each station, chained in time order.
    std::vector<size_t> next(end - from, end);
    {
        StationNumbers numbers;
        numbers.Reserve(end - from);
        std::vector<size_t> lastAt;
        lastAt.reserve(end - from);
        for (size_t i = from; i < end; ++i) {
            const size_t n = size_t(numbers.Number(station[i]));
            if (n == lastAt.size())
                lastAt.push_back(i);
            else
                next[lastAt[n] - from] = i;
            lastAt[n] = i;
        }
    }

    // The shires and the states met this hour.
    std::vector<char> shireMet(size_t(shires.size()), 0), stateMet(size_t(facts.areas.size()), 0);
    for (size_t r = from; r < end; ++r) {
        PassContact& R = log[r];
        const StationBytes& base = station[r];
        if (base == lastBase) {
            R.status = D_;
            continue;
        }
        if ((contnts.Trimmed(R.contnt) == 0 && !callFacts[r].isVK) || base == facts.own) {
            R.status = I_;
            continue;
        }
        // A repeat marked by an earlier comparison is not a valid contact: it
        // neither becomes the previous valid contact nor brings anything new.
        if (NotCounted(R.status))
            continue;
        lastBase = base;
        const int area = callFacts[r].area;
        const int rCode = R.rcvdShire;
        if (area == vk4_)
            shireMet[size_t(rCode)] = 1;
        else
            stateMet[size_t(area)] = 1;
        if (next[r - from] == end)
            continue;
        const int act = sides_[size_t(R.side)].act;
        for (size_t l = next[r - from]; l < end; l = next[l - from]) {
            PassContact& L = log[l];
            if (NotCounted(L.status) || sides_[size_t(L.side)].act != act)
                continue;
            const int lArea = callFacts[l].area;
            if (lArea == 0) {
                L.status = D_;
            } else if (lArea == vk4_) {
                const int c = L.rcvdShire;
                if (c == 0)
                    L.status = d_;
                else if (c == rCode)
                    L.status = D_;
                else if (!IsJFShireCode(shires[c]))
                    L.status = E_;
                else if (shireMet[size_t(c)])
                    L.status = D_;
                else
                    shireMet[size_t(c)] = 1;
            } else if (stateMet[size_t(lArea)]) {
                L.status = D_;
            } else {
                stateMet[size_t(lArea)] = 1;
            }
        }
    }
}

void JFPass::Score(int hour)
{
    if (log.empty())
        return;
    const wxString firstDate = PaddedText(dates[log.front().date], 8);
    // Each hour's pass starts with the contacts from its hour on cleared.
    // Those from `clean` on are clear already (at first none is known to
    // be), and an hour's pass writes only its own hour's contacts, so each
    // contact is cleared about once rather than once for every hour.
    size_t clean = log.size();
    for (int h = std::max(hour, 0); h <= 23; ++h) {
        const wxString key = firstDate + wxString::Format("%02d:00:00 ", h);
        const auto at = std::lower_bound(log.begin(), log.end(), key, [&](const PassContact& q, const wxString& k) {
            return CompareTimeKey(dates[q.date], times[q.time], k) < 0;
        });
        if (at == log.end())
            break;
        const size_t from = size_t(at - log.begin());
        for (size_t i = from; i < clean; ++i)
            log[i].status = log[i].country = log[i].nPref = 0;
        size_t end = from;
        while (end < log.size() && Hour(log[end].time) == h)
            ++end;
        ScoreHour(from, end);
        clean = std::max(from, end);
    }

    // Multiplier marks over the whole log: the first contact with a key
    // holds it. The keys are compared without trailing blanks.
    std::vector<char> shireHeld, stateHeld;
    auto hold = [](std::vector<char>& held, int trimmed) {
        if (held.size() <= size_t(trimmed))
            held.resize(size_t(trimmed) + 1, 0);
        const bool added = !held[size_t(trimmed)];
        held[size_t(trimmed)] = 1;
        return added;
    };
    for (const PassContact& q : log) {
        if (const int t = nPrefs.Trimmed(q.nPref))
            hold(shireHeld, t);
        if (const int t = countries.Trimmed(q.country))
            hold(stateHeld, t);
    }
    TextFacts<char> vkAreas, codeFacts;
    for (size_t i = 0; i < log.size(); ++i) {
        PassContact& q = log[i];
        if (NotCounted(q.status))
            continue;
        const int area = facts.facts[i].area;
        if (area == vk4_) {
            if (q.rcvdShire == 0) {
                q.status = E_;
            } else {
                const int key = ShireKey(q);
                if (hold(shireHeld, nPrefs.Trimmed(key)))
                    q.nPref = key;
                if (!codeFacts.Of(q.rcvdShire, [&] { return IsJFShireCode(shires[q.rcvdShire].Left(2)); }))
                    q.status = E_;
            }
        }
        if (vkAreas.Of(area, [&] { return facts.areas[area].StartsWith("VK"); })) {
            const int key = StateKey(q, area);
            if (hold(stateHeld, countries.Trimmed(key)))
                q.country = key;
        }
    }
}

// What "stmlts.txt" reads of a Country text.
struct CountryFacts {
    unsigned hours = 0;     // bit k: holds " 08" + k
    bool inHour = false;    // holds the hour of the text
    wxString state;         // its first three characters
};

wxString JFPass::StateMultsText(int hour)
{
    const wxString ownArea = JFArea(setup_.ownCall);
    const wxString hourText = wxString::Format(" %02d", hour);
    wxString hourTexts[6];
    for (int k = 0; k < 6; ++k)
        hourTexts[k] = wxString::Format(" %02d", 8 + k);
    TextFacts<CountryFacts> countryFacts;
    TextFacts<char> currentContnt, currentShire;
    int counts[6] = {};
    wxString required = JFRequiredStates;
    for (const PassContact& q : log) {
        if (countries.Trimmed(q.country) == 0)
            continue;
        const CountryFacts& f = countryFacts.Of(q.country, [&] {
            CountryFacts cf;
            const wxString& text = countries[q.country];
            for (int k = 0; k < 6; ++k)
                if (text.Contains(hourTexts[k]))
                    cf.hours |= 1u << k;
            cf.inHour = text.Contains(hourText);
            cf.state = text.Left(3);
            return cf;
        });
        for (int k = 0; k < 6; ++k)
            if (f.hours & (1u << k))
                ++counts[k];
        // Made from the current activation: the shire sent for an own VK4
        // station, else the own area (empty outside Australia).
        const bool current =
            setup_.ownInVK4
                ? currentShire.Of(q.sentShire, [&] { return shires[q.sentShire] == setup_.actvShire; })
                : currentContnt.Of(q.contnt, [&] { return TrimmedIs(contnts[q.contnt], ownArea); });
        if (current && f.inHour) {
            const int at = required.Find(f.state);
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
    std::vector<std::pair<wxString, const PassContact*>> shireMults;
    for (const PassContact& q : log)
        if (nPrefs.Trimmed(q.nPref) != 0)
            shireMults.emplace_back(PaddedText(nPrefs[q.nPref], 12) + PaddedText(bands[q.band], 6) +
                                        PaddedText(dates[q.date], 8) + PaddedText(times[q.time], 9),
                                    &q);
    std::sort(shireMults.begin(), shireMults.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->recNo < b.second->recNo;
    });
    wxString codes;
    for (const auto& s : shireMults)
        codes += PaddedText(nPrefs[s.second->nPref], 3);
    text += wxString::Format("Worked Shire multipliers: %d\n", int(shireMults.size())) + codes + "\n\n";
    return text;
}

}  // namespace

void JFScoreLog(std::vector<JFLogEntry>& log, int hour, const JFScanSetup& setup)
{
    JFPass pass(setup, log.size());
    for (const JFLogEntry& e : log)
        pass.Add(e);
    pass.Score(hour);
    for (size_t i = 0; i < log.size(); ++i)
        pass.Put(pass.log[i], log[i].rec);
}

wxString JFStateMultsText(const std::vector<JFLogEntry>& log, int hour, const JFScanSetup& setup)
{
    JFPass pass(setup, log.size());
    for (const JFLogEntry& e : log)
        pass.Add(e);
    return pass.StateMultsText(hour);
}

namespace {

// How ReadRecords found the log.
enum class Read {
    Done,
    Failed,     // the table library reported a failed read
    NotInTime,  // the records are not in time order (nothing useful read)
};

// Reads the open log's records into the pass in time order: the whole log
// (from 0), or the records numbered from `from` on, which a save appended,
// each placed where the time index puts it (after the contacts of its time
// or before it: it has the highest number). The whole log is read in record
// order, which reads no index, where that is the time index's order (its
// key's bytes, DTOS(zDate)+zTime, never lower than the record's before it;
// equal keys go by record number): a log the program kept is. Otherwise
// (NotInTime) the pass must be read again with byTag, through the index.
Read ReadRecords(JFPass& pass, long from, bool byTag = false)
{
    // The fields the pass reads, as numbers of their texts (the times each
    // form of bytes a number of its own: thousands of them, none compared).
    FieldIds zDate(FldZDate, pass.dates), zTime(FldZTime, pass.times, true), band(FldBand, pass.bands),
        status(FldStatus, pass.statuses), nmbSent(FldNmbSent, pass.shires), nmbRcvd(FldNmbRcvd, pass.shires),
        country(FldCountry, pass.countries), contnt(FldContnt, pass.contnts), nPref(FldNPref, pass.nPrefs);
    auto add = [&] {
        PassContact q;
        q.recNo = d4recNo(LogTable);
        q.date = zDate.Text();
        q.time = zTime.Text();
        q.band = band.Text();
        // The call and the station are read once into the pass's facts.
        pass.facts.AddStored(FldCallSign, FldBaseSign);
        q.status = status.Text();
        q.sentShire = nmbSent.Shire();
        q.rcvdShire = nmbRcvd.Shire();
        q.country = country.Text();
        q.contnt = contnt.Text();
        q.nPref = nPref.Text();
        pass.Added(q);
    };
    if (from <= 0 && byTag) {
        d4readAhead(LogTable);
        d4tagSelect(LogTable, TagTime.handle());
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            add();
        return Read::Done;
    }
    if (from <= 0) {
        if (!FldZDate.isValid() || !FldZTime.isValid())
            return Read::NotInTime;
        const size_t dateLength = FldZDate.len(), timeLength = FldZTime.len();
        std::vector<char> last(dateLength + timeLength), key(dateLength + timeLength);
        bool first = true;
        d4readAhead(LogTable);
        d4tagSelect(LogTable, nullptr);
        int rc = r4success;
        for (rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            if (d4deleted(LogTable))
                continue;   // the time index holds live records only
            std::memcpy(key.data(), FldZDate.ptr(), dateLength);
            std::memcpy(key.data() + dateLength, FldZTime.ptr(), timeLength);
            if (!first && std::memcmp(key.data(), last.data(), key.size()) < 0)
                return Read::NotInTime;
            first = false;
            key.swap(last);
            add();
        }
        return rc >= 0 ? Read::Done : Read::Failed;
    }
    d4tagSelect(LogTable, nullptr);
    int rc = r4success;
    for (rc = d4go(LogTable, from); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (d4deleted(LogTable))
            continue;   // the time index holds live records only
        add();
        const wxString key =
            PaddedText(TrimRight(FieldText(FldZDate)), 8) + PaddedText(TrimRight(FieldText(FldZTime)), 9);
        const auto last = pass.log.end() - 1;
        const auto at = std::upper_bound(pass.log.begin(), last, key, [&](const wxString& k, const PassContact& q) {
            return CompareTimeKey(pass.dates[q.date], pass.times[q.time], k) > 0;
        });
        if (at != last) {
            const size_t i = size_t(at - pass.log.begin());
            std::rotate(at, last, pass.log.end());
            std::rotate(pass.facts.facts.begin() + long(i), pass.facts.facts.end() - 1, pass.facts.facts.end());
            std::rotate(pass.facts.station.begin() + long(i), pass.facts.station.end() - 1,
                        pass.facts.station.end());
        }
    }
    return rc >= 0 ? Read::Done : Read::Failed;
}

// The pass of the last run, holding the log as that run left it, so that
// the next run (a save's) reads only the records appended since, rather than
// the whole log. Anything else that changed the log since (an edit, a
// deletion, another program's write: see OnlyAppendedSince), another setup,
// or a write of the run that failed, makes the next run read it whole.
struct KeptPass {
    JFScanSetup setup;   // the pass holds a reference to it
    std::unique_ptr<JFPass> pass;
    LogAppendMark mark;
};

KeptPass& Kept()
{
    static KeptPass kept;
    return kept;
}

bool SameScanSetup(const JFScanSetup& a, const JFScanSetup& b)
{
    return a.ownCall == b.ownCall && a.ownInVK4 == b.ownInVK4 && a.actvShire == b.actvShire && a.folder == b.folder;
}

// The kept pass brought up to the open log.
JFPass& FollowLog(const JFScanSetup& setup)
{
    KeptPass& kept = Kept();
    const bool follow = kept.pass && SameScanSetup(kept.setup, setup) && OnlyAppendedSince(kept.mark);
    const long from = kept.mark.recCount + 1;
    kept.mark = LogAppendMark();   // not known until this run's writes are done
    if (!follow || ReadRecords(*kept.pass, from) != Read::Done) {
        const auto fresh = [&kept, &setup] {
            kept.pass.reset();
            kept.setup = setup;
            // Room for the contacts saved after, too: the first save would
            // otherwise move every contact the pass holds into a larger room.
            const size_t records = size_t(std::max(0L, d4recCount(LogTable)));
            kept.pass = std::make_unique<JFPass>(kept.setup, RoomForSaves(records));
        };
        fresh();
        if (ReadRecords(*kept.pass, 0) == Read::NotInTime) {
            fresh();
            ReadRecords(*kept.pass, 0, true);
        }
    }
    return *kept.pass;
}

}  // namespace

void JFForgetKeptPass()
{
    Kept().pass.reset();
    Kept().mark = LogAppendMark();
}

ScanStateMults::ScanStateMults(const JFScanSetup& setup, int hour)
{
    if (!LogTable || !TagTime.isValid())
        return;
    JFPass& pass = FollowLog(setup);
    pass.Score(hour);
    d4tagSelect(LogTable, nullptr);
    ContactRecord was, now;
    TextIds* const tables[3] = {&pass.statuses, &pass.countries, &pass.nPrefs};
    int wasIds[3] = {0, 0, 0}, nowIds[3] = {0, 0, 0};   // the texts' numbers in was and now
    bool written = true;
    for (PassContact& q : pass.log) {
        // A field is written when it differs once trailing blanks are taken
        // off both.
        const int scored[3] = {q.status, q.country, q.nPref};
        bool same = true;
        for (int k = 0; same && k < 3; ++k)
            same = scored[k] == q.stored[k] || tables[k]->Trimmed(scored[k]) == tables[k]->Trimmed(q.stored[k]);
        if (same) {
            // Kept as the log holds it.
            q.status = q.stored[0];
            q.country = q.stored[1];
            q.nPref = q.stored[2];
            continue;
        }
        if (!GoRecordCached(q.recNo)) {
            written = false;
            continue;
        }
        // Only Status, Country and nPref differ: the other fields the
        // write compares are left blank in both.
        // The texts are copied only when they differ from the last ones.
        wxString* const was3[3] = {&was.Status, &was.Country, &was.nPref};
        wxString* const now3[3] = {&now.Status, &now.Country, &now.nPref};
        for (int k = 0; k < 3; ++k) {
            if (wasIds[k] != q.stored[k])
                *was3[k] = (*tables[k])[wasIds[k] = q.stored[k]];
            if (nowIds[k] != scored[k])
                *now3[k] = (*tables[k])[nowIds[k] = scored[k]];
        }
        WriteScoredFields(was, now);
        // Kept as the log now holds it: what a later run reads back.
        for (int k = 0; k < 3; ++k)
            q.stored[k] = tables[k]->Trimmed(scored[k]);
        q.status = q.stored[0];
        q.country = q.stored[1];
        q.nPref = q.stored[2];
        changed_.push_back(q.recNo);
    }
    if (!changed_.empty() && d4flush(LogTable) < 0)
        written = false;
    if (!setup.folder.empty())
        reportWritten_ = WriteEntryFile(setup.folder + "/stmlts.txt", pass.StateMultsText(hour));
    if (written && LogTable)
        Kept().mark = MarkOpenLog();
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
