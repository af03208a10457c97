#pragma once
// Shared helpers of the VK Shires tests: a home folder holding a small
// "VKShires" table of three states (made with our table layer, as the
// supplied one holds Queensland only), a contest folder, the station's
// configuration, saves typed as the frame hands them over, the log read back
// and the rescoring run as the edit dialog runs it.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/confg.h"
#include "contests/vk/vs_rules.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/refdata_testkit.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace vstest {

// A typed contact.
struct Typed {
    const char* call;
    const char* band;
    const char* mode;
    const char* rcvd;
    const char* time;   // "hh:mm:ss"
    const char* date = "20261212";
};

// The shires of the fixture: Queensland, Victoria and New South Wales.
inline const std::vector<std::pair<const char*, const char*>>& FixtureShires()
{
    static const std::vector<std::pair<const char*, const char*>> shires = {
        {"BN4", "Brisbane North"}, {"GC4", "Gold Coast"}, {"TW4", "Toowoomba"},
        {"MB3", "Melbourne"},      {"BA3", "Ballarat"},   {"SY2", "Sydney"},
    };
    return shires;
}

// Writes the fixture's "VKShires" table (with its code tag) into the working folder.
inline void MakeShireTable()
{
    const FIELD4INFO fields[] = {{"State_Name", 'C', 10, 0, 0},
                                 {"Shire_Code", 'C', 3, 0, 0},
                                 {"Shire_Name", 'C', 30, 0, 0},
                                 {nullptr, 0, 0, 0, 0}};
    const TAG4INFO tags[] = {{"Tag_Code", "SUBSTR(Shire_Code,3,1)+Shire_Code", ".NOT. DELETED()", 0, 0},
                             {"Tag_Name", "Shire_Name", ".NOT. DELETED()", 0, 0},
                             {nullptr, nullptr, nullptr, 0, 0}};
    DATA4* d = d4create(&DbContext, "VKShires", fields, tags);
    ASSERT_TRUE(d);
    for (const auto& [code, name] : FixtureShires()) {
        d4appendStart(d);
        d4blank(d);
        const char area = code[2];
        f4assign(d4field(d, "State_Name"), area == '4' ? "Qld" : area == '3' ? "Vic" : "NSW");
        f4assign(d4field(d, "Shire_Code"), code);
        f4assign(d4field(d, "Shire_Name"), name);
        d4append(d);
    }
    ASSERT_EQ(r4success, d4close(d));
}

class VSLogTest : public HomeFolderTest {
protected:
    void SetUp() override
    {
        HomeFolderTest::SetUp();
        MakeShireTable();
        DbPath = wxString::FromUTF8(folder_.path().c_str());
        ContestIndex = IndexOf(ContestCode::VS);
        CurCnfgRec.contestIdx = ContestIndex;
        VKEntrant("VK4OWN", "BN4");
    }
    void TearDown() override
    {
        CloseLogDB();
        ContestIndex = IndexOf(ContestCode::None);
        HomeFolderTest::TearDown();
    }

    // An Australian entrant sending its activated shire, in the setup and in
    // CurCnfgRec alike.
    void VKEntrant(const char* call, const char* shire)
    {
        setup_.ownCall = call;
        setup_.ownInVK = true;
        setup_.actvShire = shire;
        SetCnfgText(CurCnfgRec.ownCall, call);
        CurCnfgRec.ownInVK = 1;
        SetCnfgText(CurCnfgRec.actvShire, shire);
    }
    // An entrant outside Australia sending its zone.
    void DXEntrant(const char* call, int zone)
    {
        setup_.ownCall = call;
        setup_.ownInVK = false;
        setup_.exchNmb = zone;
        setup_.actvShire.clear();
        SetCnfgText(CurCnfgRec.ownCall, call);
        CurCnfgRec.ownInVK = 0;
        CurCnfgRec.exchNmb = zone;
    }
    void MoveTo(const char* shire)
    {
        setup_.actvShire = shire;
        SetCnfgText(CurCnfgRec.actvShire, shire);
    }

    static EntryValues Entry(const Typed& t)
    {
        EntryValues e;
        e.call = t.call;
        e.band = t.band;
        e.mode = t.mode;
        e.sent = std::string(t.mode) == "CW " ? "599" : "59";
        e.rcvd = t.rcvd;
        e.qsoDate = t.date;
        e.qsoTime = t.time;
        return e;
    }

    SaveVerdict Save(const Typed& t, bool manual = false)
    {
        SaveInput in;
        in.entry = Entry(t);
        in.setup = setup_;
        in.folder = DbPath;
        in.manualDTime = manual;
        return SaveVS(in);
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

    // The whole-log rescoring of the contest, as the edit dialog runs it.
    void Rescore()
    {
        OpenLogDB(DbPath, "test");
        ASSERT_NE(LogTable, nullptr);
        ScanDups pass(IndexOf(ContestCode::VS), -1);
        (void)pass;
        CloseLogDB();
    }

    // Rescoring leaves the log and its index byte for byte.
    void ExpectRescoreKeepsFiles()
    {
        const std::string dbf = testutil::readFile(LogPath());
        const std::string mdx = testutil::readFile(IndexPath());
        Rescore();
        EXPECT_TRUE(dbf == testutil::readFile(LogPath())) << "the log changed";
        EXPECT_TRUE(mdx == testutil::readFile(IndexPath())) << "the index changed";
    }

    VSSetup setup_;
    testutil::TempDir folder_;
    testutil::ErrorCapture errors_;
};

inline std::string T(const wxString& s)
{
    wxString t = s;
    t.Trim(true);
    return t.ToStdString();
}

}  // namespace vstest
