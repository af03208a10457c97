// Contest-speed typing into the running program on a contest-sized log: the
// keys typed after Space and Enter reach the field the key moved to, however
// long the logging grid takes to draw after each key.
#include <gtest/gtest.h>

#include <string>

#include "../../store/logdb_testkit.h"
#include "support/programrun.h"
#include "support/rdlogmaker.h"

namespace {

using namespace programrun;

class RDTypeAhead : public ProgramRun {};

}  // namespace

// Regression: Space left its focus move for the idle pass, which ran after the
// grid's refresh; the digits typed meanwhile went into the call field.
TEST_F(RDTypeAhead, KeysAtFiveMillisecondGapsReachTheirFields)
{
    rdlog::MakeRDLog(contest, 20000);
    StartProgram();
    // Stations of the log (each worked ten times before: the grid lists those
    // contacts after every key of the call) and new ones, one key every 5 ms.
    struct Contact {
        const char* call;
        const char* rcvd;
    } contacts[] = {{"VK2A0001", "59101"}, {"VK3NEW", "57102"}, {"VK4A0003", "58103"},
                    {"VK2A0009", "59104"}, {"ZL1ABC", "59105"}};
    std::string keys;
    for (const Contact& c : contacts)
        keys += std::string(c.call) + " " + c.rcvd + "\n";
    Type(keys, 5);
    // The last save and its refresh are done once the grid is quiet; closing
    // waits for them.
    CloseProgram();

    const auto log = logdbtest::LiveRecords(logdbtest::ReadDbf(LogPath()));
    ASSERT_EQ(log.size(), 20000u + std::size(contacts));
    for (size_t i = 0; i < std::size(contacts); ++i) {
        SCOPED_TRACE(contacts[i].call);
        const std::string& r = log[20000 + i];
        std::string call = contacts[i].call;
        call.resize(12, ' ');
        EXPECT_EQ(r.substr(44, 12), call);
        EXPECT_EQ(r.substr(78, 3), std::string(contacts[i].rcvd, 2) + " ");
        EXPECT_EQ(r.substr(81, 3), std::string(contacts[i].rcvd + 2, 3));
    }
}
