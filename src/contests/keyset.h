#pragma once
// contests: a set of byte-string keys for the whole-log rescoring passes.
// A pass adds a key or more for each of up to 100,000 contacts and probes
// for each contact; a node-based set spends more on allocating, hashing
// and freeing its nodes than on the look-ups. Here the keys live in one
// buffer and the table is open-addressed, so the set costs a few
// allocations in all and frees at once. A slot holds half of its key's hash:
// a probe of a key not in the set rarely reads any key bytes. The large
// arrays are asked for in huge pages: a page fault for every few hundred keys
// cost more than the look-ups.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/bigbuffer.h"

class KeySet {
public:
    // Where a probe for a key ended: found, or the empty slot the key would
    // take. An insert of the same key reuses it (no second hash or probe)
    // while nothing was added to the set since.
    struct Probe {
        std::uint64_t hash = 0;
        size_t slot = 0;
        size_t added = size_t(-1);   // size() at the probe
        bool found = false;
    };

    bool contains(std::string_view key) const { return find(key).found; }

    Probe find(std::string_view key) const
    {
        Probe p;
        if (slots_.empty())
            return p;
        p.hash = Hash(key);
        p.added = entries_.size();
        const std::uint64_t tag = p.hash >> 32;
        for (size_t i = p.hash & mask_;; i = (i + 1) & mask_) {
            const std::uint64_t s = slots_[i];
            if (s == 0) {
                p.slot = i;
                return p;
            }
            if ((s >> 32) == tag && Same(std::uint32_t(s) - 1, key)) {
                p.slot = i;
                p.found = true;
                return p;
            }
        }
    }

    // Asks the processor to fetch the slot where a probe for the key starts:
    // with 100,000 keys the table is larger than the caches, and a probe a
    // while later then finds it there rather than waiting for memory.
    void prefetch(std::string_view key) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[Hash(key) & mask_]);
    }

    // Adds the key; false when it was already in the set.
    bool insert(std::string_view key)
    {
        if ((entries_.size() + 1) * 2 > slots_.size())
            Grow();
        const std::uint64_t h = Hash(key);
        const std::uint64_t tag = h >> 32;
        size_t i = h & mask_;
        for (; slots_[i] != 0; i = (i + 1) & mask_)
            if ((slots_[i] >> 32) == tag && Same(std::uint32_t(slots_[i]) - 1, key))
                return false;
        Place(i, tag, key);
        return true;
    }

    // insert(key) where `probe` is find(key) of the same key: the probe's
    // slot is taken when it still holds (nothing added since, no growth due).
    bool insert(std::string_view key, const Probe& probe)
    {
        if (probe.added != entries_.size() || (entries_.size() + 1) * 2 > slots_.size())
            return insert(key);
        if (probe.found)
            return false;
        Place(probe.slot, probe.hash >> 32, key);
        return true;
    }

    size_t size() const { return entries_.size(); }

    // Room for `keys` keys of about `keyLength` bytes each, taken at once.
    void reserve(size_t keys, size_t keyLength)
    {
        entries_.reserve(keys);
        bytes_.reserve(keys * keyLength);
        size_t n = slots_.empty() ? 1024 : slots_.size();
        while ((keys + 1) * 2 > n)
            n *= 2;
        if (n > slots_.size())
            Rehash(n);
    }

private:
    struct Entry {
        size_t at, len;
    };

    // Eight bytes at a time (the keys are 12 to 40 bytes), then mixed so
    // that the low bits (the slot) and the high half (the tag) both spread.
    static std::uint64_t Hash(std::string_view key)
    {
        const char* p = key.data();
        size_t n = key.size();
        std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * 0xff51afd7ed558ccdull;
            h ^= h >> 29;
        }
        if (n > 0) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, n);
            h = (h ^ w) * 0xc4ceb9fe1a85ec53ull;
            h ^= h >> 29;
        }
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
    }

    void Place(size_t slot, std::uint64_t tag, std::string_view key)
    {
        entries_.push_back({bytes_.size(), key.size()});
        bytes_.append(key.data(), key.size());
        slots_[slot] = tag << 32 | std::uint64_t(entries_.size());
    }

    std::string_view KeyOf(size_t entry) const
    {
        return std::string_view(bytes_.data() + entries_[entry].at, entries_[entry].len);
    }

    bool Same(size_t entry, std::string_view key) const
    {
        const Entry& e = entries_[entry];
        return e.len == key.size() && std::memcmp(bytes_.data() + e.at, key.data(), key.size()) == 0;
    }

    void Grow() { Rehash(slots_.empty() ? 1024 : slots_.size() * 2); }

    void Rehash(size_t n)
    {
        slots_.assign(n, 0);
        mask_ = n - 1;
        for (size_t j = 0; j < entries_.size(); ++j) {
            const std::uint64_t h = Hash(KeyOf(j));
            size_t i = h & mask_;
            while (slots_[i] != 0)
                i = (i + 1) & mask_;
            slots_[i] = (h >> 32) << 32 | std::uint64_t(j + 1);
        }
    }

    template <class T>
    using Big = dbase::BigBufferAllocator<T>;
    std::basic_string<char, std::char_traits<char>, Big<char>> bytes_;   // the keys, one after another
    std::vector<Entry, Big<Entry>> entries_;                             // where each key is, in the order added
    // 0: empty; else the key's hash in the high half (a probe compares it
    // before it reads the key) and its entry's index + 1 in the low half.
    std::vector<std::uint64_t, Big<std::uint64_t>> slots_;
    size_t mask_ = 0;
};
