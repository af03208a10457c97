// libFuzzer target for the exact calls of "prefix.lst" (field 13 of a line),
// the source of the exact-call table "DXCALLS": the input is the file, then
// the calls to look up after a form feed. Each line's alias list (field 14
// on) is dropped before the file is written, so that every input is rebuilt
// quickly (the prefix source target covers the aliases). The tables are
// rebuilt from the file; then each of up to three typed calls is looked up
// and parsed, and each of up to four of the file's exact calls looked up.
// A listed exact call is never a prefix for the parser: asked for as a
// prefix, it is found only when the file also names it as a main prefix.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "reftext.h"
#include "store/arcall.h"
#include "store/dxccdb.h"
#include "store/reftable.h"

namespace {

// The line cut before its 13th "|", so it has no alias list (field 14).
std::string WithoutAliases(const std::string& line)
{
    size_t at = 0;
    for (int bars = 0; at < line.size(); ++at)
        if (line[at] == '|' && ++bars == 13)
            return line.substr(0, at);
    return line;
}

// A text as the prefix key stores it: its first eight characters as table
// bytes, trailing blanks dropped.
std::string KeyOf(const wxString& text)
{
    std::string k = reftable::ToTableBytes(text.substr(0, 8));
    while (!k.empty() && k.back() == ' ')
        k.pop_back();
    return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnterHomeFolder();
    const std::vector<std::string> parts = fuzz::Parts(data, size, "\f", 2);
    std::string file;
    std::vector<wxString> exact;
    std::set<std::string> mainPrefixes;
    bool patterns = false;   // a "#" or "[" form stands for other texts
    size_t start = 0;
    while (start <= parts[0].size()) {
        size_t end = parts[0].find('\n', start);
        if (end == std::string::npos)
            end = parts[0].size();
        const std::string line = WithoutAliases(parts[0].substr(start, end - start));
        file += line + "\n";
        const std::vector<wxString> f = reftable::Split(TextFromFileBytes(line), '|');
        // The main prefix (field 5, or 6 when the reader drops a leading
        // character that is a "|"), cut at a "/" as the reader stores it.
        for (size_t i = 0; i < f.size() && i < 6; ++i) {
            mainPrefixes.insert(KeyOf(f[i].BeforeFirst('/').Upper()));
            patterns = patterns || f[i].Contains("#") || f[i].Contains("[");
        }
        if (f.size() > 12)
            for (wxString call : reftable::Split(f[12], ','))
                if (exact.size() < 4 && !call.Trim(true).Trim(false).empty())
                    exact.push_back(call.Upper());
        start = end + 1;
    }
    fuzz::WriteFile("prefix.lst", file);
    static const bool otherSources = [] {
        fuzz::WriteFile("Prefix1.txt", std::string());
        fuzz::WriteFile("Prefix2.txt", std::string());
        return true;
    }();
    (void)otherSources;
    // Without its table file the table is rebuilt (the rebuild removes the
    // rest of the old tables itself).
    std::remove("DXCC.DBF");

    DXCCDB db(true);
    size_t sink = db.IsReady();
    for (const wxString& call : fuzz::Lines(parts[1], 3)) {
        sink += db.LookupCountry(call, 1).length();
        sink += arCall(call).GetBaseSign().length();
    }
    for (const wxString& call : exact)
        sink += db.LookupCountry(call, -1).length();
    if (!patterns)
        for (const wxString& call : exact)
            if (call.length() <= 8 && !mainPrefixes.count(KeyOf(call)) && db.HasPrefix(call))
                std::abort();
    return sink > (size_t(1) << 40);
}
