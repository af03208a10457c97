/*
 * Protects three files against a half-finished rewrite by means of side copies and a marker file.
 * Take makes the copies and then writes the marker; the caller changes the files and ends with
 * Drop on success or Restore on failure, both working from the items_ list that Take filled.
 * PutBackInterruptedChange has no such list and works from the marker's text instead, so the line
 * format written in Take and the parsing there must stay in step.
 */
#include "store/foldersnapshot.h"

#include <strings.h>

#include <cstdio>

#include "platform/dbase/dbase.h"
#include "store/logdb.h"

namespace {

constexpr const char* kKeepSuffix = ".before-import";
constexpr const char* kMarkerName = "/Import.pending";

// The files a change may rewrite, by their canonical names in the folder.
std::vector<std::string> SnapshotNames(const std::string& dir)
{
    return {dir + LogBaseName + ".DBF", dir + LogBaseName + ".MDX", dir + BackupBaseName + ".DBF"};
}

std::string LastPart(const std::string& path)
{
    const size_t at = path.rfind('/');
    return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace

bool FolderSnapshot::Take(const wxString& folder, wxString* why)
{
    const std::string dir = logstore::FsPath(logstore::CutFolder(folder));
    marker_ = dir + kMarkerName;
    std::string list;
    for (const std::string& canonical : SnapshotNames(dir)) {
        Item item;
        item.path = file4::findIgnoreCase(canonical);
        item.existed = !item.path.empty();
        if (!item.existed)
            item.path = canonical;
        // The suffix goes on the name as found on disk, so PutBackInterruptedChange can rebuild
        // the copy's name from the marker line alone.
        item.keep = item.path + kKeepSuffix;
        if (item.existed && (!file4::remove(item.keep) || !file4::copyNoOverwrite(item.path, item.keep))) {
            *why = wxString::Format("A copy of\n%s\ncannot be made.", logstore::Wx(item.path));
            Drop();
            return false;
        }
        // The marker names the files by their names in the folder only.
        list += (item.existed ? "keep " : "new ") + LastPart(item.path) + "\n";
        items_.push_back(item);
    }
    // Written last, so the marker appears only once every copy it names has been made. The caller
    // changes nothing before Take returns true.
    if (!file4::writeReplace(marker_, list)) {
        *why = wxString::Format("The marker\n%s\ncannot be written.", logstore::Wx(marker_));
        Drop();
        return false;
    }
    return true;
}

bool FolderSnapshot::Restore()
{
    bool ok = true;
    for (const Item& item : items_) {
        if (item.existed) {
            // The call stands before `&& ok`, so one failure does not stop the remaining files
            // from being put back.
            ok = file4::renameReplace(item.keep, item.path) && ok;
        } else {
            const std::string made = file4::findIgnoreCase(item.path);
            ok = (made.empty() || file4::remove(made)) && ok;
        }
    }
    if (ok) {
        file4::remove(marker_);
        items_.clear();
    }
    return ok;
}

void FolderSnapshot::Drop()
{
    // With the copies removed first, a cut-off would leave a marker whose "new" lines make the
    // next open delete files the finished change had created.
    if (!marker_.empty())
        file4::remove(marker_);
    for (const Item& item : items_)
        if (item.existed)
            file4::remove(item.keep);
    items_.clear();
}

void PutBackInterruptedChange(const wxString& folder)
{
    const std::string dir = logstore::FsPath(logstore::CutFolder(folder));
    const std::string marker = dir + kMarkerName;
    std::vector<std::string> allowed;
    for (const std::string& canonical : SnapshotNames(dir))
        allowed.push_back(LastPart(canonical));
    auto known = [&](const std::string& name) {
        // Case is ignored because Take records the name as found on disk. The allowed names hold
        // no '/', so a line with a path in it matches none.
        for (const std::string& a : allowed)
            if (name.size() == a.size() && strcasecmp(name.c_str(), a.c_str()) == 0)
                return true;
        return false;
    };

    if (!file4::exists(marker)) {
        // No change in progress: copies left are stale.
        for (const std::string& canonical : SnapshotNames(dir)) {
            const std::string found = file4::findIgnoreCase(canonical);
            const std::string keep = (found.empty() ? canonical : found) + kKeepSuffix;
            if (file4::exists(keep))
                file4::remove(keep);
        }
        return;
    }

    // The marker is read bounded, and only names of the three files are
    // acted on, so that it can never reach a file outside them.
    std::string text;
    if (FILE* f = std::fopen(marker.c_str(), "rb")) {
        char buf[512];
        const size_t n = std::fread(buf, 1, sizeof buf, f);
        std::fclose(f);
        text.assign(buf, n);
    }
    bool ok = true;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const bool keep = line.rfind("keep ", 0) == 0, made = line.rfind("new ", 0) == 0;
        // The prefix is cut off: "keep A.DBF" gives "A.DBF" from position 5, "new A.DBF" the same
        // from position 4. Any other line yields an empty name and is skipped below.
        const std::string name = line.substr(keep ? 5 : made ? 4 : line.size());
        if (!(keep || made) || !known(name))
            continue;
        const std::string path = dir + "/" + name;
        if (keep) {
            // A missing copy does not count as a failure: an earlier try may have renamed it back
            // before failing on another file.
            if (file4::exists(path + kKeepSuffix))
                ok = file4::renameReplace(path + kKeepSuffix, path) && ok;
        } else {
            const std::string found = file4::findIgnoreCase(path);
            ok = (found.empty() || file4::remove(found)) && ok;
        }
    }
    // The marker stays on failure, so a later call tries again with whatever copies remain.
    if (!ok) {
        logstore::ReportStoreError(wxString::Format(
            "An import into the contest folder\n%s\nwas cut off before it finished, and the contest log "
            "could not be put back as it was. Its copies from before the import are kept in the "
            "folder as \"*.before-import\".",
            logstore::Wx(dir)));
        return;
    }
    file4::remove(marker);
    logstore::ReportStoreNotice(wxString::Format(
        "An import into the contest folder\n%s\nwas cut off before it finished. The contest log, "
        "its index and its backup are put back as they were before the import.",
        logstore::Wx(dir)));
}
