#include "interchange/logmerge.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/foldersnapshot.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

// The raw bytes of a field of the current record.
std::string Raw(const Field4& f)
{
    return std::string(f.ptr(), f.len());
}

std::string Bytes(const wxString& text, size_t width)
{
    std::string b = ToTableBytes(text).substr(0, width);
    b.resize(width, ' ');
    return b;
}

// What the merge looks up in the log, read in one pass over its live records
// (and kept up to date as contacts are written), so that no index is asked
// while the records go in and the index is rebuilt once at the end.
struct LogLookups {
    long leastSeq = 0;
    // call (12) + band (6) + date + time (9): the record.
    std::unordered_map<std::string, long> byKey;
    // base call (12) + date: the bands the station was worked on that day.
    std::unordered_map<std::string, std::set<std::string>> bandsByStationDay;
    // date + "hh:mm": the largest seconds logged in that minute.
    std::unordered_map<std::string, int> lastSecondByMinute;

    void Add(long recNo, const std::string& call, const std::string& band, const std::string& base,
             const std::string& date, const std::string& time)
    {
        byKey[call + band + date + time] = recNo;
        bandsByStationDay[base + date].insert(band);
        const int secs = time.size() >= 8 && std::isdigit(static_cast<unsigned char>(time[6])) &&
                                 std::isdigit(static_cast<unsigned char>(time[7]))
                             ? (time[6] - '0') * 10 + (time[7] - '0')
                             : 0;
        int& last = lastSecondByMinute.try_emplace(date + time.substr(0, 5), -1).first->second;
        last = std::max(last, secs);
    }
};

LogLookups ReadLookups(long now)
{
    LogLookups l;
    l.leastSeq = now;
    d4tagSelect(LogTable, nullptr);
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (d4deleted(LogTable))
            continue;
        l.leastSeq = std::min(l.leastSeq, FldSeq.getLong());
        l.Add(d4recNo(LogTable), Raw(FldCallSign), Raw(FldBand), Raw(FldBaseSign), Raw(FldZDate), Raw(FldZTime));
    }
    return l;
}

// Writes the contacts into the open log; false when a write failed.
bool WriteContacts(const MergeRequest& rq, std::vector<ContactRecord>& contacts, MergeResult& r)
{
    LogLookups look = ReadLookups(rq.now);
    long seq = look.leastSeq;
    if (!logstore::RecordWritten(d4appendBulk(LogTable, 1)))
        return false;
    for (ContactRecord& c : contacts) {
        const std::string date = Bytes(c.zDate, 8);
        const std::string band = Bytes(c.Band, 6);
        long over = 0;
        if (rq.kind == MergeKind::ByKey) {
            // Ross Hull takes a station once per band and day: an imported
            // contact of a station already logged on that band that day is
            // left out, unless it is a digital one.
            if (CodeOf(rq.contest) == ContestCode::RH && TrimRight(c.Mode) != "DIG") {
                const auto it = look.bandsByStationDay.find(Bytes(StationKey(c.callSign.BeforeFirst('/')), 12) + date);
                if (it != look.bandsByStationDay.end() && it->second.count(band)) {
                    ++r.skipped;
                    continue;
                }
            }
            const auto it = look.byKey.find(Bytes(c.callSign, 12) + band + date + Bytes(c.zTime, 9));
            if (it != look.byKey.end())
                over = it->second;
        } else {
            // Five seconds after the last contact of its minute, "00" in an
            // empty minute, never past 59.
            const wxString hhmm = c.zTime.Left(5);
            const auto it = look.lastSecondByMinute.find(date + Bytes(hhmm, 5));
            const int seconds = it == look.lastSecondByMinute.end() ? 0 : std::min(it->second + 5, 59);
            c.zTime = hhmm + wxString::Format(":%.2d", seconds);
        }
        c.Seq = --seq;
        if (over) {
            if (d4go(LogTable, over) != r4success)
                return false;
            d4blank(LogTable);
            AssignContact(c);
            if (!logstore::RecordWritten(d4write(LogTable, over)))
                return false;
        } else {
            if (d4appendStart(LogTable) != r4success)
                return false;
            d4blank(LogTable);
            AssignContact(c);
            if (!logstore::RecordWritten(d4append(LogTable)))
                return false;
            ++r.added;
            over = d4recNo(LogTable);
        }
        look.Add(over, Bytes(c.callSign, 12), band, Bytes(c.baseSign, 12), date, Bytes(c.zTime, 9));
        ++r.imported;
    }
    // A record written whose index could not follow (e4index) is stored: the
    // index is rebuilt at the next open, and the operator is told so once.
    return logstore::RecordWritten(d4appendBulk(LogTable, 0)) && logstore::RecordWritten(d4flush(LogTable));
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
            // The mirror is made again from the log below.
            const MirrorWriteFollows mirrorMadeAgain;
            RescoreLogHook(rq.contest, -1);
            ok = LogTable && logstore::RecordWritten(d4flush(LogTable));
        }
    }
    // The mirror is made again from the whole log, scored as it now stands.
    if (ok) {
        const std::string mirror =
            logstore::FsPath(logstore::CutFolder(rq.folder)) + BackupBaseName + ".dbf";
        ok = logstore::RemoveFile(mirror) && CopyLogToBackup(rq.folder);
        if (ok)
            TellIndexLagOnce(rq.folder, "The imported log");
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
