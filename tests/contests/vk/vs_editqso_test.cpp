// VK Shires' edit layout rules and save: the exchange the layout shows as
// wrong, the save's checks with their messages and what it stores, and an
// accepted edit written back with the log rescored.
#include <string>

#include <gtest/gtest.h>

#include "edit/editqso_rules.h"
#include "edit/editqso_vs_rules.h"
#include "store/arcall.h"
#include "vs_testkit.h"

using namespace vstest;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class VSEditTest : public VSLogTest {};

// The call picks the rule for the exchange: the VK3ABC rows, with or without /P, are judged as
// shire codes, the G3ABC and VK9XX rows as zones. Zone 40 passes while 41 and 0 are marked, which
// pins both ends of the range.
TEST_F(VSEditTest, ExchangeShownWrong)
{
    struct {
        const char* call;
        const char* exch;
        bool wrong;
    } cases[] = {
        {"VK3ABC", "MB3", false}, {"VK3ABC", "MB", false},     // too short: not marked, refused on save
        {"VK3ABC", "XX3", true},  {"VK3ABC", "MB33", true},    {"VK3ABC/P", "BA3", false},
        {"G3ABC", "40", false},   {"G3ABC", "41", true},       {"G3ABC", "0", true},
        {"G3ABC", "AB", true},    {"VK9XX", "MB3", true},      // Christmas Island sends a zone
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.wrong, editqso::VSExchangeShownWrong(c.call, c.exch)) << c.call << " " << c.exch;
}

// The rows go straight to the check, so no log is written here. An accepted zone comes back as two
// digits, "7" as "07" and "014" as "14"; a shire code comes back unchanged.
TEST_F(VSEditTest, SaveChecksAndStoredExchange)
{
    struct {
        const char* call;
        const char* rpt;
        const char* exch;
        const char* mode;
        const char* message;   // "" accepted
        // The field at fault, None when the row is accepted.
        editqso::Field focus;
        // Empty for a refused row, so a rejected exchange can't be taken for one to store.
        const char* stored;
    } cases[] = {
        {"VK3ABC", "599", "MB3", "CW ", "", editqso::Field::None, "MB3"},
        {"VK3ABC", "59", "MB3", "SSB", "", editqso::Field::None, "MB3"},
        {"VK3ABC", "599", "MB", "CW ", "Invalid worked SHIRE code!", editqso::Field::NmbRcvd, ""},
        {"VK3ABC", "599", "XX3", "CW ", "Invalid worked SHIRE code!", editqso::Field::NmbRcvd, ""},
        {"VK3ABC", "599", "MB33", "CW ", "Invalid worked SHIRE code!", editqso::Field::NmbRcvd, ""},
        {"G3ABC", "599", "40", "CW ", "", editqso::Field::None, "40"},
        {"G3ABC", "599", "7", "CW ", "", editqso::Field::None, "07"},
        {"G3ABC", "599", "014", "CW ", "", editqso::Field::None, "14"},
        {"G3ABC", "599", "41", "CW ", "Invalid worked ZONE number!", editqso::Field::NmbRcvd, ""},
        {"G3ABC", "599", "0", "CW ", "Invalid worked ZONE number!", editqso::Field::NmbRcvd, ""},
        {"G3ABC", "599", "AB", "CW ", "Invalid worked ZONE number!", editqso::Field::NmbRcvd, ""},
        // The report is checked first and never corrected.
        {"G3ABC", "599", "14", "SSB", "Invalid/none RECEIVED signal report!", editqso::Field::RptRcvd, ""},
        {"G3ABC", "59", "14", "CW ", "Invalid/none RECEIVED signal report!", editqso::Field::RptRcvd, ""},
        {"VK3ABC", "", "XX3", "CW ", "Invalid/none RECEIVED signal report!", editqso::Field::RptRcvd, ""},
        {"VK3ABC", "699", "MB3", "CW ", "Invalid/none RECEIVED signal report!", editqso::Field::RptRcvd, ""},
    };
    for (const auto& c : cases) {
        // The expectations below don't stop the loop, so the trace tells which row failed.
        SCOPED_TRACE(std::string(c.call) + " " + c.rpt + " " + c.exch + " " + c.mode);
        // The mode matters to the report: "599" passes in CW and is refused in SSB, "59" the other
        // way round.
        const editqso::Received r = editqso::CheckVSEditSave({c.call, c.rpt, c.exch, c.mode});
        EXPECT_EQ(c.message, r.refusal.message);
        EXPECT_EQ(c.focus, r.refusal.focus);
        EXPECT_EQ(c.stored, r.nmbRcvd);
    }
}

TEST_F(VSEditTest, AcceptedEditIsRescoredAndMirrored)
{
    ASSERT_TRUE(Save({"VK3ABC", " 40 m ", "CW ", "XX3", "01:00:00"}).Stored());
    ASSERT_TRUE(Save({"VK3ABC", " 40 m ", "CW ", "MB3", "01:01:00"}).Stored());
    // The starting state: the unknown code XX3 was stored, but flagged.
    EXPECT_EQ("S", T(Records()[0].Multpl));
    // The first contact mended to the code the second one holds: it counts
    // now, and the second is its repeat.
    InstallScanDups();
    const editqso::Received r = editqso::CheckVSEditSave({"VK3ABC/P", "599", "MB3", "CW "});
    // Must stop here on a refusal, because the exchange to be written would be empty.
    ASSERT_FALSE(r.refusal.Refused());
    // The callback sets only the call and the received fields of record 1; the score fields
    // checked below must come from the rescoring.
    const editqso::Outcome o = editqso::RewriteContact(
        DbPath, 1, IndexOf(ContestCode::VS),
        [&](ContactRecord& rec) {
            const arCall call("VK3ABC/P");
            rec.callSign = call.GetCallSign();
            // Changed together with the call: VK3ABC/P gives VK3ABC, the base call it shares with
            // record 2.
            rec.baseSign = call.GetBaseSign();
            rec.rptRcvd = r.rptRcvd;
            rec.nmbRcvd = r.nmbRcvd;
        },
        "EditDialog::OnVSButtonSave");
    ASSERT_EQ(editqso::Outcome::Done, o);
    const std::vector<ContactRecord> log = Records();
    EXPECT_EQ("VK3ABC/P", T(log[0].callSign));
    EXPECT_EQ("VK3ABC", T(log[0].baseSign));
    EXPECT_EQ("", T(log[0].Multpl));
    EXPECT_EQ("1", T(log[0].Points));
    // This "S" is the shire credit, unlike the "S" in Multpl that flagged the bad code.
    EXPECT_EQ("S", T(log[0].nCtry));
    // Record 2 wasn't edited itself, so its new status shows that the rescoring reached later
    // contacts.
    EXPECT_EQ("D", T(log[1].Status));
    EXPECT_EQ("", T(log[1].nCtry));
    ExpectRescoreKeepsFiles();
}

}  // namespace
