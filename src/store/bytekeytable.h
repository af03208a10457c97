#pragma once
// Numbers kept by key (a key's bytes: the fields a grid cell's text is made
// of, say): every key's bytes in one buffer and the keys found by hash in a
// table of slots (open addressing), so that a table of a number for each of
// a large log's records makes no allocation per key.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ByteKeyTable {
public:
    size_t Size() const { return entries_.size(); }

    void Clear()
    {
        bytes_.clear();
        entries_.clear();
        slots_.clear();
    }

    // Room for `keys` keys in all without growing again.
    void Reserve(size_t keys)
    {
        entries_.reserve(keys);
        if (SlotsFor(keys) > slots_.size())
            Grow(SlotsFor(keys));
    }

    // The number kept for the key; one not kept yet is made (make()) and kept.
    template <class Make>
    int Get(std::string_view key, Make make)
    {
        if (SlotsFor(entries_.size() + 1) > slots_.size())
            Grow(SlotsFor(entries_.size() + 1));
        const uint64_t hash = std::hash<std::string_view>{}(key);
        uint32_t& slot = slots_[SlotOf(key, hash)];
        if (slot != 0)
            return entries_[slot - 1].value;
        const int value = make();
        entries_.push_back({hash, bytes_.size(), key.size(), value});
        bytes_.append(key);
        slot = uint32_t(entries_.size());
        return value;
    }

private:
    struct Entry {
        uint64_t hash;
        size_t at;       // the key's bytes in bytes_
        size_t length;
        int value;
    };

    // A table at most half full: a search meets few other keys.
    static size_t SlotsFor(size_t keys)
    {
        size_t slots = 16;
        while (slots < 2 * keys)
            slots *= 2;
        return slots;
    }

    // The slot holding the key, or the empty one where it would go.
    size_t SlotOf(std::string_view key, uint64_t hash) const
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            const uint32_t slot = slots_[i];
            if (slot == 0)
                return i;
            const Entry& e = entries_[slot - 1];
            if (e.hash == hash && e.length == key.size() && std::memcmp(bytes_.data() + e.at, key.data(), e.length) == 0)
                return i;
        }
    }

    void Grow(size_t slots)
    {
        slots_.assign(slots, 0);
        const size_t mask = slots - 1;
        for (size_t n = 0; n < entries_.size(); ++n) {
            size_t i = size_t(entries_[n].hash) & mask;
            while (slots_[i] != 0)
                i = (i + 1) & mask;
            slots_[i] = uint32_t(n + 1);
        }
    }

    std::string bytes_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_;   // 0: empty, else the entry's number + 1
};
