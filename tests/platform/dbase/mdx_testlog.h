#pragma once
// Shared by the index tests: the log record layout with its twelve tags,
// record images built from field values, a reference model of tag order, and
// walks through a TAG4.
#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/dbase/index.h"

namespace mdxtest {

struct FieldDef {
    const char* name;
    char type;
    int len;
};

inline const std::vector<FieldDef>& logFieldDefs()
{
    static const std::vector<FieldDef> defs = {
        {"K", 'C', 1},        {"zDate", 'D', 8},    {"zTime", 'C', 9},    {"Mode", 'C', 3},
        {"Band", 'C', 6},     {"IBand", 'C', 6},    {"Freq", 'N', 10},    {"callSign", 'C', 12},
        {"baseSign", 'C', 12}, {"Status", 'C', 1},  {"rptSent", 'C', 3},  {"nmbSent", 'C', 6},
        {"rptRcvd", 'C', 3},  {"nmbRcvd", 'C', 6},  {"Country", 'C', 30}, {"Contnt", 'C', 10},
        {"Multpl", 'C', 1},   {"Points", 'N', 6},   {"Bonus", 'N', 3},    {"nPref", 'C', 12},
        {"nCtry", 'C', 1},    {"Name", 'C', 30},    {"Seq", 'N', 10},
    };
    return defs;
}

inline std::vector<dbase::FieldLayout> layoutOf(const std::vector<FieldDef>& defs, int* width = nullptr)
{
    std::vector<dbase::FieldLayout> out;
    int off = 1;
    for (const auto& d : defs) {
        out.push_back({d.name, d.type, off, d.len, 0});
        off += d.len;
    }
    if (width)
        *width = off;
    return out;
}

inline const TAG4INFO* logTags()
{
    static const TAG4INFO tags[] = {
        {"Time", "DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
        {"cSignT", "callSign+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
        {"cSignBT", "callSign+Band+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
        {"BandC", "Band+baseSign+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
        {"nPref", "nPref+Band+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
        {"Country", "Country+Band+nCtry", ".NOT. DELETED()", 0, 0},
        {"BandT", "Band+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
        {"RBandT", "Band+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, r4descending},
        {"bSignT", "baseSign+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
        {"bSignBT", "baseSign+IBand+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
        {"IBandT", "IBand+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
        {"RIBandT", "IBand+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, r4descending},
        {nullptr, nullptr, nullptr, 0, 0},
    };
    return tags;
}

// A table held in memory: record images, 1-based.
struct MemTable {
    std::vector<dbase::FieldLayout> fields;
    int width = 0;
    std::vector<std::string> recs{std::string()};   // recs[0] unused

    explicit MemTable(const std::vector<FieldDef>& defs) { fields = layoutOf(defs, &width); }
    long count() const { return long(recs.size()) - 1; }
    std::string blank() const { return std::string(size_t(width), ' '); }
    void set(std::string& rec, const char* name, const std::string& value) const
    {
        for (const auto& f : fields)
            if (f.name == name) {
                std::string v = value.substr(0, size_t(f.len));
                if (f.type == 'N')
                    v = std::string(size_t(f.len) - v.size(), ' ') + v;
                else
                    v += std::string(size_t(f.len) - v.size(), ' ');
                rec.replace(size_t(f.offset), size_t(f.len), v);
                return;
            }
        throw std::runtime_error(std::string("no field ") + name);
    }
    std::function<bool(long, char*)> reader() const
    {
        return [this](long r, char* buf) {
            if (r < 1 || r > count())
                return false;
            std::memcpy(buf, recs[size_t(r)].data(), recs[size_t(r)].size());
            return true;
        };
    }
};

// A random log contact; few distinct values in Band / Country so that keys repeat a lot.
inline std::string randomContact(const MemTable& t, std::mt19937& rng, int seq)
{
    static const char* bands[] = {"160 m ", " 80 m ", " 40 m ", " 20 m ", " 15 m ", "  2 m "};
    static const char* mhz[] = {"     2", "     4", "     7", "    14", "    21", "   144"};
    static const char* countries[] = {"", "", "", "Australia", "New Zealand", "Japan", "Germany"};
    static const char* calls[] = {"VK2ABC", "VK3XYZ", "ZL1AA", "JA1NUT", "DL1ABC", "VK4QQ",
                                  "W1AW", "VK2ABC/P", "ZL2BB", "VK7ZZ"};
    std::string r = t.blank();
    int b = int(rng() % 6);
    int day = 17 + int(rng() % 2);
    char date[9], time[10];
    std::snprintf(date, sizeof date, "202408%02d", day);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d ", int(rng() % 24), int(rng() % 60), int(rng() % 12) * 5);
    const char* call = calls[rng() % 10];
    t.set(r, "zDate", date);
    t.set(r, "zTime", time);
    t.set(r, "Mode", rng() % 2 ? "CW " : "SSB");
    t.set(r, "Band", bands[b]);
    t.set(r, "IBand", mhz[b]);
    t.set(r, "callSign", call);
    t.set(r, "baseSign", std::string(call).substr(0, std::string(call).find('/')));
    t.set(r, "Country", countries[rng() % 7]);
    t.set(r, "nPref", std::string(call).substr(0, 3));
    t.set(r, "nCtry", rng() % 3 ? " " : "Y");
    t.set(r, "Seq", std::to_string(seq));
    return r;
}

// Expected record order of a tag: filter, then key in tag order, ties by record number.
inline std::vector<long> modelOrder(TAG4* tag, const MemTable& t)
{
    std::vector<std::pair<std::string, long>> e;
    for (long r = 1; r <= t.count(); ++r)
        if (tag->includes(t.recs[size_t(r)].data()))
            e.emplace_back(tag->keyOf(t.recs[size_t(r)].data()), r);
    bool desc = tag->descending();
    char type = tag->keyType();
    std::stable_sort(e.begin(), e.end(), [&](const auto& a, const auto& b) {
        int c;
        if (type == 'D') {
            double x, y;
            std::memcpy(&x, a.first.data(), 8);
            std::memcpy(&y, b.first.data(), 8);
            c = x < y ? -1 : x > y;
        } else {
            c = a.first.compare(b.first);
            c = c < 0 ? -1 : c > 0;
        }
        if (desc)
            c = -c;
        return c != 0 ? c < 0 : a.second < b.second;
    });
    std::vector<long> out;
    for (auto& p : e)
        out.push_back(p.second);
    return out;
}

// Walks a tag from first to last (or last to first) as the table does: each
// step asks for the entry after the current record's key.
inline std::vector<long> walk(TAG4* tag, const MemTable& t, bool backwards = false)
{
    std::vector<long> out;
    dbase::TagPos p = backwards ? tag->last() : tag->first();
    while (p.code == r4success && p.recNo >= 1 && p.recNo <= t.count() && out.size() <= size_t(t.count())) {
        out.push_back(p.recNo);
        std::string key = tag->keyOf(t.recs[size_t(p.recNo)].data());
        p = backwards ? tag->prev(key, p.recNo) : tag->next(key, p.recNo);
    }
    return out;
}

}  // namespace mdxtest
