// Keys typed ahead at contest speed into the built program, as real X key
// events: each key lands in the field it was typed for, whatever the displays'
// refreshes and the grid's checks do while the keys arrive, and a full field
// refuses the key after its last character instead of dropping its first.
// The received field holds one character more than the contest takes: an
// exchange typed too long is refused at Enter, never stored cut.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/dbfread.h"
#include "support/programrun.h"

namespace {

using namespace programrun;

class TypeAhead : public ProgramRun {
protected:
    // VK Shires from a Queensland home station on 80 m SSB.
    void UseVKShires()
    {
        CnfgRec rec = rdconfig::Record("VK4XYZ", "Single Op");
        rec.contestIdx = IndexOf(ContestCode::VS);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::VS)]);
        SetCnfgText(rec.curBand, " 80 m ");
        SetCnfgText(rec.curMode, "SSB");
        rec.ownInVK = 1;
        rec.stnLocn = 0;
        testutil::writeFile(contest + "/shires.txt", "GC4\n");
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = "VK Shires";
    }
    std::vector<std::map<std::string, std::string>> Log() const
    {
        return dbfread::ReadWithDbfread(LogPath());
    }
};

}  // namespace

// Regression: after an Enter that did not log (the received field empty, the
// focus sent there), the keys typed on at normal speed were garbled: the
// grid's check of the call ("4" typed after Space) put the focus back into the
// received field, whose length limit then dropped its first character for
// the next key. Stored: "VK4MM4" with "L2XX5". Each key lands where it was
// typed: the received field holds "DL2XX", Space takes the "45" to the call
// field, whose Enter goes to the received field, and the next Enter logs
// what the fields hold. A full received field refuses the key after its last
// character and keeps the first; an exchange one character longer than the
// contest takes is refused at Enter and mended in the field.
TEST_F(TypeAhead, VKShiresKeysGoWhereTheyWereTyped)
{
    UseVKShires();
    StartProgram();
    Activate(frameWindow());
    Type("VK4MM", 80);
    Key("Return");          // not logged: the received field is empty
    Type("DL2XX 45", 80);   // the received text, Space, more of the call
    Key("Return");          // in the call field: on to the received field
    Key("Return");          // logs the contact
    Type("VK4AA", 80);
    Key("Return");
    Type("59GC4XY", 80);    // seven characters into a field of six (phone: five taken)
    Key("Return");          // refused: "59GC4X" is longer than the contest takes
    Key("BackSpace");
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return Log().size() == 2; }));
    CloseProgram();

    const auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].at("callSign"), "VK4MM45");
    EXPECT_EQ(log[0].at("nmbRcvd"), "DL2XX");
    EXPECT_EQ(log[1].at("callSign"), "VK4AA");
    EXPECT_EQ(log[1].at("rptRcvd"), "59");
    EXPECT_EQ(log[1].at("nmbRcvd"), "GC4");
}
