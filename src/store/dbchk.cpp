#include "store/dbchk.h"

#include <wx/defs.h>

#include "store/folderhold.h"
#include "store/logdb.h"
#include "store/msgsink.h"

using namespace logstore;

namespace {

const char* const StartErrorCaption = "Tesk Contest Log Start Error!";

// Where the refusals send the user. The program's README names both.
const char* const SupportAddress = "the support address given in the README file";
const char* const DownloadPage = "the download page given in the README file";

wxString Lines(std::initializer_list<wxString> lines)
{
    wxString text;
    bool first = true;
    for (const wxString& line : lines) {
        if (!first)
            text += "\n";
        text += line;
        first = false;
    }
    return text;
}

wxString OlderRevisionText()
{
    return Lines({"The contest database being selected is at older revision",
                  "level, created by an earlier Version of Tesk.",
                  "",
                  "To open the database, you must use a version of Tesk that",
                  "created databases with that revision level.",
                  "",
                  "The best version of Tesk to use is the one that created the",
                  "database for the contest, and the version of Tesk is identified",
                  "in the log output file for the contest.",
                  "",
                  "If you need a specific version of Tesk, email to:",
                  "",
                  wxString("         ") + SupportAddress,
                  "",
                  "If you do not know which version you need, please include the",
                  "date of the databse files and the contest name.",
                  "",
                  ""});
}

wxString LaterRevisionText()
{
    return Lines({"The contest database being selected is at unknown,",
                  "probably later, revision level and cannot be processed",
                  "by   Tesk Contest Log (Ver 3.10a)!",
                  "",
                  "Please upgrade to a later version of Tesk from:",
                  "",
                  wxString("     ") + DownloadPage});
}

wxString UnreadableLogText(const std::string& log, const wxString& reason)
{
    return wxString::Format("The contest log\n%s\ncannot be read (%s).\n\n"
                            "The contest folder is not selected; the file is left as it is.",
                            Wx(log), reason);
}

// The upgrade of a revision-I or -J log: the log moves to the work file
// "TEMP.DBF", a current-layout log is made from its live records, and the work
// file goes. Any failure puts the work file back as the log.
bool ConvertRev(const wxString& folderIn, char revision)
{
    const wxString folder = CutFolder(folderIn);
    const std::string base = FsPath(folder) + LogBaseName;
    const std::string workBase = FsPath(folder) + "/TEMP";
    const std::string workPath = workBase + ".DBF";

    ReleaseLogFiles();
    CloseLogDB();
    RestoreWorkFile(folder, "/TEMP.DBF");
    const std::string logFile = FindFile(base + ".DBF");
    if (logFile.empty())
        return false;

    ContextSettings settings;
    DbContext.autoOpen = 0;

    DATA4* old = nullptr;
    bool moved = false;
    auto fail = [&](const wxString& reason) {
        if (old)
            d4close(old);
        CloseLogDB();
        bool restored = !moved;
        if (moved) {
            RemoveFile(base + ".DBF");
            RemoveFile(base + ".MDX");
            restored = PutBack(FindFile(workPath), logFile);
        }
        wxString text = wxString::Format(
            "The contest log\n%s\nof revision %c cannot be upgraded to the current revision:\n%s.\n\n",
            wxString::FromUTF8(logFile.c_str()), revision, reason);
        text += restored ? wxString("The log has been left as it was.")
                         : wxString::Format("The log is kept in\n%s\nDo not delete that file: it is "
                                            "put back the next time the contest is opened.",
                                            wxString::FromUTF8(workPath.c_str()));
        ReportStoreError(text);
        return false;
    };

    if (!MoveAsideForWork(workPath, "the upgrade"))
        return fail("the file TEMP.DBF is in the way and cannot be moved aside");
    if (!file4::renameReplace(logFile, workPath))
        return fail("the log cannot be moved to the work file TEMP.DBF");
    moved = true;
    // The old index is of no use to the new layout; the opener's pack builds one.
    RemoveFile(base + ".MDX");

    old = d4open(&DbContext, workBase.c_str());
    if (!old)
        return fail("the work file TEMP.DBF cannot be opened");
    LogTable = d4create(&DbContext, base.c_str(), LogFieldInfo, nullptr);
    if (!LogTable)
        return fail("a new log cannot be created");
    FldZDate.init(LogTable, "zDate");
    FldMultpl.init(LogTable, "Multpl");
    if (revision == 'J')
        FldCallSign.init(LogTable, "callSign");

    wxString why;
    if (!CarryRecords(old, revision, LogTable, &why))
        return fail(why);
    d4close(old);
    old = nullptr;
    if (!CloseLogDB())
        return fail("the new log cannot be written");
    // The new log is complete; a work file left behind is removed by the next upgrade.
    RemoveFile(workPath);
    return true;
}

}  // namespace

DBChk::DBChk(wxString folder) : folder_(folder) {}

DBChk::~DBChk() = default;

bool DBChk::CheckRevision(FolderInUseWhere where)
{
    const wxString folder = CutFolder(folder_);
    if (folder.empty())
        return true;
    const std::string base = FsPath(folder) + LogBaseName;
    const std::string log = FindFile(base + ".DBF");
    // No log yet, or one that is no table at all: the opener keeps a damaged
    // one aside and rebuilds the log.
    if (log.empty() || dbf4state(log) == dbf4damaged)
        return true;
    bool inUse = false;
    std::string unreadable;
    const char revision = ProbeRevision(base, nullptr, &inUse, &unreadable);
    if (inUse) {
        ShowMessage(FolderInUseMessage(folder, where), StartErrorCaption, wxOK | wxICON_ERROR);
        return false;
    }
    if (!unreadable.empty()) {
        // A log that cannot be read now (a failing drive, no right to read
        // it) says nothing of its revision. At the start the program goes
        // on and its opener tells why, leaving the file as it is and the log
        // closed until it can be read; a folder being selected is refused.
        if (where == FolderInUseWhere::AtStart)
            return true;
        ShowMessage(UnreadableLogText(log, FailureReason(unreadable)), StartErrorCaption, wxOK | wxICON_ERROR);
        return false;
    }
    if (revision == 'K' || revision == 'J' || revision == 'I')
        return true;
    const wxString text = revision ? OlderRevisionText() : LaterRevisionText();
    ShowMessage(text, StartErrorCaption, wxOK | wxICON_ERROR);
    return false;
}

bool ConvertRevI(wxString folder)
{
    return ConvertRev(folder, 'I');
}

bool ConvertRevJ(wxString folder)
{
    return ConvertRev(folder, 'J');
}
