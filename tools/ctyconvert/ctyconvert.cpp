// The conversion of a country file's text into the text of "prefix.lst"
// (see ctyconvert.h for what it does and why).
#include "ctyconvert/ctyconvert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "store/arcall.h"

namespace {

struct Entity {
    std::string name, cq, itu, cont, utc, primary;
    double lat = 0, lonWest = 0;
    bool waeOnly = false;
    std::vector<std::string> aliases;   // raw alias tokens
};

struct Group {
    size_t entity;        // index of the DXCC entity whose name is stored
    std::string cq, itu, cont;
    double lat, lonWest;
    std::string utc;
    std::vector<std::string> prefixes;
    std::vector<std::string> calls;   // exact calls
};

std::string Trim(const std::string& s)
{
    // The white space the program's reader trims too.
    size_t b = s.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t\r\n\v\f");
    return s.substr(b, e - b + 1);
}

// A text that fits a field of the program's list, whose fields "|" separates.
bool FitsField(const std::string& s)
{
    return s.find('|') == std::string::npos;
}

// A continent list the program's reader takes: its first item (before "," or
// ";") is not blank; without one the reader passes the whole line over.
bool ReadableContinent(const std::string& s)
{
    return !Trim(s.substr(0, s.find_first_of(",;"))).empty();
}

std::string NoLeadingZeros(const std::string& zone)
{
    std::string z = Trim(zone);
    size_t i = 0;
    while (i + 1 < z.size() && z[i] == '0')
        ++i;
    return z.substr(i);
}

void ReadCty(const std::string& text, std::vector<Entity>* out, std::string* version)
{
    std::istringstream in(text);
    std::string line;
    Entity* cur = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] != ' ' && line[0] != '\t') {
            std::vector<std::string> f;
            std::stringstream ss(line);
            std::string part;
            while (std::getline(ss, part, ':'))
                f.push_back(Trim(part));
            if (f.size() < 8)
                continue;
            // An entity whose line the program could not read back (no name,
            // no continent, a "|" in a field) is not taken, nor its aliases.
            bool writable = !f[0].empty() && ReadableContinent(f[3]);
            for (size_t i = 0; i < 8; ++i)
                writable = writable && FitsField(f[i]);
            if (!writable) {
                cur = nullptr;
                continue;
            }
            out->push_back(Entity());
            cur = &out->back();
            cur->name = f[0];
            cur->cq = NoLeadingZeros(f[1]);
            cur->itu = NoLeadingZeros(f[2]);
            cur->cont = f[3];
            cur->lat = std::atof(f[4].c_str());
            cur->lonWest = std::atof(f[5].c_str());
            cur->utc = f[6];
            cur->primary = f[7];
            if (!cur->primary.empty() && cur->primary[0] == '*') {
                cur->waeOnly = true;
                cur->primary.erase(0, 1);
            }
            continue;
        }
        if (!cur)
            continue;
        std::string t = Trim(line);
        bool last = !t.empty() && t.back() == ';';
        if (last)
            t.pop_back();
        std::stringstream ss(t);
        std::string tok;
        while (std::getline(ss, tok, ',')) {
            tok = Trim(tok);
            if (tok.empty())
                continue;
            if (tok.rfind("=VER", 0) == 0 && tok.size() == 12)
                *version = tok.substr(4);
            cur->aliases.push_back(tok);
        }
        if (last)
            cur = nullptr;
    }
}

// Splits an alias token into its call or prefix and its overrides.
struct Alias {
    std::string text;
    bool exact = false;
    std::string cq, itu, cont;
};

Alias ParseAlias(const std::string& tok)
{
    Alias a;
    size_t i = 0;
    if (!tok.empty() && tok[0] == '=') {
        a.exact = true;
        i = 1;
    }
    while (i < tok.size() && std::string("([<{~").find(tok[i]) == std::string::npos)
        a.text += tok[i++];
    while (i < tok.size()) {
        char open = tok[i];
        char close = open == '(' ? ')' : open == '[' ? ']' : open == '<' ? '>' : open == '{' ? '}' : '~';
        size_t end = tok.find(close, i + 1);
        if (end == std::string::npos)
            break;
        std::string v = tok.substr(i + 1, end - i - 1);
        if (open == '(')
            a.cq = NoLeadingZeros(v);
        else if (open == '[')
            a.itu = NoLeadingZeros(v);
        else if (open == '{')
            a.cont = v;
        i = end + 1;
    }
    return a;
}

constexpr size_t kPrefixWidth = 8;    // the prefix field of the program's table
constexpr size_t kCallWidth = 16;     // the field of its exact-call table

// A prefix of letters and digits that fits the prefix field, or an exact call
// of letters, digits and "/" that fits the exact-call field, with zones and a
// continent its line can carry.
bool Storable(const Alias& a)
{
    if (a.text.empty() || a.text.size() > (a.exact ? kCallWidth : kPrefixWidth) || a.text == "VERSION")
        return false;
    if (!FitsField(a.cq) || !FitsField(a.itu) || !FitsField(a.cont) || (!a.cont.empty() && !ReadableContinent(a.cont)))
        return false;
    for (char c : a.text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (a.exact && c == '/')))
            return false;
    return true;
}

int Pos180(double degrees)
{
    return int(std::lround(degrees * 180.0));
}

}  // namespace

CtyConversion ConvertCty(const std::string& ctyText, const std::string& source)
{
    CtyConversion r;
    std::vector<Entity> entities;
    ReadCty(ctyText, &entities, &r.version);
    r.entities = entities.size();

    // Groups by (entity, zones, continent); a prefix belongs to the first group naming it.
    std::vector<Group> groups;
    std::map<std::string, size_t> groupKey;
    // A new group takes the position of the entity whose alias made it.
    auto groupFor = [&](size_t stored, const Entity& e, const Alias& a, const Entity& from) {
        std::string cq = a.cq.empty() ? e.cq : a.cq;
        std::string itu = a.itu.empty() ? e.itu : a.itu;
        std::string cont = a.cont.empty() ? e.cont : a.cont;
        std::string key = std::to_string(stored) + "|" + e.name + "|" + cq + "|" + itu + "|" + cont;
        auto it = groupKey.find(key);
        if (it != groupKey.end())
            return it->second;
        groups.push_back(Group{stored, cq, itu, cont, from.lat, from.lonWest, e.utc, {}, {}});
        groupKey[key] = groups.size() - 1;
        return groups.size() - 1;
    };

    // The DXCC entity of a WAE-only entity: the one holding the longest
    // prefix of its primary prefix among the DXCC entities' aliases.
    std::map<std::string, size_t> dxccPrefix;
    for (size_t i = 0; i < entities.size(); ++i)
        if (!entities[i].waeOnly)
            for (const std::string& tok : entities[i].aliases) {
                Alias a = ParseAlias(tok);
                if (!a.exact && Storable(a))
                    dxccPrefix.emplace(a.text, i);
            }
    auto parentOf = [&](const Entity& e) -> long {
        std::string p = e.primary.substr(0, e.primary.find('/'));
        for (size_t n = p.size(); n > 0; --n) {
            auto it = dxccPrefix.find(p.substr(0, n));
            if (it != dxccPrefix.end())
                return long(it->second);
        }
        return -1;
    };

    // Prefixes and exact calls are kept apart: a prefix answers every call that
    // begins with it, an exact call only itself. The DXCC entities are read
    // first, so that a call which a WAE-only entity and a DXCC entity both list
    // (the Vienna centre's calls, listed again under Austria) goes to the DXCC one.
    std::map<std::string, size_t> prefixOf, exactOf;   // text -> group
        for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < entities.size(); ++i) {
            const Entity& e = entities[i];
            if (e.waeOnly != (pass == 1))
                continue;
            long stored = e.waeOnly ? parentOf(e) : long(i);
            if (stored < 0) {
                r.skipped += e.aliases.size();
                continue;
            }
            for (const std::string& tok : e.aliases) {
                Alias a = ParseAlias(tok);
                if (!Storable(a)) {
                    ++r.skipped;
                    continue;
                }
                auto& into = a.exact ? exactOf : prefixOf;
                if (into.count(a.text))
                    continue;   // listed before: the first entity wins
                // A WAE-only entity keeps its own zones and continent under its DXCC entity.
                Alias withOwn = a;
                if (e.waeOnly) {
                    if (withOwn.cq.empty()) withOwn.cq = e.cq;
                    if (withOwn.itu.empty()) withOwn.itu = e.itu;
                    if (withOwn.cont.empty()) withOwn.cont = e.cont;
                }
                into[a.text] = groupFor(size_t(stored), entities[size_t(stored)], withOwn, e);
            }
        }
    }
    // An entity's own prefix names it where no listed prefix begins with it
    // (R1FJ for Franz Josef Land, whose calls are all listed one by one), so
    // that looking up the prefix itself gives the entity. Where longer
    // prefixes are listed (IS0 of Sardinia under the I of Italy) the entity's
    // prefix is only a label and stays out.
    std::vector<std::pair<std::string, size_t>> ownPrefixes;
    for (size_t i = 0; i < entities.size(); ++i) {
        const Entity& e = entities[i];
        Alias own;
        own.text = e.primary;
        if (e.waeOnly || !Storable(own))
            continue;
        auto next = prefixOf.lower_bound(own.text);
        if (next == prefixOf.end() || next->first.compare(0, own.text.size(), own.text) != 0)
            ownPrefixes.emplace_back(own.text, groupFor(i, e, own, e));
    }
    for (const auto& [text, g] : ownPrefixes)
        prefixOf.emplace(text, g);

    // The group of the longest listed prefix of a call, ignoring exact calls.
    auto byPrefix = [&](const std::string& call) -> long {
        for (size_t n = call.size(); n > 0; --n) {
            auto it = prefixOf.find(call.substr(0, n));
            if (it != prefixOf.end())
                return long(it->second);
        }
        return -1;
    };

    // Leave out prefixes that the next shorter listed prefix already answers.
        for (const auto& [p, g] : prefixOf) {
        long nearest = -1;
        for (size_t n = p.size() - 1; n > 0 && nearest < 0; --n) {
            auto it = prefixOf.find(p.substr(0, n));
            if (it != prefixOf.end())
                nearest = long(it->second);
        }
        // A listed prefix that looks like a call stays even so: the call-sign
        // parser takes the first part of A/B as the prefix operated under
        // only when the table holds that part itself (CE0Y/DL1ABC).
        if (nearest == long(g) && !arCall(wxString(p)).IsValidCall()) {
            ++r.redundant;
            continue;
        }
        groups[g].prefixes.push_back(p);
    }
    // Exact calls the prefixes answer the same way are left out too.
        for (const auto& [call, g] : exactOf) {
        if (call.find('/') == std::string::npos && byPrefix(call) == long(g)) {
            ++r.redundant;
            continue;
        }
        groups[g].calls.push_back(call);
        ++r.exactCalls;
    }

    std::ostringstream out;
    out << "# prefix.lst made by cty2prefix from " << source;
    if (!r.version.empty())
        out << " (country file of " << r.version << ")";
    out << "\n# Country data: Copyright (c) 1994- Jim Reisert AD1C, MIT licence; see CTY-LICENCE.txt.\n"
        << "# Fields: 01|longitude*180|latitude*180|entity|main prefix|CQ zone|ITU zone|continent|UTC offset"
           "|cty prefix|||exact calls|prefixes\n";
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        Group& g = groups[gi];
        if (g.prefixes.empty() && g.calls.empty())
            continue;
        const Entity& e = entities[g.entity];
        // The main prefix is the entity's own prefix when it is in the line
        // and no other prefix of the line begins with it (the reader skips
        // aliases that begin with the main prefix); else the entity's prefix
        // in brackets, a mask that names the line without storing a record.
        std::sort(g.prefixes.begin(), g.prefixes.end());
        bool inLine = std::find(g.prefixes.begin(), g.prefixes.end(), e.primary) != g.prefixes.end();
        bool stem = false;
        for (const std::string& p : g.prefixes)
            if (p != e.primary && p.rfind(e.primary, 0) == 0)
                stem = true;
        std::string main = inLine && !stem ? e.primary : "[" + e.primary + "]";
        std::string aliases;
        for (const std::string& p : g.prefixes)
            if (p != main)
                aliases += (aliases.empty() ? "" : ",") + p;
        std::string calls;
        for (const std::string& c : g.calls)
            calls += (calls.empty() ? "" : ",") + c;
        out << "01|" << Pos180(-g.lonWest) << "|" << Pos180(g.lat) << "|" << e.name << "|" << main << "|"
            << g.cq << "|" << g.itu << "|" << g.cont << "|" << g.utc << "|" << e.primary << "|||" << calls
            << "|" << aliases << "\n";
        ++r.lines;
        r.prefixes += g.prefixes.size();
    }
    r.text = out.str();
    return r;
}
