#include <gtest/gtest.h>

#include "config/choices.h"

// A stored text restores its row only when it matches character for
// character; case does not matter, trailing blanks do.
TEST(ChoiceTables, StoredTextFindsItsRow)
{
    EXPECT_EQ(FindChoiceRow(PowerChoices3, " Low <= 100W   "), 1);
    EXPECT_EQ(FindChoiceRow(PowerChoices3, " High", 1), 1);
    EXPECT_EQ(FindChoiceRow(PowerChoices3, " high          "), 0);
    EXPECT_EQ(FindChoiceRow(TTCatgChoices, " both bands "), 2);
    EXPECT_EQ(FindChoiceRow(TTCatgChoices, "Both Bands"), 0);
    EXPECT_EQ(FindChoiceRow(ModeChoicesCWSSBMix, "CW"), 0);
    EXPECT_EQ(FindChoiceRow(ModeChoicesCWSSBMix, "MIX"), 2);
    EXPECT_EQ(FindChoiceRow(RDCatgChoices, "Multi Op"), 2);
}

TEST(ChoiceTables, RowsKeepTheirBlanks)
{
    for (const char* row : PowerChoices3)
        EXPECT_EQ(wxString(row).length(), 15u) << row;
    wxArrayString rows = ChoiceRows(VSCatgChoices);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1], "Single-Op      ");
    EXPECT_EQ(rows[4], "Multi-Two      ");
}
