// cty2prefix: converts a country file in the cty.dat format into the
// program's "prefix.lst" (one "|"-separated line per entity and zone group;
// what the conversion does and why: ctyconvert/ctyconvert.h).
//
//   cty2prefix [cty.dat [prefix.lst]]
//
// Defaults: /usr/share/hamradio-files/cty.dat and "prefix.lst" in the current
// folder. Rerun it on a newer country file to refresh the country data; the
// program rebuilds its DXCC table when "prefix.lst" is newer than the table.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "ctyconvert/ctyconvert.h"

int main(int argc, char** argv)
{
    std::string src = argc > 1 ? argv[1] : "/usr/share/hamradio-files/cty.dat";
    std::string dst = argc > 2 ? argv[2] : "prefix.lst";
    if (argc > 3 || (argc > 1 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::cerr << "usage: cty2prefix [cty.dat [prefix.lst]]\n";
        return 1;
    }

    std::ifstream in(src, std::ios::binary);
    std::string text;
    char buf[65536];
    while (in && (in.read(buf, sizeof buf) || in.gcount() > 0))
        text.append(buf, size_t(in.gcount()));
    if (!in.is_open() || in.bad()) {
        std::cerr << "cty2prefix: cannot read the country file " << src << "\n";
        return 1;
    }
    const CtyConversion c = ConvertCty(text, src);
    if (c.entities == 0) {
        std::cerr << "cty2prefix: " << src << " holds no entity in the cty.dat format\n";
        return 1;
    }

    std::string tmp = dst + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::cerr << "cty2prefix: cannot write " << tmp << "\n";
            return 2;
        }
        out << c.text;
        out.flush();
        if (!out) {
            std::cerr << "cty2prefix: writing " << tmp << " failed\n";
            std::remove(tmp.c_str());
            return 2;
        }
        std::cout << "cty2prefix: " << c.entities << " entities, " << c.lines << " lines, " << c.prefixes
                  << " prefixes and " << c.exactCalls << " exact calls written to " << dst << " (" << c.redundant
                  << " implied by shorter prefixes, " << c.skipped << " not storable)\n";
    }
    if (std::rename(tmp.c_str(), dst.c_str()) != 0) {
        std::cerr << "cty2prefix: cannot replace " << dst << "\n";
        std::remove(tmp.c_str());
        return 2;
    }
    return 0;
}
