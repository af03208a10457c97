#pragma once
// Tests' runner of the contact edit dialog: the dialog shown modally, as the
// program shows it, with a test's `inside` acting on it from within its modal
// loop; and the button presses the tests give it.
#include <functional>

#include <gtest/gtest.h>
#include <wx/timer.h>

#include "edit/editqso.h"
#include "store/globls.h"

namespace edittest {

// The edit dialog shown modally now (the newest), null when none.
inline EditDialog* ShownEditDialog()
{
    EditDialog* shown = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<EditDialog*>(w); d && d->IsShown() && d->IsModal())
            shown = d;
    return shown;
}

// Runs `open`, which shows an edit dialog modally, with `inside` acting on
// the dialog once it is up; the dialog is cancelled after `inside` unless
// `inside` ended it. A timer, not CallAfter: a dialog opened from inside a
// yield (a double click) runs its loop where pending calls wait.
inline void WithEditDialog(const std::function<void(EditDialog*)>& inside, const std::function<void()>& open)
{
    bool ran = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        EditDialog* d = ShownEditDialog();
        if (ran || !d)
            return;
        ran = true;
        poll.Stop();
        inside(d);
        if (d->IsModal())
            d->EndModal(RetCancel);
    });
    poll.Start(20);
    open();
    poll.Stop();
    EXPECT_TRUE(ran) << "no edit dialog came up";
}

// The edit dialog of log record recNo for the category, over parent, with
// `inside` acting on it; the dialog's result.
inline int RunEditDialog(wxWindow* parent, const wxString& recNo, const wxString& catg,
                         const std::function<void(EditDialog*)>& inside)
{
    int result = RetCancel;
    WithEditDialog(inside, [&] { result = ShowEditDialog(parent, recNo, catg); });
    return result;
}

// A press of the dialog's button id, as a click gives it.
inline void Press(EditDialog* d, int id)
{
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetEventObject(d->FindWindow(id));
    d->GetEventHandler()->ProcessEvent(ev);
}

}  // namespace edittest
