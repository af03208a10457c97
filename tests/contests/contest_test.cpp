// The contest rows: one per code, in code order, and their data equal to what
// the frame's and the configuration's rules decide for every code.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/clockwork.h"
#include "app/entryrules.h"
#include "app/selection.h"
#include "config/choices.h"
#include "contests/contest.h"
#include "store/globls.h"

namespace {

std::vector<wxString> Bands(const BandList& l)
{
    return std::vector<wxString>(l.bands, l.bands + l.count);
}

}  // namespace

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
    }
    EXPECT_EQ(std::string(RulesFor(ContestCode::RD).tag), "RD");
    EXPECT_EQ(std::string(RulesFor(ContestCode::SL).tag), "SL");
    for (int outside : {-1, ContestCodeCount, 99})
        EXPECT_EQ(&RulesFor(outside), &RulesFor(ContestCode::None)) << outside;
}

// Each row's data against the functions that decided it by contest number.
TEST(ContestRows, DataEqualsTheRulesOfEveryCode)
{
    const wxString modes[] = {"CW ", "DIG", "SSB", "FM "};
    for (int c = 0; c < ContestCodeCount; ++c) {
        const ContestRules& r = RulesFor(c);
        SCOPED_TRACE(testing::Message() << "code " << c << " " << r.tag);

        EXPECT_EQ(RcvdLengthLimit(c, 1, 0), r.rcvdLimit.threeDigit);
        EXPECT_EQ(RcvdLengthLimit(c, 0, 0), r.rcvdLimit.twoDigit);
        EXPECT_EQ(RcvdLengthLimit(c, 1, 2), r.rcvdLimitArrlLocn.threeDigit);
        EXPECT_EQ(RcvdLengthLimit(c, 0, 1), r.rcvdLimitArrlLocn.twoDigit);

        for (int arrl : {0, 1})
            for (int sp : {0, 1})
                for (int ua : {0, 1}) {
                    bool sends = true;
                    switch (r.serial) {
                    case SerialKind::None: sends = false; break;
                    case SerialKind::Always: sends = true; break;
                    case SerialKind::UnlessArrlLocn: sends = arrl == 0; break;
                    case SerialKind::UnlessOwnInSP: sends = sp == 0; break;
                    case SerialKind::UnlessOwnInUA: sends = ua == 0; break;
                    }
                    EXPECT_EQ(SendsSerial(c, arrl, sp, ua), sends) << arrl << sp << ua;
                }

        for (const wxString& mode : modes) {
            const bool three = mode == "CW " || mode == "DIG";
            const ModeReport reset = ReportForMode(c, mode);
            const wxString resetTo = r.report == ReportKind::Rst ? (three ? "599" : "59") : "";
            EXPECT_EQ(reset.report, resetTo) << mode;
            const ModeReport fit = FitSentToMode(c, mode, "57");
            const wxString fitted = r.report == ReportKind::Blank ? " " : (three ? "579" : "57");
            EXPECT_EQ(fit.report, fitted) << mode;
        }

        EXPECT_EQ(RangeBands(c, 0), Bands(r.hfBands));
        EXPECT_EQ(RangeBands(c, 1), Bands(r.vhfBands));
        EXPECT_STREQ(ContestPeriods[c], r.period);

        PeriodTexts texts;
        texts.startDate = texts.endDate = texts.pauseDate = texts.restartDate = "2026-08-15";
        texts.startTime = "01:00";
        texts.pauseTime = "02:00";
        texts.restartTime = "03:00";
        texts.endTime = "04:00";
        struct ContestPeriods periods;   // the countdown's periods, not the default period rows
        ASSERT_TRUE(MakePeriods(c, texts, &periods));
        EXPECT_EQ(periods.twoPeriods, r.twoPeriods);

        // The name field's locator: a refresh of its own (ALARA and WARO read an
        // operator category there instead).
        if (r.code != ContestCode::AL && r.code != ContestCode::WA) {
            EXPECT_EQ(EditName(c, "QF56", 4).refreshLabel == "TeskFrame::OnNameCmnt 2", r.locatorInName);
        }
    }
}
