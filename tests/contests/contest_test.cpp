// The contest rows: one per code, in code order, and the flags that the
// frame's rules still decide by contest number equal to the rows' flags.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/clockwork.h"
#include "app/entryrules.h"
#include "contests/contest.h"

TEST(ContestRows, OneRowPerCodeWithItsTag)
{
    std::set<std::string> tags;
    for (int i = 0; i < ContestCodeCount; ++i) {
        const ContestRules& r = RulesFor(i);
        EXPECT_EQ(IndexOf(r.code), i);
        EXPECT_EQ(&RulesFor(CodeOf(i)), &r);
        EXPECT_EQ(std::string(r.tag).size(), i == 0 ? 0u : 2u) << i;
        EXPECT_TRUE(tags.insert(r.tag).second) << "tag " << r.tag << " twice";
        // Nothing is built on the rows yet: no caller may find half a row.
        EXPECT_FALSE(r.built) << r.tag;
        EXPECT_FALSE(r.check || r.build || r.judge) << r.tag;
        EXPECT_GT(r.hfBands.count, 0) << r.tag;
        EXPECT_GT(r.vhfBands.count, 0) << r.tag;
        // The default period: start "hh:mm", a comma, the duration in four characters.
        const wxString period = r.period;
        EXPECT_EQ(period.length(), 10u) << r.tag;
        EXPECT_EQ(period.Mid(2, 1) + period.Mid(5, 1), ":,") << r.tag;
    }
    EXPECT_EQ(std::string(RulesFor(ContestCode::RD).tag), "RD");
    EXPECT_EQ(std::string(RulesFor(ContestCode::SL).tag), "SL");
    for (int outside : {-1, ContestCodeCount, 99})
        EXPECT_EQ(&RulesFor(outside), &RulesFor(ContestCode::None)) << outside;
    EXPECT_EQ(RcvdLengthLimit(99, 1, 0), 0) << "a code outside the table has no limit";
}

// Flags the frame's rules still test by contest number, against the rows.
TEST(ContestRows, FlagsEqualTheFramesRules)
{
    for (int c = 0; c < ContestCodeCount; ++c) {
        const ContestRules& r = RulesFor(c);
        SCOPED_TRACE(testing::Message() << "code " << c << " " << r.tag);

        PeriodTexts texts;
        texts.startDate = texts.endDate = texts.pauseDate = texts.restartDate = "2026-08-15";
        texts.startTime = "01:00";
        texts.pauseTime = "02:00";
        texts.restartTime = "03:00";
        texts.endTime = "04:00";
        ContestPeriods periods;
        ASSERT_TRUE(MakePeriods(c, texts, &periods));
        EXPECT_EQ(periods.twoPeriods, r.twoPeriods);

        // The name field's locator: a refresh of its own (ALARA and WARO read an
        // operator category there instead).
        if (r.code != ContestCode::AL && r.code != ContestCode::WA) {
            EXPECT_EQ(EditName(c, "QF56", 4).refreshLabel == "TeskFrame::OnNameCmnt 2", r.locatorInName);
        }
    }
}
