#include "store/logdb.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <memory>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/defs.h>

#include "store/appstate.h"
#include "store/dbchk.h"
#include "store/folderhold.h"
#include "store/fieldtext.h"
#include "store/foldersnapshot.h"
#include "store/msgroad.h"
#include "store/msgsink.h"
#include "store/reftable.h"
#include "store/resequence.h"
#include "platform/dbase/file_shim.h"

const char* const LogBaseName = "/Dazizi";
const char* const BackupBaseName = "/TeskBck";

const FIELD4INFO LogFieldInfo[LogFieldCount + 1] = {
    {"K", 'C', 1, 0, 0},         {"zDate", 'D', 8, 0, 0},    {"zTime", 'C', 9, 0, 0},
    {"Mode", 'C', 3, 0, 0},      {"Band", 'C', 6, 0, 0},     {"IBand", 'C', 6, 0, 0},
    {"Freq", 'N', 10, 0, 0},     {"callSign", 'C', 12, 0, 0}, {"baseSign", 'C', 12, 0, 0},
    {"Status", 'C', 1, 0, 0},    {"rptSent", 'C', 3, 0, 0},  {"nmbSent", 'C', 6, 0, 0},
    {"rptRcvd", 'C', 3, 0, 0},   {"nmbRcvd", 'C', 6, 0, 0},  {"Country", 'C', 30, 0, 0},
    {"Contnt", 'C', 10, 0, 0},   {"Multpl", 'C', 1, 0, 0},   {"Points", 'N', 6, 0, 0},
    {"Bonus", 'N', 3, 0, 0},     {"nPref", 'C', 12, 0, 0},   {"nCtry", 'C', 1, 0, 0},
    {"Name", 'C', 30, 0, 0},     {"Seq", 'N', 10, 0, 0},     {nullptr, 0, 0, 0, 0},
};

static const char* const NotDeleted = ".NOT. DELETED()";
const TAG4INFO LogTagInfo[LogTagCount + 1] = {
    {"Time", "DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"cSignT", "callSign+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"cSignBT", "callSign+Band+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"BandC", "Band+baseSign+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"nPref", "nPref+Band+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"Country", "Country+Band+nCtry", NotDeleted, 0, 0},
    {"BandT", "Band+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"RBandT", "Band+DTOS(zDate)+zTime", NotDeleted, 0, r4descending},
    {"bSignT", "baseSign+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"bSignBT", "baseSign+IBand+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"IBandT", "IBand+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"RIBandT", "IBand+DTOS(zDate)+zTime", NotDeleted, 0, r4descending},
    {nullptr, nullptr, nullptr, 0, 0},
};

CODE4 DbContext;
DATA4* LogTable = nullptr;

namespace {

// Folders whose log (or the pack's or the upgrade's work file, which holds the
// log meanwhile) had records cut off its damaged end in this run, until the
// first open of the folder brings log and mirror back in step: the mirror's
// copies of the contacts cut off are then put back without a question.
std::vector<std::string>& CutLogFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

bool IsLogTableFile(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string log = std::string(LogBaseName + 1) + ".dbf";
    for (const std::string& n : {log, std::string("ToPack.dbf"), std::string("TEMP.dbf")})
        if (strcasecmp(name.c_str(), n.c_str()) == 0)
            return true;
    return false;
}

// True (and forgotten) when the log of the folder had records cut off.
bool TakeLogCut(const std::string& folder)
{
    std::vector<std::string>& cut = CutLogFolders();
    const auto gone = std::remove_if(cut.begin(), cut.end(), [&folder](const std::string& f) {
        std::error_code ec;
        return std::filesystem::equivalent(f, folder, ec);
    });
    const bool found = gone != cut.end();
    cut.erase(gone, cut.end());
    return found;
}

// Before the table layer cuts a damaged end off a table (a torn append, a
// file cut short inside a record), the file as it stands is copied aside.
bool KeepDamagedTable(const std::string& path, const std::string& why)
{
    const std::string kept = logstore::KeepAside(path, true);
    if (kept.empty()) {
        NoteForEntry("ERR: " + wxString::FromUTF8(std::filesystem::path(path).filename().string().c_str()) +
                     " is damaged and nothing is written to it: " + logstore::Wx(why));
        logstore::ReportStoreError(wxString::Format(
            "The table\n%s\nis damaged: %s.\n\nA copy of it cannot be kept aside, so it is left as "
            "it is and nothing is written to it.",
            logstore::Wx(path), logstore::Wx(why)));
        return false;
    }
    logstore::ReportStoreNotice(wxString::Format(
        "The table\n%s\nis damaged: %s.\n\nA copy of it as it was is kept as\n%s\nand the part "
        "that holds no whole record is left out of the table.",
        logstore::Wx(path), logstore::Wx(why), logstore::Wx(kept)));
    if (IsLogTableFile(path)) {
        const std::string folder = std::filesystem::path(path).parent_path().string();
        CutLogFolders().push_back(folder.empty() ? std::string(".") : folder);
    }
    return true;
}

const bool KeepDamagedInstalled = (DbContext.keepDamaged = KeepDamagedTable, true);

}  // namespace

void SetLogDurable(bool on)
{
    DbContext.syncWrites = on ? 1 : 0;
    dbase::setSyncNames(on);
}

bool LogDurable()
{
    return DbContext.syncWrites != 0;
}

namespace {
const bool DurableByDefault = (SetLogDurable(true), true);
}  // namespace

Field4 FldK, FldZDate, FldZTime, FldMode, FldBand, FldIBand, FldFreq, FldCallSign, FldBaseSign,
    FldStatus, FldRptSent, FldNmbSent, FldRptRcvd, FldNmbRcvd, FldCountry, FldContnt, FldMultpl,
    FldPoints, FldBonus, FldNPref, FldNCtry, FldName, FldSeq;

Tag4 TagTime, TagCSignT, TagCSignBT, TagBandC, TagNPref, TagCountry, TagBandT, TagRBandT,
    TagBSignT, TagBSignBT, TagIBandT, TagRIBandT;

bool CallFitsLog(const wxString& call)
{
    return wxString(call).Trim(true).length() <= static_cast<size_t>(LogCallWidth);
}

wxString CallTooLongText()
{
    return wxString::Format("Callsign longer than %d characters!", LogCallWidth);
}

wxString LogDbFolder;

RescoreHook RescoreLogHook = nullptr;
RescoreAtOpenHook RescoreAtOpenLogHook = nullptr;

// ---- The log and the mirror kept open between uses ---------------------------

namespace {

// The log and the mirror of the folder in use stay open between uses: a
// close of the log flushes it and keeps its handle, the next open of the
// same folder takes it back, and the mirror's handle is kept the same way.
// A save then opens, closes and looks for no file. The instance lock keeps
// other copies of the program out; another program that writes a file
// meanwhile is found by a look at its identity, size and header count
// (d4changedOnDisk), and the handle is then given up unwritten.
struct KeptTables {
    wxString folder;          // the folder they belong to ("" when none)
    DATA4* opened = nullptr;  // the handle OpenLogDB put into LogTable
    DATA4* log = nullptr;     // that handle while the log counts as closed
    DATA4* mirror = nullptr;  // the mirror, flushed between uses
    // From a trusted first open: the mirror as the last clean close found it
    // in step with the log, and the log as this open found it.
    std::string inStepMirror, logAtOpen;
    // What the log held beyond its records when it stood at this change
    // count and record count on the handle `opened` (NoteLogContent).
    std::string content;
    uint64_t contentChanges = 0;
    long contentRecCount = -1;

    void ForgetContent()
    {
        content.clear();
        contentRecCount = -1;
    }
    // The log's content note, holding while nothing changes the log.
    void SetContent(std::string note, DATA4* log)
    {
        content = std::move(note);
        contentChanges = code4changeCount();
        contentRecCount = d4recCount(log);
    }
};
KeptTables Kept;

// The clean-close stamp's note: the mirror's identity (dbf4identity, of
// this length) when the close found it in step with the log, else as many
// NUL bytes, and then the log's content note, when there is one.
constexpr size_t kMirrorNoteBytes = 36;
constexpr size_t kContentNoteMax = 15;

// The content note holds for the kept log `log`: no change the table
// library counted since the note touched the log or its index (only other
// tables and files), on the same handle, with as many records.
bool ContentHolds(const KeptTables& k, DATA4* log)
{
    if (k.content.empty() || !log || log != k.opened || d4recCount(log) != k.contentRecCount)
        return false;
    return code4changeCount() == k.contentChanges || code4changesSpared(k.contentChanges, d4fileName(log));
}

const bool CleanStampsOn = (DbContext.cleanStamp = 1, true);
// The store tells the operator itself, once, of an index that cannot follow
// the log (see TellIndexLag).
const bool QuietIndexLag = (DbContext.quietIndexLag = 1, true);

// True once the operator was told that the log's index cannot be written in
// this use of the folder; the next first open rebuilds it.
bool IndexLagTold = false;

// True when log and mirror hold the same live contacts by Seq (what the
// first open of a folder would otherwise bring back in step). Defined with
// the reconciliation below.
bool InStep(DATA4* log, DATA4* mirror);
DATA4* OpenMirrorForCheck(const wxString& folder);
// The mirror's catching up with the log (defined with the mirror below).
bool MirrorTakesLog(DATA4* log, DATA4* mirror, size_t* written = nullptr);
void MirrorCaughtUp(const wxString& folder);
void CatchUpMirrorAtUse(const wxString& folder);
// Marks deleted, with a message, the live records of the table that a power
// cut tore (NUL bytes where a write never landed), when no other copy of
// them is left to take the contact from. False when a write failed.
bool DropTornRecordsWithoutCopy(const wxString& folder, DATA4* d4, const char* what);

// The folders of this run that a failure left in a state the disk alone
// does not show.
class FolderList {
public:
    bool Has(const wxString& folder) const
    {
        return !folder.empty() && std::find(folders.begin(), folders.end(), folder) != folders.end();
    }
    void Add(const wxString& folder)
    {
        if (!Has(folder))
            folders.push_back(folder);
    }
    void Remove(const wxString& folder)
    {
        folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
    }
    void Clear() { folders.clear(); }

private:
    std::vector<wxString> folders;
};

// The folder that the open under way opened for the first time in this run
// (its repairs made), "" when it made no first open.
wxString FirstOpened;

// Folders whose log another copy had open at the last look, as told.
FolderList InUseTold;

// Folders whose log had a write or sync fail in this run (a step that wrote
// it, failed and put back, or a close). What the disk holds of such a log is
// known only as far as a later sync of a handle opened since shows it: its
// clean close sets no stamp and leaves the index-lag flag, so that the next
// first open rebuilds the index and compares log and mirror by Seq.
FolderList SyncFailedFolders;

bool LogSyncFailedIn(const wxString& folder)
{
    return SyncFailedFolders.Has(folder);
}

void MarkLogSyncFailed(const wxString& folder)
{
    SyncFailedFolders.Add(folder);
}

// Folders whose mirror had a write or sync fail in this run after the log
// took the step: what the disk holds of the mirror is not known, so the
// clean close does not note it in step with the log, and the next first
// open of the folder compares the two by Seq.
FolderList MirrorSyncFailedFolders;

bool MirrorSyncFailedIn(const wxString& folder)
{
    return MirrorSyncFailedFolders.Has(folder);
}

// Folders whose mirror lacks some of what the log holds since a write of it
// failed in this run (a save, a deletion, a rescoring's scores, the first
// open's catching up): the next store that reaches the mirror, or the next
// use of the log once the mirror can be opened for writing, brings it in
// step with the log, and the notice of its failure goes then.
FolderList MirrorBehindFolders;
// Of those, the folders where bringing the mirror in step at a use failed:
// told once; the next store that reaches the mirror tries again, the uses
// (at every key) do not.
FolderList MirrorCatchUpFailed;

// A kept handle closed for good; one whose files another program changed is
// left as it found them.
void CloseKept(DATA4*& d)
{
    if (!d)
        return;
    d4changedOnDisk(d);
    d4close(d);
    d = nullptr;
}

void ReleaseKeptMirror()
{
    CloseKept(Kept.mirror);
}

// Closes the kept log and mirror for good (the log in LogTable too when it
// is the kept one). With stampInStep, a log and mirror that nobody else
// changed and that hold the same contacts get that noted in the log's
// clean-close stamp, so that the next first open of the folder need not
// compare them.
void ReleaseKept(bool stampInStep)
{
    // A close whose write or sync fails is told once, in the store's words.
    const wxString folder = Kept.folder;
    // The folder stays this copy's while its tables are closed, whatever
    // guards it.
    KeepHeldFolderGuarded(folder);
    std::string failed;
    const auto tellCloseFailed = [&folder, &failed] {
        MarkLogSyncFailed(folder);
        NoteForEntry("ERR: the log cannot be put on the disk: " + wxString(LogBaseName).AfterLast('/') + ".DBF: " +
                     logstore::FailureReason(failed));
        logstore::ReportStoreError(wxString::Format(
            "The contest log\n%s%s.DBF\ncannot be put on the disk as it is closed (%s).\n\n%s", folder,
            LogBaseName, logstore::FailureReason(failed),
            LogDurable() ? wxString("Every contact reported saved was put on the disk when it was saved. The "
                                    "log's index is rebuilt the next time the contest is opened.")
                         : wxString("Durable saves are off: contacts saved since the contest was opened may "
                                    "not all be on the disk. The log is brought in step with its backup log "
                                    "and its index rebuilt the next time the contest is opened.")));
    };
    if (LogTable && LogTable == Kept.opened) {
        // Kept first, with its last changes written.
        logstore::ContextSettings settings;
        settings.quiet();
        if (!CloseLogDB())
            failed = DbContext.errorText;
    }
    if (!failed.empty()) {
        tellCloseFailed();
        failed.clear();
    }
    KeptTables kept = Kept;
    Kept = KeptTables();
    const bool distrusted = LogSyncFailedIn(kept.folder);
    const std::string content = ContentHolds(kept, kept.log) ? kept.content : std::string();
    std::string note;
    // Only a log written in this run, or one whose index this run checked,
    // gets a new stamp (a use that only read a trusted one leaves the files
    // as they were), so only then is the note made.
    if (stampInStep && !distrusted && kept.log && d4stampDue(kept.log) && !d4changedOnDisk(kept.log)) {
        DATA4* mirror = kept.mirror;
        if (MirrorSyncFailedIn(kept.folder) || (mirror && d4changedOnDisk(mirror)))
            mirror = nullptr;   // given up below; nothing is noted
        else if (!mirror)
            mirror = OpenMirrorForCheck(kept.folder);
        if (mirror) {
            const std::string path = d4fileName(mirror);
            // Neither written since an open that found them in step: still so.
            bool inStep = !kept.inStepMirror.empty() &&
                          dbf4identity(d4fileName(kept.log)) == kept.logAtOpen &&
                          dbf4identity(path) == kept.inStepMirror;
            if (!inStep)
                inStep = InStep(kept.log, mirror);
            if (mirror == kept.mirror)
                CloseKept(kept.mirror);
            else
                d4close(mirror);
            if (inStep)
                note = dbf4identity(path);
        }
        if (note.size() != kMirrorNoteBytes)
            note.clear();
        if (!content.empty())
            note = (note.empty() ? std::string(kMirrorNoteBytes, '\0') : note) + content;
    }
    CloseKept(kept.mirror);
    if (kept.log) {
        int rc;
        bool lagged;
        {
            logstore::ContextSettings settings;
            settings.quiet();
            // Files another program changed are left as it left them.
            if (!d4changedOnDisk(kept.log)) {
                if (distrusted)
                    d4distrust(kept.log);
                else
                    d4setStampNote(kept.log, note);
            }
            // An index that lagged the log already was told of when it
            // began to (or with the failed sync that distrusted the log).
            lagged = !d4indexLag(kept.log).empty();
            rc = d4close(kept.log);
            failed = DbContext.errorText;
        }
        if (rc < 0 && rc != e4index) {
            tellCloseFailed();
        } else if (rc == e4index && !lagged && !IndexLagTold) {
            // The log is on the disk; its index, whose write or sync failed
            // now, keeps the mark that has the next start rebuild it.
            MarkLogSyncFailed(folder);
            NoteForEntry("ERR: the log's index cannot be put on the disk: " + wxString(LogBaseName).AfterLast('/') +
                         ".MDX: " + logstore::FailureReason(failed));
            logstore::ReportStoreError(wxString::Format(
                "The index of the contest log\n%s%s.MDX\ncannot be put on the disk as the log is closed (%s).\n\n"
                "The log itself is on the disk; the index is rebuilt from it the next time the contest is opened.",
                folder, LogBaseName, logstore::FailureReason(failed)));
        }
    }
}

// The kept log of the folder, taken out of keeping (null when there is none,
// or another program wrote it meanwhile: then it is given up).
DATA4* TakeKeptLog(const wxString& folder)
{
    if (Kept.folder != folder || !Kept.log)
        return nullptr;
    Kept.ForgetContent();   // the handle leaves the store's keeping
    if (d4changedOnDisk(Kept.log)) {
        CloseKept(Kept.log);
        Kept.opened = nullptr;
        return nullptr;
    }
    DATA4* d = Kept.log;
    Kept.log = nullptr;
    return d;
}

// Before a file of the log or the mirror is moved, removed or replaced: the
// kept handle of a table of that name (any extension) goes first.
void ReleaseKeptFile(const std::string& path)
{
    auto names = [&path](DATA4* d) {
        if (!d)
            return false;
        const std::string file = d4fileName(d);
        return path.size() == file.size() && file.size() > 4 &&
               strncasecmp(path.c_str(), file.c_str(), file.size() - 4) == 0 && path[path.size() - 4] == '.';
    };
    if (names(Kept.mirror))
        ReleaseKeptMirror();
    if (names(Kept.log) || names(Kept.opened))
        ReleaseKept(false);
}

}  // namespace


// ---- Shared helpers ---------------------------------------------------------

namespace logstore {

wxString CutFolder(wxString folder)
{
    folder.Trim(true);
    return folder;
}

std::string FsPath(const wxString& path)
{
    return std::string(path.utf8_str());
}

std::string FindFile(const std::string& path)
{
    return file4::findIgnoreCase(path);
}

bool RemoveFile(const std::string& path)
{
    const std::string found = FindFile(path);
    if (found.empty())
        return true;
    ReleaseKeptFile(found);
    return file4::remove(found);
}

void ReleaseLogFiles()
{
    ReleaseKept(false);
}

ContextSettings::ContextSettings()
    : autoOpen_(DbContext.autoOpen), errFieldName_(DbContext.errFieldName),
      errTagName_(DbContext.errTagName), errOff_(DbContext.errOff)
{
}

ContextSettings::~ContextSettings()
{
    DbContext.autoOpen = autoOpen_;
    DbContext.errFieldName = errFieldName_;
    DbContext.errTagName = errTagName_;
    DbContext.errOff = errOff_;
}

void ContextSettings::quiet()
{
    DbContext.errFieldName = 0;
    DbContext.errTagName = 0;
    DbContext.errOff = 1;
    code4clearError(&DbContext);
    DbContext.errorText.clear();
}

void ContextSettings::off()
{
    DbContext.autoOpen = 0;
    DbContext.errFieldName = 0;
}

char ProbeRevision(const std::string& tableBase, int* recWidth, bool* inUse, std::string* failure)
{
    if (recWidth)
        *recWidth = 0;
    if (inUse)
        *inUse = false;
    if (failure)
        failure->clear();
    const std::string file = FindFile(tableBase + ".DBF");
    // A table another copy of the program has open is refused to this one:
    // that says nothing of its revision, and the library is not asked.
    const auto heldElsewhere = [&file, inUse] {
        const bool held = !file.empty() && file4::heldElsewhere(file);
        if (held && inUse)
            *inUse = true;
        return held;
    };
    if (heldElsewhere())
        return 0;
    ContextSettings settings;
    settings.off();
    DATA4* d4 = nullptr;
    int code = 0;
    std::string why;
    {
        ContextSettings quietOpen;
        quietOpen.quiet();
        // A table this copy has open itself is read through a handle that
        // asks for no lock: an exclusive one would meet this copy's own.
        const int access = DbContext.accessMode;
        if (!file.empty() && dbase::heldByThisProcess(file))
            DbContext.accessMode = 0;
        d4 = d4open(&DbContext, tableBase.c_str());
        DbContext.accessMode = access;
        code = DbContext.errorCode;
        why = DbContext.errorText;
    }
    if (!d4) {
        // Taken by another copy since the look above; otherwise the
        // library's own report of what is wrong with the table.
        if (!heldElsewhere() && code != 0) {
            error4(&DbContext, code, why);
            if (failure)
                *failure = why.empty() ? std::string("the table cannot be opened") : why;
        }
        return 0;
    }
    if (recWidth)
        *recWidth = d4recWidth(d4);
    char letter = 0;
    for (char c : std::string("KJIHGFEDCBA")) {
        const char name[2] = {c, 0};
        if (d4fieldNumber(d4, name) == 1) {
            letter = c;
            break;
        }
    }
    d4close(d4);
    return letter;
}

namespace {

struct Carry {
    const char* fromField;   // field of the old table where the bytes start
    const char* toField;     // field of the current layout where they go
    int len;
};

// Byte carries of the older layouts into the current one: what the old record
// holds from that field on is what the current layout holds from the field of
// the same name on.
const std::vector<Carry>& CarriesOf(char revision)
{
    static const std::vector<Carry> revI = {{"zDate", "zDate", 115}, {"Multpl", "Multpl", 60}};
    static const std::vector<Carry> revJ = {
        {"zDate", "zDate", 42}, {"callSign", "callSign", 79}, {"Multpl", "Multpl", 60}};
    static const std::vector<Carry> none;
    return revision == 'I' ? revI : revision == 'J' ? revJ : none;
}

// Offset of a field in the record image, -1 when the table lacks it.
int FieldOffset(DATA4* d4, const char* name)
{
    if (d4fieldNumber(d4, name) < 1)
        return -1;
    FIELD4* f = d4field(d4, name);
    if (!f)
        return -1;
    return int(f4ptr(f) - d4record(d4));
}

// Offset of a field of the current layout in its record image.
int LogFieldOffset(const char* name)
{
    int at = 1;
    for (const FIELD4INFO* f = LogFieldInfo; f->name; ++f) {
        if (std::strcmp(f->name, name) == 0)
            return at;
        at += f->len;
    }
    return -1;
}

struct Range {
    int fromOff, toOff, len;
};

// The byte ranges that carry a record of `from` into a record of the current
// layout (of `to`'s width): the whole image for 'K', the older layouts' ranges
// for 'I' and 'J'. False with the reason when they do not fit.
bool CarryPlan(DATA4* from, char revision, int toWidth, std::vector<Range>* ranges, wxString* why)
{
    const int fromWidth = d4recWidth(from);
    ranges->clear();
    if (revision == 'K') {
        ranges->push_back({0, 0, std::min(fromWidth, toWidth)});
        return true;
    }
    for (const Carry& c : CarriesOf(revision)) {
        const int fo = FieldOffset(from, c.fromField);
        const int to = LogFieldOffset(c.toField);
        if (fo < 0 || to < 0 || fo + c.len > fromWidth || to + c.len > toWidth) {
            *why = wxString::Format("the old table has no field \"%s\" with %d bytes from it",
                                    c.fromField, c.len);
            return false;
        }
        ranges->push_back({fo, to, c.len});
    }
    if (ranges->empty()) {
        *why = "the table is of an unknown revision";
        return false;
    }
    return true;
}

// The current record of `from` carried into a blank image of toWidth bytes.
void CarryImage(DATA4* from, const std::vector<Range>& ranges, char* dst, int toWidth)
{
    std::memset(dst, ' ', size_t(toWidth));
    const char* src = d4record(from);
    for (const Range& r : ranges)
        std::memcpy(dst + r.toOff, src + r.fromOff, size_t(r.len));
    dst[0] = ' ';
}

}  // namespace

bool CarryRecords(DATA4* from, char revision, DATA4* to, wxString* why)
{
    std::vector<Range> ranges;
    const int toWidth = d4recWidth(to);
    if (!CarryPlan(from, revision, toWidth, &ranges, why))
        return false;
    d4tagSelect(from, nullptr);
    // The copy's index is built once at the end, not updated record by record.
    d4appendBulk(to, 1);
    int rc = d4top(from);
    for (; rc == r4success && !d4eof(from); rc = d4skip(from, 1)) {
        if (d4deleted(from))
            continue;
        if (d4appendStart(to) != r4success) {
            *why = wxString::Format("a record cannot be added to %s", d4fileName(to));
            return false;
        }
        CarryImage(from, ranges, d4record(to), toWidth);
        d4changed(to, 1);
        if (d4append(to) != r4success) {
            *why = wxString::Format("a record cannot be written to %s", d4fileName(to));
            return false;
        }
    }
    if (rc < 0) {
        *why = wxString::Format("%s cannot be read to its end", d4fileName(from));
        return false;
    }
    if (d4appendBulk(to, 0) < 0) {
        *why = wxString::Format("the index of %s cannot be built", d4fileName(to));
        return false;
    }
    return true;
}

std::string KeepAside(const std::string& path, bool copy)
{
    if (!copy)
        ReleaseKeptFile(path);
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExt ? path.substr(0, dot) : path;
    const std::string ext = hasExt ? path.substr(dot) : std::string();
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    for (int n = 1; n < 100; ++n) {
        const std::string name =
            stem + "-kept-" + stamp + (n > 1 ? "-" + std::to_string(n) : std::string()) + ext;
        if (file4::exists(name))
            continue;
        // Both refuse an existing name: nothing is ever written over.
        if (copy ? file4::copyNoOverwrite(path, name) : file4::renameNoReplace(path, name))
            return name;
        if (errno != EEXIST)
            return std::string();
    }
    return std::string();
}

void ReportStoreNotice(const wxString& text)
{
    ShowMessage(text, StoreNoticeTitle, wxOK | wxICON_WARNING);
}

void RemoveLeftovers(const wxString& folder)
{
    const std::string dir = FsPath(folder);
    DIR* d = opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> ours;
    while (struct dirent* e = readdir(d)) {
        // Temporary files of our own: a name followed by ".tmp" and the six
        // letters or digits mkstemp adds.
        const std::string name = e->d_name;
        const size_t at = name.rfind(".tmp");
        if (at == std::string::npos || at == 0 || name.size() != at + 10)
            continue;
        bool made = true;
        for (size_t i = at + 4; i < name.size(); ++i)
            made = made && std::isalnum(static_cast<unsigned char>(name[i]));
        if (made)
            ours.push_back(dir + "/" + name);
    }
    closedir(d);
    for (const std::string& f : ours) {
        struct stat st;
        if (::lstat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            file4::remove(f);
    }
}

namespace {

// A table as far as the comparison of a work file with the log needs it: the
// key of each record in record order, and which are deleted. The key is the
// text of Seq, or (when compared with an upgrade's work file) the record's
// image in the current layout.
struct TableKeys {
    bool opened = false;
    char revision = 0;
    bool ours = false;   // of the layout the work file of its kind has
    std::vector<std::string> keys;
    std::vector<bool> deleted;

    std::vector<std::string> live() const
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < keys.size(); ++i)
            if (!deleted[i])
                out.push_back(keys[i]);
        return out;
    }
};

enum class KeyKind { Seq, Image };

TableKeys ReadKeys(const std::string& file, KeyKind kind)
{
    TableKeys t;
    ContextSettings settings;
    settings.off();
    settings.quiet();
    std::string base = file;
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && base.find('/', dot) == std::string::npos)
        base.erase(dot);
    DATA4* d4 = d4open(&DbContext, base.c_str());
    if (!d4)
        return t;
    t.opened = true;
    for (char c : std::string("KJI"))
        if (d4fieldNumber(d4, std::string(1, c).c_str()) == 1)
            t.revision = c;
    std::vector<Range> ranges;
    wxString why;
    FIELD4* seq = d4fieldNumber(d4, "Seq") > 0 ? d4field(d4, "Seq") : nullptr;
    if (t.revision == 'K')
        t.ours = seq && d4fieldNumber(d4, "zDate") > 0 && d4fieldNumber(d4, "callSign") > 0;
    else if (t.revision != 0)
        t.ours = CarryPlan(d4, t.revision, LogRecWidth, &ranges, &why);
    std::vector<char> image(static_cast<size_t>(LogRecWidth));
    for (int rc = d4top(d4); t.ours && rc == r4success && !d4eof(d4); rc = d4skip(d4, 1)) {
        if (kind == KeyKind::Seq && seq) {
            std::string k = f4str(seq);
            k.erase(0, k.find_first_not_of(' '));
            t.keys.push_back(k);
        } else if (t.revision == 'K') {
            std::string k(d4record(d4), size_t(d4recWidth(d4)));
            k[0] = ' ';
            t.keys.push_back(k);
        } else {
            CarryImage(d4, ranges, image.data(), LogRecWidth);
            t.keys.emplace_back(image.data(), image.size());
        }
        t.deleted.push_back(d4deleted(d4) != 0);
    }
    d4close(d4);
    return t;
}

bool IsPrefix(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

wxString Wx(const std::string& s)
{
    return wxString::FromUTF8(s.c_str());
}

bool RestoreWorkFile(const wxString& folder, const char* workFile)
{
    const std::string base = FsPath(folder);
    const std::string work = FindFile(base + workFile);
    if (work.empty())
        return false;
    // Only a table of the log's own layout is a work file of ours: the pack's
    // holds a current-layout log, the upgrade's one of revision I or J.
    const bool upgrade = strcasecmp(workFile, "/TEMP.DBF") == 0;
    const KeyKind kind = upgrade ? KeyKind::Image : KeyKind::Seq;
    const TableKeys w = ReadKeys(work, kind);
    if (!w.ours || (upgrade ? w.revision == 'K' : w.revision != 'K'))
        return false;
    const std::string logName = base + LogBaseName + ".DBF";
    std::string log = FindFile(logName);
    if (!log.empty()) {
        const TableKeys l = ReadKeys(log, kind);
        if (!l.opened) {
            // A log that cannot be read beside the work file of an interrupted
            // pack: kept aside when it is damaged, and the work file used.
            std::string why;
            if (dbf4state(log, &why) != dbf4damaged)
                return false;
            const std::string kept = KeepAside(log, false);
            if (kept.empty())
                return false;
            ReportStoreNotice(wxString::Format(
                "The contest log\n%s\nis damaged (%s). It is kept as\n%s\nand the log is put back from "
                "the work file\n%s\nof an interrupted pack or upgrade.",
                Wx(log), Wx(why), Wx(kept), Wx(work)));
            log.clear();
        } else {
            const std::vector<std::string> workLive = w.live();
            if (l.keys.size() < workLive.size() && IsPrefix(l.keys, workLive)) {
                // The new log was being filled from the work file when the
                // process died: each of its records is in the work file.
            } else if (IsPrefix(workLive, l.keys)) {
                // Every live record reached the log: the work file is a
                // leftover. The log's index may not have been written when a
                // pack died here; the opener's pack builds it again.
                if (workLive.size() == l.keys.size())
                    RemoveFile(base + LogBaseName + ".MDX");
                file4::remove(work);
                if (!upgrade)
                    RemoveFile(base + "/ToPack.mdx");   // the old log's index, set aside by the pack
                return false;
            } else {
                // Not a leftover of this log's work: never used, never lost.
                const std::string kept = KeepAside(work, false);
                if (!kept.empty())
                    ReportStoreNotice(wxString::Format(
                        "The file\n%s\nbeside the contest log is not left by an interrupted pack or "
                        "upgrade of this log, so it is not used. It is kept as\n%s",
                        Wx(work), Wx(kept)));
                return false;
            }
        }
    }
    // The index of the log, if any is left, belongs to the log before the
    // interrupted work; the opener's pack builds a new one.
    RemoveFile(base + LogBaseName + ".MDX");
    if (!upgrade)
        RemoveFile(base + "/ToPack.mdx");
    if (!file4::renameReplace(work, log.empty() ? logName : log)) {
        ReportStoreError(wxString::Format(
            "The contest log of this folder is kept in\n%s\nafter an interrupted rebuild, and it "
            "cannot be moved back to\n%s%s.DBF\n\nDo not delete that file.",
            Wx(work), folder, LogBaseName));
        return false;
    }
    return true;
}

bool PutBack(const std::string& from, const std::string& to)
{
    if (from.empty())
        return false;
    if (file4::renameReplace(from, to))
        return true;
    // Moved, but the folder could not be synced: a power cut may leave the
    // file where it was moved from, which the next open puts back again.
    return FindFile(from).empty() && !FindFile(to).empty();
}

bool MoveAsideForWork(const std::string& work, const char* why)
{
    const std::string found = FindFile(work);
    if (found.empty())
        return true;
    const std::string kept = KeepAside(found, false);
    if (kept.empty())
        return false;
    ReportStoreNotice(wxString::Format(
        "The file\n%s\nstood where %s puts its work file. It is not a table this log left, so it "
        "is kept as\n%s",
        Wx(found), why, Wx(kept)));
    return true;
}

bool RecordWritten(int rc)
{
    return rc == r4success || rc == e4index;
}

bool FlushTold(wxString* why)
{
    ContextSettings settings;
    settings.quiet();
    const int rc = d4flush(LogTable);
    *why = FailureReason(DbContext.errorText);
    return RecordWritten(rc);
}

MirrorKey CurrentMirrorKey()
{
    return MirrorKey{FieldTrim(FldCallSign), FieldTrim(FldZDate), FieldTrim(FldZTime)};
}

void ReportStoreError(const wxString& text, const wxString& cause)
{
    ShowMessage(text, "Tesk Error!!", wxOK | wxICON_ERROR, nullptr, cause);
}

wxString FailureReason(const std::string& errorText)
{
    std::string text = errorText.substr(0, errorText.find('\n'));
    // A sync that repeats a failed one carries the library's note on that in
    // parentheses: the operator is told the error itself.
    const size_t earlier = text.find(" (in an earlier sync");
    if (earlier != std::string::npos)
        text.erase(earlier);
    const size_t colon = text.rfind(": ");
    return wxString::FromUTF8(text.substr(colon == std::string::npos ? 0 : colon + 2).c_str());
}

}  // namespace logstore

using namespace logstore;

// ---- The log ------------------------------------------------------------------

namespace {

// The pack of PackLogDB. With `failure`, a failure is not shown but left
// there (what failed, and where the log is). The table library's own
// reports are kept quiet either way (the first of them is part of the text).
bool PackLog(wxString folder, wxString* failure);

// True when the log of LogDbFolder passed the revision probe and the pack test;
// until then every open of that folder probes again, so a refused table is
// never opened unprobed.
bool LogDbAccepted = false;

// A log this run was using that changed under it (its file, rights or
// folder), until an open of its folder is accepted again: the folder, and
// why the log cannot be written as the operator was told it ("" before the
// first look that found it so). Each use of the log looks again; the
// operator is told once while the reason stays the same.
struct LogAway {
    wxString folder;
    wxString file;     // the file named in the reason
    wxString reason;   // the system's reason
    bool reading = false;   // the log cannot be read (else: cannot be written)
    bool told = false;
};
LogAway Away;

// The notice that told the log away goes: the log can be written again, or
// is no longer the one in use.
void WithdrawAwayNotice()
{
    if (Away.told)
        WithdrawNotice(NoticeCause(NoticeAbout::LogWrite, Away.folder));
    Away.told = false;
}

// An open of the folder's log is accepted: a notice that it could not be
// read no longer holds.
void LogBackFromAway(const wxString& folder)
{
    if (Away.folder != folder || !Away.reading)
        return;
    WithdrawAwayNotice();
    Away = LogAway();
}

struct FieldBinding {
    Field4* field;
    const char* name;
};
const FieldBinding FieldBindings[LogFieldCount] = {
    {&FldK, "K"},           {&FldZDate, "zDate"},     {&FldZTime, "zTime"},
    {&FldMode, "Mode"},     {&FldBand, "Band"},       {&FldIBand, "IBand"},
    {&FldFreq, "Freq"},     {&FldCallSign, "callSign"}, {&FldBaseSign, "baseSign"},
    {&FldStatus, "Status"}, {&FldRptSent, "rptSent"}, {&FldNmbSent, "nmbSent"},
    {&FldRptRcvd, "rptRcvd"}, {&FldNmbRcvd, "nmbRcvd"}, {&FldCountry, "Country"},
    {&FldContnt, "Contnt"}, {&FldMultpl, "Multpl"},   {&FldPoints, "Points"},
    {&FldBonus, "Bonus"},   {&FldNPref, "nPref"},     {&FldNCtry, "nCtry"},
    {&FldName, "Name"},     {&FldSeq, "Seq"},
};

struct TagBinding {
    Tag4* tag;
    const char* name;
};
const TagBinding TagBindings[LogTagCount] = {
    {&TagTime, "Time"},       {&TagCSignT, "cSignT"},   {&TagCSignBT, "cSignBT"},
    {&TagBandC, "BandC"},     {&TagNPref, "nPref"},     {&TagCountry, "Country"},
    {&TagBandT, "BandT"},     {&TagRBandT, "RBandT"},   {&TagBSignT, "bSignT"},
    {&TagBSignBT, "bSignBT"}, {&TagIBandT, "IBandT"},   {&TagRIBandT, "RIBandT"},
};

void BindLog()
{
    for (const FieldBinding& b : FieldBindings)
        b.field->init(LogTable, b.name);
    for (const TagBinding& b : TagBindings)
        b.tag->init(LogTable, b.name);
}

// True for a close or flush whose records are written: e4index leaves only
// the index (or the header's count) behind, which the next open puts right.
bool Written(int rc)
{
    return logstore::RecordWritten(rc);
}

}  // namespace

namespace {

// CloseLogDB; startWriteBack false: writes a pass left unwaited are not yet
// sent to the disk (a sync of this use follows, which would wait behind them).
bool CloseLog(bool startWriteBack)
{
    if (!LogTable)
        return true;
    DATA4* d = LogTable;
    LogTable = nullptr;
    if (d == Kept.opened && !Kept.log) {
        // Kept open with its changes written, for the next use of the folder.
        // Writes a pass left unwaited go to the disk from now on, after the
        // syncs of this use: the next use's sync then finds them there. A
        // handle whose sync failed (at its open too) is not kept: no later
        // sync of it would succeed, so the next use opens the log afresh.
        const int rc = d4flush(d);
        if (Written(rc) && !d4syncFailed(d)) {
            if (startWriteBack)
                d4startWriteBack(d);
            Kept.log = d;
            return true;
        }
        Kept.opened = nullptr;
        d4close(d);
        return Written(rc);
    }
    if (d == Kept.opened)
        Kept.opened = nullptr;
    return Written(d4close(d));
}

}  // namespace

bool CloseLogDB()
{
    return CloseLog(true);
}

namespace {

// A put-back that could not be made sure of (written and synced): tried
// again as the log is next used, and at the close.
struct PendingPutBack {
    wxString folder;
    long recNo = 0;
    std::vector<char> image;
};
std::vector<PendingPutBack>& PendingPutBacks()
{
    static std::vector<PendingPutBack> pending;
    return pending;
}

// With the log closed: the handles kept for the folder go for good (their
// syncs may be failing, and a handle of its own is about to lock the file),
// then record recNo is written as `image` through a handle opened for it
// (its index follows), read back and synced. True when all of it worked.
bool WritePutBack(const wxString& folder, long recNo, const std::vector<char>& image)
{
    logstore::ContextSettings settings;
    settings.quiet();
    if (Kept.folder == folder && Kept.opened) {
        DATA4* d = Kept.log ? Kept.log : Kept.opened;
        Kept.log = Kept.opened = nullptr;
        Kept.ForgetContent();
        d4close(d);
    }
    DbContext.autoOpen = 1;
    DATA4* own = d4open(&DbContext, (FsPath(folder) + LogBaseName).c_str());
    if (!own)
        return false;
    bool ok = d4go(own, recNo) == r4success && size_t(d4recWidth(own)) == image.size();
    // Only the step's own record is written over: a record at recNo of
    // another Seq is another contact (the records were moved since), and
    // nothing of the step is left there to take back.
    if (ok) {
        FIELD4* seq = d4field(own, "Seq");
        const size_t at = seq ? size_t(f4ptr(seq) - d4record(own)) : 0;
        if (!seq || !std::equal(image.begin() + long(at), image.begin() + long(at + f4len(seq)), f4ptr(seq))) {
            d4close(own);
            return true;
        }
    }
    if (ok && !std::equal(image.begin(), image.end(), d4record(own))) {
        std::copy(image.begin(), image.end(), d4record(own));
        d4changed(own, 1);
        ok = logstore::RecordWritten(d4flush(own)) && d4go(own, recNo) == r4success &&
             std::equal(image.begin(), image.end(), d4record(own));
    }
    ok = ok && d4syncFile(own) == r4success;
    ok = logstore::RecordWritten(d4close(own)) && ok;
    return ok;
}

// Tries again the put-backs of the folder left unsure (the log closed).
void RetryPutBacks(const wxString& folder)
{
    std::vector<PendingPutBack>& pending = PendingPutBacks();
    if (LogTable || pending.empty())
        return;
    for (size_t i = 0; i < pending.size();) {
        if (pending[i].folder == folder && WritePutBack(folder, pending[i].recNo, pending[i].image))
            pending.erase(pending.begin() + long(i));
        else
            ++i;
    }
}

// The close's try of the put-backs still waiting, of every folder (one the
// configuration moved away from too): no later use of the log tries them
// again, so what still cannot be put on the disk is told, once.
void RetryPutBacksAtClose()
{
    std::vector<PendingPutBack>& pending = PendingPutBacks();
    if (LogTable || pending.empty())
        return;
    std::vector<wxString> folders;
    for (const PendingPutBack& p : pending)
        if (std::find(folders.begin(), folders.end(), p.folder) == folders.end())
            folders.push_back(p.folder);
    wxString logs, why;
    for (const wxString& folder : folders) {
        RetryPutBacks(folder);
        const bool left = std::any_of(pending.begin(), pending.end(),
                                      [&folder](const PendingPutBack& p) { return p.folder == folder; });
        if (!left)
            continue;
        if (why.empty())
            why = logstore::FailureReason(DbContext.errorText);
        logs += "\n" + folder + LogBaseName + ".DBF";
    }
    if (logs.empty())
        return;
    logstore::ReportStoreError(wxString::Format(
        "What a step that failed earlier wrote to the contest log%s\nis still to be taken back out of it, "
        "and that cannot be put on the disk at the close either%s\n\nThe next start may find the log as that "
        "step left it: a contact reported not saved is then kept in the log and the backup log, an edit "
        "reported not made is made, and a contact a failed deletion or Recall took out of the log is asked "
        "about.",
        logs, why.empty() ? wxString(".") : " (" + why + ")."));
}

}  // namespace

namespace logstore {

bool PutBackFailedWrite(const wxString& folderIn, long recNo, const std::vector<char>& image)
{
    const wxString folder = CutFolder(folderIn);
    if (LogTable && !d4writable(LogTable)) {
        // A log the system let this program open only to read (a read-only
        // folder or file): the step wrote nothing to the file, which holds
        // `image` as it did; only the copy in memory goes back.
        ContextSettings settings;
        settings.quiet();
        if (d4recNo(LogTable) == recNo && size_t(d4recWidth(LogTable)) == image.size()) {
            std::copy(image.begin(), image.end(), d4record(LogTable));
            d4changed(LogTable, 0);
        }
        CloseLog(true);
        return true;
    }
    MarkLogSyncFailed(folder);
    {
        ContextSettings settings;
        settings.quiet();
        if (LogTable && d4recNo(LogTable) == recNo && size_t(d4recWidth(LogTable)) == image.size()) {
            // Written through the handle whose sync failed: its syncs fail
            // from now on, so it is closed for good and the bytes checked and
            // synced through a handle of their own.
            std::copy(image.begin(), image.end(), d4record(LogTable));
            d4changed(LogTable, 1);
            d4flush(LogTable);
        }
        CloseLog(true);
    }
    if (WritePutBack(folder, recNo, image))
        return true;
    PendingPutBacks().push_back(PendingPutBack{folder, recNo, image});
    return false;
}

}  // namespace logstore

void CloseAllTables()
{
    if (LogTable && LogTable == Kept.opened)
        CloseLogDB();
    RetryPutBacksAtClose();
    ReleaseKept(true);
    CloseLogDB();
    code4close(&DbContext);
}

namespace {

// Why the system will not open a file for writing ("" when it will).
wxString OpenForWritingRefusal(const std::string& path);

std::string LogBase(const wxString& folder)
{
    return FsPath(folder) + LogBaseName;
}

std::string BackupBase(const wxString& folder)
{
    return FsPath(folder) + BackupBaseName;
}

}  // namespace

bool logstore::IsCurrentContestFolder(const wxString& folder)
{
    wxString current = CutFolder(DbPath);
    while (current.length() > 1 && current.EndsWith("/"))
        current.RemoveLast();
    wxString f = folder;
    while (f.length() > 1 && f.EndsWith("/"))
        f.RemoveLast();
    return !current.empty() && current == f;
}

namespace {

// Rebuilds a missing log from the mirror's live records, in their order. The
// mirror is only read, but for records a power cut tore, which are marked
// deleted there first (with a message) and never taken into the log. On a
// failure the partial log is removed (so the next open tries again) and the
// user told.
bool RebuildFromBackup(const wxString& folder)
{
    const DurableWhile durable;
    const std::string mirrorBase = BackupBase(folder);
    std::string unreadable;
    const char revision = ProbeRevision(mirrorBase, nullptr, nullptr, &unreadable);
    if (revision != 0) {
        ContextSettings settings;
        settings.off();
        if (DATA4* mirror = d4open(&DbContext, mirrorBase.c_str())) {
            DropTornRecordsWithoutCopy(folder, mirror, "the backup log");
            d4close(mirror);
        }
    }
    // While the log is being filled a copy of the mirror stands as the pack's
    // work file: a process that dies meanwhile leaves a partial log beside it,
    // and the next open puts the copy back as the log and packs it.
    const std::string work = FsPath(folder) + "/ToPack.dbf";
    const bool guarded = FindFile(work).empty() && revision != 0 &&
                         file4::copyNoOverwrite(FindFile(mirrorBase + ".DBF"), work);
    wxString why;
    if (!unreadable.empty()) {
        why = "the backup log cannot be opened (" + FailureReason(unreadable) + ")";
    } else if (revision != 'K' && revision != 'J' && revision != 'I') {
        why = "the backup log is of an unknown revision";
    } else if (CreateLogDB(folder)) {
        DATA4* mirror = d4open(&DbContext, mirrorBase.c_str());
        if (!mirror)
            why = "the backup log cannot be opened";
        else {
            CarryRecords(mirror, revision, LogTable, &why);
            d4close(mirror);
        }
        // e4index: the records are written, the index is rebuilt on open.
        const int rc = d4flush(LogTable);
        if (why.empty() && rc < 0 && rc != e4index)
            why = "the new log cannot be written";
    } else {
        why = "a new log cannot be created";
    }
    if (guarded)
        file4::remove(work);
    if (why.empty())
        return true;
    CloseLogDB();
    RemoveFile(LogBase(folder) + ".DBF");
    RemoveFile(LogBase(folder) + ".MDX");
    ReportStoreError(wxString::Format(
        "The contest log of\n%s\nis missing and cannot be rebuilt from its backup log:\n%s.\n\n"
        "The backup log %s.DBF is left unchanged.",
        folder, why, Wx(mirrorBase)));
    return false;
}

// Why the table is packed before use: its index is missing, damaged-looking
// or the layout differs from the current one; "" when it need not be.
wxString NeedsPack(const wxString& folder, int recWidth)
{
    const std::string dbf = FindFile(LogBase(folder) + ".DBF");
    const std::string mdx = FindFile(LogBase(folder) + ".MDX");
    if (recWidth != LogRecWidth)
        return "its records are of another layout";
    if (mdx.empty())
        return "it has no index";
    const int64_t dbfSize = file4::size(dbf), mdxSize = file4::size(mdx);
    if (dbfSize < 0 || mdxSize < 0 || file4::lastWrite(dbf) < 0 || file4::lastWrite(mdx) < 0)
        return "its files cannot be looked at";
    return mdxSize < dbfSize ? "its index is shorter than the log" : "";
}

// The folder whose failed index build the operator was told of in this run,
// and the system's reason: while it keeps failing, each use of the log tries
// again without a box, and each step it refuses says why (LogIndexFailure).
struct IndexBuildFailure {
    wxString folder;
    wxString reason;
    void clear() { *this = IndexBuildFailure(); }
};
IndexBuildFailure& IndexBuildFailureTold()
{
    static IndexBuildFailure told;
    return told;
}

// The system's reason in a pack's failure ("the new index cannot be written
// (...: No space left on device).\n\nThe log has been left as it was."):
// its first line's last words after a colon, without the closing marks.
wxString PackFailureReason(const wxString& failure)
{
    wxString reason = FailureReason(std::string(failure.BeforeFirst('\n').utf8_str()));
    while (reason.EndsWith(".") || reason.EndsWith(")"))
        reason.RemoveLast();
    return reason;
}

// The log packed (its index made anew) before the first use of a folder,
// for `why`. When that cannot be done the log stays closed and the operator
// is told once; a failed pack leaves the log and its index as they were.
// With `fault` (the index cannot be used as it stands) a pack that worked is
// told too.
// With `writeFailed` the fault is no mismatch but a write of the index that
// failed as the log was opened (its rebuild, or a sync before or after it).
bool PackBeforeUse(const wxString& folder, const wxString& why, bool fault, bool writeFailed = false)
{
    wxString failure;
    if (PackLog(folder, &failure)) {
        // The log is open again: the notice that it stays closed no longer
        // holds.
        if (IndexBuildFailureTold().folder == folder) {
            IndexBuildFailureTold().clear();
            WithdrawNotice(NoticeCause(NoticeAbout::LogWrite, folder));
        }
        if (fault && writeFailed)
            ReportStoreNotice(wxString::Format(
                "The index of the contest log could not be rebuilt as the log was opened: %s.\n\n"
                "It has been rebuilt from the log now. No contact was changed.\n\nIndex: %s.MDX",
                why, Wx(LogBase(folder))));
        else if (fault)
            ReportStoreNotice(wxString::Format(
                "The index of the contest log did not fit the log as it stands: another program may have "
                "changed the log, or the log was copied without its index.\n\n"
                "The index has been rebuilt from the log. No contact was changed.\n\n"
                "Index: %s.MDX\nFound: %s.",
                Wx(LogBase(folder)), why));
        return true;
    }
    const bool told = IndexBuildFailureTold().folder == folder;
    IndexBuildFailureTold().folder = folder;
    IndexBuildFailureTold().reason = PackFailureReason(failure);
    if (!told) {
        // The log cannot take a contact while it stays closed: the notice is
        // the one of the log's cause, which a contact stored or the index
        // rebuilt takes back.
        ReportStoreError(wxString::Format(
            fault ? wxString("The index of the contest log\n%s.MDX\ncannot be used as it stands: %s.\n\n")
                  : wxString("The contest log\n%s.DBF\ncannot be used until it is packed: %s.\n\n"),
            Wx(LogBase(folder)), why) +
            wxString::Format("It cannot be rebuilt from the log now: %s\n\nThe contest log stays closed until "
                             "its index is rebuilt; that is tried again each time the log is used, without "
                             "this message.",
                             failure),
            NoticeCause(NoticeAbout::LogWrite, folder));
    }
    return false;
}

bool SameExpression(const char* a, const char* b)
{
    std::string x, y;
    for (const char* p = a ? a : ""; *p; ++p)
        if (*p != ' ')
            x += char(std::toupper(static_cast<unsigned char>(*p)));
    for (const char* p = b ? b : ""; *p; ++p)
        if (*p != ' ')
            y += char(std::toupper(static_cast<unsigned char>(*p)));
    return x == y;
}

// What the table library found wrong with an index, on one line, without
// its advice to the user (the store acts on the fault itself): "Index tag
// TIME holds 3 entries, the table 11\nReindex the table to repair it." is
// "index tag TIME holds 3 entries, the table 11". The file's path, which the
// notice gives on a line of its own, is left out.
wxString FaultInOwnWords(wxString text, const wxString& path)
{
    text.Replace("Reindex the table to repair it.", wxString());
    if (!path.empty()) {
        // A folder is named by itself; the file, which the notice names, is left out.
        const wxString dir = path.BeforeLast('/');
        text.Replace("the folder of " + path, "the folder " + (dir.empty() ? wxString(".") : dir));
        text.Replace(path, wxString());
    }
    text.Replace("\n", " ");
    text.Trim(true).Trim(false);
    while (text.EndsWith("."))
        text.RemoveLast();
    if (text.StartsWith("Index tag "))
        text[0] = 'i';
    return text;
}

// Why the index of the log (present, of the current width) cannot be used as
// it stands, "" when it can: it cannot be opened, lacks one of the twelve tags
// or holds another key, filter or order for one, or a tag's tree is damaged or
// does not hold the keys of the log's records. The trees are walked only
// when the index is not one a clean close left for the log as it stands
// (d4indexTrusted); the close of a log so checked stamps it. Nothing is shown: the caller says it once. An
// index that can be used leaves its table open in *usable. *writeFailed is
// set when the fault is a write that failed as the log was opened (the
// rebuild of an index a session left lagging, or a sync of it), not an index
// that does not fit.
wxString IndexFault(const wxString& folder, DATA4** usable, bool* writeFailed)
{
    *usable = nullptr;
    *writeFailed = false;
    ContextSettings settings;
    settings.quiet();
    DbContext.autoOpen = 1;
    DATA4* d4 = d4open(&DbContext, LogBase(folder).c_str());
    if (!d4)
        return Wx(DbContext.errorText);
    wxString why;
    if (DbContext.errorCode != 0) {
        why = Wx(DbContext.errorText);   // it could not be opened, or not rebuilt on open
        *writeFailed = DbContext.errorCode == e4write;
    } else if (!d4tagNext(d4, nullptr)) {
        why = "it holds no tags";
    } else {
        for (const TAG4INFO* t = LogTagInfo; t->name && why.empty(); ++t) {
            TAG4* tag = d4tag(d4, t->name);
            if (!tag)
                why = wxString::Format("it has no tag %s", t->name);
            else if (!SameExpression(t4expr(tag), t->expression) || !SameExpression(t4filter(tag), t->filter) ||
                     (t4descending(tag) != 0) != (t->descending != 0))
                why = wxString::Format("its tag %s is not the log's", t->name);
        }
        // Without a stamp that names the log as it stands, the keys are
        // checked against the log's records: another program may have
        // changed a field in place without changing any count.
        // The cheap look at the trees and counts goes first: it names the
        // fault of a damaged or short index most plainly.
        if (why.empty() && !d4indexTrusted(d4) && (d4checkCounts(d4) != r4success || d4check(d4) != r4success))
            why = Wx(DbContext.errorText);
    }
    if (why.empty()) {
        *usable = d4;
        return why;
    }
    d4close(d4);
    return FaultInOwnWords(why, Wx(FindFile(LogBase(folder) + ".MDX")));
}

// Rescores the log of the current contest's folder after a step of its
// first open changed its contacts (`done`: what that step did, the log
// named, as the operator is told it), and puts the scores written on the
// disk. The step's contacts are on the disk already: a write or sync of the
// scores that fails is told once, in the store's words, and the log is
// opened afresh (the handle whose sync failed would refuse every later
// save).
void ReopenLogAfterFailure(const wxString& folder);

// Binds the log handle just opened for a folder and keeps it as the store's,
// its content read afresh at the first record.
void BindFreshLog(const wxString& folder)
{
    BindLog();
    if (!LogTable)
        return;
    Kept.folder = folder;
    Kept.opened = LogTable;
    Kept.ForgetContent();
    d4tagSelect(LogTable, nullptr);
    d4top(LogTable);
}

void RescoreAfterRepair(const wxString& folder, const wxString& done)
{
    RescoreLogHook(ContestIndex, -1);
    if (!LogTable)
        return;
    std::string failed;
    {
        ContextSettings settings;
        settings.quiet();
        // A sync the rescoring made that failed left its text.
        const bool before = d4syncFailed(LogTable);
        const std::string earlier = DbContext.errorText;
        code4clearError(&DbContext);
        const int rc = d4flush(LogTable);
        if (!Written(rc) || before || (LogDurable() && d4syncFile(LogTable) != r4success) ||
            d4syncFailed(LogTable))
            failed = !DbContext.errorText.empty() ? DbContext.errorText
                     : !earlier.empty()           ? earlier
                                                  : std::string("the file cannot be written");
    }
    if (failed.empty())
        return;
    ReopenLogAfterFailure(folder);
    BindFreshLog(folder);
    ReportStoreError(wxString::Format(
        "%s, but the scores worked out again for it cannot be put on the disk (%s).\n\nThe disk may hold "
        "some scores as they were before. The log's index is rebuilt the next time the contest is opened.",
        done, FailureReason(failed)));
}

// Opens a folder whose log is missing: from the mirror when there is one,
// else a new empty log. `kept` names a damaged log that was moved aside (the
// operator is told what became of it).
void OpenWithoutLog(const wxString& folder, const std::string& kept, const std::string& why)
{
    FirstOpened = folder;
    LogDbFolder = folder;
    LogDbAccepted = true;
    IndexLagTold = false;
    CloseLogDB();
    const bool hadMirror = !FindFile(BackupBase(folder) + ".DBF").empty();
    bool ok = hadMirror ? RebuildFromBackup(folder) : CreateLogDB(folder);
    if (!kept.empty())
        ReportStoreNotice(wxString::Format(
            "The contest log\n%s%s.DBF\nis damaged (%s) and cannot be opened. It is kept as\n%s\n\n%s",
            folder, LogBaseName, Wx(why), Wx(kept),
            !ok ? wxString("A new log could not be made; the contest cannot be opened.")
            : hadMirror ? wxString("The log has been rebuilt from the backup log.")
                        : wxString("There is no backup log: the contest goes on with an empty log.")));
    if (!ok) {
        LogDbAccepted = false;
        BindLog();
        return;
    }
    BindLog();
    LogBackFromAway(folder);
    Kept.folder = folder;
    Kept.opened = LogTable;
    Kept.ForgetContent();
    d4tagSelect(LogTable, nullptr);
    d4top(LogTable);
    if (hadMirror && ContestIndex > 0 && RescoreLogHook && IsCurrentContestFolder(folder))
        RescoreAfterRepair(folder, wxString::Format("The contest log\n%s%s.DBF\nis rebuilt from its backup log",
                                                    folder, LogBaseName));
}

// Why the log of a folder cannot be written now, "" when it can: its folder
// gone (a drive taken away), or the log refused to this program for writing
// (rights taken back, a file made unchangeable). The table library opens
// such a log read-only, and the first open's repair of it then fails for
// reasons that do not name the cause. `file` gets the path the reason is
// about. A log that is not there is no such case: the open makes it again,
// as at any first open; nor is an index that cannot be written, which the
// log's records do without until the next start rebuilds it.
wxString WriteRefusal(const wxString& folder, wxString* file)
{
    struct stat st {};
    const std::string dir = FsPath(folder);
    const int error = ::stat(dir.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (error != 0) {
        *file = folder + LogBaseName + ".DBF";
        return Wx(std::strerror(error));
    }
    const std::string path = FindFile(LogBase(folder) + ".DBF");
    if (path.empty())
        return wxString();
    const wxString refused = OpenForWritingRefusal(path);
    if (!refused.empty())
        *file = Wx(path);
    return refused;
}

// A RefusalToldByStep lives: the open leaves the refusal to its step.
bool StepTellsRefusal = false;

// Why the log of a folder cannot be read now, "" when its header can be
// (or there is no log): the system's reason (a failing drive, the right to
// read it taken back). `file` gets the log's path.
wxString ReadRefusal(const wxString& folder, wxString* file)
{
    const std::string path = FindFile(LogBase(folder) + ".DBF");
    std::string why;
    if (path.empty() || dbf4state(path, &why) != dbf4unreadable)
        return wxString();
    *file = Wx(path);
    return FailureReason(why);
}

// Tells the operator once, in a notice (the looks run for every key the
// operator types, whose keys a box would take), that the log of the folder
// cannot be read or written now, and keeps the log away: each use looks
// again (LogUsableAgain). A new reason takes the place of the last in the
// same notice.
void TellLogAway(const wxString& folder, const wxString& file, const wxString& reason, bool reading)
{
    if (Away.folder == folder && Away.told && Away.file == file && Away.reason == reason &&
        Away.reading == reading)
        return;
    Away.folder = folder;
    Away.file = file;
    Away.reason = reason;
    Away.reading = reading;
    // A step that tells the refusal itself (in a dialog) leaves the notice,
    // in the main window's words, to the next use of the log there; a notice
    // of an older reason no longer holds.
    if (StepTellsRefusal) {
        WithdrawAwayNotice();
        return;
    }
    Away.told = true;
    // The notice of the folder's log, whatever it said before, now says this.
    const wxString notice =
        reading ? wxString::Format("The contest log\n%s\ncannot be read (%s).\n\n"
                                   "The file is left as it is. No contact can be saved until it can be read again: "
                                   "Log QSO keeps the contact typed, and stores it at the first try after that.",
                                   file, reason)
                : wxString::Format("The contest log\n%s\ncannot be opened for writing (%s).\n\n"
                                   "No contact can be saved until it can be written again: Log QSO keeps the "
                                   "contact typed, and stores it at the first try after that.",
                                   file, reason);
    ShowNotice(notice, "Tesk Error!!", wxICON_ERROR, NoticeCause(NoticeAbout::LogWrite, folder));
}

// The look of a use of a log that is away (it changed under this run, or
// could not be read): false while it cannot be written, or read. A log that
// can be read again keeps its notice until an open of it is accepted (that
// open may still fail to read it).
bool LogUsableAgain(const wxString& folder)
{
    wxString file;
    wxString reason;
    bool reading = false;
    if (Away.reading) {
        reason = ReadRefusal(folder, &file);
        reading = !reason.empty();
    }
    if (reason.empty())
        reason = WriteRefusal(folder, &file);
    if (reason.empty()) {
        if (!Away.reading) {
            WithdrawAwayNotice();
            Away = LogAway();
        }
        return true;
    }
    TellLogAway(folder, file, reason, reading);
    return false;
}

// The log table of the folder opened, once it passed the first open's
// checks; a failure to open it is told as one to read it, with the
// library's reason, and the log kept away.
DATA4* OpenLogTold(const wxString& folder, const std::string& base)
{
    code4clearError(&DbContext);
    DbContext.errorText.clear();
    DATA4* d = d4open(&DbContext, base.c_str());
    if (d)
        return d;
    const std::string file = FindFile(base + ".DBF");
    TellLogAway(folder, Wx(file.empty() ? base + ".DBF" : file),
                FailureReason(DbContext.errorText.empty() ? std::string("the table cannot be opened")
                                                          : DbContext.errorText),
                true);
    return nullptr;
}

}  // namespace

PutBackHook PutBackContactsHook;

bool FollowOpenLogWalksWhole = false;

uint64_t NewKeptLineage()
{
    static uint64_t last = 0;
    return ++last;
}

LogAppendMark MarkOpenLog()
{
    LogAppendMark m;
    if (!LogTable)
        return m;
    m.known = true;
    m.folder = LogDbFolder;
    m.file = d4fileName(LogTable);
    m.changes = code4changeCount();
    m.recCount = d4recCount(LogTable);
    m.written = file4::lastWrite(m.file);
    return m;
}

namespace {

// OnlyAppendedSince, or with `rewritten` OnlyWrittenSince.
bool MarkHolds(const LogAppendMark& m, std::vector<long>* rewritten)
{
    if (!m.known || !LogTable)
        return false;
    const LogAppendMark now = MarkOpenLog();
    if (now.folder != m.folder || now.file != m.file || now.recCount < m.recCount || now.written < 0)
        return false;
    // At the same count and with no change counted, a file written
    // meanwhile was written by another program.
    if (now.changes == m.changes)
        return now.recCount > m.recCount || now.written == m.written;
    // Records appended since may have been written over since (a save's
    // rescoring of the contact it added): they are read afresh anyway.
    if (!rewritten)
        return now.recCount > m.recCount && code4changesOnlyAbove(m.changes, m.file.c_str(), m.recCount);
    return code4changesOnlyRecordWrites(m.changes, m.file.c_str(), m.recCount, *rewritten) &&
           (now.recCount > m.recCount || !rewritten->empty());
}

}  // namespace

bool OnlyAppendedSince(const LogAppendMark& m)
{
    return MarkHolds(m, nullptr);
}

bool OnlyWrittenSince(const LogAppendMark& m, std::vector<long>& rewritten)
{
    rewritten.clear();
    if (MarkHolds(m, &rewritten))
        return true;
    rewritten.clear();
    return false;
}

bool NoteLogContent(const wxString& folder, const std::string& note)
{
    if (Kept.folder != CutFolder(folder) || !Kept.opened || (LogTable && LogTable != Kept.opened))
        return false;
    Kept.ForgetContent();
    if (note.size() > kContentNoteMax)
        return false;
    if (note.empty())
        return true;
    Kept.SetContent(note, Kept.opened);
    return true;
}

std::string LogContentNote(const wxString& folder)
{
    if (Kept.folder != CutFolder(folder) || (LogTable && LogTable != Kept.opened))
        return std::string();
    return ContentHolds(Kept, Kept.opened) ? Kept.content : std::string();
}

namespace {

void OpenLog(wxString folder)
{
    folder = CutFolder(folder);
    if (folder.empty()) {
        CloseLogDB();
        BindLog();
        return;
    }
    RetryPutBacks(folder);
    if (LogDbFolder == folder && LogDbAccepted && Kept.folder == folder) {
        if (LogTable)
            return;
        if (Kept.log) {
            if (!d4changedOnDisk(Kept.log)) {
                LogTable = Kept.log;
                Kept.log = nullptr;
                BindLog();
                d4tagSelect(LogTable, nullptr);
                d4top(LogTable);
                return;
            }
            // Another program wrote the log meanwhile: the folder is opened
            // as at the first time.
            LogDbAccepted = false;
            Away = LogAway();
            Away.folder = folder;
        }
    }
    // The handles kept belong to another folder (whose clean close this is),
    // or are not to be used any more.
    if (Kept.folder != folder || !(LogDbFolder == folder && LogDbAccepted))
        ReleaseKept(Kept.folder != folder);
    // A log that changed under this run is opened afresh only once it can be
    // written: it stays closed (each use looks again) and the operator knows
    // why.
    if (Away.folder != folder) {
        WithdrawAwayNotice();
        Away = LogAway();
    } else if (!LogUsableAgain(folder)) {
        BindLog();
        return;
    }
    const std::string base = LogBase(folder);
    // A change of log, index and mirror together (an import) that was cut off
    // is put back before anything else looks at the files.
    if (LogDbFolder != folder || !LogDbAccepted)
        PutBackInterruptedChange(folder);

    if (FindFile(base + ".DBF").empty()) {
        // An interrupted pack or upgrade leaves the log in its work file.
        RemoveLeftovers(folder);
        if (!RestoreWorkFile(folder, "/ToPack.dbf") && !RestoreWorkFile(folder, "/TEMP.DBF")) {
            OpenWithoutLog(folder, std::string(), std::string());
            return;
        }
        LogDbAccepted = false;
    }

    if (LogDbFolder == folder && LogDbAccepted) {
        if (LogTable)
            return;
        LogTable = OpenLogTold(folder, base);
        if (!LogTable) {
            // Told why; the next use looks again and opens the log as at
            // the first time once it can be read.
            LogDbAccepted = false;
            BindLog();
            return;
        }
        BindFreshLog(folder);
        return;
    }

    // The first open of the folder in this run: repairs, the revision probe,
    // the pack test, and log and mirror brought in step.
    FirstOpened = folder;
    LogDbFolder = folder;
    LogDbAccepted = false;
    IndexLagTold = false;
    CloseLogDB();
    // What a failed sync left is put right by this open, as at a start.
    SyncFailedFolders.Remove(folder);
    MirrorSyncFailedFolders.Remove(folder);
    MirrorBehindFolders.Remove(folder);
    MirrorCatchUpFailed.Remove(folder);
    RemoveLeftovers(folder);
    if (!RestoreWorkFile(folder, "/ToPack.dbf"))
        RestoreWorkFile(folder, "/TEMP.DBF");
    const std::string logFile = FindFile(base + ".DBF");
    std::string damage;
    if (logFile.empty() || dbf4state(logFile, &damage) == dbf4damaged) {
        // A log that is no table at all (cut short inside its header, empty):
        // kept aside, and rebuilt as a missing one.
        std::string kept;
        if (!logFile.empty()) {
            kept = KeepAside(logFile, false);
            if (kept.empty()) {
                ReportStoreError(wxString::Format(
                    "The contest log\n%s\nis damaged (%s) and cannot be moved aside to rebuild it.\n\n"
                    "It is left as it is.",
                    Wx(logFile), Wx(damage)));
                BindLog();
                return;
            }
            RemoveFile(base + ".MDX");
        }
        OpenWithoutLog(folder, kept, damage);
        return;
    }
    int width = 0;
    bool inUse = false;
    std::string unreadable;
    const char revision = ProbeRevision(base, &width, &inUse, &unreadable);
    if (inUse) {
        // Another copy has the log open: it is not this copy's to open now.
        // Said once while it stays so: the refreshes that look again (at
        // every key typed) say nothing more, where a box each time would
        // take the keys; a save says it again (TellNextLogInUse).
        if (!InUseTold.Has(folder))
            ReportStoreError(FolderInUseMessage(folder, FolderInUseWhere::InConfiguration));
        InUseTold.Add(folder);
        BindLog();
        return;
    }
    InUseTold.Remove(folder);
    if (!unreadable.empty()) {
        // A log that cannot be read says nothing of its revision: it is left
        // as it is, closed, and each use looks again.
        TellLogAway(folder, Wx(logFile), FailureReason(unreadable), true);
        BindLog();
        return;
    }
    bool upgraded = true;
    if (revision == 'I')
        upgraded = ConvertRevI(folder);
    else if (revision == 'J')
        upgraded = ConvertRevJ(folder);
    else if (revision != 'K') {
        ShowMessage("Unknown database revision! Aborting!", "Tesk Error!!", wxOK | wxICON_ERROR);
        BindLog();
        return;
    }
    if (!upgraded) {
        BindLog();
        return;
    }
    // The log itself is sound; an index it lacks, or one that cannot be used
    // as it stands, is rebuilt from it. When that fails too (a full disk) the
    // log is not used with a faulty index or none: it stays closed, and each
    // later use of it tries again.
    const wxString packFor = NeedsPack(folder, revision == 'K' ? width : 0);
    if (!packFor.empty() && !PackBeforeUse(folder, packFor, false)) {
        BindLog();
        return;
    }
    DATA4* checked = nullptr;
    bool writeFailed = false;
    const wxString fault = IndexFault(folder, &checked, &writeFailed);
    if (!fault.empty() && !PackBeforeUse(folder, fault, true, writeFailed)) {
        BindLog();
        return;
    }
    DbContext.autoOpen = 1;
    DbContext.errFieldName = 1;
    LogTable = checked ? checked : OpenLogTold(folder, base);
    LogDbAccepted = LogTable != nullptr;
    if (LogTable) {
        LogBackFromAway(folder);
        // The clean close that stamped the index found the mirror as it
        // stands now in step with the log: nothing to bring back.
        const std::string note = d4stampNote(LogTable);
        const std::string mirrorNote = note.substr(0, kMirrorNoteBytes);
        const bool inStep = d4indexTrusted(LogTable) && mirrorNote.size() == kMirrorNoteBytes &&
                            mirrorNote == dbf4identity(FindFile(BackupBase(folder) + ".DBF"));
        if (inStep) {
            Kept.inStepMirror = mirrorNote;
            Kept.logAtOpen = dbf4identity(d4fileName(LogTable));
        }
        // What the log held at that close holds while nothing changes it.
        Kept.ForgetContent();
        if (d4indexTrusted(LogTable) && note.size() > kMirrorNoteBytes)
            Kept.SetContent(note.substr(kMirrorNoteBytes), LogTable);
        const std::vector<BackupOnlyContact> only =
            inStep ? std::vector<BackupOnlyContact>() : ReconcileLogAndBackup(folder);
        // Contacts that a cut of the log's damaged end took out of it entirely
        // go back without a question; the operator decides on the others (a
        // Recall or a deletion stopped half-way leaves them deleted in the log).
        const bool cut = TakeLogCut(FsPath(folder));
        std::vector<BackupOnlyContact> back, asked;
        for (const BackupOnlyContact& c : only)
            (cut && c.logRecNo == 0 ? back : asked).push_back(c);
        PutBackAnswer answer = PutBackAnswer::PutBack;
        if (!asked.empty() && PutBackContactsHook) {
            // The question may run an event loop whose handlers open the log
            // themselves: it is asked with the log closed, so such an open
            // finds it closed and binds it as usual.
            CloseLogDB();
            BindLog();
            answer = PutBackContactsHook(asked);
            if (!LogTable)
                LogTable = TakeKeptLog(folder);
            if (!LogTable)
                LogTable = d4open(&DbContext, base.c_str());
        }
        if (answer == PutBackAnswer::PutBack) {
            back.insert(back.end(), asked.begin(), asked.end());
            std::sort(back.begin(), back.end(), [](const BackupOnlyContact& a, const BackupOnlyContact& b) {
                return a.mirrorRecNo < b.mirrorRecNo;
            });
        }
        // Only an answered No throws anything away; Later leaves both files.
        if (LogTable && answer == PutBackAnswer::ThrowAway)
            DropBackupContacts(folder, asked);
        if (LogTable && !back.empty() && PutBackContacts(folder, back) && ContestIndex > 0 && RescoreLogHook &&
            IsCurrentContestFolder(folder)) {
            BindLog();
            RescoreAfterRepair(folder, wxString::Format("The contacts of the backup log are put back into the "
                                                        "contest log\n%s%s.DBF\nand are on the disk",
                                                        folder, LogBaseName));
        }
    }
    BindLog();
    if (LogTable) {
        Kept.folder = folder;
        Kept.opened = LogTable;
        d4tagSelect(LogTable, nullptr);
        d4top(LogTable);
    }
}

}  // namespace

void OpenLogDB(wxString folder, wxString label)
{
    (void)label;
    FirstOpened.clear();
    OpenLog(folder);
    if (FirstOpened.empty() && LogTable && CutFolder(folder) == LogDbFolder)
        CatchUpMirrorAtUse(LogDbFolder);
    // A re-sequence of the sent numbers that an earlier run did not finish
    // is finished by the first open of its folder, whatever road opened it,
    // once its repairs have brought log and mirror in step.
    if (!FirstOpened.empty() && LogTable) {
        const wxString opened = FirstOpened;
        FirstOpened.clear();
        FinishInterruptedReSequence(opened);
        // Contacts logged while a table their scores need could not be had
        // (a country table a full temporary folder refused) are scored at
        // the first open that has it.
        if (LogTable && ContestIndex > 0 && RescoreLogHook && RescoreAtOpenLogHook &&
            IsCurrentContestFolder(opened) && RescoreAtOpenLogHook(ContestIndex)) {
            // Thousands of contacts take seconds: the operator sees why the
            // contest is not ready yet (keys typed meanwhile wait for it).
            const reftable::BusyNotice busy("Scoring the contacts of the contest log, please wait...");
            RescoreAfterRepair(opened, wxString::Format("The contacts of the contest log\n%s%s.DBF\nlogged "
                                                        "without their countries are scored with them now",
                                                        opened, LogBaseName));
        }
        if (LogTable) {
            d4tagSelect(LogTable, nullptr);
            d4top(LogTable);
        }
    }
}

namespace {

// Away's file and reason while the log of the folder is away for reading
// (or for writing), "" otherwise.
wxString AwayFor(const wxString& folder, bool reading)
{
    if (Away.reason.empty() || Away.folder != CutFolder(folder) || Away.reading != reading)
        return wxString();
    return Away.file.AfterLast('/') + ": " + Away.reason;
}

}  // namespace

LogRefusal LogRefusalOf(const wxString& folder)
{
    if (Away.reason.empty() || Away.folder != CutFolder(folder))
        return LogRefusal();
    return LogRefusal{Away.file, Away.reason, Away.reading};
}

RefusalToldByStep::RefusalToldByStep() : outer_(StepTellsRefusal)
{
    StepTellsRefusal = true;
}

RefusalToldByStep::~RefusalToldByStep()
{
    StepTellsRefusal = outer_;
}

wxString LogWriteRefusal(const wxString& folder)
{
    return AwayFor(folder, false);
}

wxString LogReadFailure(const wxString& folder)
{
    return AwayFor(folder, true);
}

wxString LogIndexFailure(const wxString& folder)
{
    const IndexBuildFailure& told = IndexBuildFailureTold();
    if (told.folder.empty() || told.folder != CutFolder(folder) || LogTable)
        return wxString();
    return told.reason.empty() ? wxString("the index cannot be rebuilt") : told.reason;
}

bool CreateLogDB(wxString folder)
{
    folder = CutFolder(folder);
    ReleaseKept(false);
    CloseLogDB();
    const std::string base = LogBase(folder);
    RemoveFile(base + ".DBF");
    RemoveFile(base + ".MDX");
    LogTable = d4create(&DbContext, base.c_str(), LogFieldInfo, LogTagInfo);
    return LogTable != nullptr;
}

// ---- The backup mirror ----------------------------------------------------------

namespace {

void ReportBackupFailure(const wxString& folder, const wxString& why)
{
    NoteForEntry("ERR: the backup log cannot be written: " + wxString(BackupBaseName).AfterLast('/') + ".DBF: " + why);
    ReportStoreError(wxString::Format(
        "The backup log\n%s%s.DBF\ncannot be written:\n%s.\n\nThe contest log itself is kept; "
        "the backup log is rebuilt from it when this is put right.",
        folder, BackupBaseName, why),
        NoticeCause(NoticeAbout::BackupLogWrite, folder));
}

// A field of the mirror's current record without trailing blanks; empty when
// the mirror has no such field.
wxString MirrorText(DATA4* mirror, const char* name)
{
    return d4fieldNumber(mirror, name) > 0 ? reftable::FieldTrim(Field4(d4field(mirror, name)))
                                           : wxString();
}

// Walks the mirror from its end for the live record with that Seq; positions
// on it and returns true when found. With a key, a record with that Seq that
// also holds the key's call, date and time is taken before the last one with
// the Seq, so a Seq held twice finds the contact's own copy.
bool FindBackupSeq(DATA4* mirror, long seq, const MirrorKey* key = nullptr)
{
    FIELD4* seqField = d4fieldNumber(mirror, "Seq") > 0 ? d4field(mirror, "Seq") : nullptr;
    if (!seqField)
        return false;
    long last = 0;
    for (int rc = d4bottom(mirror); rc == r4success && !d4bof(mirror) && !d4eof(mirror);
         rc = d4skip(mirror, -1)) {
        if (!d4deleted(mirror) && f4long(seqField) == seq) {
            if (!key || (MirrorText(mirror, "callSign") == key->callSign &&
                         MirrorText(mirror, "zDate") == key->zDate &&
                         MirrorText(mirror, "zTime") == key->zTime))
                return true;
            if (last == 0)
                last = d4recNo(mirror);
        }
        if (d4recNo(mirror) <= 1)
            break;
    }
    return last > 0 && d4go(mirror, last) == r4success;
}

// The mirror's revision check: true when its first field is "K".
bool IsCurrentMirror(DATA4* mirror)
{
    return mirror && d4fieldNumber(mirror, "K") == 1;
}

// Why the system will not open a file for writing ("" when it will).
wxString OpenForWritingRefusal(const std::string& path)
{
    bool writable = false;
    int why = 0;
    const int fd = dbase::io::openExisting(path, &writable, &why);
    if (fd < 0)
        why = errno;
    else
        ::close(fd);
    return fd >= 0 && writable ? wxString() : Wx(std::strerror(why));
}

// Opens the mirror without its index; null when there is none, or when it
// is no table at all (then *damaged, and nothing was reported), or when it
// cannot be opened. With `unopened`, a mirror that cannot be opened, or
// only for reading (it is then opened so), has *unopened say why it cannot
// be written, and the table library says nothing: the caller tells the
// operator.
DATA4* OpenBackup(const wxString& folder, bool* damaged, wxString* unopened = nullptr)
{
    ReleaseKeptMirror();   // one handle on the mirror at a time
    const std::string file = FindFile(BackupBase(folder) + ".DBF");
    *damaged = !file.empty() && dbf4state(file) == dbf4damaged;
    if (unopened)
        unopened->clear();
    if (file.empty() || *damaged)
        return nullptr;
    ContextSettings settings;
    if (unopened)
        settings.quiet();
    DATA4* mirror = d4open(&DbContext, BackupBase(folder).c_str());
    if (unopened && (!mirror || !d4writable(mirror))) {
        *unopened = OpenForWritingRefusal(file);
        if (unopened->empty())
            *unopened = mirror ? wxString("it is open read-only") : FailureReason(DbContext.errorText);
        if (unopened->empty())
            *unopened = "it cannot be opened";
    }
    return mirror;
}

// The mirror for a backup to write: the kept one when nobody else changed
// it, else opened now (and kept when it is the current revision's mirror of
// the folder in use). Null when there is none (*missing), it is no table
// (*damaged), or it cannot be opened for writing (*unopened says why: the
// mirror is then neither of an older revision nor damaged, and is left as
// it is).
DATA4* UseBackup(const wxString& folder, bool* damaged, bool* missing, wxString* unopened)
{
    *damaged = *missing = false;
    unopened->clear();
    if (Kept.mirror && Kept.folder == folder) {
        if (!d4changedOnDisk(Kept.mirror))
            return Kept.mirror;
        ReleaseKeptMirror();
    }
    if (FindFile(BackupBase(folder) + ".DBF").empty()) {
        *missing = true;
        return nullptr;
    }
    DATA4* mirror = OpenBackup(folder, damaged, unopened);
    if (!unopened->empty()) {
        if (mirror)
            d4close(mirror);
        return nullptr;
    }
    if (mirror && Kept.folder == folder && IsCurrentMirror(mirror))
        Kept.mirror = mirror;
    return mirror;
}

// What a backup's write of one mirror record came to.
struct MirrorWrite {
    bool done = true;     // written, and synced where saves are durable
    bool inFile = false;  // not done, but the file holds the record: its sync failed
    bool unmade = false;  // not done: there was no mirror, and it cannot be made
    bool unopened = false;  // not done: the mirror cannot be opened for writing
    wxString why;         // the system's reason when not done
};

// The mirror that cannot be opened for writing, as told last (its path and
// the reason): the saves that meet it again say so on the entry's error
// line, without another message, until a write of the mirror holds.
wxString MirrorUnopenedTold;

// True when record recNo of the table holds `image`, read through a handle
// of its own without the index.
bool TableHolds(const std::string& base, long recNo, const std::vector<char>& image)
{
    ContextSettings settings;
    settings.off();
    settings.quiet();
    DATA4* d = d4open(&DbContext, base.c_str());
    if (!d)
        return false;
    const bool holds = d4go(d, recNo) == r4success && size_t(d4recWidth(d)) == image.size() &&
                       std::equal(image.begin(), image.end(), d4record(d));
    d4close(d);
    return holds;
}

// The end of a backup's use of the mirror, with the table library quiet
// (the caller tells the operator): its changes written, the kept one kept
// (given up when they could not be written), any other closed. `written`:
// the record's write or append was taken; recNo and image: the mirror
// record as the backup left it, read back when the end fails, so that a
// record the file holds whose sync failed is told apart from one it lacks.
// A mirror so failed is not noted in step with the log at the clean close.
MirrorWrite DoneWithBackup(const wxString& folder, DATA4* mirror, bool written, long recNo,
                           const std::vector<char>& image)
{
    std::string failure = written ? std::string() : DbContext.errorText;
    bool ended;
    if (mirror && mirror == Kept.mirror) {
        ended = Written(d4flush(mirror));
        if (!ended) {
            if (failure.empty())
                failure = DbContext.errorText;
            Kept.mirror = nullptr;
            d4close(mirror);
        }
    } else {
        ended = mirror && Written(d4close(mirror));
        if (!ended && failure.empty())
            failure = DbContext.errorText;
    }
    MirrorWrite w;
    if (written && ended)
        return w;
    w.done = false;
    w.why = FailureReason(failure);
    if (w.why.empty())
        w.why = "the file cannot be written";
    w.inFile = written && recNo > 0 && TableHolds(BackupBase(folder), recNo, image);
    MirrorSyncFailedFolders.Add(folder);
    return w;
}

// Within a MirrorFailureToldOnce: how many live, and whether a step's box
// was shown.
int MirrorPassDepth = 0;
bool MirrorPassTold = false;

// The one box of a step the log took, its own write synced, when what
// followed it failed: the log's later sync (of a rescoring pass's rewrites,
// `logFailed` the reason), the mirror's write or sync, or both. `stored`
// says what is stored ("The contact is saved"); `deletion`: the step let
// a contact go. Nothing when both held.
void TellStoredStep(const wxString& folder, const wxString& stored, bool deletion, const wxString& logFailed,
                    const MirrorWrite& mirror)
{
    if (logFailed.empty() && mirror.done) {
        // The backup log takes the contacts again: a notice that it could
        // not no longer holds.
        MirrorUnopenedTold.clear();
        WithdrawNotice(NoticeCause(NoticeAbout::BackupLogWrite, folder));
        return;
    }
    // A mirror whose file took the record, and only its sync failed, holds
    // the log: the next start compares them.
    if (!mirror.done && !mirror.inFile)
        MirrorBehindFolders.Add(folder);
    if (MirrorPassDepth > 0) {
        if (MirrorPassTold)
            return;
        MirrorPassTold = true;
    }
    const wxString log = folder + LogBaseName + ".DBF", backup = folder + BackupBaseName + ".DBF";
    wxString text = stored + " in the contest log\n" + log + "\n";
    if (!logFailed.empty()) {
        text += "but what was written to it after that (the scores of the log's contacts) cannot be put on the "
                "disk (" + logFailed + ")";
        if (!mirror.done)
            text += mirror.inFile ? ", and the backup log\n" + backup + "\ncannot be put on the disk either (" +
                                        mirror.why + ")"
                                  : ", and the backup log\n" + backup + "\ncannot take it (" + mirror.why + ")";
    } else if (mirror.unmade) {
        text += "but the backup log\n" + backup + "\ncannot be made from the contest log (" + mirror.why + ")";
    } else if (mirror.unopened) {
        text += "but the backup log\n" + backup + "\ncannot be opened (" + mirror.why + ")";
    } else if (mirror.inFile) {
        text += "and written to the backup log\n" + backup + "\nbut the backup log cannot be put on the disk (" +
                mirror.why + ")";
    } else {
        text += "but the backup log\n" + backup + "\ncannot take it (" + mirror.why + ")";
    }
    text += ".\n\n";
    {
        const wxString done = deletion ? "ERR: deletion stored; " : "ERR: QSO saved; ";
        const wxString logFile = wxString(LogBaseName).AfterLast('/') + ".DBF";
        const wxString backupFile = wxString(BackupBaseName).AfterLast('/') + ".DBF";
        if (!logFailed.empty())
            NoteForEntry(done + logFile + " not all on the disk: " + logFailed);
        else if (mirror.unmade)
            NoteForEntry(done + backupFile + " cannot be made: " + mirror.why);
        else if (mirror.unopened)
            NoteForEntry(done + backupFile + " cannot be opened: " + mirror.why);
        else
            NoteForEntry(done + backupFile + " cannot take it: " + mirror.why);
    }
    if (logFailed.empty() && mirror.unopened) {
        // Told once while it lasts: each contact meets it again.
        if (MirrorUnopenedTold == backup + "\n" + mirror.why)
            return;
        MirrorUnopenedTold = backup + "\n" + mirror.why;
    }
    if (!logFailed.empty())
        text += "The log is brought in step with its backup log and its index rebuilt the next time the contest "
                "is opened.";
    else if (mirror.unmade)
        text += "Making the backup log is tried again at the next save and the next time the contest is opened.";
    else if (deletion && !mirror.inFile)
        text += "The backup log still holds the contact: when the contest is next opened and asks whether to put "
                "it back into the contest log, answer No.";
    else if (mirror.inFile)
        text += "The backup log is brought in step with the contest log the next time the contest is opened.";
    else
        text += "The backup log takes what it lacks of the contest log at the next save that reaches it, or "
                "the next time the contest is opened.";
    // A failure of the backup log alone is the backup log's cause; one of
    // the log's own later writes is told as its own.
    ReportStoreError(text, logFailed.empty() ? NoticeCause(NoticeAbout::BackupLogWrite, folder) : wxString());
}

// A step the log took whose mirror cannot be opened for writing: told in
// the step's one message, the mirror left as it is. Always false.
bool TellMirrorUnopened(const wxString& folder, const wxString& stored, bool deletion, const wxString& logFailed,
                        const wxString& why)
{
    MirrorWrite w;
    w.done = false;
    w.unopened = true;
    w.why = why;
    MirrorSyncFailedFolders.Add(folder);
    TellStoredStep(folder, stored, deletion, logFailed, w);
    return false;
}

// Closes a mirror a backup could not use.
void DropBackup(DATA4* mirror)
{
    if (mirror && mirror == Kept.mirror)
        ReleaseKeptMirror();
    else if (mirror)
        d4close(mirror);
}

// The log opened again to copy it (the kept handle when there is one).
DATA4* ReopenLogToCopy(const wxString& folder)
{
    DATA4* d = TakeKeptLog(folder);
    return d ? d : d4open(&DbContext, LogBase(folder).c_str());
}

// The mirror of the current revision, opened without its index; null when
// there is none, or it is of another revision or damaged.
DATA4* OpenCurrentBackup(const wxString& folder)
{
    bool damaged = false;
    DATA4* mirror = OpenBackup(folder, &damaged);
    if (mirror && !IsCurrentMirror(mirror)) {
        d4close(mirror);
        return nullptr;
    }
    return mirror;
}

// Replaces a mirror of another revision by a copy of the log: the log is opened
// again without its index (the settings are off) and copied. A mirror that is
// no table at all is kept aside instead of removed.
bool ReplaceBackup(const wxString& folder, bool damaged)
{
    const std::string file = FindFile(BackupBase(folder) + ".DBF");
    if (damaged && !file.empty()) {
        const std::string kept = KeepAside(file, false);
        if (kept.empty()) {
            ReportBackupFailure(folder, "it is damaged and cannot be moved aside to rebuild it");
            return false;
        }
        ReportStoreNotice(wxString::Format(
            "The backup log\n%s\nis damaged and cannot be read. It is kept as\n%s\nand a new "
            "backup log is made from the contest log.",
            Wx(file), Wx(kept)));
    } else if (!RemoveFile(BackupBase(folder) + ".DBF")) {
        ReportBackupFailure(folder, "the backup log of an older revision cannot be removed");
        return false;
    }
    LogTable = ReopenLogToCopy(folder);
    if (!LogTable) {
        ReportBackupFailure(folder, "the contest log cannot be opened to copy it");
        return false;
    }
    return CopyLogToBackup(folder);
}

}  // namespace

namespace {

// After a change reached the log and the mirror: when the log's index could
// not take it, the operator is told so once in this use of the folder (the
// table layer says nothing itself), in words that say what is true.
void TellIndexLag(const wxString& folder, const wxString& what)
{
    if (IndexLagTold || Kept.folder != folder)
        return;
    DATA4* log = Kept.log ? Kept.log : Kept.opened;
    const std::string why = log ? d4indexLag(log) : std::string();
    if (why.empty())
        return;
    IndexLagTold = true;
    NoteForEntry(what + " is saved; the log's index cannot be written: " + wxString(LogBaseName).AfterLast('/') +
                 ".MDX: " + Wx(why));
    ReportStoreNotice(wxString::Format(
        "%s is in the contest log\n%s%s.DBF\nand in the backup log, but the log's index cannot be written "
        "(%s).\n\nThe contest goes on; the index is rebuilt from the log the next time the contest is opened.",
        what, folder, LogBaseName, Wx(why)));
}

bool WriteBackupRecord(wxString folder, long seq, const MirrorKey* key, const wxString& what);
bool WriteBackupDeletion(wxString folder, long seq, const MirrorKey* key);

// Closes the log after a step whose own write reached it, before the mirror
// follows, with the table library quiet; startWriteBack as for CloseLogDB.
// A failure of the close comes from what followed the step (a rescoring
// pass's rewrites): the log is marked for the next start, and the system's
// reason returned ("" when the close held).
wxString CloseLogAfterStep(const wxString& folder, bool startWriteBack)
{
    ContextSettings quiet;
    quiet.quiet();
    if (CloseLog(startWriteBack))
        return wxString();
    MarkLogSyncFailed(folder);
    const wxString why = FailureReason(DbContext.errorText);
    return why.empty() ? wxString("the log cannot be written") : why;
}

}  // namespace

MirrorFailureToldOnce::MirrorFailureToldOnce()
{
    if (MirrorPassDepth++ == 0)
        MirrorPassTold = false;
}

MirrorFailureToldOnce::~MirrorFailureToldOnce()
{
    if (--MirrorPassDepth == 0)
        MirrorPassTold = false;
}

bool BackupLogRecord(wxString folder, long seq, const MirrorKey* key, const wxString& what)
{
    folder = CutFolder(folder);
    if (!WriteBackupRecord(folder, seq, key, what))
        return false;
    TellIndexLag(folder, what);
    return true;
}

bool DeleteBackupRecord(wxString folder, long seq, const MirrorKey* key)
{
    folder = CutFolder(folder);
    if (!WriteBackupDeletion(folder, seq, key))
        return false;
    TellIndexLag(folder, "The deletion");
    return true;
}

void TellIndexLagOnce(wxString folder, const wxString& what)
{
    TellIndexLag(CutFolder(folder), what);
}

namespace {

// Within a MirrorWriteFollows: how many live.
int MirrorFollowToldDepth = 0;

// The mirror's failure to take what a pass or a catching up gave it, told
// under the backup log's cause; the same refusal of an open, told already
// for the folder, is not told again.
void TellMirrorBehind(const wxString& folder, const wxString& what, const MirrorWrite& w)
{
    const wxString backup = folder + BackupBaseName + ".DBF";
    if (w.unopened) {
        if (MirrorUnopenedTold == backup + "\n" + w.why)
            return;
        MirrorUnopenedTold = backup + "\n" + w.why;
    }
    if (MirrorPassDepth > 0) {
        if (MirrorPassTold)
            return;
        MirrorPassTold = true;
    }
    ReportStoreError(wxString::Format("The backup log\n%s\ncannot take %s (%s).\n\nThe contest log holds them; "
                                      "the backup log takes them at the next save that reaches it, or the next "
                                      "time the contest is opened.",
                                      backup, what, w.why),
                     NoticeCause(NoticeAbout::BackupLogWrite, folder));
}

// The mirror of the folder, for what the open log holds; its write, told
// as `what` when it fails (unless a MirrorWriteFollows lives). A folder
// without a mirror of the current revision has nothing written: the next
// save or first open makes it. The open log keeps its tag and record.
bool MirrorTakesOpenLog(const wxString& folder, const wxString& what)
{
    ContextSettings settings;
    settings.off();
    bool damaged = false, missing = false;
    wxString unopened;
    DATA4* mirror = UseBackup(folder, &damaged, &missing, &unopened);
    MirrorWrite w;
    if (!unopened.empty()) {
        w.done = false;
        w.unopened = true;
        w.why = unopened;
        MirrorSyncFailedFolders.Add(folder);
    } else if (!mirror || !IsCurrentMirror(mirror)) {
        DropBackup(mirror);
        return true;
    } else {
        ContextSettings quiet;
        quiet.quiet();
        TAG4* tag = d4tagSelected(LogTable);
        const long at = d4recNo(LogTable);
        size_t written = 0;
        const bool ok = MirrorTakesLog(LogTable, mirror, &written);
        if (ok && written == 0) {
            // It holds the log already: nothing to write or sync.
            if (mirror != Kept.mirror)
                d4close(mirror);
        } else {
            w = DoneWithBackup(folder, mirror, ok, 0, std::vector<char>());
        }
        d4tagSelect(LogTable, tag);
        if (at >= 1 && at <= d4recCount(LogTable))
            d4go(LogTable, at);
        else
            d4top(LogTable);
    }
    if (w.done) {
        if (MirrorBehindFolders.Has(folder)) {
            MirrorCaughtUp(folder);
            MirrorUnopenedTold.clear();
            WithdrawNotice(NoticeCause(NoticeAbout::BackupLogWrite, folder));
        }
        return true;
    }
    MirrorBehindFolders.Add(folder);
    if (MirrorFollowToldDepth == 0)
        TellMirrorBehind(folder, what, w);
    return false;
}

// A use of the folder's open log while its mirror is behind: once the
// system opens the mirror for writing again, it takes what it lacks, and
// the notice of its failure goes. A catching up that fails is told once;
// the uses after it leave the mirror to the next save.
void CatchUpMirrorAtUse(const wxString& folder)
{
    // A pass that writes many contacts to the mirror meets it with each.
    if (!LogTable || !MirrorBehindFolders.Has(folder) || MirrorCatchUpFailed.Has(folder) || MirrorPassDepth > 0)
        return;
    const std::string file = FindFile(BackupBase(folder) + ".DBF");
    if (file.empty() || !OpenForWritingRefusal(file).empty())
        return;
    if (!MirrorTakesOpenLog(folder, "the contacts of the contest log that it lacks"))
        MirrorCatchUpFailed.Add(folder);
}

}  // namespace

bool MirrorTakesRewrites(const LogAppendMark& mark)
{
    if (!LogTable || !mark.known || mark.folder.empty())
        return true;
    std::vector<long> rewritten;
    // Nothing written since the mark: the mirror holds what it held.
    if (OnlyWrittenSince(mark, rewritten) && rewritten.empty() && d4recCount(LogTable) == mark.recCount)
        return true;
    return MirrorTakesOpenLog(CutFolder(mark.folder), "the scores worked out again for the contacts of the "
                                                      "contest log");
}

MirrorWriteFollows::MirrorWriteFollows()
{
    ++MirrorFollowToldDepth;
}

MirrorWriteFollows::~MirrorWriteFollows()
{
    --MirrorFollowToldDepth;
}

namespace {

wxString BuildBackup(const wxString& folder);

// A step reached the mirror of a folder whose mirror an earlier failure
// left behind the log: the mirror takes what it lacks of the log (the
// handle the step's close kept), before the caller's flush writes it all.
// True when nothing was to be taken or all of it was; *caughtUp when the
// mirror now holds the log (false too when the log's handle was not at
// hand: the next use brings it in step).
bool TakeWhatTheMirrorLacks(const wxString& folder, DATA4* mirror, bool* caughtUp)
{
    *caughtUp = false;
    if (!MirrorBehindFolders.Has(folder))
        return true;
    DATA4* log = Kept.folder == folder ? Kept.log : nullptr;
    if (!log || !IsCurrentMirror(mirror))
        return true;
    if (!MirrorTakesLog(log, mirror))
        return false;
    *caughtUp = true;
    return true;
}

// After a step's mirror write held: a mirror caught up holds the log again.
void MirrorCaughtUp(const wxString& folder)
{
    MirrorBehindFolders.Remove(folder);
    MirrorCatchUpFailed.Remove(folder);
}

// A step the open log took, in a folder without a mirror: the mirror is made
// from the log, the log closed, and a mirror that cannot be made told in the
// step's one box (`stored` says what is stored; logFailed: a close of the
// log that failed already). False when the mirror is not made.
bool MakeMissingBackup(const wxString& folder, const wxString& stored, bool deletion,
                       wxString logFailed = wxString())
{
    MirrorWrite w;
    w.why = BuildBackup(folder);
    const wxString closeFailed = CloseLogAfterStep(folder, true);
    if (logFailed.empty())
        logFailed = closeFailed;
    if (!w.why.empty()) {
        w.done = false;
        w.unmade = true;
        MirrorSyncFailedFolders.Add(folder);
    }
    TellStoredStep(folder, stored, deletion, logFailed, w);
    return w.done;
}

bool WriteBackupRecord(wxString folder, long seq, const MirrorKey* key, const wxString& what)
{
    ContextSettings settings;
    settings.off();
    if (!LogTable) {
        ReportBackupFailure(folder, "the contest log is not open");
        return false;
    }
    bool damaged = false, missing = false;
    wxString unopened;
    DATA4* mirror = UseBackup(folder, &damaged, &missing, &unopened);
    if (missing)
        return MakeMissingBackup(folder, what + " is saved", false);

    const int logWidth = d4recWidth(LogTable);
    std::vector<char> image(d4record(LogTable), d4record(LogTable) + logWidth);
    // The log's changes reach it (and, with durable saves, the disk) before
    // the mirror is written, but for a rescoring pass's rewrites left
    // unwaited: those are sent to the disk after the mirror's sync.
    // Every caller wrote the record itself first (its flush succeeded): a
    // close that fails now failed on what followed it (a rescoring pass's
    // rewrites). The contact is stored, so the mirror takes it all the same;
    // the log, which the disk may hold short of those rewrites, gets no
    // clean mark in this run.
    const wxString logFailed = CloseLogAfterStep(folder, false);
    const wxString stored = what + " is saved";
    if (!unopened.empty())
        return TellMirrorUnopened(folder, stored, false, logFailed, unopened);
    if (!IsCurrentMirror(mirror)) {
        DropBackup(mirror);
        TellStoredStep(folder, stored, false, logFailed, MirrorWrite());
        return ReplaceBackup(folder, damaged);
    }
    MirrorWrite w;
    {
        // A failure is told once, below, in the store's words.
        ContextSettings quiet;
        quiet.quiet();
        const int width = std::min(logWidth, d4recWidth(mirror));
        bool ok;
        if (seq >= 0 && FindBackupSeq(mirror, seq, key)) {
            std::memcpy(d4record(mirror), image.data(), size_t(width));
            d4changed(mirror, 1);
            ok = true;
        } else {
            ok = d4appendStart(mirror) == r4success;
            if (ok) {
                d4blank(mirror);
                std::memcpy(d4record(mirror), image.data(), size_t(width));
                ok = d4append(mirror) == r4success;
            }
        }
        long recNo = ok ? d4recNo(mirror) : 0;
        const std::vector<char> written(d4record(mirror), d4record(mirror) + d4recWidth(mirror));
        bool caughtUp = false;
        if (ok && !TakeWhatTheMirrorLacks(folder, mirror, &caughtUp)) {
            ok = false;
            recNo = 0;   // told as a mirror that cannot take it
        }
        w = DoneWithBackup(folder, mirror, ok, recNo, written);
        if (w.done && caughtUp)
            MirrorCaughtUp(folder);
    }
    if (Kept.log)
        d4startWriteBack(Kept.log);
    TellStoredStep(folder, stored, false, logFailed, w);
    // A record the mirror's file took whose sync failed is left to the next
    // start to check: the step itself is stored.
    return w.done || w.inFile;
}

bool WriteBackupDeletion(wxString folder, long seq, const MirrorKey* key)
{
    ContextSettings settings;
    settings.off();
    // The caller wrote the deletion itself first (its flush succeeded): a
    // close that fails now failed on what followed it (a rescoring pass's
    // rewrites). The deletion is stored, so the mirror lets the contact go
    // all the same; the log, which the disk may hold short of those
    // rewrites, gets no clean mark in this run.
    const wxString logFailed = CloseLogAfterStep(folder, true);
    const wxString stored = "The deletion is stored";
    bool damaged = false, missing = false;
    wxString unopened;
    DATA4* mirror = UseBackup(folder, &damaged, &missing, &unopened);
    if (!unopened.empty())
        return TellMirrorUnopened(folder, stored, true, logFailed, unopened);
    if (!missing) {
        if (IsCurrentMirror(mirror)) {
            MirrorWrite w;
            {
                ContextSettings quiet;
                quiet.quiet();
                long recNo = 0;
                if (FindBackupSeq(mirror, seq, key)) {
                    d4delete(mirror);
                    recNo = d4recNo(mirror);
                }
                const std::vector<char> written(d4record(mirror), d4record(mirror) + d4recWidth(mirror));
                bool caughtUp = false;
                const bool ok = TakeWhatTheMirrorLacks(folder, mirror, &caughtUp);
                w = DoneWithBackup(folder, mirror, ok, ok ? recNo : 0, written);
                if (w.done && caughtUp)
                    MirrorCaughtUp(folder);
            }
            TellStoredStep(folder, stored, true, logFailed, w);
            return w.done || w.inFile;
        }
        DropBackup(mirror);
        TellStoredStep(folder, stored, true, logFailed, MirrorWrite());
        return ReplaceBackup(folder, damaged);
    }
    LogTable = ReopenLogToCopy(folder);
    if (!LogTable) {
        TellStoredStep(folder, stored, true, logFailed, MirrorWrite());
        ReportBackupFailure(folder, "the contest log cannot be opened to copy it");
        return false;
    }
    return MakeMissingBackup(folder, stored, true, logFailed);
}

// Builds the missing mirror as a copy of every live record of the open log,
// which stays open. The copy is made under a name of its own and takes the
// mirror's name only when complete: a partial mirror would pass for a
// complete one (also after a process died while writing it); without it the
// next backup builds it again. "" when done, else the reason.
// The table library is kept quiet meanwhile (the caller tells the
// operator, once), and the reason names the system's error where there is
// one: "it cannot be written (Input/output error)".
wxString BuildBackup(const wxString& folder)
{
    ContextSettings quiet;
    quiet.quiet();
    const auto withReason = [](const wxString& what) {
        const wxString reason = FailureReason(DbContext.errorText);
        return reason.empty() ? what : what + " (" + reason + ")";
    };
    const std::string mirrorBase = BackupBase(folder);
    const std::string newBase = mirrorBase + "New";
    DATA4* mirror = nullptr;
    ReleaseKeptMirror();
    if (FindFile(mirrorBase + ".DBF").empty() && RemoveFile(newBase + ".DBF"))
        mirror = d4create(&DbContext, newBase.c_str(), LogFieldInfo, nullptr);
    if (!mirror) {
        const wxString why = withReason("it cannot be created");
        RemoveFile(newBase + ".DBF");
        return why;
    }
    wxString why;
    bool ok = CarryRecords(LogTable, 'K', mirror, &why);
    if (!ok)
        why = withReason(why);
    if (!Written(d4close(mirror)) && ok) {
        ok = false;
        why = withReason("it cannot be written");
    }
    if (ok && !file4::renameReplace(FindFile(newBase + ".DBF"), mirrorBase + ".DBF")) {
        ok = false;
        why = withReason("it cannot be given its name");
    }
    if (!ok)
        RemoveFile(newBase + ".DBF");
    return why;
}

}  // namespace

bool CopyLogToBackup(wxString folder)
{
    folder = CutFolder(folder);
    if (!LogTable) {
        ReportBackupFailure(folder, "the contest log is not open");
        return false;
    }
    wxString why = BuildBackup(folder);
    if (!CloseLogDB() && why.empty())
        why = "the contest log cannot be written";
    if (!why.empty()) {
        ReportBackupFailure(folder, why);
        return false;
    }
    return true;
}

// ---- Log and mirror in step -------------------------------------------------------

namespace {

// From how many records to write the first open's bringing log and mirror
// in step stands under a busy notice: some seconds' work on a slow disk.
constexpr size_t kManyToBringInStep = 5000;

// A hash of each of some records of a table, by record number: held in a
// row of the table's records, not a node for each.
class RecordHashes {
public:
    // Room for records numbered up to `records`, made at once.
    void Reserve(size_t records)
    {
        hashes_.resize(records + 1, 0);
        known_.resize(records + 1, 0);
    }
    void Set(long recNo, size_t hash)
    {
        if (recNo <= 0)
            return;
        if (size_t(recNo) >= known_.size()) {
            hashes_.resize(size_t(recNo) + 1, 0);
            known_.resize(size_t(recNo) + 1, 0);
        }
        hashes_[size_t(recNo)] = hash;
        known_[size_t(recNo)] = 1;
    }
    // The record's hash; null when none was set.
    const size_t* Find(long recNo) const
    {
        return recNo > 0 && size_t(recNo) < known_.size() && known_[size_t(recNo)] ? &hashes_[size_t(recNo)]
                                                                                   : nullptr;
    }

private:
    std::vector<size_t> hashes_;
    std::vector<char> known_;
};

// Record numbers by Seq, held flat: (Seq, record number) pairs in Seq order,
// the records of one Seq in record order. Most Seqs have one record, so one
// row of pairs serves every look-up without a list (and a node) per Seq.
class SeqRecords {
public:
    using Entry = std::pair<long, long>;   // (Seq, record number)

    // The records of one Seq, in record order; empty when none.
    class Run {
    public:
        Run() = default;
        Run(const Entry* first, const Entry* last) : first_(first), last_(last) {}
        size_t size() const { return size_t(last_ - first_); }
        bool empty() const { return first_ == last_; }
        long operator[](size_t i) const { return first_[i].second; }
        long seq() const { return first_->first; }

    private:
        const Entry* first_ = nullptr;
        const Entry* last_ = nullptr;
    };

    void Reserve(size_t records) { entries_.reserve(records); }
    // Records are added in record order; Seq order is made by Finish.
    void Add(long seq, long recNo)
    {
        inOrder_ = inOrder_ && (entries_.empty() || entries_.back().first <= seq);
        entries_.emplace_back(seq, recNo);
    }
    // Puts the pairs in Seq order (a log written in Seq order already is).
    // Record numbers differ, so each Seq's records stay in record order.
    void Finish()
    {
        if (!inOrder_)
            std::sort(entries_.begin(), entries_.end());
        inOrder_ = true;
    }
    Run Find(long seq) const
    {
        const auto first = std::lower_bound(entries_.begin(), entries_.end(), seq,
                                            [](const Entry& e, long s) { return e.first < s; });
        auto last = first;
        while (last != entries_.end() && last->first == seq)
            ++last;
        return Run(entries_.data() + (first - entries_.begin()), entries_.data() + (last - entries_.begin()));
    }
    // Finds the runs of Seqs asked for in rising order (as ForEachSeq gives
    // them) in one pass over the pairs, without a search for each.
    class Cursor {
    public:
        explicit Cursor(const SeqRecords& records) : entries_(records.entries_) {}
        Run Find(long seq)
        {
            while (at_ < entries_.size() && entries_[at_].first < seq)
                ++at_;
            size_t last = at_;
            while (last < entries_.size() && entries_[last].first == seq)
                ++last;
            return Run(entries_.data() + at_, entries_.data() + last);
        }

    private:
        const std::vector<Entry>& entries_;
        size_t at_ = 0;
    };
    // Calls f(run) for each Seq held, in Seq order.
    template <class F>
    void ForEachSeq(F f) const
    {
        for (size_t i = 0; i < entries_.size();) {
            size_t j = i + 1;
            while (j < entries_.size() && entries_[j].first == entries_[i].first)
                ++j;
            f(Run(entries_.data() + i, entries_.data() + j));
            i = j;
        }
    }
    // Takes these records out (a Seq left with none is no longer held).
    void Erase(std::vector<long> recNos)
    {
        if (recNos.empty())
            return;
        std::sort(recNos.begin(), recNos.end());
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [&recNos](const Entry& e) {
                                          return std::binary_search(recNos.begin(), recNos.end(), e.second);
                                      }),
                       entries_.end());
    }

private:
    std::vector<Entry> entries_;
    bool inOrder_ = true;
};

// Seq of every live record (and of every deleted one) of a table, with
// their record numbers.
struct SeqIndex {
    SeqRecords live, deleted;
    // A hash of each live record's image (deletion flag left out), by record
    // number: two records whose hashes differ hold different contacts.
    RecordHashes image;
    // Live records holding NUL bytes, which no write of a record puts there:
    // what a power cut left of a write it tore (the rest never reached the disk).
    std::vector<long> torn;
    // A hash of each live record's contact (the image without its Seq), by
    // record number, when some live record's Seq reads 0; and those records.
    RecordHashes contact;
    std::vector<long> seqZero;
};

SeqIndex IndexSeqs(DATA4* d4)
{
    SeqIndex ix;
    FIELD4* seq = d4fieldNumber(d4, "Seq") > 0 ? d4field(d4, "Seq") : nullptr;
    if (!seq)
        return ix;
    d4tagSelect(d4, nullptr);
    const size_t width = size_t(std::min(d4recWidth(d4), LogRecWidth));
    // Room for every record at once: the rows are not moved as they grow.
    const size_t records = size_t(std::max(0L, d4recCount(d4)));
    ix.live.Reserve(records);
    ix.image.Reserve(records);
    for (int rc = d4top(d4); rc == r4success && !d4eof(d4); rc = d4skip(d4, 1)) {
        const bool deleted = d4deleted(d4) != 0;
        const long number = f4long(seq), recNo = d4recNo(d4);
        (deleted ? ix.deleted : ix.live).Add(number, recNo);
        if (!deleted && width > 1) {
            const std::string_view image(d4record(d4) + 1, width - 1);
            ix.image.Set(recNo, std::hash<std::string_view>()(image));
            if (image.find('\0') != std::string_view::npos || d4record(d4)[0] == '\0')
                ix.torn.push_back(recNo);
            if (width == size_t(LogRecWidth) && number == 0)
                ix.seqZero.push_back(recNo);
        }
    }
    ix.live.Finish();
    ix.deleted.Finish();
    // The contacts' hashes serve only to find the twin of a record whose Seq
    // reads 0: made only when there is one, so that a log without any (most
    // logs) hashes each record once.
    if (!ix.seqZero.empty()) {
        ix.contact.Reserve(records);
        for (int rc = d4top(d4); rc == r4success && !d4eof(d4); rc = d4skip(d4, 1))
            if (!d4deleted(d4))
                ix.contact.Set(d4recNo(d4), std::hash<std::string_view>()(
                                                std::string_view(d4record(d4) + 1, offsetof(LogRecord, Seq) - 1)));
    }
    return ix;
}

// True when a log record image holds a contact: a call, a valid date and
// no NUL byte (no torn write).
bool HoldsContact(const char* image)
{
    const LogRecord* r = reinterpret_cast<const LogRecord*>(image);
    if (std::memchr(image, '\0', sizeof(LogRecord)) != nullptr)
        return false;
    bool call = false;
    for (char c : r->callSign)
        call = call || c != ' ';
    const std::string date(r->zDate, sizeof r->zDate);
    return call && date4long(date.c_str()) > 0;
}

// Tells the operator that `count` records of `what` (the contest log, the
// backup log, or both) were marked deleted by DropTornRecords.
void TellTornDropped(const wxString& folder, size_t count, const char* what)
{
    if (count)
        ReportStoreNotice(wxString::Format(
            "%zu record(s) of %s\nin %s\nheld only part of a contact, as a power cut can leave a write it "
            "interrupted, and no other copy of that contact is left. They are marked deleted (their bytes stay in "
            "the file until the next pack).",
            count, what, folder));
}

// Live records a torn write left (see SeqIndex::torn) whose contact the
// other table does not hold whole under their Seq are no contact at all:
// they are marked deleted (their bytes stay in the file) and never copied
// to the other table; the caller tells the operator (TellTornDropped).
// Returns the record numbers so marked.
std::vector<long> DropTornRecords(DATA4* d4, const SeqIndex& own, const SeqIndex& other, bool* ok)
{
    std::vector<long> dropped;
    FIELD4* seq = d4fieldNumber(d4, "Seq") > 0 ? d4field(d4, "Seq") : nullptr;
    for (long r : own.torn) {
        if (!seq || d4go(d4, r) != r4success)
            continue;
        const SeqRecords::Run copies = other.live.Find(f4long(seq));
        bool whole = false;
        for (size_t i = 0; !whole && i < copies.size(); ++i)
            whole = std::find(other.torn.begin(), other.torn.end(), copies[i]) == other.torn.end();
        if (whole)
            continue;   // the other table holds its contact whole: MatchImages put it back
        d4delete(d4);
        *ok = Written(d4flush(d4)) && *ok;
        dropped.push_back(r);
    }
    return dropped;
}

bool DropTornRecordsWithoutCopy(const wxString& folder, DATA4* d4, const char* what)
{
    const SeqIndex own = IndexSeqs(d4);
    bool ok = true;
    if (!own.torn.empty())
        TellTornDropped(folder, DropTornRecords(d4, own, SeqIndex(), &ok).size(), what);
    d4tagSelect(d4, nullptr);
    d4top(d4);
    return ok;
}

// Live records of Seq 0 that hold the very contact of a live record with a
// real Seq: with durable saves off, a power cut during a save can leave the
// record being written twice, once with its Seq torn to 0. Such a copy is
// marked deleted where it stands (its bytes stay in the file). A Seq-0 record
// that matches no other record is a contact of its own (older logs hold
// Seq 0) and is left as it is. Returns the record numbers so marked.
std::vector<long> DropTornSeqCopies(DATA4* d4, const SeqIndex& own, bool* ok)
{
    std::vector<long> dropped;
    if (own.seqZero.empty())
        return dropped;
    const size_t contactWidth = offsetof(LogRecord, Seq) - 1;
    std::unordered_map<size_t, std::vector<long>> withSeq;   // contact hash -> records of a real Seq
    own.live.ForEachSeq([&](const SeqRecords::Run& recs) {
        if (recs.seq() == 0)
            return;
        for (size_t i = 0; i < recs.size(); ++i) {
            if (const size_t* h = own.contact.Find(recs[i]))
                withSeq[*h].push_back(recs[i]);
        }
    });
    for (long r : own.seqZero) {
        const size_t* h = own.contact.Find(r);
        const auto same = h ? withSeq.find(*h) : withSeq.end();
        if (same == withSeq.end() || d4go(d4, r) != r4success)
            continue;
        const std::string copy(d4record(d4) + 1, contactWidth);
        bool twin = false;
        for (size_t i = 0; !twin && i < same->second.size(); ++i)
            twin = d4go(d4, same->second[i]) == r4success &&
                   std::memcmp(d4record(d4) + 1, copy.data(), contactWidth) == 0;
        if (!twin || d4go(d4, r) != r4success)
            continue;
        d4delete(d4);
        *ok = Written(d4flush(d4)) && *ok;
        dropped.push_back(r);
    }
    return dropped;
}

// A Seq both hold live once, with records that differ: an edit whose
// mirror write a crash or a power cut stopped, or another program's change
// of either file. The mirror follows the log; only a log record that holds
// no contact (a blank call, no valid date, or NUL bytes: a write a power cut
// tore) takes the mirror's whole contact instead, and the operator is told.
// Two torn copies are left to DropTornRecords. A record written here gets a
// live flag (a cut may have left a NUL there). A write that failed clears
// *logOk or *mirrorOk, by the table it was made to.
void MatchImages(const wxString& folder, DATA4* log, DATA4* mirror, const SeqIndex& inLog,
                 const SeqIndex& inMirror, bool* logOk, bool* mirrorOk)
{
    const int width = std::min(d4recWidth(log), d4recWidth(mirror));
    if (width != LogRecWidth)
        return;
    auto isTorn = [](const SeqIndex& ix, long r) {
        return std::find(ix.torn.begin(), ix.torn.end(), r) != ix.torn.end();
    };
    std::vector<std::pair<long, long>> differ;   // (log record, mirror record)
    SeqRecords::Cursor inMirrorLive(inMirror.live);
    inLog.live.ForEachSeq([&](const SeqRecords::Run& recs) {
        const SeqRecords::Run m = inMirrorLive.Find(recs.seq());
        if (recs.size() != 1)
            return;   // two contacts of one Seq come from older logs: left as they are
        if (m.size() != 1)
            return;
        const size_t* a = inLog.image.Find(recs[0]);
        const size_t* b = inMirror.image.Find(m[0]);
        // A torn record may differ from its copy in its deletion flag alone
        // (a NUL where the write of the flag never landed).
        if (a && b && (*a != *b || isTorn(inLog, recs[0]) || isTorn(inMirror, m[0])))
            differ.emplace_back(recs[0], m[0]);
    });
    std::sort(differ.begin(), differ.end());
    // Tens of thousands of them (a log rescored by an older run whose
    // backup log kept the old scores) take a while even so.
    std::unique_ptr<reftable::BusyNotice> busy;
    if (differ.size() >= kManyToBringInStep)
        busy.reset(new reftable::BusyNotice("Bringing the backup log in step with the contest log, please wait..."));
    // A record written here is live: its flag is a blank whatever the cut
    // left in it. It reaches the file as the next record is sought, and the
    // whole table is flushed (synced) once at the end: a cut meanwhile
    // leaves pairs that still differ, which the next open brings in step.
    bool wroteLog = false, wroteMirror = false;
    auto write = [log, &wroteLog, &wroteMirror](DATA4* d) {
        d4record(d)[0] = ' ';
        d4changed(d, 1);
        (d == log ? wroteLog : wroteMirror) = true;
    };
    std::vector<wxString> fromMirror;
    for (const auto& [l, m] : differ) {
        if (!Written(d4go(log, l))) {
            *logOk = false;
            continue;
        }
        if (!Written(d4go(mirror, m))) {
            *mirrorOk = false;
            continue;
        }
        // NUL bytes past the flag: what a cut left of the record's write.
        auto torn = [width](DATA4* d) { return std::memchr(d4record(d) + 1, '\0', size_t(width - 1)) != nullptr; };
        const bool logTorn = torn(log), mirrorTorn = torn(mirror);
        if (std::memcmp(d4record(log) + 1, d4record(mirror) + 1, size_t(width - 1)) == 0) {
            // The same contact in both: only a flag the cut tore is put right.
            for (DATA4* d : {log, mirror})
                if (d4record(d)[0] == '\0' && !logTorn)
                    write(d);
            continue;
        }
        if (logTorn && mirrorTorn)
            continue;   // neither holds the contact whole: DropTornRecords marks both
        if ((!HoldsContact(d4record(log)) && HoldsContact(d4record(mirror))) || (logTorn && !mirrorTorn)) {
            std::memcpy(d4record(log) + 1, d4record(mirror) + 1, size_t(width - 1));
            write(log);
            fromMirror.push_back(reftable::FieldTrim(Field4(d4field(mirror, "callSign"))));
        } else {
            std::memcpy(d4record(mirror) + 1, d4record(log) + 1, size_t(width - 1));
            write(mirror);
        }
    }
    if (wroteLog)
        *logOk = Written(d4flush(log)) && *logOk;
    if (wroteMirror)
        *mirrorOk = Written(d4flush(mirror)) && *mirrorOk;
    if (!fromMirror.empty()) {
        wxString calls;
        for (size_t i = 0; i < fromMirror.size() && i < 10; ++i)
            calls += (i ? ", " : "") + fromMirror[i];
        if (fromMirror.size() > 10)
            calls += ", ...";
        ReportStoreNotice(wxString::Format(
            "%zu record(s) of the contest log\n%s%s.DBF\nheld no contact (no call, no valid date or only part "
            "of a record), as a power cut can leave a write it interrupted. The backup log held the contact of each, and it has "
            "been put back into the log: %s.",
            fromMirror.size(), folder, LogBaseName, calls));
    }
}

// True when the mirror, read through a handle of its own, holds live every
// live contact of the open log (the same image, the deletion flag aside).
bool MirrorHoldsLog(const wxString& folder, DATA4* log)
{
    ContextSettings settings;
    settings.off();
    settings.quiet();
    DATA4* m = d4open(&DbContext, BackupBase(folder).c_str());
    if (!m)
        return false;
    const size_t width = size_t(std::min(d4recWidth(log), d4recWidth(m)));
    std::unordered_set<std::string> held;
    int rc = d4top(m);
    for (; rc == r4success && !d4eof(m); rc = d4skip(m, 1))
        if (!d4deleted(m))
            held.insert(std::string(d4record(m) + 1, width - 1));
    d4close(m);
    if (rc < 0)
        return false;
    d4tagSelect(log, nullptr);
    bool all = true;
    for (rc = d4top(log); all && rc == r4success && !d4eof(log); rc = d4skip(log, 1))
        if (!d4deleted(log))
            all = held.count(std::string(d4record(log) + 1, width - 1)) > 0;
    return all && rc >= 0;
}

// The mirror takes from the log what the log holds and it does not: a live
// contact of the log whose Seq the mirror holds nowhere live is appended
// (in the log's order), and a Seq both hold live once, in records that
// differ, has the mirror's record take the log's (a rescoring's scores, an
// edit whose mirror write failed). The log is read, never written: contacts
// only the mirror holds live, and Seqs held twice (older logs), are left to
// the next first open; so is a log record a power cut tore. Each record
// written goes to the file as the next is sought; the caller's flush or
// close writes the last. False when a write failed (DbContext says why).
// *written gets how many records were written or appended.
bool MirrorTakesLog(DATA4* log, DATA4* mirror, size_t* written)
{
    size_t none = 0;
    size_t& count = written ? *written : none;
    count = 0;
    const int width = std::min(d4recWidth(log), d4recWidth(mirror));
    if (width != LogRecWidth)
        return true;
    const SeqIndex inLog = IndexSeqs(log);
    const SeqIndex inMirror = IndexSeqs(mirror);
    auto torn = [&inLog](long r) { return std::find(inLog.torn.begin(), inLog.torn.end(), r) != inLog.torn.end(); };
    std::vector<std::pair<long, long>> differ;   // (log record, mirror record)
    std::vector<long> missing;
    SeqRecords::Cursor inMirrorLive(inMirror.live);
    inLog.live.ForEachSeq([&](const SeqRecords::Run& recs) {
        const SeqRecords::Run m = inMirrorLive.Find(recs.seq());
        if (m.empty()) {
            for (size_t i = 0; i < recs.size(); ++i)
                if (!torn(recs[i]))
                    missing.push_back(recs[i]);
            return;
        }
        if (recs.size() != 1 || m.size() != 1 || torn(recs[0]))
            return;
        const size_t* a = inLog.image.Find(recs[0]);
        const size_t* b = inMirror.image.Find(m[0]);
        if (a && b && *a != *b)
            differ.emplace_back(m[0], recs[0]);
    });
    // The mirror's records in file order: its writes go out in one sweep.
    std::sort(differ.begin(), differ.end());
    std::sort(missing.begin(), missing.end());
    for (const auto& [m, l] : differ) {
        if (d4go(log, l) != r4success || d4go(mirror, m) != r4success)
            return false;
        if (std::memcmp(d4record(log) + 1, d4record(mirror) + 1, size_t(width - 1)) == 0)
            continue;
        std::memcpy(d4record(mirror) + 1, d4record(log) + 1, size_t(width - 1));
        d4changed(mirror, 1);
        ++count;
    }
    for (long r : missing) {
        if (d4go(log, r) != r4success || d4appendStart(mirror) != r4success)
            return false;
        d4blank(mirror);
        std::memcpy(d4record(mirror), d4record(log), size_t(width));
        d4record(mirror)[0] = ' ';
        if (d4append(mirror) != r4success)
            return false;
        ++count;
    }
    return true;
}

// After a write or sync of the open log failed as a folder was first
// opened (a repair, a put-back): the handle, whose syncs fail from now on,
// goes for good with the table library quiet. Its clean close in this run
// sets no stamp: the next first open rebuilds the index and compares the log
// with the mirror.
void CloseFailedLog(const wxString& folder)
{
    MarkLogSyncFailed(folder);
    ContextSettings settings;
    settings.quiet();
    if (LogTable) {
        if (Kept.opened == LogTable)
            Kept.opened = nullptr;
        d4close(LogTable);
        LogTable = nullptr;
    }
}

// The log opened afresh with its index after CloseFailedLog, the table
// library quiet (an index that cannot follow is told by the store as the
// log is used); null when it cannot be opened.
void ReopenFailedLog(const wxString& folder)
{
    ContextSettings settings;
    settings.quiet();
    DbContext.autoOpen = 1;
    LogTable = d4open(&DbContext, LogBase(folder).c_str());
}

void ReopenLogAfterFailure(const wxString& folder)
{
    CloseFailedLog(folder);
    ReopenFailedLog(folder);
}

BackupOnlyContact DescribeBackupRecord(DATA4* mirror, long seq, long recNo, long logRecNo)
{
    BackupOnlyContact c;
    c.seq = seq;
    c.mirrorRecNo = recNo;
    c.logRecNo = logRecNo;
    auto text = [mirror](const char* name) { return MirrorText(mirror, name); };
    c.callSign = text("callSign");
    c.zDate = text("zDate");
    c.zTime = text("zTime");
    c.band = text("Band");
    c.mode = text("Mode");
    return c;
}

}  // namespace

std::vector<BackupOnlyContact> ReconcileLogAndBackup(const wxString& folderIn)
{
    const wxString folder = CutFolder(folderIn);
    std::vector<BackupOnlyContact> only;
    if (!LogTable)
        return only;
    ContextSettings settings;
    settings.off();
    if (FindFile(BackupBase(folder) + ".dbf").empty()) {
        // None: made now from the log (the log has every contact), but for
        // what a power cut tore in the log, which has no copy to take.
        DropTornRecordsWithoutCopy(folder, LogTable, "the contest log");
        const wxString why = BuildBackup(folder);
        if (!why.empty()) {
            MirrorSyncFailedFolders.Add(folder);
            ReportStoreError(wxString::Format(
                "The backup log\n%s%s.DBF\ncannot be made from the contest log: %s.\n\nThe contest log holds "
                "every contact; making the backup log is tried again at the next save and the next time the "
                "contest is opened.",
                folder, BackupBaseName, why));
        }
        d4tagSelect(LogTable, nullptr);
        d4top(LogTable);
        return only;
    }
    // One of another revision, or damaged, is replaced by the next backup.
    DATA4* mirror = OpenCurrentBackup(folder);
    if (!mirror)
        return only;
    // A write that fails is told once below, in the store's words, by what
    // the files hold when read afresh.
    settings.quiet();
    SeqIndex log = IndexSeqs(LogTable);
    SeqIndex backup = IndexSeqs(mirror);
    bool logOk = true, mirrorOk = true;
    // Second copies of a contact whose Seq a power cut tore to 0 go first:
    // what is left of them is never matched or copied across.
    size_t tornCopies = 0;
    for (const auto& [table, own] : {std::make_pair(LogTable, &log), std::make_pair(mirror, &backup)}) {
        const std::vector<long> dropped = DropTornSeqCopies(table, *own, table == LogTable ? &logOk : &mirrorOk);
        tornCopies += dropped.size();
        own->live.Erase(dropped);
    }
    if (tornCopies)
        ReportStoreNotice(wxString::Format(
            "%zu record(s) of the contest log and the backup log in\n%s\nheld a second copy of a contact with "
            "its number torn to 0, as a power cut can leave a save it interrupted. They are marked deleted "
            "(their bytes stay in the files until the next pack); the contact itself is kept.",
            tornCopies, folder));
    MatchImages(folder, LogTable, mirror, log, backup, &logOk, &mirrorOk);
    // What a power cut tore with no copy left is no contact: neither table
    // takes it from the other.
    size_t tornIn[2] = {0, 0};
    for (const auto& [table, own, other, n] :
         {std::make_tuple(LogTable, &log, &backup, 0), std::make_tuple(mirror, &backup, &log, 1)}) {
        const std::vector<long> dropped = DropTornRecords(table, *own, *other, n == 0 ? &logOk : &mirrorOk);
        tornIn[n] = dropped.size();
        own->live.Erase(dropped);
    }
    TellTornDropped(folder, tornIn[0] + tornIn[1],
                    tornIn[0] && tornIn[1] ? "the contest log and the backup log"
                    : tornIn[0]            ? "the contest log"
                                           : "the backup log");

    // Live log contacts the mirror lacks (the process died between the log's
    // write and the mirror's): appended, in the log's order. A Seq both hold
    // live is in step (two contacts of one Seq come from logs older than
    // unique Seqs, and stay as they are).
    std::vector<long> missing;
    SeqRecords::Cursor backupLive(backup.live);
    log.live.ForEachSeq([&](const SeqRecords::Run& recs) {
        if (backupLive.Find(recs.seq()).empty())
            for (size_t i = 0; i < recs.size(); ++i)
                missing.push_back(recs[i]);
    });
    std::sort(missing.begin(), missing.end());
    const int width = std::min(d4recWidth(LogTable), d4recWidth(mirror));
    std::unique_ptr<reftable::BusyNotice> busy;
    if (missing.size() >= kManyToBringInStep)
        busy.reset(new reftable::BusyNotice("Bringing the backup log in step with the contest log, please wait..."));
    for (long r : missing) {
        if (d4go(LogTable, r) != r4success || d4appendStart(mirror) != r4success) {
            mirrorOk = false;
            break;
        }
        d4blank(mirror);
        std::memcpy(d4record(mirror), d4record(LogTable), size_t(width));
        if (d4append(mirror) != r4success) {
            mirrorOk = false;
            break;
        }
    }
    // Mirror contacts whose log copy is deleted or gone: the operator decides.
    // Copies of one image count once.
    SeqRecords::Cursor logLive(log.live), logDeleted(log.deleted);
    backup.live.ForEachSeq([&](const SeqRecords::Run& recs) {
        const long seq = recs.seq();
        if (!logLive.Find(seq).empty())
            return;
        const SeqRecords::Run del = logDeleted.Find(seq);
        std::vector<std::string> seen;
        for (size_t i = 0; i < recs.size(); ++i) {
            const long r = recs[i];
            if (d4go(mirror, r) != r4success)
                continue;
            std::string image(d4record(mirror) + 1, size_t(d4recWidth(mirror) - 1));
            if (std::find(seen.begin(), seen.end(), image) != seen.end())
                continue;
            seen.push_back(image);
            BackupOnlyContact c;
            c.seq = seq;
            c.mirrorRecNo = r;
            if (seen.size() <= del.size())
                c.logRecNo = del[del.size() - seen.size()];
            only.push_back(c);
        }
    });
    for (BackupOnlyContact& c : only)
        if (d4go(mirror, c.mirrorRecNo) == r4success)
            c = DescribeBackupRecord(mirror, c.seq, c.mirrorRecNo, c.logRecNo);
    std::sort(only.begin(), only.end(),
              [](const BackupOnlyContact& a, const BackupOnlyContact& b) { return a.mirrorRecNo < b.mirrorRecNo; });
    // A mirror the system would not open for writing (made unchangeable,
    // its rights taken back) was opened read-only: the reason is the
    // system's refusal of it, not what a write then said.
    const wxString refused = d4writable(mirror) ? wxString() : OpenForWritingRefusal(d4fileName(mirror));
    mirrorOk = Written(d4close(mirror)) && mirrorOk;
    const wxString why = FailureReason(DbContext.errorText);
    const wxString reason = !refused.empty() ? refused : why.empty() ? wxString("the file cannot be written") : why;
    if (!mirrorOk) {
        // Judged by what the file holds, read through a handle of its own:
        // a mirror that took every contact of the log whose sync failed
        // holds them, but the disk may not. Either is the backup log's
        // cause, told in the one notice that stands for it.
        MirrorSyncFailedFolders.Add(folder);
        const wxString cause = NoticeCause(NoticeAbout::BackupLogWrite, folder);
        if (refused.empty() && MirrorHoldsLog(folder, LogTable)) {
            ReportStoreError(wxString::Format(
                "The backup log\n%s%s.DBF\nwas brought in step with the contest log as the contest was opened, "
                "but it cannot be put on the disk (%s).\n\nThe contest goes on; the backup log is compared with "
                "the contest log again the next time the contest is opened.",
                folder, BackupBaseName, reason), cause);
        } else {
            MirrorBehindFolders.Add(folder);
            // The saves that meet the same refusal say so on the error line
            // only: this notice stands for them.
            if (!refused.empty())
                MirrorUnopenedTold = folder + BackupBaseName + ".DBF\n" + refused;
            ReportStoreError(wxString::Format(
                "The backup log\n%s%s.DBF\ncannot take the contacts of the contest log that it lacks (%s).\n\n"
                "The contest log holds them; the backup log takes them at the next save that reaches it, or the "
                "next time the contest is opened.",
                folder, BackupBaseName, reason), cause);
        }
    }
    if (!logOk) {
        ReopenLogAfterFailure(folder);
        ReportStoreError(wxString::Format(
            "Records of the contest log\n%s%s.DBF\nthat a power cut left damaged cannot be put right now (%s).\n\n"
            "The contest goes on; that is tried again the next time the contest is opened.",
            folder, LogBaseName, reason));
    }
    if (LogTable) {
        d4tagSelect(LogTable, nullptr);
        d4top(LogTable);
    }
    return only;
}

bool PutBackContacts(const wxString& folderIn, const std::vector<BackupOnlyContact>& contacts)
{
    const wxString folder = CutFolder(folderIn);
    if (contacts.empty())
        return true;
    if (!LogTable)
        return false;
    ContextSettings settings;
    settings.off();
    DATA4* mirror = OpenCurrentBackup(folder);
    if (!mirror)
        return false;
    // A write that fails is told once below, in the store's words.
    settings.quiet();
    const int width = std::min(d4recWidth(LogTable), d4recWidth(mirror));
    bool ok = true;
    // Each contact's record in the log and the image written there, read
    // back through a handle of its own when a write failed.
    std::vector<std::pair<long, std::vector<char>>> written;
    d4tagSelect(LogTable, nullptr);
    for (const BackupOnlyContact& c : contacts) {
        if (d4go(mirror, c.mirrorRecNo) != r4success) {
            ok = false;
            continue;
        }
        if (c.logRecNo > 0) {
            // Its deleted record takes the mirror's image again, live.
            ok = d4go(LogTable, c.logRecNo) == r4success && ok;
            std::memcpy(d4record(LogTable), d4record(mirror), size_t(width));
            d4record(LogTable)[0] = ' ';
            d4changed(LogTable, 1);
            ok = Written(d4flush(LogTable)) && ok;
        } else if (d4appendStart(LogTable) == r4success) {
            d4blank(LogTable);
            std::memcpy(d4record(LogTable), d4record(mirror), size_t(width));
            ok = Written(d4append(LogTable)) && ok;
        } else {
            ok = false;
            continue;
        }
        written.emplace_back(d4recNo(LogTable),
                             std::vector<char>(d4record(LogTable), d4record(LogTable) + d4recWidth(LogTable)));
        written.back().second[0] = ' ';
    }
    ok = Written(d4flush(LogTable)) && ok;
    d4close(mirror);
    if (ok)
        return true;
    const wxString why = FailureReason(DbContext.errorText);
    const wxString reason = why.empty() ? wxString("the file cannot be written") : why;
    // Judged by what the file holds, read through a handle of its own once
    // the handle whose write failed is gone.
    CloseFailedLog(folder);
    bool held = written.size() == contacts.size();
    for (const auto& [recNo, image] : written)
        held = held && TableHolds(LogBase(folder), recNo, image);
    ReopenFailedLog(folder);
    if (held)
        ReportStoreError(wxString::Format(
            "The contacts of the backup log are put back into the contest log\n%s%s.DBF\nbut the log cannot be "
            "put on the disk (%s).\n\nThe backup log keeps them: should the disk not hold them in the log, they "
            "are offered again the next time the contest is opened.",
            folder, LogBaseName, reason));
    else
        ReportStoreError(wxString::Format(
            "Contacts of the backup log cannot all be put back into the contest log\n%s%s.DBF\n(%s).\n\n"
            "They stay in the backup log, and are offered again the next time the contest is opened.",
            folder, LogBaseName, reason));
    return false;
}

bool DropBackupContacts(const wxString& folderIn, const std::vector<BackupOnlyContact>& contacts)
{
    const wxString folder = CutFolder(folderIn);
    if (contacts.empty())
        return true;
    ContextSettings settings;
    settings.off();
    DATA4* mirror = OpenCurrentBackup(folder);
    if (!mirror)
        return false;
    // A write that fails is told once below, in the store's words.
    settings.quiet();
    bool ok = true;
    std::vector<long> marked;
    for (const BackupOnlyContact& c : contacts) {
        if (d4go(mirror, c.mirrorRecNo) != r4success) {
            ok = false;
            continue;
        }
        d4delete(mirror);
        marked.push_back(c.mirrorRecNo);
    }
    ok = Written(d4close(mirror)) && ok;
    if (ok)
        return true;
    const wxString why = FailureReason(DbContext.errorText);
    const wxString reason = why.empty() ? wxString("the file cannot be written") : why;
    MirrorSyncFailedFolders.Add(folder);
    // Judged by what the file holds, read through a handle of its own.
    bool held = marked.size() == contacts.size();
    if (held) {
        DATA4* m = d4open(&DbContext, BackupBase(folder).c_str());
        for (long r : marked)
            held = held && m && d4go(m, r) == r4success && d4deleted(m);
        if (m)
            d4close(m);
    }
    if (held)
        ReportStoreError(wxString::Format(
            "The contacts thrown away are marked deleted in the backup log\n%s%s.DBF\nbut it cannot be put on "
            "the disk (%s).\n\nShould the disk not hold that, they are asked about again the next time the "
            "contest is opened.",
            folder, BackupBaseName, reason));
    else
        ReportStoreError(wxString::Format(
            "The contacts thrown away cannot be marked deleted in the backup log\n%s%s.DBF\n(%s).\n\nThey "
            "stay in it, and are asked about again the next time the contest is opened.",
            folder, BackupBaseName, reason));
    return false;
}

// ---- The pack -------------------------------------------------------------------

namespace {

bool PackLog(wxString folder, wxString* failure)
{
    folder = CutFolder(folder);
    if (folder.empty())
        return true;
    const std::string base = LogBase(folder);
    const std::string workPath = FsPath(folder) + "/ToPack.dbf";
    const std::string workIndex = FsPath(folder) + "/ToPack.mdx";
    // A log of many contacts takes seconds: the operator sees why the
    // program does not answer meanwhile.
    const reftable::BusyNotice busy("Indexing the contest log, please wait...");
    const DurableWhile durable;
    ReleaseKept(false);
    CloseLogDB();
    // What a failed step wrote and could not take back on the disk is taken
    // back before the pack moves the records: after it, its record number
    // would name another contact, and the step's record would stay live.
    RetryPutBacks(folder);
    for (const PendingPutBack& p : PendingPutBacks()) {
        if (p.folder != folder)
            continue;
        const wxString said = "what a step that failed earlier wrote is still to be taken back out of the log, "
                              "and that cannot be put on the disk now";
        const wxString log = "The log has been left as it was. The taking back is tried again each time the log "
                             "is used and at the close.";
        if (failure)
            *failure = wxString::Format("%s.\n\n%s", said, log);
        else
            ReportStoreError(wxString::Format("The contest log\n%s.DBF\ncannot be packed:\n%s.\n\n%s",
                                              Wx(base), said, log));
        return false;
    }
    RestoreWorkFile(folder, "/ToPack.dbf");
    // The old index of an earlier pack that did not finish: the pack
    // builds a new one.
    if (FindFile(workPath).empty())
        RemoveFile(workIndex);
    const std::string logFile = FindFile(base + ".DBF");
    if (logFile.empty())
        return true;

    // A failure is told once, in the store's words, with the library's
    // first words in it: the library shows nothing itself.
    ContextSettings settings;
    settings.quiet();
    DbContext.autoOpen = 0;

    DATA4* old = nullptr;
    DATA4* fresh = nullptr;
    bool moved = false;        // the log is in the work file
    bool indexMoved = false;   // its index is in ToPack.mdx
    bool created = false;      // the pack makes a new log (and index) under the log's names
    wxString why;
    auto fail = [&](const wxString& reason) {
        // The library's own first words, taken before the put-back writes more.
        const wxString library = Wx(DbContext.errorText).BeforeFirst('\n');
        if (old)
            d4close(old);
        if (fresh && fresh != LogTable)
            d4close(fresh);
        CloseLogDB();
        bool logBack = !moved, indexBack = !indexMoved;
        if (moved) {
            // Only what the pack made under the log's names goes: an old
            // index it never moved stays where it is.
            if (created || indexMoved) {
                RemoveFile(base + ".DBF");
                RemoveFile(base + ".MDX");
            }
            logBack = PutBack(FindFile(workPath), logFile);
            // The log goes back with the index it had, untouched.
            if (indexMoved)
                indexBack = PutBack(FindFile(workIndex), base + ".MDX");
        }
        wxString log;
        if (!logBack)
            log = wxString::Format("The log is kept in\n%s\nDo not delete that file: it is put back the next time "
                                   "the contest is opened.",
                                   Wx(workPath));
        else if (!indexBack)
            log = wxString::Format("The log has been left as it was, but its index could not be put back (it is "
                                   "kept as\n%s\n); the index is rebuilt from the log the next time the contest is "
                                   "opened.",
                                   Wx(workIndex));
        else
            log = "The log has been left as it was.";
        const wxString said = reason + (library.empty() ? wxString() : " (" + library + ")");
        if (failure) {
            *failure = wxString::Format("%s.\n\n%s", said, log);
        } else {
            ReportStoreError(
                wxString::Format("The contest log\n%s\ncannot be packed:\n%s.\n\n%s", Wx(logFile), said, log));
        }
        return false;
    };
    // A move whose folder cannot be synced is made all the same: where the
    // file stands is looked at, and the pack fails, saying why.
    auto movedTo = [](const std::string& from, const std::string& to) {
        return FindFile(from).empty() && !FindFile(to).empty();
    };
    auto moveFailure = [](const char* what) {
        return wxString::Format("%s (%s)", what, Wx(std::strerror(errno)));
    };

    // The work file: a leftover of an interrupted pack while the log is present
    // goes; then the log moves aside, and its index goes.
    if (!MoveAsideForWork(workPath, "the pack"))
        return fail("the file ToPack.dbf is in the way and cannot be moved aside");
    if (!file4::renameReplace(logFile, workPath)) {
        const wxString reason = moveFailure("the log cannot be moved to the work file ToPack.dbf for good");
        moved = movedTo(logFile, workPath);
        return fail(reason);
    }
    moved = true;
    // The old index waits beside the work file until the new one is made: a
    // pack that fails puts the log back with it.
    const std::string oldIndex = FindFile(base + ".MDX");
    if (!oldIndex.empty()) {
        RemoveFile(workIndex);
        if (!file4::renameReplace(oldIndex, workIndex)) {
            const wxString reason = moveFailure("the old index cannot be moved aside");
            indexMoved = movedTo(oldIndex, workIndex);
            return fail(reason);
        }
        indexMoved = true;
    }

    old = d4open(&DbContext, (FsPath(folder) + "/ToPack").c_str());
    if (!old)
        return fail("the work file ToPack.dbf cannot be opened");
    // From here on what stands under the log's names is the pack's own.
    created = true;
    fresh = d4create(&DbContext, base.c_str(), LogFieldInfo, LogTagInfo);
    if (!fresh)
        return fail("a new log cannot be created");

    const bool rawCopy = d4recWidth(old) == d4recWidth(fresh);
    if (rawCopy) {
        if (!CarryRecords(old, 'K', fresh, &why))
            return fail(why);
        const int rcNew = d4close(fresh);
        fresh = nullptr;
        d4close(old);
        old = nullptr;
        if (rcNew != r4success)
            return fail("the new log cannot be written");
    } else {
        // Another layout: every field carried by name, converted to the new width.
        std::vector<std::pair<FIELD4*, Field4*>> pairs;
        for (const FieldBinding& b : FieldBindings) {
            if (d4fieldNumber(old, b.name) > 0)
                pairs.emplace_back(d4field(old, b.name), b.field);
        }
        LogTable = fresh;
        BindLog();
        d4tagSelect(old, nullptr);
        for (int rc = d4top(old); rc == r4success && !d4eof(old); rc = d4skip(old, 1)) {
            if (d4deleted(old))
                continue;
            if (d4appendStart(LogTable) != r4success)
                return fail("a record cannot be added to the new log");
            d4blank(LogTable);
            for (auto& p : pairs)
                f4assignField(p.second->handle(), p.first);
            // e4index: the record is written, its index lags (see below).
            if (!Written(d4append(LogTable)))
                return fail("a record cannot be written to the new log");
        }
        d4close(old);
        old = nullptr;
        // An index that could not take every record is no failure of the
        // conversion: the records are written, the table is marked so that
        // its index is rebuilt from them, and the open does that next (or
        // keeps the log closed, saying so, while it cannot).
        if (!Written(d4flush(LogTable)))
            return fail("the new log cannot be written");
        fresh = nullptr;
        // The mirror of the old layout is kept as "TeskBck.DBK" and a new one is
        // built from the packed log.
        const std::string mirrorBase = BackupBase(folder);
        const std::string oldKept = FindFile(mirrorBase + ".DBK");
        if (!oldKept.empty())
            KeepAside(oldKept, false);   // an earlier one is never written over
        const std::string mirror = FindFile(mirrorBase + ".DBF");
        if (!mirror.empty())
            file4::renameReplace(mirror, mirrorBase + ".DBK");
        BackupLogRecord(folder, -1);
        CloseLogDB();
    }
    RemoveFile(workIndex);
    if (!RemoveFile(workPath)) {
        // The packed log is complete; the leftover is removed by the next pack.
        ReportStoreError(wxString::Format("The work file\n%s\ncannot be removed.", Wx(workPath)));
    }
    return true;
}

}  // namespace

bool PackLogDB(wxString folder)
{
    return PackLog(std::move(folder), nullptr);
}

// ---- Seq ---------------------------------------------------------------------

namespace {

// The largest Seq of the open log, kept between saves so that a new contact
// does not walk the whole log: only records appended since the last call are
// read. A log that shrank (a pack) or another folder starts the walk again.
struct SeqCache {
    wxString folder;
    long recCount = 0;
    long maxSeq = 0;
};

SeqCache& LastSeqs()
{
    static SeqCache cache;
    return cache;
}

// f4long of a Seq field, read straight from its digits in the usual case
// (blanks, an optional sign, digits); anything else goes through f4long.
long SeqOf(FIELD4* seq)
{
    const char* p = f4ptr(seq);
    const unsigned n = f4len(seq);
    unsigned i = 0;
    while (i < n && (p[i] == ' ' || p[i] == '\0'))
        ++i;
    const bool negative = i < n && p[i] == '-';
    if (i < n && (p[i] == '-' || p[i] == '+'))
        ++i;
    long v = 0;
    for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i)
        v = v * 10 + (p[i] - '0');
    if (i < n && p[i] == '.')
        return f4long(seq);
    return negative ? -v : v;
}

// Takes the Seq of records from..count of a table into maxSeq, deleted ones
// too (their Seq may still be in the mirror). One d4go, then skips: record-
// order skips read the table a window at a time, where a d4go per record
// costs a read of its own.
void ReadSeqs(DATA4* d4, FIELD4* seq, long from, long count, long& maxSeq)
{
    d4tagSelect(d4, nullptr);
    long r = from;
    for (int rc = d4go(d4, r); rc == r4success && !d4eof(d4) && r <= count; rc = d4skip(d4, 1), ++r)
        maxSeq = std::max(maxSeq, SeqOf(seq));
}

}  // namespace

void ResetLogDbState()
{
    ReleaseKept(true);
    CloseLogDB();
    code4close(&DbContext);
    LogDbFolder.clear();
    LogDbAccepted = false;
    IndexLagTold = false;
    LastSeqs() = SeqCache();
    const CODE4 defaults;
    DbContext.autoOpen = defaults.autoOpen;
    DbContext.errFieldName = defaults.errFieldName;
    DbContext.errTagName = defaults.errTagName;
    DbContext.accessMode = defaults.accessMode;
    SetLogDurable(true);
    DbContext.errOff = defaults.errOff;
    code4clearError(&DbContext);
    RescoreLogHook = nullptr;
    RescoreAtOpenLogHook = nullptr;
    PutBackContactsHook = nullptr;
    CutLogFolders().clear();
    IndexBuildFailureTold().clear();
    SyncFailedFolders.Clear();
    MirrorSyncFailedFolders.Clear();
    MirrorUnopenedTold.clear();
    MirrorBehindFolders.Clear();
    MirrorCatchUpFailed.Clear();
    MirrorFollowToldDepth = 0;
    InUseTold.Clear();
    PendingPutBacks().clear();
    Away = LogAway();
}

void TellNextLogInUse()
{
    InUseTold.Clear();
}

long NextSeq()
{
    long next = long(std::time(nullptr));
    if (!LogTable)
        return next;
    FIELD4* seq = d4fieldNumber(LogTable, "Seq") > 0 ? d4field(LogTable, "Seq") : nullptr;
    if (!seq)
        return next;
    SeqCache& cache = LastSeqs();
    const long count = d4recCount(LogTable);
    if (cache.folder != LogDbFolder || count < cache.recCount) {
        cache = SeqCache();
        cache.folder = LogDbFolder;
    }
    if (count > cache.recCount && d4recNo(LogTable) == 0 && !d4eof(LogTable)) {
        // An append is under way (d4appendStart): moving the log would abandon
        // it, so the records are read through a handle of their own.
        ContextSettings settings;
        settings.off();
        DATA4* own = d4open(&DbContext, d4fileName(LogTable));
        FIELD4* ownSeq = own && d4fieldNumber(own, "Seq") > 0 ? d4field(own, "Seq") : nullptr;
        if (ownSeq) {
            ReadSeqs(own, ownSeq, cache.recCount + 1, count, cache.maxSeq);
            cache.recCount = count;
        }
        if (own)
            d4close(own);
    } else if (count > cache.recCount) {
        TAG4* tag = d4tagSelected(LogTable);
        const long recNo = d4recNo(LogTable);
        const bool atEof = d4eof(LogTable);
        ReadSeqs(LogTable, seq, cache.recCount + 1, count, cache.maxSeq);
        cache.recCount = count;
        d4tagSelect(LogTable, tag);
        if (recNo > 0 && !atEof)
            d4go(LogTable, recNo);
        else {
            d4bottom(LogTable);
            d4skip(LogTable, 1);
        }
    }
    next = std::max(next, cache.maxSeq + 1);
    cache.maxSeq = next;
    return next;
}

// ---- Log and mirror in step at a clean close ------------------------------------

namespace {

// The Seqs of a table's live records, sorted, each once; false when they
// cannot all be read.
bool LiveSeqSet(DATA4* d, std::vector<long>* out)
{
    FIELD4* seq = d4fieldNumber(d, "Seq") > 0 ? d4field(d, "Seq") : nullptr;
    if (!seq)
        return false;
    out->clear();
    out->reserve(size_t(std::max(0L, d4recCount(d))));
    d4tagSelect(d, nullptr);
    d4readAhead(d);
    int rc = d4top(d);
    for (; rc == r4success && !d4eof(d); rc = d4skip(d, 1))
        if (!d4deleted(d))
            out->push_back(SeqOf(seq));
    if (rc < 0)
        return false;
    std::sort(out->begin(), out->end());
    out->erase(std::unique(out->begin(), out->end()), out->end());
    return true;
}

}  // namespace

namespace {

bool InStep(DATA4* log, DATA4* mirror)
{
    ContextSettings settings;
    settings.off();
    settings.quiet();
    std::vector<long> inLog, inMirror;
    return IsCurrentMirror(mirror) && LiveSeqSet(log, &inLog) && LiveSeqSet(mirror, &inMirror) &&
           inLog == inMirror;
}

DATA4* OpenMirrorForCheck(const wxString& folder)
{
    if (folder.empty())
        return nullptr;
    ContextSettings settings;
    settings.off();
    settings.quiet();
    return OpenCurrentBackup(folder);
}

}  // namespace
