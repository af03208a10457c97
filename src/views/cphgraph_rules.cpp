#include "views/cphgraph_rules.h"

#include <algorithm>

#include "app/contestmod.h"

namespace {

const GraphColour Black{0, 0, 0}, Blue{0, 0, 255}, Red{255, 0, 0}, Green{0, 255, 0};

// The score scale's steps, each with its unit and suffix.
struct Step {
    long step, unit;
    char suffix;
};
const Step Steps[] = {
    {100, 1, ' '},          {200, 1, ' '},          {400, 1, ' '},           {1000, 1, ' '},
    {2000, 1, ' '},         {4000, 1, ' '},         {10000, 1, ' '},         {20000, 1000, 'K'},
    {40000, 1000, 'K'},     {100000, 1000, 'K'},    {200000, 1000, 'K'},     {400000, 1000, 'K'},
    {1000000, 1000, 'K'},   {2000000, 1000, 'K'},   {4000000, 1000000, 'M'}, {10000000, 1000000, 'M'},
    {20000000, 1000000, 'M'}, {40000000, 1000000, 'M'}, {100000000, 1000000, 'M'},
    {200000000, 1000000, 'M'}, {400000000, 1000000, 'M'},
};

// x of a slot boundary.
int SlotX(int s)
{
    return 45 + 12 * s;
}

class Ops {
public:
    std::vector<GraphOp> ops;

    void Text(const wxString& text, int x, int y, int points = 8)
    {
        GraphOp op;
        op.kind = GraphOpKind::Text;
        op.text = text;
        op.x1 = x;
        op.y1 = y;
        op.points = points;
        ops.push_back(op);
    }
    void Line(int x1, int y1, int x2, int y2, GraphColour c = Black, int width = 1, bool dashed = false)
    {
        GraphOp op = Shape(GraphOpKind::Line, x1, y1, x2, y2, c);
        op.width = width;
        op.dashed = dashed;
        ops.push_back(op);
    }
    // A bar keeps its width and height where a line keeps its far end.
    void Bar(int x, int y, int w, int h, GraphColour fill)
    {
        ops.push_back(Shape(GraphOpKind::Bar, x, y, w, h, fill));
    }

private:
    static GraphOp Shape(GraphOpKind kind, int x1, int y1, int x2, int y2, GraphColour c)
    {
        GraphOp op;
        op.kind = kind;
        op.x1 = x1;
        op.y1 = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.colour = c;
        return op;
    }
};

}  // namespace

bool HasCPHCollector(ContestCode code)
{
    return ModuleFor(code).collectStats != nullptr;
}

CPHData CollectCPH(ContestCode code, const wxString& folder, const wxString& band)
{
    CPHData d;
    if (auto collect = ModuleFor(code).collectStats)
        collect(folder, band, d);
    return d;
}

CPHGraph BuildCPHGraph(CPHData& data, int height, bool totScale, bool days)
{
    CPHGraph g;
    Ops o;
    // Slots outside 0 .. 47 are never read, whatever the period says.
    const int first = std::clamp(data.actFirst, 0, CPHSlots);
    const int last = std::clamp(data.actLast, 0, CPHSlots);

    // 1. A slot of the period without a running score continues the one before.
    for (int s = std::max(first + 1, 1); s < last; ++s)
        if (data.slots[s].points == 0)
            data.slots[s].points = data.slots[s - 1].points;

    const int B = height - 50;
    o.ops.push_back(GraphOp{});   // 2. clear to white
    o.Text(days ? "Days of contest underlined in blue." : "Hours of active contest underlined in blue.", 150,
           height - 20, 10);

    // 5. Axes and base line.
    o.Line(45, B - 315, 45, B);
    o.Line(633, B - 315, 633, B);
    o.Line(45, B, 633, B);
    // 6. The active period, in two pieces when the contest pauses.
    if (data.act2First != 0 && data.act2Last != 0) {
        o.Line(SlotX(data.actFirst), B + 5, SlotX(data.act2First), B + 5, Blue, 2);
        o.Line(SlotX(data.act2Last), B + 5, SlotX(data.actLast), B + 5, Blue, 2);
    } else {
        o.Line(SlotX(data.actFirst), B + 5, SlotX(data.actLast), B + 5, Blue, 2);
    }
    // 7. A tick every two slots.
    for (int x = 69; x <= 621; x += 24)
        o.Line(x, B - 5, x, B);
    // 8. Dashed lines at 25, 50, 75 and 100 contacts.
    for (int k = 1; k <= 4; ++k)
        o.Line(45, B - 75 * k, 633, B - 75 * k, Black, 1, true);
    // 9. Hour labels.
    for (int k = 0; k <= 12; ++k)
        o.Text(wxString::Format("%3d", 4 * k), 35 + 48 * k, B + 10);
    // 10. Contacts scale.
    const char* const contacts[] = {" 0", " 25", " 50", " 75", "100"};
    for (int k = 0; k <= 4; ++k)
        o.Text(contacts[k], 25, B - 7 - 75 * k);

    // 11. Score scale: the first step that holds the largest score. A score
    // beyond the last step keeps the last step, and the line stops at its top.
    long M = 0;
    for (const CPHRec& r : data.slots)
        M = std::max(M, long(totScale ? r.score : r.points));
    const Step* step = &Steps[sizeof Steps / sizeof Steps[0] - 1];
    for (const Step& s : Steps)
        if (s.step >= M) {
            step = &s;
            break;
        }
    g.clamped = M > step->step;
    g.step = step->step;
    g.unit = step->unit;
    g.suffix = step->suffix;
    const long Q = g.step / g.unit / 4;
    for (int k = 0; k <= 4; ++k)
        o.Text(wxString::Format("%ld%c", Q * k, g.suffix), 640, B - 7 - 75 * k);

    // 12. The green bars' divisor.
    long long T = 0;
    for (const CPHRec& r : data.slots)
        T = std::max(T, (long long)r.nMult);
    long long D = 1;
    if (T > 100)
        for (D = 10; T / D > 100; D *= 10) {
        }
    g.divisor = long(D);

    // 13. Titles.
    o.Text("Contacts", 5, B - 350);
    o.Text("&", 15, B - 340);
    o.Text(D == 1 ? wxString("Points") : wxString::Format("Points / %lld", D), 10, B - 330);
    o.Text("Score", 640, B - 330);

    // 14. Bars and the running score's line.
    int px = 12 * first + 48, py = B;
    for (int s = first; s < last; ++s) {
        const CPHRec& r = data.slots[s];
        // Heights are held to a million pixels, so a wild count never overflows.
        const long long q = std::min(3LL * r.nQso, 1000000LL);
        o.Bar(12 * s + 48, int(B - q), 3, int(q), Red);
        const long long h = std::min(3LL * r.nMult / D, 1000000LL);
        o.Bar(12 * s + 52, int(B - h), 3, int(h), Green);
        // In floating point: points x 300 overflows an int long before the
        // scale's last step.
        double rise = double(r.points) * 300.0 / double(g.step);
        rise = std::min(rise, 300.0);
        const int y = int(float(B) - float(rise));
        o.Line(px, py, 12 * s + 57, y);
        px = 12 * s + 57;
        py = y;
    }
    g.ops = std::move(o.ops);
    return g;
}
