// The built program started in a home folder its user may not write: a
// folder another user prepared and ran the program in, shared with this one.
// The tests run as root, which writes anyway, so a library loaded into the
// program (support/preload/nowrite.cpp) makes the folder refuse every new
// name and every write, as another user's folder does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/programlog.h"
#include "support/programrun.h"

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
