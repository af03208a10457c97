// The .DBF table layer in record order: create, append, delete, skip, reopen,
// and the independent readers and writers (python3-dbfread, python3-dbf).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "dbf_test_support.h"
#include "platform/dbase/dbase.h"
#include "support/testutil.h"

using dbftest::logFields;
using testutil::ErrorCapture;
using testutil::TempDir;

namespace {

// Fills the current (appending) record with contact number i.
void fillContact(DATA4* d, int i)
{
    d4blank(d);
    f4assign(d4field(d, "zDate"), date4fromLong(2460000 + i).c_str());
    char t[16];
    std::snprintf(t, sizeof t, "%02d:%02d:%02d", i / 3600 % 24, i / 60 % 60, i % 60);
    f4assign(d4field(d, "zTime"), t);
    f4assign(d4field(d, "Mode"), i % 2 ? "CW " : "SSB");
    f4assign(d4field(d, "Band"), " 20 m ");
    f4assign(d4field(d, "IBand"), "    14");
    f4assignLong(d4field(d, "Freq"), 14000 + i);
    std::string call = "VK" + std::to_string(i) + "ABC";
    f4assign(d4field(d, "callSign"), call.c_str());
    f4assign(d4field(d, "baseSign"), call.c_str());
    f4assign(d4field(d, "Country"), "Australia");
    f4assignLong(d4field(d, "Points"), i % 7);
    f4assignLong(d4field(d, "Seq"), 1700000000L + i);
}

std::string callOf(DATA4* d) { return f4str(d4field(d, "callSign")); }

// A context with static storage, as the program's log has: it closes what is
// still open at exit, after other static objects may be gone.
CODE4 exitContext;

std::string pad(const std::string& s, size_t n) { return s + std::string(n > s.size() ? n - s.size() : 0, ' '); }

DATA4* createLog(CODE4& c4, const std::string& path, int records)
{
    DATA4* d = d4create(&c4, path.c_str(), logFields(), nullptr);
    if (!d)
        return nullptr;
    for (int i = 1; i <= records; ++i) {
        d4appendStart(d);
        fillContact(d, i);
        d4append(d);
    }
    return d;
}

}  // namespace

TEST(DbfTable, LogRecordIs190Bytes)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = d4create(&c4, dir.file("Dazizi").c_str(), logFields(), nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recWidth(d), 190);
    EXPECT_EQ(d4numFields(d), 23);
    EXPECT_EQ(d4fieldNumber(d, "K"), 1);
    EXPECT_EQ(d4fieldNumber(d, "seq"), 23);
    EXPECT_EQ(f4ptr(d4field(d, "Seq")) - d4record(d), 180);
    EXPECT_EQ(f4ptr(d4field(d, "Country")) - d4record(d), 87);
    EXPECT_EQ(d4recCount(d), 0);
    EXPECT_EQ(d4close(d), 0);
    EXPECT_TRUE(c4.open.empty());
    // header 32 + 23 * 32 + 1, then the end mark
    EXPECT_EQ(file4::size(dir.file("Dazizi.DBF")), 769 + 1);
}

TEST(DbfTable, LogTableReadsInDbfread)
{
    TempDir dir;
    CODE4 c4;
    // The update date is the day of the writes: taken before and after them,
    // so a run across midnight finds it between the two.
    const std::string dayBefore = date4today();
    DATA4* d = createLog(c4, dir.file("Dazizi"), 3);
    ASSERT_NE(d, nullptr);
    // a Windows-1252 name and a deleted fourth record
    d4appendStart(d);
    fillContact(d, 4);
    f4assign(d4field(d, "Name"), "Ren\xe9");
    f4assign(d4field(d, "Freq"), " ");
    d4append(d);
    d4appendStart(d);
    fillContact(d, 5);
    d4append(d);
    d4delete(d);
    ASSERT_EQ(d4close(d), 0);
    const std::string dayAfter = date4today();

    dbftest::Dump dump = dbftest::dumpWithDbfread(dir.file("Dazizi.DBF"));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    ASSERT_EQ(dump.header.size(), 6u);
    EXPECT_EQ(dump.header[0], "3");
    EXPECT_EQ(dump.header[1], "769");
    EXPECT_EQ(dump.header[2], "190");
    EXPECT_EQ(dump.header[3], "5");
    EXPECT_TRUE(dump.header[4] == dayBefore || dump.header[4] == dayAfter)
        << dump.header[4] << " not " << dayBefore << " or " << dayAfter;
    EXPECT_EQ(dump.header[5], "3");   // Windows ANSI
    ASSERT_EQ(dump.fields.size(), 23u);
    for (int i = 0; i < 23; ++i) {
        const FIELD4INFO& f = logFields()[i];
        EXPECT_EQ(dump.fields[size_t(i)][0], f.name);
        EXPECT_EQ(dump.fields[size_t(i)][1], std::string(1, f.type));
        EXPECT_EQ(dump.fields[size_t(i)][2], std::to_string(f.len));
        EXPECT_EQ(dump.fields[size_t(i)][3], "0");
    }
    ASSERT_EQ(dump.raw.size(), 4u);
    ASSERT_EQ(dump.deleted.size(), 1u);
    EXPECT_EQ(dump.raw[1]["callSign"], "VK1ABC      ");
    EXPECT_EQ(dump.raw[2]["zTime"], "00:00:02 ");
    EXPECT_EQ(dump.raw[2]["Freq"], "     14002");
    EXPECT_EQ(dump.raw[3]["Mode"], "CW ");
    EXPECT_EQ(dump.raw[3]["IBand"], "    14");
    EXPECT_EQ(dump.raw[4]["Name"], pad("Ren\xe9", 30));
    EXPECT_EQ(dump.raw[4]["Freq"], "          ");
    EXPECT_EQ(dump.deleted[1]["callSign"], "VK5ABC      ");
    EXPECT_EQ(dump.value[1]["zDate"], date4fromLong(2460001));
    EXPECT_EQ(dump.value[1]["Seq"], "1700000001");
    EXPECT_EQ(dump.value[3]["Points"], "3");
    EXPECT_EQ(dump.value[4]["Freq"], "None");
    EXPECT_EQ(dump.value[4]["K"], "");
}

TEST(DbfTable, ReadsTableWrittenByPythonDbf)
{
    TempDir dir;
    int rc = -1;
    std::string out = testutil::run("/usr/bin/python3 " + testutil::sourceDir() + "/tests/tools/dbf_write.py '" +
                                        dir.file("peer.dbf") + "' 2>&1",
                                    &rc);
    ASSERT_EQ(rc, 0) << out;
    CODE4 c4;
    DATA4* d = d4open(&c4, dir.file("PEER").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 4);
    EXPECT_EQ(d4numFields(d), 6);
    FIELD4* name = d4field(d, "name");
    FIELD4* qty = d4field(d, "QTY");
    FIELD4* price = d4field(d, "PRICE");
    FIELD4* born = d4field(d, "BORN");
    FIELD4* ok = d4field(d, "OK");
    FIELD4* note = d4field(d, "NOTE");
    ASSERT_TRUE(name && qty && price && born && ok && note);
    EXPECT_EQ(f4type(price), 'N');
    EXPECT_EQ(f4decimals(price), 2);
    EXPECT_EQ(f4len(note), 30u);

    ASSERT_EQ(d4top(d), r4success);
    EXPECT_STREQ(f4str(name), "Alpha       ");
    EXPECT_EQ(f4long(qty), 42);
    EXPECT_DOUBLE_EQ(f4double(price), 3.5);
    EXPECT_STREQ(f4str(born), "20240229");
    EXPECT_EQ(f4char(ok), 'T');
    EXPECT_EQ(d4deleted(d), 0);

    ASSERT_EQ(d4skip(d, 1), r4success);
    EXPECT_EQ(f4long(qty), -7);
    EXPECT_EQ(std::string(f4str(note)), pad("Gr\xfc\xdf" "e", 30));
    EXPECT_EQ(date4dow(f4str(born)), 6);   // 31 Dec 1999 was a Friday

    ASSERT_EQ(d4skip(d, 1), r4success);
    EXPECT_EQ(d4deleted(d), 1);
    EXPECT_EQ(date4long(f4str(born)), 0);

    ASSERT_EQ(d4skip(d, 1), r4success);
    EXPECT_EQ(f4long(qty), 0);
    EXPECT_EQ(date4long(f4str(born)), 2440588);
    EXPECT_EQ(d4skip(d, 1), r4eof);
    EXPECT_EQ(d4close(d), 0);
}

TEST(DbfTable, EmptyTable)
{
    TempDir dir;
    CODE4 c4;
    ErrorCapture errors;
    DATA4* d = createLog(c4, dir.file("Dazizi"), 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4top(d), r4eof);
    EXPECT_TRUE(d4eof(d));
    EXPECT_TRUE(d4bof(d));
    EXPECT_EQ(d4recNo(d), 1);
    EXPECT_EQ(d4bottom(d), r4eof);
    EXPECT_EQ(d4skip(d, 1), r4eof);
    EXPECT_EQ(d4skip(d, -1), r4bof);
    EXPECT_EQ(d4go(d, 1), r4entry);
    d4close(d);
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 0);
    EXPECT_EQ(d4top(d), r4eof);
    EXPECT_TRUE(errors.empty());
}

TEST(DbfTable, OneRecord)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = createLog(c4, dir.file("Dazizi"), 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recNo(d), 1);
    ASSERT_EQ(d4top(d), r4success);
    EXPECT_FALSE(d4eof(d));
    EXPECT_FALSE(d4bof(d));
    EXPECT_EQ(callOf(d), "VK1ABC      ");
    EXPECT_EQ(d4skip(d, -1), r4bof);
    EXPECT_TRUE(d4bof(d));
    EXPECT_EQ(d4recNo(d), 1);
    EXPECT_EQ(d4skip(d, 1), r4eof);
    EXPECT_TRUE(d4eof(d));
    EXPECT_EQ(d4recNo(d), 2);
    EXPECT_EQ(d4skip(d, -1), r4success);
    EXPECT_EQ(d4recNo(d), 1);
    d4close(d);
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 1);
    ASSERT_EQ(d4bottom(d), r4success);
    EXPECT_EQ(callOf(d), "VK1ABC      ");
    d4close(d);
}

// A table left open in a static context is closed at exit: its read-ahead
// buffer, larger than one a table closed earlier left for the next pass, is
// freed once (a child process exits; it must end normally).
TEST(DbfTable, ATableLeftOpenAtExitIsClosedCleanly)
{
    TempDir dir;
    const std::string first = dir.file("First"), second = dir.file("Second");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DATA4* d = createLog(exitContext, first, 14000);   // 2.6 MB of records
        if (!d || d4readAhead(d) != r4success || d4close(d) != 0)
            std::_Exit(2);
        d = createLog(exitContext, second, 18000);
        if (!d || d4readAhead(d) != r4success || d4top(d) != r4success)
            std::_Exit(3);
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // What the exit closed is whole.
    CODE4 c4;
    DATA4* d = d4open(&c4, second.c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 18000);
    d4close(d);
}

// A read-ahead holds every record in memory: walks read from it, changes
// written through the table show in it and on disk, d4go still reads the
// file, and a walk that leaves it behind reads the file again.
TEST(DbfTable, ReadAheadStaysInStepWithWritesAndTheFile)
{
    TempDir dir;
    CODE4 c4;
    const int n = 3000;
    DATA4* d = createLog(c4, dir.file("Dazizi"), n);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d4readAhead(d), r4success);
    // Every third record changed on a walk (written as the walk moves on).
    for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
        if (d4recNo(d) % 3 == 0)
            f4assignLong(d4field(d, "Freq"), 7000 + d4recNo(d));
    long changed = 0;
    for (int rc = d4bottom(d); rc == r4success; rc = d4skip(d, -1))
        changed += f4long(d4field(d, "Freq")) == 7000 + d4recNo(d);
    EXPECT_EQ(changed, n / 3);

    // Another handle writes record 10 behind the cache's back: d4go sees it.
    DATA4* other = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(d4go(other, 10), r4success);
    f4assignLong(d4field(other, "Freq"), 1);
    ASSERT_EQ(d4flush(other), r4success);
    ASSERT_EQ(d4go(d, 10), r4success);
    EXPECT_EQ(f4long(d4field(d, "Freq")), 1);
    ASSERT_EQ(d4close(other), 0);

    // Appended records lie past the read-ahead and are read from the file.
    ASSERT_EQ(d4appendStart(d), r4success);
    f4assign(d4field(d, "callSign"), "VK9NEW");
    ASSERT_EQ(d4append(d), r4success);
    ASSERT_EQ(d4bottom(d), r4success);
    EXPECT_EQ(callOf(d), pad("VK9NEW", 12));
    ASSERT_EQ(d4close(d), 0);

    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    changed = 0;
    for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
        changed += f4long(d4field(d, "Freq")) == 7000 + d4recNo(d);
    EXPECT_EQ(changed, n / 3);
    EXPECT_EQ(d4recCount(d), n + 1);
    d4close(d);
}

TEST(DbfTable, ManyRecordsAppendDeleteSkipReopen)
{
    TempDir dir;
    CODE4 c4;
    const int n = 2500;   // several read-cache windows
    DATA4* d = createLog(c4, dir.file("Dazizi"), n);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), n);
    // mark every tenth deleted, on a walk
    int i = 0;
    for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1)) {
        ++i;
        ASSERT_EQ(d4recNo(d), i);
        if (i % 10 == 0)
            d4delete(d);
    }
    EXPECT_EQ(i, n);
    EXPECT_TRUE(d4eof(d));
    EXPECT_EQ(d4recNo(d), n + 1);
    ASSERT_EQ(d4close(d), 0);

    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), n);
    // backwards walk: every record, deletion marks as written
    int seen = 0, deleted = 0;
    for (int rc = d4bottom(d); rc == r4success; rc = d4skip(d, -1)) {
        long r = d4recNo(d);
        EXPECT_EQ(callOf(d), pad("VK" + std::to_string(r) + "ABC", 12));
        EXPECT_EQ(f4long(d4field(d, "Freq")), 14000 + r);
        deleted += d4deleted(d);
        ++seen;
    }
    EXPECT_TRUE(d4bof(d));
    EXPECT_EQ(d4recNo(d), 1);
    EXPECT_EQ(seen, n);
    EXPECT_EQ(deleted, n / 10);
    // jumps
    EXPECT_EQ(d4go(d, 1234), r4success);
    EXPECT_EQ(f4long(d4field(d, "Seq")), 1700001234L);
    EXPECT_EQ(d4skip(d, 100), r4success);
    EXPECT_EQ(d4recNo(d), 1334);
    EXPECT_EQ(d4skip(d, -2000), r4bof);
    EXPECT_EQ(d4recNo(d), 1);
    EXPECT_EQ(d4skip(d, n), r4eof);
    EXPECT_EQ(d4go(d, n + 1), r4entry);
    EXPECT_EQ(d4go(d, 0), r4entry);
    // recall one, change one, append one; all written on close
    d4go(d, 10);
    EXPECT_EQ(d4deleted(d), 1);
    d4recall(d);
    d4go(d, 11);
    f4assign(d4field(d, "Name"), "edited");
    EXPECT_EQ(d4changed(d, -1), 1);
    d4appendStart(d);
    fillContact(d, n + 1);
    EXPECT_EQ(d4append(d), 0);
    EXPECT_EQ(d4recNo(d), n + 1);
    d4close(d);

    dbftest::Dump dump = dbftest::dumpWithDbfread(dir.file("Dazizi.DBF"));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_EQ(dump.header[3], std::to_string(n + 1));
    EXPECT_EQ(dump.deleted.size(), size_t(n / 10 - 1));
    EXPECT_EQ(dump.raw.size(), size_t(n + 1 - (n / 10 - 1)));
    EXPECT_EQ(dump.raw[10]["callSign"], pad("VK10ABC", 12));   // 9 live, then the recalled one
    EXPECT_EQ(dump.raw[11]["Name"], pad("edited", 30));
    EXPECT_EQ(dump.raw[dump.raw.size()]["callSign"], pad("VK" + std::to_string(n + 1) + "ABC", 12));
}

TEST(DbfTable, ChangedRecordWrittenOnMoveNotBefore)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = createLog(c4, dir.file("Dazizi"), 3);
    ASSERT_NE(d, nullptr);
    d4go(d, 2);
    f4assign(d4field(d, "Status"), "D");
    // another reader does not see it yet
    CODE4 other;
    DATA4* o = d4open(&other, dir.file("Dazizi").c_str());
    ASSERT_NE(o, nullptr);
    d4go(o, 2);
    EXPECT_EQ(f4char(d4field(o, "Status")), ' ');
    d4skip(d, 1);   // the move writes it
    d4go(o, 1);
    d4go(o, 2);
    EXPECT_EQ(f4char(d4field(o, "Status")), 'D');
    // d4changed(0) drops a change
    d4go(d, 1);
    f4assign(d4field(d, "Status"), "X");
    EXPECT_EQ(d4changed(d, 0), 1);
    d4go(d, 3);
    d4go(d, 1);
    EXPECT_EQ(f4char(d4field(d, "Status")), ' ');
    // d4write writes now
    f4assign(d4field(d, "Status"), "I");
    EXPECT_EQ(d4write(d, 1), 0);
    EXPECT_EQ(d4changed(d, -1), 0);
    d4go(o, 1);
    EXPECT_EQ(f4char(d4field(o, "Status")), 'I');
    d4close(o);
    d4close(d);
}

TEST(DbfTable, RecordImageCopyLikeTheMirror)
{
    // A log rebuilt from its mirror: records appended from another table's image.
    TempDir dir;
    CODE4 c4;
    DATA4* from = createLog(c4, dir.file("TeskBck"), 5);
    DATA4* to = d4create(&c4, dir.file("Dazizi").c_str(), logFields(), nullptr);
    ASSERT_TRUE(from && to);
    for (int rc = d4top(from); rc == r4success; rc = d4skip(from, 1)) {
        d4appendStart(to);
        std::memcpy(d4record(to), d4record(from), size_t(d4recWidth(to)));
        ASSERT_EQ(d4append(to), 0);
    }
    EXPECT_EQ(code4close(&c4), 0);
    EXPECT_TRUE(c4.open.empty());
    EXPECT_EQ(testutil::readFile(dir.file("TeskBck.DBF")).substr(769),
              testutil::readFile(dir.file("Dazizi.DBF")).substr(769));
}

TEST(DbfTable, NameFoundIgnoringCase)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = createLog(c4, dir.file("DAZIZI"), 2);
    ASSERT_NE(d, nullptr);
    d4close(d);
    ASSERT_TRUE(file4::renameReplace(dir.file("DAZIZI.DBF"), dir.file("DAZIZI.dbf")));
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::string(d4fileName(d)), dir.file("DAZIZI.dbf"));
    EXPECT_EQ(d4recCount(d), 2);
    d4close(d);
    // creation refuses the same name in another case
    ErrorCapture errors;
    EXPECT_EQ(d4create(&c4, dir.file("dazizi").c_str(), logFields(), nullptr), nullptr);
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].code, e4create);
    EXPECT_EQ(errors.reports()[0].caption, "CODEBASE ERROR");
}

TEST(DbfTable, CreateRefusesExistingFile)
{
    TempDir dir;
    CODE4 c4;
    ErrorCapture errors;
    testutil::writeFile(dir.file("Dazizi.dbf"), "precious");
    EXPECT_EQ(d4create(&c4, dir.file("Dazizi").c_str(), logFields(), nullptr), nullptr);
    EXPECT_EQ(c4.errorCode, e4create);
    EXPECT_EQ(testutil::readFile(dir.file("Dazizi.dbf")), "precious");
    EXPECT_FALSE(file4::exists(dir.file("Dazizi.DBF")));
    code4clearError(&c4);
    EXPECT_EQ(c4.errorCode, 0);
    // an index in the way of a table with tags
    testutil::writeFile(dir.file("Other.mdx"), "precious");
    static const TAG4INFO tags[] = {{"Time", "DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};
    EXPECT_EQ(d4create(&c4, dir.file("Other").c_str(), logFields(), tags), nullptr);
    EXPECT_EQ(file4::findIgnoreCase(dir.file("Other.DBF")), "");
    EXPECT_EQ(testutil::readFile(dir.file("Other.mdx")), "precious");
    EXPECT_FALSE(file4::exists(dir.file("Other.MDX")));
}

TEST(DbfTable, MissingFieldReportedOnlyWhenAsked)
{
    TempDir dir;
    CODE4 c4;
    ErrorCapture errors;
    DATA4* d = createLog(c4, dir.file("Dazizi"), 0);
    ASSERT_NE(d, nullptr);
    c4.errFieldName = 0;
    EXPECT_LT(d4fieldNumber(d, "J"), 0);
    EXPECT_EQ(d4field(d, "Nothing"), nullptr);
    EXPECT_TRUE(errors.empty());
    c4.errFieldName = 1;
    EXPECT_EQ(d4field(d, "Nothing"), nullptr);
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].code, e4fieldName);
    d4close(d);
}

TEST(DbfTable, NullHandlesReportAndDoNotCrash)
{
    ErrorCapture errors;
    EXPECT_EQ(d4top(nullptr), e4parm);
    EXPECT_EQ(d4skip(nullptr, 1), e4parm);
    EXPECT_EQ(d4close(nullptr), e4parm);
    EXPECT_EQ(d4append(nullptr), e4parm);
    d4delete(nullptr);
    d4blank(nullptr);
    EXPECT_EQ(d4field(nullptr, "K"), nullptr);
    EXPECT_NE(d4record(nullptr), nullptr);
    EXPECT_STREQ(f4str(nullptr), "");
    EXPECT_EQ(f4long(nullptr), 0);
    f4assign(nullptr, "x");
    f4assignField(nullptr, nullptr);
    EXPECT_NE(f4ptr(nullptr), nullptr);
    EXPECT_EQ(d4open(nullptr, "x"), nullptr);
    EXPECT_EQ(t4alias(nullptr), std::string());
    Field4 unbound;
    EXPECT_STREQ(unbound.str(), "");
    ASSERT_GE(errors.reports().size(), 15u);
    for (const auto& r : errors.reports()) {
        EXPECT_EQ(r.code, e4parm);
        EXPECT_EQ(r.caption, "CODEBASE ERROR");
    }
}

TEST(DbfTable, ExclusiveAccess)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = createLog(c4, dir.file("Dazizi"), 1);
    ASSERT_NE(d, nullptr);
    d4close(d);
    CODE4 a, b;
    a.accessMode = 1;
    b.accessMode = 1;
    DATA4* first = d4open(&a, dir.file("Dazizi").c_str());
    ASSERT_NE(first, nullptr);
    ErrorCapture errors;
    EXPECT_EQ(d4open(&b, dir.file("Dazizi").c_str()), nullptr);
    EXPECT_EQ(b.errorCode, e4open);
    d4close(first);
    DATA4* second = d4open(&b, dir.file("Dazizi").c_str());
    EXPECT_NE(second, nullptr);
}

// Regression: a copy starting over the folder looks whether the log is in
// use by taking a shared lock on it for an instant; the running copy, opening
// its log at that moment, was refused it as in use by another.
TEST(DbfTable, ExclusiveOpenOutlastsAnotherCopysBriefLook)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = createLog(c4, dir.file("Dazizi"), 1);
    ASSERT_NE(d, nullptr);
    d4close(d);
    const std::string file = dir.file("Dazizi.DBF");
    const int look = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(look, 0);
    ASSERT_EQ(::flock(look, LOCK_SH | LOCK_NB), 0);
    std::thread lookEnds([look] {
        ::usleep(5000);
        ::close(look);
    });
    CODE4 a;
    a.accessMode = 1;
    DATA4* opened = d4open(&a, dir.file("Dazizi").c_str());
    lookEnds.join();
    EXPECT_NE(opened, nullptr);
}

TEST(DbfTable, ContextDestructorClosesTables)
{
    TempDir dir;
    {
        CODE4 c4;
        DATA4* d = createLog(c4, dir.file("Dazizi"), 1);
        ASSERT_NE(d, nullptr);
        d4go(d, 1);
        f4assign(d4field(d, "Name"), "pending");
    }
    CODE4 c4;
    DATA4* d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    d4top(d);
    EXPECT_EQ(std::string(f4str(d4field(d, "Name"))), pad("pending", 30));
}

TEST(DbfTable, WithoutIndexTheTableWorksInRecordOrder)
{
    // A header that flags an index whose file cannot be opened: reported, and
    // the table stays usable in record order.
    TempDir dir;
    CODE4 c4;
    DATA4* d = createLog(c4, dir.file("Dazizi"), 2);
    ASSERT_NE(d, nullptr);
    d4close(d);
    std::string bytes = testutil::readFile(dir.file("Dazizi.DBF"));
    bytes[28] = 1;
    testutil::writeFile(dir.file("Dazizi.DBF"), bytes);
    ErrorCapture errors;
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(d4tagSelected(d), nullptr);
    EXPECT_EQ(d4top(d), r4success);
    EXPECT_EQ(d4skip(d, 1), r4success);
    d4close(d);
    errors.clear();
    c4.autoOpen = 0;   // not asked for: no report
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(errors.empty());
    c4.errTagName = 0;
    EXPECT_EQ(d4tag(d, "Time"), nullptr);
    EXPECT_EQ(d4tagNext(d, nullptr), nullptr);
    EXPECT_TRUE(errors.empty());
    d4close(d);
}

TEST(DbfTable, PeerLibraryTableAgreesWithDbfread)
{
    // PEERLOG.DBF was written by xbase64 (another dBASE library).
    TempDir dir;
    ASSERT_TRUE(file4::copyNoOverwrite(testutil::fixture("peer-mdx/PEERLOG.DBF"), dir.file("PEERLOG.DBF")));
    CODE4 c4;
    c4.autoOpen = 0;   // the index is the .MDX tests' business
    ErrorCapture errors;
    DATA4* d = d4open(&c4, dir.file("peerlog").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(d4recCount(d), 25);
    EXPECT_EQ(d4recWidth(d), 190);
    EXPECT_EQ(d4numFields(d), 23);
    dbftest::Dump dump = dbftest::dumpWithDbfread(dir.file("PEERLOG.DBF"));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    int live = 0, deleted = 0;
    for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1)) {
        auto& rec = d4deleted(d) ? dump.deleted[++deleted] : dump.raw[++live];
        for (int j = 1; j <= d4numFields(d); ++j) {
            FIELD4* f = d4fieldJ(d, j);
            EXPECT_EQ(std::string(f4str(f)), rec[f4name(f)]) << "record " << d4recNo(d) << " " << f4name(f);
        }
        if (d4deleted(d)) {
            EXPECT_TRUE(d4recNo(d) == 5 || d4recNo(d) == 12 || d4recNo(d) == 20) << d4recNo(d);
        }
    }
    EXPECT_EQ(live, 22);
    EXPECT_EQ(deleted, 3);
    d4close(d);
}
