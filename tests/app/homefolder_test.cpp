// The built program started in a home folder its user may not write: a
// folder another user prepared and ran the program in, shared with this one.
// The tests run as root, which writes anyway, so a library loaded into the
// program (support/preload/nowrite.cpp) makes the folder refuse every new
// name and every write, as another user's folder does.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/dbfread.h"
#include "support/programlog.h"
#include "support/programrun.h"
#include "support/rdconfig.h"

namespace {

using namespace programrun;

class UnwritableHome : public WithContestLog<ProgramRun> {
protected:
    // The program's environment that makes its home folder unwritable.
    std::vector<std::string> HomeNotWritable(const std::string& messages) const
    {
        return {std::string("LD_PRELOAD=") + TESK_NOWRITE_LIBRARY, "TESK_NOWRITE_FOLDER=" + run,
                "TESK_MESSAGE_LOG=" + messages};
    }

    // The home folder as the user who prepared it left it: the program run
    // there once, every table it makes for itself made, and then the names
    // table gone (made by none of that user's contests).
    void PreparedByAnotherUserWithoutNames()
    {
        StartProgram();
        if (HasFatalFailure())
            return;
        CloseProgram();
        testutil::run("rm -f '" + run + "'/namedb.* '" + run + "'/NAMEDB.*");
        ASSERT_TRUE(file4::findIgnoreCase(run + "/namedb.dbf").empty());
    }

    // A DX contest worked from Australia, configured as the configuration
    // dialog leaves it (in the test's contest folder, or `folder`).
    void ConfigureDX(ContestCode code, const char* name, const std::string& folder = std::string())
    {
        CnfgRec rec = rdconfig::ForContest(code, "VK3TDX", "Single Op All Bands", " 20 m ", "CW ");
        SetCnfgText(rec.contestMode, "CW ");
        SetCnfgText(rec.ownCtry, "Australia");
        SetCnfgText(rec.ownContnt, "Oc");
        rec.exchNmb = 30;
        rec.ownInUA = 0;
        // The Russian entities as the configuration dialog names them.
        SetCnfgText(rec.ctryUA1, "European Russia (Eu)");
        SetCnfgText(rec.ctryUA9, "Asiatic Russia (As)");
        SetCnfgText(rec.ctryUA2, "Kaliningrad (Eu)");
        SetCnfgText(rec.ctryR1FJ, "Franz Josef Land (Eu)");
        SetCnfgText(rec.ctryR1MV, "Malyj Vysotskij (Eu)");
        SetCnfgText(rec.ctryUAAnt, "Russia [Antarctic] (An)");
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8((folder.empty() ? contest : folder).c_str()), rec));
        contestName = name;
    }

    // The messages of a run that are about a file.
    static std::vector<std::string> LinesAbout(const std::vector<std::string>& said, const std::string& file)
    {
        std::vector<std::string> lines;
        for (const std::string& line : said)
            if (line.find(file) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    // The program's temporary folder (TMPDIR) for a test, and the folders of
    // table copies in it.
    std::string TemporaryFolder()
    {
        const std::string tmp = dir.path() + "/tmp";
        testutil::run("mkdir -p '" + tmp + "'");
        return tmp;
    }
    static std::vector<std::string> RunCopyFolders(const std::string& tmp)
    {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(tmp))
            if (e.path().filename().string().rfind("tesk-tables-", 0) == 0)
                found.push_back(e.path().string());
        return found;
    }
};

}  // namespace

// Regression: the first start in a home folder the user may not write, with
// no names table made there yet, showed the table library's "CODEBASE ERROR
// ... Cannot create the table: Permission denied namedb.DBF", and the home
// lock's box named "No such file or directory" (the error of its second,
// read-only open of the lock file) where the system had said "Permission
// denied"; in the frame the keys after the first were lost and no contact
// was stored. The start now says in the program's words which file it cannot
// make and why (the lock file, and the names table once), and the contacts
// typed straight away are logged.
TEST_F(UnwritableHome, SaysWhatItCannotMakeAndLogsAllTheSame)
{
    PreparedByAnotherUserWithoutNames();
    ASSERT_FALSE(HasFatalFailure());
    const std::string messages = dir.path() + "/unwritable.messages";
    StartProgram(HomeNotWritable(messages));
    ASSERT_FALSE(HasFatalFailure());
    Type("VK3ABC 59012\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; })) << "the contact was not logged";
    Type("VK4XYZ 59013\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 2; })) << "the contact was not logged";
    CloseProgram();

    EXPECT_EQ(LogContacts(), 2u);
    EXPECT_EQ(MirrorContacts(), 2u);

    // One message for each file, naming it and the system's reason.
    const std::vector<std::string> said = MessageLines(messages);
    const auto about = [&said](const std::string& file) {
        std::vector<std::string> lines;
        for (const std::string& line : said)
            if (line.find(file) != std::string::npos)
                lines.push_back(line);
        return lines;
    };
    for (const std::string& file : {run + "/Tesk.Loc", run + "/namedb.DBF"}) {
        const std::vector<std::string> lines = about(file);
        ASSERT_EQ(lines.size(), 1u) << file << "\n" << testutil::readFile(messages);
        EXPECT_NE(lines[0].find("Permission denied"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find("CODEBASE"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(said.size(), 2u) << testutil::readFile(messages);
    EXPECT_TRUE(file4::findIgnoreCase(run + "/namedb.dbf").empty());
}

namespace {

// A DX contest in such a folder, and the contacts typed there with the
// countries they are logged under.
struct DXHomeCase {
    const char* name;
    ContestCode code;
    const char* contestName;
    const char* typed;   // the contacts, each ended by a Return
    std::vector<std::pair<const char*, const char*>> logged;   // call, the start of its country
    std::vector<const char*> told;                       // the tables said once, by their files
};

void PrintTo(const DXHomeCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnwritableHomeDX : public UnwritableHome, public ::testing::WithParamInterface<DXHomeCase> {};

}  // namespace

// Regression: in a home folder the user may not write, holding no DXCC table
// yet (the program makes it at the first DX contest), the table library's
// "Cannot create the table: Permission denied DXCC.DBF" box came up at the
// start and again at each key of a call, and took the keys typed: no contact
// was stored. The tables are now made for the run in a folder of the
// program's own, named once in the program's words with the system's
// reason, and the contacts are logged and scored with their countries as in
// a writable folder.
TEST_P(UnwritableHomeDX, LogsWithTheCountriesAndSaysOnceWhatItCannotMake)
{
    const DXHomeCase& c = GetParam();
    ConfigureDX(c.code, c.contestName);
    ASSERT_FALSE(HasFatalFailure());
    for (const char* table : {"dxcc", "dxcalls", "oblast"})
        for (const char* ext : {".dbf", ".mdx"})
            ASSERT_TRUE(file4::findIgnoreCase(run + "/" + table + ext).empty()) << table << ext;

    const std::string messages = dir.path() + "/unwritable.messages";
    StartProgram(HomeNotWritable(messages));
    ASSERT_FALSE(HasFatalFailure());
    Type(c.typed, 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this, &c] { return LogContacts() == c.logged.size(); }))
        << "not every contact was logged: " << LogContacts() << "\n" << testutil::readFile(messages);
    CloseProgram();

    const auto records = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(records.size(), c.logged.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].at("callSign").substr(0, std::strlen(c.logged[i].first)), c.logged[i].first);
        EXPECT_EQ(records[i].at("Country").rfind(c.logged[i].second, 0), 0u)
            << c.logged[i].first << " logged under \"" << records[i].at("Country") << "\"";
    }

    const std::vector<std::string> said = MessageLines(messages);
    for (const std::string& line : said)
        EXPECT_EQ(line.find("CODEBASE"), std::string::npos) << line;
    const auto about = [&said](const std::string& file) {
        std::vector<std::string> lines;
        for (const std::string& line : said)
            if (line.find(file) != std::string::npos)
                lines.push_back(line);
        return lines;
    };
    for (const char* table : {"DXCC.DBF", "OBLAST.DBF", "DXCALLS"}) {
        const bool told = std::find_if(c.told.begin(), c.told.end(), [table](const char* t) {
                              return std::string(t) == table;
                          }) != c.told.end();
        const std::vector<std::string> lines = about(table);
        ASSERT_EQ(lines.size(), told ? 1u : 0u) << table << "\n" << testutil::readFile(messages);
        if (told) {
            EXPECT_NE(lines[0].find(run + "/" + table), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("Permission denied"), std::string::npos) << lines[0];
        }
    }
    for (const char* table : {"dxcc", "dxcalls", "oblast"})
        EXPECT_TRUE(file4::findIgnoreCase(run + "/" + table + ".dbf").empty()) << table;
}

INSTANTIATE_TEST_SUITE_P(
    Contests, UnwritableHomeDX,
    ::testing::Values(DXHomeCase{"CQWorldWide", ContestCode::CQ, "CQ WorldWide DX", "DL1ZAB 14\nJA1XYZ 25\n",
                                 {{"DL1ZAB", "Fed. Rep. of Germany"}, {"JA1XYZ", "Japan"}}, {"DXCC.DBF"}},
                      DXHomeCase{"RussianDX", ContestCode::UA, "Russian DX", "UA3ABC 599MA\nDL1ZAB 599001\n",
                                 {{"UA3ABC", "European Russia"}, {"DL1ZAB", "Fed. Rep. of Germany"}}, {"DXCC.DBF", "OBLAST.DBF"}}),
    [](const ::testing::TestParamInfo<DXHomeCase>& info) { return std::string(info.param.name); });

// The home folder as another user left it, with the names table the program
// made there from its name lists; the program run by a user who may not
// write it finds the table newer than its lists and uses it as it is: the
// start names only the lock file it cannot make. Fault guarded against
// (planted): without the rule that keeps a table newer than its lists, each
// set-up made the table again, could neither remove nor make it in that
// folder, and said the names table "cannot be made" though it was there.
TEST_F(UnwritableHome, AFreshNamesTableIsUsedAsItIs)
{
    StartProgram();
    ASSERT_FALSE(HasFatalFailure());
    CloseProgram();
    const std::string table = file4::findIgnoreCase(run + "/namedb.dbf");
    ASSERT_FALSE(table.empty()) << "the first run made no names table";
    const std::string made = testutil::readFile(table);

    const std::string messages = dir.path() + "/unwritable.messages";
    StartProgram(HomeNotWritable(messages));
    ASSERT_FALSE(HasFatalFailure());
    // The contest's set-up is done once a contact is logged.
    Type("VK3ABC 59012\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }))
        << "the contact was not logged";
    CloseProgram();

    const std::vector<std::string> said = MessageLines(messages);
    for (const std::string& line : said)
        EXPECT_EQ(line.find("namedb"), std::string::npos) << line;
    EXPECT_EQ(said.size(), 1u) << testutil::readFile(messages);
    EXPECT_EQ(testutil::readFile(table), made) << "the names table was changed";
}

namespace {

// A field of a logged contact without the blanks around it.
std::string Trim(const std::string& text)
{
    const size_t begin = text.find_first_not_of(' ');
    return begin == std::string::npos ? std::string() : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

}  // namespace

// Regression: in a home folder the user may not write, with the temporary
// folder too small for the DXCC table's copy for the run (its writes refused
// for want of room), the notice said the countries "are shown and scored as
// usual"; every contact was logged without its country and scored 0, nothing
// else was said, and a later start with room did not score them. Now the one
// notice says that the countries are not shown or scored, with both
// refusals (the copy's folder and the system's reason), and the first start
// that has the table scores the contacts logged without their countries.
TEST_F(UnwritableHome, ACopyThatCannotBeFilledIsToldAndItsContactsAreScoredLater)
{
    ConfigureDX(ContestCode::CQ, "CQ WorldWide DX");
    ASSERT_FALSE(HasFatalFailure());
    const std::string tmp = TemporaryFolder();
    const std::string full = dir.path() + "/tmp-is-full";
    testutil::writeFile(full, "");
    const std::string messages = dir.path() + "/full.messages";
    std::vector<std::string> env = HomeNotWritable(messages);
    env[0] += std::string(" ") + TESK_FAILSYNC_LIBRARY;
    env.insert(env.end(), {"TMPDIR=" + tmp, "TESK_FAILWRITE_NAME=/tesk-tables-", "TESK_FAILWRITE_SWITCH=" + full});
    StartProgram(env);
    ASSERT_FALSE(HasFatalFailure());
    Type("DL1ZAB 14\nJA1XYZ 25\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 2; }))
        << "not every contact was logged\n" << testutil::readFile(messages);
    CloseProgram();

    auto records = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(records.size(), 2u);
    for (const auto& r : records)
        ASSERT_EQ(Trim(r.at("Country")), "") << r.at("callSign") << ": the copy was filled after all";
    const std::vector<std::string> said = MessageLines(messages);
    const std::vector<std::string> lines = LinesAbout(said, "DXCC");
    ASSERT_EQ(lines.size(), 1u) << testutil::readFile(messages);
    for (const std::string& part : {run + "/DXCC.DBF", std::string("Permission denied"), tmp + "/tesk-tables-",
                                    std::string("No space left on device"),
                                    std::string("the countries of the calls are not shown or scored")})
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " not in\n" << lines[0];
    EXPECT_EQ(lines[0].find("shown and scored as usual"), std::string::npos) << lines[0];
    EXPECT_TRUE(RunCopyFolders(tmp).empty()) << "the run's folder was left at its end";

    // A later start with room: the contacts get their countries and points.
    testutil::run("rm -f '" + full + "'");
    StartProgram(HomeNotWritable(dir.path() + "/room.messages"));
    ASSERT_FALSE(HasFatalFailure());
    const auto scored = [this] {
        const auto now = dbfread::ReadWithDbfread(LogPath());
        return now.size() == 2 && !Trim(now[0].at("Country")).empty() && !Trim(now[1].at("Country")).empty();
    };
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, scored)) << "the contacts were not scored at the start";
    CloseProgram();
    records = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(records.size(), 2u);
    const std::pair<const char*, const char*> logged[] = {{"DL1ZAB", "Fed. Rep. of Germany"}, {"JA1XYZ", "Japan"}};
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(Trim(records[i].at("callSign")), logged[i].first);
        EXPECT_EQ(Trim(records[i].at("Country")), logged[i].second);
        EXPECT_EQ(Trim(records[i].at("Points")), "3") << logged[i].first;
    }
    // The backup log holds the countries and points as the log does (it
    // was left with blank countries and no points, and a later start took
    // that for a difference to mend, contact by contact).
    const auto mirror = dbfread::ReadWithDbfread(MirrorPath());
    ASSERT_EQ(mirror.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(mirror[i], records[i]) << "contact " << i + 1 << " of the backup log differs from the log's";
}

// Regression: a DXCC table left in the home folder by an earlier run that
// this user cannot read (another user's, of mode 0600) was taken as there:
// the start said nothing, every contact was logged without its country and
// scored 0, and the table library wrote a line to the standard error at each
// look-up. It is now refused as a table the folder cannot make: a copy is
// made for the run, the countries are logged, the refusal is said once, and
// the table in the home folder is left as it is.
TEST_F(UnwritableHome, ADXCCTableThatCannotBeReadIsMadeForTheRun)
{
    ConfigureDX(ContestCode::CQ, "CQ WorldWide DX");
    ASSERT_FALSE(HasFatalFailure());
    StartProgram();
    ASSERT_FALSE(HasFatalFailure());
    Type("VK4XYZ 30\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }));
    CloseProgram();
    const std::string table = file4::findIgnoreCase(run + "/DXCC.DBF");
    ASSERT_FALSE(table.empty()) << "the first run made no DXCC table";
    const std::string made = testutil::readFile(table);

    const std::string tmp = TemporaryFolder();
    const std::string messages = dir.path() + "/unreadable.messages";
    StartProgram({std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_NOREAD_FILE=" + table,
                  "TESK_MESSAGE_LOG=" + messages, "TMPDIR=" + tmp});
    ASSERT_FALSE(HasFatalFailure());
    Type("DL1ZAB 14\nJA1XYZ 25\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 3; }))
        << "not every contact was logged\n" << testutil::readFile(messages);
    CloseProgram();

    const auto records = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(records.size(), 3u);
    const std::pair<const char*, const char*> logged[] = {
        {"VK4XYZ", "Australia"}, {"DL1ZAB", "Fed. Rep. of Germany"}, {"JA1XYZ", "Japan"}};
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(Trim(records[i].at("callSign")), logged[i].first);
        EXPECT_EQ(Trim(records[i].at("Country")), logged[i].second);
    }
    const std::vector<std::string> said = MessageLines(messages);
    ASSERT_EQ(said.size(), 1u) << testutil::readFile(messages);
    for (const std::string& part : {table, std::string("cannot be read: Permission denied"),
                                    std::string("shown and scored as usual")})
        EXPECT_NE(said[0].find(part), std::string::npos) << part << " not in\n" << said[0];
    EXPECT_EQ(testutil::readFile(table), made) << "the unreadable table was changed";
    EXPECT_TRUE(RunCopyFolders(tmp).empty()) << "the run's folder was left at its end";
}

// Regression: the copies of the tables made for a run in the temporary
// folder were left there when the run was killed (4 MB each time), and no
// later start removed them. A later start removes them; the copies of the
// run itself are made in the temporary folder its environment names and go
// at its end.
TEST_F(UnwritableHome, TheTableCopiesOfAKilledRunGoAtTheNextStart)
{
    ConfigureDX(ContestCode::CQ, "CQ WorldWide DX");
    ASSERT_FALSE(HasFatalFailure());
    const std::string tmp = TemporaryFolder();
    std::vector<std::string> env = HomeNotWritable(dir.path() + "/killed.messages");
    env.push_back("TMPDIR=" + tmp);
    StartProgram(env);
    ASSERT_FALSE(HasFatalFailure());
    Type("DL1ZAB 14\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }));
    const std::vector<std::string> killed = RunCopyFolders(tmp);
    ASSERT_EQ(killed.size(), 1u) << "the copies are not in the temporary folder named";
    ASSERT_EQ(kill(program->pid(), SIGKILL), 0);
    ASSERT_TRUE(program->waitExit(testutil::PatienceMs));
    program.reset();
    ASSERT_TRUE(std::filesystem::exists(killed[0]));

    StartProgram(env);
    ASSERT_FALSE(HasFatalFailure());
    Type("JA1XYZ 25\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 2; }));
    EXPECT_FALSE(std::filesystem::exists(killed[0])) << "the killed run's copies were left";
    EXPECT_EQ(RunCopyFolders(tmp).size(), 1u);
    CloseProgram();
    EXPECT_TRUE(RunCopyFolders(tmp).empty()) << "the run's folder was left at its end";
    const auto records = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Trim(records[1].at("Country")), "Japan");
}

// Regression: an exact-call table (DXCALLS.DBF) left in the home folder that
// this user cannot read, beside a readable prefix table (DXCC.DBF), was
// named wrongly or not at all: in a home folder the user may not write, the
// notice named DXCC.DBF, "cannot be made in the program's folder:
// Permission denied", and never DXCALLS.DBF; in one the user may write,
// nothing was said while a copy of it was made for the run at every start.
// Now the notice names the table that cannot be read, with its reason, and
// the table is left as it is.
TEST_F(UnwritableHome, AnExactCallTableThatCannotBeReadIsNamedWithItsReason)
{
    ConfigureDX(ContestCode::CQ, "CQ WorldWide DX");
    ASSERT_FALSE(HasFatalFailure());
    StartProgram();
    ASSERT_FALSE(HasFatalFailure());
    Type("VK4XYZ 30\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }));
    CloseProgram();
    const std::string calls = file4::findIgnoreCase(run + "/DXCALLS.DBF");
    ASSERT_FALSE(calls.empty()) << "the first run made no exact-call table";
    const std::string made = testutil::readFile(calls);

    const std::string tmp = TemporaryFolder();
    const struct {
        const char* name;
        bool homeWritable;
        const char* typed;
    } cases[] = {{"home not writable", false, "DL1ZAB 14\n"}, {"home writable", true, "JA1XYZ 25\n"}};
    size_t logged = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string messages = dir.path() + "/" + (c.homeWritable ? "writable" : "unwritable") + ".messages";
        std::vector<std::string> env{std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_NOREAD_FILE=" + calls,
                                     "TESK_MESSAGE_LOG=" + messages, "TMPDIR=" + tmp};
        if (!c.homeWritable) {
            env[0] = std::string("LD_PRELOAD=") + TESK_NOWRITE_LIBRARY + " " + TESK_FAILSYNC_LIBRARY;
            env.push_back("TESK_NOWRITE_FOLDER=" + run);
        }
        StartProgram(env);
        ASSERT_FALSE(HasFatalFailure());
        Type(c.typed, 30);
        ++logged;
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this, logged] { return LogContacts() == logged; }))
            << "the contact was not logged\n" << testutil::readFile(messages);
        CloseProgram();

        const auto records = dbfread::ReadWithDbfread(LogPath());
        ASSERT_EQ(records.size(), logged);
        EXPECT_FALSE(Trim(records.back().at("Country")).empty()) << "logged without its country";
        const std::vector<std::string> said = MessageLines(messages);
        ASSERT_EQ(said.size(), c.homeWritable ? 1u : 2u) << testutil::readFile(messages);
        const std::vector<std::string> lines = LinesAbout(said, "DXCALLS");
        ASSERT_EQ(lines.size(), 1u) << testutil::readFile(messages);
        for (const std::string& part : {calls + "\\n\\ncannot be read: Permission denied",
                                        std::string("shown and scored as usual")})
            EXPECT_NE(lines[0].find(part), std::string::npos) << part << " not in\n" << lines[0];
        EXPECT_TRUE(LinesAbout(said, "DXCC.DBF").empty()) << testutil::readFile(messages);
        EXPECT_EQ(testutil::readFile(calls), made) << "the unreadable table was changed";
        EXPECT_TRUE(RunCopyFolders(tmp).empty()) << "the run's folder was left at its end";
    }
}

// A second copy started, from a home folder of its own that refuses the
// tables too, over the temporary folder a first copy has its tables' copies
// in: the second start leaves the first's live copies (their folder is
// locked while the first runs), and the first goes on finding the
// countries in them. Fault guarded against (planted): the run's folder was
// never locked, and the second start removed the first's tables as a killed
// run's leftovers: its contacts were logged without countries.
TEST_F(UnwritableHome, ASecondCopyLeavesTheFirstCopysTables)
{
    ConfigureDX(ContestCode::CQ, "CQ WorldWide DX");
    ASSERT_FALSE(HasFatalFailure());
    const std::string tmp = TemporaryFolder();
    std::vector<std::string> env = HomeNotWritable(dir.path() + "/first.messages");
    env.push_back("TMPDIR=" + tmp);
    StartProgram(env);
    ASSERT_FALSE(HasFatalFailure());
    const std::string first = frameWindow();
    Type("DL1ZAB 14\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }));
    const std::vector<std::string> firsts = RunCopyFolders(tmp);
    ASSERT_EQ(firsts.size(), 1u) << "the first copy's tables are not in the temporary folder named";
    std::vector<std::string> tables;
    for (const auto& e : std::filesystem::directory_iterator(firsts[0]))
        tables.push_back(e.path().string());
    ASSERT_FALSE(tables.empty());

    // The second copy: its own home folder, run folder and contest folder.
    const std::string home2 = dir.path() + "/home2", run2 = dir.path() + "/run2", contest2 = dir.path() + "/contest2";
    testutil::run("mkdir -p '" + home2 + "' '" + run2 + "' '" + contest2 + "'");
    int rc = 0;
    testutil::run("bash '" + testutil::sourceDir() + "/scripts/prepare-home.sh' '" + std::string(TESK_BINARY_DIR) +
                      "' '" + run2 + "' >/dev/null 2>&1",
                  &rc);
    ASSERT_EQ(rc, 0) << "prepare-home.sh";
    testutil::writeFile(home2 + "/.Tesk3", "[Config]\ndbPath=" + contest2 + "\n");
    ConfigureDX(ContestCode::CQ, "CQ WorldWide DX", contest2);
    ASSERT_FALSE(HasFatalFailure());
    testutil::Child second({Program()},
                           {"HOME=" + home2, "NO_AT_BRIDGE=1", "GTK_A11Y=none", "DBUS_SESSION_BUS_ADDRESS=disabled:",
                            std::string("LD_PRELOAD=") + TESK_NOWRITE_LIBRARY, "TESK_NOWRITE_FOLDER=" + run2,
                            "TESK_MESSAGE_LOG=" + dir.path() + "/second.messages", "TMPDIR=" + tmp},
                           run2, dir.path() + "/second.out");
    // Its removal of leftovers comes before its frame, and its own tables'
    // copies with the contest's set-up.
    const auto secondsMade = [&] {
        for (const std::string& folder : RunCopyFolders(tmp))
            if (folder != firsts[0])
                return true;
        return false;
    };
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return secondsMade() || !second.running(); }) &&
                second.running()) << "the second copy made no copies of its own\n" << testutil::readFile(dir.path() + "/second.out");
    for (const std::string& table : tables)
        EXPECT_TRUE(std::filesystem::exists(table)) << "the second start removed the first's " << table;
    ASSERT_EQ(kill(second.pid(), SIGKILL), 0);
    ASSERT_TRUE(second.waitExit(testutil::PatienceMs));

    // The first copy finds the countries in its tables.
    Activate(first);
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&first] { return FocusWindow() == first; }))
        << "the first copy's frame did not get the keyboard back: " << NameOf(FocusWindow()) << " has it";
    Type("JA1XYZ 25\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 2; }));
    CloseProgram();
    const auto records = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Trim(records[1].at("Country")), "Japan");
    EXPECT_FALSE(std::filesystem::exists(firsts[0])) << "the first copy's folder was left at its end";
}

// A copy for the run of a table the home folder holds and this user cannot
// read (another user's, of mode 0600), in a home folder the user may
// write, that fails for want of room in the temporary folder: the notice
// names the table that cannot be read and the copy's failure, and the
// table in the home folder stays as it is. Fault guarded against (planted):
// the failed copy's clean-up removed the home folder's table it stood for.
TEST_F(UnwritableHome, AFailedCopyLeavesTheHomeTableItStoodFor)
{
    ConfigureDX(ContestCode::CQ, "CQ WorldWide DX");
    ASSERT_FALSE(HasFatalFailure());
    StartProgram();
    ASSERT_FALSE(HasFatalFailure());
    Type("VK4XYZ 30\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }));
    CloseProgram();
    const std::string table = file4::findIgnoreCase(run + "/DXCC.DBF");
    ASSERT_FALSE(table.empty()) << "the first run made no DXCC table";
    const std::string made = testutil::readFile(table);

    const std::string tmp = TemporaryFolder();
    const std::string full = dir.path() + "/tmp-is-full";
    testutil::writeFile(full, "");
    const std::string messages = dir.path() + "/full.messages";
    StartProgram({std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_NOREAD_FILE=" + table,
                  "TESK_MESSAGE_LOG=" + messages, "TMPDIR=" + tmp, "TESK_FAILWRITE_NAME=/tesk-tables-",
                  "TESK_FAILWRITE_SWITCH=" + full});
    ASSERT_FALSE(HasFatalFailure());
    Type("DL1ZAB 14\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 2; }))
        << "the contact was not logged\n" << testutil::readFile(messages);
    CloseProgram();

    ASSERT_TRUE(std::filesystem::exists(table)) << "the home folder's table was removed";
    EXPECT_EQ(testutil::readFile(table), made) << "the home folder's table was changed";
    const std::vector<std::string> said = MessageLines(messages);
    ASSERT_EQ(said.size(), 1u) << testutil::readFile(messages);
    for (const std::string& part : {table + "\\n\\ncannot be read: Permission denied", tmp + "/tesk-tables-",
                                    std::string("No space left on device"),
                                    std::string("the countries of the calls are not shown or scored")})
        EXPECT_NE(said[0].find(part), std::string::npos) << part << " not in\n" << said[0];
    EXPECT_TRUE(RunCopyFolders(tmp).empty()) << "the run's folder was left at its end";
}
