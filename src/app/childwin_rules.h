#pragma once
// The three child windows beside the logging window (whole log, worked
// stations, statistics) as the frame opens them: their titles, keys and
// colours, where a window opens from its stored geometry, and the checked
// reading of the values the windows keep in the configuration store (band
// masks, radio-box texts). No window header is included here.
#include <vector>

#include <wx/string.h>

#include "app/frameshape.h"

enum class ChildKind { VLog, Wrkd, Stat };
constexpr int ChildKindCount = 3;

struct ChildInfo {
    const char* title;         // the child frame's title
    const char* geometryKey;   // "X %d Y %d W %d H %d", written when the window goes
    const char* displKey;      // "Yes" while open when the frame closes
    Rect fallback;             // where a window whose stored place is off the frame opens
    const char* colour;        // the frame button's colour while the window is open
};
const ChildInfo& ChildInfoOf(ChildKind kind);

// The geometry keys' default.
extern const char* const ChildGeometryDefault;   // "X 0 Y 0 W 379 H 479"
extern const char* const ActiveSizeDefault;      // "380 x 450"

// Whether a stored geometry text holds a number after each of 'X', 'Y', 'W'
// and 'H' (blanks and a sign allowed before it).
bool GeometryParses(const wxString& text);

// Where a child window opens: the stored geometry (the default when it does
// not parse), or the window's fallback when its height is under 50, its y
// under -10, or it lies beyond the frame's active area ("/Frame/activeSize",
// "%d x %d"; the default when it does not parse) less 30 across or 50 down.
Rect ChildOpenGeometry(ChildKind kind, const wxString& stored, const wxString& activeSize);

// A stored band mask ("%lu"): an unsigned decimal number, blanks around it
// allowed; anything else (letters, a sign, a value past unsigned long) is 0,
// no box ticked.
unsigned long ParseBandMask(const wxString& text);
wxString FormatBandMask(unsigned long mask);
// The mask of ticked boxes: bit i set when box i is ticked.
unsigned long PackBandMask(const std::vector<bool>& ticked);
bool MaskBit(unsigned long mask, int i);

// Whether a key typed where a control of one of the windows has the keyboard
// (its list, graph, choices or button) goes on to the entry field last used:
// the entry's keys (KeyBelongsToEntry: a typed character, BackSpace, the
// function keys), not Enter or Esc, which act in the window, nor the keys
// that move about the window (arrows, the page keys, Tab) or are typed with
// Ctrl, Alt or Meta.
bool ChildKeyBelongsToEntry(int keyCode, int unicodeKey, int modifiers);

// The index of a stored radio-box text among the box's entries; 0 (the first
// entry) for a text that is not one of them.
int EntryIndex(const std::vector<wxString>& entries, const wxString& text, bool ignoreCase = false);
