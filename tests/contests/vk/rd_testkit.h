#pragma once
// Shared helpers of the Remembrance Day tests: a fixture with a fresh contest
// folder, the time zone of an Australian station and every message captured,
// and a writer of earlier contacts straight into the log.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/vk/rdc_rules.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace rdtest {

// An earlier contact as the test writes it.
struct Prior {
    const char* call;
    const char* band;
    const char* mode;
    const char* date;
    const char* time;   // "hh:mm:ss"
    const char* status = " ";
    long seq = 0;        // 0: numbered from 1001 in the order written
};

// Writes earlier contacts into the log in folder (and makes the mirror), then
// closes it.
inline void WriteContacts(const wxString& folder, const std::vector<Prior>& priors)
{
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    long seq = 1000;
    for (const Prior& p : priors) {
        ASSERT_EQ(d4appendStart(LogTable), r4success);
        d4blank(LogTable);
        FldZDate.assign(p.date);
        FldZTime.assign((std::string(p.time) + " ").c_str());
        FldMode.assign(p.mode);
        FldBand.assign(p.band);
        FldIBand.assign(BandToMHz(p.band).ToStdString().c_str());
        FldCallSign.assign(p.call);
        FldBaseSign.assign(arCall(p.call).GetBaseSign().ToStdString().c_str());
        FldStatus.assign(p.status);
        FldRptSent.assign("59");
        FldNmbSent.assign("025");
        FldRptRcvd.assign("59");
        FldNmbRcvd.assign("010");
        if (std::string(p.status) == " ")
            FldPoints.assignLong(1);
        ++seq;
        FldSeq.assignLong(p.seq ? p.seq : seq);
        ASSERT_EQ(d4append(LogTable), r4success);
    }
    ASSERT_TRUE(CopyLogToBackup(folder));
    CloseLogDB();
    LogDbFolder.clear();
    code4clearError(&DbContext);
}

class RDLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestProcess();
        savedTz_ = std::getenv("TZ") ? std::getenv("TZ") : "";
        hadTz_ = std::getenv("TZ") != nullptr;
        setenv("TZ", "Australia/Adelaide", 1);
        tzset();
        DbPath = wxString::FromUTF8(dir.path().c_str());
        ContestIndex = IndexOf(ContestCode::RD);
    }
    void TearDown() override
    {
        ResetTestProcess();
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        DbPath.clear();
        ContestIndex = IndexOf(ContestCode::None);
    }
    // The log opener as a restarted program finds it.
    static void Reset()
    {
        CloseLogDB();
        LogDbFolder.clear();
        code4clearError(&DbContext);
    }

    wxString folder() const { return wxString::FromUTF8(dir.path().c_str()); }
    std::string logPath() const { return file4::findIgnoreCase(dir.file("DAZIZI.DBF")); }
    std::string mirrorPath() const { return file4::findIgnoreCase(dir.file("TeskBck.DBF")); }

    // Writes earlier contacts into the log (and makes the mirror), then closes it.
    void MakeLog(const std::vector<Prior>& priors) { MakeLogIn(folder(), priors); }
    static void MakeLogIn(const wxString& folder, const std::vector<Prior>& priors)
    {
        WriteContacts(folder, priors);
    }

    // A typed entry that passes every check.
    static RDEntry Entry(const char* call, const char* band, const char* mode, const char* date,
                         const char* time)
    {
        RDEntry e;
        e.entry.call = call;
        e.entry.sent = std::string(mode) == "CW " || std::string(mode) == "DIG" ? "599" : "59";
        e.entry.rcvd = std::string(mode) == "CW " || std::string(mode) == "DIG" ? "599012" : "59012";
        e.entry.name = "";
        e.entry.band = band;
        e.entry.mode = mode;
        e.entry.qsoDate = date;
        e.entry.qsoTime = time;
        e.entry.rigFreq = -1;
        e.setup.ownCall = "VK5XYZ";
        e.setup.exchNmb = 25;
        e.setup.biasMinutes = StandardBiasMinutes(std::time(nullptr));
        return e;
    }

    testutil::TempDir dir;
    testutil::ErrorCapture errors;
    MessageCapture messages;

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

}  // namespace rdtest
