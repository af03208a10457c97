#pragma once
// Shared helpers of the John Moyle Field Day tests: a fresh contest folder, a
// home locator for the distances, saves typed as the frame hands them over,
// and the log read back record by record.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/vhf/jm_rules.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/cdist.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace jmtest {

// A typed contact.
struct Typed {
    const char* call;
    const char* band;
    const char* mode;
    const char* time;        // "hh:mm:ss"
    const char* rcvd = nullptr;   // null: "599012" or "59012" by mode
    const char* name = "";
    const char* date = "20260613";
    bool workedHome = true;
};

class JMLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestProcess();
        DbPath = wxString::FromUTF8(dir.path().c_str());
        ContestIndex = IndexOf(ContestCode::JM);
        previous_ = SetHomeLoctrReader([] { return wxString("QF22PE"); });
    }
    void TearDown() override
    {
        CloseLogDB();
        LogDbFolder.clear();
        SetHomeLoctrReader(previous_);
        ResetTestProcess();
        DbPath.clear();
    }

    wxString folder() const { return wxString::FromUTF8(dir.path().c_str()); }
    std::string Bytes(const char* name) const
    {
        return testutil::readFile(file4::findIgnoreCase(dir.file(name)));
    }

    SaveInput Input(const Typed& t) const
    {
        SaveInput in;
        const bool cw = std::string(t.mode) == "CW " || std::string(t.mode) == "DIG";
        in.entry.call = t.call;
        in.entry.sent = cw ? "599" : "59";
        in.entry.rcvd = t.rcvd ? t.rcvd : (cw ? "599012" : "59012");
        in.entry.name = t.name;
        in.entry.band = t.band;
        in.entry.mode = t.mode;
        in.entry.qsoDate = t.date;
        in.entry.qsoTime = t.time;
        in.setup = setup;
        in.folder = folder();
        in.setup.serial = int(serial);
        in.setup.workedHome = t.workedHome;
        in.setup.multiOp = multiOp;
        return in;
    }

    SaveVerdict Save(const Typed& t)
    {
        const SaveVerdict v = SaveJM(Input(t));
        if (v.Stored())
            ++serial;
        return v;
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

    // The whole-log rescoring on the folder's log, closed after.
    void Rescore() const
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        JMRescoreOpenLog(setup);
        CloseLogDB();
    }

    JMSetup setup;
    long serial = 1;
    bool multiOp = false;
    testutil::TempDir dir;
    testutil::ErrorCapture errors;

private:
    HomeLoctrReader previous_;
};

}  // namespace jmtest
