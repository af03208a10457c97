// The Remembrance Day log as the save, the mirror and the rescoring leave it,
// compared byte for byte with the files kept in tests/fixtures/rd-golden/.
//
// Everything that goes into the files is fixed here: the typed contacts with
// their dates and times, the time zone and its bias, the own call, and the Seq
// of the log (one earlier contact numbered above any clock, so every save
// takes the next number whatever the day). Only the dates the table library
// stamps on the files are masked (the .DBF's last update; the .MDX's creation
// and last update and each tag's date); the kept fixtures hold zeros there.
//
// A changed fixture is a changed stored byte. Write them again (run this test
// with TESK_WRITE_GOLDEN=1) only when a change of the stored bytes is meant,
// and say so in the commit.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "contests/vk/rd_testkit.h"
#include "store/reftable.h"

using namespace rdtest;

namespace {

constexpr int kBias = -570;   // Adelaide standard time, UTC+9:30
const char* const kOwnCall = "VK5XYZ";

// The files of a contest folder, sorted by name.
std::vector<std::string> FolderFiles(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool EndsWithNoCase(const std::string& name, const std::string& ext)
{
    if (name.size() < ext.size())
        return false;
    for (size_t i = 0; i < ext.size(); ++i)
        if (std::toupper(uint8_t(name[name.size() - ext.size() + i])) != std::toupper(uint8_t(ext[i])))
            return false;
    return true;
}

void Zero(std::string& bytes, size_t at, size_t n)
{
    for (size_t i = at; i < at + n && i < bytes.size(); ++i)
        bytes[i] = '\0';
}

uint32_t U32(const std::string& b, size_t at)
{
    if (at + 4 > b.size())
        return 0;
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

// The file with its date stamps zeroed. A .DBF holds its last update at bytes
// 1-3. A .MDX holds its creation date at 1-3, its last update at 44-46, and a
// date at 0x101 of each tag's header block, which the tag table (32-byte
// entries from byte 544, the count at byte 28) points to by page (512 bytes).
std::string Masked(const std::string& name, std::string bytes)
{
    if (EndsWithNoCase(name, ".DBF")) {
        Zero(bytes, 1, 3);
    } else if (EndsWithNoCase(name, ".MDX") && bytes.size() >= 1024) {
        Zero(bytes, 1, 3);
        Zero(bytes, 44, 3);
        Zero(bytes, 64, 128);   // the close's stamp: the log file's inode and time
        const int tags = int(uint8_t(bytes[28])) | int(uint8_t(bytes[29])) << 8;
        for (int t = 0; t < tags && t < 47; ++t) {
            const uint32_t page = U32(bytes, 544 + size_t(t) * 32);
            Zero(bytes, size_t(page) * 512 + 0x101, 3);
        }
    }
    return bytes;
}

// Where two images first differ, said so that a record and field can be found.
std::string FirstDifference(const std::string& name, const std::string& want, const std::string& got)
{
    size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at])
        ++at;
    std::string where = name + ": sizes " + std::to_string(want.size()) + " and " +
                        std::to_string(got.size()) + ", first difference at byte " + std::to_string(at);
    if (EndsWithNoCase(name, ".DBF") && got.size() > 11) {
        const size_t header = size_t(uint8_t(got[8])) | size_t(uint8_t(got[9])) << 8;
        const size_t rec = size_t(uint8_t(got[10])) | size_t(uint8_t(got[11])) << 8;
        if (at >= header && rec > 0)
            where += " (record " + std::to_string((at - header) / rec + 1) + ", byte " +
                     std::to_string((at - header) % rec) + " of it)";
    }
    return where;
}

// One typed contact. Entries that leave sent or rcvd empty get the usual
// report and "012"; rig 0 means no rig reading.
struct Typed {
    const char *call, *band, *mode, *time;
    const char* name = "";
    long rig = 0;
    bool manual = false;
    bool multiOp = false;
    const char* rcvd = "";
    const char* status = " ";   // the verdict the save gives
    StoreResult result = StoreResult::Stored;
};

class RDGolden : public RDLogTest {
protected:
    RDSaveVerdict Save(const Typed& t, long replaceSeq = -1)
    {
        RDEntry e = Entry(t.call, t.band, t.mode, "20260815", t.time);
        e.folder = folder();
        e.setup.ownCall = kOwnCall;
        e.setup.exchNmb = 25;
        e.setup.biasMinutes = kBias;
        e.entry.name = wxString::FromUTF8(t.name);
        e.entry.rigFreq = t.rig > 0 ? t.rig : -1;
        if (*t.rcvd)
            e.entry.rcvd = t.rcvd;
        e.manualDTime = t.manual;
        e.setup.multiOp = t.multiOp;
        e.replaceSeq = replaceSeq;
        return SaveRD(e);
    }

    // Places the open log on the live record of a call and time.
    static bool GoTo(const char* call, const char* time)
    {
        for (long r = 1; r <= d4recCount(LogTable); ++r) {
            if (d4go(LogTable, r) != r4success || d4deleted(LogTable))
                continue;
            if (reftable::FieldTrim(FldCallSign) == call &&
                reftable::FieldText(FldZTime).StartsWith(time))
                return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(RDGolden, LogMirrorAndIndexMatchTheKeptFiles)
{
    Prior seed{"VK2AAA", " 40 m ", "SSB", "20260815", "09:00:00"};
    seed.seq = 3000000000L;
    MakeLog({seed});

    const Typed typed[] = {
        {"VK3ABC", " 40 m ", "CW ", "10:00:00", "Bob", 7025},
        {"VK3ABC", " 40 m ", "DIG", "10:30:00", "", 7030, false, false, "", "D"},
        {"VK3ABC", " 40 m ", "SSB", "10:31:00", "", 7090, false, false, "57012P"},
        {"G3ABC", " 20 m ", "SSB", "10:40:00", "", 0, false, false, "", "I"},
        {"VK2/G3ABC", " 20 m ", "SSB", "10:41:00", "", 14200, false, false, "59"},
        {"ZL1AA", "160 m ", "CW ", "16:00:00", "", 1825, false, false, "579001"},   // x2 x3
        {"P29XX", " 23 cm", "FM ", "16:10:00"},
        {"VK4ZOE", " 80 m ", "SSB", "16:20:00", "Zoë €uro"},   // 0xEB and 0x80 in the log
        {kOwnCall, " 80 m ", "SSB", "16:30:00", "", 0, false, false, "", "I"},
        {"vk2abcdefghijk", " 80 m ", "SSB", "16:40:00"},     // 14 characters, 12 kept
        {"VK3ABC", " 40 m ", "CW ", "13:00:00"},            // 180 minutes after the first
        // Post-contest entry: one minute, stepped 5 seconds; an earlier time refused.
        {"VK6AA", " 40 m ", "SSB", "20:00:00", "", 0, true},
        {"VK6BB", " 40 m ", "SSB", "20:00:00", "", 0, true},
        {"VK6CC", " 40 m ", "SSB", "20:00:00", "", 0, true},
        {"VK6DD", " 40 m ", "SSB", "19:59:00", "", 0, true, false, "", " ", StoreResult::TimeRefused},
        // A multi-operator station keeps the time order per band.
        {"VK7AA", " 15 m ", "SSB", "18:00:00", "", 0, true, true},
        {"VK7BB", " 15 m ", "SSB", "18:00:00", "", 0, true, true},
    };
    long lastSeq = 0;
    for (const Typed& t : typed) {
        SCOPED_TRACE(std::string(t.call) + " " + t.time);
        const RDSaveVerdict v = Save(t);
        ASSERT_EQ(v.result, t.result);
        if (IsStored(v.result)) {
            EXPECT_EQ(v.record.Status, t.status);
            EXPECT_EQ(v.record.Seq, lastSeq ? lastSeq + 1 : 3000000001L);
            lastSeq = v.record.Seq;
        }
    }

    // Recall Last takes the newest contact out of the log (its mirror copy
    // stays); logged again, it replaces that copy and keeps its Seq.
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_TRUE(GoTo("VK7BB", "18:00:05"));
    d4delete(LogTable);
    ASSERT_EQ(d4flush(LogTable), r4success);
    // Closed as the running program closes it: the folder stays the one
    // opened, so the next open is no start-up that offers the contact back.
    ASSERT_TRUE(CloseLogDB());
    {
        const Typed again{"VK7BC", " 15 m ", "SSB", "18:00:00", "", 21250, true, true};
        const RDSaveVerdict v = Save(again, lastSeq);
        ASSERT_EQ(v.result, StoreResult::Stored);
        EXPECT_EQ(v.record.zTime, "18:00:05");
        EXPECT_EQ(v.record.Seq, lastSeq);
    }

    // Hand-made changes the rescoring undoes (a valid contact marked "D"; an
    // invalid one with points and a country) and one it keeps (the country of
    // a valid contact).
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_TRUE(GoTo("VK3ABC", "10:31"));
    FldStatus.assign("D");
    f4blank(FldPoints.handle());
    ASSERT_TRUE(GoTo("G3ABC", "10:40"));
    FldPoints.assignLong(9);
    FldCountry.assign("England");
    ASSERT_TRUE(GoTo("ZL1AA", "16:00"));
    FldCountry.assign("New Zealand");
    RDRescoreOpenLog(kOwnCall, kBias);
    ASSERT_TRUE(CloseLogDB());
    CloseAllTables();   // the files as the program's end leaves them
    EXPECT_TRUE(messages.shown.size() == 1 &&
                messages.shown[0].text == "Next contact date/time must be later than previous!");
    EXPECT_TRUE(errors.empty());

    const std::string kept = testutil::fixture("rd-golden");
    const std::vector<std::string> files = FolderFiles(dir.path());
    if (std::getenv("TESK_WRITE_GOLDEN")) {
        mkdir(kept.c_str(), 0755);
        for (const std::string& old : FolderFiles(kept))
            std::remove((kept + "/" + old).c_str());
        for (const std::string& name : files)
            testutil::writeFile(kept + "/" + name, Masked(name, testutil::readFile(dir.file(name))));
        GTEST_SKIP() << "wrote " << files.size() << " files to " << kept;
    }

    ASSERT_EQ(files, FolderFiles(kept)) << "the folder holds other files than the kept one";
    for (const std::string& name : files) {
        const std::string want = testutil::readFile(kept + "/" + name);
        const std::string got = Masked(name, testutil::readFile(dir.file(name)));
        EXPECT_TRUE(want == got) << FirstDifference(name, want, got);
    }
}
