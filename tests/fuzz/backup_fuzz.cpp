// libFuzzer target for "backup.txt", the backup settings: the input is a
// first byte whose low bit says whether the file is the contest folder's own
// or the working directory's (settings for all contests), then the file.
//
// The settings are read as the frame and the settings dialog read them: from
// the file that is there, four lines without line ends. The dialog saves
// them unchanged into the contest folder, and they read back the same. The
// folder, cleaned as the dialog cleans a typed one, stays as it is when
// cleaned again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/backup_rules.h"
#include "fuzz_support.h"

namespace {

void Check(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "backup_fuzz: check at line %d failed\n", line);
        std::abort();
    }
}
#define Require(ok) Check((ok), __LINE__)

bool OneLine(const wxString& s)
{
    return !s.Contains("\n") && !s.EndsWith("\r");
}

bool Same(const BackupSettings& a, const BackupSettings& b)
{
    return a.folder == b.folder && a.period == b.period && a.type == b.type && a.bell == b.bell;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The working directory is the scratch folder; the contest folder is in it.
    static const std::string contestDir = [] {
        const std::string home = fuzz::ScratchDir();
        if (chdir(home.c_str()) != 0 || !std::filesystem::create_directory(home + "/contest"))
            std::abort();
        return home + "/contest";
    }();
    const wxString contest = wxString::FromUTF8(contestDir.c_str());
    const bool own = data[0] & 1;
    std::remove((contestDir + "/BACKUP.TXT").c_str());
    std::remove((contestDir + "/backup.txt").c_str());
    std::remove("backup.txt");
    // The contest folder's file is found whatever the case of its name.
    fuzz::WriteFile(own ? contestDir + "/BACKUP.TXT" : std::string("backup.txt"), data + 1, size - 1);

    const BackupSettings read = ReadBackupSettings(contest);
    Require(read.found && read.fromWorkingDir == !own);
    for (const wxString* line : {&read.folder, &read.period, &read.type, &read.bell})
        Require(OneLine(*line));
    (void)BackupIntervalOf(read.period);
    (void)BackupAutoOf(read.type);
    (void)BackupBellOf(read.bell);
    const wxString cleaned = CleanBackupFolder(read.folder);
    Require(CleanBackupFolder(cleaned) == cleaned);

    // Saved by the dialog for this contest only, and read back.
    wxString why;
    Require(SaveBackupSettings(contest, false, read, &why));
    const BackupSettings back = ReadBackupSettings(contest);
    Require(back.found && !back.fromWorkingDir && Same(back, read));
    return 0;
}
