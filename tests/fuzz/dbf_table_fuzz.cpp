// libFuzzer target for a .DBF table read from outside: the input is the whole
// file. The table is opened (record order, no index), every record is visited
// forward and backward and every field read in each of its forms, records are
// reached by number, then one record is appended and the table opened again.
// A table the layer accepts must keep its own count: the reopened table holds
// exactly one record more, and that record reads back as written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/dbase/dbase.h"

namespace {

unsigned long Sink = 0;   // what was read, so that nothing is left unread

unsigned long U(long v)
{
    return static_cast<unsigned long>(v);
}

void ReadFields(DATA4* d)
{
    const int n = d4numFields(d);
    for (int j = 1; j <= n; ++j) {
        FIELD4* f = d4fieldJ(d, j);
        const char* s = f4str(f);
        if (!s || std::strlen(s) > f4len(f))
            std::abort();
        Sink += U(f4char(f)) + U(f4long(f)) + U(f4int(f)) + U(f4double(f) != 0.0) + U(f4decimals(f));
        if (f4type(f) == 'D')
            Sink += U(date4long(s)) + U(date4dow(s)) + date4format(s, "CCYY-MM-DD").size();
        Sink += U(f4ptr(f)[0]);
    }
    Sink += U(d4deleted(d));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string base = fuzz::ScratchDir() + "/T";
    static const Error4Sink quiet = error4SetSink([](const Error4Report&) {});
    (void)quiet;
    fuzz::WriteFile(base + ".DBF", data, size);

    CODE4 c4;
    c4.autoOpen = 0;
    DATA4* d = d4open(&c4, base.c_str());
    if (!d)
        return 0;
    const long count = d4recCount(d);
    if (count < 0)
        std::abort();

    long seen = 0;
    for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1)) {
        if (++seen > count)
            std::abort();   // more records than the count
        ReadFields(d);
    }
    for (int rc = d4bottom(d); rc == r4success && !d4bof(d) && seen > 0; rc = d4skip(d, -1)) {
        if (--seen < 0)
            std::abort();
        ReadFields(d);
        if (d4recNo(d) <= 1)
            break;
    }
    for (long r : {1L, count / 2, count, count + 1, -1L, 0L})
        if (d4go(d, r) == r4success)
            ReadFields(d);

    // One append; the record written must come back as it was built.
    d4appendStart(d);
    d4blank(d);
    if (d4numFields(d) > 0)
        f4assignChar(d4fieldJ(d, 1), 'X');
    const std::string written(d4record(d), size_t(d4recWidth(d)));
    const bool appended = d4append(d) == r4success;
    const bool closed = d4close(d) == r4success;
    if (!appended || !closed)
        return 0;
    d = d4open(&c4, base.c_str());
    if (!d || d4recCount(d) != count + 1 || d4go(d, count + 1) != r4success ||
        std::memcmp(d4record(d), written.data(), written.size()) != 0)
        std::abort();
    d4close(d);
    return 0;
}
