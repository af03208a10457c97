// libFuzzer target for the sources of the DXCC prefix table: the input is
// "prefix.lst", "Prefix1.txt" and "Prefix2.txt", then the calls to look up,
// the four parts separated by form feeds. The sources are read by a reader
// without a table (every line parsed and every mask expanded, nothing
// stored); then, unless the sources hold many expansion marks (each stored
// prefix costs a table insert, and a run must stay quick), the table is
// rebuilt from them and each of up to three calls is looked up, and parsed
// when it holds a "/" (the parser asks the table whether the part before it
// is a prefix), else asked for as a prefix.
#include <algorithm>
#include <cstdint>
#include <string>

#include "reftext.h"
#include "store/arcall.h"
#include "store/dxccdb.h"
#include "store/reftable.h"

namespace {

size_t Marks(const std::string& text, const char* marks)
{
    size_t n = 0;
    for (const char* m = marks; *m; ++m)
        n += size_t(std::count(text.begin(), text.end(), *m));
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnterHomeFolder();
    // Made while the folder holds no sources: a reader without a table.
    static DXCCDB parser(false);
    const std::vector<std::string> parts = fuzz::Parts(data, size, "\f", 4);
    fuzz::WriteFile("prefix.lst", parts[0]);
    fuzz::WriteFile("Prefix1.txt", parts[1]);
    fuzz::WriteFile("Prefix2.txt", parts[2]);
    size_t sink = parser.ReadPrefixList("prefix.lst") + parser.ReadPrefixText("Prefix1.txt") +
                  parser.ReadPrefixText("Prefix2.txt");
    if (parser.IsReady())
        std::abort();
    if (Marks(parts[0], "[#@-") > 6 || Marks(parts[1] + parts[2], "-_") > 6)
        return 0;

    reftable::RemoveTable("DXCC");
    DXCCDB db(true);
    sink += db.IsReady();
    for (const wxString& call : fuzz::Lines(parts[3], 3)) {
        sink += db.LookupCountry(call, 1).length();
        if (call.Contains("/"))
            sink += arCall(call).GetBaseSign().length();
        else
            sink += db.HasPrefix(call);
    }
    return sink > (size_t(1) << 40);
}
