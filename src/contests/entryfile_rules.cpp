#include "contests/entryfile_rules.h"

#include <cstdio>
#include <string>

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
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        out->push_back(ReadContact());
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
