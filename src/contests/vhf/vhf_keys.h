#pragma once
// Fixed-width keys and texts made in place for the field days' whole-log
// passes, which look a key up and set a few texts for every contact of a long
// log. No window header.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cwctype>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

// Ids of keys of N characters, for a whole pass. A key whose characters each
// fit a byte (all a log's texts give but a rare few) is held as N bytes in one
// array by id, and the open table's slots hold its id and its hash's high
// bits: slots of 8 bytes, and a probe whose bits differ reads no key (a pass
// over a long log mostly asks about keys it has not met). No allocation per
// key, and nothing to free per key at the end. Any other key is held in a map
// of its own (it equals no key of bytes). The last key looked up is
// remembered with where it stands (its id, or the free slot a new key takes):
// a pass that asks about a key and then adds it probes the table once.
template <size_t N>
class VHFKeyIds {
public:
    using Key = std::array<wxStringCharType, N>;

    explicit VHFKeyIds(size_t expected = 0)
    {
        size_t cap = 64;
        while (cap < 2 * expected)
            cap *= 2;
        slots_.assign(cap, Slot{});
        keys_.reserve(expected);
    }
    // The key's id (ids count from 0 in the order keys are added); -1 when
    // `add` is false and the key is new.
    int Find(const Key& k, bool add)
    {
        Words b;
        if (!ToWords(k, b))
            return FindWide(k, add);
        size_t at;
        uint32_t h;
        if (lastValid_ && Same(lastKey_, b)) {
            if (lastId_ >= 0 || !add)
                return lastId_;
            at = lastSlot_;
            h = lastHash_;
        } else {
            const uint64_t full = Hash(b);
            h = uint32_t(full >> 32);
            at = Probe(b, full);
            lastKey_ = b;
            lastValid_ = true;
            lastId_ = slots_[at].id;
            lastSlot_ = at;
            lastHash_ = h;
            if (lastId_ >= 0 || !add)
                return lastId_;
        }
        const int id = int(keys_.size());
        keys_.push_back(b);
        if (2 * keys_.size() > slots_.size()) {
            Grow();
            at = Probe(b, Hash(b));
        }
        slots_[at] = Slot{h, id};
        lastId_ = id;
        return id;
    }
    // Starts reading the slot where the key's probe begins: a pass that knows
    // a contact's key before it judges the contact has that slot arrive while
    // it does other work (at 100,000 keys, a slot is seldom in the cache).
    void Prefetch(const Key& k) const
    {
        Words b;
        if (ToWords(k, b))
            __builtin_prefetch(&slots_[size_t(Hash(b)) & (slots_.size() - 1)]);
    }

private:
    // The key's bytes, 8 to a word (the bytes past N are 0).
    static constexpr size_t kWords = (N + 7) / 8;
    using Words = std::array<uint64_t, kWords>;
    struct Slot {
        uint32_t hash = 0;   // the key's hash's high 32 bits
        int32_t id = -1;
    };
    // False when a character does not fit a byte.
    static bool ToWords(const Key& k, Words& w)
    {
        w.fill(0);
        for (size_t i = 0; i < N; ++i) {
            const uint32_t c = static_cast<uint32_t>(k[i]);
            if (c > 0xff)
                return false;
            w[i / 8] |= uint64_t(c) << (8 * (i % 8));
        }
        return true;
    }
    static bool Same(const Words& a, const Words& b)
    {
        uint64_t d = 0;
        for (size_t i = 0; i < kWords; ++i)
            d |= a[i] ^ b[i];
        return d == 0;
    }
    static uint64_t Hash(const Words& w)
    {
        uint64_t h = 0x9e3779b97f4a7c15ull;
        for (uint64_t x : w) {
            h = (h ^ x) * 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        }
        h *= 0xc4ceb9fe1a85ec53ull;
        return h ^ (h >> 29);
    }
    // The slot that holds the key, or the free slot where it would go.
    size_t Probe(const Words& b, uint64_t full) const
    {
        const uint32_t h = uint32_t(full >> 32);
        const size_t mask = slots_.size() - 1;
        for (size_t i = size_t(full) & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.id < 0 || (s.hash == h && Same(keys_[size_t(s.id)], b)))
                return i;
        }
    }
    void Grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.id < 0)
                continue;
            size_t i = size_t(Hash(keys_[size_t(s.id)])) & mask;
            while (slots_[i].id >= 0)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
        lastValid_ = false;
    }
    int FindWide(const Key& k, bool add)
    {
        const std::wstring w(k.begin(), k.end());
        const auto it = wide_.find(w);
        if (it != wide_.end())
            return it->second;
        if (!add)
            return -1;
        // Its id holds a place among the keys of bytes (no such key matches
        // its words of 0).
        const int id = int(keys_.size());
        keys_.push_back(Words{});
        wide_.emplace(w, id);
        return id;
    }

    std::vector<Slot> slots_;
    std::vector<Words> keys_;
    Words lastKey_{};
    bool lastValid_ = false;
    int lastId_ = -1;
    size_t lastSlot_ = 0;
    uint32_t lastHash_ = 0;
    std::unordered_map<std::wstring, int> wide_;
};

// The blanks wxString::Trim cuts: a space, or a control character the C
// library counts as a space (no character above the space is one to it).
inline bool VHFIsBlank(wxStringCharType ch)
{
    return ch == ' ' || (ch < ' ' && std::iswspace(wint_t(ch)));
}

// Text cut or blank-padded to `width` characters into a key (PaddedText).
inline void VHFPadInto(wxStringCharType* k, const wxString& text, size_t width)
{
    const wxStringCharType* p = text.wx_str();
    const size_t n = std::min(text.length(), width);
    for (size_t i = 0; i < width; ++i)
        k[i] = i < n ? p[i] : ' ';
}

// A station (StationKey: at most 12 characters, no trailing blanks) padded to
// 12 characters into a key, as the log's indexes key it.
inline void VHFStationInto(wxStringCharType* k, const wxString& baseSign)
{
    const wxStringCharType* p = baseSign.wx_str();
    size_t n = std::min<size_t>(baseSign.length(), 12);
    while (n > 0 && VHFIsBlank(p[n - 1]))
        --n;
    for (size_t i = 0; i < 12; ++i)
        k[i] = i < n ? p[i] : ' ';
}
