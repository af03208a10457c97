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

std::vector<LayoutRect> PlaceNotices(const LayoutRect& room, const std::vector<NoticeSize>& sizes, int gap)
{
    std::vector<LayoutRect> placed;
    int y = room.y;
    int over = 0;   // notices standing at the room's foot so far
    const int step = gap * 3;
    for (const NoticeSize& s : sizes) {
        const int w = std::min(s.w, room.w), h = std::min(s.h, room.h);
        const int x = room.x + (room.w - w) / 2;
        if (y + h <= room.Bottom()) {
            placed.push_back(LayoutRect{x, y, w, h});
            y += h + gap;
            continue;
        }
        ++over;
        const int atX = std::min(x + (over - 1) * step, room.Right() - w);
        const int atY = std::max(room.Bottom() - h - (over - 1) * step, room.y);
        placed.push_back(LayoutRect{atX, atY, w, h});
    }
    return placed;
}
