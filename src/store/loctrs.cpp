#include "store/loctrs.h"

#include <string>

#include <wx/tokenzr.h>

#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace {

std::string FsPath(const wxString& path)
{
    return std::string(path.fn_str());
}

// The file's first line, "\r" and trailing blanks removed; false when the
// file is missing or cannot be read.
bool ReadFirstLine(const wxString& folder, wxString& line, size_t maxBytes = size_t(-1))
{
    line.clear();
    std::string path = file4::findIgnoreCase(FsPath(LoctrsFilePath(folder)));
    if (path.empty())
        return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::string bytes;
    int c;
    while (bytes.size() < maxBytes && (c = std::fgetc(f)) != EOF && c != '\n')
        bytes.push_back(char(c));
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return false;
    line = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    line.Trim(true);
    while (!line.empty() && (line.Last() == '\r' || line.Last() == ' ' || line.Last() == '\t')) {
        line.RemoveLast();
        line.Trim(true);
    }
    return true;
}

}  // namespace

wxString LoctrsFilePath(const wxString& folder)
{
    return folder + "/loctrs.txt";
}

LoctrsLine ReadLoctrsLine(const wxString& folder)
{
    LoctrsLine r;
    if (!ReadFirstLine(folder, r.line))
        return r;
    r.ok = !r.line.empty();
    return r;
}

wxString LoctrsMultiLineText(const wxString& line)
{
    wxString out;
    wxStringTokenizer tk(line, ";", wxTOKEN_STRTOK);
    while (tk.HasMoreTokens()) {
        wxString entry = tk.GetNextToken();
        int p = entry.Find('(');
        if (p != wxNOT_FOUND)
            out += entry.Mid(p) + " --> for info: " + entry.Left(p);
        else
            out += entry;
        out += "\n";
    }
    return out;
}

wxString LoctrsSingleLineText(const wxString& line)
{
    wxString out;
    wxStringTokenizer tk(line, ";", wxTOKEN_STRTOK);
    while (tk.HasMoreTokens()) {
        wxString entry = tk.GetNextToken();
        int p = entry.Find('(');
        if (!out.empty())
            out += ",";
        out += p != wxNOT_FOUND ? entry.Mid(p) : entry;
    }
    return out;
}

bool GetLoctrs(const wxString& folder, wxArrayString& list)
{
    return GetLoctrs(folder, list, size_t(-1));
}

bool GetLoctrs(const wxString& folder, wxArrayString& list, size_t maxBytes)
{
    list.clear();
    wxString s;
    if (!ReadFirstLine(folder, s, maxBytes))
        return false;
    // Drop every pair text (all of them: a long list keeps its later entries clean).
    int open;
    while ((open = s.Find('(')) != wxNOT_FOUND) {
        int close = s.find(')', size_t(open));
        s = s.Left(open) + (close == int(wxString::npos) ? wxString() : s.Mid(close + 1));
    }
    while (!s.empty()) {
        int semi = s.Find(';');
        if (semi == wxNOT_FOUND) {
            list.Add(s.Upper());
            break;
        }
        list.Add(s.Left(semi).Upper());
        s = s.Mid(semi + 1);
    }
    return true;
}

wxString LoctrsInputFromLines(const wxString& text)
{
    wxString out;
    bool first = true;
    wxStringTokenizer tk(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (tk.HasMoreTokens()) {
        wxString l = tk.GetNextToken();
        if (!l.empty() && l.Last() == '\r')
            l.RemoveLast();
        if (!tk.HasMoreTokens() && l.empty() && !first)
            break;   // the line end after the last line
        l.Trim(true);
        if (l.Contains("(") && l.Contains(")"))
            l = l.Left(l.Find(')') + 1);
        if (!first)
            out += ",";
        out += l;
        first = false;
    }
    return out;
}

LoctrsSaveResult SaveLoctrsText(const wxString& folder, const wxString& input, bool merge)
{
    LoctrsSaveResult r;
    wxString line;
    if (merge)
        ReadFirstLine(folder, line);

    // A longer list is refused whole: cutting it would drop the entries after
    // the cut, or leave a piece of a locator that reads as a format error.
    auto tooLong = [&r](size_t length) {
        r.ok = false;
        r.tooLong = true;
        r.error = wxString::Format("The locator list is too long: %zu characters, at most %zu can be "
                                   "saved.\nRemove some locators and save again.",
                                   length, LoctrsMaxLength);
        return r;
    };
    if (input.length() > LoctrsMaxLength)
        return tooLong(input.length());

    wxArrayString tokens = wxStringTokenize(input, ",", wxTOKEN_STRTOK);
    wxString added;
    auto append = [&added](const wxString& entry) {
        if (!added.empty())
            added += ";";
        added += entry;
    };
    auto fail = [&r](const wxString& error) {
        RingBell();
        r.ok = false;
        r.error = error;
        return r;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        wxString tok = tokens[i];
        if (IsLoctr4(tok) || IsLoctr6(tok)) {
            append(tok);
            continue;
        }
        if (!tok.StartsWith("("))
            return fail(tok);
        if (i + 1 < tokens.size())
            tok += "," + tokens[++i];
        int close = tok.Find(')');
        if (close == wxNOT_FOUND)
            return fail(tok);
        wxString inner = tok.Mid(1, close - 1);
        if (!inner.Contains(",") || !IsLatLong(inner))
            return fail(inner);
        // The pair is stored as checked: each half without the trailing
        // blanks the check ignores. Pasted text can end a half in a line
        // break, which in the stored line would end it there and lose the
        // entries after it.
        const wxString latitude = TrimRight(inner.BeforeFirst(','));
        const wxString longitude = TrimRight(inner.AfterFirst(','));
        append(DmsToLoctr(latitude, longitude) + "(" + latitude + "," + longitude + ")");
    }

    if (!line.empty() && line.Last() != ';')
        line += ";";
    line += added.Upper();
    const size_t shown = LoctrsSingleLineText(line).length();
    if (shown > LoctrsMaxLength)
        return tooLong(shown);

    std::string path = file4::findIgnoreCase(FsPath(LoctrsFilePath(folder)));
    if (path.empty())
        path = FsPath(LoctrsFilePath(folder));
    // Every byte of the line, NUL bytes read from the file included: a text
    // cut at the first NUL would drop the entries after it, the new ones too.
    const wxCharBuffer bytes = line.mb_str(wxConvISO8859_1);
    std::string contents = bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
    if (!file4::writeReplace(path, contents + "\n")) {
        r.ok = false;
        r.writeFailed = true;
        r.error = LoctrsFilePath(folder);
        return r;
    }
    r.line = line;
    return r;
}
