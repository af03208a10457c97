// The edit dialog's DX rules by tables: the received-exchange checks and
// what they store, the sent exchange shown and stored, the country kept
// when the dialog shows none, and the call the WPX country display takes.
#include <string>

#include <gtest/gtest.h>

#include "edit/editqso_dx_rules.h"

namespace {

using C = ContestCode;

// Runs each row through CheckDXReceived, which picks the parser by contest code. Numbers are
// padded to the contest's width: CQ turns "5" into "05", CX turns "12" into "0012". IA also takes
// letters such as "DARC" in place of a number.
TEST(EditDXReceived, EachContestsParserAndMessage)
{
    struct {
        C code;
        const char *rpt, *nmb, *mode;
        // Matters to the JA rows, where it moves the upper limit: with true 41 is refused, with
        // false 48 passes and 51 is refused.
        bool inJA;
        const char *message, *rptRcvd, *nmbRcvd;
    } cases[] = {
        {C::CQ, "599", "5", "CW ", false, "", "599", "05"},
        {C::CQ, "", "14", "SSB", false, "", "59", "14"},
        {C::CQ, "599", "41", "CW ", false, "Invalid RECEIVED Signal Report/CQ Zone!", "", ""},
        {C::CQ, "599", "0", "CW ", false, "Invalid RECEIVED Signal Report/CQ Zone!", "", ""},
        {C::CQ, "059", "14", "CW ", false, "Invalid RECEIVED Signal Report/CQ Zone!", "", ""},
        {C::CX, "599", "12", "CW ", false, "", "599", "0012"},
        {C::CX, "59", "12", "CW ", false, "Invalid/none RECEIVED signal report/serial number!", "", ""},
        {C::CX, "599", "12345", "CW ", false, "Invalid/none RECEIVED signal report/serial number!", "", ""},
        {C::OD, "59", "7", "SSB", false, "", "59", "0007"},
        {C::OD, "59", "", "SSB", false, "Invalid/none RECEIVED signal report/serial number!", "", ""},
        {C::JA, "599", "41", "CW ", true, "Invalid RECEIVED signal report/exchange!", "", ""},
        {C::JA, "599", "48", "CW ", false, "", "599", "48"},
        {C::JA, "599", "51", "CW ", false, "Invalid RECEIVED signal report/exchange!", "", ""},
        {C::IA, "599", "08", "CW ", false, "", "599", "08"},
        {C::IA, "599", "76", "CW ", false, "Invalid RECEIVED signal report/exchange!", "", ""},
        {C::IA, "59", "DARC", "SSB", false, "", "59", "DARC"},
        {C::IA, "", "DARC", "SSB", false, "", "59", "DARC"},
        {C::IA, "5", "ARRL", "CW ", false, "Invalid RECEIVED signal report/exchange!", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rpt) + "|" + c.nmb);
        // An empty report is completed from the mode, so "" in SSB comes back as "59". A wrong one
        // is not corrected here: "59" in CW is refused for CX.
        const editqso::Received r = editqso::CheckDXReceived(c.code, c.rpt, c.nmb, c.mode, c.inJA);
        EXPECT_EQ(c.message, r.refusal.message.ToStdString());
        if (!r.refusal.Refused()) {
            EXPECT_EQ(c.rptRcvd, r.rptRcvd.ToStdString());
            EXPECT_EQ(c.nmbRcvd, r.nmbRcvd.ToStdString());
        } else {
            // A bad report also sends the focus to the number field.
            EXPECT_EQ(editqso::Field::NmbRcvd, r.refusal.focus);
        }
    }
}

TEST(EditDXSent, ShownAndStoredSentExchange)
{
    // The stored text is spread out with blanks for display. CX drops the first zero of "0007" and
    // shows "0 0 7", while a full "1234" stays closed up.
    EXPECT_EQ("  0 5", editqso::DXSentDisplay(C::CQ, "05    ", 30, "55").ToStdString());
    EXPECT_EQ("0 0 7", editqso::DXSentDisplay(C::CX, "0007  ", 30, "55").ToStdString());
    EXPECT_EQ("1234", editqso::DXSentDisplay(C::OD, "1234  ", 30, "55").ToStdString());
    // JA and IA show the setup values passed in, not the record's text: "30" is ignored for 1, and
    // "28" for the trimmed "R1".
    EXPECT_EQ("1", editqso::DXSentDisplay(C::JA, "30    ", 1, "55").ToStdString());
    EXPECT_EQ("R1", editqso::DXSentDisplay(C::IA, "28    ", 1, " R1 ").ToStdString());
    // Stored with two digits, though the same value 1 is displayed as "1" above.
    EXPECT_EQ("01", editqso::DXSentStored(C::JA, 1, "55").ToStdString());
    EXPECT_EQ("55", editqso::DXSentStored(C::IA, 1, "55").ToStdString());
    EXPECT_EQ("", editqso::DXSentStored(C::CQ, 1, "55").ToStdString());
}

TEST(EditDXCountry, ShownEntityElseTheStoredOne)
{
    // A shown entity wins over the stored pair. The name is the part before the bracket, the
    // continent the part inside it, and the number behind is dropped.
    const DXCountry shown = editqso::EditCountry("Fiji (Oc) 56", "Picked", "Eu");
    EXPECT_EQ("Fiji", shown.country.ToStdString());
    EXPECT_EQ("Oc", shown.continent.ToStdString());
    // With nothing shown, the stored country and continent are kept, less their trailing blanks,
    // so a save does not wipe them.
    const DXCountry kept = editqso::EditCountry("", "Picked Land   ", "NA   ");
    EXPECT_EQ("Picked Land", kept.country.ToStdString());
    EXPECT_EQ("NA", kept.continent.ToStdString());
    // For CX a final "/MM" or bare "/" is cut off, while "/P" and a prefix such as "PA/" stay. CQ
    // leaves even "/MM" in place.
    EXPECT_EQ("XX1XX", editqso::DXEditCountryCall(C::CX, "XX1XX/MM    ").ToStdString());
    EXPECT_EQ("XX1XX", editqso::DXEditCountryCall(C::CX, "XX1XX/").ToStdString());
    EXPECT_EQ("XX1XX/P", editqso::DXEditCountryCall(C::CX, "XX1XX/P").ToStdString());
    EXPECT_EQ("PA/XX1XX", editqso::DXEditCountryCall(C::CX, "PA/XX1XX").ToStdString());
    EXPECT_EQ("XX1XX/MM", editqso::DXEditCountryCall(C::CQ, "XX1XX/MM").ToStdString());
}

}  // namespace
