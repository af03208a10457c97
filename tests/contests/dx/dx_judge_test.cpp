// The judge every DX contest's save, grid and rescoring share, on its own:
// which earlier contacts make a contact a repeat. Only a valid earlier
// contact with the station counts; one the contest did not count ("I", "i")
// or a repeat ("D") does not, on the band (and in the mode, for the contests
// that count a station once per band and mode). Each case is judged against
// both states of the log before a contact: the open log a save and the grid
// read, and the keys a rescoring pass gathers.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "dx_testkit.h"

using namespace dxtest;

namespace {

struct Earlier {
    const char *call, *band, *mode, *status;
};

struct JudgeCase {
    const char* what;
    bool bandAndMode;
    std::vector<Earlier> before;
    const char *call, *band, *mode;
    char want;
};

ContactRecord Contact(const char* call, const char* band, const char* mode, const wxString& time)
{
    EntryValues e;
    e.call = call;
    e.band = band;
    e.mode = mode;
    e.qsoDate = "20261128";
    e.qsoTime = time;
    return CommonFields(e);
}

class DXJudgeTest : public DXLogTest {
protected:
    // The earlier contacts as a log in a folder of its own.
    void WriteLog(const std::vector<Earlier>& before)
    {
        cases_.emplace_back(new testutil::TempDir);
        DbPath = wxString::FromUTF8(cases_.back()->path().c_str());
        OpenLogDB(DbPath, "test");
        ASSERT_NE(LogTable, nullptr);
        long seq = 1000;
        int minute = 0;
        for (const Earlier& b : before) {
            ContactRecord r = Contact(b.call, b.band, b.mode, wxString::Format("01:%02d:00", minute++));
            r.Status = b.status;
            r.Seq = ++seq;
            ASSERT_EQ(d4appendStart(LogTable), r4success);
            d4blank(LogTable);
            AssignContact(r);
            ASSERT_EQ(d4append(LogTable), r4success);
        }
        CloseLogDB();
    }
    std::vector<std::unique_ptr<testutil::TempDir>> cases_;
};

TEST_F(DXJudgeTest, OnlyAValidEarlierContactMakesARepeat)
{
    const JudgeCase cases[] = {
        {"no earlier contact", false, {}, "ZL1ABC", " 20 m ", "CW ", ' '},
        {"a valid one on the band", false, {{"ZL1ABC", " 20 m ", "CW ", " "}}, "ZL1ABC", " 20 m ", "CW ", 'D'},
        {"a valid one on another band", false, {{"ZL1ABC", " 40 m ", "CW ", " "}}, "ZL1ABC", " 20 m ", "CW ", ' '},
        {"an invalid one on the band", false, {{"ZL1ABC", " 20 m ", "CW ", "I"}}, "ZL1ABC", " 20 m ", "CW ", ' '},
        {"one with an invalid exchange", false, {{"ZL1ABC", " 20 m ", "CW ", "i"}}, "ZL1ABC", " 20 m ", "CW ", ' '},
        {"a repeat whose first contact is gone", false, {{"ZL1ABC", " 20 m ", "CW ", "D"}}, "ZL1ABC", " 20 m ",
         "CW ", ' '},
        {"an invalid one, then a valid one", false,
         {{"ZL1ABC", " 20 m ", "CW ", "I"}, {"ZL1ABC", " 20 m ", "SSB", " "}}, "ZL1ABC", " 20 m ", "CW ", 'D'},
        {"a valid one, then an invalid one", false,
         {{"ZL1ABC", " 20 m ", "CW ", " "}, {"ZL1ABC", " 20 m ", "CW ", "I"}}, "ZL1ABC", " 20 m ", "CW ", 'D'},
        {"invalid on the band, valid on another band", false,
         {{"ZL1ABC", " 20 m ", "CW ", "I"}, {"ZL1ABC", " 40 m ", "CW ", " "}}, "ZL1ABC", " 20 m ", "CW ", ' '},
        {"another station's valid one", false, {{"ZL1ABD", " 20 m ", "CW ", " "}}, "ZL1ABC", " 20 m ", "CW ", ' '},
        {"the portable call is the station", false, {{"ZL1ABC/P", " 20 m ", "CW ", " "}}, "ZL1ABC", " 20 m ",
         "CW ", 'D'},
        {"per band, another mode is a repeat", false, {{"ZL1ABC", " 20 m ", "CW ", " "}}, "ZL1ABC", " 20 m ", "SSB",
         'D'},
        {"per band and mode, another mode is not", true, {{"ZL1ABC", " 20 m ", "CW ", " "}}, "ZL1ABC", " 20 m ",
         "SSB", ' '},
        {"per band and mode, the same mode is", true, {{"ZL1ABC", " 20 m ", "SSB", " "}}, "ZL1ABC", " 20 m ", "SSB",
         'D'},
        {"per band and mode, an invalid one in the mode", true, {{"ZL1ABC", " 20 m ", "SSB", "i"}}, "ZL1ABC",
         " 20 m ", "SSB", ' '},
        {"per band and mode, invalid in the mode and valid in another", true,
         {{"ZL1ABC", " 20 m ", "SSB", "I"}, {"ZL1ABC", " 20 m ", "CW ", " "}}, "ZL1ABC", " 20 m ", "SSB", ' '},
        {"the own call is invalid before it is a repeat", false, {{"VK3TDX", " 20 m ", "CW ", " "}}, "VK3TDX/P",
         " 20 m ", "CW ", 'I'},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        DXContest row;   // no validity or score of a contest: the judge alone
        row.bandAndMode = c.bandAndMode;
        const ContactRecord judged = Contact(c.call, c.band, c.mode, "02:00:00");

        DXPassState pass;
        int minute = 0;
        for (const Earlier& b : c.before) {
            ContactRecord r = Contact(b.call, b.band, b.mode, wxString::Format("01:%02d:00", minute++));
            r.Status = b.status;
            pass.Add(r);
        }
        EXPECT_EQ(c.want, JudgeDX(row, judged, pass, setup_).status) << "rescoring pass";

        WriteLog(c.before);
        OpenLogDB(DbPath, "test");
        ASSERT_NE(LogTable, nullptr);
        OpenLogState open;
        EXPECT_EQ(c.want, JudgeDX(row, judged, open, setup_).status) << "open log";
        CloseLogDB();
    }
}

// The same rule through a contest's whole rescoring: the pass judges the
// invalid contact first, and it must not block the valid one after it. Oceania
// DX refuses a station outside Oceania for an entrant outside Oceania.
TEST_F(DXJudgeTest, RescoringLetsAValidContactFollowAnInvalidOne)
{
    Station("W1AW", "United States", "NA");
    OpenLogDB(DbPath, "test");
    ASSERT_NE(LogTable, nullptr);
    long seq = 1000;
    for (const auto& [call, time, contnt] :
         {std::tuple{"ZL1ABC", "01:00:00", "Eu"}, std::tuple{"ZL1ABC", "01:05:00", "Oc"},
          std::tuple{"ZL1ABC", "01:10:00", "Oc"}}) {
        ContactRecord r = Contact(call, " 20 m ", "CW ", time);
        r.Country = "New Zealand";
        r.Contnt = contnt;   // the first one stored with a continent the contest refuses
        r.Seq = ++seq;
        ASSERT_EQ(d4appendStart(LogTable), r4success);
        d4blank(LogTable);
        AssignContact(r);
        ASSERT_EQ(d4append(LogTable), r4success);
    }
    CloseLogDB();
    Rescore(ContestCode::OD);
    const std::vector<ContactRecord> recs = Records();
    ASSERT_EQ(3u, recs.size());
    EXPECT_EQ("I", T(recs[0].Status));
    EXPECT_EQ("", T(recs[1].Status));
    EXPECT_EQ("D", T(recs[2].Status));
}

}  // namespace
