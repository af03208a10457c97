#pragma once
// The notices that stand over the main window (ShowNotice), as arithmetic:
// which standing notice a new one takes the place of, and where each stands
// so that none covers the entry fields or the error line under them, which
// the operator types into and reads while the notices stand. No windows.
#include <cstddef>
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
// The places of notices of the given sizes (the oldest first) in `room`:
// one under the other from the room's top, `gap` apart, each centred across
// the room. A notice that no longer fits under the others stands at the
// room's foot, over the ones above it, each such one a step of `gap * 3` up
// and to the right of the one before, so that the newest shows whole and
// none lies exactly over another while the room allows. Every notice lies
// within the room (one larger than the room is cut to it), so none ever
// meets what the room leaves out.
std::vector<LayoutRect> PlaceNotices(const LayoutRect& room, const std::vector<NoticeSize>& sizes, int gap);
