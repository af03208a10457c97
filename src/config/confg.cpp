/*
 * Moves the contest configuration record between its file, the live CurCnfgRec and the callers'
 * copies, as one raw memory image. A read goes from ReadCnfgBytes through the tag check and the
 * upgrade in ReadCnfgFile; LoadCurCnfgRec then settles the contest code and the global names from
 * the result. The Unread list links reading to writing: a read that fails on an existing file adds
 * an entry, and WriteCnfgFile consults the list before it replaces anything. A path therefore has
 * to be read before a save to it can be refused.
 */
#include "config/confg.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <wx/defs.h>

#include "config/cfgstore.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

const char* const CnfgVersionTag = "Ver3c";
const char* const SelectContestName = "(Select Contest)         ";
const char* const SelectCategoryName = "(Select Category)";
const char* const StartErrorCaption = "Tesk Contest Log Start Error!";
const char* const ConfigErrorCaption = "Tesk Contest Log Config Error!";
const char* const NotVer3Message = "NOT a Ver 3 Configuration File -- Abort!!";

CnfgRec CurCnfgRec{};
int CnfgState = 0;

namespace {

std::string FsPath(const wxString& path)
{
    return std::string(path.fn_str());
}

}  // namespace

wxString CnfgTextN(const char* field, std::size_t width)
{
    std::size_t n = 0;
    while (n < width && field[n] != '\0')
        ++n;
    return FromCp1252(field, n);
}

void SetCnfgTextN(char* field, std::size_t width, const wxString& text, std::size_t limit)
{
    // Keeping the last byte out of reach leaves room for the terminating NUL. For curBand, 8 bytes
    // wide, the limit is at most 7; " 20 m " takes 6 and two zero bytes follow.
    if (limit > width - 1)
        limit = width - 1;
    // Clearing the whole field first keeps the tail of a longer earlier text out of the saved
    // image.
    std::memset(field, 0, width);
    const std::string bytes = ToCp1252(text);
    std::size_t n = std::strlen(bytes.c_str());   // a NUL ends the text
    if (n > limit)
        n = limit;
    std::memcpy(field, bytes.data(), n);
}

int ModeByBand(const CnfgRec& rec, int index, int none)
{
    return index >= 0 && index < CnfgBandSlots ? rec.modeByBand[index] : none;
}

bool SetModeByBand(CnfgRec& rec, int index, int value)
{
    if (index < 0 || index >= CnfgBandSlots)
        return false;
    rec.modeByBand[index] = value;
    return true;
}

int NextNmbSent(const CnfgRec& rec, int index, int none)
{
    return index >= 0 && index < CnfgBandSlots ? rec.nextNmbSent[index] : none;
}

bool SetNextNmbSent(CnfgRec& rec, int index, int value)
{
    if (index < 0 || index >= CnfgBandSlots)
        return false;
    rec.nextNmbSent[index] = value;
    return true;
}

namespace {

void SetCommonDefaults(CnfgRec& rec, const char* mode)
{
    // This leaves verTag empty, and ReadCnfgFile refuses a record without "Ver3" in its tag, so
    // the tag has to be set before such a record is saved.
    std::memset(&rec, 0, sizeof rec);
    SetCnfgText(rec.contestName, SelectContestName);
    SetCnfgText(rec.catgName, SelectCategoryName);
    SetCnfgText(rec.contestMode, mode);
    SetCnfgText(rec.curBand, " 20 m ");
    SetCnfgText(rec.curMode, "SSB");
}

}  // namespace

void SetStartupDefaults(CnfgRec& rec)
{
    SetCommonDefaults(rec, "PH");
}

void SetNewFolderDefaults(CnfgRec& rec)
{
    SetCommonDefaults(rec, "SSB");
    // The common defaults left zeros here, and 0 is a stored value distinct from "none", so each
    // slot has to be set explicitly.
    for (int i = 0; i < CnfgBandSlots; ++i)
        rec.modeByBand[i] = -1;
}

wxString CnfgFilePath(const wxString& folder)
{
    return folder + LogBaseName + ".CFG";
}

bool ReadCnfgBytes(const wxString& path, CnfgRec& rec, wxString* unreadable)
{
    std::memset(&rec, 0, sizeof rec);
    if (unreadable)
        unreadable->clear();
    // A folder copied from Windows may spell the name in another case.
    std::string found = file4::findIgnoreCase(FsPath(path));
    // False with an empty reason means "no file"; ReadCnfgFile relies on that to tell a first
    // start from an unreadable configuration.
    if (found.empty())
        return false;
    FILE* f = std::fopen(found.c_str(), "rb");
    if (!f) {
        // ENOENT here means the file vanished between the lookup and the open, so it counts as
        // missing.
        if (unreadable && errno != ENOENT)
            *unreadable = wxString::FromUTF8(std::strerror(errno));
        return false;
    }
    // Cleared so that an older error is not reported as the cause of a failed read.
    errno = 0;
    // With an element size of 1 a short file is no error: 2000 bytes fill the front of the record
    // and the last 304 stay zero. An empty file also succeeds, and its blank tag is then refused
    // by ReadCnfgFile.
    std::size_t n = std::fread(&rec, 1, sizeof rec, f);
    const bool failed = std::ferror(f) != 0;
    // Saved before fclose, which may change errno. EIO stands in when the failed read set no code,
    // so the reason is not empty.
    const int readError = errno != 0 ? errno : EIO;
    std::fclose(f);
    if (failed) {
        // Wipes whatever arrived before the error, so no caller sees half a record.
        std::memset(&rec, 0, sizeof rec);
        if (unreadable)
            *unreadable = wxString::FromUTF8(std::strerror(readError));
        return false;
    }
    (void)n;   // a short file leaves the rest zero
    return true;
}

namespace {

// The configuration files that reads found there and could not read, each
// with why (the operator was told so): every one of them, not only the
// last, since the start's file and a folder chosen in the dialog may both
// be unreadable, and neither is written over.
struct UnreadCnfg {
    wxString path;
    wxString reason;
};
std::vector<UnreadCnfg> Unread;

// The same file, whatever the case of its name on disk.
bool SameCnfgFile(const wxString& a, const wxString& b)
{
    if (a.empty() || b.empty())
        return false;
    if (a == b)
        return true;
    const std::string found = file4::findIgnoreCase(FsPath(a));
    // Two missing files both look up as empty, so an empty result must not count as a match.
    return !found.empty() && found == file4::findIgnoreCase(FsPath(b));
}

wxString UnreadableCnfgText(const wxString& folder, const wxString& path, const wxString& reason)
{
    return wxString::Format("The configuration of the contest folder\n%s\ncannot be read:\n%s\n(%s).\n\n"
                            "A new configuration is shown; it is not saved over that file. Make the file "
                            "readable and open the configuration again, or select another contest folder.",
                            folder, path, reason);
}

// The remembered entry of that file, or null.
const UnreadCnfg* UnreadEntry(const wxString& path)
{
    // The returned pointer refers into Unread and is good only until the vector is next changed.
    for (const UnreadCnfg& u : Unread)
        if (SameCnfgFile(u.path, path))
            return &u;
    return nullptr;
}

void ForgetUnread(const wxString& path)
{
    Unread.erase(std::remove_if(Unread.begin(), Unread.end(),
                                [&path](const UnreadCnfg& u) { return SameCnfgFile(u.path, path); }),
                 Unread.end());
}

}  // namespace

void ForgetUnreadCnfgFile()
{
    Unread.clear();
}

wxString CnfgUnreadReason(const wxString& path)
{
    // An empty reason is what callers take as "not remembered", which works because ReadCnfgFile
    // adds entries with a non-empty reason only.
    const UnreadCnfg* u = UnreadEntry(path);
    return u ? u->reason : wxString();
}

wxString CnfgUnreadRefusal(const wxString& path)
{
    const UnreadCnfg* u = UnreadEntry(path);
    if (!u)
        return wxString();
    return wxString::Format("The configuration file\n%s\ncould not be read (%s), so it is not written over: "
                            "what it holds would be lost.\n\nMake the file readable and open the configuration "
                            "again, or select another contest folder.",
                            u->path, u->reason);
}

CnfgWriteResult WriteCnfgFile(const wxString& path, const CnfgRec& rec, bool createIfMissing)
{
    CnfgWriteResult r;
    // Writing to the name found on disk replaces a file spelled in another case instead of putting
    // a second one beside it.
    std::string target = file4::findIgnoreCase(FsPath(path));
    // Tested before the unread list, so a remembered file that has since been deleted does not
    // block a save that may create it.
    if (target.empty()) {
        if (!createIfMissing)
            return r;   // the write-back never creates the file
        target = FsPath(path);
    } else if (!CnfgUnreadReason(path).empty()) {
        // Nobody saw what that file holds: the write-back leaves it, a save is refused.
        if (!createIfMissing)
            return r;
        r.ok = false;
        r.reason = CnfgUnreadReason(path);
        r.error = CnfgUnreadRefusal(path);
        return r;
    }
    std::string bytes(reinterpret_cast<const char*>(&rec), sizeof rec);
    if (!file4::writeReplace(target, bytes)) {
        r.ok = false;
        r.reason = wxString::FromUTF8(std::strerror(errno));
        r.error = wxString::Format("Could not write configuration file %s (%s)", path, r.reason);
        return r;
    }
    r.written = true;
    return r;
}

CnfgWriteResult WriteBackCurCnfgRec()
{
    // Without a folder the path would be just the base name and extension, outside any contest
    // folder. The default result reports success with nothing written.
    if (DbPath.empty())
        return CnfgWriteResult{};
    return WriteCnfgFile(CnfgFilePath(DbPath), CurCnfgRec, false);
}

wxString CnfgWriteBackFailure(const wxString& path, const CnfgWriteResult& r)
{
    return "The configuration could not be written back to\n" + path + "\n(" + r.reason + ").";
}

bool HasVer3Tag(const CnfgRec& rec)
{
    return CnfgText(rec.verTag).Contains("Ver3");
}

bool UpgradeCnfgRec(CnfgRec& rec)
{
    wxString tag = CnfgText(rec.verTag);
    // Exact comparison, unlike HasVer3Tag, which accepts any tag containing "Ver3". The upgrade
    // changes the record in memory; the file keeps its old tag until the next write.
    if (tag != "Ver3a" && tag != "Ver3b")
        return false;
    SetCnfgText(rec.verTag, CnfgVersionTag);
    arCall call(CnfgText(rec.ownCall));
    SetCnfgText(rec.ownCallClean, call.baseSign, 9);
    return true;
}

int ContestCodeFromName(const wxString& stored, const wxString* names, int count)
{
    // Ten characters make the match independent of trailing padding and later wording. Where
    // several names share them, the lowest code wins, so the order of the list matters.
    wxString head = stored.Left(10);
    for (int i = 0; i < count; ++i)
        if (names[i].Contains(head))
            return i;
    if (stored.StartsWith("Sum/Spr VHF-UHF Field") || stored.StartsWith("Spr/Sum VHF-UHF Field"))
        return 11;
    return -1;
}

wxString UnknownContestMessage(const wxString& storedName)
{
    return wxString::Format("The specified contest, <%s>, is unknown, \n", storedName) +
           "possibly a later implementation, that cannot be processed by\n Tesk Contest Log (Ver 3.10a)!"
           "\n\nPlease make sure you are using the latest version of Tesk.";
}

CnfgRead ReadCnfgFile(const wxString& folder, CnfgRec& rec, const wxString& caption)
{
    if (folder.empty())
        return CnfgRead::NoFile;
    // Reading into a local copy keeps the caller's record intact on every path except success.
    CnfgRec read;
    const wxString path = CnfgFilePath(folder);
    wxString unreadable;
    if (!ReadCnfgBytes(path, read, &unreadable)) {
        if (unreadable.empty()) {
            ForgetUnread(path);
            return CnfgRead::NoFile;
        }
        // Not a first start: the folder has a configuration nobody can see.
        const bool toldSo = CnfgUnreadReason(path) == unreadable;
        // Dropping the old entry first keeps one entry per file, with the latest reason.
        ForgetUnread(path);
        Unread.push_back(UnreadCnfg{path, unreadable});
        if (!toldSo)
            ShowMessage(UnreadableCnfgText(folder, path, unreadable), caption, wxOK | wxICON_ERROR);
        return CnfgRead::Unreadable;
    }
    // Done before the tag check: a file that could be read no longer blocks writing, even if its
    // tag is refused next.
    ForgetUnread(path);
    if (!HasVer3Tag(read)) {
        ShowMessage(NotVer3Message, caption, wxOK | wxICON_ERROR);
        return CnfgRead::Refused;
    }
    UpgradeCnfgRec(read);
    rec = read;
    return CnfgRead::Read;
}

bool LoadCurCnfgRec()
{
    std::memset(&CurCnfgRec, 0, sizeof CurCnfgRec);
    CnfgState = 0;
    ContestIndex = 0;
    // Without a store the folder is empty, ReadCnfgFile answers NoFile and the start-up defaults
    // apply.
    DbPath = ConfigStore ? ConfigStore->Read("/Config/dbPath", wxString()) : wxString();

    switch (ReadCnfgFile(DbPath, CurCnfgRec, StartErrorCaption)) {
    case CnfgRead::Refused:
        return false;
    case CnfgRead::NoFile:
    case CnfgRead::Unreadable:
        SetStartupDefaults(CurCnfgRec);
        break;
    case CnfgRead::Read: {
        CnfgState = 1;
        wxString stored = CnfgText(CurCnfgRec.contestName);
        // The stored name decides the code, not the stored contestIdx. "Spr/Sum VHF-UHF Field
        // Day", if no listed name contains "Spr/Sum VH", gives 11; contestIdx becomes 11 and
        // contestName the current text of entry 11.
        int code = ContestCodeFromName(stored, ContestNames, ContestCodeCount);
        if (code < 0) {
            ShowMessage(UnknownContestMessage(stored), StartErrorCaption, wxOK | wxICON_ERROR);
            return false;
        }
        ContestIndex = code;
        CurCnfgRec.contestIdx = code;
        SetCnfgText(CurCnfgRec.contestName, ContestNames[code]);
        break;
    }
    }
    // Taken after the switch, so the globals get the normalised contest name or the "(Select ...)"
    // defaults. The two early returns leave them unchanged.
    ContestName = CnfgText(CurCnfgRec.contestName);
    CatgName = CnfgText(CurCnfgRec.catgName);
    return true;
}
