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
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/bigbuffer.h"

class KeySet {
public:
    bool contains(std::string_view key) const
    {
        if (slots_.empty())
            return false;
        const std::uint64_t h = Hash(key);
        const std::uint64_t tag = h >> 32;
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            const std::uint64_t s = slots_[i];
            if (s == 0)
                return false;
            if ((s >> 32) == tag && Same(std::uint32_t(s) - 1, key))
                return true;
        }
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
        entries_.push_back({bytes_.size(), key.size()});
        bytes_.append(key.data(), key.size());
        slots_[i] = tag << 32 | std::uint64_t(entries_.size());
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

    static std::uint64_t Hash(std::string_view key)
    {
        // The library's string hash, its bits spread for the low-bit mask.
        std::uint64_t h = std::hash<std::string_view>{}(key);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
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
