// VK/trans-Tasman typed through the X server into the running frame: the
// contacts land in the log and in its mirror alike (read back with dbfread;
// later contacts change the group letters and bonus of earlier ones in the
// log, which the mirror copies of those do not follow), the
// entry checks refuse without storing, and the grid shows the hour window.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <strings.h>
#include <string>

#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "../../platform/dbase/dbf_test_support.h"
#include "contests/vk/rdframe.h"
#include "contests/vk/tt.h"
#include "contests/vk/tt_testkit.h"
#include "store/msgsink.h"
#include "support/testutil.h"

namespace {

// The frame's clock stands still at 08:10:20 UTC on 13 June 2026.
wxDateTime FixedClock()
{
    return wxDateTime(13, wxDateTime::Jun, 2026, 8, 10, 20).FromTimezone(wxDateTime::UTC);
}

std::string F(const std::map<std::string, std::string>& rec, const std::string& name)
{
    for (const auto& [key, value] : rec)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    ADD_FAILURE() << "no field " << name;
    return std::string();
}

bool RunUntil(const std::function<bool()>& cond, int seconds = 10)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!cond() && std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    return cond();
}

class TTTyped : public rdframe::RDFrameTest {
protected:
    CnfgRec Config() const override
    {
        CnfgRec rec = tttest::TTConfig();
        SetCnfgText(rec.curBand, " 80 m ");
        return rec;
    }
    void InstallModule() override
    {
        InstallTTModule();
        ClockNow = FixedClock;
    }
    void TypeInto(kvTextCtrl* field, const wxString& text)
    {
        field->SetFocus();
        ASSERT_TRUE(rdframe::PumpUntil([&] { return field->hasFocus != 0; }));
        sim.Text(text.utf8_str());
        ASSERT_TRUE(RunUntil([&] { return field->GetValue() == text; })) << field->GetValue();
    }
    void LogQso(const wxString& call, const wxString& rcvd, size_t n)
    {
        TypeInto(frame->callEntry, call);
        TypeInto(frame->rcvdEntry, rcvd);
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(RunUntil([&] { return Live("DAZIZI.DBF").size() >= n; })) << call;
        rdframe::Pump();
    }
    std::map<int, std::map<std::string, std::string>> Live(const char* name) const
    {
        const std::string path = file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name);
        if (path.empty() || !file4::exists(path))
            return {};
        return dbftest::dumpWithDbfread(path).raw;
    }

    // Every contact is in the mirror as typed; the last one saved also with
    // its score (the pass rescores the log, the mirror holds the contacts).
    void ExpectLogAndMirrorAlike()
    {
        auto log = Live("DAZIZI.DBF"), mirror = Live("TeskBck.DBF");
        ASSERT_EQ(log.size(), mirror.size());
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.rbegin()->second, mirror.rbegin()->second);
        for (auto* recs : {&log, &mirror})
            for (auto& [n, rec] : *recs)
                for (auto& [name, value] : rec)
                    if (strcasecmp(name.c_str(), "STATUS") == 0 || strcasecmp(name.c_str(), "POINTS") == 0 ||
                        strcasecmp(name.c_str(), "BONUS") == 0 || strcasecmp(name.c_str(), "CONTNT") == 0)
                        value.clear();
        EXPECT_EQ(log, mirror);
    }

    wxUIActionSimulator sim;
    MessageCapture startMessages{wxOK};
};

}  // namespace

TEST_F(TTTyped, ContactsFormAGroupAndLogAndMirrorStayAlike)
{
    ASSERT_TRUE(frame->bandRadio && frame->modeRadio);
    EXPECT_EQ(frame->bandRadio->GetCount(), 2u);
    EXPECT_EQ(frame->modeRadio->GetCount(), 2u);   // " 80 m ": CW and DIG
    LogQso("VK1AA", "1", 1);
    LogQso("VK2AA", "599002", 2);
    LogQso("VK4AA", "3", 3);
    LogQso("VK5AA", "4", 4);
    // The fifth area completes a group: the earlier four take its letter too.
    LogQso("ZL1AA", "5", 5);
    const auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 5u);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(F(log.at(i), "CONTNT").substr(0, 1), "A") << i;
    EXPECT_EQ(F(log.at(2), "NMBRCVD").substr(0, 3), "002");
    EXPECT_EQ(F(log.at(1), "RPTRCVD"), "   ");
    EXPECT_EQ(std::stol(F(log.at(5), "BONUS")), 30);
    EXPECT_EQ(std::stol(F(log.at(5), "POINTS")), 4);
    EXPECT_EQ(F(log.at(5), "NMBSENT").substr(0, 3), "005");
    ExpectLogAndMirrorAlike();
    EXPECT_EQ(testutil::readFile(std::string(contest.utf8_str()) + "/stats.txt").substr(0, 16),
              "000\n008    001  ");
    // The grid shows the hour's contacts on the band.
    ASSERT_TRUE(frame->lgngGrid);
    EXPECT_EQ(frame->lgngRecNos.size(), 5u);

    // A repeat within five minutes is refused by nothing but stored as invalid.
    LogQso("VK1AA", "6", 6);
    EXPECT_EQ(F(Live("DAZIZI.DBF").at(6), "STATUS"), "I");
    ExpectLogAndMirrorAlike();
}

TEST_F(TTTyped, EntryErrorsStoreNothing)
{
    TypeInto(frame->callEntry, "VK1");
    TypeInto(frame->rcvdEntry, "12");
    sim.Char(WXK_RETURN);
    rdframe::Pump();
    EXPECT_TRUE(Live("DAZIZI.DBF").empty());
    EXPECT_EQ(frame->errText->GetLabel(), "ERR: Invalid/NO Callsign!");
    EXPECT_EQ(frame->callEntry->GetValue(), "VK1");
}

// The hours are scored again through the contest's module after a recall and
// at the clock's minute work on the hour: each rewrites "stats.txt".
TEST_F(TTTyped, RecallAndTheHourRescoreTheLog)
{
    LogQso("VK1AA", "1", 1);
    LogQso("VK2AA", "2", 2);
    ExpectEachRewrites("stats.txt", {
        {"recall", [&] {
             wxCommandEvent e(wxEVT_BUTTON, TeskFrame::IdRecall);
             frame->OnButtonRecall(e);
         }},
        {"hour", [&] { ClockWorkOnTheHour(9); }},
    });
    EXPECT_EQ(frame->callEntry->GetValue(), "VK2AA");
}
