// Log revisions: the start-up check, the opener's refusal, and the upgrades of
// revision I and J tables.
#include "logdb_testkit.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/dbchk.h"
#include "store/folderhold.h"

#include <wx/filefn.h>

using namespace logdbtest;

namespace {

class DbChkRevision : public LogDbTest {};

// Older layouts as far as the upgrades rely on them. Revision I holds zDate to
// Country (115 bytes) like the current layout, a field the current layout
// lacks, then Multpl and 59 more bytes. Revision J has other fields between
// Freq and callSign, and only 6 bytes of Contnt.
const FIELD4INFO RevIFields[] = {
    {"I", 'C', 1, 0, 0},        {"zDate", 'D', 8, 0, 0},    {"zTime", 'C', 9, 0, 0},
    {"Mode", 'C', 3, 0, 0},     {"Band", 'C', 6, 0, 0},     {"IBand", 'C', 6, 0, 0},
    {"Freq", 'N', 10, 0, 0},    {"callSign", 'C', 12, 0, 0}, {"baseSign", 'C', 12, 0, 0},
    {"Status", 'C', 1, 0, 0},   {"rptSent", 'C', 3, 0, 0},  {"nmbSent", 'C', 6, 0, 0},
    {"rptRcvd", 'C', 3, 0, 0},  {"nmbRcvd", 'C', 6, 0, 0},  {"Country", 'C', 30, 0, 0},
    {"Zone", 'C', 4, 0, 0},     {"Multpl", 'C', 1, 0, 0},   {"Points", 'N', 6, 0, 0},
    {"Bonus", 'N', 3, 0, 0},    {"nPref", 'C', 12, 0, 0},   {"nCtry", 'C', 1, 0, 0},
    {"Name", 'C', 30, 0, 0},    {"Seq", 'N', 7, 0, 0},      {nullptr, 0, 0, 0, 0},
};
const FIELD4INFO RevJFields[] = {
    {"J", 'C', 1, 0, 0},        {"zDate", 'D', 8, 0, 0},    {"zTime", 'C', 9, 0, 0},
    {"Mode", 'C', 3, 0, 0},     {"Band", 'C', 6, 0, 0},     {"IBand", 'C', 6, 0, 0},
    {"Freq", 'N', 10, 0, 0},    {"Operator", 'C', 5, 0, 0}, {"callSign", 'C', 12, 0, 0},
    {"baseSign", 'C', 12, 0, 0}, {"Status", 'C', 1, 0, 0},  {"rptSent", 'C', 3, 0, 0},
    {"nmbSent", 'C', 6, 0, 0},  {"rptRcvd", 'C', 3, 0, 0},  {"nmbRcvd", 'C', 6, 0, 0},
    {"Country", 'C', 30, 0, 0}, {"Contnt", 'C', 6, 0, 0},   {"Multpl", 'C', 1, 0, 0},
    {"Points", 'N', 6, 0, 0},   {"Bonus", 'N', 3, 0, 0},    {"nPref", 'C', 12, 0, 0},
    {"nCtry", 'C', 1, 0, 0},    {"Name", 'C', 30, 0, 0},    {"Seq", 'N', 7, 0, 0},
    {nullptr, 0, 0, 0, 0},
};

std::vector<std::vector<FieldValue>> OldContacts(int n)
{
    std::vector<std::vector<FieldValue>> recs;
    for (int i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        recs.push_back({{"zDate", "2019030" + k}, {"zTime", "1" + k + ":2" + k + ":00"},
                        {"Mode", "CW"}, {"Band", " 40 m"}, {"IBand", "     7"},
                        {"Freq", "70" + k + "5"}, {"callSign", "JA" + k + "ABC"},
                        {"baseSign", "JA" + k + "ABC"}, {"Status", "D"}, {"rptSent", "599"},
                        {"nmbSent", "00" + k}, {"rptRcvd", "579"}, {"nmbRcvd", "1" + k},
                        {"Country", "Japan"}, {"Multpl", "M"}, {"Points", "3"}, {"Bonus", "1"},
                        {"nPref", "JA" + k}, {"nCtry", "C"}, {"Name", "Taro " + k},
                        {"Seq", "55500" + k}});
    }
    return recs;
}

// Offset of a field in a record image, from the field list.
int OffsetOf(const FIELD4INFO* fields, const char* name)
{
    int at = 1;
    for (; fields->name; ++fields) {
        if (std::string(fields->name) == name)
            return at;
        at += fields->len;
    }
    return -1;
}

std::string OlderRevisionText()
{
    return "The contest database being selected is at older revision\n"
           "level, created by an earlier Version of Tesk.\n"
           "\n"
           "To open the database, you must use a version of Tesk that\n"
           "created databases with that revision level.\n"
           "\n"
           "The best version of Tesk to use is the one that created the\n"
           "database for the contest, and the version of Tesk is identified\n"
           "in the log output file for the contest.\n"
           "\n"
           "If you need a specific version of Tesk, email to:\n"
           "\n"
           "         the support address given in the README file\n"
           "\n"
           "If you do not know which version you need, please include the\n"
           "date of the databse files and the contest name.\n"
           "\n";
}

std::string LaterRevisionText()
{
    return "The contest database being selected is at unknown,\n"
           "probably later, revision level and cannot be processed\n"
           "by   Tesk Contest Log (Ver 3.10a)!\n"
           "\n"
           "Please upgrade to a later version of Tesk from:\n"
           "\n"
           "     the download page given in the README file";
}

void MakeTableWithFirstField(const std::string& folder, const char* first)
{
    const FIELD4INFO fields[] = {{first, 'C', 1, 0, 0}, {"zDate", 'D', 8, 0, 0},
                                 {nullptr, 0, 0, 0, 0}};
    ASSERT_TRUE(MakeTable(folder + "/Dazizi", fields, {{{"zDate", "20200101"}}}));
}

}  // namespace

// The upgrade carries the byte ranges of the older layout, keeps the live
// records in their order, and the opener's pack gives the result its index.
TEST_F(DbChkRevision, RevisionIAndJLogsAreUpgradedOnOpen)
{
    struct Case {
        const FIELD4INFO* fields;
        std::vector<std::pair<const char*, int>> carries;   // from field, length
        int blankFrom, blankLen;                              // Contnt bytes left blank
    } cases[] = {
        {RevIFields, {{"zDate", 115}, {"Multpl", 60}}, 117, 10},
        {RevJFields, {{"zDate", 42}, {"callSign", 79}, {"Multpl", 60}}, 123, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields[0].name);
        testutil::TempDir d;
        ASSERT_TRUE(MakeTable(d.path() + "/Dazizi", c.fields, OldContacts(5), {1, 3}));
        const DbfImage old = ReadDbf(d.path() + "/Dazizi.DBF");
        const std::vector<std::string> oldLive = LiveRecords(old);
        ASSERT_EQ(oldLive.size(), 3u);

        DBChk check(d.path());
        EXPECT_TRUE(check.CheckRevision());
        LogDbFolder.clear();
        OpenLogDB(d.path(), "TeskFrame::OnInit");
        ASSERT_NE(LogTable, nullptr);
        EXPECT_EQ(d4recWidth(LogTable), 190);
        EXPECT_EQ(d4recNo(LogTable), 1);
        CloseLogDB();

        const DbfImage now = ReadDbf(d.path() + "/Dazizi.DBF");
        ASSERT_EQ(now.fieldNames.front(), "K");
        ASSERT_EQ(now.records.size(), 3u);
        for (size_t r = 0; r < 3; ++r) {
            const std::string& o = oldLive[r];
            const std::string& n = now.records[r];
            for (const auto& carry : c.carries) {
                const int from = OffsetOf(c.fields, carry.first);
                const int to = OffsetOf(LogFieldInfo, carry.first);
                EXPECT_EQ(n.substr(size_t(to), size_t(carry.second)),
                          o.substr(size_t(from), size_t(carry.second)))
                    << carry.first << " record " << r;
            }
            EXPECT_EQ(n[0], ' ');
            EXPECT_EQ(n[1], ' ');   // K
            EXPECT_EQ(n.substr(size_t(c.blankFrom), size_t(c.blankLen)), std::string(size_t(c.blankLen), ' '));
            EXPECT_EQ(n.substr(187, 3), "   ");   // last 3 characters of Seq
        }
        EXPECT_FALSE(file4::exists(d.path() + "/TEMP.DBF"));
        EXPECT_FALSE(file4::exists(d.path() + "/ToPack.dbf"));
        EXPECT_TRUE(messages.shown.empty());
    }
}

// An upgrade that cannot carry the records puts the old table back as the log,
// unchanged, and the folder is refused again on every later open.
TEST_F(DbChkRevision, FailedUpgradePutsTheOldLogBack)
{
    const FIELD4INFO broken[] = {{"I", 'C', 1, 0, 0}, {"zDate", 'D', 8, 0, 0},
                                 {"Name", 'C', 30, 0, 0}, {nullptr, 0, 0, 0, 0}};
    ASSERT_TRUE(MakeTable(folder() + "/Dazizi", broken, {{{"zDate", "20200101"}, {"Name", "x"}}}));
    const std::string before = testutil::readFile(logPath());
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        messages.shown.clear();
        OpenLogDB(folder(), "a");
        EXPECT_EQ(LogTable, nullptr);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.Contains("cannot be upgraded"));
        EXPECT_TRUE(messages.shown[0].text.Contains("left as it was"));
        EXPECT_EQ(testutil::readFile(logPath()), before);
        EXPECT_FALSE(file4::exists(dir.file("TEMP.DBF")));
    }
}

TEST_F(DbChkRevision, OpenerRefusesForeignRevisionsEveryTime)
{
    for (const char* letter : {"H", "A", "L", "Z"}) {
        SCOPED_TRACE(letter);
        testutil::TempDir d;
        MakeTableWithFirstField(d.path(), letter);
        const std::string before = testutil::readFile(d.path() + "/Dazizi.DBF");
        for (int attempt = 0; attempt < 2; ++attempt) {
            messages.shown.clear();
            OpenLogDB(d.path(), "a");
            EXPECT_EQ(LogTable, nullptr);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, "Unknown database revision! Aborting!");
            EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!");
        }
        EXPECT_EQ(testutil::readFile(d.path() + "/Dazizi.DBF"), before);
        EXPECT_EQ(DbContext.autoOpen, 1);
        EXPECT_EQ(DbContext.errFieldName, 1);
    }
}

TEST_F(DbChkRevision, CheckRevisionAcceptsAndRefusesWithTheExactMessages)
{
    struct Case {
        const char* first;   // null: no log in the folder; "": not a table
        bool accepted;
        std::string text;
    } cases[] = {
        {nullptr, true, ""},  {"K", true, ""},  {"J", true, ""},
        {"I", true, ""},      {"H", false, OlderRevisionText()},
        {"A", false, OlderRevisionText()}, {"L", false, LaterRevisionText()},
        {"X", false, LaterRevisionText()},
        // A log that is no table at all is damaged, not of a later revision:
        // the opener keeps it aside and rebuilds the log.
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first ? c.first : "(none)");
        testutil::TempDir d;
        if (c.first && *c.first)
            MakeTableWithFirstField(d.path(), c.first);
        else if (c.first)
            testutil::writeFile(d.path() + "/DAZIZI.DBF", "garbage");   // as copied from Windows
        // The log as it is spelt in the folder; the check must leave it alone.
        const std::string path = file4::findIgnoreCase(d.path() + "/Dazizi.DBF");
        ASSERT_EQ(path.empty(), c.first == nullptr);
        const std::string before = path.empty() ? std::string() : testutil::readFile(path);
        messages.shown.clear();
        DBChk check(wxString(d.path()) + "  ");
        EXPECT_EQ(check.CheckRevision(), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, wxString(c.text));
            EXPECT_EQ(messages.shown[0].caption, "Tesk Contest Log Start Error!");
            EXPECT_EQ(messages.shown[0].style, long(wxOK | wxICON_ERROR));
        }
        EXPECT_EQ(file4::findIgnoreCase(d.path() + "/Dazizi.DBF"), path);
        if (!path.empty()) {
            EXPECT_EQ(testutil::readFile(path), before);
        }
        EXPECT_EQ(DbContext.autoOpen, 1);
        EXPECT_EQ(DbContext.errFieldName, 1);
    }
}

// The check uses a table handle of its own: an open log stays open and usable.
TEST_F(DbChkRevision, CheckLeavesAnOpenLogAlone)
{
    MakeLog(2);
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4go(LogTable, 2), r4success);
    DATA4* handle = LogTable;
    const size_t openTables = DbContext.open.size();

    testutil::TempDir other;
    MakeTableWithFirstField(other.path(), "H");
    EXPECT_FALSE(DBChk(other.path()).CheckRevision());
    EXPECT_TRUE(DBChk(folder()).CheckRevision());
    EXPECT_EQ(LogTable, handle);
    EXPECT_EQ(DbContext.open.size(), openTables);
    EXPECT_EQ(d4recNo(LogTable), 2);
    EXPECT_STREQ(FldCallSign.str(), "VK2ABC      ");
}

// A log another copy of the program has open (held exclusively: here by a
// lock of another open file) says nothing of its revision. The start's check
// and the opener each say once, in the program's words, that the log is in
// use, never that its revision is unknown, and leave it alone. The log this
// copy holds itself is checked as it stands (the configuration dialog's
// check of the folder in use, chosen again).
TEST_F(DbChkRevision, ALogInUseIsNoUnknownRevision)
{
    MakeLog(2);
    ResetStore();
    DbContext.accessMode = 1;
    const std::string before = testutil::readFile(logPath());
    const int other = ::open(logPath().c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    for (const FolderInUseWhere where : {FolderInUseWhere::AtStart, FolderInUseWhere::InConfiguration}) {
        messages.shown.clear();
        EXPECT_FALSE(DBChk(folder()).CheckRevision(where));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, FolderInUseMessage(folder(), where));
    }
    messages.shown.clear();
    OpenLogDB(folder(), "a");
    EXPECT_EQ(LogTable, nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, FolderInUseMessage(folder(), FolderInUseWhere::InConfiguration));
    EXPECT_EQ(testutil::readFile(logPath()), before);
    ::close(other);

    ResetStore();
    messages.shown.clear();
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    CloseLogDB();   // kept open, as between uses
    EXPECT_TRUE(DBChk(folder()).CheckRevision());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].caption << ": " << messages.shown[0].text;
}

// An upgrade interrupted after the log was moved to its work file: the next
// open puts "TEMP.DBF" back and upgrades it.
TEST_F(DbChkRevision, LogLeftInUpgradeWorkFileIsUpgradedOnOpen)
{
    ASSERT_TRUE(MakeTable(folder() + "/Dazizi", RevIFields, OldContacts(3), {0}));
    ASSERT_EQ(::rename(logPath().c_str(), dir.file("TEMP.DBF").c_str()), 0);
    EXPECT_TRUE(DBChk(folder()).CheckRevision());
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4recCount(LogTable), 2);
    EXPECT_STREQ(FldCallSign.str(), "JA1ABC      ");
    EXPECT_FALSE(file4::exists(dir.file("TEMP.DBF")));
    EXPECT_TRUE(messages.shown.empty());
}

// A log that cannot be read now (a failing drive, no right to read it; here
// a folder where the file should be, which no read can take) says nothing
// of its revision. The start's check leaves it to the opener, the
// configuration's check refuses the folder naming the file and the reason;
// the opener tells it once, naming the file and the reason, never as an
// unknown or later revision, leaves the file where it is and the log
// closed, and each later use looks again without a word. Once the log can
// be read its open is accepted and the notice goes. The same holds for the
// open again of a log already accepted in this run (its handles released,
// as after a pack). Faults guarded against: the failed read taken for a
// later revision ("Please upgrade"), and a failed open again that left the
// log closed without a word.
TEST_F(DbChkRevision, ALogThatCannotBeReadIsNoUnknownRevision)
{
    const std::string aside = folder() + "/log-aside";
    const auto makeUnreadable = [&] {
        ASSERT_EQ(std::rename(logPath().c_str(), aside.c_str()), 0);
        ASSERT_EQ(::mkdir(logPath().c_str(), 0755), 0);
    };
    const auto makeReadable = [&] {
        ASSERT_EQ(::rmdir(logPath().c_str()), 0);
        ASSERT_EQ(std::rename(aside.c_str(), logPath().c_str()), 0);
    };
    const auto expectToldUnreadable = [&](const ShownMessage& m) {
        EXPECT_TRUE(m.text.Contains(logPath())) << m.text;
        EXPECT_TRUE(m.text.Contains("cannot be read (Is a directory)")) << m.text;
        EXPECT_FALSE(m.text.Contains("revision")) << m.text;
        EXPECT_FALSE(m.text.Contains("upgrade")) << m.text;
    };
    struct Road {
        const char* what;
        bool acceptedBefore;   // the log was opened in this run, then its handles released
        bool goneAfter;        // the unreadable log is taken away (a new one is made) instead
    } roads[] = {{"first open of the run", false, false},
                 {"open again of an accepted log", true, false},
                 {"the unreadable log taken away", false, true}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        ResetStore();
        testutil::run("rm -rf '" + folder() + "'/*");
        MakeLog(2);
        ResetStore();
        if (road.acceptedBefore) {
            OpenLogDB(folder(), "a");
            ASSERT_NE(LogTable, nullptr);
            CloseLogDB();
            logstore::ReleaseLogFiles();
        } else {
            for (const FolderInUseWhere where : {FolderInUseWhere::AtStart, FolderInUseWhere::InConfiguration}) {
                makeUnreadable();
                messages.shown.clear();
                const bool atStart = where == FolderInUseWhere::AtStart;
                EXPECT_EQ(DBChk(folder()).CheckRevision(where), atStart);
                if (atStart) {
                    EXPECT_TRUE(messages.shown.empty());
                } else {
                    ASSERT_EQ(messages.shown.size(), 1u);
                    expectToldUnreadable(messages.shown[0]);
                }
                makeReadable();
            }
        }
        makeUnreadable();
        messages.shown.clear();
        messages.withdrawn.clear();
        for (int use = 0; use < 3; ++use) {
            OpenLogDB(folder(), "a");
            EXPECT_EQ(LogTable, nullptr);
        }
        ASSERT_EQ(messages.shown.size(), 1u) << "not told once over three uses";
        expectToldUnreadable(messages.shown[0]);
        EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!");
        EXPECT_EQ(LogReadFailure(folder()), "Dazizi.DBF: Is a directory");
        EXPECT_EQ(LogWriteRefusal(folder()), wxString());
        EXPECT_TRUE(wxDirExists(logPath())) << "the unreadable log was moved";
        EXPECT_EQ(testutil::run("ls '" + folder() + "' | grep -c kept"), "0\n") << "something was kept aside";

        if (road.goneAfter)
            ASSERT_EQ(::rmdir(logPath().c_str()), 0);
        else
            makeReadable();
        OpenLogDB(folder(), "a");
        ASSERT_NE(LogTable, nullptr);
        EXPECT_EQ(d4recCount(LogTable), road.goneAfter ? 0 : 2);
        EXPECT_EQ(messages.shown.size(), 1u);
        ASSERT_EQ(messages.withdrawn.size(), 1u) << "the notice stayed once the log could be read";
        EXPECT_EQ(messages.withdrawn[0], messages.shown[0].cause);
        EXPECT_EQ(LogReadFailure(folder()), wxString());
        CloseLogDB();
    }
}
