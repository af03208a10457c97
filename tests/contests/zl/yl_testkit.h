#pragma once
// Shared helpers of the ALARA and WARO tests: a fresh contest folder, the
// entry as the frame hands it over, and the log read back record by record.
#include <string>

#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "contests/contest.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace yltest {

// A typed contact.
struct Typed {
    const char* call;
    const char* time;             // "hh:mm:ss"
    const char* name = "M: Mary";
    const char* mode = "SSB";
    const char* band = " 40 m ";
    const char* date = "20260613";   // a Saturday
};

inline EntryValues Entry(const Typed& t)
{
    EntryValues e;
    const bool cw = std::string(t.mode) == "CW ";
    e.call = t.call;
    e.sent = cw ? "599" : "59";
    e.rcvd = cw ? "599012" : "59012";
    e.name = t.name;
    e.band = t.band;
    e.mode = t.mode;
    e.qsoDate = t.date;
    e.qsoTime = t.time;
    return e;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestProcess();
        DbPath = folder();
    }
    void TearDown() override
    {
        CloseLogDB();
        LogDbFolder.clear();
        ResetTestProcess();
        DbPath.clear();
    }

    std::string path() const { return sub_.empty() ? dir.path() : dir.file(sub_); }
    wxString folder() const { return wxString::FromUTF8(path().c_str()); }
    std::string Bytes(const char* name) const
    {
        return testutil::readFile(file4::findIgnoreCase(path() + "/" + name));
    }
    // A fresh contest folder for the next case of a table.
    void NewFolder(const std::string& name)
    {
        CloseLogDB();
        ::mkdir(dir.file(name).c_str(), 0700);
        sub_ = name;
        DbPath = folder();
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

    testutil::TempDir dir;
    testutil::ErrorCapture errors;

private:
    std::string sub_;
};

inline wxString Trimmed(wxString s)
{
    return s.Trim(true).Trim(false);
}

// An ALARA setup: one or two band ranges and the entrant's category.
inline StationSetup ALSetupFor(bool rangeMode, const wxString& catgName)
{
    StationSetup s;
    s.rangeMode = rangeMode;
    s.catgName = catgName;
    return s;
}

}  // namespace yltest
