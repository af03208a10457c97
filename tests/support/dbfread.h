#pragma once
// A table's live records as the independent dBASE reader dbfread reads them
// (tests/tools/dbf_dump.py under Debian's Python): the frame tests compare the
// log and its mirror through it.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/testutil.h"

namespace dbfread {

// The live records of a table as dbfread reads them: field name to stored text.
inline std::vector<std::map<std::string, std::string>> ReadWithDbfread(const std::string& path)
{
    int exitCode = -1;
    const std::string out = testutil::run("PYTHONIOENCODING=cp1252 /usr/bin/python3 " + testutil::sourceDir() +
                                              "/tests/tools/dbf_dump.py '" + path + "' 2>&1",
                                          &exitCode);
    EXPECT_EQ(0, exitCode) << out;
    std::vector<std::map<std::string, std::string>> recs;
    size_t at = 0;
    while (at < out.size()) {
        size_t nl = out.find('\n', at);
        if (nl == std::string::npos)
            nl = out.size();
        const std::string line = out.substr(at, nl - at);
        at = nl + 1;
        std::vector<std::string> t;
        for (size_t from = 0;;) {
            const size_t tab = line.find('\t', from);
            t.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        if (t.size() < 4 || t[0] != "raw")
            continue;
        const size_t n = size_t(std::stoul(t[1]));
        if (recs.size() < n)
            recs.resize(n);
        std::string text = t[3];
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        recs[n - 1][t[2]] = text;
    }
    return recs;
}

}  // namespace dbfread
