#pragma once
// Helpers shared by the reference tables of the home folder (DXCC prefixes,
// names, oblasts, shires): reading their text sources, the prefix forms of
// the colon-separated sources, field text conversion and opening by name.
#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"

namespace reftable {

// The path of a file of the working directory, found ignoring case; the name
// itself when no such file exists (so it can be created with that spelling).
std::string HomeFile(const wxString& name);
bool HomeFileExists(const wxString& name);

// The last-write time of a file of the working directory (found ignoring
// case), for the rule that rebuilds a table when a source is newer:
// FileMissing when there is no such file; FileTimeUnreadable after the
// failure is passed to ReportSysError with label and message.
constexpr int64_t FileMissing = -2;
constexpr int64_t FileTimeUnreadable = -1;
int64_t HomeFileTime(const char* name, const char* label, const char* message);

// Reads a text file whole, line by line whatever their length; "\r\n" and "\n"
// both end a line. UTF-8 text is decoded as such, anything else as
// Windows-1252. False when the file cannot be opened.
bool ReadLines(const std::string& path, std::vector<wxString>* lines);

// The record lines of a "Prefix1.txt"-style source: those after the first
// line that begins with 20 "-" and before the next one. Empty when the
// file has no such line.
std::vector<wxString> MarkedSection(const std::vector<wxString>& lines);

// A field's bytes as stored, NUL bytes included (f4str ends at the first NUL),
// and the same without trailing blanks.
std::string FieldBytes(const Field4& f);
std::string FieldBytesTrimmed(const Field4& f);
// Seeks the table's selected tag for every byte of the key, NUL bytes included.
int SeekBytes(DATA4* table, const std::string& key);

// Field contents (Windows-1252 bytes) as text, and text into a field: the
// store's one field codec.
using ::AssignText;
using ::FieldText;
using ::FieldTrim;
using ::ToTableBytes;

// Opens a table of the home folder through DbContext with its production
// index: the run's own copy when the home folder refused the table in this
// run (HomeTableBuild with a run copy). Null, reported to the library's log
// only, when it cannot be opened: the caller goes without it.
DATA4* OpenTable(const char* name);
// Whether the table ("DXCC") is there for this run: its run copy, else its
// ".dbf" in the home folder; and its last-write time as HomeFileTime gives
// it.
bool TableExists(const char* name);
int64_t TableTime(const char* name, const char* label, const char* message);
// Why a table of the home folder that is there cannot be read (its ".dbf" or
// ".mdx" refused to this user: another user's, of mode 0600), in the table
// library's form (the reason, then the file on a line of its own); "" when
// it can be, is not there, or this run uses its copy.
std::string HomeTableReadRefusal(const char* name);
// Removes a table's ".dbf" and ".mdx" (found ignoring case).
void RemoveTable(const wxString& baseName);

// The building of a reference table of the home folder from its sources,
// where the folder may be one this user cannot write (another user's,
// shared): the table library's own reports are kept quiet, and a table that
// cannot be made or filled is said once in a run in the program's words
// (the file, the system's reason, and `without`: what the program does
// without it), its part made removed, and not tried again in that run, so
// that the look-ups it would answer find nothing meanwhile.
//
// With a run copy (runCopy: what the program does with it), a table the home
// folder refuses is made instead in a folder of the program's own for this
// run (under the system's temporary folder; the files the run made there
// are removed at its end, and the folder with them),
// where the look-ups find it as they would in the home folder. A table there
// that this user cannot read is refused the same way (and left as it is).
// That the home folder refused it is said once in a run, in a notice (a
// look-up of a typed key may be the first to build it: a box would take the
// keys typed), once the copy is made and filled. Only when the run copy
// cannot be made or filled either is the table given up, and the notice
// says both refusals and what the program does without it.
class HomeTableBuild {
public:
    // what: the table as the operator knows it ("names table").
    HomeTableBuild(const char* name, const wxString& what, const wxString& without,
                   const wxString& runCopy = wxString());
    ~HomeTableBuild();
    HomeTableBuild(const HomeTableBuild&) = delete;
    HomeTableBuild& operator=(const HomeTableBuild&) = delete;

    // Whether an earlier build of the table failed in this run.
    bool GivenUp() const;
    // Makes the table (through DbContext); null after the failure was said.
    DATA4* Create(const FIELD4INFO* fields, const TAG4INFO* tags);
    // As Create, for a table kept with the table `lead` built just before:
    // when that one was made for this run only, so is this one; what becomes
    // of it is said in the lead's one notice (the lead's Close is given this
    // one's failure), which names each table the home folder refused with
    // its own reason: this one as a table that cannot be read when that is
    // why it is made for the run.
    DATA4* CreateBeside(HomeTableBuild& lead, const FIELD4INFO* fields, const TAG4INFO* tags);
    // The home folder's table is readable and up to date: it is made again
    // only to stand beside a table built beside it that cannot be read, so a
    // refusal of the home folder to replace it is no cause of its own, and
    // the notice names the table that cannot be read alone.
    void MadeOnlyForTheTableBeside() { onlyForBeside_ = true; }
    // Closes the table made; false after a failure of any step since the
    // create was said (the table is then removed), or when the table built
    // beside it failed (failedBeside: that failure, said as this one's).
    bool Close(DATA4*& table, const std::string& failedBeside = std::string());
    // The failure of the build (its create or its Close), "" while none.
    const std::string& Failure() const { return failure_; }
    // Closes and removes the table made, given up for the run without a
    // word: the table it is built beside failed, and that was said.
    void Abandon(DATA4*& table);

private:
    // Create's work once the refusal it starts from is set.
    DATA4* Make(const FIELD4INFO* fields, const TAG4INFO* tags);
    void Fail(const std::string& errorText, bool ofTheTableBeside = false);
    // Says once in a run what the home folder refused, for this table and
    // the one built beside it, and what the run copy's folder refused when
    // that failed too (runCopyError); homeFailure: a failure of a table made
    // in the home folder itself.
    void Tell(const std::string& runCopyError, const wxString& after, const std::string& homeFailure);
    // The notice's paragraph on this table's refusal by the home folder.
    wxString RefusalText() const;

    std::string name_;
    wxString what_, without_, runCopy_;
    int errOff_;
    std::string homeRefusal_;   // the home folder's refusal when the table is made for the run
    bool unreadable_ = false;   // refused as a table there that cannot be read
    bool forRun_ = false;       // made in the run's own folder
    bool onlyForBeside_ = false;
    bool failedBeside_ = false; // the failure said is the table beside's
    HomeTableBuild* beside_ = nullptr;   // the table built beside this one, told with it
    std::string failure_;

};
// Forgets the tables given up in this run and removes the run's copies (the
// store's reset).
void ForgetGivenUpTables();
// Removes the folders of run copies that earlier runs left in tempFolder
// (the system's temporary folder, TMPDIR or /tmp, without it) when they
// were killed: this user's folders of the program's own name that carry a
// run's mark (the list of the files it made there, written as it made
// them) and whose lock no running copy holds. Only the files the mark
// lists go, and the folder when nothing else is left in it; a folder of
// that name without the mark is left as it is. Links are never followed.
// Returns how many folders went.
int RemoveLeftoverRunCopies(const std::string& tempFolder);
int RemoveLeftoverRunCopies();

// Splits at sep; the last field takes everything after the (count-1)th sep
// when count > 0. Missing fields are empty.
std::vector<wxString> Split(const wxString& text, wxUniChar sep, size_t count = 0);

// The most prefixes one item of a source (a mask, a range, a list entry) may
// stand for. An item standing for more is no prefix list (a damaged or
// foreign file): it would fill the table for hours, so it is passed over whole.
constexpr size_t MaxItemPrefixes = 10000;

// One prefix to store from a colon-separated source line.
struct PrefixItem {
    wxString prefix;
    char type;
    wxString suffix;   // " [/x]" added to the name of this record only
};
// Main prefix: "/" gives the part before it with a name suffix; "_" gives ten
// prefixes with the digits 0 to 9; else the prefix itself. Type "a".
void MainPrefixes(const wxString& main, std::vector<PrefixItem>* out);
// Alias lists 1 and 2 (each ends at its first empty item): "/", "_", lo-hi
// ranges and a trailing "~"; type "f" for list 1, "l" (or "f") for list 2.
// A range of more than MaxItemPrefixes characters is passed over.
void AliasPrefixes(const wxString& list1, const wxString& list2, std::vector<PrefixItem>* out);

// "(" becomes "[" and, when any did, ")" becomes "]".
wxString BracketName(const wxString& name);
// Name with its suffix, as stored in a 32-character name field.
wxString StoredName(const wxString& name, const wxString& suffix);

// Shows the busy notice while it lives, through the hooks the window side
// installs (nothing without them).
class BusyNotice {
public:
    explicit BusyNotice(const wxString& text);
    ~BusyNotice();
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;

private:
    void* info_ = nullptr;
};

// The busy notice's hooks: show returns the notice that hide removes.
using BusyShowHook = void* (*)(const wxString& text);
using BusyHideHook = void (*)(void* notice);
void SetBusyNoticeHooks(BusyShowHook show, BusyHideHook hide);

}  // namespace reftable
