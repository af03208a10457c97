#pragma once
// The contest log store: the log table of a contest folder ("Dazizi.DBF" with
// its production index "Dazizi.MDX"), the process-wide objects through which
// every other module reads and writes contacts, the backup mirror
// ("TeskBck.DBF"), the pack, and the upgrades of older table revisions.
//
// Invariants kept here:
// - LogTable is null or holds the log of LogDbFolder; the Fld*/Tag* objects are
//   bound to it only after OpenLogDB, and are stale once it is closed.
// - The log is never left without a copy on disk: the pack and the upgrades
//   move it to a work file first and put that file back when anything fails.
// - Nothing foreign or damaged is destroyed: a file the store cannot use where
//   it needs the name (a stray work file, a log or mirror that is no table, a
//   table whose damaged end is cut) is kept aside under a name of its own
//   ("<name>-kept-<date>-<time>") and the operator told.
// - The first open of a folder in a run repairs it: leftover temporary files,
//   interrupted work, a damaged log (rebuilt from the mirror), a short or
//   damaged index (rebuilt), and log and mirror brought back in step by Seq.
//   What a clean close left it trusts: an index stamped by that close for the
//   log as it stands is not walked, and a mirror that close found in step
//   with the log, unchanged since, is not compared again.
// - Between uses the log of the folder in use (with its index) and its
//   mirror stay open, their changes written; each use first checks that no
//   other program changed them (file, size, time, header count), and when
//   one did, opens them afresh (the log as at a first open).
// - Every write of the log or the mirror is checked; the routines that write
//   return false (after telling the user) when a write did not complete. A
//   record that reached the log counts as written even when its index could
//   not follow: the index stays marked and the next open rebuilds it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "platform/dbase/dbase.h"

// The stored log record, deletion flag first (190 bytes). Field widths and
// offsets are those of LogFieldInfo; the name of field 1 is the table's
// revision letter ("K" for the current layout).
#pragma pack(push, 1)
struct LogRecord {
    char delFlag;       //   0  ' ' live, '*' deleted
    char K[1];          //   1  transmitter mark
    char zDate[8];      //   2  CCYYMMDD
    char zTime[9];      //  10  "hh:mm:ss "
    char Mode[3];       //  19
    char Band[6];       //  22
    char IBand[6];      //  28
    char Freq[10];      //  34  N
    char callSign[12];  //  44
    char baseSign[12];  //  56
    char Status[1];     //  68
    char rptSent[3];    //  69
    char nmbSent[6];    //  72
    char rptRcvd[3];    //  78
    char nmbRcvd[6];    //  81
    char Country[30];   //  87
    char Contnt[10];    // 117
    char Multpl[1];     // 127
    char Points[6];     // 128  N
    char Bonus[3];      // 134  N
    char nPref[12];     // 137
    char nCtry[1];      // 149
    char Name[30];      // 150
    char Seq[10];       // 180  N
};
#pragma pack(pop)
static_assert(sizeof(LogRecord) == 190, "log record layout");

// The most characters of a call the log keeps: a longer call is refused at
// the save (the main window's and the edit dialog's), never stored cut to
// it, where it would be another station's call, stored as worked.
constexpr int LogCallWidth = static_cast<int>(sizeof(LogRecord::callSign));
// Whether the log keeps the call whole (trailing blanks aside).
bool CallFitsLog(const wxString& call);
// What the operator is told of a call it does not keep whole.
wxString CallTooLongText();
static_assert(offsetof(LogRecord, zDate) == 2 && offsetof(LogRecord, callSign) == 44 &&
                  offsetof(LogRecord, Contnt) == 117 && offsetof(LogRecord, Multpl) == 127 &&
                  offsetof(LogRecord, Seq) == 180,
              "log record offsets");

constexpr int LogRecWidth = 190;        // record width of the current layout
constexpr int LogFieldCount = 23;
constexpr int LogTagCount = 12;
extern const char* const LogBaseName;   // "/Dazizi"
extern const char* const BackupBaseName;  // "/TeskBck"

// Field and tag lists of the log; each ends with an all-zero entry. The mirror,
// the pack and the upgrades create their tables with LogFieldInfo too.
extern const FIELD4INFO LogFieldInfo[LogFieldCount + 1];
extern const TAG4INFO LogTagInfo[LogTagCount + 1];

// The one table-library context of the program; every table is opened through it.
extern CODE4 DbContext;
// The open log table, null when the log is closed.
extern DATA4* LogTable;

extern Field4 FldK, FldZDate, FldZTime, FldMode, FldBand, FldIBand, FldFreq, FldCallSign,
    FldBaseSign, FldStatus, FldRptSent, FldNmbSent, FldRptRcvd, FldNmbRcvd, FldCountry,
    FldContnt, FldMultpl, FldPoints, FldBonus, FldNPref, FldNCtry, FldName, FldSeq;

extern Tag4 TagTime, TagCSignT, TagCSignBT, TagBandC, TagNPref, TagCountry, TagBandT,
    TagRBandT, TagBSignT, TagBSignBT, TagIBandT, TagRIBandT;

// The folder whose log was last opened (probed); empty at start.
extern wxString LogDbFolder;

// The whole-log rescoring pass, called after a log was rebuilt from its mirror
// (contest code, first minute or -1 for the whole log). It does nothing until
// the rescoring module installs itself here; it works on the open log.
using RescoreHook = void (*)(int contest, int fromMinute);
extern RescoreHook RescoreLogHook;
// Whether the log of the current contest, at its first open in a run, is to
// be rescored (the contest code): it holds contacts the rescoring would score
// otherwise now than when they were logged. Installed with RescoreLogHook.
using RescoreAtOpenHook = bool (*)(int contest);
extern RescoreAtOpenHook RescoreAtOpenLogHook;

// Durable saves (the setting "/Log/Durable", on unless the user turns it
// off): every write of the log, its index and the mirror reaches the disk
// before the routine that made it returns, in an order the opener can repair
// from, and every new file and rename in a contest folder is followed by a
// sync of the folder. A contact reported saved then survives a power cut.
// Off, the writes are handed to the system only: a killed process loses
// nothing, a power cut may. Covers every table of DbContext.
void SetLogDurable(bool on);
bool LogDurable();

// The log store as a new process finds it: the log and every other table of
// the context closed, no folder remembered and no Seq kept for one, the
// context's settings at their defaults with no error left, no rescoring or
// put-back hook, durable saves on. Part of ResetStoreState (store/appstate.h).
void ResetLogDbState();

// Opens the log of a contest folder (trailing blanks cut), or leaves it open
// when it already is, and binds the field and tag objects. On return LogTable
// is open, bound and on its first record, or null (the reason was shown).
// label is the caller's name; it has no effect.
void OpenLogDB(wxString folder, wxString label);

// A log another copy has open is said to be in use once while it stays so
// (the looks of a refresh say nothing more); the next OpenLogDB that finds
// it so says it again (a save the operator asked for).
void TellNextLogInUse();

// While the log of a folder this run was using cannot be written since it
// changed under the run (its rights taken back, its drive gone), the file
// and the system's reason on one line ("Dazizi.DBF: Permission denied");
// "" otherwise. Meanwhile OpenLogDB leaves the log closed, after telling the
// operator once in a notice (ShowNotice, of the folder's
// NoticeAbout::LogWrite), and each use looks again. The use that finds the
// log writable again takes that notice back (WithdrawNotice).
wxString LogWriteRefusal(const wxString& folder);
// The same while the log of a folder cannot be read (a failing drive, the
// right to read it taken back): "Dazizi.DBF: Input/output error". OpenLogDB
// leaves the file as it is and the log closed, after telling the operator
// once in a notice, and each use looks again; the notice goes once an open
// of the log is accepted.
wxString LogReadFailure(const wxString& folder);
// While the log of a folder stays closed because its index cannot be
// rebuilt (told once, in the notice of the folder's NoticeAbout::LogWrite,
// which goes once the index is rebuilt), the system's reason ("No space left
// on device"); "" otherwise.
wxString LogIndexFailure(const wxString& folder);
// Either refusal with the file's whole path and the system's reason apart
// (both "" when the log can be written and read); `reading` when the log
// cannot be read.
struct LogRefusal {
    wxString file;
    wxString reason;
    bool reading = false;
};
LogRefusal LogRefusalOf(const wxString& folder);
// While one lives, OpenLogDB does not tell such a refusal in the notice: the
// step that opened the log tells it itself, in its own words and where it
// was asked for (a save or a deletion of the edit dialog, in a box over the
// dialog, which keeps the edit). The notice, in the main window's words, is
// left for the next use of the log outside such a step.
class RefusalToldByStep {
public:
    RefusalToldByStep();
    ~RefusalToldByStep();
    RefusalToldByStep(const RefusalToldByStep&) = delete;
    RefusalToldByStep& operator=(const RefusalToldByStep&) = delete;

private:
    bool outer_;
};

// Closes the open log (nothing when it is closed) and unbinds it: LogTable is
// null on return, LogDbFolder stays. False when a record of its last changes
// could not be written (an index left behind counts as written: the next open
// rebuilds it). Every close of the log goes through here. The log that
// OpenLogDB opened has its changes written and its files kept open for the
// next OpenLogDB of the same folder (so does the mirror after a backup); they
// are closed for good by CloseAllTables, a change of folder, a pack, or when
// another program changed them meanwhile.
bool CloseLogDB();
// What the open log was when totals were taken over all its records, so
// that a later look can tell whether only records appended since are new:
// the table layer counted no other change (an edit, a deletion or recall, a
// rescoring, a pack, a rebuilt log), the same folder and file, no fewer
// records, and at the same count a file nobody wrote meanwhile.
struct LogAppendMark {
    bool known = false;   // false: nothing taken yet (or a read failed)
    wxString folder;
    std::string file;
    uint64_t changes = 0;
    long recCount = 0;
    int64_t written = 0;
};
// The mark of the open log as it stands (known).
LogAppendMark MarkOpenLog();
// True when the open log holds what it held at the mark, and perhaps records
// appended since (record numbers above mark.recCount), perhaps written over
// since they were appended.
bool OnlyAppendedSince(const LogAppendMark& mark);
// The same, or the records at or below mark.recCount that this program
// wrote over since, each written through the table library, which notes every
// record it writes (their numbers go to `rewritten`, ascending, each once):
// a reader whose totals follow each record alone can read just those again.
// Any other change (an append undone, a pack, a file written whole, another
// program's write, more writes than the table library remembers) gives
// false, and `rewritten` empty.
bool OnlyWrittenSince(const LogAppendMark& mark, std::vector<long>& rewritten);
// What the folder's log holds beyond its records as stored (every contact
// scored by a contest's pass for one setup, say), as the code that made it
// so notes it (up to 15 bytes). The note holds while the log stays as it was
// then on the handle the store keeps for the folder: no change the table
// library counts (an edit, a deletion, a rescoring, a pack, a rebuilt or
// replaced log), no record appended, no other program's write. A clean close
// of a log the note holds for carries it in the index's stamp, and the next
// first open of the folder that trusts that stamp (nothing wrote the log
// since) gives it back. A new note replaces the last; "" forgets it. False
// when the folder's log is not the one kept open or the note is too long
// (then none is kept).
bool NoteLogContent(const wxString& folder, const std::string& note);
// The folder's note while it holds, else "".
std::string LogContentNote(const wxString& folder);
// Closes the log and every other table of the context (the program's end).
// A log and mirror that hold the same contacts get that noted in the log's
// index, so that the next first open of the folder trusts it unchecked.
void CloseAllTables();

// A contact the backup mirror holds live while the log holds it deleted or not
// at all: the process died during a Recall, or between a deletion in the log
// and the mirror's.
struct BackupOnlyContact {
    long seq = 0;
    wxString callSign, zDate, zTime, band, mode;
    long mirrorRecNo = 0;   // its record in the mirror
    long logRecNo = 0;      // its deleted record in the log, 0 when none
};
// What becomes of such contacts: put back into the log, thrown away (marked
// deleted in the mirror), or left as they are in both files until the next
// first open of the folder asks again (a question closed without an answer).
enum class PutBackAnswer { PutBack, ThrowAway, Later };
// Asked by the opener about such contacts. Null puts them back, which loses
// nothing. The application asks the operator. Contacts that the open's repair
// cut off the end of a damaged log are put back without asking: only the
// mirror still holds them whole.
using PutBackHook = std::function<PutBackAnswer(const std::vector<BackupOnlyContact>&)>;
extern PutBackHook PutBackContactsHook;

// The first open of a folder in a run brings log and mirror back in step by
// Seq: live log contacts the mirror lacks are appended to it (this call, on
// the open log), and the contacts only the mirror holds live are returned.
// A missing mirror, or one of another revision, is left to the next backup.
std::vector<BackupOnlyContact> ReconcileLogAndBackup(const wxString& folder);
// Puts such contacts back into the open log (a deleted record takes the
// mirror's image again, live; else the image is appended), or marks them
// deleted in the mirror. False, after a message, when a write failed.
bool PutBackContacts(const wxString& folder, const std::vector<BackupOnlyContact>& contacts);
bool DropBackupContacts(const wxString& folder, const std::vector<BackupOnlyContact>& contacts);

// Deletes the log and its index in the folder and creates an empty current
// log with all twelve tags, open in LogTable (not bound). False when it could
// not be created (reported by the table library; LogTable null).
bool CreateLogDB(wxString folder);

// The call, date and time a contact held before an edit (trimmed as stored).
// An older log may hold one Seq twice; where its mirror does, the copy that
// holds these is the contact's own.
struct MirrorKey {
    wxString callSign, zDate, zTime;
};

// Copies the current record of the open log into the mirror: appended when
// seq < 0, else over the live mirror record with that Seq (appended when none;
// of several, the one matching `key` when given, else the last).
// The log is closed on return on every path. False, after a message, when the
// mirror could not be written. `what` names the contact in the messages.
bool BackupLogRecord(wxString folder, long seq, const MirrorKey* key = nullptr,
                     const wxString& what = "The contact");

// While one lives (a pass that writes many contacts to the mirror, as a
// re-sequence of the sent numbers), a mirror that cannot take them is told
// for the first of them only: the others meet the same mirror, and the next
// start brings it in step with the log for all of them.
class MirrorFailureToldOnce {
public:
    MirrorFailureToldOnce();
    ~MirrorFailureToldOnce();
    MirrorFailureToldOnce(const MirrorFailureToldOnce&) = delete;
    MirrorFailureToldOnce& operator=(const MirrorFailureToldOnce&) = delete;
};

// After a pass that writes over records of the open log (a rescoring's
// scores, countries and marks), begun at `mark` (MarkOpenLog): the mirror
// takes what the pass wrote, each record over its copy paired by Seq (and a
// contact it lacked appended), so that it holds what the log holds. Nothing
// when the pass wrote nothing, or the folder has no mirror of the current
// revision (the next save or first open makes one). The open log keeps its
// tag and record. False when the mirror could not take it: told in the
// backup log's notice (unless a MirrorWriteFollows lives), and the next
// store that reaches the mirror, or the next use once it can be written,
// brings it in step.
bool MirrorTakesRewrites(const LogAppendMark& mark);

// While one lives (a step whose own mirror write follows its rescoring, as
// an edit's), a mirror that cannot take a pass's scores is not told: the
// step's write meets the same mirror and tells it in the step's words, or
// brings the mirror in step.
class MirrorWriteFollows {
public:
    MirrorWriteFollows();
    ~MirrorWriteFollows();
    MirrorWriteFollows(const MirrorWriteFollows&) = delete;
    MirrorWriteFollows& operator=(const MirrorWriteFollows&) = delete;
};

// Marks deleted the live mirror record with that Seq (of several, the one
// matching `key` when given, else the last; the log record is already
// deleted and the log closed). The log is closed on return. False, after a
// message, when the mirror could not be written.
bool DeleteBackupRecord(wxString folder, long seq, const MirrorKey* key = nullptr);

// After a change that reached the log and the mirror by another road (a whole
// mirror made from the log): when the log's index could not take it, tells the
// operator once in this use of the folder that `what` is stored and the index
// is rebuilt at the next start. Nothing when the index is whole.
void TellIndexLagOnce(wxString folder, const wxString& what);

// Creates the mirror as a copy of every live record of the open log, then
// closes both. False, after a message, when the mirror is not complete.
bool CopyLogToBackup(wxString folder);

// Rebuilds the log and its index from its live records (the log closed). A
// folder without a log is left alone (true). On a failure the old log is put
// back in place and the user told; the result is then false.
bool PackLogDB(wxString folder);

// Helpers shared by the log store's files (logdb.cpp, dbchk.cpp).
namespace logstore {

// The folder as a file-system path, trailing blanks cut.
wxString CutFolder(wxString folder);
std::string FsPath(const wxString& path);
// The path as found on disk ignoring the case of its last part; "" when absent.
std::string FindFile(const std::string& path);
// Removes the file found ignoring case; true when no such file is left.
bool RemoveFile(const std::string& path);
// Closes for good the log and the mirror the store keeps open between uses
// (the log in LogTable too when it is the one kept), before their files are
// moved or replaced. See CloseLogDB.
void ReleaseLogFiles();

wxString Wx(const std::string& s);

// Remembers the context's index opening and error reporting, and puts them
// back when it goes.
class ContextSettings {
public:
    ContextSettings();
    ~ContextSettings();
    void off();     // no automatic index, no field-name reports
    void quiet();   // no reports at all: failures land in DbContext.errorText
    ContextSettings(const ContextSettings&) = delete;
    ContextSettings& operator=(const ContextSettings&) = delete;

private:
    int autoOpen_, errFieldName_, errTagName_, errOff_;
};

// The revision letter of a table: the name of its first field when that is one
// of "A" to "K", else 0 (also when it cannot be opened). recWidth gets the
// record width (0 when not opened). Uses a handle of its own. A table another
// copy of the program has open is not opened: 0, with inUse set (and no
// report).
// A table that cannot be opened (it cannot be read, or is no table the
// library can use) is no revision either: 0, with the library's text of why
// in `failure` ("" for a table that was read).
char ProbeRevision(const std::string& tableBase, int* recWidth = nullptr, bool* inUse = nullptr,
                   std::string* failure = nullptr);

// Appends every live record of `from` (record order) to `to`, carried as the
// revision letter says: 'K' the whole image, 'I'/'J' the byte ranges of the
// older layouts. False with the reason in `why` when a range does not fit or an
// append fails.
bool CarryRecords(DATA4* from, char revision, DATA4* to, wxString* why);

// Whether the folder is the current contest's (DbPath): only its log is
// judged by the current contest's rules; another folder's contacts may
// belong to another contest.
bool IsCurrentContestFolder(const wxString& folder);

// Moves (or copies) a file aside under a name of its own beside it:
// "Dazizi.DBF" becomes "Dazizi-kept-20260314-093000.DBF" ("-2" and on added
// when that exists); nothing is written over. The new path, "" when it could
// not be made.
std::string KeepAside(const std::string& path, bool copy);

// Removes the temporary files a killed process of ours left in the folder
// (a file name followed by ".tmp" and six letters or digits).
void RemoveLeftovers(const wxString& folder);

// After an interrupted pack or upgrade the work file ("/ToPack.dbf" or
// "/TEMP.DBF") holds the log. Only a table of the log's own layout (the
// current one for the pack's, revision I or J for the upgrade's) is taken for
// one; anything else is left alone. It is moved back as the log when the log
// is missing or damaged (the damaged one is kept aside), or when the log's
// records are the first of the work file's live ones (the new log was being
// filled). Beside a log that holds all its live records first it is removed.
// A work file that fits neither is no leftover of this log: it is kept aside
// and the operator told. True when a log was put back.
bool RestoreWorkFile(const wxString& folder, const char* workFile);

// Moves a file of the log's work back to its own name after a failed step;
// true when it stands there again (also when the folder could not be synced
// after the move: a power cut may then leave it under the work name, from
// which the next open puts it back).
bool PutBack(const std::string& from, const std::string& to);

// Clears the way for a pack's or upgrade's work file: a file already there
// (one RestoreWorkFile did not take) is kept aside, and the operator told.
// False when it cannot be moved.
bool MoveAsideForWork(const std::string& workPath, const char* what);

// True for the outcome of a table write (d4flush, d4close, d4append) whose
// records are on disk: r4success, or e4index (the index could not follow;
// it stays marked and the next open rebuilds it). Every road that writes the
// log gives that outcome one meaning: the record is stored, the mirror
// follows, and the operator is told once (by the mirror's write) that the
// index is rebuilt at the next start.
bool RecordWritten(int rc);

// After a write of the open log failed (a record written whose sync
// failed, or one refused): record recNo, on which the log stands, is
// written once more as `image` (what the operator is told it holds), the
// handle whose sync failed is closed for good, and the file is read back and
// synced through a handle of its own. True when the file holds the image and
// that sync succeeded: what the step wrote is then not left in the log.
// Else the put-back is tried again each time the log is opened and at the
// close (CloseAllTables), until it is made sure of. The log is closed on
// return, and its clean close in this run sets no stamp (the next first
// open rebuilds its index and brings it in step with the mirror). A log
// open read-only (the system refused writing it) was not written: true at
// once, nothing put back, nothing marked.
bool PutBackFailedWrite(const wxString& folder, long recNo, const std::vector<char>& image);

// Flushes the open log's changed record with the table library quiet: a
// failure is told once, by the caller, with the system's reason in `why`.
// True when the record is written (its index may lag: see RecordWritten).
bool FlushTold(wxString* why);

// The call, date and time of the log's current record: with its Seq they
// find the record's own mirror copy where an older mirror holds the Seq twice.
MirrorKey CurrentMirrorKey();

// Durable saves on while it lives, whatever the setting: work that rewrites
// much of the log (a pack, a rebuild, a re-sequence of the sent numbers)
// must never be left by a power cut in a state the next open cannot tell.
class DurableWhile {
public:
    DurableWhile() : was_(LogDurable()) { SetLogDurable(true); }
    ~DurableWhile() { SetLogDurable(was_); }
    DurableWhile(const DurableWhile&) = delete;
    DurableWhile& operator=(const DurableWhile&) = delete;

private:
    bool was_;
};

// The system's reason in a table-library error text ("Cannot sync the
// table: fsync: Input/output error\n<path>" gives "Input/output error").
wxString FailureReason(const std::string& errorText);

// The error box of the log store, and its box for repairs made (under the
// program's name: nothing is wrong any more, the operator is told what was
// found and what was done).
// With `cause`, what the message tells of (NoticeCause), for the notice it
// may stand in.
void ReportStoreError(const wxString& text, const wxString& cause = wxString());
void ReportStoreNotice(const wxString& text);
constexpr const char* StoreNoticeTitle = "Tesk Contest Log";

}  // namespace logstore

// A Seq for a new contact of the open log: the current time in seconds, or one
// more than the largest Seq in the log when that is later, so Seq stays unique.
// Leaves the log's selected tag and current record as they were.
long NextSeq();
