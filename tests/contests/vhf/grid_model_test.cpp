// The field days' logging grids as the frame draws them, on logs of 200,
// 2,000 and 20,000 contacts, against the full computation: every cell made
// and measured. The texts, colours, rows, columns, sizes, font, cursor and
// scroll position must be the same in time order, on another band, in call
// order, for a typed call and after a save.
#include <gtest/gtest.h>

#include <string>

#include "contests/vhf/jm.h"
#include "contests/vhf/rh.h"
#include "contests/vhf/vu.h"
#include "contests/vk/gridmodelrun.h"
#include "support/testutil.h"

namespace {

using gridmodelrun::ContestGridModel;
using gridmodelrun::GridCase;

void FieldDayStation(CnfgRec& rec, const std::string& folder)
{
    SetCnfgText(rec.homeLoctr, "QF22PE");
    rec.stnLocn = 1;
    rec.ownInVK = 1;
    rec.bandRange = 1;
    testutil::writeFile(folder + "/loctrs.txt", "QF22PE;QF23AA\n");
}

const GridCase FieldDays[] = {
    {"vu", ContestCode::VU, InstallVUModule, "VK3ZZZ", "Single Op", "  2 m ", "SSB", {"  6 m ", "  2 m ", " 70 cm"},
     " 70 cm", "VK3", "VK3ZZZ", "59001", "QF33AA", FieldDayStation},
    {"rh", ContestCode::RH, InstallRHModule, "VK3ZZZ", "Single Op", "  2 m ", "SSB", {"  6 m ", "  2 m ", " 70 cm"},
     " 70 cm", "VK3", "VK3ZZZ", "59001", "QF33AA", FieldDayStation},
    {"jm", ContestCode::JM, InstallJMModule, "VK3XYZ", "All Band/All Mode", "  2 m ", "SSB",
     {"  6 m ", "  2 m ", " 70 cm"}, " 70 cm", "VK3", "VK3ABC", "59012", "QF22QF", FieldDayStation},
};

TEST_P(ContestGridModel, SameAsTheFullComputation)
{
    Run();
}

INSTANTIATE_TEST_SUITE_P(FieldDays, ContestGridModel,
                         ::testing::Combine(::testing::ValuesIn(FieldDays), ::testing::Values(200L, 2000L, 20000L)),
                         gridmodelrun::CaseName);

}  // namespace
