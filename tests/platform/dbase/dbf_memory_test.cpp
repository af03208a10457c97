// Memory that cannot be had under the table layer: the open or create that
// asked for it returns its error (e4memory) to the caller, the program goes
// on, and the files are as they were or as a whole create leaves them.
//
// This test program's allocations go through the replacement below: armed,
// it fails one allocation (the nth counted from arming) as a system out of
// memory does, and lets every other one through.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "dbf_test_support.h"
#include "platform/dbase/dbase.h"
#include "support/testutil.h"

namespace {

std::atomic<long> failAt{0};    // 0: nothing fails
std::atomic<long> allocated{0};

}  // namespace

void* operator new(std::size_t n)
{
    if (failAt.load(std::memory_order_relaxed) > 0 &&
        allocated.fetch_add(1, std::memory_order_relaxed) + 1 == failAt.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using dbftest::logFields;
using testutil::ErrorCapture;
using testutil::TempDir;

// Runs the call with its nth allocation failing; false when the call made
// fewer than n allocations (so none failed).
template <class Call>
bool WithAllocationFailing(long n, Call call)
{
    allocated = 0;
    failAt = n;
    call();
    failAt = 0;
    return allocated.load() >= n;
}

const TAG4INFO kTags[] = {
    {"Call", "callSign", ".NOT. DELETED()", 0, 0},
    {"Time", "DTOS(zDate)+zTime", "", 0, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};

}  // namespace

// Fault guarded against: memory that could not be had in a table's open or
// create went on up as an exception through the program, which ended with
// the log open. Each allocation of the open and of the create is made to
// fail in turn.
TEST(DbfMemory, AnOpenOrCreateWithoutMemoryReturnsItsError)
{
    TempDir dir;
    const std::string path = dir.file("Dazizi");
    {
        CODE4 c4;
        DATA4* d = d4create(&c4, path.c_str(), logFields(), kTags);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < 40; ++i) {
            d4appendStart(d);
            d4blank(d);
            f4assign(d4field(d, "callSign"), ("VK" + std::to_string(i) + "AB").c_str());
            f4assign(d4field(d, "zDate"), "20260101");
            ASSERT_EQ(d4append(d), r4success);
        }
        ASSERT_EQ(d4close(d), r4success);
    }

    ErrorCapture errors;
    long failed = 0;
    for (long n = 1;; ++n) {
        CODE4 c4;
        DATA4* d = nullptr;
        if (!WithAllocationFailing(n, [&] { d = d4open(&c4, path.c_str()); }))
            break;
        ++failed;
        if (d) {
            // An allocation the layer can do without (a cache) failed.
            EXPECT_EQ(d4recCount(d), 40) << "allocation " << n;
            d4close(d);
            continue;
        }
        EXPECT_EQ(c4.errorCode, e4memory) << "allocation " << n << ": " << c4.errorText;
        EXPECT_TRUE(c4.open.empty()) << "allocation " << n;
    }
    EXPECT_GT(failed, 5);
    {
        CODE4 c4;
        DATA4* d = d4open(&c4, path.c_str());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d4recCount(d), 40);
        d4tagSelect(d, d4tag(d, "Call"));
        EXPECT_EQ(d4seek(d, "VK7AB"), r4success);
        d4close(d);
    }

    failed = 0;
    const std::string made = dir.file("Made");
    for (long n = 1;; ++n) {
        CODE4 c4;
        DATA4* d = nullptr;
        if (!WithAllocationFailing(n, [&] { d = d4create(&c4, made.c_str(), logFields(), kTags); }))
            break;
        ++failed;
        if (d) {
            d4close(d);
        } else {
            EXPECT_EQ(c4.errorCode, e4memory) << "allocation " << n << ": " << c4.errorText;
            EXPECT_TRUE(c4.open.empty()) << "allocation " << n;
        }
        // Made whole or not at all: the next create finds the name free.
        if (d) {
            EXPECT_FALSE(file4::findIgnoreCase(made + ".dbf").empty()) << "allocation " << n;
            EXPECT_FALSE(file4::findIgnoreCase(made + ".mdx").empty()) << "allocation " << n;
        } else {
            EXPECT_TRUE(file4::findIgnoreCase(made + ".dbf").empty()) << "allocation " << n;
            EXPECT_TRUE(file4::findIgnoreCase(made + ".mdx").empty()) << "allocation " << n;
        }
        for (const char* ext : {".dbf", ".mdx"})
            if (!file4::findIgnoreCase(made + ext).empty())
                file4::remove(file4::findIgnoreCase(made + ext));
    }
    EXPECT_GT(failed, 5);
}
