// The ARRL contests' edit checks without a window: report and exchange read
// as two texts, the refusal messages of each side, the report correction,
// the mobiles' regions, the sent exchange and the pick lists.
#include <string>

#include <gtest/gtest.h>

#include "edit/editqso_ar_rules.h"
#include "store/globls.h"

using namespace editqso;

namespace {

// The same texts serve as a row's country and as the station's reference countries, so a row
// counts as domestic by matching them, continent in brackets included.
const char* const USA = "United States (NA)";
const char* const CAN = "Canada (NA)";
const char* const MEX = "Mexico (NA)";

// Builds the station for both tests, where only arrlLocn varies. With 0 the AR rows expect a state
// or province from the USA and Canada and send the power; with 1 they expect a number from Germany
// and send the own state.
StationSetup Station(int arrlLocn)
{
    StationSetup s;
    s.arrlLocn = arrlLocn;
    s.ownState = "CT";
    s.txPower = 100;
    s.refs.ctryW = USA;
    s.refs.ctryVE = CAN;
    s.refs.ctryXE = MEX;
    return s;
}

struct Case {
    ContestCode code;
    int arrlLocn;
    const char *country, *rpt, *nmb, *mode;
    const char* refusal;   // "" accepted
    // Null in refused rows; the loop reads these two only when the refusal text is empty.
    const char *rptRcvd, *nmbRcvd;
};

TEST(EditARReceived, BothContestsBothSides)
{
    // The AR contest words its refusal by the station's side: this text for arrlLocn 0, the next
    // one for 1. A1 has one text for both its plain numbers and its states, and a separate one for
    // mobiles.
    const char* const badDX = "Invalid RECEIVED signal report and/or State/Prov!";
    const char* const badWVE = "Invalid RECEIVED signal!";
    const char* const bad10 = "Invalid RECEIVED exchange!";
    const char* const region = "Invalid RECEIVED exchange!\nMust be R1, R2, or R3!";
    const ContestCode AR = ContestCode::AR, A1 = ContestCode::A1;
    // The two contests differ on similar input. "599" with "MA" in SSB is refused in AR but
    // corrected to "59" in A1, and an empty number from Germany is refused in AR on side 1 but
    // stored as "000" in A1. An empty report is filled in from the mode, and short numbers are
    // padded to three digits, so "5" becomes "005".
    const Case cases[] = {
        {AR, 0, USA, "599", "MA", "CW ", "", "599", "MA"},
        {AR, 0, USA, "", "MA", "CW ", "", "599", "MA"},
        {AR, 0, USA, "59", "MA", "SSB", "", "59", "MA"},
        {AR, 0, USA, "599", "MA", "SSB", badDX, nullptr, nullptr},
        {AR, 0, CAN, "599", "XX", "CW ", badDX, nullptr, nullptr},
        {AR, 0, CAN, "599", "NWT", "CW ", "", "599", "NWT"},
        {AR, 0, CAN, "599", "PEI", "CW ", "", "599", "PEI"},
        {AR, 0, CAN, "599", "YU", "CW ", "", "599", "YU"},      // the pick list's Yukon
        {AR, 0, CAN, "599", "NW", "CW ", "", "599", "NW"},      // the Northwest Territories' short code
        {AR, 0, CAN, "599", "NT", "CW ", badDX, nullptr, nullptr},
        {AR, 0, "Germany (Eu)", "599", "100", "CW ", "", "599", "100"},   // the class follows the country
        {AR, 1, "Germany (Eu)", "599", "100", "CW ", "", "599", "100"},
        {AR, 1, "Germany (Eu)", "599", "5", "CW ", "", "599", "005"},   // not "5995"
        {AR, 1, "Germany (Eu)", "", "1500", "CW ", "", "599", "1500"},
        {AR, 1, "Germany (Eu)", "599", "", "CW ", badWVE, nullptr, nullptr},
        {AR, 1, "Germany (Eu)", "600", "100", "CW ", badWVE, nullptr, nullptr},
        {AR, 1, "Germany (Eu)", "599", "KW", "CW ", badWVE, nullptr, nullptr},
        {AR, 1, "Germany (Eu)", "599", "1234567", "CW ", badWVE, nullptr, nullptr},
        {A1, 0, "Germany (Eu)", "599", "7", "CW ", "", "599", "007"},
        {A1, 0, "Germany (Eu)", "599", "", "CW ", "", "599", "000"},
        {A1, 0, "Germany (Eu)", "599", "X7", "CW ", bad10, nullptr, nullptr},
        {A1, 0, MEX, "599", "JAL", "CW ", "", "599", "JAL"},
        {A1, 0, MEX, "599", "MOR", "CW ", "", "599", "MOR"},
        {A1, 0, "Alaska (NA)", "599", "AK", "CW ", "", "599", "AK"},
        {A1, 0, "Alaska (NA)", "599", "WA", "CW ", bad10, nullptr, nullptr},
        {A1, 0, USA, "599", "MA", "SSB", "", "59", "MA"},        // the report corrected
        {A1, 0, "Marine Mobile (Mb)", "599", "R2", "CW ", "", "599", "R2"},
        {A1, 0, "Marine Mobile (Mb)", "599", "2", "CW ", region, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.rpt + "|" + c.nmb + " " + c.mode);
        const Received r = CheckARReceived(c.code, c.rpt, c.nmb, c.mode, c.country, Station(c.arrlLocn));
        EXPECT_EQ(c.refusal, r.refusal.message.ToStdString());
        // Tests the first character of the expected text: an empty string means the row must be
        // accepted.
        if (!*c.refusal) {
            EXPECT_EQ(c.rptRcvd, r.rptRcvd.ToStdString());
            EXPECT_EQ(c.nmbRcvd, r.nmbRcvd.ToStdString());
        } else {
            // Focus goes to the number field for each refusal, even where the report is wrong, as
            // with "600".
            EXPECT_EQ(Field::NmbRcvd, r.refusal.focus);
        }
    }
}

TEST(EditARReceived, SentExchangeAndPickLists)
{
    EXPECT_EQ("CT", ARSentStored(ContestCode::AR, Station(1)).ToStdString());
    EXPECT_EQ("100", ARSentStored(ContestCode::AR, Station(0)).ToStdString());
    // A1 gives no text to store here, unlike AR, which derives it from the station setup.
    EXPECT_EQ("", ARSentStored(ContestCode::A1, Station(0)).ToStdString());
    // The record's "CT" is ignored: on side 0 AR shows the station's power. A1, in the next check,
    // shows the record's own text without its trailing blanks.
    EXPECT_EQ("100", ARSentDisplay(ContestCode::AR, "CT", Station(0)).ToStdString());
    EXPECT_EQ("012", ARSentDisplay(ContestCode::A1, "012   ", Station(0)).ToStdString());

    // In AR the station's side decides the list and Germany still gets the states on side 0. In A1
    // the country decides, so Hawaii gets the US states and Germany none.
    EXPECT_EQ(StateProvListCount, ARExchList(ContestCode::AR, "Germany (Eu)", Station(0)).count);
    EXPECT_EQ(0, ARExchList(ContestCode::AR, "Germany (Eu)", Station(1)).count);
    EXPECT_EQ(VEProvinceListCount, ARExchList(ContestCode::A1, CAN, Station(0)).count);
    EXPECT_EQ(MexStateListCount, ARExchList(ContestCode::A1, MEX, Station(1)).count);
    EXPECT_EQ(USStateListCount, ARExchList(ContestCode::A1, "Hawaii (Oc)", Station(1)).count);
    EXPECT_EQ(0, ARExchList(ContestCode::A1, "Germany (Eu)", Station(1)).count);

    // The code ends at the first blank, so the differing padding after two and three letter codes
    // doesn't matter.
    EXPECT_EQ("MA", ARPickedCode("MA   Massachusetts").ToStdString());
    EXPECT_EQ("NWT", ARPickedCode("NWT Northwest Territories (VE8)").ToStdString());
    EXPECT_EQ("AGS", ARPickedCode("AGS  Aguascalientes").ToStdString());
    EXPECT_EQ("", ARPickedCode("    ").ToStdString());
    // The first entry of the list yields no code, just like a blank line.
    EXPECT_EQ("", ARPickedCode(StateProvList[0]).ToStdString());
}

}  // namespace
