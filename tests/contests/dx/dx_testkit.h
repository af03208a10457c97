#pragma once
// Shared helpers of the DX contest tests: a home folder holding the DXCC
// tables built from the tests' country list, a contest folder, the station's
// configuration, saves typed as the frame hands them over, and the log read
// back record by record.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/confg.h"
#include "contests/dx/dx_rules.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/refdata_testkit.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace dxtest {

// A typed contact.
struct Typed {
    const char* call;
    const char* band;
    const char* mode;
    const char* rcvd;
    const char* time;   // "hh:mm:ss"
    const char* date = "20261128";
};

class DXLogTest : public HomeFolderTest {
protected:
    void SetUp() override
    {
        HomeFolderTest::SetUp();
        std::filesystem::copy_file(testutil::fixture("dxcc-dx/prefix.lst"), file("prefix.lst"));
        {
            DXCCDB build(true, "test");
            ASSERT_TRUE(build.IsReady());
        }
        dxcc_.reset(new DXCCDB(false, "test"));
        DbPath = wxString::FromUTF8(folder_.path().c_str());
        Station("VK3TDX", "Australia", "Oc");
    }
    void TearDown() override
    {
        dxcc_.reset();
        CloseLogDB();
        HomeFolderTest::TearDown();
    }

    // The station's configuration, in the setup and in CurCnfgRec alike.
    void Station(const char* call, const char* ctry, const char* contnt)
    {
        setup_.ownCall = call;
        setup_.ownCtry = ctry;
        setup_.ownContnt = contnt;
        SetCnfgText(CurCnfgRec.ownCall, call);
        SetCnfgText(CurCnfgRec.ownCtry, ctry);
        SetCnfgText(CurCnfgRec.ownContnt, contnt);
    }
    void SetExchNmb(int n)
    {
        setup_.exchNmb = n;
        CurCnfgRec.exchNmb = n;
    }
    void SetOwnInJA(bool inJA)
    {
        setup_.ownInJA = inJA;
        CurCnfgRec.ownInJA = inJA ? 1 : 0;
    }
    void SetIaruExch(const char* exch)
    {
        setup_.ownIaruExch = exch;
        SetCnfgText(CurCnfgRec.ownIaruExch, exch);
    }

    // Saves a typed contact with the entity the DXCC table gives its call.
    SaveVerdict Save(const DXContest& row, const Typed& t, int kind = 0)
    {
        DXSaveInput in;
        in.entry.call = t.call;
        in.entry.band = t.band;
        in.entry.mode = t.mode;
        in.entry.sent = std::string(t.mode) == "CW " ? "599" : "59";
        in.entry.rcvd = t.rcvd;
        in.entry.qsoDate = t.date;
        in.entry.qsoTime = t.time;
        in.setup = setup_;
        in.setup.serial = ++serial_;
        in.folder = DbPath;
        in.ctryText = DXLookupCountry(*dxcc_, t.call, kind);
        return SaveDX(row, in);
    }

    // Every record of the log in record order.
    std::vector<ContactRecord> Records()
    {
        std::vector<ContactRecord> out;
        OpenLogDB(DbPath, "test");
        if (!LogTable)
            return out;
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            out.push_back(ReadContact());
        CloseLogDB();
        return out;
    }

    std::string LogPath() const { return file4::findIgnoreCase(folder_.file("DAZIZI.DBF")); }
    std::string IndexPath() const { return file4::findIgnoreCase(folder_.file("DAZIZI.MDX")); }

    // Runs the rescoring pass of the code on the log, as the edit dialog does.
    void Rescore(ContestCode code)
    {
        OpenLogDB(DbPath, "test");
        ASSERT_NE(LogTable, nullptr);
        ScanDups pass(IndexOf(code), -1);
        (void)pass;
        CloseLogDB();
    }

    // Rescoring leaves the log and its index byte for byte.
    void ExpectRescoreKeepsFiles(ContestCode code)
    {
        const std::string dbf = testutil::readFile(LogPath());
        const std::string mdx = testutil::readFile(IndexPath());
        Rescore(code);
        EXPECT_TRUE(dbf == testutil::readFile(LogPath())) << "the log changed";
        EXPECT_TRUE(mdx == testutil::readFile(IndexPath())) << "the index changed";
    }

    DXSetup setup_;
    std::unique_ptr<DXCCDB> dxcc_;
    long serial_ = 0;
    testutil::TempDir folder_;
};

inline std::string T(const wxString& s)
{
    wxString t = s;
    t.Trim(true);
    return t.ToStdString();
}

}  // namespace dxtest
