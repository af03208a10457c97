#include "app/kit/layout_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>

namespace {

long Area(const LayoutRect& r)
{
    return long(r.w) * r.h;
}

// Two controls meet when they overlap, or stand side by side (their heights
// overlap) less than the gap apart.
bool Meet(const LayoutRect& a, const LayoutRect& b)
{
    return a.y < b.Bottom() && b.y < a.Bottom() && a.x < b.Right() + LayoutGap && b.x < a.Right() + LayoutGap;
}

// Side by side in the layout: their designed tops are less than the lower
// one's height apart, and their designed heights overlap by at least half
// of it. (A control below a tall text that runs into it is not beside it.)
bool SameRow(const LayoutRect& a, const LayoutRect& b)
{
    const int lower = std::min(a.h, b.h);
    const int overlap = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
    return std::abs(a.y - b.y) < lower && overlap > 0 && 2 * overlap >= lower;
}

// A box holds a control whose designed rectangle has its top-left corner and
// its centre inside the box's.
bool Holds(const LayoutRect& box, const LayoutRect& r)
{
    auto inside = [&box](int x, int y) { return x >= box.x && y >= box.y && x < box.Right() && y < box.Bottom(); };
    return Area(box) > Area(r) && inside(r.x, r.y) && inside(r.x + r.w / 2, r.y + r.h / 2);
}

class Resolver {
public:
    Resolver(const std::vector<LayoutItem>& items, int areaW, int areaH)
        : items_(items), n_(int(items.size())), areaW_(areaW), areaH_(areaH), holder_(items.size(), -1)
    {
        for (const LayoutItem& it : items) {
            LayoutRect r = it.design;
            r.w = it.fitWidth && it.needW > 0 ? it.needW : std::max(r.w, it.needW);
            r.h = it.fitHeight && it.needH > 0 ? it.needH : std::max(r.h, it.needH);
            size_.push_back(r);
        }
        for (int i = 0; i < n_; ++i) {
            int best = -1;
            for (int g = 0; g < n_; ++g)
                if (g != i && items[g].groupBox && Holds(items[g].design, items[i].design) &&
                    (best < 0 || Area(items[g].design) < Area(items[best].design)))
                    best = g;
            holder_[i] = best;
        }
        for (int i = 0; i < n_; ++i)
            order_.push_back(i);
        // The layout's reading order: top to bottom, then left to right. A
        // box comes before what it holds.
        std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
            const LayoutRect& da = items_[a].design;
            const LayoutRect& db = items_[b].design;
            if (da.y != db.y)
                return da.y < db.y;
            if (da.x != db.x)
                return da.x < db.x;
            return HeldBy(b, a);
        });
    }

    LayoutResult Run()
    {
        // Boxes grow round what they hold, which may move what comes after
        // them: the placing is repeated until the boxes keep their sizes.
        // A row that moved down is placed lower from the start in the next
        // round, so that the controls placed before the one that moved it
        // stay in line with it.
        for (int round = 0; round < 8; ++round) {
            const auto rowsBefore = rowDown_;
            PlaceOn();
            if (!GrowBoxes() && rowDown_ == rowsBefore)
                break;
        }
        FollowFields();
        if (!AllInside())
            PlaceBack();
        LayoutResult r;
        r.rects = rects_;
        for (const LayoutRect& rect : rects_) {
            r.right = std::max(r.right, rect.Right());
            r.bottom = std::max(r.bottom, rect.Bottom());
        }
        return r;
    }

private:
    bool HeldBy(int item, int box) const
    {
        for (int h = holder_[item]; h >= 0; h = holder_[h])
            if (h == box)
                return true;
        return false;
    }

    // A box and what it holds, and two separating lines (which may cross),
    // never push each other.
    bool Related(int a, int b) const
    {
        return HeldBy(a, b) || HeldBy(b, a) || (items_[a].line && items_[b].line);
    }

    bool Inside(const LayoutRect& r) const
    {
        return r.x >= 0 && r.y >= 0 && (areaW_ <= 0 || r.Right() <= areaW_) &&
               (areaH_ <= 0 || r.Bottom() <= areaH_);
    }

    bool AllInside() const
    {
        for (const LayoutRect& r : rects_)
            if (!Inside(r))
                return false;
        return true;
    }

    // Each control in reading order from its designed place (carried along
    // by its box, or by the row it stands in, when they moved), on past the
    // controls placed before it that it would meet: right past one beside it
    // in the layout, else down.
    void PlaceOn()
    {
        rects_ = size_;
        std::vector<bool> placed(size_t(n_), false);
        moved_.assign(size_t(n_), {0, 0});
        std::vector<std::pair<int, int>>& moved = moved_;
        std::map<std::tuple<int, int, int>, int>& rowDown = rowDown_;
        for (int i : order_) {
            const LayoutRect& d = items_[i].design;
            LayoutRect r = rects_[i];
            r.x = d.x;
            r.y = d.y;
            const int h = holder_[i];
            if (h >= 0) {
                r.x += moved[size_t(h)].first;
                r.y += moved[size_t(h)].second;
            }
            // A row of like controls (placed at the same height, as high as
            // each other) moves down together.
            const auto row = std::make_tuple(h, d.y, d.h);
            if (auto found = rowDown.find(row); found != rowDown.end())
                r.y = std::max(r.y, d.y + (h >= 0 ? moved[size_t(h)].second : 0) + found->second);
            // Below what heads it: as far below it as the layout put it, or
            // the gap below it where the layout made them meet.
            for (int k : order_)
                if (placed[size_t(k)] && Heads(k, i)) {
                    const int gap = d.y - items_[k].design.Bottom();
                    r.y = std::max(r.y, rects_[k].Bottom() + (gap >= 0 ? gap : LayoutGap));
                }
            const LayoutRect start = r;
            bool down = false;   // moving on goes down only
            for (int step = 0; step <= 2 * n_; ++step) {
                const int p = FirstMet(i, r, placed);
                if (p < 0) {
                    // Past the right edge of an area that cannot grow: it
                    // goes as far right as it fits, below what it then meets.
                    if (!down && areaW_ > 0 && r.Right() > areaW_) {
                        r = start;
                        r.x = std::max(0, std::min(r.x, areaW_ - r.w));
                        down = true;
                        continue;
                    }
                    break;
                }
                const LayoutRect& dp = items_[p].design;
                // Beside it in the layout, or touching it at a side by a
                // few pixels only: moved sideways, else down.
                const int across = std::min(r.Right(), rects_[p].Right()) - std::max(r.x, rects_[p].x) + LayoutGap;
                const bool sideways = !down && dp.x != d.x && (SameRow(dp, d) || across <= LayoutGap + 2);
                if (sideways && dp.x > d.x) {
                    // Placed before it but on its right: that one moves
                    // right, with what stands on its right.
                    PushRight(p, r.Right() + LayoutGap - rects_[p].x, placed);
                    continue;
                }
                if (sideways)
                    r.x = rects_[p].Right() + LayoutGap;
                else
                    r.y = rects_[p].Bottom() + LayoutGap;
            }
            rects_[i] = r;
            placed[size_t(i)] = true;
            moved[size_t(i)] = {r.x - d.x, r.y - d.y};
            int& rowMove = rowDown[row];
            rowMove = std::max(rowMove, r.y - d.y - (h >= 0 ? moved[size_t(h)].second : 0));
        }
    }

    // A heads b when the layout put b just below a (b's top below a's middle
    // and at most HeadingReach below a's bottom), starting under a's start
    // (at most HeadingIndent further right): a heading and the first line it
    // heads, or one line of a list and the next. A control further right
    // under a long text's end stands in a column of its own.
    bool Heads(int a, int b) const
    {
        const LayoutRect& da = items_[a].design;
        const LayoutRect& db = items_[b].design;
        return !Related(a, b) && !items_[a].groupBox && !items_[b].groupBox && 2 * db.y >= 2 * da.y + da.h &&
               db.y - da.Bottom() <= HeadingReach && da.x <= db.x && db.x - da.x <= HeadingIndent &&
               db.x < da.Right();
    }

    // A label the layout put just above an entry field, its start within a
    // few pixels of the field's: the field's heading.
    bool LabelOver(int label, int field) const
    {
        const LayoutRect& dl = items_[label].design;
        const LayoutRect& df = items_[field].design;
        return items_[label].label && items_[field].field && !Related(label, field) && dl.Bottom() <= df.y &&
               df.y - dl.Bottom() <= HeadingReach && std::abs(dl.x - df.x) <= LabelOffset && dl.x < df.Right();
    }
    static constexpr int LabelOffset = 8;

    // The field a label heads; -1 when it heads none.
    int HeadedField(int label) const
    {
        if (!items_[label].label)
            return -1;
        for (int i = 0; i < n_; ++i)
            if (i != label && LabelOver(label, i))
                return i;
        return -1;
    }

    // The controls on the right of k that a move of k to the right meets
    // first: beside it (their heights overlap), starting at or right of it.
    bool OnRightOf(int k, int m) const
    {
        const LayoutRect& r = rects_[k];
        const LayoutRect& o = rects_[m];
        return m != k && !Related(k, m) && !items_[m].groupBox && r.y < o.Bottom() && o.y < r.Bottom() && o.x >= r.x;
    }

    // How far the label k can go right: up to what stands on its right, a
    // heading there going on as far as it can while it still starts over
    // its own field.
    int RoomRight(int k, int depth) const
    {
        const LayoutRect& r = rects_[k];
        int room = areaW_ > 0 ? areaW_ - r.Right() : 1 << 20;
        for (int m = 0; m < n_; ++m) {
            if (!OnRightOf(k, m))
                continue;
            int free = rects_[m].x - LayoutGap - r.Right();
            const int f = depth < 8 ? HeadedField(m) : -1;
            if (f >= 0)
                free += std::max(0, std::min(RoomRight(m, depth + 1), rects_[f].Right() - 1 - rects_[m].x));
            room = std::min(room, free);
        }
        return room;
    }

    // Moves the label k right, and the headings on its right it then meets.
    void ShoveRight(int k, int dx, int depth)
    {
        ShiftUnit(k, dx, 0);
        if (depth >= 8)
            return;
        for (int m = 0; m < n_; ++m)
            if (OnRightOf(k, m) && HeadedField(m) >= 0 && rects_[m].x < rects_[k].Right() + LayoutGap)
                ShoveRight(m, rects_[k].Right() + LayoutGap - rects_[m].x, depth + 1);
    }

    // An entry field moved right past a control beside it (a long text
    // under the serial number) takes its heading along, as far as the
    // heading then meets nothing that is not a heading itself; the headings
    // on its right go on with it as long as they still start over their
    // fields. From the left, so that a row of headings over a row of fields
    // moves as the fields did.
    void FollowFields()
    {
        std::vector<int> byLeft(order_.begin(), order_.end());
        std::stable_sort(byLeft.begin(), byLeft.end(),
                         [this](int a, int b) { return items_[a].design.x < items_[b].design.x; });
        for (int k : byLeft) {
            const int f = HeadedField(k);
            if (f < 0)
                continue;
            const int want = (rects_[f].x - items_[f].design.x) - (rects_[k].x - items_[k].design.x);
            const int dx = std::min(want, RoomRight(k, 0));
            if (dx > 0)
                ShoveRight(k, dx, 0);
        }
    }

    // How far below a control, and how far right of its start, the layout
    // puts what it heads.
    static constexpr int HeadingReach = 12;
    static constexpr int HeadingIndent = 30;

    // Two controls the layout put at the same place are left as they are:
    // nothing tells which of them should move.
    bool SamePlace(int a, int b) const
    {
        return items_[a].design.x == items_[b].design.x && items_[a].design.y == items_[b].design.y;
    }

    // The first placed control (in reading order) that r would meet.
    int FirstMet(int i, const LayoutRect& r, const std::vector<bool>& placed) const
    {
        for (int k : order_)
            if (placed[size_t(k)] && !Related(i, k) && !SamePlace(i, k) && Meet(r, rects_[k]))
                return k;
        return -1;
    }

    // Moves a placed control right, and the placed controls beside it on
    // its right that it then meets, and so on.
    void PushRight(int item, int dx, const std::vector<bool>& placed)
    {
        std::vector<int> line{item};
        ShiftUnit(item, dx, 0);
        for (size_t q = 0; q < line.size() && q <= size_t(n_); ++q) {
            const int a = line[q];
            for (int k = 0; k < n_; ++k) {
                const LayoutRect& da = items_[a].design;
                const LayoutRect& dk = items_[k].design;
                if (!placed[size_t(k)] || k == a || Related(a, k) || SamePlace(a, k) || !SameRow(da, dk) ||
                    dk.x <= da.x || !Meet(rects_[a], rects_[k]))
                    continue;
                ShiftUnit(k, rects_[a].Right() + LayoutGap - rects_[k].x, 0);
                line.push_back(k);
            }
        }
    }

    // A box keeps its designed margins round what it holds; true when one grew.
    bool GrowBoxes()
    {
        bool grew = false;
        for (int g = 0; g < n_; ++g) {
            if (!items_[g].groupBox)
                continue;
            int designRight = -1, designBottom = -1, right = -1, bottom = -1;
            for (int m = 0; m < n_; ++m)
                if (holder_[m] == g) {
                    designRight = std::max(designRight, items_[m].design.Right());
                    designBottom = std::max(designBottom, items_[m].design.Bottom());
                    right = std::max(right, rects_[m].Right());
                    bottom = std::max(bottom, rects_[m].Bottom());
                }
            if (designRight < 0)
                continue;
            const LayoutRect& d = items_[g].design;
            const LayoutRect& r = rects_[g];
            const int w = right + std::max(LayoutGap, d.Right() - designRight) - r.x;
            const int h = bottom + std::max(LayoutGap, d.Bottom() - designBottom) - r.y;
            if (w > size_[g].w || h > size_[g].h) {
                size_[g].w = std::max(size_[g].w, w);
                size_[g].h = std::max(size_[g].h, h);
                grew = true;
            }
        }
        return grew;
    }

    void ShiftUnit(int item, int dx, int dy)
    {
        if (item < int(moved_.size())) {
            moved_[size_t(item)].first += dx;
            moved_[size_t(item)].second += dy;
        }
        for (int k = 0; k < n_; ++k)
            if (k == item || HeldBy(k, item)) {
                rects_[k].x += dx;
                rects_[k].y += dy;
            }
    }

    // In an area that cannot grow, where placing on left a control outside:
    // from the last control back to the first, each is moved into the area
    // and back (left past one beside it in the layout, else up) from the
    // controls after it that it would then meet. What a box holds moves with it.
    void PlaceBack()
    {
        std::vector<bool> placed(size_t(n_), false);
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            const int i = *it;
            if (holder_[i] >= 0)
                continue;
            const LayoutRect& d = items_[i].design;
            LayoutRect r = rects_[i];
            r.x = std::max(r.x, 0);
            r.y = std::max(r.y, 0);
            if (areaW_ > 0 && r.Right() > areaW_ && items_[i].leastW > 0)
                r.w = std::max(items_[i].leastW, areaW_ - r.x);
            if (areaW_ > 0 && r.Right() > areaW_)
                r.x = std::max(0, areaW_ - r.w);
            if (areaH_ > 0 && r.Bottom() > areaH_)
                LiftOrShrink(i, r, areaH_ + LayoutGap);
            for (int step = 0; step <= n_; ++step) {
                int q = -1;
                for (int k = 0; k < n_; ++k)
                    if (placed[size_t(k)] && !Related(i, k) && !SamePlace(i, k) && Meet(r, rects_[k])) {
                        q = k;
                        break;
                    }
                if (q < 0)
                    break;
                const LayoutRect& dq = items_[q].design;
                if (SameRow(dq, d) && dq.x > d.x && rects_[q].x - LayoutGap - r.w >= 0)
                    r.x = rects_[q].x - LayoutGap - r.w;
                else
                    LiftOrShrink(i, r, rects_[q].y);
            }
            // Never past the area's left or top edge.
            r.x = std::max(r.x, 0);
            r.y = std::max(r.y, 0);
            ShiftUnit(i, r.x - rects_[i].x, r.y - rects_[i].y);
            rects_[i].w = r.w;   // a choice may have given up width
            rects_[i].h = r.h;   // a list may have given up height
            placed[size_t(i)] = true;
        }
    }

    // Makes r end above `limit` (less the gap): a list that may shrink
    // gives up height while it keeps some, anything else moves up.
    void LiftOrShrink(int i, LayoutRect& r, int limit) const
    {
        const int bottom = limit - LayoutGap;
        if (items_[i].shrinks && bottom - r.y >= MinListHeight)
            r.h = bottom - r.y;
        else
            r.y = bottom - r.h;
    }

    // The least height a list keeps when it gives up height.
    static constexpr int MinListHeight = 40;

    const std::vector<LayoutItem>& items_;
    const int n_;
    const int areaW_, areaH_;
    std::vector<int> holder_;
    std::vector<int> order_;
    std::vector<LayoutRect> size_;    // each control's size (a box's grows round what it holds)
    std::vector<LayoutRect> rects_;
    std::vector<std::pair<int, int>> moved_;   // how far each placed control moved from its design
    std::map<std::tuple<int, int, int>, int> rowDown_;   // (box, designed top, height) -> how far that row moved down
};

}  // namespace

LayoutResult ResolveLayout(const std::vector<LayoutItem>& items, int areaW, int areaH)
{
    return Resolver(items, areaW, areaH).Run();
}

int ScaleLayout(int value, double scale)
{
    return int(std::lround(value * scale));
}

LayoutRect PlaceResizedWindow(const LayoutRect& was, int w, int h, const LayoutRect& area)
{
    LayoutRect r{was.x - (w - was.w) / 2, was.y - (h - was.h) / 2, w, h};
    r.x = std::max(std::min(r.x, area.Right() - w), area.x);
    r.y = std::max(std::min(r.y, area.Bottom() - h), area.y);
    return r;
}

double FittingTextScale(double wanted, int leastW, int leastH, int areaW, int areaH)
{
    if (wanted <= 1.0 || leastW <= 0 || leastH <= 0)
        return wanted;
    const double fits = std::min(double(areaW) / leastW, double(areaH) / leastH);
    return std::max(1.0, std::min(wanted, fits));
}
