#pragma once
// A temporary home folder for the reference-table tests: the tables and their
// sources live in the working directory, so each test runs inside a fresh one
// and the previous directory comes back afterwards; the process-wide state is
// reset before and after.
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "store/appstate.h"
#include "support/processreset.h"
#include "support/testutil.h"

class HomeFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestProcess();
        char* cwd = getcwd(nullptr, 0);
        previousDir_ = cwd ? cwd : ".";
        free(cwd);
        ASSERT_EQ(0, chdir(home_.path().c_str()));
    }
    void TearDown() override
    {
        ResetTestProcess();
        (void)chdir(previousDir_.c_str());
    }
    std::string file(const std::string& name) const { return home_.file(name); }
    void write(const std::string& name, const std::string& text) { testutil::writeFile(file(name), text); }

    testutil::TempDir home_;

private:
    std::string previousDir_;
};
