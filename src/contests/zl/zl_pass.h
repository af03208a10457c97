#pragma once
// What the ZL and ladies' whole-log passes share: a field of the current
// record as fixed-width bytes to compare and key on, so that a pass makes no
// text for each contact, and the small numbers they write. No window header.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/logdb.h"

// A field of the current record as a key: its bytes up to a NUL, at most N,
// without trailing blanks (space, tab to CR, the blanks TrimRight cuts), and
// blank-padded to N. Each stored byte is one character of the field's text,
// so two keys are equal exactly when the texts without trailing blanks are.
template <std::size_t N>
struct FieldKey {
    static_assert(N < 256, "a field key's length is held in a byte");
    char b[N];
    unsigned char n = 0;   // the bytes before the padding

    FieldKey() { std::memset(b, ' ', N); }
    explicit FieldKey(const Field4& f) { Read(f); }

    void Read(const Field4& f)
    {
        const char* p = f.isValid() ? f.ptr() : nullptr;
        std::size_t len = p ? f.len() : 0;
        if (const void* nul = len ? std::memchr(p, '\0', len) : nullptr)
            len = std::size_t(static_cast<const char*>(nul) - p);
        if (len > N)
            len = N;
        while (len > 0 && (p[len - 1] == ' ' || (p[len - 1] >= '\t' && p[len - 1] <= '\r')))
            --len;
        if (len)
            std::memcpy(b, p, len);
        std::memset(b + len, ' ', N - len);
        n = static_cast<unsigned char>(len);
    }
    bool Empty() const { return n == 0; }
    bool operator==(const FieldKey& o) const { return std::memcmp(b, o.b, N) == 0; }
    bool operator!=(const FieldKey& o) const { return !(*this == o); }
};

// A field's bytes up to a NUL; none for a field the log lacks.
inline std::size_t FieldBytesOf(const Field4& f, const char*& p)
{
    if (!f.isValid()) {
        p = nullptr;
        return 0;
    }
    p = f.ptr();
    std::size_t n = f.len();
    if (const void* nul = std::memchr(p, '\0', n))
        n = std::size_t(static_cast<const char*>(nul) - p);
    return n;
}

// The blanks a trim cuts from a text's end: space, tab to CR.
template <class Char>
inline bool TrimBlank(Char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The same bytes without trailing blanks.
inline std::size_t FieldTrimmedBytes(const Field4& f, const char*& p)
{
    std::size_t len = FieldBytesOf(f, p);
    while (len > 0 && TrimBlank(p[len - 1]))
        --len;
    return len;
}

// Whether a field of the current record already holds what a pass would
// write, asked of its bytes so that a record the pass leaves as it is has no
// text decoded. A true answer means the texts compared the way the pass's
// write compares them are equal; a false one only that the pass must decode
// and compare them (a byte outside ASCII, a blank the bytes alone do not
// settle). The field is valid, its text without trailing blanks (space, tab
// to CR) is the n ASCII characters of text.
inline bool FieldTrimmedIs(const Field4& f, const char* text, std::size_t n)
{
    const char* p;
    const std::size_t len = FieldTrimmedBytes(f, p);
    return p && len == n && std::memcmp(p, text, n) == 0;
}

// The same with the text as a wxString (its own trailing blanks cut alike).
inline bool FieldTrimmedIs(const Field4& f, const wxString& text)
{
    const wxStringCharType* t = text.wx_str();
    std::size_t n = text.length();
    while (n > 0 && TrimBlank(t[n - 1]))
        --n;
    const char* p;
    if (FieldTrimmedBytes(f, p) != n || !p)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (t[i] <= 0 || t[i] >= 0x80 || char(t[i]) != p[i])
            return false;
    return true;
}

// A number field holds value in decimal between spaces, or only spaces for
// a negative value (a blank number).
inline bool FieldNumberIs(const Field4& f, long value)
{
    const char* p;
    std::size_t len = FieldBytesOf(f, p);
    if (!p)
        return false;
    while (len > 0 && p[len - 1] == ' ')
        --len;
    while (len > 0 && *p == ' ') {
        ++p;
        --len;
    }
    if (value < 0)
        return len == 0;
    char digits[24];
    char* d = digits + sizeof digits;
    unsigned long u = static_cast<unsigned long>(value);
    do {
        *--d = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    const std::size_t n = std::size_t(digits + sizeof digits - d);
    return len == n && std::memcmp(p, d, n) == 0;
}

// The field's bytes up to a NUL without trailing blanks (space, tab to CR)
// are none, or end in a character no trim cuts (so its text without trailing
// blanks is not empty).
inline bool FieldBlank(const Field4& f) { return FieldTrimmedIs(f, "", 0); }
inline bool FieldSurelyNotBlank(const Field4& f)
{
    const char* p;
    const std::size_t len = FieldTrimmedBytes(f, p);
    return len > 0 && static_cast<unsigned char>(p[len - 1]) > ' ';
}

// Onto the open log's current record, a ZL pass's verdict: Status, Points
// (blank for a negative value), nPref, and Country kept on a valid contact
// and cleared on any other, each written only where it differs, as
// WriteScoredFields compares. A field whose bytes already hold the verdict
// is left alone, and one the bytes show to differ plainly (a blank Status or
// Points given a value, a Country to clear) is written at once, as
// WriteScoredFields would write it; any other goes through
// WriteScoredFields, decoded, so only those fields' texts are made (a pass
// over a scored log decodes none). stored and scored are the pass's, keeping
// their room.
inline void WriteZLVerdict(char status, long points, const wxString& nPref, ContactRecord& stored,
                           ContactRecord& scored)
{
    bool compare = false;
    stored.Status.clear();
    scored.Status.clear();
    if (!FieldTrimmedIs(FldStatus, &status, status == ' ' ? 0 : 1)) {
        if (status != ' ' && FieldBlank(FldStatus)) {
            scored.Status.assign(1, wxUniChar(status));
            AssignText(FldStatus, scored.Status);
            scored.Status.clear();
        } else {
            FieldTextInto(FldStatus, stored.Status);
            scored.Status.assign(1, wxUniChar(status));
            compare = true;
        }
    }
    stored.Points.clear();
    scored.Points.clear();
    if (!FieldNumberIs(FldPoints, points)) {
        if (points >= 0 && FieldNumberIs(FldPoints, -1)) {
            FldPoints.assignLong(points);
        } else {
            FieldTextInto(FldPoints, stored.Points, true);   // a number's text, as ReadContactInto gives it
            if (points >= 0)
                SetDecimal(scored.Points, points);
            compare = true;
        }
    }
    stored.Country.clear();
    scored.Country.clear();
    if (status != ' ' && !FieldBlank(FldCountry)) {
        if (FieldSurelyNotBlank(FldCountry)) {
            AssignText(FldCountry, scored.Country);
        } else {
            FieldTextInto(FldCountry, stored.Country);
            compare = true;
        }
    }
    stored.nPref.clear();
    scored.nPref.clear();
    if (!FieldTrimmedIs(FldNPref, nPref)) {
        FieldTextInto(FldNPref, stored.nPref);
        scored.nPref = nPref;
        compare = true;
    }
    if (compare)
        WriteScoredFields(stored, scored);
}

// A value of each record of a pass read from its zDate and zTime texts
// (JWMinuteOf, MEHourOf), the texts decoded and the value found again only
// when the two fields' bytes differ from those of the record before: a log's
// contacts come in runs of one date, and often of one minute.
class PassTimes {
public:
    using FromTexts = long (*)(const wxString& zDate, const wxString& zTime);
    explicit PassTimes(FromTexts fromTexts) : fromTexts_(fromTexts) {}

    long Of(const Field4& date, const Field4& time)
    {
        const bool bytes = date.isValid() && time.isValid();
        if (bytes) {
            key_.assign(date.ptr(), date.len());
            key_.append(time.ptr(), time.len());
            if (held_ && key_ == lastKey_)
                return last_;
        }
        FieldTextInto(date, dateText_);
        FieldTextInto(time, timeText_);
        last_ = fromTexts_(dateText_, timeText_);
        held_ = bytes;
        if (bytes)
            lastKey_.swap(key_);
        return last_;
    }

private:
    FromTexts fromTexts_;
    std::string key_, lastKey_;
    wxString dateText_, timeText_;
    long last_ = 0;
    bool held_ = false;
};

// A hash of a few bytes for a pass's key sets.
inline std::size_t HashBytes(const void* data, std::size_t n, std::uint64_t seed = 0)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ seed;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001B3ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    return std::size_t(h ^ (h >> 33));
}

// The same for a key of a whole number of 4-byte words, taken 8 bytes at a
// time.
inline std::size_t HashWords(const void* data, std::size_t n)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    if (i < n) {
        std::uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    }
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return std::size_t(h ^ (h >> 33));
}

// A set of small fixed-size keys: the keys in one array in the order they
// came, found through an open-addressed table (linear probing) of a 32-bit
// fingerprint and the key's place. A pass's inserts and look-ups make no
// allocation per key, a look-up reads one slot of 8 bytes before it compares
// a key, and the set is freed at once. Key has ==.
template <class Key, class Hash>
class FlatKeySet {
public:
    explicit FlatKeySet(std::size_t expected = 0) : slots_(RoomFor(expected)) { keys_.reserve(expected); }

    // Where a key is held or would go: a pass asks whether the set holds a
    // key and later adds it with one probe of the table.
    struct Probe {
        std::size_t slot;
        std::size_t hash;
    };
    Probe Look(const Key& k) const
    {
        const std::size_t h = Hash()(k);
        return Probe{Find(k, h), h};
    }
    bool Held(const Probe& p) const { return slots_[p.slot].tag != 0; }
    // Adds the key a Look found not held, with no other key added since.
    void Add(const Probe& p, const Key& k)
    {
        std::size_t i = p.slot;
        if ((keys_.size() + 1) * 2 > slots_.size()) {   // at most half full
            Grow();
            i = Find(k, p.hash);
        }
        slots_[i].tag = TagOf(p.hash);
        slots_[i].index = std::uint32_t(keys_.size());
        keys_.push_back(k);
    }

    bool contains(const Key& k) const { return Held(Look(k)); }

    // The keys in the order they came.
    const std::vector<Key>& keys() const { return keys_; }

    // Empties the set, keeping its room.
    void clear()
    {
        std::fill(slots_.begin(), slots_.end(), Slot{0, 0});
        keys_.clear();
    }

    // False when the key was held already.
    bool insert(const Key& k)
    {
        const Probe p = Look(k);
        if (Held(p))
            return false;
        Add(p, k);
        return true;
    }

private:
    struct Slot {
        std::uint32_t tag;     // 0: empty
        std::uint32_t index;   // the key's place in keys_
    };

    static std::uint32_t TagOf(std::size_t h) { return std::uint32_t(std::uint64_t(h) >> 32) | 1u; }

    static std::size_t RoomFor(std::size_t expected)
    {
        std::size_t room = 16;
        while (room < expected * 2)
            room *= 2;
        return room;
    }

    std::size_t Find(const Key& k, std::size_t h) const
    {
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t tag = TagOf(h);
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.tag == 0 || (s.tag == tag && keys_[s.index] == k))
                return i;
        }
    }

    void Grow()
    {
        std::vector<Slot> old(slots_.size() * 2, Slot{0, 0});
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.tag == 0)
                continue;
            std::size_t i = Hash()(keys_[s.index]) & mask;
            while (slots_[i].tag != 0)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    std::vector<Key> keys_;
};

// A pass's keys of valid contacts grouped by clock hour: the walk in time
// order asks about one hour after another, so the set it probes holds one
// hour's keys, stays in the cache and keeps its room from hour to hour,
// where one set of the whole log would miss the cache for nearly every
// contact. The keys of an hour left are put aside and taken back should the
// hour come again, so any order of hours is answered alike.
template <class Key, class Hash>
class HourKeySets {
public:
    // Room for the keys of `contacts` contacts put aside, made once.
    explicit HourKeySets(std::size_t contacts) { keys_.reserve(contacts); }

    FlatKeySet<Key, Hash>& Of(std::int32_t hour)
    {
        if (started_ && hour == hour_)
            return set_;
        if (started_ && !set_.keys().empty()) {
            aside_[hour_].push_back(Range{keys_.size(), keys_.size() + set_.keys().size()});
            keys_.insert(keys_.end(), set_.keys().begin(), set_.keys().end());
        }
        set_.clear();
        hour_ = hour;
        started_ = true;
        const auto it = aside_.find(hour);
        if (it != aside_.end()) {
            for (const Range& r : it->second)
                for (std::size_t i = r.begin; i < r.end; ++i)
                    set_.insert(keys_[i]);
            aside_.erase(it);   // put aside again, whole, when the hour is left
        }
        return set_;
    }

private:
    struct Range {
        std::size_t begin, end;
    };
    FlatKeySet<Key, Hash> set_;
    std::int32_t hour_ = 0;
    bool started_ = false;
    std::vector<Key> keys_;   // the keys of the hours left
    std::unordered_map<std::int32_t, std::vector<Range>> aside_;
};
