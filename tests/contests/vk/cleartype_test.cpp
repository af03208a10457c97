// Keys typed through the X server after Clear: nothing of the cleared call
// comes back. A lone digit in the empty call field becomes "VK" and the digit
// only while the "P/p" box is ticked (the Remembrance Day set-up ticks it).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <wx/checkbox.h>
#include <wx/uiaction.h>

#include "contests/vk/rdframe.h"

namespace {

using ClearTyping = rdframe::RDFrameTest;

bool RunUntil(const std::function<bool()>& cond, int seconds = 10)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!cond() && std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    return cond();
}

}  // namespace

TEST_F(ClearTyping, KeysAfterClearStartAFreshCall)
{
    kvTextCtrl* call = frame->callEntry;
    ASSERT_TRUE(frame->ppCheck);
    EXPECT_TRUE(frame->ppCheck->GetValue());
    wxUIActionSimulator sim;
    struct Case {
        const char* before;
        bool pp;
        const char* typed;
        const char* want;
    };
    const Case cases[] = {
        {"ZL", true, "4", "VK4"},    // the prefix is the box's, not the old call's
        {"VK", false, "4", "4"},     // box cleared: the digit alone
        {"VK", false, "4ABC", "4ABC"},
        {"ZL", true, "W1", "W1"},    // only a lone digit is expanded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + c.typed);
        frame->ppCheck->SetValue(c.pp);
        call->SetFocus();
        ASSERT_TRUE(rdframe::PumpUntil([&] { return call->hasFocus != 0; }));
        sim.Text(c.before);
        ASSERT_TRUE(RunUntil([&] { return call->GetValue() == c.before; })) << call->GetValue();
        wxCommandEvent clear(wxEVT_BUTTON, TeskFrame::IdClear);
        frame->OnButtonClear(clear);
        rdframe::Pump();
        ASSERT_EQ(call->GetValue(), "");
        sim.Text(c.typed);
        RunUntil([&] { return call->GetValue().length() >= wxStrlen(c.want); }, 5);
        rdframe::Pump();
        EXPECT_EQ(call->GetValue(), c.want);
        frame->OnButtonClear(clear);
        rdframe::Pump();
    }
}
