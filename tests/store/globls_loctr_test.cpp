// Maidenhead locators and degree-minute-second texts.
#include <cstring>

#include <gtest/gtest.h>

#include "store/globls.h"

TEST(GloblsLoctr, LocatorShapes)
{
    struct { const char* text; bool four, six; } cases[] = {
        {"QF22", true, false},
        {"qf22", true, false},
        {"RR99", true, false},
        {"SF22", false, false},      // field letter beyond R
        {"QF2A", false, false},
        {"QF22pe", false, true},
        {"qf22PE", false, true},
        {"QF22pe67", false, true},
        {"AA00aa", false, true},
        {"RR99xx99", false, true},
        {"QF22PX", false, true},     // "X" upper case is accepted
        {"SF22pe", false, false},
        {"QS22pe", false, false},
        {"QF22py", false, false},    // subsquare letter beyond X
        {"QF22pe6", false, false},   // seven characters
        {"QF22pe6x", false, false},
        {"QF22pe678", false, false},
        {"QFA2pe", false, false},
        {"Q[22pe", false, false},    // not a letter though below "R"
        {"QF22p3", false, false},
        {"", false, false},
        {"QF22 ", false, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(IsLoctr4(c.text), c.four) << c.text;
        EXPECT_EQ(IsLoctr6(c.text), c.six) << c.text;
    }
}

TEST(GloblsLoctr, ExtractTakesOnlyTheFirstWord)
{
    struct { const char* text; int kind; const char* result; } cases[] = {
        {"qf22pe, 5/9", 0, "QF22PE"},
        {"qf22pe67 big signal", 0, "QF22PE67"},
        {"  ;qf22 +x", 0, "QF22"},          // leading delimiters are skipped
        {"QF22:pe", 0, "QF22"},             // ":" is a delimiter
        {"5/9 QF22pe", 0, ""},              // only the first word counts
        {",;,;", 0, ""},
        {"", 0, ""},
        {"      ", 0, ""},
        {"QF22", 2, ""},
        {"QF22", 1, "QF22"},
        {"QF22pe", 1, ""},
        {"QF22pe", 2, "QF22PE"},
        {"QF22pe67", 2, "QF22PE67"},
        {"QF22", 7, "QF22"},
        {"QF22pe", -1, "QF22PE"},
        {"QF22pe6", 0, ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(ExtractLoctr(c.text, c.kind), c.result) << "[" << c.text << "] " << c.kind;
    EXPECT_EQ(ExtractLoctr(static_cast<const char*>(nullptr), 0), "");
}

TEST(GloblsLoctr, ExtractReadsTextsOfAnyLength)
{
    wxString tail(wxUniChar('x'), 500);
    EXPECT_EQ(ExtractLoctr("qf22pe " + tail, 2), "QF22PE");
    EXPECT_EQ(ExtractLoctr(wxString(wxUniChar(' '), 300) + "qf22pe", 2), "QF22PE");
    EXPECT_EQ(ExtractLoctr(tail, 0), "");
}

TEST(GloblsLoctr, CentreOfSubsquareAndExtendedSquare)
{
    struct { const char* loc; double lat, lon; } cases[] = {
        {"QF22pe", -37.8125, 145.2916667},
        {"qf22PE", -37.8125, 145.2916667},
        {"QF56od", -33.8541667, 151.2083333},
        {"QF22pe67", -37.8020833, 145.3041667},
        {"AA00aa", -89.9791667, -179.9583333},
        {"RR99xx99", 89.9979167, 179.9958333},
        {"JO01aa", 51.0208333, 0.0416667},
    };
    for (auto& c : cases) {
        double lat = 99, lon = 99;
        LoctrToLatLong(c.loc, &lat, &lon);
        EXPECT_NEAR(lat, c.lat, 5e-8) << c.loc;
        EXPECT_NEAR(lon, c.lon, 5e-8) << c.loc;
    }
    const char* invalid[] = {"QF22", "QF22pe6", "SF22pe", ""};
    for (const char* loc : invalid) {
        double lat = 99, lon = 99;
        LoctrToLatLong(loc, &lat, &lon);
        EXPECT_EQ(lat, 0.0) << loc;
        EXPECT_EQ(lon, 0.0) << loc;
    }
    LoctrToLatLong("QF22pe", nullptr, nullptr);   // outputs are optional
}

TEST(GloblsLoctr, DegreesOfDmsTexts)
{
    struct { const char* text; double deg; } cases[] = {
        {"37:30", 37.5},
        {"37:30:36", 37.51},
        {"37.5", 37.5},
        {"37:30S", -37.5},
        {"-37:30", -37.5},
        {"143:15:35.78W", -143.2599389},
        {"143:15:35.78E", 143.2599389},
        {"37:30s", 37.5},        // lower-case hemisphere letters do not negate
        {"145:18:15w", 145.3041667},
        {"37::36", 37.01},       // an empty middle field counts as 0
        {"37:30:", 37.5},        // a trailing empty field is not a field
        {":30", 0.5},
        {"-37.02345", -37.02345},
        {"1e1", 10.0},           // read as atof would
        {"nan", 0.0},            // never a NaN
        {"inf:30", 0.5},
        {"0x10", 0.0},
        {"", 0.0},
    };
    for (auto& c : cases)
        EXPECT_NEAR(DmsToDeg(c.text), c.deg, 5e-8) << c.text;
}

TEST(GloblsLoctr, LocatorOfDmsTexts)
{
    struct { const char* lat; const char* lon; const char* loc; } cases[] = {
        {"-37:48:07.5", "145:18:15", "QF22pe67"},
        {"37:48:07.5S", "145:18:15E", "QF22pe67"},
        {"-33:51:20", "151:12:40", "QF56od54"},
        {"51:30", "-0:7:30", "IO91wm50"},
        {"0", "0", "JJ00aa00"},
        {"-90", "-180", "AA00aa00"},
        // The far edges fall into the last field, square and subsquare.
        {"90", "180", "RR99xx99"},
        {"90:00:00N", "180:00:00E", "RR99xx99"},
        {"90", "0", "JR09ax09"},
        {"0", "180", "RJ90xa90"},
        {"-90", "180", "RA90xa90"},
        {"90", "-180", "AR09ax09"},
        {"90:30", "181", "RR99xx99"},   // beyond the edge (90:30 passes the degree check)
        {"-91", "-181", "AA00aa00"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(DmsToLoctr(c.lat, c.lon), c.loc) << c.lat << " " << c.lon;
        char buf[16];
        std::memset(buf, 'x', sizeof buf);
        DmsToLoctr(buf, c.lat, c.lon);
        EXPECT_STREQ(buf, c.loc);
        EXPECT_EQ(buf[9], 'x');   // nine bytes written, no more
    }
    // The result of a computed locator is itself read back to its square.
    double lat, lon;
    LoctrToLatLong(DmsToLoctr("-37:48:07.5", "145:18:15"), &lat, &lon);
    EXPECT_NEAR(lat, -37.8020833, 5e-7);
    EXPECT_NEAR(lon, 145.3041667, 5e-7);
    // Every result is a locator, the far edges included.
    for (auto& c : cases)
        EXPECT_TRUE(IsLoctr6(DmsToLoctr(c.lat, c.lon))) << c.lat << " " << c.lon;
}

TEST(GloblsLoctr, SingleCoordinates)
{
    struct { const char* text; const char* allowed; bool ok; } cases[] = {
        {"37:30S", ":NS", true},
        {"37:30S", ":EW", false},    // S is not a longitude hemisphere
        {"-37:35.02345", ":NS", true},
        {"143:15:35.78W", ":EW", true},
        {"37.5", ":NS", true},
        {"37.", ":NS", true},
        {"37:", ":NS", true},
        {"90", ":NS", true},
        {"90:00:00", ":NS", true},
        {"90:30", ":NS", false},     // the whole value is above 90
        {"89:59:59.9", ":NS", true},
        {"91", ":NS", false},
        {"180", ":EW", true},
        {"180:00:01", ":EW", false},
        {"179:59:59", ":EW", true},
        {"-90:0:1", ":NS", false},
        {"37:60", ":NS", false},
        {"37:30:60", ":NS", false},
        {"37:30:10:5", ":NS", false},
        {"37.5:30", ":NS", false},   // only the last field may have a fraction
        {"37:30.5:10", ":NS", false},
        {"N37", ":NS", false},
        {" 37", ":NS", false},
        {"37X", ":NS", false},
        {"-", ":NS", false},
        {"", ":NS", false},
        {"37:1e5", ":NS", false},    // minutes of 100000
        {"1e2", ":NS", false},
        // a "-" anywhere but at the start: the degrees would be read as another value
        {"37:-30", ":NS", false},
        {"1-2", ":NS", false},
        {"37.5e-1", ":NS", false},
        {"--37", ":NS", false},
        {"-143:15:35.78", ":EW", true},
        {"-S", ":NS", false},        // no digit: no position at all
        {"-.", ":NS", false},
        {"-:", ":EW", false},
        {"0", ":EW", true},
    };
    for (auto& c : cases)
        EXPECT_EQ(IsCoord(c.text, c.allowed), c.ok) << c.text << " " << c.allowed;
}

TEST(GloblsLoctr, LatitudeLongitudePairs)
{
    struct { const char* text; bool ok; } cases[] = {
        {"(-37.02345,143.789)", true},
        {"(-37.02345 ,143.789)", true},    // a blank before the comma is harmless
        {"(-37.02345, 143.789)", false},   // a blank after it is not
        {"(-37:35.02345,143:15:35.78W)", true},
        {"-37.5,145.2", true},
        {"37:30S,145:18:15E", true},
        {"-37.5,145.2)", false},           // ")" without "("
        {"(-37.5,145.2", false},           // "(" without ")"
        {"(91,145)", false},
        {"(90:30,145)", false},
        {"(-37:61,145)", false},
        {"(37:30:10:5,145)", false},
        {"(-37.5,181)", false},
        {"(-37.5,145E)", true},
        {"(-37.5E,145)", false},
        {"(37:-30,145)", false},           // a minus inside the latitude
        {"(-37.5,145:-10)", false},
        {"-37.5", false},                  // no longitude
        {"", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(IsLatLong(c.text), c.ok) << c.text;
}
