// The DXCC prefix table: its rebuild from the three sources, the freshness
// rule, and the look-up of a call's entity.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "refdata_testkit.h"
#include "store/arcall.h"
#include "store/dxccdb.h"
#include "store/logdb.h"
#include "store/reftable.h"

namespace fs = std::filesystem;

namespace {

struct Rec {
    std::string pref, name, cont, itu, cq, latd, lon;
    char type = 0;
};

std::string Trimmed(const char* s)
{
    std::string t = s ? s : "";
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

// Every record of the table in the order of its paPref tag.
std::vector<Rec> ReadTable()
{
    std::vector<Rec> out;
    DATA4* d = reftable::OpenTable("DXCC");
    if (!d)
        return out;
    d4tagSelect(d, d4tag(d, "paPref"));
    for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1)) {
        auto f = [&](const char* n) { return Trimmed(f4str(d4field(d, n))); };
        out.push_back({f("paPref"), f("cName"), f("Cont"), f("ituZone"), f("cqZone"), f("Latd"), f("Long"),
                       f4char(d4field(d, "Type"))});
    }
    d4close(d);
    return out;
}

class DxccTableTest : public HomeFolderTest {
protected:
    void CopyFixtures(std::initializer_list<const char*> names = {"prefix.lst", "Prefix1.txt", "Prefix2.txt"})
    {
        for (const char* n : names)
            fs::copy_file(testutil::fixture(std::string("dxcc/") + n), file(n),
                          fs::copy_options::overwrite_existing);
    }
    void SetTime(const std::string& name, int secondsFromNow)
    {
        fs::last_write_time(file(name), fs::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
    }
    // The one record of a prefix (a blank record, and a failure, otherwise).
    Rec One(const std::vector<Rec>& all, const std::string& pref)
    {
        std::vector<Rec> found = Find(all, pref);
        EXPECT_EQ(1u, found.size()) << pref;
        return found.empty() ? Rec{} : found[0];
    }
    std::vector<Rec> Find(const std::vector<Rec>& all, const std::string& pref)
    {
        std::vector<Rec> out;
        for (const Rec& r : all)
            if (r.pref == pref)
                out.push_back(r);
        return out;
    }
    testutil::ErrorCapture errors_;
};

TEST_F(DxccTableTest, RebuildStoresMainPrefixesAliasesAndMasks)
{
    CopyFixtures();
    DXCCDB db(false);   // no table yet: built whatever the check says
    ASSERT_TRUE(db.IsReady());
    EXPECT_TRUE(errors_.empty());
    std::vector<Rec> all = ReadTable();

    auto vk = Find(all, "VK");
    ASSERT_EQ(1u, vk.size());   // Prefix2.txt names the same pair again: stored once
    EXPECT_EQ("Australia", vk[0].name);
    EXPECT_EQ("Oc", vk[0].cont);
    EXPECT_EQ("30", vk[0].cq);
    EXPECT_EQ("59", vk[0].itu);
    EXPECT_EQ("132", vk[0].lon);
    EXPECT_EQ("-23", vk[0].latd);   // divided by 180 toward zero
    EXPECT_EQ('a', vk[0].type);
    EXPECT_EQ('l', One(all, "VH").type);   // trailing "." removed
    // An alias that begins with the main prefix is skipped; VK9X comes from its own line.
    ASSERT_EQ(1u, Find(all, "VK9X").size());
    EXPECT_EQ("Christmas Island", One(all, "VK9X").name);
    EXPECT_TRUE(Find(all, "VK3").empty());   // "/" together with "[" is skipped
    ASSERT_EQ(1u, Find(all, "AX9").size());
    EXPECT_EQ("Australia [/Y]", One(all, "AX9").name);
    EXPECT_EQ('f', One(all, "AX9").type);

    // Lines that fail the selection rules add nothing; a dropped non-digit
    // first character keeps the line.
    EXPECT_EQ(1u, Find(all, "DF").size());
    EXPECT_TRUE(Find(all, "SC").empty());
    EXPECT_TRUE(Find(all, "CM").empty());
    EXPECT_TRUE(Find(all, "TF").empty());

    // Argentina: L[2-9O-W]# becomes L20 ... LW9, 170 prefixes of type f.
    std::set<std::string> lPrefixes;
    for (const Rec& r : all)
        if (r.name == "Argentina" && r.pref.size() == 3 && r.pref[0] == 'L' && r.type == 'f')
            lPrefixes.insert(r.pref);
    EXPECT_EQ(170u, lPrefixes.size());
    EXPECT_TRUE(lPrefixes.count("L20") && lPrefixes.count("LW9") && lPrefixes.count("LO5"));
    EXPECT_FALSE(lPrefixes.count("LN5") || lPrefixes.count("LX5"));
    EXPECT_EQ(1u, Find(all, "AZ7").size());   // A[YZ]# without the suffix range
    EXPECT_EQ('l', One(all, "AY").type);
    EXPECT_TRUE(Find(all, "LU5X").empty());   // begins with the main prefix

    EXPECT_EQ("Fiji [/c]", One(all, "3D2").name);
    EXPECT_EQ("Samoa [West]", One(all, "5W0").name);
    EXPECT_EQ(1u, Find(all, "5W9").size());
    EXPECT_EQ("United States", One(all, "K").name);
    EXPECT_EQ("NA", One(all, "K").cont);   // other continent codes as read
    EXPECT_EQ('l', One(all, "W").type);   // trailing "@" removed
    EXPECT_EQ('f', One(all, "AA7").type);
    EXPECT_EQ(1u, Find(all, "WPQ2").size());   // "@" runs through A to Z
    EXPECT_TRUE(Find(all, "AA9").empty());

    // Two continents: one record each, letters a and b.
    auto two = Find(all, "2L");
    ASSERT_EQ(2u, two.size());
    EXPECT_EQ("Eu", two[0].cont);
    EXPECT_EQ('a', two[0].type);
    EXPECT_EQ("As", two[1].cont);
    EXPECT_EQ('b', two[1].type);

    // The colon-separated source: header and trailer skipped, forms expanded.
    EXPECT_EQ('a', One(all, "VK0H").type);
    EXPECT_EQ('f', One(all, "CX0H").type);
    EXPECT_EQ('l', One(all, "VK0E").type);
    for (const char* p : {"VK0I", "VK0J", "VK0K"})
        EXPECT_EQ(1u, Find(all, p).size()) << p;
    EXPECT_EQ("Heard Island [/H]", One(all, "VK0X").name);
    EXPECT_EQ('f', One(all, "ZZ4").type);
    EXPECT_TRUE(Find(all, "VK0L").empty());
    EXPECT_TRUE(Find(all, "*K1").empty());
    EXPECT_TRUE(Find(all, "FEW").empty());
    EXPECT_TRUE(Find(all, "AFTER").empty());
    EXPECT_EQ("Bouvet [Norway]", One(all, "3Y7").name);
    EXPECT_EQ("-54", One(all, "3Y7").latd);

    // An alias of prefix.lst that begins with the main prefix is skipped (IT9
    // of Italy); Prefix1.txt adds Italy to Sicily's prefix.
    auto it9 = Find(all, "IT9");
    ASSERT_EQ(2u, it9.size());
    EXPECT_EQ("Sicily", it9[0].name);
    EXPECT_EQ("Italy", it9[1].name);
    EXPECT_EQ("28", it9[1].itu);
    EXPECT_EQ('l', One(all, "4U").type);
}

// Masks and ranges standing for more prefixes than a prefix list holds (from a
// damaged or foreign source, as a fuzzer made them) are passed over whole;
// repeats in a group and groups past the stored width cost nothing. A range
// whose characters take in "-" ends ("*-." is "*+,-."). Before, such lines kept the rebuild busy
// for hours or for ever.
TEST_F(DxccTableTest, MasksStandingForTooManyPrefixesArePassedOver)
{
    std::string nuls(100, '\0');
    write("prefix.lst",
          "01|100|100|Testland|TL|1|1|EU|0|||||[A-Z][A-Z][A-Z][A-Z],TQ[AB],TR[AAAAAAAAAAAAAAAA][BBBBBBBBBBBB],"
          "TSABCDEF[A-Z][A-Z][A-Z][A-Z][A-Z],TU[*-.]\n"
          "01|100|100|Nulland|NU|1|1|EU|0|||||L[2" + nuls + "-9O-W]#[A-Y],NV[A-Z]#\n");
    write("Prefix1.txt", "--------------------\nQ0:Rangeland:EU:1:1:::::Q0A-Q0\xf0\x9d\x84\x9e,Q1A-Q1C\n"
                         "--------------------\n");
    write("Prefix2.txt", "");
    DXCCDB db(false);
    ASSERT_TRUE(db.IsReady());
    const std::vector<Rec> all = ReadTable();
    std::map<std::string, int> byName;
    for (const Rec& r : all)
        ++byName[r.name];

    // Testland: TL, TQA, TQB, TRAB, the one prefix TSABCDEF and TU* to TU.;
    // not the 456,976 of [A-Z]x4.
    EXPECT_EQ(10, byName["Testland"]);
    for (const char* p : {"TL", "TQA", "TQB", "TRAB", "TSABCDEF", "TU*", "TU+", "TU,", "TU-", "TU."})
        EXPECT_EQ(1u, Find(all, p).size()) << p;
    EXPECT_TRUE(Find(all, "ABCD").empty());
    // Nulland: NU and NV[A-Z]# (260); the NUL-laden Argentina-like mask (16,750) is passed over.
    EXPECT_EQ(1 + 260, byName["Nulland"]);
    EXPECT_EQ(1u, Find(all, "NVQ7").size());
    EXPECT_TRUE(Find(all, "L2A").empty() && Find(all, "LOA").empty());
    // A range over 100,000 characters is passed over; a short one is kept.
    EXPECT_TRUE(Find(all, "Q0B").empty());
    for (const char* p : {"Q0", "Q1A", "Q1B", "Q1C"})
        EXPECT_EQ(1u, Find(all, p).size()) << p;
}

// A prefix and an entity name holding NUL bytes (a damaged source) are
// compared whole, so the pair is stored once and found again.
TEST_F(DxccTableTest, NulBytesInPrefixAndNameAreComparedWhole)
{
    const std::string line = std::string("01|100|100|Nul") + '\0' + "land|N" + '\0' + "L|1|1|EU|0|||||\n";
    write("prefix.lst", line + line);
    write("Prefix1.txt", "");
    write("Prefix2.txt", "");
    DXCCDB db(false);
    ASSERT_TRUE(db.IsReady());
    EXPECT_EQ(1u, ReadTable().size());
    EXPECT_TRUE(db.HasPrefix(wxString("N\0L", 3)));
    EXPECT_FALSE(db.HasPrefix("N"));
}

TEST_F(DxccTableTest, LookupCountryFindsTheLongestPrefix)
{
    CopyFixtures();
    DXCCDB db(false);
    ASSERT_TRUE(db.IsReady());
    struct Case {
        const char* call;
        int mode;
        const char* text;
    } cases[] = {
        {"VK3ABC", 0, "Australia (Oc)"},
        {"VK3ABC", 1, "Australia (Oc) 30"},
        {"VK3ABC", 2, "Australia (Oc) 59"},
        {"VK3ABC", 11, "Australia (Oc) 30"},
        {"VK3ABC", -1, "Australia (Oc)"},
        {"vk9xab", 1, "Christmas Island (Oc) 29"},
        {"VK9AB", 0, "Australia (Oc)"},
        {"ZL1/VK3ABC", 0, ""},           // the operating prefix is looked up
        {"VK9X/K1ABC", 0, "Christmas Island (Oc)"},
        {"K1ABC/VK9X", 0, "Christmas Island (Oc)"},
        {"K1ABC/P", 0, "United States (NA)"},
        {"LU1ABC", 0, "Argentina (SA)"},
        {"L21ABC", 0, "Argentina (SA)"},
        {"3D2AB", 0, "Fiji [/c] (Oc)"},
        {"QQ1ABC", 0, ""},
        {"", 0, ""},
        {"IT9ABC", 0, ""},               // two entities
        {"IT9ABC", -1, ""},              // the first one is Sicily
        {"2L1AB", 0, ""},                // one entity on two continents
        {"K1ABC/MM", 0, "Marine Mobile (Mb)"},
        {"K1ABC/AM", 1, "Aeronautical Mobile (Mb)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, db.LookupCountry(c.call, c.mode)) << c.call << " mode " << c.mode;
    EXPECT_TRUE(errors_.empty());
}

TEST_F(DxccTableTest, ItalyIsTakenFromSeveralOnlyInTheTextMode)
{
    CopyFixtures();
    write("Prefix2.txt",
          "header\n--------------------\nIT9:Italy:EU:28:15::::\nIT9:Sicily:EU:28:15::::\n"
          "IG9:Italy:EU:28:15::::\n");
    DXCCDB db(false);
    // IG9: African Italy (type a) first, then Italy; the first contains "Italy".
    EXPECT_EQ("African Italy (Af)", db.LookupCountry("IG9ABC", -1));
    EXPECT_EQ("", db.LookupCountry("IG9ABC", 0));
}

// The entities the country display offers: among several, the Russian
// Antarctic entry counts apart only in the Russian DX contest (22); the rest
// of the list is cleared.
TEST_F(DxccTableTest, EntitiesOfACallForTheDisplay)
{
    CopyFixtures({"prefix.lst", "Prefix1.txt"});
    write("Prefix2.txt", "h\n--------------------\nR1A:Russia (Antarctic):AN:67:29::::\n"
                         "R1A:European Russia:EU:29:16::::\n");
    DXCCDB db(false);
    size_t longest = 99;
    for (wxString& e : db.entityText)
        e = "stale";
    EXPECT_EQ(1, db.FindEntities("R1ANB", 0, 0, &longest));
    EXPECT_EQ("European Russia (EU)", db.entityText[0]);
    EXPECT_EQ(wxString(), db.entityText[1]);

    EXPECT_EQ(2, db.FindEntities("R1ANB", 0, 22, &longest));
    EXPECT_EQ("Russia [Antarctic] (AN)", db.entityText[0]);
    EXPECT_EQ("European Russia (EU)", db.entityText[1]);

    EXPECT_EQ(0, db.FindEntities("", 0, 0, &longest));
    EXPECT_EQ(0u, longest);
    EXPECT_STREQ(MarineMobileText, MobileText("k1abc/mm "));
    EXPECT_STREQ(AeronauticalMobileText, MobileText("K1ABC/AM"));
    EXPECT_EQ(nullptr, MobileText("K1ABC/P"));
}

namespace {
std::vector<std::string> BusySteps;
}  // namespace

// A rebuild shows the busy notice through the window side's hooks and
// removes the very notice it showed; without hooks nothing is shown.
TEST_F(DxccTableTest, RebuildShowsTheBusyNoticeThroughTheHooks)
{
    CopyFixtures();
    BusySteps.clear();
    static int notice = 0;
    reftable::SetBusyNoticeHooks(
        [](const wxString& text) -> void* {
            BusySteps.push_back("show " + text.ToStdString());
            return &notice;
        },
        [](void* shown) { BusySteps.push_back(shown == &notice ? "hide" : "hide another"); });
    {
        DXCCDB db(false);
        EXPECT_TRUE(db.IsReady());
    }
    reftable::SetBusyNoticeHooks(nullptr, nullptr);
    EXPECT_EQ(BusySteps, (std::vector<std::string>{"show Please wait, recreating DXCC list...", "hide"}));
}

TEST_F(DxccTableTest, ParserAsksTheTableWhichSideIsThePrefix)
{
    CopyFixtures();
    DXCCDB(false);
    arCall away("VK9X/K1ABC");
    EXPECT_EQ("K1ABC", away.GetBaseSign());
    EXPECT_EQ("VK9X", away.GetPortPref());
    arCall home("K1ABC/VK9X");
    EXPECT_EQ("K1ABC", home.GetBaseSign());
    EXPECT_EQ("VK9X", home.GetPortPref());
}

TEST_F(DxccTableTest, MobileTextsNeedAReadyTable)
{
    DXCCDB db(true);   // no prefix.lst, no table
    EXPECT_FALSE(db.IsReady());
    EXPECT_EQ("", db.LookupCountry("K1ABC/MM", 0));
    EXPECT_EQ("", db.LookupCountry("VK3ABC", 0));
    EXPECT_EQ(file4::findIgnoreCase(file("DXCC.DBF")), "");
}

TEST_F(DxccTableTest, FreshnessRuleWithExplicitFileTimes)
{
    CopyFixtures();
    for (const char* n : {"prefix.lst", "Prefix1.txt", "Prefix2.txt"})
        SetTime(n, -100);
    { DXCCDB build(false); ASSERT_TRUE(build.IsReady()); }
    std::string dbf = file4::findIgnoreCase(file("DXCC.dbf"));
    ASSERT_FALSE(dbf.empty());
    fs::last_write_time(dbf, fs::file_time_type::clock::now() - std::chrono::seconds(50));

    // A user addition newer than the table: only a checking construction rebuilds.
    write("Prefix2.txt", "header\n--------------------\nQQ:Qland:EU:1:2::::\n");
    SetTime("Prefix2.txt", -10);
    {
        DXCCDB plain(false);
        EXPECT_TRUE(plain.IsReady());
        EXPECT_EQ("", plain.LookupCountry("QQ1AB", 0));
    }
    {
        DXCCDB checked(true);
        EXPECT_TRUE(checked.IsReady());
        EXPECT_EQ("Qland (EU)", checked.LookupCountry("QQ1AB", 0));
    }

    // Table newer than every source: a check leaves it alone.
    dbf = file4::findIgnoreCase(file("DXCC.dbf"));
    auto stamp = fs::file_time_type::clock::now() - std::chrono::seconds(5);
    fs::last_write_time(dbf, stamp);
    { DXCCDB checked(true); EXPECT_TRUE(checked.IsReady()); }
    EXPECT_EQ(stamp, fs::last_write_time(dbf));

    // prefix.lst newer than the table, Prefix1.txt missing: rebuilt from the rest.
    fs::remove(file("Prefix1.txt"));
    SetTime("prefix.lst", 0);
    {
        DXCCDB checked(true);
        EXPECT_TRUE(checked.IsReady());
        EXPECT_EQ("", checked.LookupCountry("3Y7AB", 0));
        EXPECT_EQ("Qland (EU)", checked.LookupCountry("QQ1AB", 0));
    }
    EXPECT_TRUE(errors_.empty());
}

// Exact calls (field 13 of prefix.lst) answer only themselves, before any
// prefix, and are no prefixes for the parser. A prefix table found without its
// exact-call table is rebuilt even without the freshness check.
TEST_F(DxccTableTest, ExactCallsAnswerOnlyThemselves)
{
    write("prefix.lst",
          "01|-28080|3780|Hawaii|KH6|31|61|OC|10||||K1RJ,K1ABC/6|KH6,KH7\n"
          "01|-16537|6768|United States of America|K|5|8|NA|5||||KH6CS|W,N\n");
    SetTime("prefix.lst", -100);
    {
        DXCCDB db(false);
        ASSERT_TRUE(db.IsReady());
        const std::pair<const char*, const char*> cases[] = {
            {"K1RJ", "Hawaii (Oc) 31"},     {"K1RJZ", "United States (NA) 5"},
            {"K1R", "United States (NA) 5"}, {"K1RJ/P", "Hawaii (Oc) 31"},
            {"K1RJ/QRP", "Hawaii (Oc) 31"}, {"KH6CS", "United States (NA) 5"},
            {"KH6CSW", "Hawaii (Oc) 31"},   {"KH6C", "Hawaii (Oc) 31"},
            {"K1ABC/6", "Hawaii (Oc) 31"},  {"K1ABC", "United States (NA) 5"},
            {"KH6CS/KH7", "Hawaii (Oc) 31"},
        };
        for (const auto& c : cases)
            EXPECT_EQ(c.second, db.LookupCountry(c.first, 1)) << c.first;
        EXPECT_FALSE(db.HasPrefix("K1RJ"));
        EXPECT_TRUE(db.HasPrefix("KH7"));
    }
    for (const char* ext : {"DBF", "MDX"})
        fs::remove(file4::findIgnoreCase(file(std::string("DXCALLS.") + ext)));
    {
        DXCCDB db(false);
        ASSERT_TRUE(db.IsReady());
        EXPECT_EQ("Hawaii (Oc) 31", db.LookupCountry("K1RJ", 1));
    }
    EXPECT_FALSE(file4::findIgnoreCase(file("DXCALLS.DBF")).empty());
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
