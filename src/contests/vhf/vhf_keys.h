#pragma once
// Fixed-width keys and texts made in place for the field days' whole-log
// passes, which look a key up and set a few texts for every contact of a long
// log. No window header.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

// Ids of keys of N characters, for a whole pass. A key whose characters each
// fit a byte (all a log's texts give but a rare few) is held as N bytes in the
// slot of one open table, beside its id: a look-up reads one slot per probe
// and no key elsewhere, and there is no allocation per key nor anything to free
// per key at the end. Any other key is held in a map of its own (it equals no
// key of bytes). The last key looked up is remembered with where it stands
// (its id, or the free slot a new key takes): a pass that asks about a key
// and then adds it probes the table once.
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
    }
    // The key's id (ids count from 0 in the order keys are added); -1 when
    // `add` is false and the key is new.
    int Find(const Key& k, bool add)
    {
        Words w{};
        unsigned char* b = reinterpret_cast<unsigned char*>(w.data());
        for (size_t i = 0; i < N; ++i) {
            if (static_cast<uint32_t>(k[i]) > 0xff)
                return FindWide(k, add);
            b[i] = static_cast<unsigned char>(k[i]);
        }
        size_t at;
        if (lastValid_ && lastKey_ == w) {
            if (lastId_ >= 0 || !add)
                return lastId_;
            at = lastSlot_;
        } else {
            at = Probe(w);
            lastKey_ = w;
            lastValid_ = true;
            lastId_ = slots_[at].id;
            lastSlot_ = at;
            if (lastId_ >= 0 || !add)
                return lastId_;
        }
        const int id = count_++;
        if (2 * size_t(count_) > slots_.size()) {
            Grow();
            at = Probe(w);
        }
        std::memcpy(slots_[at].key, b, N);
        slots_[at].id = id;
        lastId_ = id;
        return id;
    }

private:
    static constexpr size_t kWords = (N + 7) / 8;
    using Words = std::array<uint64_t, kWords>;
    struct Slot {
        unsigned char key[N];
        int32_t id = -1;
    };
    // The key's bytes, 8 at a time (the bytes past N are 0).
    static size_t Hash(const Words& w)
    {
        uint64_t h = 0x9e3779b97f4a7c15ull;
        for (uint64_t x : w) {
            h = (h ^ x) * 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        }
        h *= 0xc4ceb9fe1a85ec53ull;
        return size_t(h ^ (h >> 29));
    }
    // The slot that holds the key, or the free slot where it would go.
    size_t Probe(const Words& w) const
    {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(w.data());
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(w) & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.id < 0 || std::memcmp(s.key, b, N) == 0)
                return i;
        }
    }
    void Grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old) {
            if (s.id < 0)
                continue;
            Words w{};
            std::memcpy(w.data(), s.key, N);
            slots_[Probe(w)] = s;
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
        // Its id holds a place among the keys of bytes that no such key matches.
        const int id = count_++;
        wide_.emplace(w, id);
        return id;
    }

    std::vector<Slot> slots_;
    int count_ = 0;
    Words lastKey_{};
    bool lastValid_ = false;
    int lastId_ = -1;
    size_t lastSlot_ = 0;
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
