#include "store/resequence.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dbase/dbase.h"
#include "platform/dbase/file_shim.h"
#include "store/appstate.h"
#include "store/fieldtext.h"
#include "store/logdb.h"
#include "store/reftable.h"

using namespace logstore;

namespace {

constexpr const char* kMarkerName = "/ReSequence.pending";
constexpr const char* kMarkerHead = "Tesk re-sequence of the sent numbers\nband [";
constexpr const char* kMarkerTail = "]\n";
// A marker is a few dozen bytes; a longer file is no marker of ours.
constexpr std::streamsize kMarkerMost = 1024;

// True while a re-sequence runs in this process: an open it makes that
// finds its own marker has nothing to finish.
bool Running = false;

class RunningWhile {
public:
    RunningWhile() { Running = true; }
    ~RunningWhile() { Running = false; }
    RunningWhile(const RunningWhile&) = delete;
    RunningWhile& operator=(const RunningWhile&) = delete;
};

std::string MarkerPath(const wxString& folder)
{
    return FsPath(CutFolder(folder)) + kMarkerName;
}

// The marker's text: what it is, then the band between brackets (its
// blanks are part of it).
std::string MarkerText(const wxString& band)
{
    return kMarkerHead + std::string(band.utf8_str()) + kMarkerTail;
}

// The line a marker that could not be removed after its re-sequence
// finished gets at its end: no later start takes that re-sequence up again.
constexpr const char* kFinishedLine = "finished\n";

// What a file under the marker's name says.
struct MarkerRead {
    enum State { NoMarker, Pending, Finished } state = NoMarker;
    wxString band;
};

// Reads the marker: the band it names and whether its re-sequence finished.
// A finished line cut short (a power cut as it was added) reads as not
// finished: a re-sequence done again gives the same numbers. NoMarker when
// the file is no whole marker.
MarkerRead ReadMarker(const std::string& path)
{
    MarkerRead read;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return read;
    std::string text(size_t(kMarkerMost), '\0');
    in.read(&text[0], kMarkerMost);
    text.resize(size_t(in.gcount()));
    const std::string head = kMarkerHead, tail = kMarkerTail, finished = kFinishedLine;
    if (text.size() <= head.size() + tail.size() || text.compare(0, head.size(), head) != 0)
        return read;
    const size_t end = text.find(tail, head.size());
    if (end == std::string::npos || end == head.size())
        return read;
    const std::string named = text.substr(head.size(), end - head.size());
    const std::string after = text.substr(end + tail.size());
    if (named.find('\n') != std::string::npos || after.size() > finished.size() ||
        finished.compare(0, after.size(), after) != 0)
        return read;
    read.band = wxString::FromUTF8(named.c_str());
    if (!read.band.empty())
        read.state = after == finished ? MarkerRead::Finished : MarkerRead::Pending;
    return read;
}

// Removes the marker; the system's reason when it cannot ("" when it is
// gone). The removal is put on the disk as far as the folder can be synced:
// a marker a power cut brings back has its re-sequence done again, which
// gives the same numbers.
wxString RemoveMarker(const wxString& folder)
{
    const std::string path = MarkerPath(folder);
    if (!file4::remove(path))
        return std::strerror(errno);
    dbase::syncFolderOfName(path);
    return wxString();
}

// Puts the finished line after the marker's text of `band`, in place (a
// folder that refuses the marker's removal refuses a new file too; a line
// an earlier try left cut short is written over), and on the disk. False
// when it could not.
bool MarkFinished(const std::string& path, const wxString& band)
{
    bool writable = false;
    const int fd = dbase::io::openExisting(path, &writable);
    if (fd < 0)
        return false;
    const std::string line = kFinishedLine;
    const bool ok = writable &&
                    dbase::io::pwriteAll(fd, line.data(), line.size(), int64_t(MarkerText(band).size()), path) &&
                    dbase::io::sync(fd, path);
    return ::close(fd) == 0 && ok;
}

// Ends a re-sequence of `band` that finished: its marker goes, or, when it
// cannot, is marked finished. What the operator is to be told of the
// marker, "" when it went.
wxString EndMarker(const wxString& folder, const wxString& band)
{
    const wxString why = RemoveMarker(folder);
    if (why.empty())
        return wxString();
    const std::string path = MarkerPath(folder);
    const bool marked = MarkFinished(path, band);
    return wxString::Format("The file\n%s\nthat marks a re-sequence under way cannot be removed from the contest "
                            "folder (%s). %s",
                            Wx(path), why,
                            marked ? "It is marked as finished: no later start takes the re-sequence up again."
                                   : "It cannot be marked as finished either: the next start of the program "
                                     "looks at the sent numbers again and tells this once more.");
}

// A record a re-sequence renumbered: where it is, whose it is, and what it
// held before.
struct Renumbered {
    long recNo = 0;
    long seq = 0;
    MirrorKey key;
    std::vector<char> before;
};

// What a renumbering pass came to.
struct Pass {
    bool opened = false;    // false: the log could not be opened (told by the open)
    bool failed = false;    // the log could not take a number, or be read to the end
    wxString why;           // then the system's reason, when there is one
    Renumbered failedAt;    // the record whose write failed (recNo 0: a read)
    std::vector<Renumbered> done;   // renumbered, in the log and (as far as it could) the mirror
};

// Gives each contact of `band` ("All": every one) its place in time order
// as its sent number: a record whose number differs is written (and synced
// while durable saves are on) and copied over its mirror copy. Stops at the
// first record the log cannot take.
Pass Renumber(const wxString& folder, const wxString& band)
{
    Pass p;
    OpenLogDB(folder, "EditDialog::ReSequence 1");
    if (!LogTable)
        return p;
    p.opened = true;
    d4tagSelect(LogTable, TagTime.handle());
    long counter = 1;
    int rc = d4top(LogTable);
    for (; rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (band != "All" && FieldText(FldBand) != band)
            continue;
        if (FldNmbSent.getLong() != counter) {
            Renumbered r;
            r.recNo = d4recNo(LogTable);
            r.seq = FldSeq.getLong();
            r.key = CurrentMirrorKey();
            r.before.assign(d4record(LogTable), d4record(LogTable) + d4recWidth(LogTable));
            AssignText(FldNmbSent, wxString::Format("%.03ld", counter));
            if (!FlushTold(&p.why)) {
                p.failed = true;
                p.failedAt = std::move(r);
                return p;
            }
            BackupLogRecord(folder, r.seq, &r.key, "The new sent number");
            p.done.push_back(std::move(r));
            // The mirror's write may have moved or closed the log.
            OpenLogDB(folder, "EditDialog::ReSequence 2");
            if (!LogTable) {
                p.opened = false;
                return p;
            }
            d4tagSelect(LogTable, TagTime.handle());
            d4go(LogTable, p.done.back().recNo);
        }
        ++counter;
    }
    if (!d4eof(LogTable) && rc != r4eof) {
        // The log could not be read to its end: the contacts after the
        // place it stopped were not looked at.
        p.failed = true;
        p.why = FailureReason(DbContext.errorText);
    }
    return p;
}

// Takes a renumbering pass back whole after it failed: the record whose
// write failed through the log's put-back (a handle of its own, read back
// and synced), then each record renumbered before it, newest first, in the
// log and then in the mirror. A record whose taking back cannot be written
// keeps its new number in both. True when all of it is on the disk.
bool TakeBack(const wxString& folder, const Pass& p)
{
    bool ok = p.failedAt.recNo == 0 || PutBackFailedWrite(folder, p.failedAt.recNo, p.failedAt.before);
    for (auto it = p.done.rbegin(); it != p.done.rend(); ++it) {
        OpenLogDB(folder, "EditDialog::ReSequence 3");
        if (!LogTable)
            return false;
        d4tagSelect(LogTable, nullptr);
        if (d4go(LogTable, it->recNo) != r4success || FldSeq.getLong() != it->seq ||
            size_t(d4recWidth(LogTable)) != it->before.size()) {
            CloseLogDB();
            ok = false;
            continue;
        }
        const std::vector<char> renumbered(d4record(LogTable), d4record(LogTable) + d4recWidth(LogTable));
        std::copy(it->before.begin(), it->before.end(), d4record(LogTable));
        d4changed(LogTable, 1);
        wxString why;
        if (!FlushTold(&why)) {
            PutBackFailedWrite(folder, it->recNo, renumbered);
            ok = false;
            continue;
        }
        ok = BackupLogRecord(folder, it->seq, &it->key, "The sent number taken back") && ok;
    }
    return ok;
}

wxString Reason(const wxString& why)
{
    return why.empty() ? wxString(".") : "\n(" + why + ").";
}

wxString LogFile(const wxString& folder)
{
    return CutFolder(folder) + LogBaseName + ".DBF";
}

// Whose numbers a re-sequence of `band` gives, for the operator.
wxString WhoseNumbers(const wxString& band)
{
    if (band == "All")
        return "all contacts";
    wxString shown = band;
    shown.Trim(true).Trim(false);
    return "the contacts on " + shown;
}

// Whether a re-sequence of this program could have named `band` for the
// folder's open log: "All" always; a band only where the log holds a live
// contact on it and, in the current contest's folder, only where that
// contest numbers each band on its own (another folder's contest is not
// known here).
bool BandOfThisLog(const wxString& folder, const wxString& band)
{
    if (band == "All")
        return true;
    const ContestCode current = CodeOf(ContestIndex);
    if (IsCurrentContestFolder(folder) && current != ContestCode::None && !ReSequenceMayNameABand(current))
        return false;
    if (!LogTable)
        return false;
    d4tagSelect(LogTable, nullptr);
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        if (!d4deleted(LogTable) && FieldText(FldBand) == band)
            return true;
    return false;
}

// Keeps a marker this program did not write for the folder's log aside
// (never removed, nothing renumbered by it) and tells the operator what it
// says, in `says`.
void KeepMarkerAside(const wxString& folder, const std::string& marker, const wxString& says)
{
    const std::string kept = KeepAside(marker, false);
    ReportStoreNotice(wxString::Format(
        "The contest folder\n%s\nholds the file %s, which says that a re-sequence of the sent numbers "
        "was cut off before it finished, %s.%s\n\nCheck the sent numbers, and re-sequence them again where "
        "they do not run in time order.",
        folder, wxString(kMarkerName + 1), says, kept.empty() ? wxString() : "\nIt is kept as\n" + Wx(kept)));
}

}  // namespace

bool ReSequenceMayNameABand(ContestCode code)
{
    return code == ContestCode::JM || code == ContestCode::OD || code == ContestCode::JW;
}

bool ReSequenceSentNumbers(const wxString& folder, const wxString& band)
{
    OpenLogDB(folder, "EditDialog::ReSequence 1");
    if (!LogTable)
        return false;
    // Each record, and its mirror copy, is on the disk before the next one
    // is written: the marker goes only after the last.
    const DurableWhile durable;
    const RunningWhile running;
    const std::string marker = MarkerPath(folder);
    if (!file4::writeReplace(marker, MarkerText(band))) {
        const wxString why = std::strerror(errno);
        // A marker whose name could not be put on the disk is taken away.
        file4::remove(marker);
        ReportStoreError(wxString::Format(
            "The sent numbers cannot be re-sequenced: the file\n%s\nthat lets the next start finish a "
            "re-sequence cut off part-way cannot be put on the disk\n(%s).\n\nNo sent number is changed.",
            Wx(marker), why));
        return false;
    }
    // One step for the operator: a backup log that cannot take the new
    // numbers is told once, and the log goes on taking them (the next start
    // brings the backup log in step). A number the log cannot take takes the
    // whole re-sequence back, in the log and its backup log alike.
    const MirrorFailureToldOnce toldOnce;
    const Pass p = Renumber(folder, band);
    if (!p.opened)
        return false;   // the open told why; the marker has the next open finish the re-sequence
    if (!p.failed) {
        const wxString left = EndMarker(folder, band);
        if (!left.empty())
            ReportStoreNotice(wxString::Format("The sent numbers of %s are re-sequenced: they run from 001 in "
                                               "time order.\n\n%s",
                                               WhoseNumbers(band), left));
        return true;
    }
    const bool takenBack = TakeBack(folder, p);
    const wxString markerLeft = takenBack ? RemoveMarker(folder) : wxString();
    ReportStoreError(wxString::Format(
        "The sent numbers cannot be written to the contest log\n%s%s\n\n%s", LogFile(folder), Reason(p.why),
        !takenBack ? wxString("Taking the re-sequence back cannot all be put on the disk now either: some "
                              "contacts may keep their new sent numbers until the next start of the program, "
                              "which finishes the re-sequence.")
        : markerLeft.empty()
            ? wxString("The re-sequence is taken back: the contest log and its backup log keep the sent "
                       "numbers they had.")
            : wxString::Format("The re-sequence is taken back: the contest log and its backup log keep the "
                               "sent numbers they had. But the file\n%s\nthat marks it cannot be removed from "
                               "the contest folder (%s): the next start of the program finishes the "
                               "re-sequence.",
                               Wx(marker), markerLeft)));
    return false;
}

void FinishInterruptedReSequence(const wxString& folderIn)
{
    const wxString folder = CutFolder(folderIn);
    const std::string marker = MarkerPath(folder);
    if (Running || !file4::exists(marker))
        return;
    const DurableWhile durable;
    const RunningWhile running;
    const MarkerRead read = ReadMarker(marker);
    if (read.state == MarkerRead::Finished) {
        // Its re-sequence finished and the operator was told that the marker
        // could not go: it goes now when it can, with no word.
        RemoveMarker(folder);
        return;
    }
    if (read.state == MarkerRead::NoMarker || !BandOfThisLog(folder, read.band)) {
        // Which contacts it was renumbering is not known, or they are none
        // of this log's: nothing is renumbered by it.
        wxString shown = read.band;
        shown.Trim(true).Trim(false);
        KeepMarkerAside(folder, marker,
                        read.state == MarkerRead::NoMarker
                            ? wxString("but not of which contacts")
                            : wxString::Format("of the contacts on \"%s\", which no re-sequence of this log names",
                                               shown));
        OpenLogDB(folder, "FinishInterruptedReSequence");
        return;
    }
    const wxString band = read.band;
    Pass p;
    {
        const reftable::BusyNotice busy("Finishing the re-sequence of the sent numbers, please wait...");
        const MirrorFailureToldOnce toldOnce;
        p = Renumber(folder, band);
        // The record whose write failed holds what it held before.
        if (p.failed && p.failedAt.recNo != 0)
            PutBackFailedWrite(folder, p.failedAt.recNo, p.failedAt.before);
    }
    if (p.opened && !p.failed) {
        const wxString left = EndMarker(folder, band);
        ReportStoreNotice(wxString::Format(
            "A re-sequence of the sent numbers in the contest folder\n%s\nwas cut off before it finished (the "
            "program was ended or the power failed).\n\nIt is finished now: the sent numbers of %s run from "
            "001 in time order (%zu contacts took their new number now).%s",
            folder, WhoseNumbers(band), p.done.size(), left.empty() ? wxString() : "\n\n" + left));
    } else if (p.opened) {
        ReportStoreError(wxString::Format(
            "A re-sequence of the sent numbers in the contest folder\n%s\nwas cut off before it finished, and "
            "it cannot be finished now: the contest log\n%s\ncannot be written%s\n\nSome contacts have their "
            "new sent numbers and the others their old ones. The next start of the program tries again to "
            "finish it.",
            folder, LogFile(folder), Reason(p.why)));
    }
    OpenLogDB(folder, "FinishInterruptedReSequence");
}
