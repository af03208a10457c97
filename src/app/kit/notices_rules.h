#pragma once
// The notices that stand over the main window (ShowNotice), as arithmetic:
// which standing notice a new one takes the place of, and where each stands
// so that none covers the entry fields or the error line under them, which
// the operator types into and reads while the notices stand. No windows.
#include <cstddef>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "app/kit/layout_rules.h"

// The key a notice is known by: its cause (NoticeCause) when it has one;
// else its caption and text, so that a message told again is the notice
// already standing.
wxString NoticeKey(const wxString& cause, const wxString& caption, const wxString& text);

// Where a new notice of `key` goes among the standing notices' keys (the
// oldest first): the index of the one of that key, whose place and cause it
// takes with its own words, or standing.size() to stand after them.
size_t NoticeSlot(const std::vector<wxString>& standing, const wxString& key);

// The room the notices may stand in: the part of `window` (the main
// window's client area on the screen) inside `screen` (the screen's work
// area) that is above `keepClear` (the entry fields and the error line),
// or below it where that part is the taller; `gap` pixels stay free next to
// `keepClear`. An empty `keepClear` keeps nothing clear, and so does a
// window with no room left beside it (shrunk to its entry strip): a notice
// must be seen.
LayoutRect NoticeRoom(const LayoutRect& window, const LayoutRect& keepClear, const LayoutRect& screen, int gap);

// The widest a notice may be in a room `roomW` wide with `margin` pixels on
// each side: its text is wrapped to lines no longer than that allows.
int NoticeWidthIn(int roomW, int margin);

struct NoticeSize {
    int w = 0, h = 0;
};

// Where the standing notices stand in their room.
struct NoticePlan {
    // false: each notice by itself, places[i] the place of the i-th (the
    // oldest first), each whole and none meeting another. true: all of them
    // in one notice that lists every cause, at places[0].
    bool together = false;
    std::vector<LayoutRect> places;
};

// Where notices of the given sizes (the oldest first) stand in `room`: in
// rows from the room's top, `gap` apart, as many side by side in a row as
// its width holds, each row centred across the room. Where they do not all
// fit so, whole and apart, they stand together in one notice, whose size
// `together` gives for a notice no wider than the width it is given (the
// room's, less `gap` on each side): at the room's top, centred across it,
// cut to the room where it is larger (the window side lets its words
// scroll then). Every place lies within the room, so no notice ever meets
// what the room leaves out, and none meets another.
NoticePlan PlanNotices(const LayoutRect& room, const std::vector<NoticeSize>& sizes, int gap,
                       const std::function<NoticeSize(int width)>& together);
