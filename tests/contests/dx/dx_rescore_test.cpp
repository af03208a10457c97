// The rescoring branch of the DX contests on logs whose stored scores are
// wrong or missing: countries filled from the DXCC table, duplicates by
// band (and mode in IARU HF), and points and marks set again in time order.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dx_testkit.h"
#include "edit/editqso_rules.h"
#include "store/reftable.h"

using namespace dxtest;

namespace {

struct Stored {
    const char *call, *band, *mode, *time, *nmbRcvd;
    const char* country = "";   // as stored before the pass
    const char* contnt = "";
};
struct Want {
    const char *status, *points, *nPref, *nCtry, *country, *contnt;
};

// The busy notices shown while one lives, by their texts.
class BusyNoticesSeen {
public:
    BusyNoticesSeen() { reftable::SetBusyNoticeHooks(&Show, &Hide); }
    ~BusyNoticesSeen()
    {
        reftable::SetBusyNoticeHooks(nullptr, nullptr);
        Texts().clear();
    }
    static std::vector<wxString>& Texts()
    {
        static std::vector<wxString> texts;
        return texts;
    }

private:
    static void* Show(const wxString& text)
    {
        Texts().push_back(text);
        return &Texts();
    }
    static void Hide(void*) {}
};

class DXRescoreTest : public DXLogTest {
protected:
    void Write(const std::vector<Stored>& rows)
    {
        OpenLogDB(DbPath, "test");
        ASSERT_NE(LogTable, nullptr);
        long seq = 1000;
        for (const Stored& s : rows) {
            EntryValues e;
            e.call = s.call;
            e.band = s.band;
            e.mode = s.mode;
            e.qsoDate = "20261128";
            e.qsoTime = s.time;
            ContactRecord r = CommonFields(e);
            r.nmbRcvd = s.nmbRcvd;
            r.Country = s.country;
            r.Contnt = s.contnt;
            r.Status = "D";          // wrong scores for the pass to put right
            r.Points = "9";
            r.nPref = "JUNK";
            r.nCtry = "Y";
            r.Seq = ++seq;
            ASSERT_EQ(d4appendStart(LogTable), r4success);
            d4blank(LogTable);
            AssignContact(r);
            ASSERT_EQ(d4append(LogTable), r4success);
        }
        CloseLogDB();
    }
    void Check(const std::vector<Want>& want)
    {
        const std::vector<ContactRecord> recs = Records();
        ASSERT_EQ(want.size(), recs.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(want[i].status, T(recs[i].Status));
            EXPECT_EQ(want[i].points, T(recs[i].Points));
            EXPECT_EQ(want[i].nPref, T(recs[i].nPref));
            EXPECT_EQ(want[i].nCtry, T(recs[i].nCtry));
            EXPECT_EQ(want[i].country, T(recs[i].Country));
            EXPECT_EQ(want[i].contnt, T(recs[i].Contnt));
        }
    }
};

TEST_F(DXRescoreTest, CQWorldWideFillsCountriesAndScoresInTimeOrder)
{
    // written out of time order: the pass walks by time
    Write({
        {"ZL1ABC", " 20 m ", "CW ", "01:05:00", "32"},
        {"ZL1ABC/P", " 20 m ", "SSB", "01:00:00", "32"},
        {"W1AW", " 20 m ", "CW ", "01:10:00", "5"},
        {"K2ABC", " 20 m ", "CW ", "01:11:00", "5", "Picked Land", "NA"},
        {"5B4AA", " 20 m ", "CW ", "01:12:00", "20"},
        {"VK3TDX", " 40 m ", "CW ", "01:13:00", "30"},
    });
    // With its backup log, as the contacts' saves leave it.
    OpenLogDB(DbPath, "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_TRUE(CopyLogToBackup(DbPath));
    Rescore(ContestCode::CQ);
    Check({
        {"D", "", "", "", "New Zealand", "Oc"},
        {"", "1", "32  20 m", "Y", "New Zealand", "Oc"},
        {"", "3", "05  20 m", "Y", "United States", "NA"},
        // a stored country is kept, and counts as its own
        {"", "3", "", "Y", "Picked Land", "NA"},
        {"", "0", "20  20 m", "U", "", ""},
        {"I", "", "", "", "Australia", "Oc"},
    });
    // The export's and the edit's rescoring are this pass: the backup log
    // takes what it wrote, paired by Seq.
    ExpectBackupLogHoldsTheLog();
    ExpectRescoreKeepsFiles(ContestCode::CQ);
}

// Received zones that are no CQ zone, as an import or an older log may hold
// them, give no zone multiplier; the contacts still score by country.
TEST_F(DXRescoreTest, CQWorldWideCountsOnlyZonesOneToForty)
{
    Write({
        {"ZL1ABC", " 20 m ", "CW ", "01:00:00", "XX"},
        {"ZL2ABC", " 20 m ", "CW ", "01:01:00", "0"},
        {"ZL3ABC", " 20 m ", "CW ", "01:02:00", ""},
        {"ZL4ABC", " 20 m ", "CW ", "01:03:00", "45"},
        {"W1AW", " 20 m ", "CW ", "01:04:00", "05"},
        {"K2ABC", " 20 m ", "CW ", "01:05:00", "5"},
    });
    Rescore(ContestCode::CQ);
    Check({
        {"", "1", "", "Y", "New Zealand", "Oc"},
        {"", "1", "", "", "New Zealand", "Oc"},
        {"", "1", "", "", "New Zealand", "Oc"},
        {"", "1", "", "", "New Zealand", "Oc"},
        {"", "3", "05  20 m", "Y", "United States", "NA"},
        {"", "3", "", "", "United States", "NA"},
    });
    ExpectRescoreKeepsFiles(ContestCode::CQ);
}

// An own call the country file does not know leaves the own country and
// continent empty. They match no worked country or continent: every contact
// scores as one with another continent, none as one in the own country.
TEST_F(DXRescoreTest, CQWorldWideAndWpxWithAnOwnCallOfNoCountry)
{
    Station("XX9ZZZ", "", "");
    Write({
        {"VK3ABC", " 20 m ", "CW ", "01:00:00", "30"},
        {"W1AW", " 40 m ", "CW ", "01:01:00", "05"},
    });
    Rescore(ContestCode::CQ);
    Check({
        {"", "3", "30  20 m", "Y", "Australia", "Oc"},
        {"", "3", "05  40 m", "Y", "United States", "NA"},
    });
    Rescore(ContestCode::CX);
    Check({
        {"", "3", "VK3", "", "Australia", "Oc"},
        {"", "6", "W1", "", "United States", "NA"},
    });
}

TEST_F(DXRescoreTest, IaruHfCountsBandAndModeAndWpxPrefixesOnce)
{
    SetIaruExch("55");
    Write({
        {"ZL1ABC", " 20 m ", "CW ", "12:00:00", "60"},
        {"ZL1ABC", " 20 m ", "SSB", "12:01:00", "60"},
        {"ZL1ABC", " 20 m ", "CW ", "12:02:00", "60"},
        {"ZL1XYZ", " 40 m ", "CW ", "12:03:00", "60"},
    });
    Rescore(ContestCode::IA);
    Check({
        {"", "3", "60  20 m", "", "New Zealand", "Oc"},
        {"", "3", "", "", "New Zealand", "Oc"},
        {"D", "", "", "", "New Zealand", "Oc"},
        {"", "3", "60  40 m", "", "New Zealand", "Oc"},
    });
    Rescore(ContestCode::CX);
    Check({
        {"", "1", "ZL1", "", "New Zealand", "Oc"},
        {"D", "", "", "", "New Zealand", "Oc"},
        {"D", "", "", "", "New Zealand", "Oc"},
        {"", "2", "", "", "New Zealand", "Oc"},
    });
}

// Without the DXCC tables, countries stay empty: Oceania DX lets such
// contacts count and marks their prefixes.
TEST_F(DXRescoreTest, WithoutTheCountryTablesCountriesStayEmpty)
{
    dxcc_.reset();
    for (const char* name : {"DXCC.DBF", "DXCC.MDX", "prefix.lst"})
        std::remove((home_.path() + "/" + name).c_str());
    Station("W1XX", "United States", "NA");
    Write({{"ZL1ABC", " 15 m ", "CW ", "12:00:00", "0001"}, {"DL1ABC", " 15 m ", "CW ", "12:01:00", "0002"}});
    Rescore(ContestCode::OD);
    Check({{"", "2", "ZL1  15 m", "", "", ""}, {"", "2", "DL1  15 m", "", "", ""}});
}

// Contacts logged without their countries while the DXCC table could not
// be had (a temporary folder too small for the run's copy of it) are scored
// with them at the first open of the current contest's log in a later run
// that has the table. A log with nothing the table gives now is left as it
// is: no whole-log rescoring at every start for a call of no country.
TEST_F(DXRescoreTest, TheFirstOpenOfARunScoresContactsLoggedWithoutTheirCountries)
{
    struct Case {
        const char* name;
        std::vector<Stored> logged;
        bool rescored;
    };
    const std::vector<Case> cases{
        {"a country the table gives now",
         {{"ZL1ABC", " 20 m ", "CW ", "01:00:00", "32"}, {"W1AW", " 20 m ", "CW ", "01:01:00", "5", "United States", "NA"}},
         true},
        {"every country stored",
         {{"ZL1ABC", " 20 m ", "CW ", "01:00:00", "32", "New Zealand", "Oc"},
          {"W1AW", " 20 m ", "CW ", "01:01:00", "5", "United States", "NA"}},
         false},
        {"a call of no country",
         {{"QQ1ABC", " 20 m ", "CW ", "01:00:00", "32"}, {"W1AW", " 20 m ", "CW ", "01:01:00", "5", "United States", "NA"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLogDbState();
        for (const auto& f : std::filesystem::directory_iterator(folder_.path()))
            std::filesystem::remove(f.path());
        Write(c.logged);
        // A new run: its first open of the contest's log, the rescoring installed.
        ResetLogDbState();
        InstallScanDups();
        CurCnfgRec.contestIdx = ContestIndex = IndexOf(ContestCode::CQ);
        std::vector<wxString> busy;
        {
            const BusyNoticesSeen seen;
            OpenLogDB(DbPath, "test");
            busy = BusyNoticesSeen::Texts();
        }
        ASSERT_NE(LogTable, nullptr);
        CloseLogDB();
        const std::vector<ContactRecord> recs = Records();
        ASSERT_EQ(recs.size(), 2u);
        // The backup log, made from the log by this open, holds the scores
        // too, and so does a later start that trusts it unchecked.
        ExpectBackupLogHoldsTheLog();
        if (c.rescored) {
            EXPECT_EQ(T(recs[0].Country), "New Zealand");
            EXPECT_EQ(T(recs[0].Points), "1");
            EXPECT_EQ(T(recs[1].Points), "3");
            // Thousands of contacts take seconds: the scoring stands under a
            // notice that says what the start waits for.
            EXPECT_EQ(busy, std::vector<wxString>{"Scoring the contacts of the contest log, please wait..."});
        } else {
            EXPECT_TRUE(busy.empty()) << busy[0];
            for (const ContactRecord& r : recs)
                EXPECT_EQ(T(r.Points), "9") << "rescored: " << T(r.callSign);
        }
    }
}

}  // namespace

namespace {

// An edit that takes away what made another contact a duplicate: the
// edit's rescoring scores that contact again in the log, and the backup log
// takes the new scores too. Fault guarded against: only the edited contact
// reached the backup log; the one rescored kept its "D" and no points there.
TEST_F(DXRescoreTest, AnEditsRescoringReachesTheBackupLog)
{
    Write({
        {"ZL1ABC/P", " 20 m ", "SSB", "01:00:00", "32"},
        {"ZL1ABC", " 20 m ", "CW ", "01:05:00", "32"},
        {"W1AW", " 20 m ", "CW ", "01:10:00", "5"},
    });
    Rescore(ContestCode::CQ);
    ASSERT_EQ(T(Records().at(1).Status), "D");
    // The backup log made afresh from the log as it now stands (a start
    // makes a missing one).
    ResetLogDbState();
    std::filesystem::remove(file4::findIgnoreCase(folder_.file("TeskBck.DBF")));
    OpenLogDB(DbPath, "test");
    ASSERT_NE(LogTable, nullptr);
    CloseLogDB();
    ExpectBackupLogHoldsTheLog();

    InstallScanDups();
    const editqso::Outcome o = editqso::RewriteContact(
        DbPath, 1, IndexOf(ContestCode::CQ),
        [](ContactRecord& r) {
            r.callSign = "ZL2XYZ";
            r.baseSign = "ZL2XYZ";
        },
        "test");
    ASSERT_EQ(o, editqso::Outcome::Done);
    const std::vector<ContactRecord> recs = Records();
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(T(recs[0].callSign), "ZL2XYZ");
    EXPECT_EQ(T(recs[1].Status), "");
    EXPECT_EQ(T(recs[1].Points), "1");
    ExpectBackupLogHoldsTheLog();
}

}  // namespace
