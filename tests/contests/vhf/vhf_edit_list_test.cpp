// The edit dialog's rules and the whole-log lists of Ross Hull and the
// VHF-UHF Field Days, without a window: mode items, the save checks with the
// keys they store, and the list cells with their colours and filters.
#include "edit/editqso_vhf_rules.h"
#include "rhvu_testkit.h"
#include "views/viewlist_rules.h"

using namespace rhvu;
using editqso::Field;

namespace {

TEST(VHFEdit, ModeItems)
{
    EXPECT_EQ("D-STAR", editqso::VHFEditModeItem(ContestCode::VU, "D-S"));
    EXPECT_EQ("SSB", editqso::VHFEditModeItem(ContestCode::VU, "PH "));
    EXPECT_EQ("DIG", editqso::VHFEditModeItem(ContestCode::RH, "DIG"));
    EXPECT_EQ("SSB", editqso::VHFEditModeItem(ContestCode::RH, "D-S"));
    EXPECT_EQ("FM ", editqso::VHFEditModeItem(ContestCode::VU, "fm "));
}

TEST(VHFEdit, SaveChecks)
{
    struct Case {
        ContestCode code;
        const char *rpt, *nmb, *mode, *name, *loctr;
        const char* message;   // empty: accepted
        Field focus;
        const char *rptStored, *nmbStored;
    } cases[] = {
        // Ross Hull: an empty number passes with any report and stores "000".
        {ContestCode::RH, "5", "", "SSB", "", "QF22PE", "", Field::None, "5", "000"},
        // The report correction: "599" on a phone mode becomes "59".
        {ContestCode::RH, "599", "12", "SSB", "", "QF22PE", "", Field::None, "59", "012"},
        {ContestCode::RH, "5", "12", "SSB", "", "QF22PE", "Invalid/none RECEIVED signal report/serial number!",
         Field::NmbRcvd, "", ""},
        // VU refuses an empty number unless the correction applies.
        {ContestCode::VU, "5", "", "SSB", "", "QF22", "Invalid/none RECEIVED signal report/serial number!",
         Field::NmbRcvd, "", ""},
        {ContestCode::VU, "59", "7", "CW ", "", "QF22", "", Field::None, "599", "007"},
        // Worked locators.
        {ContestCode::RH, "59", "1", "SSB", "250 km", "QF22", "", Field::None, "59", "001"},
        {ContestCode::RH, "59", "1", "SSB", "qf33ab hill", "QF22", "", Field::None, "59", "001"},
        {ContestCode::RH, "59", "1", "SSB", "QF33 hill", "QF22", "Invalid worked Maidenhead locator!", Field::Name,
         "", ""},
        {ContestCode::VU, "59", "1", "SSB", "qf33ab", "QF22", "", Field::None, "59", "001"},
        {ContestCode::VU, "59", "1", "SSB", "1234", "QF22", "Invalid worked Maidenhead locator!", Field::Name, "",
         ""},
        {ContestCode::VU, "59", "1", "SSB", "hill", "QF22", "Invalid worked Maidenhead locator!", Field::Name, "",
         ""},
        // The activated locator must be chosen; "None" passes.
        {ContestCode::VU, "59", "1", "SSB", "", "", "Invalid activated Maidenhead locator!", Field::Loctr, "", ""},
        {ContestCode::VU, "59", "1", "SSB", "", "None", "", Field::None, "59", "001"},
    };
    for (const Case& c : cases) {
        editqso::VHFEditEntry e;
        e.code = c.code;
        e.rptRcvd = c.rpt;
        e.nmbRcvd = c.nmb;
        e.mode = c.mode;
        e.name = c.name;
        e.loctr = c.loctr;
        e.band = "  2 m ";
        const editqso::VHFEditResult r = editqso::CheckVHFEditSave(e);
        SCOPED_TRACE(std::string(c.rpt) + "/" + c.nmb + "/" + c.name + "/" + c.loctr);
        EXPECT_EQ(c.message, r.refusal.message);
        EXPECT_EQ(c.focus, r.refusal.focus);
        if (!r.refusal.Refused()) {
            EXPECT_EQ(c.rptStored, r.rptRcvd);
            EXPECT_EQ(c.nmbStored, r.nmbRcvd);
        }
    }
    editqso::VHFEditEntry e;
    e.code = ContestCode::VU;
    e.rptRcvd = "59";
    e.nmbRcvd = "1";
    e.mode = "SSB";
    e.name = "qf33ab hill";
    e.loctr = "qf22pe";
    e.band = "  2 m ";
    const editqso::VHFEditResult r = editqso::CheckVHFEditSave(e);
    EXPECT_EQ("QF33    2 m ", r.nPref);
    EXPECT_EQ("QF22PE", r.Contnt);
    EXPECT_EQ("QF22    2 m ", r.Country);
}

TEST(VHFEdit, ActivatedLocatorSelection)
{
    wxArrayString list;
    EXPECT_EQ(-1, editqso::VHFLoctrSelection(list, "QF22"));
    list.Add("QF22PE");
    list.Add("QF23");
    EXPECT_EQ(1, editqso::VHFLoctrSelection(list, "qf23  "));
    EXPECT_EQ(0, editqso::VHFLoctrSelection(list, "RF11"));
}

class VHFListTest : public LogTest {
protected:
    ViewListModel Fill(ContestCode code, const char* choice)
    {
        ViewListRequest r;
        r.folder = DbPath;
        r.code = code;
        r.modeChoice = choice;
        return FillViewList(r);
    }
};

TEST_F(VHFListTest, VULocatorsCasesAndColours)
{
    home_loc_ = "QF22PE";
    ASSERT_TRUE(SaveVUTyped({"VK3AAA", "  2 m ", "SSB", "59001", "QF33AB hill", "01:00:00"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3BBB", "  2 m ", "CW ", "599001", "QF33", "01:10:00"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3BBB", "  2 m ", "SSB", "59001", "", "01:20:00"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3AAA", "  2 m ", "SSB", "59001", "QF33AB", "01:30:00"}).Stored());
    ViewListModel m = Fill(ContestCode::VU, "All");
    ASSERT_EQ(4, m.RowCount());
    EXPECT_EQ("   QF22PE", TrimRight(m.Cell(0, 8).text));       // first from its square: upper case
    EXPECT_EQ("   qf22pe", TrimRight(m.Cell(1, 8).text));
    EXPECT_EQ("   QF33AB HILL", m.Cell(0, 10).text);
    EXPECT_EQ("   qf33", m.Cell(1, 10).text);
    EXPECT_EQ("", m.Cell(2, 10).text);               // a blank name leaves the cell empty
    EXPECT_FALSE(m.Cell(0, 9).text.empty());         // the distance after the key
    EXPECT_EQ("", m.Cell(2, 9).text);                // none without a 6-character locator
    // The invalid contact: only the call cell yellow; the repeat red.
    EXPECT_EQ(ViewBack::Yellow, m.Cell(2, 4).back);
    EXPECT_EQ(ViewBack::None, m.Cell(2, 0).back);
    EXPECT_EQ("  0", m.Cell(2, 7).text);
    EXPECT_EQ(ViewBack::Red, m.Cell(3, 0).back);
    EXPECT_EQ(3, Fill(ContestCode::VU, "Ph").RowCount());
    EXPECT_EQ(1, Fill(ContestCode::VU, "CW").RowCount());
}

TEST_F(VHFListTest, RHFiltersDigitalApart)
{
    ASSERT_TRUE(SaveRHTyped({"VK3AAA", "  2 m ", "DIG", "599001", "QF22PF", "01:00:00"}).Stored());
    ASSERT_TRUE(SaveRHTyped({"VK3BBB", "  2 m ", "SSB", "59001", "", "01:10:00"}).Stored());
    ASSERT_TRUE(SaveRHTyped({"VK3CCC", "  2 m ", "CW ", "599001", "", "01:20:00"}).Stored());
    EXPECT_EQ(1, Fill(ContestCode::RH, "Dg").RowCount());
    EXPECT_EQ(2, Fill(ContestCode::RH, "An").RowCount());
    const ViewListModel all = Fill(ContestCode::RH, "All");
    ASSERT_EQ(3, all.RowCount());
    EXPECT_EQ("   qf22pe", TrimRight(all.Cell(0, 8).text));   // always lower case
    EXPECT_EQ("5/0", all.Cell(0, 9).text);
}

}  // namespace
