#include "store/reftable.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <wx/filefn.h>
#include <wx/strconv.h>

#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

namespace reftable {

std::string HomeFile(const wxString& name)
{
    std::string plain = name.utf8_string();
    std::string found = file4::findIgnoreCase(plain);
    return found.empty() ? plain : found;
}

bool HomeFileExists(const wxString& name)
{
    return !file4::findIgnoreCase(name.utf8_string()).empty();
}

int64_t HomeFileTime(const char* name, const char* label, const char* message)
{
    const std::string path = file4::findIgnoreCase(name);
    if (path.empty())
        return FileMissing;
    const int64_t t = file4::lastWrite(path);
    if (t < 0) {
        ReportSysError(label, message, errno);
        return FileTimeUnreadable;
    }
    return t;
}

bool ReadLines(const std::string& path, std::vector<wxString>* lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines->push_back(TextFromFileBytes(line));
    }
    return true;
}

std::vector<wxString> MarkedSection(const std::vector<wxString>& lines)
{
    const wxString marker(wxUniChar('-'), 20);
    std::vector<wxString> out;
    size_t i = 0;
    while (i < lines.size() && !lines[i].StartsWith(marker))
        ++i;
    for (++i; i < lines.size() && !lines[i].StartsWith(marker); ++i)
        out.push_back(lines[i]);
    return out;
}

std::string FieldBytes(const Field4& f)
{
    const char* p = f.ptr();
    return p ? std::string(p, f.len()) : std::string();
}

std::string FieldBytesTrimmed(const Field4& f)
{
    std::string s = FieldBytes(f);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

int SeekBytes(DATA4* table, const std::string& key)
{
    return d4seekN(table, key.data(), int(key.size()));
}

namespace {

std::string Lower(const std::string& text)
{
    std::string s = text;
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* const RunCopyFolderPrefix = "tesk-tables-";

// The folder at path opened and locked for this run (-1, errno set, when it
// cannot be: another start holds it to remove it, or it is gone). A file
// system that keeps no locks gives an unlocked folder, which no start then
// takes for a leftover either.
int LockedFolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        errno = EWOULDBLOCK;
        return -1;
    }
    // Still the folder made, not one removed under it.
    struct stat named {}, held {};
    if (::stat(path.c_str(), &named) != 0 || ::fstat(fd, &held) != 0 || named.st_dev != held.st_dev ||
        named.st_ino != held.st_ino) {
        ::close(fd);
        errno = ENOENT;
        return -1;
    }
    return fd;
}

// The system's temporary folder: TMPDIR, else /tmp.
std::string TemporaryFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// The folder of this run's copies of the tables the home folder refused,
// made at the first need and removed with what it holds at the end of the
// run. The run holds a lock on the folder while it lives, which tells a
// later start that the folder is no leftover (RemoveLeftoverRunCopies).
struct RunCopies {
    std::string folder;
    int lock = -1;                     // the folder opened and locked for the run
    std::vector<std::string> tables;   // made there, by their names in lower case
    std::vector<std::string> told;     // whose refusal by the home folder was said
    std::vector<std::string> readable; // home tables found readable in this run

    ~RunCopies() { RemoveAll(); }
    void RemoveAll()
    {
        if (!folder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
        if (lock >= 0)
            ::close(lock);
        lock = -1;
        folder.clear();
        tables.clear();
    }
    bool Holds(const std::string& name) const
    {
        return std::find(tables.begin(), tables.end(), Lower(name)) != tables.end();
    }
    // The folder, made now if need be; "" (errno set) when it cannot be.
    const std::string& Folder()
    {
        // A folder that a start's removal of leftovers took between its
        // making and its lock is made again.
        for (int attempt = 0; folder.empty() && attempt < 5; ++attempt) {
            std::string pattern = TemporaryFolder() + "/" + RunCopyFolderPrefix + "XXXXXX";
            if (!::mkdtemp(&pattern[0]))
                return folder;
            const int fd = LockedFolder(pattern);
            if (fd >= 0) {
                folder = pattern;
                lock = fd;
            } else if (errno != EWOULDBLOCK) {
                // Not left behind (one a start holds is that start's to remove).
                const int error = errno;
                ::rmdir(pattern.c_str());
                errno = error;
            }
        }
        return folder;
    }
    std::string Base(const std::string& name) const { return folder + "/" + name; }
    void Forget(const std::string& name)
    {
        const std::string base = Base(name);
        for (const char* ext : {".dbf", ".mdx"}) {
            const std::string found = file4::findIgnoreCase(base + ext);
            if (!found.empty())
                file4::remove(found);
        }
        tables.erase(std::remove(tables.begin(), tables.end(), Lower(name)), tables.end());
    }
};

RunCopies& Copies()
{
    static RunCopies copies;
    return copies;
}

}  // namespace

DATA4* OpenTable(const char* name)
{
    int autoOpen = DbContext.autoOpen;
    DbContext.autoOpen = 1;
    const std::string base = Copies().Holds(name) ? Copies().Base(name) : HomeFile(name);
    DATA4* d = d4open(&DbContext, base.c_str());
    DbContext.autoOpen = autoOpen;
    return d;
}

bool TableExists(const char* name)
{
    return Copies().Holds(name) || HomeFileExists(wxString::FromUTF8(name) + ".DBF");
}

int64_t TableTime(const char* name, const char* label, const char* message)
{
    const std::string file = Copies().Holds(name) ? Copies().Base(name) + ".dbf" : std::string(name) + ".DBF";
    return HomeFileTime(file.c_str(), label, message);
}

std::string HomeTableReadRefusal(const char* name)
{
    RunCopies& copies = Copies();
    // The tables are looked up at each key of a call: a table found readable
    // once is not opened again for this in the run.
    if (copies.Holds(name) || std::find(copies.readable.begin(), copies.readable.end(), Lower(name)) !=
                                  copies.readable.end())
        return std::string();
    bool found = false;
    for (const char* ext : {".dbf", ".mdx"}) {
        const std::string path = file4::findIgnoreCase(std::string(name) + ext);
        if (path.empty())
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            found = true;
        } else if (errno != ENOENT) {
            return std::string("Cannot open the table: ") + std::strerror(errno) + "\n" + path;
        }
    }
    if (found)
        copies.readable.push_back(Lower(name));
    return std::string();
}

int RemoveLeftoverRunCopies(const std::string& tempFolder)
{
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(tempFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string path = it->path().string();
        if (name.rfind(RunCopyFolderPrefix, 0) != 0 || path == Copies().folder)
            continue;
        // Only a folder of this user's own, never a link to one.
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        // A folder whose lock another copy holds is that copy's.
        if (::fstat(fd, &held) == 0 && held.st_dev == st.st_dev && held.st_ino == st.st_ino &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code removeEc;
            // Removes the links inside as names, never what they point to.
            if (std::filesystem::remove_all(path, removeEc) > 0 && !removeEc)
                ++removed;
        }
        ::close(fd);
    }
    return removed;
}

int RemoveLeftoverRunCopies()
{
    return RemoveLeftoverRunCopies(TemporaryFolder());
}

void RemoveTable(const wxString& baseName)
{
    for (const char* ext : {".dbf", ".mdx"}) {
        std::string found = file4::findIgnoreCase((baseName + ext).utf8_string());
        if (!found.empty())
            file4::remove(found);
    }
}

namespace {

// The reference tables whose building failed in this run.
std::vector<std::string>& GivenUpTables()
{
    static std::vector<std::string> names;
    return names;
}

}  // namespace

HomeTableBuild::HomeTableBuild(const char* name, const wxString& what, const wxString& without,
                               const wxString& runCopy)
    : name_(name), what_(what), without_(without), runCopy_(runCopy), errOff_(DbContext.errOff)
{
    // Every failure of the build is the program's to tell, once.
    DbContext.errOff = 1;
    code4clearError(&DbContext);
}

HomeTableBuild::~HomeTableBuild()
{
    DbContext.errOff = errOff_;
}

bool HomeTableBuild::GivenUp() const
{
    const auto& given = GivenUpTables();
    return std::find(given.begin(), given.end(), name_) != given.end();
}

DATA4* HomeTableBuild::Create(const FIELD4INFO* fields, const TAG4INFO* tags)
{
    if (GivenUp())
        return nullptr;
    DbContext.errorText.clear();
    homeRefusal_.clear();
    unreadable_ = false;
    // A table already made for this run is made there again.
    if (!Copies().Holds(name_)) {
        // A table there that this user cannot read is one the folder
        // refuses: it is left as it is, and made for the run.
        std::string refused = runCopy_.empty() ? std::string() : HomeTableReadRefusal(name_.c_str());
        unreadable_ = !refused.empty();
        // The table it replaces goes first; one the folder keeps is what
        // refuses the new one.
        for (const char* ext : {".dbf", ".mdx"}) {
            if (!refused.empty())
                break;
            const std::string old = file4::findIgnoreCase(name_ + ext);
            if (!old.empty() && !file4::remove(old))
                refused = std::string("Cannot remove the table it replaces: ") + std::strerror(errno) + "\n" + old;
        }
        if (refused.empty()) {
            if (DATA4* table = d4create(&DbContext, name_.c_str(), fields, tags))
                return table;
            refused = DbContext.errorText;
        }
        if (runCopy_.empty()) {
            Fail(refused);
            return nullptr;
        }
        homeRefusal_ = refused;
    }
    RunCopies& copies = Copies();
    DATA4* table = nullptr;
    std::string failed;
    if (copies.Folder().empty()) {
        failed = std::string("Cannot make a folder: ") + std::strerror(errno);
    } else {
        copies.Forget(name_);
        code4clearError(&DbContext);
        table = d4create(&DbContext, copies.Base(name_).c_str(), fields, tags);
        failed = DbContext.errorText;
    }
    if (!table) {
        Fail(failed);
        return nullptr;
    }
    copies.tables.push_back(Lower(name_));
    // The home folder's refusal is no failure of the filling to come; it is
    // said once the copy is filled, with what became of it.
    code4clearError(&DbContext);
    return table;
}

DATA4* HomeTableBuild::CreateBeside(const char* lead, const FIELD4INFO* fields, const TAG4INFO* tags)
{
    RunCopies& copies = Copies();
    // What becomes of it is said for the lead alone.
    if (std::find(copies.told.begin(), copies.told.end(), Lower(name_)) == copies.told.end())
        copies.told.push_back(Lower(name_));
    // Made where the lead was, without trying the home folder again.
    if (!runCopy_.empty() && copies.Holds(lead) && !copies.Holds(name_))
        copies.tables.push_back(Lower(name_));
    return Create(fields, tags);
}

bool HomeTableBuild::Close(DATA4*& table, const std::string& failedBeside)
{
    // The first failure of the filling, or of the close itself.
    std::string failed = failedBeside;
    if (failed.empty() && DbContext.errorCode < 0)
        failed = DbContext.errorText;
    if (table && d4close(table) != r4success && failed.empty())
        failed = DbContext.errorText;
    table = nullptr;
    if (failed.empty()) {
        if (!homeRefusal_.empty())
            Tell(homeRefusal_, std::string(), runCopy_);
        return true;
    }
    Fail(failed);
    return false;
}

void HomeTableBuild::Abandon(DATA4*& table)
{
    if (table)
        d4close(table);
    table = nullptr;
    if (Copies().Holds(name_))
        Copies().Forget(name_);
    else
        RemoveTable(wxString::FromUTF8(name_.c_str()));
    GivenUpTables().push_back(name_);
    code4clearError(&DbContext);
}

void HomeTableBuild::Fail(const std::string& errorText)
{
    failure_ = errorText.empty() ? std::string("unknown error") : errorText;
    // A run copy goes; a table of the home folder that the home folder
    // refused to make is left as it is.
    if (Copies().Holds(name_))
        Copies().Forget(name_);
    else if (homeRefusal_.empty())
        RemoveTable(wxString::FromUTF8(name_.c_str()));
    GivenUpTables().push_back(name_);
    // With a run copy that failed, both refusals are said.
    if (homeRefusal_.empty())
        Tell(errorText, std::string(), without_);
    else
        Tell(homeRefusal_, failure_, without_);
    // Told: no failure of a table built beside it.
    code4clearError(&DbContext);
}

namespace {

// The file a library error text names on its line after the error, where
// it names one of `table`'s; else the table's ".DBF" in `folder`.
wxString FileOfError(const std::string& errorText, const std::string& table, const wxString& folder)
{
    const size_t line = errorText.rfind('\n');
    wxString file = wxString::FromUTF8(line == std::string::npos ? "" : errorText.substr(line + 1).c_str());
    if (!file.Lower().Contains(wxString::FromUTF8(table.c_str()).Lower()))
        file = wxString::FromUTF8(table.c_str()) + ".DBF";
    if (!file.StartsWith("/"))
        file = folder + "/" + file;
    return file;
}

wxString ReasonOf(const std::string& errorText)
{
    return errorText.empty() ? wxString("unknown error") : logstore::FailureReason(errorText);
}

}  // namespace

void HomeTableBuild::Tell(const std::string& homeError, const std::string& runCopyError, const wxString& after)
{
    std::vector<std::string>& told = Copies().told;
    if (std::find(told.begin(), told.end(), Lower(name_)) != told.end())
        return;
    told.push_back(Lower(name_));
    wxString text = "The " + what_ + "\n\n    " + FileOfError(homeError, name_, wxGetCwd()) + "\n\n" +
                    (unreadable_ ? "cannot be read: " : "cannot be made in the program's folder: ") +
                    ReasonOf(homeError) + ".\n\n";
    if (!runCopyError.empty()) {
        const std::string& folder = Copies().folder;
        text += "It cannot be made for this run in the folder\n\n    " +
                wxString::FromUTF8((folder.empty() ? TemporaryFolder() : folder).c_str()) + "\n\neither: " +
                ReasonOf(runCopyError) + ".\n\n";
    }
    text += after;
    if (runCopy_.empty())
        ShowMessage(text, "Tesk Contest Log", wxOK | wxICON_WARNING);
    else
        ShowNotice(text, "Tesk Contest Log", wxICON_WARNING);
}

void ForgetGivenUpTables()
{
    GivenUpTables().clear();
    Copies().RemoveAll();
    Copies().told.clear();
    Copies().readable.clear();
}

std::vector<wxString> Split(const wxString& text, wxUniChar sep, size_t count)
{
    std::vector<wxString> out;
    size_t start = 0;
    while (true) {
        if (count && out.size() + 1 == count) {
            out.push_back(text.substr(start));
            break;
        }
        size_t at = text.find(sep, start);
        if (at == wxString::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    while (count && out.size() < count)
        out.push_back(wxString());
    return out;
}

namespace {

wxString SlashSuffix(const wxString& item)
{
    return " [/" + item.AfterLast('/') + "]";
}

void ExpandItem(const wxString& item, bool firstList, std::vector<PrefixItem>* out)
{
    if (item.Contains("/")) {
        out->push_back({item.BeforeFirst('/'), 'f', SlashSuffix(item)});
    } else if (item.Contains("_")) {
        for (char d = '0'; d <= '9'; ++d) {
            wxString p = item;
            p.Replace("_", wxString(d), false);
            out->push_back({p, 'f', wxString()});
        }
    } else if (item.Contains("-")) {
        wxString lo = item.BeforeFirst('-'), hi = item.AfterFirst('-');
        if (lo.empty() || lo.length() != hi.length() || hi.Last() < lo.Last() ||
            hi.Last().GetValue() - lo.Last().GetValue() >= MaxItemPrefixes)
            return;
        wxString stem = lo.substr(0, lo.length() - 1);
        for (wxUniChar c = lo.Last(); c <= hi.Last(); c = wxUniChar(c.GetValue() + 1))
            out->push_back({stem + c, firstList ? 'f' : 'l', wxString()});
    } else if (item.EndsWith("~")) {
        out->push_back({item.substr(0, item.length() - 1), firstList ? 'f' : 'l', wxString()});
    } else {
        out->push_back({item, firstList ? 'f' : 'l', wxString()});
    }
}

void ExpandList(const wxString& list, bool firstList, std::vector<PrefixItem>* out)
{
    for (wxString item : Split(list, ',')) {
        item.Trim(true).Trim(false);
        if (item.empty())
            break;
        ExpandItem(item, firstList, out);
    }
}

}  // namespace

void MainPrefixes(const wxString& main, std::vector<PrefixItem>* out)
{
    if (main.Contains("/")) {
        out->push_back({main.BeforeFirst('/'), 'a', SlashSuffix(main)});
    } else if (main.Contains("_")) {
        for (char d = '0'; d <= '9'; ++d) {
            wxString p = main;
            p.Replace("_", wxString(d), false);
            out->push_back({p, 'a', wxString()});
        }
    } else {
        out->push_back({main, 'a', wxString()});
    }
}

void AliasPrefixes(const wxString& list1, const wxString& list2, std::vector<PrefixItem>* out)
{
    ExpandList(list1, true, out);
    ExpandList(list2, false, out);
}

wxString BracketName(const wxString& name)
{
    wxString s = name;
    if (s.Replace("(", "[") > 0)
        s.Replace(")", "]");
    return s;
}

wxString StoredName(const wxString& name, const wxString& suffix)
{
    if (suffix.empty())
        return name;
    wxString s = name;
    s.Trim(true);
    return s + suffix;
}

namespace {
BusyShowHook BusyShow = nullptr;
BusyHideHook BusyHide = nullptr;
}  // namespace

void SetBusyNoticeHooks(BusyShowHook show, BusyHideHook hide)
{
    BusyShow = show;
    BusyHide = hide;
}

BusyNotice::BusyNotice(const wxString& text)
{
    if (BusyShow && BusyHide)
        info_ = BusyShow(text);
}

BusyNotice::~BusyNotice()
{
    if (info_)
        BusyHide(info_);
}

}  // namespace reftable
