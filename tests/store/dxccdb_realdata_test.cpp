// The country data shipped with the program: cty.dat converted by cty2prefix
// and rebuilt into the DXCC table resolves common calls correctly.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "refdata_testkit.h"
#include "store/arcall.h"
#include "store/dxccdb.h"

namespace fs = std::filesystem;

namespace {

const char* const kCtyDat = "/usr/share/hamradio-files/cty.dat";

class DxccRealDataTest : public HomeFolderTest {
protected:
    void SetUp() override
    {
        HomeFolderTest::SetUp();
        if (!fs::exists(kCtyDat))
            GTEST_SKIP() << "package hamradio-files is not installed";
        int rc = -1;
        std::string out = testutil::run(std::string(TESK_BINARY_DIR) + "/tools/cty2prefix " + kCtyDat + " " +
                                            file("prefix.lst") + " 2>&1",
                                        &rc);
        ASSERT_EQ(0, rc) << out;
        fs::copy_file(testutil::sourceDir() + "/data/Prefix1.txt", file("Prefix1.txt"));
    }
};

TEST_F(DxccRealDataTest, CommonCallsResolveToTheirEntityContinentAndZone)
{
    DXCCDB db(false);
    ASSERT_TRUE(db.IsReady());
    const std::pair<const char*, const char*> cq[] = {
        {"VK3ABC", "Australia (Oc) 30"},   {"VK6ABC", "Australia (Oc) 29"},
        {"W1AW", "United States (NA) 5"},  {"W6ABC", "United States (NA) 3"},
        {"JA1ABC", "Japan (As) 25"},       {"ZL2ABC", "New Zealand (Oc) 32"},
        {"G4ABC", "England (Eu) 14"},      {"LU1ABC", "Argentina (SA) 13"},
        {"UA9ABC", "Asiatic Russia (As) 17"}, {"UA3ABC", "European Russia (Eu) 16"},
        {"VK9XX", "Christmas Island (Oc) 29"}, {"DL1ABC", "Fed. Rep. of Germany (Eu) 14"},
        {"IT9ABC", "Italy (Eu) 15"},       {"GM4ABC", "Scotland (Eu) 14"},
    };
    for (const auto& c : cq)
        EXPECT_EQ(c.second, db.LookupCountry(c.first, 1)) << c.first;
    EXPECT_EQ("Australia (Oc) 59", db.LookupCountry("VK3ABC", 2));
    EXPECT_EQ("New Zealand (Oc)", db.LookupCountry("ZL1/VK3ABC", 0));
    EXPECT_EQ("Marine Mobile (Mb)", db.LookupCountry("VK3ABC/MM", 0));
}

// Portable forms, island prefixes, exact calls of the country file and the
// calls that begin with them: entity, continent and ITU zone as the file says.
TEST_F(DxccRealDataTest, VariedCallsResolveAsTheCountryFileSays)
{
    DXCCDB db(false);
    ASSERT_TRUE(db.IsReady());
    const std::pair<const char*, const char*> itu[] = {
        {"VK3ABC/P", "Australia (Oc) 59"},
        {"KH6/W1AW", "Hawaii (Oc) 61"},
        {"W1AW/KH6", "Hawaii (Oc) 61"},
        {"KH6XYZ", "Hawaii (Oc) 61"},
        {"KL7XYZ", "Alaska (NA) 1"},
        {"VY0XYZ", "Canada (NA) 4"},
        {"3D2AB", "Fiji (Oc) 56"},
        {"3D2/VK3ABC", "Fiji (Oc) 56"},
        {"CE0Y/DL1ABC", "Easter Island (SA) 63"},   // a prefix that looks like a call
        {"VK9N/VK3ABC", "Norfolk Island (Oc) 60"},
        {"3D2CR", "Conway Reef (Oc) 56"},
        {"EA8ABC", "Canary Islands (Af) 36"},
        {"EA8/DL1ABC", "Canary Islands (Af) 36"},
        {"CE0YAB", "Easter Island (SA) 63"},
        {"CE0ZAB", "Juan Fernandez Islands (SA) 14"},
        {"VP8DMN", "Falkland Islands (SA) 16"},
        {"VP8/G3ABC", "Falkland Islands (SA) 16"},
        {"UA2ABC", "Kaliningrad (Eu) 29"},
        {"UA0ABC", "Asiatic Russia (As) 32"},
        {"4U1UN", "United Nations HQ (NA) 8"},
        {"4U1A", "Austria (Eu) 28"},        // listed by a WAE-only entity first
        {"KG4AB", "Guantanamo Bay (NA) 11"},
        {"LZ0AA", "Bulgaria (Eu) 28"},      // LZ0A alone is a South Shetland call
        {"VK9NS", "Norfolk Island (Oc) 60"},
        {"VK0EK", "Heard Island (Af) 68"},
        {"E51WL", "North Cook Islands (Oc) 63"},
        {"E51ABC", "South Cook Islands (Oc) 63"},
        {"ZL7AB", "Chatham Islands (Oc) 60"},
        {"FR/G3ABC", "Reunion Island (Af) 53"},
        {"JW5NM", "Svalbard (Eu) 18"},
        {"OH0AB", "Aland Islands (Eu) 18"},
        {"HB0ABC", "Liechtenstein (Eu) 28"},
        {"IS0ABC", "Sardinia (Eu) 28"},
        {"IS2ABC", "Italy (Eu) 28"},
    };
    for (const auto& c : itu)
        EXPECT_EQ(c.second, db.LookupCountry(c.first, 2)) << c.first;
    EXPECT_EQ("Canada (NA) 2", db.LookupCountry("VY0XYZ", 1));
    // The prefixes whose names the configuration keeps for the Russian DX contest.
    EXPECT_EQ("Franz Josef Land (Eu)", db.LookupCountry("R1FJ", 0));
    EXPECT_EQ("Kaliningrad (Eu)", db.LookupCountry("UA2", 0));
}

// ---- Exact calls of the country file against the calls of MASTER.SCP -------

// The country file read directly, as its own rules say: an exact call ("=CALL")
// answers only itself and comes first; otherwise the longest listed prefix.
// An entity of the WAE list only ("*" before its prefix) is named after the
// DXCC entity of the same number (cty.csv), keeping its own zones.
class CountryFile {
public:
    bool Read(const std::string& ctyDat, const std::string& ctyCsv)
    {
        std::map<std::string, std::string> dxccName;   // DXCC number -> entity name
        std::map<std::string, std::string> numberOf;   // primary prefix as written -> number
        std::ifstream csv(ctyCsv);
        std::string line;
        while (std::getline(csv, line)) {
            std::vector<std::string> f = SplitAt(line, ',');
            if (f.size() < 3)
                continue;
            numberOf[f[0]] = f[2];
            if (f[0].empty() || f[0][0] != '*')
                dxccName.emplace(f[2], f[1]);
        }
        std::ifstream in(ctyDat);
        if (!in || dxccName.empty())
            return false;
        Answer entity;
        bool inEntity = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            if (line[0] != ' ' && line[0] != '\t') {
                std::vector<std::string> f = SplitAt(line, ':');
                if (f.size() < 8)
                    continue;
                entity.name = f[0];
                if (!f[7].empty() && f[7][0] == '*')
                    entity.name = dxccName[numberOf[f[7]]];
                entity.cq = Zone(f[1]);
                entity.itu = Zone(f[2]);
                entity.cont = f[3];
                inEntity = true;
                continue;
            }
            if (!inEntity)
                continue;
            std::string t = Trim(line);
            if (!t.empty() && t.back() == ';') {
                t.pop_back();
                inEntity = false;
            }
            for (std::string tok : SplitAt(t, ',')) {
                if (tok.empty())
                    continue;
                Answer a = entity;
                const bool exact = tok[0] == '=';
                std::string text;
                size_t i = exact ? 1 : 0;
                while (i < tok.size() && std::string("([<{~").find(tok[i]) == std::string::npos)
                    text += tok[i++];
                for (; i < tok.size(); ++i) {
                    const char open = tok[i];
                    const char close = open == '(' ? ')' : open == '[' ? ']' : open == '<' ? '>' : open == '{' ? '}' : '~';
                    const size_t end = tok.find(close, i + 1);
                    if (end == std::string::npos)
                        break;
                    const std::string v = tok.substr(i + 1, end - i - 1);
                    if (open == '(')
                        a.cq = Zone(v);
                    else if (open == '[')
                        a.itu = Zone(v);
                    else if (open == '{')
                        a.cont = v;
                    i = end;
                }
                (exact ? exact_ : prefix_).emplace(text, a);   // the first listing counts
            }
        }
        return !exact_.empty() && !prefix_.empty();
    }

    bool IsExact(const std::string& call) const { return exact_.count(call) != 0; }

    // Whether some listed exact call begins the call.
    bool BeginsWithExact(const std::string& call) const
    {
        for (size_t n = 1; n <= call.size(); ++n)
            if (exact_.count(call.substr(0, n)))
                return true;
        return false;
    }

    // The entity text ("Name (Co) zone") the file gives for a call: the call
    // itself, then the call without its designator, as exact calls; else the
    // longest prefix of the text the call is operated under.
    std::string Lookup(const std::string& call, int zoneMode) const
    {
        const arCall parsed{wxString(call)};
        const std::string whole = parsed.GetCallSign().ToStdString();
        const std::string plain = parsed.GetPlainSign().ToStdString();
        for (const std::string& k : {whole, plain}) {
            auto it = exact_.find(k);
            if (it != exact_.end())
                return Text(it->second, zoneMode);
        }
        const std::string key =
            (parsed.HasPortPref() ? parsed.GetPortPref() : parsed.GetBaseSign()).ToStdString();
        for (size_t n = key.size(); n > 0; --n) {
            auto it = prefix_.find(key.substr(0, n));
            if (it != prefix_.end())
                return Text(it->second, zoneMode);
        }
        return std::string();
    }

private:
    struct Answer {
        std::string name, cq, itu, cont;
    };

    static std::vector<std::string> SplitAt(const std::string& s, char sep)
    {
        std::vector<std::string> out;
        std::stringstream ss(s);
        std::string part;
        while (std::getline(ss, part, sep))
            out.push_back(Trim(part));
        return out;
    }
    static std::string Trim(const std::string& s)
    {
        const size_t b = s.find_first_not_of(" \t");
        return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t") - b + 1);
    }
    static std::string Zone(const std::string& z)
    {
        return std::to_string(std::atoi(z.c_str()));
    }
    // As the DXCC table shows an entity: brackets for parentheses, "United
    // States of America" as "United States", the name cut to 32 characters,
    // the continent codes of the table.
    static std::string Text(const Answer& a, int zoneMode)
    {
        std::string name = a.name == "United States of America" ? "United States" : a.name;
        for (char& c : name)
            c = c == '(' ? '[' : c == ')' ? ']' : c;
        name = name.substr(0, 32);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        std::string cont = a.cont;
        if (cont == "EU" || cont == "OC" || cont == "AS" || cont == "AF" || cont == "AN")
            cont[1] = char(std::tolower(cont[1]));
        return name + " (" + cont + ") " + (zoneMode == 1 ? a.cq : a.itu);
    }

    std::map<std::string, Answer> exact_, prefix_;
};

// Every call of MASTER.SCP that the country file lists as an exact call, or
// that begins with one, gets the entity, continent and zones the file gives.
TEST_F(DxccRealDataTest, MasterScpCallsNearExactCallsResolveAsTheCountryFileSays)
{
    const char* const masterScp = "/usr/share/hamradio-files/MASTER.SCP";
    CountryFile cty;
    ASSERT_TRUE(cty.Read(kCtyDat, "/usr/share/hamradio-files/cty.csv"));
    std::ifstream scp(masterScp);
    ASSERT_TRUE(scp) << masterScp;
    DXCCDB db(false);
    ASSERT_TRUE(db.IsReady());

    size_t compared = 0, exactCalls = 0, differing = 0;
    std::string examples;
    std::string call;
    while (std::getline(scp, call)) {
        while (!call.empty() && (call.back() == '\r' || call.back() == ' '))
            call.pop_back();
        if (call.empty() || call[0] == '#' || !cty.BeginsWithExact(call))
            continue;
        bool differs = false, answered = false;
        for (int mode : {1, 2}) {
            const std::string want = cty.Lookup(call, mode);
            if (want.empty())
                continue;
            answered = true;
            const std::string got = db.LookupCountry(call, mode).ToStdString();
            if (got != want) {
                differs = true;
                if (differing < 40)
                    examples += call + ": " + got + " instead of " + want + "\n";
            }
        }
        compared += answered ? 1 : 0;
        exactCalls += answered && cty.IsExact(call) ? 1 : 0;
        differing += differs ? 1 : 0;
    }
    std::cout << "MASTER.SCP: " << compared << " calls compared (" << exactCalls
              << " of them exact calls of the country file), " << differing << " differ\n";
    EXPECT_GT(exactCalls, 1000u);
    EXPECT_EQ(differing, 0u) << examples;
}

}  // namespace
