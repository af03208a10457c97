#include "app/kit/notices_rules.h"

#include <algorithm>

wxString NoticeKey(const wxString& cause, const wxString& caption, const wxString& text)
{
    // A cause and a caption with its text never meet: a text key begins
    // with a line break, which no cause does.
    return cause.empty() ? "\n" + caption + "\n" + text : cause;
}

size_t NoticeSlot(const std::vector<wxString>& standing, const wxString& key)
{
    return size_t(std::find(standing.begin(), standing.end(), key) - standing.begin());
}

namespace {

LayoutRect Meet(const LayoutRect& a, const LayoutRect& b)
{
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int r = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
    return LayoutRect{x, y, std::max(r - x, 0), std::max(bottom - y, 0)};
}

}  // namespace

LayoutRect NoticeRoom(const LayoutRect& window, const LayoutRect& keepClear, const LayoutRect& screen, int gap)
{
    const LayoutRect seen = Meet(window, screen);
    if (keepClear.w <= 0 || keepClear.h <= 0)
        return seen;
    const int aboveBottom = std::min(seen.Bottom(), keepClear.y - gap);
    const LayoutRect above{seen.x, seen.y, seen.w, std::max(aboveBottom - seen.y, 0)};
    const int belowTop = std::max(seen.y, keepClear.Bottom() + gap);
    const LayoutRect below{seen.x, belowTop, seen.w, std::max(seen.Bottom() - belowTop, 0)};
    const LayoutRect room = below.h > above.h ? below : above;
    // A window shrunk to its strip leaves no room: a notice over the strip
    // is still better than one that cannot be seen.
    return room.h > 0 ? room : seen;
}

int NoticeWidthIn(int roomW, int margin)
{
    return std::max(roomW - 2 * margin, 0);
}

namespace {

// The places of the notices in rows, or none when one of them does not fit
// whole.
std::vector<LayoutRect> PlaceInRows(const LayoutRect& room, const std::vector<NoticeSize>& sizes, int gap)
{
    std::vector<LayoutRect> placed;
    size_t first = 0;   // the first notice of the row being filled
    int y = room.y;
    while (first < sizes.size()) {
        // As many as the room's width holds, the first of a row always.
        size_t end = first;
        int width = 0, height = 0;
        while (end < sizes.size()) {
            const int w = width + (end > first ? gap : 0) + sizes[end].w;
            if (end > first && w > room.w)
                break;
            width = w;
            height = std::max(height, sizes[end].h);
            ++end;
        }
        if (width > room.w || y + height > room.Bottom())
            return {};
        int x = room.x + (room.w - width) / 2;
        for (size_t i = first; i < end; ++i) {
            placed.push_back(LayoutRect{x, y, sizes[i].w, sizes[i].h});
            x += sizes[i].w + gap;
        }
        y += height + gap;
        first = end;
    }
    return placed;
}

}  // namespace

NoticePlan PlanNotices(const LayoutRect& room, const std::vector<NoticeSize>& sizes, int gap,
                       const std::function<NoticeSize(int width)>& together)
{
    NoticePlan plan;
    if (sizes.empty())
        return plan;
    plan.places = PlaceInRows(room, sizes, gap);
    if (!plan.places.empty())
        return plan;
    plan.together = true;
    const NoticeSize s = together(NoticeWidthIn(room.w, gap));
    const int w = std::min(s.w, room.w), h = std::min(s.h, room.h);
    plan.places.push_back(LayoutRect{room.x + (room.w - w) / 2, room.y, w, h});
    return plan;
}
