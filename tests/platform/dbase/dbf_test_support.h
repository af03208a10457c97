#pragma once
// Shared by the dbf_*_test.cpp files: the log record's field list
// and a reader of tests/tools/dbf_dump.py's output (python3-dbfread).
#include <map>
#include <string>
#include <vector>

#include "platform/dbase/dbase.h"
#include "support/testutil.h"

namespace dbftest {

// The 23 fields of LogRecord: 190-byte records.
inline const FIELD4INFO* logFields()
{
    static const FIELD4INFO f[] = {
        {"K", 'C', 1, 0, 0},         {"zDate", 'D', 8, 0, 0},    {"zTime", 'C', 9, 0, 0},
        {"Mode", 'C', 3, 0, 0},      {"Band", 'C', 6, 0, 0},     {"IBand", 'C', 6, 0, 0},
        {"Freq", 'N', 10, 0, 0},     {"callSign", 'C', 12, 0, 0}, {"baseSign", 'C', 12, 0, 0},
        {"Status", 'C', 1, 0, 0},    {"rptSent", 'C', 3, 0, 0},  {"nmbSent", 'C', 6, 0, 0},
        {"rptRcvd", 'C', 3, 0, 0},   {"nmbRcvd", 'C', 6, 0, 0},  {"Country", 'C', 30, 0, 0},
        {"Contnt", 'C', 10, 0, 0},   {"Multpl", 'C', 1, 0, 0},   {"Points", 'N', 6, 0, 0},
        {"Bonus", 'N', 3, 0, 0},     {"nPref", 'C', 12, 0, 0},   {"nCtry", 'C', 1, 0, 0},
        {"Name", 'C', 30, 0, 0},     {"Seq", 'N', 10, 0, 0},     {nullptr, 0, 0, 0, 0},
    };
    return f;
}

struct Dump {
    int exitCode = -1;
    std::vector<std::string> header;                  // version, headerlen, recordlen, numrecords, date, ldid
    std::vector<std::vector<std::string>> fields;     // name, type, length, decimals
    // raw[n][name]: stored text of live record n (1-based), likewise deleted and value.
    std::map<int, std::map<std::string, std::string>> raw, deleted, value;
    std::string output;
};

inline std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\t') {
            out.push_back(cur);
            cur.clear();
        } else if (c == '\\' && i + 1 < line.size()) {
            char e = line[++i];
            cur += e == 't' ? '\t' : e == 'n' ? '\n' : e;
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Reads a table through dbfread; texts come back as Windows-1252 bytes.
inline Dump dumpWithDbfread(const std::string& path)
{
    Dump d;
    d.output = testutil::run("PYTHONIOENCODING=cp1252 /usr/bin/python3 " + testutil::sourceDir() +
                                 "/tests/tools/dbf_dump.py '" + path + "' 2>&1",
                             &d.exitCode);
    size_t at = 0;
    while (at < d.output.size()) {
        size_t nl = d.output.find('\n', at);
        if (nl == std::string::npos)
            nl = d.output.size();
        std::vector<std::string> t = splitTabs(d.output.substr(at, nl - at));
        at = nl + 1;
        if (t[0] == "header")
            d.header.assign(t.begin() + 1, t.end());
        else if (t[0] == "field")
            d.fields.emplace_back(t.begin() + 1, t.end());
        else if (t.size() == 4 && (t[0] == "raw" || t[0] == "deleted" || t[0] == "value"))
            (t[0] == "raw" ? d.raw : t[0] == "deleted" ? d.deleted : d.value)[std::stoi(t[1])][t[2]] = t[3];
    }
    return d;
}

// The number of live records dbfread reads from the file (-1 when it fails;
// its output then in *output).
inline long countWithDbfread(const std::string& path, std::string* output)
{
    int exitCode = 0;
    *output = testutil::run("PYTHONIOENCODING=cp1252 /usr/bin/python3 " + testutil::sourceDir() +
                                "/tests/tools/dbf_dump.py '" + path + "' --count 2>&1",
                            &exitCode);
    if (exitCode != 0 || output->compare(0, 6, "count\t") != 0)
        return -1;
    return std::stol(output->substr(6));
}

}  // namespace dbftest
