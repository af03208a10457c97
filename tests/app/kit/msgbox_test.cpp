// The program's message box: icon, buttons, default and escape answers by
// style.
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>

#include "app/kit/msgbox.h"
#include "app/kit/windowsvc.h"
#include "store/reftable.h"

// Regression: GTK 3's own message box showed no error or warning icon. The
// program's box shows the style's icon and buttons, the default button holds
// the keyboard (Enter answers with it), Esc gives the safe answer.
TEST(MessageBox, IconButtonsDefaultAndEscapeByStyle)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    struct Case {
        long style;
        const char* icon;   // the art id shown, or none
        std::vector<int> buttons;
        int defaultId, escapeId;
    } cases[] = {
        {wxOK | wxICON_ERROR, wxART_ERROR, {wxID_OK}, wxID_OK, wxID_OK},
        {wxOK | wxICON_WARNING, wxART_WARNING, {wxID_OK}, wxID_OK, wxID_OK},
        {wxOK | wxICON_INFORMATION, wxART_INFORMATION, {wxID_OK}, wxID_OK, wxID_OK},
        {wxOK, wxART_INFORMATION, {wxID_OK}, wxID_OK, wxID_OK},
        {wxOK | wxICON_NONE, nullptr, {wxID_OK}, wxID_OK, wxID_OK},
        {wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, wxART_QUESTION, {wxID_YES, wxID_NO}, wxID_NO, wxID_NO},
        {wxYES_NO | wxICON_QUESTION, wxART_QUESTION, {wxID_YES, wxID_NO}, wxID_YES, wxID_NO},
        {wxYES_NO | wxCANCEL | wxICON_QUESTION, wxART_QUESTION, {wxID_YES, wxID_NO, wxID_CANCEL},
         wxID_YES, wxID_CANCEL},
        {wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING, wxART_WARNING, {wxID_OK, wxID_CANCEL},
         wxID_CANCEL, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        wxDialog* box = NewMessageBox(nullptr, "Cannot start -- No Configuration File!!",
                                      "Diduriv Ide Dode Start Error!", c.style);
        EXPECT_EQ(box->GetTitle(), "Diduriv Ide Dode Start Error!");
        wxStaticBitmap* icon = nullptr;
        std::vector<int> buttons;
        for (wxWindow* w : box->GetChildren()) {
            if (auto* b = dynamic_cast<wxStaticBitmap*>(w))
                icon = b;
            if (dynamic_cast<wxButton*>(w))
                buttons.push_back(w->GetId());
        }
        if (c.icon) {
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->GetName(), wxString(c.icon));
            EXPECT_TRUE(icon->GetBitmap().IsOk());
            EXPECT_GE(icon->GetBitmap().GetWidth(), 16);
        } else {
            EXPECT_EQ(icon, nullptr);
        }
        EXPECT_EQ(buttons, c.buttons);
        ASSERT_NE(box->GetDefaultItem(), nullptr);
        EXPECT_EQ(box->GetDefaultItem()->GetId(), c.defaultId);
        EXPECT_EQ(box->GetEscapeId(), c.escapeId);
        // Enter answers with the default button.
        box->CallAfter([box] {
            wxCommandEvent press(wxEVT_BUTTON, box->GetDefaultItem()->GetId());
            press.SetEventObject(box->GetDefaultItem());
            box->GetDefaultItem()->GetEventHandler()->ProcessEvent(press);
        });
        EXPECT_EQ(box->ShowModal(), c.defaultId);
        box->Destroy();
    }
}

// Once the window services are installed, a message without a sink is shown
// in the program's box and the button pressed is the answer.
TEST(MessageBox, WindowServicesShowMessagesInTheBox)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    InstallWindowServices();
    const MessageSink sink = SetMessageSink(nullptr);
    wxString shownTitle;
    wxTheApp->CallAfter([&shownTitle] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* box = wxDynamicCast(w, wxDialog); box && box->IsModal()) {
                shownTitle = box->GetTitle();
                box->EndModal(wxID_NO);
            }
    });
    const int answer = ShowMessage("Overwrite?", "Question", wxYES_NO | wxICON_QUESTION);
    SetMessageSink(sink);
    SetMessagePresenter(nullptr);
    SetBellPresenter(nullptr);
    reftable::SetBusyNoticeHooks(nullptr, nullptr);
    EXPECT_EQ(shownTitle, "Question");
    EXPECT_EQ(answer, wxNO);
}
