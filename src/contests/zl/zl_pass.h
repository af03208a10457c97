#pragma once
// What the ZL and ladies' whole-log passes share: a field of the current
// record as fixed-width bytes to compare and key on, so that a pass makes no
// text for each contact, and the small numbers they write. No window header.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <wx/string.h>

#include "platform/dbase/dbase.h"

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

// A set of small fixed-size keys: the keys in one array in the order they
// came, found through an open-addressed table (linear probing) of a 32-bit
// fingerprint and the key's place. A pass's inserts and look-ups make no
// allocation per key, a look-up reads one slot of 8 bytes before it compares
// a key, and the set is freed at once. Key has ==.
template <class Key, class Hash>
class FlatKeySet {
public:
    explicit FlatKeySet(std::size_t expected = 0) : slots_(RoomFor(expected)) { keys_.reserve(expected); }

    bool contains(const Key& k) const { return slots_[Find(k, Hash()(k))].tag != 0; }

    // False when the key was held already.
    bool insert(const Key& k)
    {
        const std::size_t h = Hash()(k);
        std::size_t i = Find(k, h);
        if (slots_[i].tag != 0)
            return false;
        if ((keys_.size() + 1) * 2 > slots_.size()) {   // at most half full
            Grow();
            i = Find(k, h);
        }
        slots_[i].tag = TagOf(h);
        slots_[i].index = std::uint32_t(keys_.size());
        keys_.push_back(k);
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
