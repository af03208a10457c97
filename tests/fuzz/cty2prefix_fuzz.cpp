// libFuzzer target for the country-file converter (tools/cty2prefix): the
// input is a country file in the cty.dat format, converted to the text of
// "prefix.lst".
//
// The text is three comment lines, then one line per entity and zone group
// with the fourteen fields the program's reader takes: "01", two whole
// numbers, then a name, main prefix and continent the reader does not pass
// over (each not empty). Every prefix is letters and digits, at most eight,
// every exact call letters, digits and "/", at most sixteen; none of either
// is written twice, and each is one the country file names. A main prefix is
// one of its line's prefixes or a bracketed name. The counts the converter
// reports are those of the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ctyconvert/ctyconvert.h"

namespace {

void Check(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "cty2prefix_fuzz: check at line %d failed\n", line);
        std::abort();
    }
}
#define Require(ok) Check((ok), __LINE__)

std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return out;
        start = at + 1;
    }
}

bool Only(const std::string& s, size_t most, bool slash)
{
    if (s.empty() || s.size() > most)
        return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (slash && c == '/')))
            return false;
    return true;
}

bool WholeNumber(const std::string& s)
{
    size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    if (i >= s.size())
        return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

bool Blank(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// The reader takes the continents up to the first empty one (";" is ","
// too): a line must give it one.
bool FirstContinent(const std::string& s)
{
    return !Blank(s.substr(0, s.find_first_of(",;")));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string cty(reinterpret_cast<const char*>(data), size);
    const CtyConversion c = ConvertCty(cty, "cty.dat");

    std::vector<std::string> lines = Split(c.text, '\n');
    Require(lines.size() >= 4 && lines.back().empty());
    lines.pop_back();
    for (size_t i = 0; i < 3; ++i)
        Require(lines[i].compare(0, 2, "# ") == 0);
    Require(c.lines == lines.size() - 3);
    Require(c.entities > 0 || c.lines == 0);

    std::set<std::string> prefixes, calls;
    size_t prefixCount = 0, callCount = 0;
    for (size_t i = 3; i < lines.size(); ++i) {
        const std::vector<std::string> f = Split(lines[i], '|');
        Require(f.size() == 14 && f[0] == "01" && WholeNumber(f[1]) && WholeNumber(f[2]));
        Require(!Blank(f[3]) && !Blank(f[4]) && FirstContinent(f[7]));
        for (const std::string& call : Split(f[12], ',')) {
            if (call.empty() && f[12].empty())
                continue;
            Require(Only(call, 16, true) && calls.insert(call).second);
            Require(cty.find("=" + call) != std::string::npos);
            ++callCount;
        }
        std::vector<std::string> line;
        if (!f[13].empty())
            line = Split(f[13], ',');
        const bool bracketed = f[4].size() >= 2 && f[4].front() == '[' && f[4].back() == ']';
        if (!bracketed)
            line.push_back(f[4]);
        for (const std::string& p : line) {
            Require(Only(p, 8, false) && prefixes.insert(p).second);
            Require(cty.find(p) != std::string::npos);
            ++prefixCount;
        }
        Require(!line.empty() || !f[12].empty());
    }
    Require(prefixCount == c.prefixes && callCount == c.exactCalls);
    return 0;
}
