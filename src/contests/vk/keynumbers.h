#pragma once
// Fixed-width byte keys (a call, a band and a station, a multiplier key as
// the log's fields hold them) numbered in the order they are first met. A
// whole-log pass looks one up for every contact: the keys are kept side by
// side in one text, not one allocation each, and found by open addressing.
#include <algorithm>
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
        for (size_t i = Hash(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const int at = slots_[i];
            if (at < 0 || std::memcmp(keys_.data() + size_t(at) * width_, key, width_) == 0)
                return at;
        }
    }

    // The number of the key (width bytes); `added` when it is new.
    int Number(const char* key, bool* added)
    {
        if ((count_ + 1) * 2 > slots_.size())
            Rehash(std::max<size_t>(16, slots_.size() * 2));
        size_t i = Hash(key) & (slots_.size() - 1);
        for (;; i = (i + 1) & (slots_.size() - 1)) {
            const int at = slots_[i];
            if (at < 0)
                break;
            if (std::memcmp(keys_.data() + size_t(at) * width_, key, width_) == 0) {
                *added = false;
                return at;
            }
        }
        slots_[i] = int(count_);
        keys_.append(key, width_);
        *added = true;
        return int(count_++);
    }

private:
    size_t Hash(const char* key) const { return std::hash<std::string_view>()(std::string_view(key, width_)); }

    void Rehash(size_t n)
    {
        slots_.assign(n, -1);
        for (size_t k = 0; k < count_; ++k) {
            size_t i = Hash(keys_.data() + k * width_) & (n - 1);
            while (slots_[i] >= 0)
                i = (i + 1) & (n - 1);
            slots_[i] = int(k);
        }
    }

    size_t width_;
    size_t count_ = 0;
    std::string keys_;
    std::vector<int> slots_;
};
