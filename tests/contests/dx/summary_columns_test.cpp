// The contacts summaries keep their columns apart at any count a large log
// reaches, in a fixed and in a proportional font.
#include <gtest/gtest.h>

#include <vector>

#include "contests/dx/ar_grid.h"
#include "contests/dx/dx_grid.h"
#include "contests/dx/spua_grid.h"
#include "store/globls.h"
#include "support/summarycolumns.h"

namespace {

using summarytest::Count;
using summarytest::LastWords;
using summarytest::Words;
using C = ContestCode;

// Compares the tail of each line, as many words as there are count columns, with the words Fill's
// numbers should give. Two counts that touch would read as one word, so the tail no longer
// matches. The label at the start of a line is left out of the comparison.
void ExpectColumnsApart(const DXSummary& s, int columns, int digits)
{
    // Without this an empty summary would pass, since the loop below would check nothing. A
    // failure leaves only this helper; the calling test goes on to its next case.
    ASSERT_FALSE(s.lines.empty());
    for (const DXSummaryLine& line : s.lines)
        EXPECT_EQ(LastWords(line.text, size_t(columns)), Words(columns, digits)) << line.text;
}

// Every band's counts, column k of the summary holding the digit k repeated.
template <typename Counts>
void Fill(Counts (&bands)[6], const std::vector<int Counts::*>& columns, int digits)
{
    // Each band gets the same numbers, so one expected row serves whichever band a line shows.
    // With three digits the first listed member holds 111, the second 222, so swapped columns fail
    // as well as joined ones.
    for (Counts& b : bands)
        for (size_t k = 0; k < columns.size(); ++k)
            b.*columns[k] = int(Count(int(k) + 1, digits));
}

TEST(SummaryColumns, DXSummariesKeepEveryCountApart)
{
    using B = DXBandCounts;
    struct Case {
        C code;
        bool own;   // Japan: the own station is in Japan; Poland and Russia: on the own side
        // In the order the summary prints them, left to right: Fill numbers the members by their
        // position here, and the check expects that same order.
        std::vector<int B::*> columns;
    };
    const Case dx[] = {
        {C::CQ, false, {&B::qso, &B::points, &B::zones, &B::countries}},
        {C::CX, false, {&B::qso, &B::points, &B::mults}},
        {C::OD, false, {&B::qso, &B::mults, &B::points, &B::invalid}},
        {C::AA, false, {&B::qso, &B::points, &B::mults}},
        {C::JA, true, {&B::qso, &B::points, &B::countries, &B::zones}},
        {C::JA, false, {&B::qso, &B::points, &B::zones}},
        {C::IA, false, {&B::cw, &B::ph, &B::points, &B::mults}},
    };
    // Kept apart from the table above because these contests take their own input and result
    // types, with the band counts one level down in the grid.
    const Case spua[] = {
        {C::SP, true, {&B::qso, &B::points, &B::countries}},
        {C::SP, false, {&B::qso, &B::points, &B::mults}},
        {C::UA, false, {&B::qso, &B::points, &B::mults, &B::countries}},
    };
    using A = ARBandCounts;
    const std::vector<int A::*> arDX = {&A::qso, &A::points, &A::states, &A::provinces};
    const std::vector<int A::*> arWVE = {&A::qso, &A::points, &A::countries};

    for (const TextMeasure& measure : {summarytest::FixedMeasure(), summarytest::ProportionalMeasure()}) {
        for (int digits : summarytest::kDigits) {
            for (const Case& c : dx) {
                SCOPED_TRACE(wxString::Format("contest %d, own %d, %d digits", int(c.code), c.own, digits));
                DXGridInput in;
                in.band = HFBands6[3];
                in.mode = "CW ";
                in.setup.ownInJA = c.own;
                // A fresh result for each case, so counts filled for one contest cannot show up in
                // the next.
                DXGridResult r;
                Fill(r.bands, c.columns, digits);
                ExpectColumnsApart(DXSummaryText(c.code, in, r, measure), int(c.columns.size()), digits);
            }
            for (const Case& c : spua) {
                SCOPED_TRACE(wxString::Format("contest %d, own %d, %d digits", int(c.code), c.own, digits));
                SPUAGridInput in;
                in.band = HFBands6[3];
                // One flag sets both sides, as each row runs a single contest.
                in.setup.ownInSP = in.setup.ownInUA = c.own ? 1 : 0;
                SPUAGridResult r;
                Fill(r.grid.bands, c.columns, digits);
                ExpectColumnsApart(SPUASummaryText(c.code, in, r, measure), int(c.columns.size()), digits);
            }
            for (int locn : {0, 1}) {
                SCOPED_TRACE(wxString::Format("ARRL side %d, %d digits", locn, digits));
                DXGridInput in;
                in.band = HFBands6[3];
                in.setup.arrlLocn = locn;
                ARGridResult r;
                // Side 1 lists countries where side 0 lists states and provinces, so the expected
                // number of columns changes from four to three.
                const std::vector<int A::*>& columns = locn ? arWVE : arDX;
                Fill(r.bands, columns, digits);
                ExpectColumnsApart(ARSummaryText(in, r, measure), int(columns.size()), digits);
            }
        }
    }
}

}  // namespace
