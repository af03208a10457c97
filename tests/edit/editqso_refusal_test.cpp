// The log the edit dialog stands on can no longer be written while the
// dialog is open (its rights taken back, its folder gone): Save QSO and
// Delete are told, at each press, in one message of their own words that
// names the file and the system's reason; the log is left as it was. The
// notice in the main window's words ("Log QSO keeps the contact typed") is
// left for the main window's next use of the log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

#include "../store/logdb_testkit.h"
#include "edit/editqso_rules.h"
#include "store/appstate.h"
#include "support/iofaults.h"

using namespace logdbtest;

namespace {

struct Step {
    const char* what;
    const char* said;   // the step's own words
    const char* kept;   // what the dialog keeps
    std::function<editqso::Outcome(const std::string& folder)> run;
};

const Step Steps[] = {
    {"Save QSO", "The edited contact cannot be written to the contest log", "the dialog keeps the entry",
     [](const std::string& folder) {
         return editqso::RewriteContact(folder, 2, -1, [](ContactRecord& r) { r.Name = "BOB"; },
                                        "EditDialog::OnButtonSave");
     }},
    {"Delete", "The deletion cannot be written to the contest log", "The contact is kept.",
     [](const std::string& folder) { return editqso::DeleteContact(folder, 2, -1); }},
};

struct Way {
    const char* what;
    bool folderGone;      // else the log's rights go
    int error;            // the system's refusal of writing the log
    const char* reason;   // the system's reason the operator is told
};

const Way Ways[] = {
    {"the log's rights taken back", false, EACCES, "Permission denied"},
    {"the log made unchangeable", false, EPERM, "Operation not permitted"},
    {"its folder gone", true, 0, "No such file or directory"},
};

}  // namespace

// Fault guarded against: the step's open told the refusal in the notice of
// the main window (behind the dialog, in the entry's words), the dialog got
// no word of it, and a second press told nothing at all.
TEST(EditDialogStepOnARefusedLog, ToldAtEachPressInTheStepsWordsAndTheLogLeftAsItWas)
{
    for (const Step& step : Steps)
        for (const Way& way : Ways) {
            SCOPED_TRACE(std::string(step.what) + ", " + way.what);
            ResetStoreState();
            testutil::TempDir place;
            testutil::ErrorCapture errors;
            MessageCapture messages;
            const std::string folder = place.path() + "/contest";
            const std::string away = place.path() + "/gone";
            const std::string log = folder + "/Dazizi.DBF";
            ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
            MakeLogIn(folder, 3, 1001, true);
            // The dialog opened on the contact: the log stays open between uses.
            ASSERT_TRUE(editqso::GoToLiveRecord(folder, 2, "EditDialog::InitEdit"));
            CloseLogDB();
            const std::string before = testutil::readFile(log);
            messages.shown.clear();
            {
                testutil::FailIo refused(dbase::IoOp::OpenWrite, way.folderGone ? 0 : way.error);
                if (way.folderGone)
                    ASSERT_EQ(std::rename(folder.c_str(), away.c_str()), 0);
                else
                    ASSERT_EQ(chmod(log.c_str(), 0444), 0);
                for (int press = 1; press <= 2; ++press) {
                    SCOPED_TRACE("press " + std::to_string(press));
                    EXPECT_EQ(step.run(folder), editqso::Outcome::LogUnavailable);
                    EXPECT_EQ(LogTable, nullptr);
                    ASSERT_EQ(messages.shown.size(), size_t(press)) << "not told once at each press";
                    const ShownMessage& m = messages.shown.back();
                    EXPECT_EQ(m.caption, "Tesk Error!!");
                    EXPECT_TRUE(m.text.StartsWith(step.said)) << m.text;
                    EXPECT_TRUE(m.text.Contains(step.kept)) << m.text;
                    EXPECT_TRUE(m.text.Contains("\n" + log + "\n")) << m.text;
                    EXPECT_TRUE(m.text.Contains("cannot be opened for writing: " + wxString(way.reason))) << m.text;
                    EXPECT_FALSE(m.text.Contains("Log QSO")) << m.text;
                }
                // The main window's next use tells it in its own notice.
                OpenLogDB(folder, "TeskFrame::ReInitGrid");
                EXPECT_EQ(LogTable, nullptr);
                ASSERT_EQ(messages.shown.size(), 3u);
                EXPECT_TRUE(messages.shown.back().text.Contains("Log QSO keeps the contact typed"))
                    << messages.shown.back().text;
                if (way.folderGone)
                    ASSERT_EQ(std::rename(away.c_str(), folder.c_str()), 0);
                else
                    ASSERT_EQ(chmod(log.c_str(), 0644), 0);
            }
            EXPECT_EQ(testutil::readFile(log), before) << "the log was written meanwhile";
            CloseAllTables();
            ResetStoreState();
        }
}
