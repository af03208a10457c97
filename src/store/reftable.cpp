#include "store/reftable.h"

#include <dirent.h>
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
// The run's mark in its folder: a file of this user's that lists, a name a
// line, every file the run makes there, written before the file is made.
// A folder of the program's name without it is none of the program's, and
// only the files it lists (and the temporary files of their writes) are
// ever removed from a folder with it.
const char* const RunMarkName = ".tesk-run-files";

// The system's temporary folder: TMPDIR, else /tmp.
std::string TemporaryFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// Whether `entry` is a file the mark lists, or a temporary file a write of
// one left ("DXCC.MDX.tmpAb12Cd").
bool ListedOrItsTemporary(const std::string& entry, const std::vector<std::string>& listed)
{
    for (const std::string& name : listed) {
        if (entry == name)
            return true;
        const std::string temp = name + ".tmp";
        if (entry.size() == temp.size() + 6 && entry.compare(0, temp.size(), temp) == 0)
            return true;
    }
    return false;
}

// Removes from the folder `dir` (open, locked) the files its run's mark
// lists, then the mark itself; nothing else there, and no link is followed.
// False when the folder carries no mark of this user's.
bool RemoveMarkedFiles(int dir)
{
    struct stat mark {};
    if (::fstatat(dir, RunMarkName, &mark, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(mark.st_mode) ||
        mark.st_uid != ::geteuid())
        return false;
    const int fd = ::openat(dir, RunMarkName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    ::close(fd);
    std::vector<std::string> listed;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string name = text.substr(at, end - at);
        at = end + 1;
        // Names of that folder's own files only.
        if (!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos)
            listed.push_back(name);
    }
    std::vector<std::string> entries;
    const int listing = ::dup(dir);
    if (DIR* d = listing >= 0 ? ::fdopendir(listing) : nullptr) {
        ::rewinddir(d);
        while (const dirent* e = ::readdir(d))
            entries.push_back(e->d_name);
        ::closedir(d);
    } else if (listing >= 0) {
        ::close(listing);
    }
    for (const std::string& entry : entries)
        if (ListedOrItsTemporary(entry, listed))
            ::unlinkat(dir, entry.c_str(), 0);   // a link goes as a name
    ::unlinkat(dir, RunMarkName, 0);
    return true;
}

// The folder of this run's copies of the tables the home folder refused,
// made at the first need and removed at the end of the run: the files the
// run made there, then the folder when nothing else is left in it. The run
// holds a lock on the folder while it lives, which tells a later start
// that the folder is no leftover (RemoveLeftoverRunCopies).
struct RunCopies {
    std::string folder;
    int lock = -1;                     // the folder opened and locked for the run
    int mark = -1;                     // the run's mark, open for adding names
    std::vector<std::string> tables;   // made there, by their names in lower case
    std::vector<std::string> told;     // whose refusal by the home folder was said
    std::vector<std::string> readable; // home tables found readable in this run

    ~RunCopies() { RemoveAll(); }
    void RemoveAll()
    {
        if (mark >= 0)
            ::close(mark);
        mark = -1;
        if (lock >= 0) {
            RemoveMarkedFiles(lock);
            ::rmdir(folder.c_str());
            ::close(lock);
        }
        lock = -1;
        folder.clear();
        tables.clear();
    }
    bool Holds(const std::string& name) const
    {
        return std::find(tables.begin(), tables.end(), Lower(name)) != tables.end();
    }
    // The folder, made now if need be, locked and marked; "" (errno set)
    // when it cannot be.
    const std::string& Folder()
    {
        if (!folder.empty())
            return folder;
        std::string made = TemporaryFolder() + "/" + RunCopyFolderPrefix + "XXXXXX";
        if (!::mkdtemp(&made[0]))
            return folder;
        const int fd = ::open(made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            ::rmdir(made.c_str());
            errno = error;
            return folder;
        }
        // A start looking for leftovers may hold the lock a moment: it takes
        // no folder without a mark, so the lock is waited for. A file system
        // that keeps no locks gives an unlocked folder, which no start then
        // takes for a leftover either.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        const int marked =
            ::openat(fd, RunMarkName, O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (marked < 0) {
            const int error = errno;
            ::close(fd);
            ::rmdir(made.c_str());
            errno = error;
            return folder;
        }
        folder = made;
        lock = fd;
        mark = marked;
        return folder;
    }
    std::string Base(const std::string& name) const { return folder + "/" + name; }
    // Lists the files of a table to be made there in the run's mark: ""
    // when done, else why it could not be.
    std::string Note(const std::string& name)
    {
        const std::string lines = name + ".DBF\n" + name + ".MDX\n";
        if (mark >= 0 && ::write(mark, lines.data(), lines.size()) == ssize_t(lines.size()))
            return std::string();
        return std::string("Cannot list the table in the folder's list of its files: ") +
               std::strerror(mark >= 0 ? errno : EBADF) + "\n" + Base(name) + ".DBF";
    }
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
        // A folder whose lock another copy holds is that copy's; one without
        // a run's mark is none of the program's.
        if (::fstat(fd, &held) == 0 && held.st_dev == st.st_dev && held.st_ino == st.st_ino &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && RemoveMarkedFiles(fd) && ::rmdir(path.c_str()) == 0)
            ++removed;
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
    homeRefusal_.clear();
    unreadable_ = false;
    return Make(fields, tags);
}

DATA4* HomeTableBuild::Make(const FIELD4INFO* fields, const TAG4INFO* tags)
{
    DbContext.errorText.clear();
    forRun_ = false;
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
    forRun_ = true;
    DATA4* table = nullptr;
    std::string failed;
    if (copies.Folder().empty()) {
        failed = std::string("Cannot make a folder: ") + std::strerror(errno);
    } else {
        copies.Forget(name_);
        code4clearError(&DbContext);
        failed = copies.Note(name_);
        if (failed.empty()) {
            table = d4create(&DbContext, copies.Base(name_).c_str(), fields, tags);
            failed = DbContext.errorText;
        }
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

DATA4* HomeTableBuild::CreateBeside(HomeTableBuild& lead, const FIELD4INFO* fields, const TAG4INFO* tags)
{
    RunCopies& copies = Copies();
    lead.beside_ = this;
    // What becomes of it is said in the lead's notice.
    if (std::find(copies.told.begin(), copies.told.end(), Lower(name_)) == copies.told.end())
        copies.told.push_back(Lower(name_));
    if (GivenUp())
        return nullptr;
    homeRefusal_.clear();
    unreadable_ = false;
    // Made where the lead was, without trying the home folder again; a
    // table there that cannot be read is still the reason said for it.
    if (!runCopy_.empty() && copies.Holds(lead.name_) && !copies.Holds(name_)) {
        homeRefusal_ = HomeTableReadRefusal(name_.c_str());
        unreadable_ = !homeRefusal_.empty();
        copies.tables.push_back(Lower(name_));
    }
    return Make(fields, tags);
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
        if (!homeRefusal_.empty() || (beside_ && !beside_->homeRefusal_.empty()))
            Tell(std::string(), runCopy_, std::string());
        return true;
    }
    Fail(failed, !failedBeside.empty());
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

void HomeTableBuild::Fail(const std::string& errorText, bool ofTheTableBeside)
{
    failure_ = errorText.empty() ? std::string("unknown error") : errorText;
    failedBeside_ = ofTheTableBeside && beside_;
    // A run copy goes; a table of the home folder that the home folder
    // refused to make is left as it is.
    if (Copies().Holds(name_))
        Copies().Forget(name_);
    else if (homeRefusal_.empty())
        RemoveTable(wxString::FromUTF8(name_.c_str()));
    GivenUpTables().push_back(name_);
    // A failure of a copy for the run is said after what the home folder
    // refused; one of a table made in the home folder, as its own.
    const bool ofRunCopy = failedBeside_ ? beside_->forRun_ : forRun_;
    if (ofRunCopy)
        Tell(failure_, without_, std::string());
    else
        Tell(std::string(), without_, failure_);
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

wxString HomeTableBuild::RefusalText() const
{
    return "The " + what_ + "\n\n    " + FileOfError(homeRefusal_, name_, wxGetCwd()) + "\n\n" +
           (unreadable_ ? "cannot be read: " : "cannot be made in the program's folder: ") +
           ReasonOf(homeRefusal_) + ".\n\n";
}

void HomeTableBuild::Tell(const std::string& runCopyError, const wxString& after, const std::string& homeFailure)
{
    std::vector<std::string>& told = Copies().told;
    if (std::find(told.begin(), told.end(), Lower(name_)) != told.end())
        return;
    told.push_back(Lower(name_));
    // Each table the home folder refused, with its own reason; this one's
    // refusal to be replaced is none when it was made again only for the
    // table beside it.
    wxString text;
    const bool besideRefused = beside_ && !beside_->homeRefusal_.empty();
    if (!homeRefusal_.empty() && (!onlyForBeside_ || !besideRefused))
        text += RefusalText();
    if (besideRefused)
        text += beside_->RefusalText();
    // A table the home folder took and could not fill: the one that failed.
    const HomeTableBuild& failed = failedBeside_ ? *beside_ : *this;
    if (!homeFailure.empty())
        text += "The " + failed.what_ + "\n\n    " + FileOfError(homeFailure, failed.name_, wxGetCwd()) +
                "\n\ncannot be made in the program's folder: " + ReasonOf(homeFailure) + ".\n\n";
    if (!runCopyError.empty()) {
        const std::string& folder = Copies().folder;
        const wxString where = wxString::FromUTF8((folder.empty() ? TemporaryFolder() : folder).c_str());
        if (text.empty())   // made for the run earlier in it
            text += "The " + failed.what_ + " cannot be made for this run in the folder\n\n    " + where +
                    "\n\n" + ReasonOf(runCopyError) + ".\n\n";
        else
            text += "It cannot be made for this run in the folder\n\n    " + where + "\n\neither: " +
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
