#pragma once
// Fixed-width byte keys (a call, a band and a station, a multiplier key as
// the log's fields hold them) numbered in the order they are first met. A
// whole-log pass looks one up for every contact: the keys are kept side by
// side in one text, not one allocation each, and found by open addressing.
// A slot holds the key's number in its low bits and, in the bits the number
// does not need, bits of the key's hash: a probe that meets another key
// reads the key text only when those bits agree, so a lookup in a large
// table costs one cache miss, not one more per key met on the way.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class KeyNumbers {
public:
    explicit KeyNumbers(size_t width) : width_(width) {}

    void Reserve(size_t count)
    {
        keys_.reserve(count * width_);
        size_t n = 16;
        while (n < count * 2)
            n *= 2;
        if (n > slots_.size())
            Rehash(n);
    }
    size_t size() const { return count_; }

    // The number of the key (width bytes), or -1 when it was never met.
    int Find(const char* key) const
    {
        if (slots_.empty())
            return -1;
        const uint64_t h = Hash(key);
        const uint32_t tag = TagOf(h);
        const size_t mask = slots_.size() - 1;
        for (size_t i = size_t(h) & mask;; i = (i + 1) & mask) {
            const uint32_t s = slots_[i];
            if (s == 0)
                return -1;
            if ((s & tagMask_) == tag && Same(s, key))
                return NumberIn(s);
        }
    }

    // The number of the key (width bytes); `added` when it is new.
    int Number(const char* key, bool* added)
    {
        if ((count_ + 1) * 2 > slots_.size())
            Rehash(std::max<size_t>(16, slots_.size() * 2));
        const uint64_t h = Hash(key);
        const uint32_t tag = TagOf(h);
        const size_t mask = slots_.size() - 1;
        size_t i = size_t(h) & mask;
        for (;; i = (i + 1) & mask) {
            const uint32_t s = slots_[i];
            if (s == 0)
                break;
            if ((s & tagMask_) == tag && Same(s, key)) {
                *added = false;
                return NumberIn(s);
            }
        }
        slots_[i] = tag | uint32_t(count_ + 1);
        keys_.append(key, width_);
        *added = true;
        return int(count_++);
    }

private:
    uint32_t TagOf(uint64_t h) const { return uint32_t(h >> 32) & tagMask_; }
    int NumberIn(uint32_t slot) const { return int((slot & ~tagMask_) - 1); }

    bool Same(uint32_t slot, const char* key) const
    {
        return std::memcmp(keys_.data() + size_t(NumberIn(slot)) * width_, key, width_) == 0;
    }

    // The low bits pick the slot, the high ones are the slot's tag.
    uint64_t Hash(const char* key) const { return std::hash<std::string_view>()(std::string_view(key, width_)); }

    // n slots (a power of two): a number + 1 stays below n, so the bits from
    // log2(n) up are free for the tag.
    void Rehash(size_t n)
    {
        int bits = 0;
        while ((size_t(1) << bits) < n)
            ++bits;
        tagMask_ = bits >= 32 ? 0 : ~uint32_t(0) << bits;
        slots_.assign(n, 0);
        for (size_t k = 0; k < count_; ++k) {
            const uint64_t h = Hash(keys_.data() + k * width_);
            size_t i = size_t(h) & (n - 1);
            while (slots_[i] != 0)
                i = (i + 1) & (n - 1);
            slots_[i] = TagOf(h) | uint32_t(k + 1);
        }
    }

    size_t width_;
    size_t count_ = 0;
    std::string keys_;
    uint32_t tagMask_ = 0;
    std::vector<uint32_t> slots_;   // 0: empty; else tag | number + 1
};
