#include "app/sumalign_rules.h"

#include <cstdlib>

std::vector<int> HeadingRightEdges(const wxString& header, const TextWidthFn& headerWidth)
{
    std::vector<int> edges;
    bool first = true;
    size_t i = 0;
    while (i < header.length()) {
        while (i < header.length() && header[i] == ' ')
            ++i;
        if (i >= header.length())
            break;
        while (i < header.length() && header[i] != ' ')
            ++i;
        if (!first)
            edges.push_back(headerWidth(header.Left(i)));
        first = false;
    }
    return edges;
}

wxString AlignCountsUnder(const wxString& line, const std::vector<int>& rightEdges, const TextWidthFn& lineWidth)
{
    wxString body = line;
    const bool newline = body.EndsWith("\n");
    if (newline)
        body.RemoveLast();
    // The counts: the last words of the line, from the right.
    std::vector<wxString> counts(rightEdges.size());
    size_t end = body.length();
    for (size_t k = counts.size(); k-- > 0;) {
        while (end > 0 && body[end - 1] == ' ')
            --end;
        size_t start = end;
        while (start > 0 && body[start - 1] != ' ')
            --start;
        if (start == end)
            return line;
        counts[k] = body.Mid(start, end - start);
        end = start;
    }
    wxString out = body.Left(end);
    while (!out.empty() && out.Last() == ' ')
        out.RemoveLast();
    if (out.empty() && !counts.empty())
        return line;
    for (size_t k = 0; k < counts.size(); ++k) {
        // One blank at least; then more while the count ends nearer its edge.
        out += ' ';
        auto miss = [&](const wxString& s) { return std::abs(lineWidth(s + counts[k]) - rightEdges[k]); };
        while (lineWidth(out + counts[k]) < rightEdges[k] && miss(out + ' ') < miss(out))
            out += ' ';
        out += counts[k];
    }
    if (newline)
        out += '\n';
    return out;
}
