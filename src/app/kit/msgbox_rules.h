#pragma once
// How the program's message box lays out its text, as arithmetic: lines no
// wider than a width, broken where a reader expects. No window header.
#include <functional>

#include <wx/string.h>

// The text with each of its lines wider than maxWidth (as `width` measures a
// line) broken at blanks; a word wider than that on its own (a long path) is
// broken after a '/' or '\' that lets its first part fit, else where it
// reaches the width. The text's own line breaks, and its lines that fit,
// stay as they are; nothing is dropped but the blank where a line breaks.
wxString WrapMessageText(const wxString& text, int maxWidth, const std::function<int(const wxString&)>& width);
