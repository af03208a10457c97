#include <gtest/gtest.h>

#include <vector>

#include "app/kit/dialog.h"
#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/tesk.h"
#include "config/confg_dialog_rules.h"
#include "config/confg.h"
#include "config/confg_dialog.h"
#include "store/appstate.h"
#include "store/cdist.h"
#include "store/logdb.h"
#include "support/testutil.h"

// The top of the reset chain reaches every layer: a link left out would hand
// one layer's state (an open log, a hook, the live record, a module slot) to
// the next test or to a start-up that runs after it.
TEST(ProcessState, ResetReachesEveryLayer)
{
    testutil::TempDir dir;
    OpenLogDB(wxString(dir.path()), "test");
    ASSERT_NE(LogTable, nullptr);
    DbPath = wxString(dir.path());
    ContestIndex = IndexOf(ContestCode::RD);
    ManualDTime = 1;
    RigFreq = 7050;
    DbContext.accessMode = 1;
    RescoreLogHook = [](int, int) {};
    PutBackContactsHook = [](const std::vector<BackupOnlyContact>&) { return PutBackAnswer::ThrowAway; };
    SetHomeLoctrReader([] { return wxString("QF22"); });

    CurCnfgRec.contestIdx = IndexOf(ContestCode::RD);
    CnfgState = 1;
    RememberedShires = "BAL";
    OpenStatusEndpoint = [] {};
    DialogHelpHook = [](const wxString&) {};

    ContestModules[IndexOf(ContestCode::RD)].saveContact = [](TeskFrame*) {};
    RunCnfgDialog = nullptr;
    RunEditDialog = [](wxWindow*, const wxString&, const wxString&) { return 0; };
    RecallActive = 1;
    SerialNmb = 12;

    ResetProcessState();

    EXPECT_EQ(LogTable, nullptr);
    EXPECT_TRUE(DbContext.open.empty());
    EXPECT_TRUE(LogDbFolder.empty());
    EXPECT_TRUE(DbPath.empty());
    EXPECT_EQ(ContestIndex, 0);
    EXPECT_EQ(ManualDTime, 0);
    EXPECT_EQ(RigFreq, -1);
    EXPECT_EQ(DbContext.accessMode, 0);
    EXPECT_EQ(RescoreLogHook, nullptr);
    EXPECT_FALSE(PutBackContactsHook);
    EXPECT_EQ(HomeLoctr(), "");

    EXPECT_EQ(CurCnfgRec.contestIdx, 0);
    EXPECT_EQ(CnfgState, 0);
    EXPECT_TRUE(RememberedShires.empty());
    EXPECT_EQ(OpenStatusEndpoint, nullptr);
    EXPECT_EQ(DialogHelpHook, nullptr);

    EXPECT_EQ(ContestModules[IndexOf(ContestCode::RD)].saveContact, nullptr);
    EXPECT_EQ(RunCnfgDialog, &ShowCnfgDialog);
    EXPECT_EQ(RunEditDialog, nullptr);
    EXPECT_EQ(RecallActive, 0);
    EXPECT_EQ(SerialNmb, 1);
}
