// The program's message box: icon, buttons, default and escape answers by
// style.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/popupwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/kit/keyhandover_rules.h"
#include "app/kit/msgbox.h"
#include "app/kit/windowsvc.h"
#include "store/msgsink.h"
#include "store/reftable.h"
#include "support/testutil.h"
#include "support/xdisplay.h"

#include <gtk/gtk.h>
#include <gdk/gdkx.h>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
}

}  // namespace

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

// Regression: a store notice shown at start-up had no parent, so the main
// window shown after it covered it; it was one line 1,239 pixels wide; a
// question centred on a main window the window manager had not placed yet
// stayed at the screen's corner. A message without a window of its own now
// stands over the program's main window, centred on it and on its screen,
// its text in lines of a readable length, and it moves with that window.
TEST(MessageBox, StandsOverTheMainWindowWrappedAndMovesWithIt)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(60, 40), wxSize(700, 500));
    frame->Show();
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(frame);
    Pump();
    const wxString text =
        "The index of the contest log did not fit the log as it stands: another program may have changed the "
        "log, or the log was copied without its index. Index: /home/operator/contests/a-folder-with-a-long-"
        "name/another-folder-with-a-long-name/Dazizi.MDX Found: index tag CALLT does not match the table at "
        "entry 5 (record 5).";
    wxDialog* box = NewMessageBox(nullptr, text, "Tesk Contest Log", wxOK | wxICON_WARNING);
    EXPECT_EQ(box->GetParent(), frame);
    wxStaticText* label = nullptr;
    for (wxWindow* w : box->GetChildren())
        if (auto* t = dynamic_cast<wxStaticText*>(w))
            label = t;
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->GetLabel().Freq('\n'), 2) << label->GetLabel();
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect r = box->GetRect();
    EXPECT_LE(r.width, std::min(area.width, 80 * label->GetCharWidth()));
    EXPECT_TRUE(area.Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    const wxRect f = frame->GetRect();
    EXPECT_NEAR(r.x + r.width / 2, f.x + f.width / 2, 1);
    EXPECT_NEAR(r.y + r.height / 2, f.y + f.height / 2, 1);

    // Shown, it follows the main window the window manager moves.
    box->CallAfter([box, frame] {
        const wxPoint before = box->GetPosition();
        frame->Move(frame->GetPosition() + wxPoint(40, 30));
        testutil::waitFor(5000, [&] {
            Pump();
            return box->GetPosition() == before + wxPoint(40, 30);
        });
        box->EndModal(wxID_OK);
    });
    const wxPoint shownAt = r.GetPosition();
    box->ShowModal();
    EXPECT_EQ(box->GetPosition(), shownAt + wxPoint(40, 30));
    box->Destroy();
    wxTheApp->SetTopWindow(previousTop);
    frame->Destroy();
    Pump();
}

// Regression: the index of a large log was built with nothing on the screen.
// The busy notice of the store's long passes stands centred over the main
// window and leaves the keyboard where it was (keys typed meanwhile wait for
// the field that has it); gone, it leaves nothing behind.
TEST(BusyNotice, StandsOverTheMainWindowAndLeavesTheKeyboardWhereItWas)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(80, 60), wxSize(700, 500));
    auto* field = new wxTextCtrl(frame, wxID_ANY);
    frame->Show();
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(frame);
    field->SetFocus();
    testutil::waitFor(3000, [&] {
        Pump();
        return wxWindow::FindFocus() == field;
    });
    ASSERT_EQ(wxWindow::FindFocus(), field);
    InstallBusyNotice();
    wxPopupWindow* shown = nullptr;
    {
        const reftable::BusyNotice busy("Indexing the contest log, please wait...");
        for (wxWindow* w : frame->GetChildren())
            if (auto* p = wxDynamicCast(w, wxPopupWindow); p && p->IsShown())
                shown = p;
        ASSERT_NE(shown, nullptr) << "no notice is shown";
        const wxRect r = shown->GetScreenRect(), f = frame->GetScreenRect();
        EXPECT_NEAR(r.x + r.width / 2, f.x + f.width / 2, 1);
        EXPECT_NEAR(r.y + r.height / 2, f.y + f.height / 2, 1);
        EXPECT_EQ(wxWindow::FindFocus(), field);
    }
    Pump();
    for (wxWindow* w : frame->GetChildren())
        EXPECT_EQ(wxDynamicCast(w, wxPopupWindow), nullptr) << "the notice stayed";
    EXPECT_EQ(wxWindow::FindFocus(), field);
    reftable::SetBusyNoticeHooks(nullptr, nullptr);
    wxTheApp->SetTopWindow(previousTop);
    frame->Destroy();
    Pump();
}

// Regression: a message shown while a busy notice stood (the box of an
// edit's save whose backup log could not be put on the disk, under "Please
// wait, recalculating score...") had the notice over the middle of its text,
// and the operator could not read what was stored and what was not. While
// the box waits for its answer the notice is off the screen; it comes back
// after the answer for the work still to do.
TEST(BusyNotice, StandsAsideWhileAMessageWaitsForItsAnswer)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(80, 60), wxSize(700, 500));
    frame->Show();
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(frame);
    Pump();
    InstallWindowServices();
    const MessageSink sink = SetMessageSink(nullptr);
    {
        const reftable::BusyNotice busy("Please wait, recalculating score...");
        wxPopupWindow* notice = nullptr;
        for (wxWindow* w : frame->GetChildren())
            if (auto* p = wxDynamicCast(w, wxPopupWindow); p && p->IsShown())
                notice = p;
        ASSERT_NE(notice, nullptr) << "no notice is shown";
        bool boxShown = false, noticeOverBox = true;
        wxTheApp->CallAfter([&] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* box = wxDynamicCast(w, wxDialog); box && box->IsModal()) {
                    boxShown = true;
                    noticeOverBox = notice->IsShown();
                    box->EndModal(wxID_OK);
                }
        });
        ShowMessage("The edited contact is saved in the contest log", "Tesk Error!!", wxOK | wxICON_ERROR);
        EXPECT_TRUE(boxShown);
        EXPECT_FALSE(noticeOverBox) << "the notice stood over the box";
        EXPECT_TRUE(notice->IsShown()) << "the notice did not come back after the answer";
    }
    Pump();
    SetMessageSink(sink);
    SetMessagePresenter(nullptr);
    SetBellPresenter(nullptr);
    reftable::SetBusyNoticeHooks(nullptr, nullptr);
    wxTheApp->SetTopWindow(previousTop);
    frame->Destroy();
    Pump();
}

// Regression: a short message under a long caption came in a box narrower
// than its caption, and the window manager cut the caption ("Tesk Cont...
// nfig Error!"). The box is wide enough for the whole caption in a title's
// bold text, beside the title bar's buttons.
TEST(MessageBox, IsWideEnoughForItsCaption)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    for (const char* caption : {"Tesk Contest Log Config Error!", "Diduriv Ide Dode Start Error!"}) {
        SCOPED_TRACE(caption);
        wxDialog* box = NewMessageBox(nullptr, "No TX power specified!", caption, wxOK | wxICON_ERROR);
        const wxFont bold = box->GetFont().Bold();
        int textWidth = 0, textHeight = 0;
        box->GetTextExtent(caption, &textWidth, &textHeight, nullptr, nullptr, &bold);
        // Three title-bar buttons of at least the text's height each.
        EXPECT_GE(box->GetSize().x, textWidth + 3 * textHeight + 40);
        box->Destroy();
    }
}

namespace {

wxDialog* ModalTitled(const wxString& title)
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = wxDynamicCast(w, wxDialog); d && d->IsModal() && d->GetTitle() == title)
            return d;
    return nullptr;
}

bool HasKeyboard(const wxWindow* top)
{
    const wxWindow* focus = wxWindow::FindFocus();
    return top && focus && wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == top;
}

// The display window of a top-level window (0 without one).
unsigned long XidOf(wxWindow* top)
{
    GdkWindow* window = top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    return window && GDK_IS_X11_WINDOW(window) ? gdk_x11_window_get_xid(window) : 0;
}

// Whether the top-level window `top` has the keyboard, the display's as well
// as its own; when it is shown without it, the display's keyboard is given
// to it (there is no window manager to do so).
bool KeyboardGoesTo(wxTopLevelWindow* top)
{
    if (!top || !top->IsShownOnScreen())
        return false;
    const std::string xid = std::to_string(XidOf(top));
    if (HasKeyboard(top) && testutil::output("xdotool getwindowfocus 2>/dev/null") == xid)
        return true;
    testutil::run("xdotool windowfocus " + xid);
    return false;
}

// A window with a text field that has the keyboard: the window a question
// stands over.
wxTextCtrl* FieldWithTheKeyboard()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Under the question", wxPoint(100, 100), wxSize(400, 200));
    auto* field = new wxTextCtrl(frame, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(300, 30));
    frame->Show();
    field->SetFocus();
    for (int i = 0; i < 100 && !KeyboardGoesTo(frame); ++i)
        Pump();
    return field;
}

}  // namespace

// Fault guarded against: the keys a question kept (typed on for the field
// under it) were delivered after the answer into the next box the answer's
// work brought up (a failure told in a box inside a dialog): their Enter
// answered it unread and their characters were lost. They wait until that
// box has gone, which takes only the keys typed for it, and then reach the
// field.
TEST(QuestionKeys, KeptKeysWaitWhileABoxTheAnswerBroughtUpIsRead)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    if (!testutil::haveProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
    wxTextCtrl* field = FieldWithTheKeyboard();
    auto* frame = static_cast<wxFrame*>(field->GetParent());

    // Each step once the one before has been seen: the answer once the
    // question has had the keyboard for the read time, and the message's own
    // answer after it has had the keyboard as long.
    enum class Step { WaitQuestion, Answer, WaitMessage, AnswerMessage, Done } step = Step::WaitQuestion;
    using Clock = std::chrono::steady_clock;
    const auto readTime = std::chrono::milliseconds(QuestionKeys::ReadMs + 200);
    Clock::time_point since;
    wxString fieldWhileMessage;
    bool messageAnsweredByUs = false;
    wxTimer ticker;
    ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        switch (step) {
        case Step::WaitQuestion:
            if (KeyboardGoesTo(ModalTitled("Question"))) {
                since = Clock::now();
                step = Step::Answer;
            }
            break;
        case Step::Answer:
            if (Clock::now() - since > readTime) {
                testutil::run("xdotool key Return");
                step = Step::WaitMessage;
            }
            break;
        case Step::WaitMessage:
            if (KeyboardGoesTo(ModalTitled("Message"))) {
                since = Clock::now();
                step = Step::AnswerMessage;
            }
            break;
        case Step::AnswerMessage:
            if (Clock::now() - since > readTime) {
                fieldWhileMessage = field->GetValue();
                messageAnsweredByUs = ModalTitled("Message") != nullptr;
                testutil::run("xdotool key Return");
                step = Step::Done;
            }
            break;
        case Step::Done:
            break;
        }
    });
    ticker.Start(20);
    // Keys typed on for the field, still unread when the question comes up
    // (the Enter that raised it was being handled).
    testutil::run("xdotool type --delay 12 --args 1 ab key --delay 12 Return");
    EXPECT_EQ(PresentMessageBox(ShownMessage{"Save it anyway?", "Question", wxYES_NO | wxICON_QUESTION}, frame),
              wxYES);
    // The answer's work fails and says so in a box.
    EXPECT_EQ(PresentMessageBox(ShownMessage{"It could not be saved.", "Message", wxOK | wxICON_ERROR}, frame),
              wxOK);
    ticker.Stop();
    EXPECT_TRUE(messageAnsweredByUs) << "the kept keys answered the message";
    EXPECT_EQ(fieldWhileMessage, "") << "the kept keys went on while the message waited";
    for (int i = 0; i < 200 && field->GetValue() != "ab"; ++i)
        Pump();
    EXPECT_EQ(field->GetValue(), "ab") << "the kept keys did not reach the field";
    frame->Destroy();
    Pump();
}

namespace {

int bells = 0;
void CountBell()
{
    ++bells;
}

}  // namespace

// Regression: a key the operator pressed at a question box a moment after it
// came up (within the read time, before it could be read) was kept and typed
// into the window under the box after the answer: a hurried Return moved the
// next contact into the wrong field. A key that would answer the box (Esc
// says No here) pressed so soon answers nothing: the bell rings, the box
// stands and is answered by the Return typed after the read time, and the
// key is never typed under it. A letter pressed as soon is typing: it answers
// nothing either, rings no bell, and reaches the field after the answer.
TEST(QuestionKeys, AKeyPressedAtTheBoxTooSoonAnswersNothing)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    if (!testutil::haveProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
    struct Case {
        const char* key;
        int bells;             // rung for it
        const char* field;     // what the field holds once "z" is typed after the answer
    } cases[] = {
        {"Escape", 1, "z"},
        {"x", 0, "xz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        wxTextCtrl* field = FieldWithTheKeyboard();
        auto* frame = static_cast<wxFrame*>(field->GetParent());

        enum class Step { WaitQuestion, Answer, Done } step = Step::WaitQuestion;
        using Clock = std::chrono::steady_clock;
        const auto readTime = std::chrono::milliseconds(QuestionKeys::ReadMs + 200);
        Clock::time_point since;
        bool standing = false;
        wxTimer ticker;
        ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            switch (step) {
            case Step::WaitQuestion:
                // At once as the box has the keyboard.
                if (KeyboardGoesTo(ModalTitled("Question"))) {
                    testutil::run(std::string("xdotool key ") + c.key);
                    since = Clock::now();
                    step = Step::Answer;
                }
                break;
            case Step::Answer:
                if (Clock::now() - since > readTime) {
                    standing = ModalTitled("Question") != nullptr;
                    testutil::run("xdotool key Return");
                    step = Step::Done;
                }
                break;
            case Step::Done:
                break;
            }
        });
        ticker.Start(20);
        bells = 0;
        const BellPresenter bell = SetBellPresenter(CountBell);
        // The key pressed at the box begins a run of its own: no key typed
        // before (an earlier test's answer) is within a run's gap of it.
        wxMilliSleep(QuestionKeys::RunGapMs + 50);
        EXPECT_EQ(
            PresentMessageBox(ShownMessage{"Save it anyway?", "Question", wxYES_NO | wxICON_QUESTION}, frame),
            wxYES)
            << "the key pressed too soon answered the box";
        ticker.Stop();
        SetBellPresenter(bell);
        EXPECT_TRUE(standing) << "the box did not stand until the read time was over";
        EXPECT_EQ(bells, c.bells);
        // A key typed after the answer; anything kept comes before it.
        for (int i = 0; i < 100 && !KeyboardGoesTo(frame); ++i)
            Pump();
        testutil::run("xdotool key z");
        for (int i = 0; i < 200 && !field->GetValue().EndsWith("z"); ++i)
            Pump();
        EXPECT_EQ(field->GetValue(), c.field);
        frame->Destroy();
        Pump();
    }
}

// Regression: a key held down answered a question with its repeats: Esc
// pressed just before the box came (for the window under it) went on being
// repeated by the display, and the first repeat once the box could be read
// answered it No. The repeats of a held key answer nothing; a new key does.
TEST(QuestionKeys, AKeyHeldDownAnswersNoBox)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    if (!testutil::haveProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
    InstallWindowServices();
    wxTextCtrl* field = FieldWithTheKeyboard();
    auto* frame = static_cast<wxFrame*>(field->GetParent());

    enum class Step { WaitQuestion, Hold, Answer, Done } step = Step::WaitQuestion;
    using Clock = std::chrono::steady_clock;
    const auto readTime = std::chrono::milliseconds(QuestionKeys::ReadMs + 200);
    // Held on past the display's repeat delay (0.66 s by default) and the
    // box's read time.
    const auto holdTime = std::chrono::milliseconds(1500);
    Clock::time_point since;
    wxTimer ticker;
    ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        switch (step) {
        case Step::WaitQuestion:
            if (KeyboardGoesTo(ModalTitled("Question"))) {
                since = Clock::now();
                step = Step::Hold;
            }
            break;
        case Step::Hold:
            if (Clock::now() - since > holdTime) {
                testutil::run("xdotool keyup Escape");
                since = Clock::now();
                step = Step::Answer;
            }
            break;
        case Step::Answer:
            if (Clock::now() - since > readTime) {
                testutil::run("xdotool key Return");
                step = Step::Done;
            }
            break;
        case Step::Done:
            break;
        }
    });
    ticker.Start(20);
    wxMilliSleep(QuestionKeys::RunGapMs + 50);
    // Esc pressed for the field, and held down while the box comes.
    testutil::run("xdotool keydown Escape");
    EXPECT_EQ(PresentMessageBox(ShownMessage{"Save it anyway?", "Question", wxYES_NO | wxICON_QUESTION}, frame),
              wxYES)
        << "the held Esc answered the question";
    ticker.Stop();
    if (step != Step::Done)
        testutil::run("xdotool keyup Escape");
    frame->Destroy();
    Pump();
}
