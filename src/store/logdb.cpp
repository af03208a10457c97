#include "store/logdb.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include <wx/msgdlg.h>

#include "store/appstate.h"
#include "store/dbchk.h"
#include "store/msgsink.h"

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

Field4 FldK, FldZDate, FldZTime, FldMode, FldBand, FldIBand, FldFreq, FldCallSign, FldBaseSign,
    FldStatus, FldRptSent, FldNmbSent, FldRptRcvd, FldNmbRcvd, FldCountry, FldContnt, FldMultpl,
    FldPoints, FldBonus, FldNPref, FldNCtry, FldName, FldSeq;

Tag4 TagTime, TagCSignT, TagCSignBT, TagBandC, TagNPref, TagCountry, TagBandT, TagRBandT,
    TagBSignT, TagBSignBT, TagIBandT, TagRIBandT;

wxString LogDbFolder;

RescoreHook RescoreLogHook = nullptr;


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
    return found.empty() || file4::remove(found);
}

ContextSettings::ContextSettings()
    : autoOpen_(DbContext.autoOpen), errFieldName_(DbContext.errFieldName)
{
}

ContextSettings::~ContextSettings()
{
    DbContext.autoOpen = autoOpen_;
    DbContext.errFieldName = errFieldName_;
}

void ContextSettings::off()
{
    DbContext.autoOpen = 0;
    DbContext.errFieldName = 0;
}

char ProbeRevision(const std::string& tableBase, int* recWidth)
{
    if (recWidth)
        *recWidth = 0;
    ContextSettings settings;
    settings.off();
    DATA4* d4 = d4open(&DbContext, tableBase.c_str());
    if (!d4)
        return 0;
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

}  // namespace

bool CarryRecords(DATA4* from, char revision, DATA4* to, wxString* why)
{
    struct Range {
        int fromOff, toOff, len;
    };
    std::vector<Range> ranges;
    const int fromWidth = d4recWidth(from);
    const int toWidth = d4recWidth(to);
    if (revision == 'K') {
        ranges.push_back({0, 0, std::min(fromWidth, toWidth)});
    } else {
        for (const Carry& c : CarriesOf(revision)) {
            const int fo = FieldOffset(from, c.fromField);
            const int to_ = FieldOffset(to, c.toField);
            if (fo < 0 || to_ < 0 || fo + c.len > fromWidth || to_ + c.len > toWidth) {
                *why = wxString::Format("the old table has no field \"%s\" with %d bytes from it",
                                        c.fromField, c.len);
                return false;
            }
            ranges.push_back({fo, to_, c.len});
        }
        if (ranges.empty()) {
            *why = "the table is of an unknown revision";
            return false;
        }
    }
    d4tagSelect(from, nullptr);
    int rc = d4top(from);
    for (; rc == r4success && !d4eof(from); rc = d4skip(from, 1)) {
        if (d4deleted(from))
            continue;
        if (d4appendStart(to) != r4success) {
            *why = wxString::Format("a record cannot be added to %s", d4fileName(to));
            return false;
        }
        d4blank(to);
        const char* src = d4record(from);
        char* dst = d4record(to);
        for (const Range& r : ranges)
            std::memcpy(dst + r.toOff, src + r.fromOff, size_t(r.len));
        dst[0] = ' ';
        if (d4append(to) != r4success) {
            *why = wxString::Format("a record cannot be written to %s", d4fileName(to));
            return false;
        }
    }
    if (rc < 0) {
        *why = wxString::Format("%s cannot be read to its end", d4fileName(from));
        return false;
    }
    return true;
}

namespace {

// Live records of a table, -1 when it cannot be opened. Opened without its index.
long LiveRecordCount(const std::string& tableFile)
{
    ContextSettings settings;
    settings.off();
    std::string base = tableFile;
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && base.find('/', dot) == std::string::npos)
        base.erase(dot);
    DATA4* d4 = d4open(&DbContext, base.c_str());
    if (!d4)
        return -1;
    long live = 0;
    for (int rc = d4top(d4); rc == r4success && !d4eof(d4); rc = d4skip(d4, 1))
        if (!d4deleted(d4))
            ++live;
    d4close(d4);
    return live;
}

}  // namespace

bool RestoreWorkFile(const wxString& folder, const char* workFile)
{
    const std::string base = FsPath(folder);
    const std::string work = FindFile(base + workFile);
    if (work.empty())
        return false;
    const std::string log = FindFile(base + LogBaseName + ".dbf");
    if (!log.empty()) {
        // Both there: the work was interrupted while the new log was being
        // filled when the new log holds fewer records than the work file holds
        // live ones. Otherwise every record reached the new log, but its index
        // may not have been written: the leftover goes now (kept, it would
        // replace the log once the operator deletes a contact) and so does the
        // index, which the opener's pack then builds again.
        const long inWork = LiveRecordCount(work);
        const long inLog = LiveRecordCount(log);
        if (inWork < 0)
            return false;
        if (inLog >= 0 && inLog >= inWork) {
            if (RemoveFile(base + LogBaseName + ".mdx"))
                file4::remove(work);
            return false;
        }
    }
    // The index of the log, if any is left, belongs to the log before the
    // interrupted work; the opener's pack builds a new one.
    RemoveFile(base + LogBaseName + ".mdx");
    if (!file4::renameReplace(work, log.empty() ? base + LogBaseName + ".DBF" : log)) {
        ReportStoreError(wxString::Format(
            "The contest log of this folder is kept in\n%s\nafter an interrupted rebuild, and it "
            "cannot be moved back to\n%s%s.DBF\n\nDo not delete that file.",
            wxString::FromUTF8(work), folder, LogBaseName));
        return false;
    }
    return true;
}

void ReportStoreError(const wxString& text)
{
    ShowMessage(text, "Tesk Error!!", wxOK | wxICON_ERROR);
}

}  // namespace logstore

using namespace logstore;

// ---- The log ------------------------------------------------------------------

namespace {

// True when the log of LogDbFolder passed the revision probe and the pack test;
// until then every open of that folder probes again, so a refused table is
// never opened unprobed.
bool LogDbAccepted = false;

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

// Closes the open log; false when its last changes could not be written.
bool CloseLog()
{
    if (!LogTable)
        return true;
    const int rc = d4close(LogTable);
    LogTable = nullptr;
    return rc == r4success;
}

std::string LogBase(const wxString& folder)
{
    return FsPath(folder) + LogBaseName;
}

std::string BackupBase(const wxString& folder)
{
    return FsPath(folder) + BackupBaseName;
}

wxString Wx(const std::string& s)
{
    return wxString::FromUTF8(s.c_str());
}

// Only the folder that is the current contest's is rescored with the current
// contest's rules: another folder's contacts may belong to another contest.
bool IsCurrentContestFolder(const wxString& folder)
{
    wxString current = CutFolder(DbPath);
    while (current.length() > 1 && current.EndsWith("/"))
        current.RemoveLast();
    wxString f = folder;
    while (f.length() > 1 && f.EndsWith("/"))
        f.RemoveLast();
    return !current.empty() && current == f;
}

// Rebuilds a missing log from the mirror's live records, in their order. The
// mirror is only read. On a failure the partial log is removed (so the next open
// tries again) and the user told.
bool RebuildFromBackup(const wxString& folder)
{
    const std::string mirrorBase = BackupBase(folder);
    const char revision = ProbeRevision(mirrorBase);
    // While the log is being filled a copy of the mirror stands as the pack's
    // work file: a process that dies meanwhile leaves a partial log beside it,
    // and the next open puts the copy back as the log and packs it.
    const std::string work = FsPath(folder) + "/ToPack.dbf";
    const bool guarded = FindFile(work).empty() && revision != 0 &&
                         file4::copyNoOverwrite(FindFile(mirrorBase + ".dbf"), work);
    wxString why;
    if (revision != 'K' && revision != 'J' && revision != 'I') {
        why = "the backup log cannot be read or is of an unknown revision";
    } else if (CreateLogDB(folder)) {
        DATA4* mirror = d4open(&DbContext, mirrorBase.c_str());
        if (!mirror)
            why = "the backup log cannot be opened";
        else {
            CarryRecords(mirror, revision, LogTable, &why);
            d4close(mirror);
        }
        if (why.empty() && d4flush(LogTable) != r4success)
            why = "the new log cannot be written";
    } else {
        why = "a new log cannot be created";
    }
    if (guarded)
        file4::remove(work);
    if (why.empty())
        return true;
    CloseLog();
    RemoveFile(LogBase(folder) + ".dbf");
    RemoveFile(LogBase(folder) + ".mdx");
    ReportStoreError(wxString::Format(
        "The contest log of\n%s\nis missing and cannot be rebuilt from its backup log:\n%s.\n\n"
        "The backup log %s.DBF is left unchanged.",
        folder, why, Wx(mirrorBase)));
    return false;
}

// The table packed when the index is missing, damaged-looking or the layout
// differs from the current one.
bool NeedsPack(const wxString& folder, int recWidth)
{
    const std::string dbf = FindFile(LogBase(folder) + ".dbf");
    const std::string mdx = FindFile(LogBase(folder) + ".mdx");
    if (mdx.empty() || recWidth != LogRecWidth)
        return true;
    const int64_t dbfSize = file4::size(dbf), mdxSize = file4::size(mdx);
    if (dbfSize < 0 || mdxSize < 0 || file4::lastWrite(dbf) < 0 || file4::lastWrite(mdx) < 0)
        return true;
    return mdxSize < dbfSize;
}

}  // namespace

void OpenLogDB(wxString folder, wxString label)
{
    (void)label;
    folder = CutFolder(folder);
    if (folder.empty()) {
        CloseLog();
        BindLog();
        return;
    }
    const std::string base = LogBase(folder);

    if (FindFile(base + ".dbf").empty()) {
        // An interrupted pack or upgrade leaves the log in its work file.
        if (!RestoreWorkFile(folder, "/ToPack.dbf") && !RestoreWorkFile(folder, "/TEMP.DBF")) {
            LogDbFolder = folder;
            LogDbAccepted = true;
            CloseLog();
            const bool hadMirror = !FindFile(BackupBase(folder) + ".dbf").empty();
            bool rescore = false;
            if (hadMirror) {
                if (!RebuildFromBackup(folder)) {
                    LogDbAccepted = false;
                    BindLog();
                    return;
                }
                rescore = true;
            } else if (!CreateLogDB(folder)) {
                LogDbAccepted = false;
                BindLog();
                return;
            }
            BindLog();
            d4tagSelect(LogTable, nullptr);
            d4top(LogTable);
            if (rescore && ContestIndex > 0 && RescoreLogHook && IsCurrentContestFolder(folder))
                RescoreLogHook(ContestIndex, -1);
            return;
        }
        LogDbAccepted = false;
    }

    if (LogDbFolder == folder && LogDbAccepted) {
        if (LogTable)
            return;
        LogTable = d4open(&DbContext, base.c_str());
    } else {
        LogDbFolder = folder;
        LogDbAccepted = false;
        CloseLog();
        if (!RestoreWorkFile(folder, "/ToPack.dbf"))
            RestoreWorkFile(folder, "/TEMP.DBF");
        int width = 0;
        const char revision = ProbeRevision(base, &width);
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
        if (!upgraded || (NeedsPack(folder, revision == 'K' ? width : 0) && !PackLogDB(folder))) {
            BindLog();
            return;
        }
        DbContext.autoOpen = 1;
        DbContext.errFieldName = 1;
        LogTable = d4open(&DbContext, base.c_str());
        LogDbAccepted = LogTable != nullptr;
    }
    BindLog();
    if (LogTable) {
        d4tagSelect(LogTable, nullptr);
        d4top(LogTable);
    }
}

bool CreateLogDB(wxString folder)
{
    folder = CutFolder(folder);
    CloseLog();
    const std::string base = LogBase(folder);
    RemoveFile(base + ".dbf");
    RemoveFile(base + ".mdx");
    LogTable = d4create(&DbContext, base.c_str(), LogFieldInfo, LogTagInfo);
    return LogTable != nullptr;
}

// ---- The backup mirror ----------------------------------------------------------

namespace {

void ReportBackupFailure(const wxString& folder, const wxString& why)
{
    ReportStoreError(wxString::Format(
        "The backup log\n%s%s.DBF\ncannot be written:\n%s.\n\nThe contest log itself is kept; "
        "the backup log is rebuilt from it when this is put right.",
        folder, BackupBaseName, why));
}

// Walks the mirror from its end for the live record with that Seq; positions
// on it and returns true when found.
bool FindBackupSeq(DATA4* mirror, long seq)
{
    FIELD4* seqField = d4fieldNumber(mirror, "Seq") > 0 ? d4field(mirror, "Seq") : nullptr;
    if (!seqField)
        return false;
    for (int rc = d4bottom(mirror); rc == r4success && !d4bof(mirror) && !d4eof(mirror);
         rc = d4skip(mirror, -1)) {
        if (!d4deleted(mirror) && f4long(seqField) == seq)
            return true;
        if (d4recNo(mirror) <= 1)
            break;
    }
    return false;
}

// The mirror's revision check: true when its first field is "K".
bool IsCurrentMirror(DATA4* mirror)
{
    return mirror && d4fieldNumber(mirror, "K") == 1;
}

// Replaces a mirror of another revision by a copy of the log: the log is opened
// again without its index (the settings are off) and copied.
bool ReplaceBackup(const wxString& folder)
{
    if (!RemoveFile(BackupBase(folder) + ".dbf")) {
        ReportBackupFailure(folder, "the backup log of an older revision cannot be removed");
        return false;
    }
    LogTable = d4open(&DbContext, LogBase(folder).c_str());
    if (!LogTable) {
        ReportBackupFailure(folder, "the contest log cannot be opened to copy it");
        return false;
    }
    return CopyLogToBackup(folder);
}

}  // namespace

bool BackupLogRecord(wxString folder, long seq)
{
    folder = CutFolder(folder);
    ContextSettings settings;
    settings.off();
    if (!LogTable) {
        ReportBackupFailure(folder, "the contest log is not open");
        return false;
    }
    if (FindFile(BackupBase(folder) + ".dbf").empty())
        return CopyLogToBackup(folder);

    const int logWidth = d4recWidth(LogTable);
    std::vector<char> image(d4record(LogTable), d4record(LogTable) + logWidth);
    if (!CloseLog()) {
        ReportStoreError(wxString::Format(
            "The contact cannot be written to the contest log\n%s%s.DBF.\n\nIt is not saved.",
            folder, LogBaseName));
        return false;
    }
    // A closed file is released at once here, so the mirror is opened
    // straight away: the save runs on the GUI thread and must stay quick.

    DATA4* mirror = d4open(&DbContext, BackupBase(folder).c_str());
    if (!IsCurrentMirror(mirror)) {
        if (mirror)
            d4close(mirror);
        return ReplaceBackup(folder);
    }
    const int width = std::min(logWidth, d4recWidth(mirror));
    bool ok;
    if (seq >= 0 && FindBackupSeq(mirror, seq)) {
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
    ok = d4close(mirror) == r4success && ok;
    if (!ok)
        ReportBackupFailure(folder, "the contact cannot be written to it");
    return ok;
}

bool DeleteBackupRecord(wxString folder, long seq)
{
    folder = CutFolder(folder);
    ContextSettings settings;
    settings.off();
    if (!CloseLog()) {
        ReportStoreError(wxString::Format(
            "The deletion cannot be written to the contest log\n%s%s.DBF.", folder, LogBaseName));
        return false;
    }
    if (!FindFile(BackupBase(folder) + ".dbf").empty()) {
        DATA4* mirror = d4open(&DbContext, BackupBase(folder).c_str());
        if (IsCurrentMirror(mirror)) {
            if (FindBackupSeq(mirror, seq))
                d4delete(mirror);
            if (d4close(mirror) != r4success) {
                ReportBackupFailure(folder, "the deletion cannot be written to it");
                return false;
            }
            return true;
        }
        if (mirror)
            d4close(mirror);
        return ReplaceBackup(folder);
    }
    LogTable = d4open(&DbContext, LogBase(folder).c_str());
    if (!LogTable) {
        ReportBackupFailure(folder, "the contest log cannot be opened to copy it");
        return false;
    }
    return CopyLogToBackup(folder);
}

bool CopyLogToBackup(wxString folder)
{
    folder = CutFolder(folder);
    const std::string mirrorBase = BackupBase(folder);
    if (!LogTable) {
        ReportBackupFailure(folder, "the contest log is not open");
        return false;
    }
    // The copy is made under a name of its own and takes the mirror's name
    // only when complete: a partial mirror would pass for a complete one (also
    // after a process died while writing it); without it the next backup
    // builds it again from the log.
    const std::string newBase = mirrorBase + "New";
    DATA4* mirror = nullptr;
    if (FindFile(mirrorBase + ".dbf").empty() && RemoveFile(newBase + ".dbf"))
        mirror = d4create(&DbContext, newBase.c_str(), LogFieldInfo, nullptr);
    if (!mirror) {
        CloseLog();
        ReportBackupFailure(folder, "it cannot be created");
        return false;
    }
    wxString why;
    bool ok = CarryRecords(LogTable, 'K', mirror, &why);
    if (!CloseLog() && ok) {
        ok = false;
        why = "the contest log cannot be written";
    }
    if (d4close(mirror) != r4success && ok) {
        ok = false;
        why = "it cannot be written";
    }
    if (ok && !file4::renameReplace(FindFile(newBase + ".dbf"), mirrorBase + ".DBF")) {
        ok = false;
        why = "it cannot be given its name";
    }
    if (!ok) {
        RemoveFile(newBase + ".dbf");
        ReportBackupFailure(folder, why);
    }
    return ok;
}

// ---- The pack -------------------------------------------------------------------

bool PackLogDB(wxString folder)
{
    folder = CutFolder(folder);
    if (folder.empty())
        return true;
    const std::string base = LogBase(folder);
    const std::string workPath = FsPath(folder) + "/ToPack.dbf";
    CloseLog();
    RestoreWorkFile(folder, "/ToPack.dbf");
    const std::string logFile = FindFile(base + ".dbf");
    if (logFile.empty())
        return true;

    ContextSettings settings;
    DbContext.autoOpen = 0;

    DATA4* old = nullptr;
    DATA4* fresh = nullptr;
    bool moved = false;   // the log is in the work file
    wxString why;
    auto fail = [&](const wxString& reason) {
        if (old)
            d4close(old);
        if (fresh && fresh != LogTable)
            d4close(fresh);
        CloseLog();
        bool restored = !moved;
        if (moved) {
            RemoveFile(base + ".dbf");
            RemoveFile(base + ".mdx");
            restored = file4::renameReplace(FindFile(workPath), logFile);
        }
        ReportStoreError(
            restored ? wxString::Format("The contest log\n%s\ncannot be packed:\n%s.\n\n"
                                        "The log has been left as it was.",
                                        Wx(logFile), reason)
                     : wxString::Format("The contest log\n%s\ncannot be packed:\n%s.\n\n"
                                        "The log is kept in\n%s\nDo not delete that file: it is "
                                        "put back the next time the contest is opened.",
                                        Wx(logFile), reason, Wx(workPath)));
        return false;
    };

    // The work file: a leftover of an interrupted pack while the log is present
    // goes; then the log moves aside, and its index goes.
    if (!RemoveFile(workPath))
        return fail("the old work file ToPack.dbf cannot be removed");
    if (!file4::renameReplace(logFile, workPath))
        return fail("the log cannot be moved to the work file ToPack.dbf");
    moved = true;
    if (!RemoveFile(base + ".mdx"))
        return fail("the old index cannot be removed");

    old = d4open(&DbContext, (FsPath(folder) + "/ToPack").c_str());
    if (!old)
        return fail("the work file ToPack.dbf cannot be opened");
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
            if (d4append(LogTable) != r4success)
                return fail("a record cannot be written to the new log");
        }
        d4close(old);
        old = nullptr;
        if (d4flush(LogTable) != r4success)
            return fail("the new log cannot be written");
        fresh = nullptr;
        // The mirror of the old layout is kept as "TeskBck.DBK" and a new one is
        // built from the packed log.
        const std::string mirrorBase = BackupBase(folder);
        RemoveFile(mirrorBase + ".DBK");
        const std::string mirror = FindFile(mirrorBase + ".DBF");
        if (!mirror.empty())
            file4::renameReplace(mirror, mirrorBase + ".DBK");
        BackupLogRecord(folder, -1);
        CloseLog();
    }
    if (!RemoveFile(workPath)) {
        // The packed log is complete; the leftover is removed by the next pack.
        ReportStoreError(wxString::Format("The work file\n%s\ncannot be removed.", Wx(workPath)));
    }
    return true;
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
