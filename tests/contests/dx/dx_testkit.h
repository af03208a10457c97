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

    // A typed contact as the frame hands it to a save: the next serial, and
    // the entity the DXCC table gives its call in the setup.
    SaveInput Input(const Typed& t, int kind = 0)
    {
        SaveInput in;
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
        in.setup.ctryText = DXLookupCountry(*dxcc_, t.call, kind);
        return in;
    }

    // Saves a typed contact with the entity the DXCC table gives its call.
    SaveVerdict Save(const DXContest& row, const Typed& t, int kind = 0) { return SaveDX(row, Input(t, kind)); }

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

    // The backup log holds every record of the log as the log holds it
    // (scores, countries and marks included), in the same order.
    void ExpectBackupLogHoldsTheLog()
    {
        const std::vector<std::string> log = LiveRecordsOf(folder_.path() + "/Dazizi");
        const std::vector<std::string> mirror = LiveRecordsOf(folder_.path() + "/TeskBck");
        ASSERT_FALSE(log.empty());
        ASSERT_EQ(mirror.size(), log.size()) << "the backup log holds other contacts";
        for (size_t i = 0; i < log.size(); ++i)
            EXPECT_EQ(mirror[i], log[i]) << "record " << i + 1 << " of the backup log differs from the log's";
    }
    // The live records of a table as stored, the deletion flag left out.
    static std::vector<std::string> LiveRecordsOf(const std::string& base)
    {
        std::vector<std::string> out;
        DATA4* d = d4open(&DbContext, base.c_str());
        if (!d)
            return out;
        for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
            if (!d4deleted(d))
                out.emplace_back(d4record(d) + 1, size_t(d4recWidth(d) - 1));
        d4close(d);
        return out;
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

    // A typed contact and what its save must store.
    struct Case {
        Typed typed;
        const char* status;
        const char* points;   // "" blank
        const char* nPref;    // trailing blanks removed
        const char* nCtry;
        const char* country;
        const char* rptRcvd = nullptr;   // checked when given
        const char* nmbRcvd = nullptr;
    };
    // Saves the cases in order, then reads the log back and checks each record.
    void ExpectSaved(const DXContest& row, const std::vector<Case>& cases, int kind = 0)
    {
        for (const Case& c : cases) {
            const SaveVerdict v = Save(row, c.typed, kind);
            ASSERT_TRUE(v.Stored()) << c.typed.call << ": " << v.check.errMsg << v.check.warnMsg;
        }
        const std::vector<ContactRecord> recs = Records();
        ASSERT_EQ(cases.size(), recs.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const ContactRecord& r = recs[i];
            SCOPED_TRACE(std::to_string(i) + " " + c.typed.call + " " + c.typed.band);
            EXPECT_EQ(c.status, Trimmed(r.Status));
            EXPECT_EQ(c.points, Trimmed(r.Points));
            EXPECT_EQ(c.nPref, Trimmed(r.nPref));
            EXPECT_EQ(c.nCtry, Trimmed(r.nCtry));
            EXPECT_EQ(c.country, Trimmed(r.Country));
            if (c.rptRcvd) {
                EXPECT_EQ(c.rptRcvd, Trimmed(r.rptRcvd));
            }
            if (c.nmbRcvd) {
                EXPECT_EQ(c.nmbRcvd, Trimmed(r.nmbRcvd));
            }
        }
    }
    static std::string Trimmed(const wxString& s)
    {
        wxString t = s;
        t.Trim(true);
        return t.ToStdString();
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
