#pragma once
// Shared helpers of the log store tests: a fixture that resets the log store's
// process-wide state around each test, contact writers, and a reader of table
// files that works on the bytes on disk, independent of the table library.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace logdbtest {

// A .dbf file as it stands on disk.
struct DbfImage {
    bool ok = false;
    uint32_t recCount = 0;
    int headerLen = 0;
    int recLen = 0;
    uint8_t mdxFlag = 0;
    std::vector<std::string> fieldNames;
    std::vector<std::string> records;   // whole images, deletion flag first
};

inline DbfImage ParseDbf(const std::string& bytes)
{
    DbfImage img;
    if (bytes.size() < 32)
        return img;
    auto u16 = [&](int at) { return int(uint8_t(bytes[at])) | int(uint8_t(bytes[at + 1])) << 8; };
    img.recCount = uint32_t(uint8_t(bytes[4])) | uint32_t(uint8_t(bytes[5])) << 8 |
                   uint32_t(uint8_t(bytes[6])) << 16 | uint32_t(uint8_t(bytes[7])) << 24;
    img.headerLen = u16(8);
    img.recLen = u16(10);
    img.mdxFlag = uint8_t(bytes[28]);
    for (size_t at = 32; at + 32 <= size_t(img.headerLen) && bytes[at] != 0x0D; at += 32)
        img.fieldNames.push_back(std::string(bytes.c_str() + at, strnlen(bytes.c_str() + at, 11)));
    for (uint32_t i = 0; i < img.recCount; ++i) {
        const size_t at = size_t(img.headerLen) + size_t(i) * size_t(img.recLen);
        if (at + size_t(img.recLen) > bytes.size())
            return img;
        img.records.push_back(bytes.substr(at, size_t(img.recLen)));
    }
    img.ok = true;
    return img;
}

inline DbfImage ReadDbf(const std::string& path)
{
    return ParseDbf(testutil::readFile(path));
}

inline std::vector<std::string> LiveRecords(const DbfImage& img)
{
    std::vector<std::string> live;
    for (const std::string& r : img.records)
        if (r[0] != '*')
            live.push_back(r);
    return live;
}

// Seq of a current-layout record image.
inline long SeqOf(const std::string& image)
{
    return std::strtol(image.substr(180, 10).c_str(), nullptr, 10);
}

// Appends a contact to the open, bound log.
inline bool AddContact(const char* call, const char* date, const char* time, long seq,
                       const char* band = " 20 m ")
{
    if (d4appendStart(LogTable) != r4success)
        return false;
    d4blank(LogTable);
    FldZDate.assign(date);
    FldZTime.assign(time);
    FldMode.assign("SSB");
    FldBand.assign(band);
    FldIBand.assign("    14");
    FldFreq.assignLong(14200);
    FldCallSign.assign(call);
    FldBaseSign.assign(call);
    FldRptSent.assign("59");
    FldNmbSent.assign("001");
    FldRptRcvd.assign("59");
    FldNmbRcvd.assign("002");
    FldCountry.assign("Australia");
    FldPoints.assignLong(2);
    FldName.assign("Op name");
    FldSeq.assignLong(seq);
    return d4append(LogTable) == r4success;
}

// A log of n contacts "VK0<suffix>", "VK1<suffix>" ... with Seq first,
// first + 1 ... in a folder, with its mirror when asked; the store is left
// closed and no folder remembered.
inline void MakeLogIn(const std::string& folder, int n, long first, bool mirror, const char* suffix = "LOG")
{
    LogDbFolder.clear();
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(AddContact(("VK" + std::to_string(i) + suffix).c_str(), "20260101", "06:00:00 ", first + i));
    if (mirror) {
        ASSERT_TRUE(CopyLogToBackup(folder));
    }
    CloseAllTables();
    LogDbFolder.clear();
}

// The edit dialog's save of the log's record recNo with a new name, and its
// delete, through the store calls they make (the record rewritten or marked
// in the log, then its mirror copy); true when done.
inline MirrorKey KeyOfCurrentContact()
{
    auto trim = [](const Field4& f) {
        std::string s(f.ptr(), f.len());
        return wxString(s.substr(0, s.find_last_not_of(' ') + 1));
    };
    return MirrorKey{trim(FldCallSign), trim(FldZDate), trim(FldZTime)};
}
// With a call, the call (an indexed field) changes too.
inline bool EditContact(const std::string& folder, long recNo, const char* name, const char* call = nullptr)
{
    OpenLogDB(folder, "EditDialog::OnButtonSave");
    if (!LogTable || d4go(LogTable, recNo) != r4success)
        return false;
    const MirrorKey key = KeyOfCurrentContact();
    FldName.assign(name);
    if (call) {
        FldCallSign.assign(call);
        FldBaseSign.assign(call);
    }
    return d4flush(LogTable) == r4success && BackupLogRecord(folder, FldSeq.getLong(), &key);
}
inline bool DeleteContact(const std::string& folder, long recNo)
{
    OpenLogDB(folder, "EditDialog::OnButtonDelet");
    if (!LogTable || d4go(LogTable, recNo) != r4success)
        return false;
    const long seq = FldSeq.getLong();
    const MirrorKey key = KeyOfCurrentContact();
    d4delete(LogTable);
    return d4flush(LogTable) == r4success && DeleteBackupRecord(folder, seq, &key);
}

// Creates a table of any field list with the given records; each record is a
// list of (field, text) pairs; records listed in `deleted` (0-based) are marked.
struct FieldValue {
    const char* field;
    std::string text;
};
inline bool MakeTable(const std::string& base, const FIELD4INFO* fields,
                      const std::vector<std::vector<FieldValue>>& records,
                      const std::vector<int>& deleted = {})
{
    DATA4* d4 = d4create(&DbContext, base.c_str(), fields, nullptr);
    if (!d4)
        return false;
    bool ok = true;
    for (const auto& rec : records) {
        ok = ok && d4appendStart(d4) == r4success;
        d4blank(d4);
        for (const FieldValue& v : rec)
            f4assign(d4field(d4, v.field), v.text.c_str());
        ok = ok && d4append(d4) == r4success;
    }
    for (int i : deleted) {
        ok = ok && d4go(d4, i + 1) == r4success;
        d4delete(d4);
    }
    return d4close(d4) == r4success && ok;
}

// Files kept aside in a folder ("<name>-kept-<date>-<time>..."), by name.
inline std::vector<std::string> KeptFiles(const std::string& folder)
{
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find("-kept-") != std::string::npos)
            kept.push_back(e.path().string());
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Seq of every live record of a table file, in record order (read from the
// bytes on disk).
inline std::vector<long> LiveSeqs(const std::string& path)
{
    std::vector<long> seqs;
    for (const std::string& r : LiveRecords(ReadDbf(path)))
        seqs.push_back(SeqOf(r));
    return seqs;
}

// The folder as the next run of the program finds it: opened afresh (with
// every repair the opener makes), its live contacts in log and mirror, and
// whether the log's index agrees with the log.
struct FolderState {
    bool opened = false;
    bool indexMatches = false;
    std::vector<long> log, mirror;   // live Seqs, record order
};

inline FolderState Reopen(const std::string& folder)
{
    FolderState st;
    CloseLogDB();
    LogDbFolder.clear();
    OpenLogDB(folder, "TeskFrame::OnInit");
    if (!LogTable)
        return st;
    st.opened = true;
    st.indexMatches = d4check(LogTable) == r4success;
    CloseLogDB();
    st.log = LiveSeqs(folder + "/Dazizi.DBF");
    st.mirror = LiveSeqs(file4::findIgnoreCase(folder + "/TeskBck.DBF"));
    return st;
}

// The rules every failure road keeps: each contact acknowledged to the
// operator is in log and mirror, none reported as not saved is in either, and
// no contact is there twice.
inline void ExpectInStep(const FolderState& st, const std::vector<long>& acked,
                         const std::vector<long>& notSaved)
{
    ASSERT_TRUE(st.opened);
    EXPECT_TRUE(st.indexMatches);
    for (const std::vector<long>* table : {&st.log, &st.mirror}) {
        const char* name = table == &st.log ? "log" : "mirror";
        std::vector<long> sorted = *table;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
            << "a contact twice in the " << name;
        for (long s : acked)
            EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), s))
                << "acknowledged contact " << s << " missing from the " << name;
        for (long s : notSaved)
            EXPECT_FALSE(std::binary_search(sorted.begin(), sorted.end(), s))
                << "contact " << s << " reported not saved is in the " << name;
    }
}

// True when some file of the folder (a kept copy, or the file itself) holds
// exactly these bytes: nothing foreign or damaged was destroyed.
inline bool FolderHolds(const std::string& folder, const std::string& bytes)
{
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && e.file_size() == bytes.size() &&
            testutil::readFile(e.path().string()) == bytes)
            return true;
    return false;
}

// A contest folder whose first open needs every repair at once: a header
// count lagging two records, a torn append past them, no index, a contact the
// mirror lacks, one a Recall left in the mirror only, a stray log of another
// contest as "ToPack.dbf", another program's "TEMP.DBF" and a leftover
// temporary file. precious gets the bytes of the files that must never be
// lost (the damaged log, the strays); contacts the Seqs every one of which the
// repaired folder holds in log and mirror. Leaves the store closed.
inline void MakeFolderNeedingRepairs(const std::string& folder, std::vector<std::string>* precious,
                                     std::vector<long>* contacts)
{
    LogDbFolder.clear();
    OpenLogDB(folder, "a");
    ASSERT_NE(LogTable, nullptr);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(AddContact(("VK" + std::to_string(i) + "OPN").c_str(), "20260101", "07:00:00 ", 1001 + i));
    ASSERT_TRUE(CopyLogToBackup(folder));
    OpenLogDB(folder, "a");
    ASSERT_EQ(d4go(LogTable, 2), r4success);
    d4delete(LogTable);   // a Recall: the mirror copy stays
    ASSERT_TRUE(AddContact("VK5OPN", "20260101", "07:05:00 ", 1005));
    ASSERT_TRUE(AddContact("VK6OPN", "20260101", "07:06:00 ", 1006));
    ASSERT_TRUE(AddContact("VK7OPN", "20260101", "07:07:00 ", 1007));
    ASSERT_TRUE(BackupLogRecord(folder, -1));   // the mirror gets 1007 only
    std::string log = testutil::readFile(folder + "/Dazizi.DBF");
    log[4] = 5;       // the count lags 1006 and 1007
    log.pop_back();   // a torn append after them
    log += log.substr(769, 120);
    testutil::writeFile(folder + "/Dazizi.DBF", log);
    file4::remove(folder + "/Dazizi.MDX");

    testutil::TempDir other;
    LogDbFolder.clear();
    OpenLogDB(other.path(), "a");
    ASSERT_TRUE(AddContact("ZL9XX", "20250101", "01:00:00 ", 5));
    CloseLogDB();
    LogDbFolder.clear();
    testutil::writeFile(folder + "/ToPack.dbf", testutil::readFile(other.path() + "/Dazizi.DBF"));
    static const FIELD4INFO note[] = {{"NOTE", 'C', 30, 0, 0}, {nullptr, 0, 0, 0, 0}};
    ASSERT_TRUE(MakeTable(folder + "/TEMP", note, {{{"NOTE", "kept by another program"}}}));
    testutil::writeFile(folder + "/Dazizi.DBF.tmpAbCdEf", "partial");
    *precious = {log, testutil::readFile(folder + "/ToPack.dbf"), testutil::readFile(folder + "/TEMP.DBF")};
    *contacts = {1001, 1002, 1003, 1004, 1005, 1006, 1007};
}

// Records every call of the rescoring hook.
struct RescoreCall {
    int contest, fromMinute;
};
inline std::vector<RescoreCall>& RescoreCalls()
{
    static std::vector<RescoreCall> calls;
    return calls;
}
inline void RecordRescore(int contest, int fromMinute)
{
    RescoreCalls().push_back({contest, fromMinute});
}

// Each test starts as a new process would (the log closed, no folder
// remembered, the context's settings at their normal values), with every
// rescoring call recorded.
class LogDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestProcess();
        RescoreCalls().clear();
        RescoreLogHook = &RecordRescore;
    }
    void TearDown() override { ResetTestProcess(); }
    // The log opener as a restarted program finds it, the test's hooks kept:
    // the files closed (as the program's end closes them), no folder remembered.
    static void ResetStore()
    {
        CloseAllTables();
        LogDbFolder.clear();
        DbContext.autoOpen = 1;
        DbContext.errFieldName = 1;
        DbContext.errTagName = 1;
        code4clearError(&DbContext);
    }

    std::string folder() const { return dir.path(); }
    std::string logPath() const { return dir.file("Dazizi.DBF"); }
    std::string mdxPath() const { return dir.file("Dazizi.MDX"); }
    std::string mirrorPath() const { return file4::findIgnoreCase(dir.file("TeskBck.DBF")); }

    // A log with the given contacts (Seq 1001, 1002, ...), its files closed,
    // with its mirror when withMirror; `deleted` (0-based) are marked deleted
    // in the log only.
    void MakeLog(int contacts, const std::vector<int>& deleted = {}, bool withMirror = false)
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        for (int i = 0; i < contacts; ++i) {
            const std::string call = "VK" + std::to_string(i + 1) + "ABC";
            const std::string time = "01:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00 ";
            ASSERT_TRUE(AddContact(call.c_str(), "20260101", time.c_str(), 1001 + i));
        }
        for (int i : deleted) {
            ASSERT_EQ(d4go(LogTable, i + 1), r4success);
            d4delete(LogTable);
        }
        if (withMirror)
            ASSERT_TRUE(CopyLogToBackup(folder()));
        else {
            ASSERT_TRUE(CloseLogDB());
        }
        CloseAllTables();   // the files closed, as a program's end leaves them
    }

    testutil::TempDir dir;
    testutil::ErrorCapture errors;
    MessageCapture messages;
};

}  // namespace logdbtest
