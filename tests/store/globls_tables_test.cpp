// The global tables are stored data: counts, order and every blank matter.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/globls.h"

namespace {

// Cuts text at each character that occurs in sep, so ", " means "comma or blank", not the pair.
// Runs of separators give no empty items: "VT, CA," split by ", " gives "VT" and "CA", while split
// by " " it gives "VT," and "CA,". Empty text gives an empty vector.
std::vector<wxString> Items(const wxString& text, const wxString& sep)
{
    std::vector<wxString> out;
    wxString rest = text;
    while (!rest.empty()) {
        // npos stored in an int becomes -1, which is wxNOT_FOUND, so the comparison below holds.
        int at = rest.find_first_of(sep);
        if (at == wxNOT_FOUND) {
            out.push_back(rest);
            break;
        }
        // at is 0 when rest begins with a separator; the empty piece is skipped, so counts taken
        // from the result are counts of codes only.
        if (at > 0)
            out.push_back(rest.Left(at));
        rest = rest.Mid(at + 1);
    }
    return out;
}

wxString Code(const wxString& row)
{
    // BeforeFirst gives the whole row when it holds no blank, and an empty string when the row
    // begins with one, as the headings do. Callers therefore start at row 1.
    return row.BeforeFirst(' ');
}

}  // namespace

TEST(GloblsTables, ContestNamesArePaddedTo25)
{
    // ASSERT rather than EXPECT: the loop and the codes below index the table up to 27, so a wrong
    // count has to end the test here.
    ASSERT_EQ(ContestCodeCount, 28);
    for (int i = 0; i < ContestCodeCount; ++i)
        EXPECT_EQ(ContestNames[i].length(), 25u) << i;
    struct { int code; const char* name; } cases[] = {
        {0, "(Select Contest)"}, {1, "National Field Day"}, {9, "John Moyle Field Day"},
        {10, "Ross Hull Mem VHF-UHF"}, {11, "Spr/Sum/Win VHF-UHF"}, {12, "VK Shires"},
        {15, "CQ WorldWide DX"}, {16, "CQ W/Wide WPX"}, {18, "ARRL 10-Meter"},
        {24, "NZART Memorial"}, {26, "WARO Thelma Souper"}, {27, "Station Log"},
    };
    for (auto& c : cases) {
        // A copy, because Trim changes the string in place. Only the right end is cut, so a blank
        // at the start of a name would still fail.
        wxString name = ContestNames[c.code];
        EXPECT_EQ(name.Trim(true), c.name) << c.code;
    }
}

TEST(GloblsTables, BandTablesLineUp)
{
    // Each label is six characters wide, blanks included, and its position here is the band index
    // that the other tables share.
    const char* labels[] = {"160 m ", " 80 m ", " 40 m ", " 30 m ", " 20 m ", " 17 m ",
                            " 15 m ", " 12 m ", " 10 m ", "  6 m ", "  2 m ", " 70 cm",
                            " 23 cm", " 13 cm", "  9 cm", "  6 cm", "  3 cm", "1.25cm",
                            "6.5 mm", "  4 mm", "2.5 mm", "2.2 mm", "1.25mm", "=>1 mm"};
    const char* mhz[] = {"     1", "     4", "     7", "    10", "    14", "    18",
                         "    21", "    24", "    28", "    50", "   144", "   420",
                         "  1240", "  2400", "  3300", "  5650", " 10000", " 24000",
                         " 47000", " 76000", "122250", "134000", "241000", "300000"};
    ASSERT_EQ(BandNames24Count, 24);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(BandNames24[i], labels[i]) << i;
        EXPECT_EQ(BandMHz24[i], mhz[i]) << i;
        // The label has to lead to the same row by both routes: the text from BandToMHz and the
        // position from BandIndex.
        EXPECT_EQ(BandToMHz(labels[i]), mhz[i]) << i;
        EXPECT_EQ(BandIndex(labels[i]), i);
    }
}

TEST(GloblsTables, BandListsAreRowsOfTheBandTable)
{
    struct List { const char* name; const wxString* rows; int count; int expected; };
    List lists[] = {
        {"HFBands6", HFBands6, HFBands6Count, 6},
        {"HFBands5", HFBands5, HFBands5Count, 5},
        {"HFBands3", HFBands3, HFBands3Count, 3},
        {"HFBands9", HFBands9, HFBands9Count, 9},
        {"VHFBands15", VHFBands15, VHFBands15Count, 15},
        {"HFVHFBands21", HFVHFBands21, HFVHFBands21Count, 21},
        {"Bands80m40m", Bands80m40m, Bands80m40mCount, 2},
        {"Bands160m80m", Bands160m80m, Bands160m80mCount, 2},
        {"Band80m", Band80m, Band80mCount, 1},
    };
    for (auto& l : lists) {
        ASSERT_EQ(l.count, l.expected) << l.name;
        // Starts below the first index so that "160 m " (index 0) passes the ascending check, and
        // starts again for each list.
        int previous = -1;
        for (int i = 0; i < l.count; ++i) {
            const wxString& label = l.rows[i];
            // Every label but the VHF lists' last is a six-character row of
            // BandNames24, in band order.
            if (label == "=>1mm") {
                // This label has five characters where row 23 of the band table has "=>1 mm", so
                // the width and row comparisons below cannot apply to it. It may stand only at the
                // end of a list.
                EXPECT_EQ(i, l.count - 1) << l.name;
                EXPECT_EQ(BandIndex(label), 23);
                continue;
            }
            EXPECT_EQ(label.length(), 6u) << l.name << " " << i;
            int index = BandIndex(label);
            // BandIndex also answers 23 for a label it does not know, so the index alone proves
            // nothing. Reading the row back does: a mistyped " 20 M " would get 23 and be compared
            // with "=>1 mm".
            EXPECT_EQ(BandNames24[index], label) << l.name << " " << i;
            // Strictly greater, so a band listed twice fails as well as one out of order.
            EXPECT_GT(index, previous) << l.name << " " << i;
            previous = index;
        }
    }
    // HFBands6 exactly; WARC bands only in HFBands9.
    const char* hf6[] = {"160 m ", " 80 m ", " 40 m ", " 20 m ", " 15 m ", " 10 m "};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(HFBands6[i], hf6[i]);
        EXPECT_EQ(HFVHFBands21[i], HFBands6[i]);
    }
    // The combined list is the 6 HF rows followed by the 15 VHF rows, 21 in all; row 6 is "  6 m "
    // and row 20 is "=>1mm".
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(HFVHFBands21[6 + i], VHFBands15[i]);
    EXPECT_EQ(VHFBands15[0], "  6 m ");
    EXPECT_EQ(VHFBands15[14], "=>1mm");
    // HFBands5 is HFBands6 without its first row, so it begins at " 80 m ".
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(HFBands5[i], HFBands6[i + 1]);
    // Positions 3, 5 and 7 are also these bands' indexes in BandNames24. With the ascending order
    // checked above, that leaves no gap in rows 0 to 7.
    EXPECT_EQ(HFBands9[3], " 30 m ");
    EXPECT_EQ(HFBands9[5], " 17 m ");
    EXPECT_EQ(HFBands9[7], " 12 m ");
}

TEST(GloblsTables, BandFactorsByBandIndex)
{
    // Indexes 0 to 8 run from 160 m to 10 m; the first band with a factor is 6 m at index 9.
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(BandFactor24[i], 0.0) << i;
    struct { const char* band; double factor; } cases[] = {
        {"  6 m ", 1.7}, {"  2 m ", 1.0}, {" 70 cm", 2.7}, {" 23 cm", 3.7}, {" 13 cm", 4.4},
        {"  9 cm", 5.4}, {"  6 cm", 6.4}, {"  3 cm", 7.4}, {"1.25cm", 10.0}, {"=>1mm", 10.0},
    };
    // Looked up by label, so a shift between BandNames24 and BandFactor24 shows up here. "=>1mm"
    // reaches index 23 although its spelling differs from the table's.
    for (auto& c : cases)
        EXPECT_EQ(BandFactor24[BandIndex(c.band)], c.factor) << c.band;
    // Index 17 is "1.25cm"; the highest factor holds from there to the end of the table.
    for (int i = 17; i < 24; ++i)
        EXPECT_EQ(BandFactor24[i], 10.0) << i;
}

TEST(GloblsTables, ModeTables)
{
    ASSERT_EQ(ModeNames17Count, 17);
    ASSERT_EQ(ModeCodes16Count, 16);
    const char* names[] = {"CW ", "SSB", "DSB", "AM ", "FM ", "D-Star", "IRLP", "ELink", "POther",
                           "PSK31", "MT63", "RTTY", "Olivia", "DOther", "SSTV", "ATV", "????"};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(ModeNames17[i], names[i]) << i;
    // Each code is the first three characters of its long name.
    for (int i = 0; i < 16; ++i) {
        // "CW ", "AM " and "FM " carry a blank in the name table to fill three characters; longer
        // names are cut, "D-Star" to "D-S" and "DOther" to "DOt".
        EXPECT_EQ(ModeCodes16[i], ModeNames17[i].Left(3)) << i;
        EXPECT_EQ(ModeCodeIndex(ModeCodes16[i]), i);
    }
    EXPECT_EQ(ModeNames17[ModeCodeIndex("XYZ")], "????");
    EXPECT_EQ(ModeNames17[ModeCodeIndex("CW")], "????");   // the blank counts
    // Codes stand four characters apart, three for the code and one blank, hence the two blanks
    // after "AM" and "FM". The 8 phone and 7 digital codes with "CW " make up the 16.
    EXPECT_EQ(PhoneModeCodes, "SSB DSB AM  FM  D-S IRL ELi POt");
    EXPECT_EQ(DigitalModeCodes, "PSK MT6 RTT Oli DOt SST ATV");
    EXPECT_EQ(PhoneModeCodes.Find("CW "), wxNOT_FOUND);
    EXPECT_EQ(DigitalModeCodes.Find("CW "), wxNOT_FOUND);
    EXPECT_NE(PhoneModeCodes.Find("AM "), wxNOT_FOUND);
}

TEST(GloblsTables, PrefixAndCodeTexts)
{
    EXPECT_EQ(VKPrefixes, "AX,VH,VI,VJ,VK,VL,VM,VN,VZ");
    EXPECT_EQ(VKZLPrefixes, VKPrefixes + ", ZK,ZL,ZM");
    EXPECT_EQ(VKZLP2Prefixes, VKZLPrefixes + ", P2");
    // The blank after the VK group is the first one in the text, so AfterFirst(' ') yields the ZL
    // group alone.
    EXPECT_EQ(VKZLPrefixes.AfterFirst(' '), "ZK,ZL,ZM");

    // One blank-separated group per US call area 1..0; 49 codes in all.
    std::vector<wxString> groups = Items(USStatesByArea, " ");
    ASSERT_EQ(groups.size(), 10u);
    EXPECT_EQ(groups[0], "CT,ME,MA,NH,RI,VT,");
    // A group's position is its call area less one, with area 0 last at position 9.
    EXPECT_EQ(groups[5], "CA,");   // area 6
    EXPECT_EQ(groups[9], "CO,IA,KS,MN,MO,NE,ND,SD");
    EXPECT_EQ(Items(USStatesByArea, ", ").size(), 49u);
    // The list by area leaves out Alaska and Hawaii; this text puts them in front, which makes 51
    // codes.
    EXPECT_EQ(USStateCodes, "AK, HI, " + USStatesByArea);

    EXPECT_EQ(VEProvinceCodes, "NF,LB,NB,NS,PEI,QC,ON,MB,SK,AB,BC,NWT,YT,NU");
    EXPECT_EQ(VEProvinceAltCodes, "PE,NW");

    // Lists of codes each followed by exactly one blank.
    struct Spaced { const char* name; const wxString* text; size_t count; };
    Spaced spaced[] = {{"StateProvCodes", &StateProvCodes, 64}, {"MexStateCodes", &MexStateCodes, 32},
                       {"PolishProvCodes", &PolishProvCodes, 16}, {"OblastCodes", &OblastCodes, 92},
                       {"ShireCodes", &ShireCodes, 73}};
    for (auto& s : spaced) {
        EXPECT_TRUE(s.text->EndsWith(" ")) << s.name;
        // Needed beside the count below, because Items skips empty pieces and would not notice a
        // doubled blank.
        EXPECT_EQ(s.text->Find("  "), wxNOT_FOUND) << s.name;
        EXPECT_EQ(Items(*s.text, " ").size(), s.count) << s.name;
    }
    EXPECT_EQ(MexStateCodes.Find("MOR"), wxNOT_FOUND);
    EXPECT_NE(MexStateCodes.Find("MOE"), wxNOT_FOUND);
    // The code text has "YT" for the Yukon, while the row in VEProvinceList begins with "YU".
    EXPECT_EQ(VEProvinceCodes.Find("YU"), wxNOT_FOUND);
    EXPECT_NE(VEProvinceCodes.Find("YT"), wxNOT_FOUND);
    EXPECT_EQ(PolishProvCodes, "B C D F G J K L M O P R S U W Z ");
}

TEST(GloblsTables, StateAndProvinceCodesAgreeWithLists)
{
    // StateProvCodes: the 49 US codes alphabetically (KY before KS, as stored),
    // "--", then the 14 Canadian codes.
    std::vector<wxString> codes = Items(StateProvCodes, " ");
    ASSERT_EQ(codes.size(), 64u);
    EXPECT_EQ(codes[0], "AL");
    EXPECT_EQ(codes[48], "WY");
    // The divider sits between the two countries: 49 US codes at 0 to 48, this one at 49, and the
    // 14 Canadian codes at 50 to 63.
    EXPECT_EQ(codes[49], "--");
    EXPECT_EQ(codes[63], "YT");
    // Sets, because the two texts order the codes differently, one by name and one by call area;
    // only membership is compared.
    std::set<wxString> us(codes.begin(), codes.begin() + 49);
    std::vector<wxString> byArea = Items(USStatesByArea, ", ");
    EXPECT_EQ(us, std::set<wxString>(byArea.begin(), byArea.end()));
}

TEST(GloblsTables, DisplayListsHeadingsAndCounts)
{
    // count includes the heading in row 0, so a list has one row more than its code text has
    // codes: 17 for 16 Polish provinces, 93 for 92 oblasts, 74 for 73 shires.
    struct List { const char* name; const wxString* rows; int count; int expected; const char* heading; const char* last; };
    List lists[] = {
        {"PolishProvList", PolishProvList, PolishProvListCount, 17, "  Select Province", "Z  Zachodniopomorskie"},
        {"VEProvinceList", VEProvinceList, VEProvinceListCount, 14, "     Canadian Province List", "YU     Yukon (VY1)"},
        {"MexStateList", MexStateList, MexStateListCount, 33, "     Mexican States List", "ZAC  Zacatecas"},
        {"USStateList", USStateList, USStateListCount, 52, "     USA State List", "WY   Wyoming"},
        {"StateProvList", StateProvList, StateProvListCount, 64, "     State/Province List", "YU     Yukon (VY1)"},
        {"OblastList", OblastList, OblastListCount, 93, "     Oblast List", "YR   Yaroslavsk"},
        {"ShireList", ShireList, ShireListCount, 74, "      (VK4 Shire List)", "YA   Yarrabah Aboriginal"},
        {"BranchList", BranchList, BranchListCount, 89, "      (NZART Branch List)", "89   Radio Electronics Group"},
    };
    for (auto& l : lists) {
        EXPECT_EQ(l.count, l.expected) << l.name;
        EXPECT_EQ(l.rows[0], l.heading) << l.name;
        EXPECT_EQ(l.rows[l.count - 1], l.last) << l.name;
    }
}

TEST(GloblsTables, RowsWithUnusualBlanksKeepThem)
{
    struct { const wxString* list; int count; const char* row; } cases[] = {
        {PolishProvList, PolishProvListCount, "D  Dolnoslaskie "},
        {BranchList, BranchListCount, "76   Kaikoura "},
        {USStateList, USStateListCount, "FL    Florida"},
        {USStateList, USStateListCount, "HI    Hawaii"},
        {USStateList, USStateListCount, "IL     Illinois"},
        {USStateList, USStateListCount, "WA  Washington"},
        {USStateList, USStateListCount, "VA   Virgina"},
        {VEProvinceList, VEProvinceListCount, "NWT Northwest Territories (VE8)"},
        {VEProvinceList, VEProvinceListCount, "PEI    Prince Edward Is.(VY2)"},
        {ShireList, ShireListCount, "TW  Toowoomba"},
        {ShireList, ShireListCount, "DI    Diamantina"},
        {ShireList, ShireListCount, "WW  Wujal Wujal Aboriginal"},
        {MexStateList, MexStateListCount, "MOR  Morelos"},
        {OblastList, OblastListCount, "ST   Stavropol'e"},
        {BranchList, BranchListCount, "1    Asburton"},
    };
    for (auto& c : cases) {
        bool found = false;
        for (int i = 0; i < c.count; ++i)
            found = found || c.list[i] == c.row;
        // The brackets make blanks at the ends of the row visible in the failure message.
        EXPECT_TRUE(found) << "[" << c.row << "]";
    }
    EXPECT_EQ(PolishProvList[3], "D  Dolnoslaskie ");
    EXPECT_EQ(BranchList[75], "76   Kaikoura ");
}

TEST(GloblsTables, MexicanNamesKeepTheirAccents)
{
    // A hex escape runs on through every hex digit after it. It ends properly here because "x" is
    // not one; a following letter from a to f would need the literal split.
    EXPECT_EQ(MexStateList[11], wxString::FromUTF8("EMX  Estado de M\xC3\xA9xico"));
    EXPECT_EQ(MexStateList[16], wxString::FromUTF8("MIC  Michoac\xC3\xA1n"));
    EXPECT_EQ(MexStateList[19], wxString::FromUTF8("NLE  Nuevo Le\xC3\xB3n"));
    EXPECT_EQ(MexStateList[24], wxString::FromUTF8("SLP  San Luis Potos\xC3\xAD"));
    // Windows-1252 bytes at the table boundary.
    wxCharBuffer cp1252 = MexStateList[11].mb_str(wxCSConv(wxFONTENCODING_CP1252));
    // The accented letter takes two bytes in UTF-8 but the single byte E9 in Windows-1252.
    EXPECT_EQ(std::string(cp1252.data()), "EMX  Estado de M\xE9xico");
    // Codes: three letters and two blanks; MOR where the code list has MOE.
    for (int i = 1; i < MexStateListCount; ++i) {
        EXPECT_EQ(MexStateList[i].Mid(3, 2), "  ") << i;
        wxString code = MexStateList[i].Left(3);
        if (code != "MOR") {
            // The blank is part of the search, so the three letters must end a code in the text.
            EXPECT_NE(MexStateCodes.Find(code + " "), wxNOT_FOUND) << code;
        }
    }
}

TEST(GloblsTables, StateProvListIsUsWithoutAlaskaHawaiiThenCanada)
{
    std::vector<wxString> expected;
    expected.push_back("     State/Province List");
    for (int i = 1; i < USStateListCount; ++i)
        if (!USStateList[i].StartsWith("AK") && !USStateList[i].StartsWith("HI"))
            expected.push_back(USStateList[i]);
    // The heading and the 51 state rows less Alaska and Hawaii: 1 + 49.
    ASSERT_EQ(expected.size(), 50u);
    expected.push_back("    ");
    for (int i = 1; i < VEProvinceListCount; ++i)
        expected.push_back(VEProvinceList[i]);
    // 50 rows so far, the blank divider and 13 Canadian rows make 64. Both sizes must agree before
    // the loop below indexes the two lists together.
    ASSERT_EQ(expected.size(), size_t(StateProvListCount));
    for (int i = 0; i < StateProvListCount; ++i)
        EXPECT_EQ(StateProvList[i], expected[i]) << i;
    EXPECT_EQ(USStateList[2], "AK   Alaska");
    EXPECT_EQ(USStateList[12], "HI    Hawaii");
    EXPECT_EQ(VEProvinceList[13], "YU     Yukon (VY1)");
}

TEST(GloblsTables, OblastAndShireCodesFollowTheirLists)
{
    // OblastCodes is the list's codes sorted; the list is sorted by name.
    std::vector<wxString> oblast;
    for (int i = 1; i < OblastListCount; ++i) {
        EXPECT_EQ(OblastList[i].Mid(2, 3), "   ") << i;
        oblast.push_back(Code(OblastList[i]));
    }
    // The set puts the codes in ascending order and drops repeats, so a size of 92 also proves
    // that no code occurs twice.
    std::set<wxString> sorted(oblast.begin(), oblast.end());
    ASSERT_EQ(sorted.size(), 92u);
    wxString joined;
    for (const wxString& c : sorted)
        joined += c + " ";
    EXPECT_EQ(joined, OblastCodes);

    // ShireCodes is the list's codes in list order.
    wxString shires;
    for (int i = 1; i < ShireListCount; ++i)
        shires += ShireList[i].Left(2) + " ";
    EXPECT_EQ(shires, ShireCodes);

    std::vector<wxString> polish;
    wxString polishCodes;
    for (int i = 1; i < PolishProvListCount; ++i) {
        EXPECT_EQ(PolishProvList[i].Mid(1, 2), "  ") << i;
        polishCodes += PolishProvList[i].Left(1) + " ";
    }
    EXPECT_EQ(polishCodes, PolishProvCodes);
}

TEST(GloblsTables, BranchNumbersRunOneToEightyNineWithoutSeven)
{
    int expected = 1;
    for (int i = 1; i < BranchListCount; ++i) {
        // No branch has number 7, so rows 1 to 6 hold their own number and later rows hold row +
        // 1: row 75 is branch 76.
        if (expected == 7)
            ++expected;
        long n = 0;
        // ToLong accepts only text that is a number to its end, so the blank in "1 " has to be
        // trimmed first.
        ASSERT_TRUE(BranchList[i].Left(2).Trim(true).ToLong(&n)) << i;
        EXPECT_EQ(n, expected) << i;
        // Name starts in column 6 on every row.
        EXPECT_EQ(BranchList[i].Mid(2, 3), "   ") << i;
        EXPECT_NE(BranchList[i][5], ' ') << i;
        ++expected;
    }
    // Started at 1, raised once for each of the 88 rows and once more for the skipped 7: 1 + 88 +
    // 1.
    EXPECT_EQ(expected, 90);
}
