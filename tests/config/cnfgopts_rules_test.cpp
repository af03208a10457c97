// The contest options' rules without a window: the typed-field rules of the
// number fields, the location classes and the merging of picked shires.
#include <gtest/gtest.h>

#include "config/cnfgopts_rules.h"
#include "config/confg.h"

namespace {

struct Typed {
    int id;
    int arrlLocn;
    const char* typed;
    const char* text;
    bool bell;
    bool write;
};

TEST(CnfgOptsRules, TypedNumberFields)
{
    const Typed cases[] = {
        {6074, 0, "29", "29", false, false},          // two digits stay as typed
        {6074, 0, "291", "91", false, true},          // a third drops the first
        {6075, 0, "abcdefghij", "ABCDEFGH", false, true},
        {6076, 1, "CT", "CT", false, true},
        {6076, 1, "CTX", "TX", false, true},          // the last two of a US state
        {6076, 1, "QQ", "QQ", true, true},
        {6076, 2, "PEI", "PEI", false, true},         // the alternative Canadian code keeps three
        {6076, 2, "PEIX", "IX", true, true},          // a fourth letter leaves the last two
        {6076, 2, "ONX", "NX", true, true},
        {6076, 2, "ON", "ON", false, true},
        {6076, 0, "12345", "2345", false, true},      // power: the last four digits
        {6077, 1, "TXA", "XA", true, true},
        {6077, 3, "JAL", "JAL", false, true},         // Mexico keeps three
        {6077, 3, "XJAL", "AL", false, true},
        {6077, -1, "r2", "R2", false, true},          // region: no change beyond case
        {6078, 0, "ka", "KA", false, true},
        {6078, 0, "KAR", "AR", true, true},           // a third letter leaves the last two
        {6079, 0, "au4, bl4 ", "AU4, BL4", false, true},
        {6080, 0, "qf22pe", "QF22PE", false, true},
    };
    for (const Typed& c : cases) {
        const EntryTextRule r = ApplyEntryTextRule(c.id, c.typed, c.arrlLocn);
        EXPECT_EQ(c.write, r.write) << c.id << " " << c.typed;
        if (c.write) {
            EXPECT_EQ(c.text, r.text) << c.id << " " << c.typed;
        }
        EXPECT_EQ(c.bell, r.bell) << c.id << " " << c.typed;
    }
}

TEST(CnfgOptsRules, LocationClasses)
{
    CnfgRec rec{};
    SetCnfgText(rec.ctryW, "United States (NA)");
    SetCnfgText(rec.ctryVE, "Canada (NA)");
    SetCnfgText(rec.ctryXE, "Mexico (NA)");
    SetCnfgText(rec.ctryJA, "Japan (As)");
    SetCnfgText(rec.ctryUA1, "European Russia (Eu)");
    SetCnfgText(rec.ctryUA2, "Kaliningrad (Eu)");
    SetCnfgText(rec.ctryUA9, "Asiatic Russia (As)");
    SetCnfgText(rec.ctryR1FJ, "Franz Josef Land (Eu)");
    SetCnfgText(rec.ctryR1MV, "Malyj Vysotskij (Eu)");
    SetCnfgText(rec.ctryUAAnt, "Russia [Antarctic] (An)");

    EXPECT_EQ(1, ArrlIntlClass("United States (NA)", rec));
    EXPECT_EQ(2, ArrlIntlClass("Canada (NA)", rec));
    EXPECT_EQ(0, ArrlIntlClass("Alaska (NA)", rec));
    const std::pair<const char*, int> arrl10[] = {
        {"Mexico (NA)", 3}, {"Canada (NA)", 2}, {"United States (NA)", 1}, {"Alaska (NA)", 1},
        {"Hawaii (Oc)", 1}, {"Marine Mobile (Mb)", -1}, {"Australia (Oc)", 0},
    };
    for (const auto& [country, cls] : arrl10)
        EXPECT_EQ(cls, Arrl10Class(country, rec)) << country;
    EXPECT_EQ(1, JapanClass("Japan (As)", "JA1ABC", rec));
    EXPECT_EQ(1, JapanClass("Ogasawara (As)", "JD1ABC", rec));
    EXPECT_EQ(0, JapanClass("Korea (As)", "HL1ABC", rec));
    const std::pair<const char*, int> russia[] = {
        {"European Russia (Eu)", 1}, {"Kaliningrad (Eu)", 1}, {"Franz Josef Land (Eu)", 2},
        {"Malyj Vysotskij (Eu)", 3}, {"Asiatic Russia (As)", 4}, {"Russia [Antarctic] (An)", 5},
        {"Ukraine (Eu)", 0},
    };
    for (const auto& [country, area] : russia)
        EXPECT_EQ(area, RussianArea(country, rec)) << country;
    EXPECT_EQ(2, AsiaClass("Japan (As)", "JA1ABC", rec));
    EXPECT_EQ(2, AsiaClass("Ogasawara (As)", "JD1ABC", rec));
    EXPECT_EQ(1, AsiaClass("Korea (As)", "HL1ABC", rec));
    EXPECT_EQ(0, AsiaClass("England (Eu)", "G4ABC", rec));
    // The Russian location radio's rows and the stored areas.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(row, UAAreaToRow(UARowToArea(row)));
    EXPECT_EQ(4, UARowToArea(3));
    EXPECT_EQ(-1, UAAreaToRow(3));
    EXPECT_EQ("KA", OblastCodeOf("Kaliningrad [KA] (Eu) "));
    EXPECT_EQ("", OblastCodeOf("Kaliningrad"));
}

TEST(CnfgOptsRules, PickedShiresReplaceOrAppend)
{
    EXPECT_EQ("BL4,", MergePickedShires("AU4", "BL4,", true));
    EXPECT_EQ("AU4,BL4,", MergePickedShires("AU4", "BL4,", false));
    EXPECT_EQ("AU4,BL4,", MergePickedShires("AU4,  ", "BL4,", false));
    EXPECT_EQ("BL4,", MergePickedShires("", "BL4,", false));
    EXPECT_EQ("AU,", HomeShireText("AU,BL,BA,"));
}

}  // namespace
