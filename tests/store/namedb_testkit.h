/*
 * Each test starts with both name sources written to the home folder and a locator reader that
 * returns home_, so setting home_ changes what later reads get.
 */
#pragma once
// The names-table fixture: a home folder with both name sources, and the home
// locator the test sets.
#include "refdata_testkit.h"
#include "store/cdist.h"
#include "store/namedb.h"
#include "store/reftable.h"

inline const char* const kTesk =
    "Names supplied with the tests\n"
    "BEGIN NAME DATA.\n"
    "; a comment\n"
    "# another comment\n"
    "   \n"
    " vk3abc : Alan : Melbourne : QF22pe :::\n"
    "VK3ABC:Alan RD:Bendigo::::RDC\n"
    "VK2XYZ:Zoe:Sydney::-37 48 07.5:145 18 15:\n"
    "VK4NEW:Old name:Old town:::\n"
    ":No call:::\n"
    "VK5FAR:Far:Away:QF56od:::\n"
    "VK6NOL:No locator:Perth:::\n"
    "VK4LNG:Bartholomew Fitzwilliam-Smythe:Charters Towers North:::\n"
    "END NAME DATA.\n"
    "VK7AFT:After the end:::\n";
// VK4NEW also stands in kTesk with another name and town, so a test can tell which source an entry
// came from.
inline const char* const kUser =
    "BEGIN NAME DATA.\n"
    "VK4NEW:New name:New town:::\n"
    "END NAME DATA.\n";

class NameDbTest : public HomeFolderTest {
protected:
    void SetUp() override
    {
        HomeFolderTest::SetUp();
        write("nameTesk.txt", kTesk);
        write("nameUser.txt", kUser);
        previousHome_ = SetHomeLoctrReader([this] { return home_; });
    }
    void TearDown() override
    {
        // The reader set in SetUp captures this fixture, so it must not stay installed once the
        // fixture is gone.
        SetHomeLoctrReader(previousHome_);
        HomeFolderTest::TearDown();
    }
    wxString StoredLocator(const char* homeCall)
    {
        DATA4* d = reftable::OpenTable("namedb");
        EXPECT_TRUE(d);
        if (!d)
            return wxString();
        wxString out;
        // The first matching record with a non-blank MdnLoc wins: a blank one leaves out empty and
        // the walk goes on.
        for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
            if (out.empty() && wxString(f4str(d4field(d, "HomeCall"))).Trim() == homeCall)
                out = wxString(f4str(d4field(d, "MdnLoc"))).Trim();
        d4close(d);
        return out;
    }

    wxString home_;
    HomeLoctrReader previousHome_;
    testutil::ErrorCapture errors_;
};
