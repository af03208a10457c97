/*
 * Wraps a message in three steps: the text is split at its own line breaks, each line is filled
 * with as many words as fit, and a word too wide for a line is cut into pieces. Widths come from
 * the caller's function, so no window is needed here.
 */
#include "app/kit/msgbox_rules.h"

#include <vector>

namespace {

// The longest start of `word` (at least one character) no wider than
// maxWidth, ending after a path separator when one lets a start fit.
size_t FittingStart(const wxString& word, int maxWidth, const std::function<int(const wxString&)>& width)
{
    // Starting at one character makes every cut shorten the word, even where a single character is
    // wider than maxWidth.
    size_t fits = 1;
    while (fits < word.length() && width(word.Left(fits + 1)) <= maxWidth)
        ++fits;
    // A separator in first place does not count: "/home/user" with room for eight characters is
    // cut after "/home/", not after "/".
    for (size_t at = fits; at > 1; --at) {
        const wxUniChar c = word[at - 1];
        if (c == '/' || c == '\\')
            return at;
    }
    return fits;
}

void WrapLine(const wxString& line, int maxWidth, const std::function<int(const wxString&)>& width,
              std::vector<wxString>& out)
{
    if (width(line) <= maxWidth) {
        out.push_back(line);
        return;
    }
    wxString current;
    bool started = false;   // current holds the line's first word or more
    size_t from = 0;
    while (from <= line.length()) {
        size_t to = line.find(' ', from);
        if (to == wxString::npos)
            to = line.length();
        wxString word = line.Mid(from, to - from);
        from = to + 1;
        // A leading or doubled blank gives an empty word, which still sets started, so the blank
        // is put back.
        const wxString joined = started ? current + " " + word : word;
        if (width(joined) <= maxWidth) {
            current = joined;
            started = true;
            continue;
        }
        if (started)
            out.push_back(current);
        while (word.length() > 1 && width(word) > maxWidth) {
            const size_t cut = FittingStart(word, maxWidth, width);
            out.push_back(word.Left(cut));
            word = word.Mid(cut);
        }
        // The tail of a cut word stays open for the next words to join.
        current = word;
        started = true;
    }
    out.push_back(current);
}

}  // namespace

wxString WrapMessageText(const wxString& text, int maxWidth, const std::function<int(const wxString&)>& width)
{
    std::vector<wxString> lines;
    size_t from = 0;
    while (true) {
        const size_t to = text.find('\n', from);
        WrapLine(text.Mid(from, to == wxString::npos ? wxString::npos : to - from), maxWidth, width, lines);
        if (to == wxString::npos)
            break;
        from = to + 1;
    }
    wxString wrapped;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            wrapped += '\n';
        wrapped += lines[i];
    }
    return wrapped;
}
