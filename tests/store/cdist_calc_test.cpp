// Station distance and bearing from the home locator.
#include <gtest/gtest.h>

#include "cdist_testkit.h"
#include "store/cdist.h"
#include "store/globls.h"

TEST(CdistCalc, DistancesAndBearingsFromQF22pe)
{
    HomeAt home("QF22pe");
    struct { const char* location; const char* result; } cases[] = {
        {"QF56od", "691/52"},
        {"qf56od", "691/52"},
        {"QF56od 5/9 nice", "691/52"},          // first word only
        {"QF56od,QF22pe", "691/52"},
        {"RE78ir", "2537/107"},
        {"PF95ii", "687/299"},                  // course -61.17 deg truncates to 299
        {"QF12pe", "176/270"},
        {"QF22pe", "0/0"},
        {"(-33:51:15,151:12:30)", "691/52"},    // the centre of QF56od as a pair
        {"(-33:51:15, 151:12:30)", "691/52"},   // a blank is a delimiter here
        {"(-33.8541667,151.2083333) rest", "691/52"},
        {"120", "120/--"},
        {"-5", "-4/--"},                        // read, plus 0.5, truncated
        {"119.6", ""},                          // not an integer
        {"(-33:51:15", ""},                     // no second word
        {"(-33:51:15,151:12:30", ""},           // no ")"
        {"(-33:61:15,151:12:30)", ""},          // 61 minutes
        {"(0,0)", "0/--"},                      // exactly 0 N 0 E: distance only
        {"QF22", ""},
        {"hello", ""},
        {"", ""},
        {"    ", ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(StnDist::CalcDist("VK3ABC", c.location), c.result) << "[" << c.location << "]";
}

TEST(CdistCalc, InformationTexts)
{
    HomeAt home("QF22pe", "Fred, Sydney");
    wxString info = "old";
    EXPECT_EQ(StnDist::CalcDist("VK2XYZ", "QF56od", &info), "691/52");
    EXPECT_EQ(info, "VK2XYZ\nFred, Sydney\nDistance:    691 Km\n  Bearing:    52 deg");

    info = "old";
    EXPECT_EQ(StnDist::CalcDist("VK2XYZ", "120", &info), "120/--");
    EXPECT_EQ(info, "VK2XYZ\n\nDistance:    120 Km");

    info = "old";   // distance 0: the text is left as it was
    EXPECT_EQ(StnDist::CalcDist("VK3XYZ", "QF22pe", &info), "0/0");
    EXPECT_EQ(info, "old");

    info = "old";   // unreadable: untouched
    EXPECT_EQ(StnDist::CalcDist("VK3XYZ", "junk", &info), "");
    EXPECT_EQ(info, "old");

    StnDist sd;   // callers also make one on the stack
    EXPECT_EQ(sd.CalcDist("VK2XYZ", "QF56od"), "691/52");
}

TEST(CdistCalc, HomeLocatorMustBeALocator)
{
    // Empty, 4-character or malformed homes give no distance to a position
    // (never one measured from 0 N 0 E); a plain distance still counts.
    const char* homes[] = {"", "QF22", "QF2", "XX99zz", "QF22pe6"};
    for (const char* h : homes) {
        HomeAt home(h);
        EXPECT_EQ(StnDist::CalcDist("VK3ABC", "QF56od"), "") << h;
        EXPECT_EQ(StnDist::CalcDist("VK3ABC", "(-33:51:15,151:12:30)"), "") << h;
        EXPECT_EQ(StnDist::CalcDist("VK3ABC", "120"), "120/--") << h;
    }
    HomeAt eight("QF22pe67");
    EXPECT_EQ(StnDist::CalcDist("VK3ABC", "QF22pe67"), "0/0");
}

TEST(CdistCalc, LocationTextsOfAnyLength)
{
    HomeAt home("QF22pe");
    wxString tail(wxUniChar('x'), 400);
    EXPECT_EQ(StnDist::CalcDist("VK3ABC", "QF56od " + tail), "691/52");
    EXPECT_EQ(StnDist::CalcDist("VK3ABC", wxString(wxUniChar(' '), 200) + "QF56od"), "691/52");
    EXPECT_EQ(StnDist::CalcDist("VK3ABC", "99999999999999999999"), wxString::Format("%d/--", INT_MAX));
    EXPECT_EQ(StnDist::CalcDist("VK3ABC", tail), "");
}

TEST(CdistCalc, LocatorDistance)
{
    struct { const char* a; const char* b; int km; } cases[] = {
        {"QF22pe", "QF56od", 691},
        {"QF22pe67", "QF56od", 691},   // cut to six characters
        {"qf22pe", "QF56OD", 691},
        {"QF22pe", "RE78ir", 2537},
        {"QF22pe", "QF22pe", 0},
        {"QF22", "QF56od", 0},
        {"QF22pe", "", 0},
        {"QF22pe", "SF56od", 0},
        {"QF22pe", "QF56od99 and more", 691},
    };
    for (auto& c : cases) {
        EXPECT_EQ(StnDist::LoctrDist(c.a, c.b), c.km) << c.a << " " << c.b;
        EXPECT_EQ(StnDist::LoctrDist(c.b, c.a), c.km) << c.b << " " << c.a;
    }
}

TEST(CdistCalc, GreatCircleStep)
{
    double hl, ho, sl, so;
    LoctrToLatLong("QF22pe", &hl, &ho);
    LoctrToLatLong("QF56od", &sl, &so);
    DistBearing db = GreatCircle(hl, ho, sl, so);
    EXPECT_EQ(db.distance, 691);
    EXPECT_EQ(db.bearing, 52);
    // Antipodes: the cosine is held within -1..1.
    db = GreatCircle(10, 20, -10, -160);
    EXPECT_EQ(db.distance, int(3.141592653589793 * EarthRadiusKm + 0.5));
    db = GreatCircle(0, 0, 0, 0);
    EXPECT_EQ(db.distance, 0);
    EXPECT_EQ(db.bearing, 0);
    // Courses are truncated toward zero after the fixed radians-to-degrees
    // factor (a hair below 180/pi): due west reads 271, due south 179, as in
    // every log scored so far.
    EXPECT_EQ(GreatCircle(0, 0, 0, -1).bearing, 271);
    EXPECT_EQ(GreatCircle(0, 0, -1, 0).bearing, 179);
    EXPECT_EQ(GreatCircle(0, 0, 1, 0).bearing, 0);
}
