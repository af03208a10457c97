// libFuzzer target for a production index (.MDX) read from outside: the input
// is the index of a fixed 25-record log-shaped table (the peer library's
// fixture table). The table is opened with its index; every tag is walked
// both ways and sought, the index checked against the records, then a record
// is appended and deleted through the index, and the table opened again and
// its tags walked.
// A walk longer than the index file has bytes would never end in the program
// (a loop in the index followed for ever): that is a fault too.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/dbase/dbase.h"

namespace {

unsigned long Sink = 0;   // what was read, so that nothing is left unread

unsigned long U(long v)
{
    return static_cast<unsigned long>(v);
}

// Walks every tag from its first entry to its last; with `thorough` also
// from the last to the first, and seeks keys of several kinds.
void WalkTags(DATA4* d, long limit, bool thorough)
{
    for (TAG4* t = d4tagNext(d, nullptr); t; t = d4tagNext(d, t)) {
        d4tagSelect(d, t);
        Sink += std::string(t4alias(t)).size() + std::string(t4expr(t)).size() +
                std::string(t4filter(t)).size() + U(t4descending(t));
        long steps = 0;
        for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
            if (++steps > limit)
                std::abort();
        if (!thorough)
            continue;
        steps = 0;
        for (int rc = d4bottom(d); rc == r4success && !d4bof(d); rc = d4skip(d, -1))
            if (++steps > limit)
                std::abort();
        for (const char* key : {"", "VK", "\x7f\xff"})
            Sink += U(d4seek(d, key)) + U(d4recNo(d));
        Sink += U(d4seekDouble(d, 2459000.0));
        if (d4top(d) == r4success)
            Sink += U(d4skip(d, 3)) + U(d4skip(d, -2));
    }
    d4tagSelect(d, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string table =
        fuzz::ReadFile(std::string(TESK_FIXTURES_DIR) + "/peer-mdx/PEERLOG.DBF");
    static const std::string base = fuzz::ScratchDir() + "/PEERLOG";
    static const Error4Sink quiet = error4SetSink([](const Error4Report&) {});
    (void)quiet;
    if (table.empty())
        std::abort();
    fuzz::WriteFile(base + ".DBF", table);
    fuzz::WriteFile(base + ".MDX", data, size);
    const long limit = long(size) + 64;

    CODE4 c4;
    DATA4* d = d4open(&c4, base.c_str());
    if (!d)
        return 0;
    WalkTags(d, limit, true);
    Sink += U(d4check(d));

    // A contact saved and taken back through whatever index was accepted.
    d4appendStart(d);
    d4blank(d);
    f4assign(d4field(d, "callSign"), "VK3FUZ");
    f4assign(d4field(d, "zDate"), "20260101");
    f4assign(d4field(d, "Band"), " 20 m ");
    if (d4append(d) == r4success) {
        d4delete(d);
        Sink += U(d4flush(d));
    }
    d4close(d);

    d = d4open(&c4, base.c_str());
    if (d) {
        WalkTags(d, limit + 64, false);
        d4close(d);
    }
    return 0;
}
