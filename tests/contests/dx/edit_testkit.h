#pragma once
// The DX tests' runner of the contact edit dialog: the dialog of a record
// shown modally for the contest, as the program shows it, with `inside`
// acting on it while it is open (then it is cancelled unless `inside` ended
// it); and the presses and typing the tests give it.
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "config/confg.h"
#include "contests/contest.h"
#include "edit/editqso.h"
#include "edit/scandups.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "support/editdialogrun.h"

namespace dxtest {

inline int RunEditDialog(ContestCode code, const char* recNo, const wxString& catg,
                         const std::function<void(EditDialog*)>& inside)
{
    ContestIndex = CurCnfgRec.contestIdx = IndexOf(code);
    return edittest::RunEditDialog(nullptr, recNo, catg, inside);
}

// A log fixture for the dialog: skipped without a display; the edit saves
// rescore through the installed pass.
template <class LogTest>
class EditDialogTest : public LogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        LogTest::SetUp();
        InstallScanDups();
    }
};

inline void PressEditSave(EditDialog* d)
{
    edittest::Press(d, EditDialog::IdSave);
}

}  // namespace dxtest
