#include "app/frameshape.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The integer at the start of s (after blanks), as atoi reads it, but bounded.
int ReadInt(const wxString& s, size_t from)
{
    size_t i = from;
    while (i < s.length() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool neg = false;
    if (i < s.length() && (s[i] == '-' || s[i] == '+')) {
        neg = s[i] == '-';
        ++i;
    }
    long long v = 0;
    while (i < s.length() && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + (s[i].GetValue() - '0');
        if (v > INT_MAX)
            v = INT_MAX;
        ++i;
    }
    return static_cast<int>(neg ? -v : v);
}

int AfterLetter(const wxString& s, char letter)
{
    int at = s.Find(letter);
    if (at == wxNOT_FOUND)
        return 0;
    return ReadInt(s, static_cast<size_t>(at) + 1);
}

bool Inside(int x, int y, const Rect& a)
{
    return x >= a.x && y >= a.y && x <= a.x + a.w && y <= a.y + a.h;
}

}  // namespace

Rect ParseGeometry(const wxString& text)
{
    return Rect{AfterLetter(text, 'X'), AfterLetter(text, 'Y'), AfterLetter(text, 'W'),
                AfterLetter(text, 'H')};
}

wxString FormatGeometry(const Rect& r)
{
    return wxString::Format("X %d Y %d W %d H %d", r.x, r.y, r.w, r.h);
}

int NumberAfterX(const wxString& text)
{
    return AfterLetter(text, 'x');
}

int LeadingNumber(const wxString& text)
{
    return ReadInt(text, 0);
}

Rect ClampFrameGeometry(Rect r, const Rect& area, int leastW, int leastH)
{
    if (r.w < 700 || r.h < 500) {
        r.w = 800;
        r.h = 650;
    }
    // The frame opens no smaller than its panels need: a frame stored
    // smaller would be cut, and the check below must see the size it takes.
    r.w = std::max(r.w, std::min(leastW, area.w));
    r.h = std::max(r.h, std::min(leastH, area.h));
    if (!Inside(r.x, r.y, area) || !Inside(r.x + r.w, r.y + r.h, area)) {
        r.x = 0;
        r.y = 0;
    }
    return r;
}

std::optional<Rect> ClosingFrameGeometry(const Rect& outer, int clientW, int clientH)
{
    // Once sized, the client area holds the entry fields and panels: far
    // more than this.
    constexpr int Unsized = 16;
    if (clientW < Unsized || clientH < Unsized)
        return std::nullopt;
    return outer;
}

Rect CentredInside(int w, int h, const Rect& over, const Rect& area)
{
    Rect r;
    r.w = std::min(w, area.w);
    r.h = std::min(h, area.h);
    r.x = over.x + (over.w - r.w) / 2;
    r.y = over.y + (over.h - r.h) / 2;
    r.x = std::max(area.x, std::min(r.x, area.x + area.w - r.w));
    r.y = std::max(area.y, std::min(r.y, area.y + area.h - r.h));
    return r;
}

FrameLayout LayoutFrame(int clientW, int clientH, int displayWidth)
{
    FrameLayout l;
    // Down to 780 pixels the panels follow the client width: a frame 800
    // pixels wide keeps its entry strip whole inside a window manager's borders.
    const int W = std::max(clientW, 780);
    const int H = std::max(clientH, 500);
    l.width = W;
    l.height = H;
    l.client = {190, 20, W - 410, H - 130};
    // The panels meet without overlapping: the top strip ends where the
    // right panel begins, the right filler where the entry panel ends.
    l.top = {190, 0, W - 410, 20};
    l.left = {0, 0, 190, H - 110};
    l.right = {W - 220, 0, 220, H - 110};
    const int G = W > 800 ? (std::min(W, displayWidth) - 800) / 2 : 0;
    l.gap = std::max(G, 0);
    l.main = {l.gap, H - 110, std::min(W, EntryPanelWidth), 110};
    if (W <= 800) {
        l.leftFiller = {0, 0, 0, 0};
        l.rightFiller = {-10, 0, 10, 0};
    } else {
        l.leftFiller = {0, H - 110, l.gap, 110};
        l.rightFiller = {l.gap + 800, H - 110, W - l.gap - 800, 110};
    }
    l.recallOnFiller = l.gap >= 100;
    if (l.recallOnFiller) {
        l.recallButton = {l.gap - 95, 35, 90, 50};
        l.recallHint = {l.gap - 100, 90, -1, -1};
    } else {
        l.recallButton = {10, 410, 90, 50};
        l.recallHint = {10, 465, -1, -1};
    }
    l.panelBottom = H - 135;
    return l;
}

FrameLayout LayoutFrameScaled(int clientW, int clientH, int displayWidth, double scale)
{
    if (scale <= 1.0)
        return LayoutFrame(clientW, clientH, displayWidth);
    auto down = [scale](int v) { return int(std::floor(v / scale)); };
    FrameLayout l = LayoutFrame(down(clientW), down(clientH), down(displayWidth));
    // An edge of the layout on the client's side is the client's edge (the
    // layout's size is the client's rounded down); any other is scaled.
    auto edge = [scale](int v, int layoutSide, int clientSide) {
        const int scaled = int(std::lround(v * scale));
        return v == layoutSide ? std::max(scaled, clientSide) : scaled;
    };
    auto panel = [&](Rect& r) {
        if (r.w <= 0 || r.h <= 0)
            return;   // a panel without room stays without
        const int x0 = edge(r.x, l.width, clientW), y0 = edge(r.y, l.height, clientH);
        const int x1 = edge(r.x + r.w, l.width, clientW), y1 = edge(r.y + r.h, l.height, clientH);
        r = Rect{x0, y0, x1 - x0, y1 - y0};
    };
    for (Rect* r : {&l.client, &l.top, &l.left, &l.right, &l.main, &l.leftFiller, &l.rightFiller})
        panel(*r);
    return l;
}

wxString FormatSerial(int serial)
{
    if (serial > 999)
        return wxString::Format(" %.04d", serial);
    wxString d = wxString::Format("%.03d", std::max(serial, 0));
    return wxString::Format("%c %c %c", d[0], d[1], d[2]);
}
