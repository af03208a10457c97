#include "interchange/filetext.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"

ImportFile ReadImportFile(const wxString& typed)
{
    ImportFile f;
    const wxString path = TrimRight(typed);
    if (path.empty()) {
        f.error = "No import file is named.";
        return f;
    }
    const std::string fs = logstore::FsPath(path);
    struct stat st;
    if (::stat(fs.c_str(), &st) != 0) {
        f.error = wxString::Format("The import file\n%s\ncannot be read: %s.", path, SysErrorText(errno));
        return f;
    }
    if (S_ISDIR(st.st_mode)) {
        f.error = wxString::Format("The import file\n%s\nis a folder, not a file.", path);
        return f;
    }
    if (!S_ISREG(st.st_mode)) {
        f.error = wxString::Format("The import file\n%s\nis not an ordinary file.", path);
        return f;
    }
    if (std::size_t(st.st_size) > ImportFileLimit) {
        f.error = wxString::Format("The import file\n%s\nis larger than %zu MB; it is not read.", path,
                                   ImportFileLimit / (1024 * 1024));
        return f;
    }
    std::FILE* in = std::fopen(fs.c_str(), "rb");
    if (!in) {
        f.error = wxString::Format("The import file\n%s\ncannot be read: %s.", path, SysErrorText(errno));
        return f;
    }
    char buf[65536];
    std::size_t n;
    bool tooBig = false;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) {
        f.bytes.append(buf, n);
        if (f.bytes.size() > ImportFileLimit) {
            tooBig = true;
            break;
        }
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (tooBig) {
        f.error = wxString::Format("The import file\n%s\nis larger than %zu MB; it is not read.", path,
                                   ImportFileLimit / (1024 * 1024));
        f.bytes.clear();
        return f;
    }
    if (failed) {
        f.error = wxString::Format("The import file\n%s\ncannot be read.", path);
        f.bytes.clear();
        return f;
    }
    f.ok = true;
    return f;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string StripControls(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            out += c;
    return out;
}

bool ReadLogInTimeOrder(const wxString& folder, const wxString& label, std::vector<ContactRecord>& out)
{
    OpenLogDB(folder, label);
    if (!LogTable)
        return false;
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        out.push_back(ReadContact());
    CloseLogDB();
    return true;
}

bool WriteTextFile(const wxString& path, const std::string& contents)
{
    return file4::writeReplace(logstore::FsPath(path), contents);
}

namespace {

// The date moved by a number of days (-1 or 1).
std::string MoveDate(const std::string& date, int days)
{
    const long day = date4long(date.c_str());
    return day > 0 ? date4fromLong(day + days) : date;
}

int Hour(const std::string& time)
{
    if (time.size() < 2 || time[0] < '0' || time[0] > '9' || time[1] < '0' || time[1] > '9')
        return -1;
    return (time[0] - '0') * 10 + (time[1] - '0');
}

void SetHour(std::string& time, int hour)
{
    const char hh[2] = {char('0' + hour / 10 % 10), char('0' + hour % 10)};
    time.replace(0, 2, hh, 2);
}

}  // namespace

void ShiftLocalToUtc(std::string& date, std::string& time)
{
    int hour = Hour(time);
    if (hour < 0)
        return;
    hour -= 11;
    if (hour < 0) {
        hour += 24;
        date = MoveDate(date, -1);
    }
    SetHour(time, hour);
}

void ShiftUtcToLocal(std::string& date, std::string& time)
{
    int hour = Hour(time);
    if (hour < 0)
        return;
    hour += 11;
    if (hour > 23) {
        hour -= 24;
        date = MoveDate(date, 1);
    }
    SetHour(time, hour);
}
