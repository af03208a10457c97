// The Remembrance Day rules that need no log: points, the standard-time bias,
// mode groups, and the repeat test of one earlier contact.
#include <cstdlib>
#include <ctime>
#include <functional>

#include <gtest/gtest.h>

#include "contests/vk/rdc_rules.h"
#include "store/arcall.h"

namespace {

std::time_t Utc(int y, int mo, int d, int h, int mi)
{
    struct tm t {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    return timegm(&t);
}

class ZoneGuard {
public:
    explicit ZoneGuard(const char* tz)
    {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_)
            saved_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string saved_;
};

}  // namespace

TEST(RDRules, PointsByModeBandAndLocalHour)
{
    struct Case {
        const char *mode, *band;
        int utcMinute, bias, points;
    };
    const Case cases[] = {
        // 16:30 UTC with a bias of -600 is 02:30 local: tripled.
        {"CW ", " 80 m ", 990, -600, 6},
        {"SSB", "160 m ", 990, -600, 6},
        {"CW ", " 23 cm", 990, -600, 12},
        {"DIG", "160 m ", 990, -600, 12},
        // Daytime: no triple.
        {"SSB", " 40 m ", 600, -600, 1},
        {"AM ", " 40 m ", 600, -600, 1},
        {"FM ", "  2 m ", 600, -600, 1},
        {"DIG", " 40 m ", 600, -600, 2},
        {"CW ", " 70 cm", 600, -600, 2},     // 70 cm is not doubled
        {"CW ", " 13 cm", 600, -600, 4},
        {"CW ", "1.25cm", 600, -600, 4},
        {"CW ", "6.5 mm", 600, -600, 2},     // nor are the millimetre bands
        {"CW ", "=>1mm ", 600, -600, 2},
        // The local window is 01:00 to 05:59.
        {"SSB", " 40 m ", 899, -600, 1},                       // 00:59 local
        {"SSB", " 40 m ", 900, -600, 3},                       // 01:00 local
        {"SSB", " 40 m ", 1199, -600, 3},                      // 05:59 local
        {"SSB", " 40 m ", 1200, -600, 1},                      // 06:00 local
        {"SSB", " 40 m ", 150, 0, 3},                          // UTC station, 02:30
        {"SSB", " 40 m ", 30, 300, 1},                         // west of UTC, negative minute
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + c.band + " " + std::to_string(c.utcMinute));
        EXPECT_EQ(RDPoints(c.mode, c.band, c.utcMinute, c.bias), c.points);
    }
}

// The bias is the standard offset: daylight saving in an Australian summer
// does not move it.
TEST(RDRules, StandardBiasIgnoresDaylightSaving)
{
    struct Case {
        const char* tz;
        std::time_t when;
        int bias;
    };
    const Case cases[] = {
        {"Australia/Adelaide", Utc(2026, 8, 15, 12, 0), -570},
        {"Australia/Adelaide", Utc(2026, 1, 15, 12, 0), -570},
        {"Australia/Sydney", Utc(2026, 1, 15, 12, 0), -600},
        {"Australia/Perth", Utc(2026, 8, 15, 12, 0), -480},
        {"Pacific/Auckland", Utc(2026, 12, 15, 12, 0), -720},
        {"America/New_York", Utc(2026, 7, 1, 12, 0), 300},
        {"UTC", Utc(2026, 8, 15, 12, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        ZoneGuard zone(c.tz);
        EXPECT_EQ(StandardBiasMinutes(c.when), c.bias);
    }
}

TEST(RDRules, JudgeAndRepeatOfOneEarlierContact)
{
    EXPECT_EQ(RDModeGroup("DIG"), "CW ");
    EXPECT_EQ(RDModeGroup("AM "), "SSB");
    EXPECT_EQ(RDModeGroup("FM "), "SSB");

    RDContact now;
    now.baseSign = "VK3ABC";
    now.band = " 40 m ";
    now.mode = "DIG";
    now.at = MinuteOf("20260815", "12:59:30");
    RDPrior p{"VK3ABC      ", " 40 m ", "CW ", " ", "20260815", "10:00:59 "};
    EXPECT_TRUE(RDRepeats(p, now));         // seconds do not count: 179 minutes
    p.zTime = "09:59:00 ";
    EXPECT_FALSE(RDRepeats(p, now));
    p.zTime = "12:59:00 ";
    EXPECT_TRUE(RDRepeats(p, now));         // same minute
    p.status = "I";
    EXPECT_FALSE(RDRepeats(p, now));

    const RDVerdict invalid = RDJudge(false, true, "CW ", " 40 m ", 600, -570);
    EXPECT_EQ(invalid.status, 'I');
    EXPECT_EQ(invalid.points, 0);
    const RDVerdict repeat = RDJudge(true, true, "CW ", " 40 m ", 600, -570);
    EXPECT_EQ(repeat.status, 'D');
    EXPECT_EQ(repeat.points, 0);
    const RDVerdict valid = RDJudge(true, false, "CW ", "160 m ", 990, -600);
    EXPECT_EQ(valid.status, ' ');
    EXPECT_EQ(valid.points, 12);
}

// The row's judge against the contacts before it (here a rescoring pass, so
// no log is needed): validity from the record's call and the own base call,
// repeats only of valid earlier contacts of the station on the band within
// 179 minutes in the same mode group, and the log not asked for an invalid
// station.
TEST(RDRules, JudgeOfTheRowAgainstTheContactsBefore)
{
    auto contact = [](const char* call, const char* band, const char* mode, const char* time,
                      const char* status = " ") {
        ContactRecord r;
        r.callSign = call;
        r.baseSign = arCall(call).GetBaseSign();
        r.Band = band;
        r.Mode = mode;
        r.zDate = "20260815";
        r.zTime = time;
        r.Status = status;
        return r;
    };
    class CountingPass : public PassState {
    public:
        void ForStationOnBand(const wxString& band, const wxString& base,
                              const std::function<bool(const ContactRecord&)>& each) override
        {
            ++asked;
            PassState::ForStationOnBand(band, base, each);
        }
        int asked = 0;
    };
    CountingPass before;
    before.Add(contact("VK3ABC", " 40 m ", "CW ", "10:00:00 "));
    before.Add(contact("VK3ABD", " 40 m ", "SSB", "10:00:00 ", "I"));

    StationSetup setup;
    setup.ownCall = "VK5XYZ/P";
    setup.biasMinutes = -570;
    struct Case {
        ContactRecord c;
        char status;
        int points;
        bool asked;
    };
    const Case cases[] = {
        {contact("VK3ABC", " 40 m ", "DIG", "12:59:00 "), 'D', 0, true},    // CW group, 179 minutes
        {contact("VK3ABC", " 40 m ", "CW ", "13:00:00 "), ' ', 2, true},    // 180 minutes
        {contact("VK3ABC", " 40 m ", "SSB", "10:30:00 "), ' ', 1, true},    // another mode group
        {contact("VK3ABC", " 20 m ", "CW ", "10:30:00 "), ' ', 2, true},    // another band
        {contact("VK3ABC/P", " 40 m ", "CW ", "10:30:00 "), 'D', 0, true},  // the same station
        {contact("VK3ABD", " 40 m ", "SSB", "10:30:00 "), ' ', 1, true},    // the earlier one was invalid
        {contact("G3ABC", " 40 m ", "CW ", "10:30:00 "), 'I', 0, false},
        {contact("VK5XYZ", " 40 m ", "CW ", "10:30:00 "), 'I', 0, false},   // the own station
        {contact("ZL1AA", "160 m ", "CW ", "16:00:00 "), ' ', 12, true},    // 01:30 local, 160 m
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c.callSign + " " + c.c.Band + c.c.Mode + c.c.zTime);
        before.asked = 0;
        const Verdict v = RDRules().judge(c.c, before, setup);
        EXPECT_EQ(v.status, c.status);
        EXPECT_EQ(v.points, c.points);
        EXPECT_TRUE(v.multKeys.empty());
        EXPECT_EQ(before.asked > 0, c.asked);
    }
}
