// The contacts-per-hour graph as draw operations: carry-forward, the score
// scale's step, unit and suffix, the green bars' divisor, titles, bars and
// the line; and the collector dispatch on a real log.
#include <string>
#include <vector>

#include "app/contestmod.h"
#include "views/cphgraph_rules.h"
#include "views/viewlog_testkit.h"

using namespace viewtest;

namespace {

constexpr int H = 400;   // canvas height
constexpr int B = H - 50;

CPHData Period(int first, int last)
{
    CPHData d;
    d.actFirst = first;
    d.actLast = last;
    return d;
}

std::vector<GraphOp> OfKind(const CPHGraph& g, GraphOpKind kind)
{
    std::vector<GraphOp> out;
    for (const GraphOp& op : g.ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

// The texts drawn at x (top to bottom as drawn).
std::vector<std::string> TextsAt(const CPHGraph& g, int x)
{
    std::vector<std::string> out;
    for (const GraphOp& op : OfKind(g, GraphOpKind::Text))
        if (op.x1 == x)
            out.push_back(op.text.ToStdString());
    return out;
}

bool HasText(const CPHGraph& g, const std::string& text)
{
    for (const GraphOp& op : OfKind(g, GraphOpKind::Text))
        if (op.text == text)
            return true;
    return false;
}

// The black one-pixel lines of the running score, in drawing order.
std::vector<GraphOp> ScoreLine(const CPHGraph& g)
{
    std::vector<GraphOp> out;
    for (const GraphOp& op : OfKind(g, GraphOpKind::Line))
        if (op.colour == GraphColour{0, 0, 0} && op.width == 1 && !op.dashed && op.x1 != op.x2 &&
            !(op.x1 == 45 && op.x2 == 633))
            out.push_back(op);
    return out;
}

// The score scale by its largest value, plain or whole-log.
TEST(CPHGraph, ScoreScale)
{
    struct Case {
        int largest;
        bool tot;
        long step;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {0, false, 100, {"0 ", "25 ", "50 ", "75 ", "100 "}},
        {100, false, 100, {"0 ", "25 ", "50 ", "75 ", "100 "}},
        {101, false, 200, {"0 ", "50 ", "100 ", "150 ", "200 "}},
        {15000, false, 20000, {"0K", "5K", "10K", "15K", "20K"}},
        {8000000, false, 10000000, {"0M", "2M", "4M", "6M", "8M"}},
        {400000000, false, 400000000, {"0M", "100M", "200M", "300M", "400M"}},
        {15000, true, 20000, {"0K", "5K", "10K", "15K", "20K"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        CPHData d = Period(0, 48);
        (c.tot ? d.slots[10].score : d.slots[10].points) = c.largest;
        const CPHGraph g = BuildCPHGraph(d, H, c.tot, false);
        EXPECT_EQ(g.step, c.step);
        EXPECT_FALSE(g.clamped);
        EXPECT_EQ(TextsAt(g, 640), (std::vector<std::string>{c.labels[0], c.labels[1], c.labels[2], c.labels[3],
                                                              c.labels[4], "Score"}));
    }
}

// "Tot Scale" scales to the whole log: the band's line stays low.
TEST(CPHGraph, TotScaleKeepsTheBandLow)
{
    CPHData d = Period(0, 2);
    d.slots[0].points = 100;
    d.slots[0].score = 400;
    CPHData plain = d;
    const CPHGraph tot = BuildCPHGraph(d, H, true, false);
    const CPHGraph band = BuildCPHGraph(plain, H, false, false);
    EXPECT_EQ(tot.step, 400);
    EXPECT_EQ(band.step, 100);
    EXPECT_EQ(ScoreLine(tot)[0].y2, B - 75);
    EXPECT_EQ(ScoreLine(band)[0].y2, B - 300);
}

// A score beyond the last step keeps the last step; the line stops at the
// top; nothing overflows.
TEST(CPHGraph, ScaleAboveTheLastStepIsClamped)
{
    CPHData d = Period(0, 3);
    d.slots[0].points = 300000000;
    d.slots[1].points = 2000000000;
    const CPHGraph g = BuildCPHGraph(d, H, false, false);
    EXPECT_TRUE(g.clamped);
    EXPECT_EQ(g.step, 400000000);
    EXPECT_EQ(g.suffix, 'M');
    const auto line = ScoreLine(g);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[0].y2, B - 225);
    EXPECT_EQ(line[1].y2, B - 300);
    EXPECT_EQ(line[2].y2, B - 300);   // carried forward
}

// The green bars' divisor and the title it gives.
TEST(CPHGraph, SecondBarDivisor)
{
    struct Case {
        int largest;
        long divisor;
        const char* title;
        int height;   // of the green bar of the largest slot
    };
    const Case cases[] = {
        {0, 1, "Points", 0},
        {100, 1, "Points", 300},
        {101, 10, "Points / 10", 30},
        {1009, 10, "Points / 10", 302},
        {1010, 100, "Points / 100", 30},
        {2000000000, 100000000, "Points / 100000000", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        CPHData d = Period(0, 48);
        d.slots[5].nMult = c.largest;
        const CPHGraph g = BuildCPHGraph(d, H, false, false);
        EXPECT_EQ(g.divisor, c.divisor);
        EXPECT_TRUE(HasText(g, c.title));
        const auto bars = OfKind(g, GraphOpKind::Bar);
        ASSERT_EQ(bars.size(), 96u);
        const GraphOp& green = bars[11];
        EXPECT_EQ(green.x1, 12 * 5 + 52);
        EXPECT_EQ(green.y2, c.height);
        EXPECT_EQ(green.y1, B - c.height);
        EXPECT_EQ(green.colour, (GraphColour{0, 255, 0}));
    }
}

// Bars: 3 pixels a contact, nothing clipped; only the active slots drawn.
TEST(CPHGraph, BarsOfTheActiveSlots)
{
    CPHData d = Period(3, 27);
    d.slots[2].nQso = 9;     // outside the period: never drawn
    d.slots[3].nQso = 120;
    d.slots[27].nQso = 9;
    const CPHGraph g = BuildCPHGraph(d, H, false, false);
    const auto bars = OfKind(g, GraphOpKind::Bar);
    ASSERT_EQ(bars.size(), 2u * 24);
    EXPECT_EQ(bars[0].x1, 12 * 3 + 48);
    EXPECT_EQ(bars[0].x2, 3);
    EXPECT_EQ(bars[0].y2, 360);
    EXPECT_EQ(bars[0].y1, B - 360);
    EXPECT_EQ(bars[0].colour, (GraphColour{255, 0, 0}));
    EXPECT_EQ(bars.back().x1, 12 * 26 + 52);
}

// The running score continues over slots without contacts on display; an
// empty first active slot stays at 0; the line starts on the base line.
TEST(CPHGraph, CarryForward)
{
    CPHData d = Period(3, 8);
    d.slots[4].points = 50;
    d.slots[6].points = 80;
    d.slots[9].points = 0;
    const CPHGraph g = BuildCPHGraph(d, H, false, false);
    EXPECT_EQ(d.slots[3].points, 0);
    EXPECT_EQ(d.slots[5].points, 50);
    EXPECT_EQ(d.slots[7].points, 80);
    const auto line = ScoreLine(g);
    ASSERT_EQ(line.size(), 5u);
    EXPECT_EQ(line[0].x1, 12 * 3 + 48);
    EXPECT_EQ(line[0].y1, B);
    EXPECT_EQ(line[0].y2, B);
    EXPECT_EQ(line[1].y2, B - 150);
    EXPECT_EQ(line[2].y2, B - 150);
    EXPECT_EQ(line[3].y1, B - 150);
    EXPECT_EQ(line[4].y2, B - 240);
    EXPECT_EQ(line[4].x2, 12 * 7 + 57);
}

// The frame: legend, axes, the active period's underline (in two pieces for
// a contest that pauses), ticks, dashed lines, hour and contact labels.
TEST(CPHGraph, FrameAndLegend)
{
    CPHData d = Period(4, 38);
    d.act2First = 14;
    d.act2Last = 28;
    const CPHGraph g = BuildCPHGraph(d, H, false, false);
    ASSERT_FALSE(g.ops.empty());
    EXPECT_EQ(g.ops[0].kind, GraphOpKind::Clear);
    EXPECT_TRUE(HasText(g, "Hours of active contest underlined in blue."));
    EXPECT_EQ(TextsAt(g, 25), (std::vector<std::string>{" 0", " 25", " 50", " 75", "100"}));
    EXPECT_TRUE(HasText(g, "  0") && HasText(g, " 48") && HasText(g, "Contacts") && HasText(g, "&"));
    std::vector<GraphOp> blue, dashed, ticks;
    for (const GraphOp& op : OfKind(g, GraphOpKind::Line)) {
        if (op.colour == GraphColour{0, 0, 255})
            blue.push_back(op);
        if (op.dashed)
            dashed.push_back(op);
        if (op.y1 == B - 5 && op.y2 == B)
            ticks.push_back(op);
    }
    ASSERT_EQ(blue.size(), 2u);
    EXPECT_EQ(blue[0].x1, 45 + 48);
    EXPECT_EQ(blue[0].x2, 45 + 12 * 14);
    EXPECT_EQ(blue[1].x1, 45 + 12 * 28);
    EXPECT_EQ(blue[1].x2, 45 + 12 * 38);
    EXPECT_EQ(blue[0].width, 2);
    EXPECT_EQ(blue[0].y1, B + 5);
    EXPECT_EQ(dashed.size(), 4u);
    EXPECT_EQ(ticks.size(), 24u);
    EXPECT_EQ(ticks.back().x1, 621);

    CPHData days = Period(1, 31);
    EXPECT_TRUE(HasText(BuildCPHGraph(days, H, false, true), "Days of contest underlined in blue."));
}

// A period outside the slots reads nothing beyond them.
TEST(CPHGraph, PeriodOutsideTheSlots)
{
    CPHData d = Period(-5, 90);
    d.slots[47].nQso = 2;
    const CPHGraph g = BuildCPHGraph(d, H, false, false);
    EXPECT_EQ(OfKind(g, GraphOpKind::Bar).size(), 96u);
}

class CPHCollect : public ViewLogTest {};

// The graph is fed by the collector the contest's module put in its slot, with
// the folder and the band; a contest without one gives an empty graph.
TEST_F(CPHCollect, FedByTheModuleSlot)
{
    static wxString seenFolder, seenBand;
    seenFolder.clear();
    seenBand.clear();
    ModuleSlot(ContestCode::QP).collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        seenFolder = folder;
        seenBand = band;
        d.slots[9].nQso = 4;
        d.actFirst = 8;
        d.actLast = 12;
    };
    EXPECT_TRUE(HasCPHCollector(ContestCode::QP));
    const CPHData d = CollectCPH(ContestCode::QP, folder(), " 40 m ");
    EXPECT_EQ(seenFolder, folder());
    EXPECT_EQ(seenBand, " 40 m ");
    EXPECT_EQ(d.slots[9].nQso, 4);
    EXPECT_EQ(d.actLast, 12);

    for (ContestCode code : {ContestCode::None, ContestCode::NF, ContestCode::RD, ContestCode::SL}) {
        SCOPED_TRACE(IndexOf(code));
        EXPECT_FALSE(HasCPHCollector(code));
        CPHData empty = CollectCPH(code, folder(), "All");
        EXPECT_EQ(empty.actFirst, 0);
        EXPECT_EQ(empty.actLast, 0);
        EXPECT_EQ(empty.slots[6].nQso, 0);
        const CPHGraph g = BuildCPHGraph(empty, H, false, false);
        EXPECT_TRUE(OfKind(g, GraphOpKind::Bar).empty());
        EXPECT_EQ(g.step, 100);
    }
}

}  // namespace
