// libFuzzer target for the sources of the DXCC prefix table: the input is
// "prefix.lst", "Prefix1.txt" and "Prefix2.txt", then the calls to look up,
// the four parts separated by form feeds. Sources that would store thousands
// of prefixes (each costs a table insert, and a run must stay quick) are read
// by a reader without a table (every line parsed and every mask expanded,
// nothing stored); from any others the table is rebuilt and each of up to
// three calls is looked up, and parsed when it holds a "/" (the parser asks
// the table whether the part before it is a prefix), else asked for as a
// prefix.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "reftext.h"
#include "store/arcall.h"
#include "store/dxccdb.h"

namespace {

// A generous count of the prefixes the sources' items stand for: per item
// (between commas), each "#" ten, each "@" 26, each "-" the distance of its
// neighbours, each bracket group its length; the items' counts added up.
double StoredPrefixes(const std::string& text)
{
    double total = 0, item = 1;
    size_t group = 0;
    bool inGroup = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ',' || c == '\n' || c == '|' || c == ':') {
            total += item;
            item = 1;
        } else if (c == '#') {
            item *= 10;
        } else if (c == '@') {
            item *= 26;
        } else if (c == '-' && i > 0 && i + 1 < text.size()) {
            const int a = static_cast<unsigned char>(text[i - 1]), b = static_cast<unsigned char>(text[i + 1]);
            item *= std::max(1, b > a ? b - a : a - b);
        } else if (c == '[') {
            inGroup = true;
            group = 0;
        } else if (c == ']' && inGroup) {
            inGroup = false;
            item *= double(std::max<size_t>(1, group));
        } else if (inGroup) {
            ++group;
        }
    }
    return total + item;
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
    size_t sink = 0;
    if (StoredPrefixes(parts[0] + "\n" + parts[1] + "\n" + parts[2]) > 2000) {
        // Too many for the table: the reader without one takes them (the
        // rebuild below reads a smaller input the same way, storing it).
        sink += parser.ReadPrefixList("prefix.lst") + parser.ReadPrefixText("Prefix1.txt") +
                parser.ReadPrefixText("Prefix2.txt");
        if (parser.IsReady())
            std::abort();
        return 0;
    }

    // Without its table file the table is rebuilt (the rebuild removes the
    // rest of the old tables itself).
    std::remove("DXCC.DBF");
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
