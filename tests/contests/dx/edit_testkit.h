#pragma once
// The DX tests' runner of the contact edit dialog: the dialog of a record
// shown modally for the contest, as the program shows it, with `inside`
// acting on it while it is open (then it is cancelled unless `inside` ended
// it); and the presses and typing the tests give it.
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>
#include <wx/timer.h>

#include "config/confg.h"
#include "contests/contest.h"
#include "edit/editqso.h"
#include "edit/scandups.h"
#include "store/appstate.h"
#include "store/globls.h"

namespace dxtest {

inline int RunEditDialog(ContestCode code, const char* recNo, const wxString& catg,
                         const std::function<void(EditDialog*)>& inside)
{
    ContestIndex = CurCnfgRec.contestIdx = IndexOf(code);
    bool ran = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        EditDialog* d = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* e = dynamic_cast<EditDialog*>(w); e && e->IsShown())
                d = e;
        if (ran || !d || !d->IsModal())
            return;
        ran = true;
        poll.Stop();
        inside(d);
        if (d->IsModal())
            d->EndModal(RetCancel);
    });
    poll.Start(20);
    const int result = ShowEditDialog(nullptr, recNo, catg);
    poll.Stop();
    EXPECT_TRUE(ran);
    return result;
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
    wxCommandEvent ev(wxEVT_BUTTON, EditDialog::IdSave);
    ev.SetEventObject(d);
    d->GetEventHandler()->ProcessEvent(ev);
}

}  // namespace dxtest
