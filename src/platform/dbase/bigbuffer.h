#pragma once
// A buffer allocator for large working memory (a table's read-ahead, the key
// sets of a whole-log pass). Its own header so that code above the table
// layer can use it without the table's internals.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace dbase {

// Asks the system to back [p, p + len) with huge pages (a hint: nothing
// happens where it cannot).
void adviseHuge(void* p, size_t len);

// The same for the 2 MiB pages that lie wholly within [p, p + len): for a
// large buffer from the heap (a vector's room), asked before it is first
// written.
inline void adviseHugeWithin(void* p, size_t len)
{
    constexpr size_t huge = size_t(2) << 20;
    const size_t first = (reinterpret_cast<size_t>(p) + huge - 1) / huge * huge;
    const size_t end = (reinterpret_cast<size_t>(p) + len) / huge * huge;
    if (end > first)
        adviseHuge(reinterpret_cast<void*>(first), end - first);
}

// Memory for a table's read-ahead (up to 64 MiB of records, walked in index
// order, so in no order of its own) and for other large working buffers: a
// buffer of 2 MiB or more is asked for in huge pages, which keeps a walk from
// missing the address cache on nearly every record and a fresh buffer from
// taking a page fault every 4 KiB. Smaller ones come from the heap as usual.
template <class T>
struct BigBufferAllocator {
    using value_type = T;
    static constexpr size_t kHuge = size_t(2) << 20;

    BigBufferAllocator() = default;
    template <class U>
    BigBufferAllocator(const BigBufferAllocator<U>&) noexcept {}

    T* allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        if (bytes < kHuge)
            return std::allocator<T>().allocate(n);
        const size_t rounded = (bytes + kHuge - 1) / kHuge * kHuge;
        void* p = std::aligned_alloc(kHuge, rounded);
        if (!p)
            throw std::bad_alloc();
        adviseHuge(p, rounded);
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (n * sizeof(T) < kHuge)
            std::allocator<T>().deallocate(p, n);
        else
            std::free(p);
    }
    template <class U>
    bool operator==(const BigBufferAllocator<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const BigBufferAllocator<U>&) const noexcept { return false; }
};

// The same for a buffer that a read fills: its elements are not cleared
// first (a read-ahead's megabytes would be written twice).
template <class T>
struct ReadBufferAllocator : BigBufferAllocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = ReadBufferAllocator<U>;
    };
    ReadBufferAllocator() = default;
    template <class U>
    ReadBufferAllocator(const ReadBufferAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

}  // namespace dbase
