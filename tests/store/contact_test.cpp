// The store's contact record: the encoder writes the bytes the log has always
// held, the decoder gives back what the encoder wrote, and the station-on-band
// walk finds one station's run of the band index.
#include <string>
#include <vector>

#include "store/contact.h"
#include "store/fieldtext.h"
#include "logdb_testkit.h"

using namespace logdbtest;

namespace {

class ContactStore : public LogDbTest {
protected:
    // Appends rec to the open log with the store's encoder.
    static bool Append(const ContactRecord& rec)
    {
        if (d4appendStart(LogTable) != r4success)
            return false;
        d4blank(LogTable);
        AssignContact(rec);
        return d4append(LogTable) == r4success;
    }

    static ContactRecord Sample()
    {
        ContactRecord rec;
        rec.zDate = "20260425";
        rec.zTime = "06:01:05 ";
        rec.Mode = "CW ";
        rec.Band = " 40 m ";
        rec.IBand = "     7";
        rec.Freq = "7025";
        rec.callSign = "VK3ABC/P";
        rec.baseSign = "VK3ABC";
        rec.Status = "D";
        rec.rptSent = "599";
        rec.nmbSent = "   025";
        rec.rptRcvd = "579";
        rec.nmbRcvd = "   012";
        rec.Country = "Australia";
        rec.Contnt = "OC";
        rec.Points = "";     // numeric fields left blank by an empty text
        rec.Bonus = " 3 ";
        rec.Name = wxString::FromUTF8("Zo\xC3\xAB \xE2\x82\xAC" "uro");
        rec.Seq = 3000000001L;
        return rec;
    }
};

TEST_F(ContactStore, EncoderWritesTheStoredLayoutAndDecoderReadsItBack)
{
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    const ContactRecord rec = Sample();
    ASSERT_TRUE(Append(rec));

    const ContactRecord back = ReadContact();
    EXPECT_EQ(back.zDate, "20260425");
    EXPECT_EQ(back.zTime, "06:01:05 ");
    EXPECT_EQ(back.Mode, "CW ");
    EXPECT_EQ(back.Band, " 40 m ");
    EXPECT_EQ(back.Freq, "7025");
    EXPECT_EQ(back.callSign, "VK3ABC/P    ");   // fields keep their blanks
    EXPECT_EQ(back.Status, "D");
    EXPECT_EQ(back.nmbRcvd, "   012");
    EXPECT_EQ(back.Points, "");
    EXPECT_EQ(back.Bonus, "3");
    EXPECT_EQ(back.Name, rec.Name + wxString(' ', 30 - rec.Name.length()));
    EXPECT_EQ(back.K, " ");
    EXPECT_EQ(back.Seq, 3000000001L);

    // Written again from what was read, the record's bytes stay the same.
    ASSERT_TRUE(Append(back));
    ASSERT_TRUE(CloseLogDB());
    const DbfImage img = ReadDbf(logPath());
    ASSERT_EQ(img.records.size(), 2u);
    EXPECT_EQ(img.records[1], img.records[0]);
    const std::string& r = img.records[0];
    EXPECT_EQ(r.substr(34, 10), "      7025");   // Freq, numeric: right-aligned
    EXPECT_EQ(r.substr(128, 6), "      ");       // Points blank
    EXPECT_EQ(r.substr(134, 3), "  3");
    EXPECT_EQ(r.substr(150, 30), "Zo\xEB \x80uro" + std::string(22, ' '));
    EXPECT_EQ(r.substr(180, 10), "3000000001");
}

TEST_F(ContactStore, CloseKeepsTheFolderAndReportsTheResult)
{
    EXPECT_TRUE(CloseLogDB());   // nothing open
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    const wxString remembered = LogDbFolder;
    ASSERT_FALSE(remembered.empty());
    EXPECT_TRUE(CloseLogDB());
    EXPECT_EQ(LogTable, nullptr);
    EXPECT_EQ(LogDbFolder, remembered);
}

TEST_F(ContactStore, StationOnBandWalksOneRunAndStops)
{
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    struct Row {
        const char* band;
        const char* base;
        const char* time;
    } rows[] = {
        {" 40 m ", "VK3ABC", "06:10:00 "}, {" 40 m ", "VK3ABCD", "06:11:00 "},
        {" 80 m ", "VK3ABC", "06:12:00 "}, {" 40 m ", "VK3ABC", "06:05:00 "},
        {" 40 m ", "VK3AB", "06:13:00 "},  {" 40 m ", "VK3ABC", "06:20:00 "},
    };
    long seq = 1;
    for (const Row& row : rows) {
        ContactRecord rec = Sample();
        rec.Band = row.band;
        rec.baseSign = row.base;
        rec.zTime = row.time;
        rec.Seq = seq++;
        ASSERT_TRUE(Append(rec));
    }
    std::vector<long> seen;
    ForEachOnBandWithStation(" 40 m", "VK3ABC", [&](const ContactRecord& c) {
        seen.push_back(c.Seq);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<long>{4, 1, 6}));   // date and time order of the index

    seen.clear();
    ForEachOnBandWithStation(" 40 m ", "VK3ABC", [&](const ContactRecord& c) {
        seen.push_back(c.Seq);
        return false;
    });
    EXPECT_EQ(seen, (std::vector<long>{4}));

    seen.clear();
    ForEachOnBandWithStation(" 20 m ", "VK3ABC", [&](const ContactRecord& c) {
        seen.push_back(c.Seq);
        return true;
    });
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(CloseLogDB());
    ForEachOnBandWithStation(" 40 m ", "VK3ABC", [&](const ContactRecord&) { return true; });
}

}  // namespace
