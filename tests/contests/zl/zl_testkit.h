#pragma once
// Shared helpers of the New Zealand contest tests: a fresh contest folder,
// the log read back record by record, and the whole-log rescoring run on it.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "config/confg.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace zltest {

// A typed contact.
struct Typed {
    const char* call;
    const char* mode;
    const char* time;                 // "hh:mm:ss"
    const char* date = "20260613";
    const char* band = " 80 m ";
    const char* rcvd = nullptr;       // null: "599012" or "59012" by mode
};

// What the log holds for a typed contact after the saves.
struct Expect {
    const char* status;   // " ", "D", "I", "T"
    const char* points;   // "" for none
    const char* nPref;    // "" for none
};

class ZLLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestProcess();
        DbPath = wxString::FromUTF8(dir.path().c_str());
    }
    void TearDown() override
    {
        CloseLogDB();
        LogDbFolder.clear();
        ResetTestProcess();
        DbPath.clear();
    }

    std::string base() const { return sub_.empty() ? dir.path() : dir.path() + "/" + sub_; }
    wxString folder() const { return wxString::FromUTF8(base().c_str()); }
    std::string Bytes(const char* name) const
    {
        return testutil::readFile(file4::findIgnoreCase(base() + "/" + name));
    }
    // A fresh contest folder inside the test's folder, for one case of a table.
    void UseFolder(const std::string& name)
    {
        CloseLogDB();
        LogDbFolder.clear();
        sub_ = name;
        ASSERT_TRUE(wxFileName::Mkdir(folder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        DbPath = folder();
    }

    static EntryValues Entry(const Typed& t)
    {
        EntryValues e;
        const bool cw = std::string(t.mode) == "CW ";
        e.call = t.call;
        e.sent = cw ? "599" : "59";
        e.rcvd = t.rcvd ? t.rcvd : (cw ? "599012" : "59012");
        e.band = t.band;
        e.mode = t.mode;
        e.qsoDate = t.date;
        e.qsoTime = t.time;
        return e;
    }

    // The live records of the log in record order.
    std::vector<ContactRecord> Log() const
    {
        std::vector<ContactRecord> out;
        OpenLogDB(folder(), "test");
        if (!LogTable)
            return out;
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            if (!d4deleted(LogTable))
                out.push_back(ReadContact());
        CloseLogDB();
        return out;
    }

    // The log's scored fields against the expected ones, contact by contact.
    void ExpectLog(const std::vector<Expect>& expected) const
    {
        const std::vector<ContactRecord> l = Log();
        ASSERT_EQ(l.size(), expected.size());
        for (size_t i = 0; i < l.size(); ++i) {
            SCOPED_TRACE("contact " + std::to_string(i + 1) + " " + std::string(l[i].callSign.utf8_str()));
            EXPECT_EQ(TrimRight(l[i].Status), TrimRight(expected[i].status));
            wxString points = TrimRight(l[i].Points);
            EXPECT_EQ(points.Trim(false), expected[i].points);
            EXPECT_EQ(TrimRight(l[i].nPref), expected[i].nPref);
        }
    }

    // The whole-log rescoring of the contest on the folder's log, twice: a
    // log stored by the saves keeps every byte of the table and its index.
    void ExpectRescoreKeepsBytes(ContestCode code) const
    {
        const std::string log = Bytes("DAZIZI.DBF"), mdx = Bytes("DAZIZI.MDX");
        for (int pass = 0; pass < 2; ++pass) {
            OpenLogDB(folder(), "test");
            ASSERT_NE(LogTable, nullptr);
            ScanDups(IndexOf(code), -1);
            CloseLogDB();
            EXPECT_EQ(Bytes("DAZIZI.DBF"), log) << "pass " << pass;
            EXPECT_EQ(Bytes("DAZIZI.MDX"), mdx) << "pass " << pass;
        }
    }

    testutil::TempDir dir;
    testutil::ErrorCapture errors;

private:
    std::string sub_;
};

}  // namespace zltest
