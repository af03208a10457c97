// The NZART Memorial and Jock White edit save check: the received report, a
// received number that is digits only (never stored as "000"), and the
// branch of a New Zealand station in Jock White.
#include <gtest/gtest.h>

#include "edit/editqso_mejw_rules.h"

namespace {

using editqso::Field;

TEST(EditMEJW, ReceivedChecks)
{
    struct Case {
        bool jw;
        const char *call, *rpt, *nmb, *mode;
        const char* message;
        Field focus;
        const char* stored;
    } cases[] = {
        {false, "ZL1AA", "599", "12", "CW ", "", Field::None, "012"},
        {false, "ZL1AA", "59", "012", "SSB", "", Field::None, "012"},
        {false, "ZL1AA", "5x9", "012", "CW ", "Invalid/none RECEIVED signal report!", Field::RptRcvd, ""},
        {false, "ZL1AA", "599", "ABC", "CW ", "Invalid/none RECEIVED serial number!", Field::NmbRcvd, ""},
        {false, "ZL1AA", "599", "", "CW ", "Invalid/none RECEIVED serial number!", Field::NmbRcvd, ""},
        {true, "ZL1AA", "599", "12/23", "CW ", "", Field::None, "012/23"},
        {true, "ZL1AA", "599", "12/0", "CW ", "", Field::None, "012/00"},
        {true, "ZL1AA", "599", "12/7", "CW ", "Invalid BRANCH code! Use 00 for Home", Field::NmbRcvd, ""},
        {true, "ZL1AA", "599", "12/90", "CW ", "Invalid BRANCH code! Use 00 for Home", Field::NmbRcvd, ""},
        {true, "ZL1AA", "599", "12/", "CW ", "Invalid BRANCH code! Use 00 for Home", Field::NmbRcvd, ""},
        {true, "ZL1AA", "599", "X/23", "CW ", "Invalid/none RECEIVED serial number!", Field::NmbRcvd, ""},
        {true, "VK2AB", "599", "12", "CW ", "", Field::None, "012"},
        {true, "VK2AB", "599", "12/23", "CW ", "Invalid/none RECEIVED serial number!", Field::NmbRcvd, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.rpt + " " + c.nmb);
        const editqso::Received r = editqso::CheckMEJWReceived(c.jw, c.call, c.rpt, c.nmb, c.mode);
        EXPECT_EQ(r.refusal.message, c.message);
        EXPECT_EQ(r.refusal.focus, c.focus);
        if (!r.refusal.Refused())
            EXPECT_EQ(r.nmbRcvd, c.stored);
    }
}

}  // namespace
