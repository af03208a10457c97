#include "interchange/logmerge.h"

#include <algorithm>
#include <string>

#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

// The log, its index and the mirror copied aside, and put back on a failure.
class FolderSnapshot {
public:
    bool Take(const wxString& folder, wxString* why)
    {
        const std::string dir = logstore::FsPath(logstore::CutFolder(folder));
        const std::string names[] = {dir + LogBaseName + ".DBF", dir + LogBaseName + ".MDX",
                                     dir + BackupBaseName + ".DBF"};
        for (const std::string& canonical : names) {
            Item item;
            item.path = file4::findIgnoreCase(canonical);
            item.existed = !item.path.empty();
            if (!item.existed)
                item.path = canonical;
            item.keep = item.path + ".before-import";
            if (item.existed && (!file4::remove(item.keep) || !file4::copyNoOverwrite(item.path, item.keep))) {
                *why = wxString::Format("A copy of\n%s\ncannot be made.", logstore::Wx(item.path));
                Drop();
                return false;
            }
            items_.push_back(item);
        }
        return true;
    }

    // Puts every file back; false when one could not be.
    bool Restore()
    {
        bool ok = true;
        for (const Item& item : items_) {
            if (item.existed)
                ok = file4::renameReplace(item.keep, item.path) && ok;
            else {
                const std::string made = file4::findIgnoreCase(item.path);
                ok = (made.empty() || file4::remove(made)) && ok;
            }
        }
        items_.clear();
        return ok;
    }

    void Drop()
    {
        for (const Item& item : items_)
            if (item.existed)
                file4::remove(item.keep);
        items_.clear();
    }

private:
    struct Item {
        std::string path, keep;
        bool existed = false;
    };
    std::vector<Item> items_;
};

// The smallest Seq of the live log, or `now` when that is smaller.
long SeqStart(long now)
{
    long least = now;
    d4tagSelect(LogTable, nullptr);
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        if (!d4deleted(LogTable))
            least = std::min(least, FldSeq.getLong());
    return least;
}

std::string Key(std::initializer_list<wxString> parts)
{
    std::string key;
    for (const wxString& p : parts)
        key += ToTableBytes(p);
    return key;
}

// Ross Hull takes a station once per band and day: an imported contact of a
// station already logged on that band that day is left out, unless it is a
// digital one.
bool KnownOnBandThatDay(const ContactRecord& c)
{
    if (TrimRight(c.Mode) == "DIG")
        return false;
    const wxString base = StationKey(c.callSign.BeforeFirst('/'));
    d4tagSelect(LogTable, TagBSignT.handle());
    const std::string key = Key({PaddedText(base, 12), c.zDate});
    bool found = false;
    for (int rc = d4seek(LogTable, key.c_str()); rc == r4success && !d4eof(LogTable);
         rc = d4skip(LogTable, 1)) {
        if (TrimRight(FieldText(FldBaseSign)) != base || FieldText(FldZDate) != c.zDate)
            break;
        if (FieldText(FldBand) == PaddedText(c.Band, 6)) {
            found = true;
            break;
        }
    }
    return found;
}

// The seconds of an appended contact: five after the last contact logged in
// its minute, "00" in an empty minute, never past 59.
wxString StepSeconds(const ContactRecord& c)
{
    const wxString hhmm = c.zTime.Left(5);
    d4tagSelect(LogTable, TagTime.handle());
    const std::string key = Key({c.zDate, hhmm});
    long last = -1;
    for (int rc = d4seek(LogTable, key.c_str()); rc == r4success && !d4eof(LogTable);
         rc = d4skip(LogTable, 1)) {
        if (FieldText(FldZDate) != c.zDate || FieldText(FldZTime).Left(5) != hhmm)
            break;
        long s = 0;
        FieldText(FldZTime).Mid(6, 2).ToLong(&s);
        last = s;
    }
    const long seconds = last < 0 ? 0 : std::min(last + 5, 59L);
    return hhmm + wxString::Format(":%.2ld", seconds);
}

// Writes the contacts into the open log; false when a write failed.
bool WriteContacts(const MergeRequest& rq, std::vector<ContactRecord>& contacts, MergeResult& r)
{
    long seq = SeqStart(rq.now);
    for (ContactRecord& c : contacts) {
        bool over = false;
        if (rq.kind == MergeKind::ByKey) {
            if (CodeOf(rq.contest) == ContestCode::RH && KnownOnBandThatDay(c)) {
                ++r.skipped;
                continue;
            }
            d4tagSelect(LogTable, TagCSignBT.handle());
            const std::string key =
                Key({PaddedText(c.callSign, 12), PaddedText(c.Band, 6), c.zDate, PaddedText(c.zTime, 9)});
            over = d4seek(LogTable, key.c_str()) == r4success;
        } else {
            c.zTime = StepSeconds(c);
        }
        c.Seq = --seq;
        if (over) {
            d4blank(LogTable);
            AssignContact(c);
            if (d4flush(LogTable) != r4success)
                return false;
        } else {
            if (d4appendStart(LogTable) != r4success)
                return false;
            d4blank(LogTable);
            AssignContact(c);
            if (d4append(LogTable) != r4success)
                return false;
            ++r.added;
        }
        ++r.imported;
    }
    return d4flush(LogTable) == r4success;
}

}  // namespace

MergeResult MergeContacts(const MergeRequest& rq, std::vector<ContactRecord> contacts)
{
    MergeResult r;
    // The log as the store leaves it after opening (a first open repairs),
    // closed, so the copies are of whole files.
    OpenLogDB(rq.folder, rq.label);
    if (!LogTable) {
        r.error = "The contest log cannot be opened; nothing was imported.";
        return r;
    }
    if (!CloseLogDB()) {
        r.error = "The contest log cannot be written; nothing was imported.";
        return r;
    }
    FolderSnapshot snapshot;
    wxString why;
    if (!snapshot.Take(rq.folder, &why)) {
        r.error = why + "\n\nNothing was imported.";
        return r;
    }

    bool ok = false;
    OpenLogDB(rq.folder, rq.label);
    if (LogTable && WriteContacts(rq, contacts, r)) {
        ok = true;
        if (rq.rescore && RescoreLogHook) {
            RescoreLogHook(rq.contest, -1);
            ok = LogTable && d4flush(LogTable) == r4success;
        }
    }
    // The mirror is made again from the whole log, scored as it now stands.
    if (ok) {
        const std::string mirror =
            logstore::FsPath(logstore::CutFolder(rq.folder)) + BackupBaseName + ".dbf";
        ok = logstore::RemoveFile(mirror) && CopyLogToBackup(rq.folder);
    }
    if (!CloseLogDB())
        ok = false;
    if (ok) {
        snapshot.Drop();
        r.ok = true;
        return r;
    }
    code4clearError(&DbContext);
    const bool back = snapshot.Restore();
    r.error = back ? wxString("The import could not be completed. The contest log and its backup are as "
                              "they were before the import.")
                   : wxString("The import could not be completed, and the contest log could not be put "
                              "back as it was. Its copies from before the import are kept in the contest "
                              "folder as \"*.before-import\".");
    r.imported = r.added = r.skipped = 0;
    return r;
}
