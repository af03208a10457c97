// A power cut at any instant of an edit's save (the record rewritten in the
// log, then over its copy in the mirror): the next open finds every other
// contact as it was, and the edited one as it was before the edit or, once
// the save returned, as edited.
#include "../store/powercut_testkit.h"

#include "edit/editqso_rules.h"

using namespace logdbtest;

TEST(EditPowerCut, EveryStateOfAnEditSaveOpensWithTheContact)
{
    ResetStoreState();
    testutil::TempDir dir;
    testutil::ErrorCapture errors;
    MessageCapture messages;
    MakeLogIn(dir.path(), 12, 1001, true, "EDT");
    PowerCutScenario cut(dir.path());
    const editqso::Outcome o = editqso::RewriteContact(dir.path(), 5, -1,
                                                       [](ContactRecord& r) {
                                                           r.callSign = "VK9EDIT";
                                                           r.baseSign = "VK9EDIT";
                                                           r.Name = "corrected by the operator";
                                                       },
                                                       "EditDialog::OnButtonSave");
    ASSERT_EQ(o, editqso::Outcome::Done);
    cut.Acknowledge();
    ExpectNoLoss("edit save", cut.Run(2500), cut.changes());
    ResetStoreState();
}
