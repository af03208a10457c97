/*
 * Turns a contact written as plain text into a stored record and lets a test look at the result. A
 * save passes through Entry() and gets the activated locator and the next serial before it goes to
 * DbPath, which SetUp points at the temporary folder. Records() and Rescore() each open the log
 * and close it again, so tests can mix saves, reads and byte comparisons of the files. Division()
 * and Location() affect later VHF-UHF saves through setup_; Ross Hull saves take only the locator
 * and the serial.
 */
#pragma once
// Shared helpers of the Ross Hull and VHF-UHF Field Day tests: a contest
// folder with its activated locators, contacts typed as the frame hands them
// over and saved by the contests' saves, the log read back, and the
// rescoring pass run on it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/confg.h"
#include "contests/vhf/rh_rules.h"
#include "contests/vhf/vu_rules.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/refdata_testkit.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace rhvu {

// A typed contact.
struct Typed {
    const char* call;
    const char* band;
    const char* mode;
    const char* rcvd;
    const char* name;
    const char* time;                 // "hh:mm:ss"
    const char* date = "20260117";
    const char* home = nullptr;       // the activated locator (else the test's)
};

// Trims the right side only, so the band "  2 m " comes back as "  2 m" with its leading blanks
// kept.
inline std::string T(const wxString& s)
{
    wxString t = s;
    t.Trim(true);
    return t.ToStdString();
}

class LogTest : public HomeFolderTest {
protected:
    void SetUp() override
    {
        HomeFolderTest::SetUp();
        DbPath = wxString::FromUTF8(folder_.path().c_str());
        setup_.ownCall = "VK3ZZZ";
        SetCnfgText(CurCnfgRec.ownCall, "VK3ZZZ");
    }
    void TearDown() override
    {
        // The log is closed before the base class takes down its part of the fixture.
        CloseLogDB();
        HomeFolderTest::TearDown();
    }
    void Division(int d)
    {
        // Set in both places, so that the setup handed to a save and the global configuration
        // agree.
        setup_.division = d;
        CurCnfgRec.vuDivScored = d;
    }
    void Location(int l)
    {
        setup_.stnLocn = l;
        CurCnfgRec.stnLocn = l;
    }
    EntryValues Entry(const Typed& t) const
    {
        EntryValues e;
        e.call = t.call;
        e.band = t.band;
        e.mode = t.mode;
        // The comparison needs the padded "CW ": a plain "CW" would get "59".
        e.sent = std::string(t.mode) == "CW " || std::string(t.mode) == "DIG" ? "599" : "59";
        e.rcvd = t.rcvd;
        e.name = t.name;
        e.qsoDate = t.date;
        e.qsoTime = t.time;
        return e;
    }
    VUSaveVerdict SaveVUTyped(const Typed& t)
    {
        SaveInput in;
        in.entry = Entry(t);
        in.setup = setup_;
        in.setup.homeLoctr = t.home ? wxString(t.home) : home_loc_;
        in.setup.serial = ++serial_;
        in.folder = DbPath;
        return SaveVU(in);
    }
    SaveVerdict SaveRHTyped(const Typed& t)
    {
        SaveInput in;
        in.entry = Entry(t);
        in.setup.homeLoctr = t.home ? wxString(t.home) : home_loc_;
        // Counted up before use, so the first contact of a test carries serial 1.
        in.setup.serial = ++serial_;
        in.folder = DbPath;
        return SaveRH(in);
    }
    std::vector<ContactRecord> Records()
    {
        std::vector<ContactRecord> out;
        OpenLogDB(DbPath, "test");
        if (!LogTable)
            return out;
        // With no tag selected the log is read in record order, so element 6 is record 7. Deleted
        // records are not filtered out here.
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            out.push_back(ReadContact());
        CloseLogDB();
        return out;
    }
    std::string LogPath() const { return file4::findIgnoreCase(folder_.file("DAZIZI.DBF")); }
    std::string IndexPath() const { return file4::findIgnoreCase(folder_.file("DAZIZI.MDX")); }
    void Rescore(ContestCode code, int windowStart = -1)
    {
        OpenLogDB(DbPath, "test");
        ASSERT_NE(LogTable, nullptr);
        // Constructing the object runs the pass; nothing else is called on it.
        ScanDups pass(IndexOf(code), windowStart);
        (void)pass;
        CloseLogDB();
    }
    void ExpectRescoreKeepsFiles(ContestCode code)
    {
        const std::string dbf = testutil::readFile(LogPath());
        const std::string mdx = testutil::readFile(IndexPath());
        Rescore(code);
        // Compared as a bool so that a failure does not print both binary files.
        EXPECT_TRUE(dbf == testutil::readFile(LogPath())) << "the log changed";
        EXPECT_TRUE(mdx == testutil::readFile(IndexPath())) << "the index changed";
    }
    std::vector<std::string> FolderFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
            names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order; sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    VUSetup setup_;
    wxString home_loc_ = "QF22PE";
    long serial_ = 0;
    testutil::TempDir folder_;
};

}  // namespace rhvu
