// A DX contact on a band its contest does not count (a 2 m contact from an
// import, a 20 m contact in the one-band ARRL 10-Meter) scores nothing and
// counts no multiplier, at the save and in the rescoring alike, while the
// same station on each band the contest counts is a valid, scoring contact.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ar_testkit.h"
#include "spua_testkit.h"

using namespace dxtest;

namespace {

struct BandCase {
    ContestCode code;
    const char* call;
    const char* rcvd;
    std::vector<const char*> counted;    // every band the contest counts
    std::vector<const char*> uncounted;  // bands it does not
};

template <class Base>
class BandsTest : public Base {
protected:
    void ExpectOnlyCountedBandsScore(const std::vector<BandCase>& cases)
    {
        for (const BandCase& c : cases) {
            SCOPED_TRACE(RulesFor(c.code).tag);
            EmptyFolder();
            const DXContest* row = DXContestFor(c.code);
            ASSERT_NE(row, nullptr);
            int minute = 0;
            auto save = [&](const char* band) {
                const std::string time = "12:" + std::to_string(10 + minute++) + ":00";
                const SaveVerdict v = this->Save(*row, {c.call, band, "CW ", c.rcvd, time.c_str()});
                ASSERT_TRUE(v.Stored()) << band << ": " << v.check.errMsg << v.check.warnMsg;
            };
            for (const char* band : c.counted)
                save(band);
            for (const char* band : c.uncounted)
                save(band);
            const std::vector<ContactRecord> recs = this->Records();
            ASSERT_EQ(c.counted.size() + c.uncounted.size(), recs.size());
            for (size_t i = 0; i < c.counted.size(); ++i) {
                SCOPED_TRACE(recs[i].Band.ToStdString() + " (counted)");
                EXPECT_EQ("", this->Trimmed(recs[i].Status));
                EXPECT_NE("", this->Trimmed(recs[i].Points));
            }
            for (size_t i = c.counted.size(); i < recs.size(); ++i) {
                SCOPED_TRACE(recs[i].Band.ToStdString());
                EXPECT_EQ("I", this->Trimmed(recs[i].Status));
                EXPECT_EQ("", this->Trimmed(recs[i].Points));
                EXPECT_EQ("", this->Trimmed(recs[i].nPref));
                EXPECT_EQ("", this->Trimmed(recs[i].nCtry));
            }
            // The rescoring judges each contact as the save did.
            this->ExpectRescoreKeepsFiles(c.code);
        }
    }

private:
    void EmptyFolder()
    {
        CloseLogDB();
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(this->folder_.path()))
            fs::remove_all(entry.path());
    }
};

using DXBandsTest = BandsTest<ARLogTest>;
using SPUABandsTest = BandsTest<SPUALogTest>;

const std::vector<const char*> SixHF = {"160 m ", " 80 m ", " 40 m ", " 20 m ", " 15 m ", " 10 m "};
TEST_F(DXBandsTest, AContactOnABandTheContestDoesNotCountScoresNothing)
{
    Station("VK3TDX", "Australia", "Oc");
    SetIaruExch("55");
    ExpectOnlyCountedBandsScore({
        {ContestCode::CQ, "W1AW", "5995", SixHF, {"  2 m ", " 30 m "}},
        {ContestCode::CX, "W1AW", "12", SixHF, {"  2 m ", "  6 m "}},
        {ContestCode::OD, "ZL1ABC", "1", SixHF, {"  2 m ", " 17 m "}},
        {ContestCode::IA, "W1AW", "8", SixHF, {"  2 m ", " 70 cm"}},
        {ContestCode::AA, "JA1ABC", "59935", SixHF, {"  2 m ", " 12 m "}},
    });
    Station("JA1XYZ", "Japan", "As");
    SetOwnInJA(true);
    SetExchNmb(13);
    ExpectOnlyCountedBandsScore({{ContestCode::JA, "W1AW", "5995", SixHF, {"  2 m "}}});
    SetOwnInJA(false);
    Station("DL9XX", "Germany", "EU");
    ExpectOnlyCountedBandsScore({
        {ContestCode::AR, "W1AW", "599NY", SixHF, {"  2 m "}},
        // ARRL 10-Meter has one band.
        {ContestCode::A1, "W1AW", "599NY", {" 10 m "}, {" 20 m ", "160 m ", "  2 m "}},
    });
}

TEST_F(SPUABandsTest, PolishAndRussianDXCountOnlyTheirBands)
{
    Station("DL1ABC", "Germany", "Eu");
    ExpectOnlyCountedBandsScore({
        {ContestCode::SP, "SP9ABC", "599B", SixHF, {"  2 m ", " 30 m "}},
        {ContestCode::UA, "UA3ABC", "599MA", SixHF, {"  2 m "}},
    });
}

}  // namespace
