#include "contests/entryfile_rules.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"
#include "store/vparse.h"

wxString EntryFileName(const wxString& ownCall, wxString* refusal)
{
    wxString call = ownCall.BeforeFirst('/');
    call.Trim(true);
    bool ok = !call.empty();
    for (wxUniChar c : call)
        ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
    if (!ok) {
        if (refusal)
            *refusal = "The own call \"" + call +
                       "\" cannot name the output file: it must hold letters, digits and \"-\" only.\n\n"
                       "Correct the own call in the contest configuration.";
        return wxString();
    }
    return call + ".TXT";
}

bool ReadLogInTimeOrder(const wxString& folder, const wxString& label, std::vector<ContactRecord>* out)
{
    out->clear();
    OpenLogDB(folder, label);
    if (!LogTable)
        return false;
    out->reserve(size_t(d4recCount(LogTable)));   // no copies of the records read
    // The Time tag's order as the records give it, also while the index
    // lags the log (an import or edit it could not follow).
    ForEachInOrder(LogOrder(TagTime), [out](long) {
        out->emplace_back();   // read in its place: no record made and moved for each
        ReadContactInto(out->back(), AllContactFields);
    });
    CloseLogDB();
    return true;
}

bool ForEachLogContact(const wxString& folder, const wxString& label, unsigned fields,
                       const std::function<void(const ContactRecord&)>& each)
{
    OpenLogDB(folder, label);
    if (!LogTable)
        return false;
    ContactRecord rec;   // its texts' room kept from one contact to the next
    ForEachInOrder(LogOrder(TagTime), [&](long) {
        ReadContactInto(rec, fields);
        each(rec);
    });
    CloseLogDB();
    return true;
}

bool WriteEntryFile(const wxString& path, const wxString& text)
{
    return file4::writeReplace(std::string(path.utf8_str()), ToTableBytes(text));
}

wxString EntryDate(const wxString& zDate)
{
    const wxString d = TrimRight(zDate);
    if (d.length() != 8)
        return wxString();
    return d.Mid(6, 2) + "/" + d.Mid(4, 2) + "/" + d.Left(4);
}

int EntryHour(const wxString& zTime)
{
    wxString t = zTime.BeforeFirst(':');
    t.Trim(false);
    return int(vparse::Value(t));
}

long EntryNumber(const wxString& field)
{
    wxString t = field;
    t.Trim(false);
    return vparse::Value(t);
}

bool ClaimCounts(const wxString& points)
{
    for (wxUniChar ch : points)
        if (ch != ' ')
            return true;
    return false;
}

wxString EntrantSummaryLines(const wxString& call, const EntrantTexts& e)
{
    wxString t;
    t << wxString::Format("        Callsign:       %s\n\n", call);
    t << wxString::Format("        Name:           %s\n\n", e.name);
    t << wxString::Format("        Address:        %s\n", e.adrs[0]);
    for (int i = 1; i < 5; ++i)
        t << wxString::Format("                        %s\n", e.adrs[i]);
    return t;
}

wxString JoinedAddress(const wxString* lines, size_t count)
{
    wxString out;
    for (size_t i = 0; i < count; ++i) {
        const wxString line = TrimRight(lines[i]);
        if (line.empty())
            continue;
        if (!out.empty())
            out += ", ";
        out += line;
    }
    return out;
}

wxString EntryNameText(const wxString& storedName)
{
    wxString name = storedName.Contains(":") ? storedName.AfterFirst(':') : storedName;
    return name.Trim(true).Trim(false);
}

void AppendAtColumn(wxString& line, size_t column, const wxString& text)
{
    if (line.length() < column)
        line.append(column - line.length(), ' ');
    else if (!line.empty() && line.Last() != ' ')
        line += ' ';
    line += text;
}

wxString PagedEntryLog(const std::vector<PagedLine>& lines, const wxString& heading)
{
    constexpr int kPageLines = 57;
    wxString t = heading;
    int lineCount = 4, page = 0, group = 0, onPage = 0;
    long pageTotal = 0;
    for (const PagedLine& l : lines) {
        t << l.text << "\n";
        ++onPage;
        pageTotal += l.points;
        if (++group == 5) {
            t << "\n";
            ++lineCount;
            group = 0;
        }
        // The page is full at 57 lines or more: the empty line after a fifth
        // contact may take the count past 57 in one step.
        if (++lineCount >= kPageLines) {
            ++page;
            t << wxString::Format("\n          Page: %d\t\t\t\t\tPage Total: %ld", page, pageTotal);
            pageTotal = 0;
            onPage = 0;
            t << "\n\f\n" << heading;
            lineCount = 4;
        }
    }
    // A last page of contacts gets its footer even when they score nothing
    // (all repeats, say): every listed contact stands on a numbered page.
    if (onPage > 0) {
        ++lineCount;
        for (int i = lineCount; i < kPageLines; ++i)
            t << "\n";
        t << wxString::Format("\n          Page: %d\t\t\t\t\tPage Total: %ld", page + 1, pageTotal);
    }
    return t;
}

void PadToColumn(wxString& line, size_t column)
{
    if (line.length() < column)
        line.append(column - line.length(), ' ');
}

wxString ReadOperators(const wxString& folder)
{
    const std::string path = file4::findIgnoreCase(std::string((folder + "/oprtrs.txt").fn_str()));
    if (path.empty())
        return wxString();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return wxString();
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    wxString text = FromCp1252(buf, n);
    text.Replace("\r\n", "\n");
    return text;
}

bool WriteOperators(const wxString& folder, const wxString& text)
{
    // One line end after the last line, however many the box ends with: the
    // list does not grow a blank line with every run.
    wxString t = text;
    while (!t.empty() && (t.Last() == '\n' || t.Last() == '\r'))
        t.RemoveLast();
    return WriteEntryFile(folder + "/oprtrs.txt", t + "\n");
}

namespace {

// The lines of a text file of at most `limit` bytes, each without its "\n"
// or "\r\n".
std::vector<wxString> ReadLines(const wxString& path, size_t limit)
{
    std::vector<wxString> lines;
    FILE* f = std::fopen(path.fn_str(), "rb");
    if (!f)
        return lines;
    std::string bytes;
    char buf[4096];
    size_t n;
    while (bytes.size() < limit && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    std::fclose(f);
    if (bytes.size() > limit)
        bytes.resize(limit);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool ended = end != std::string::npos;
        if (!ended)
            end = bytes.size();
        size_t stop = end;
        if (ended && stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.push_back(FromCp1252(bytes.data() + start, stop - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

OperatorGroups ReadCountedOperators(const wxString& folder, size_t groups)
{
    OperatorGroups out(groups);
    const std::string path = file4::findIgnoreCase(std::string((folder + "/oprtrs.txt").fn_str()));
    if (path.empty())
        return out;
    // Bounded: the counts are two digits, so no honest file is larger.
    const std::vector<wxString> lines = ReadLines(wxString::FromUTF8(path), 64 * 1024);
    if (lines.empty())
        return out;
    const wxString& counts = lines[0];
    size_t next = 1;
    for (size_t g = 0; g < groups; ++g) {
        long count = 0;
        for (size_t i = g * 5; i < counts.length() && i < g * 5 + 2 && counts[i] >= '0' && counts[i] <= '9'; ++i)
            count = count * 10 + (counts[i] - '0');
        for (long k = 0; k < count && next < lines.size(); ++k, ++next)
            out[g].push_back(lines[next].Left(254));
    }
    return out;
}

bool WriteCountedOperators(const wxString& folder, const OperatorGroups& groups)
{
    wxString counts, body;
    for (size_t g = 0; g < groups.size(); ++g) {
        // Two digits a count: a box keeps its first 99 lines, so the columns
        // stay where the reader looks.
        const size_t count = std::min<size_t>(groups[g].size(), 99);
        counts += wxString::Format(g == 0 ? "%02d" : "   %02d", int(count));
        for (size_t k = 0; k < count; ++k)
            body += groups[g][k] + "\n";
    }
    return WriteEntryFile(folder + "/oprtrs.txt", counts + "\n" + body);
}

std::vector<wxString> BoxLines(const wxString& text)
{
    std::vector<wxString> lines;
    wxString t = text;
    t.Trim(true);
    if (t.empty())
        return lines;
    t.Replace("\r\n", "\n");
    size_t start = 0;
    for (;;) {
        const size_t end = t.find('\n', start);
        lines.push_back(t.substr(start, end == wxString::npos ? wxString::npos : end - start));
        if (end == wxString::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::vector<wxString> FieldLines(const wxString& text)
{
    if (TrimRight(text).empty())
        return {};
    return {text};
}

wxString BoxText(const std::vector<wxString>& lines)
{
    wxString out;
    for (const wxString& line : lines) {
        const wxString t = TrimRight(line);
        if (t.empty())
            continue;
        if (!out.empty())
            out += "\n";
        out += t;
    }
    return out;
}
