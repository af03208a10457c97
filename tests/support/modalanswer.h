#pragma once
// Answers the next modal dialog the code under test shows: once the event
// loop runs (a CallAfter), waits for a shown modal dialog, lets `act` press
// its button, and ends it with `leftOpenId` when `act` left it open. `acted`
// says whether a dialog was found and acted on. The caller keeps `act` and
// `acted` alive until the code under test has returned.
#include <chrono>
#include <functional>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include "app/kit/keyhandover_rules.h"

namespace testutil {

inline void AnswerNextModal(std::function<void()> pump, std::function<void(wxDialog*)> act, int leftOpenId,
                            bool& acted)
{
    wxTheApp->CallAfter([pump, act, leftOpenId, &acted] {
        wxDialog* box = nullptr;
        for (int i = 0; i < 200 && !box; ++i) {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = wxDynamicCast(w, wxDialog); d && d->IsModal() && d->IsShownOnScreen())
                    box = d;
            if (!box)
                pump();
        }
        if (!box)
            return;
        pump();
        act(box);
        acted = true;
        for (int i = 0; i < 40 && box->IsModal(); ++i)
            pump();
        if (box->IsModal())
            box->EndModal(leftOpenId);
    });
}

// Lets the question box `box` be read as an operator reads it before a key
// answers it: the program takes no key typed sooner after the box got the
// keyboard as an answer. Pumps until the box has the keyboard (for at
// most a few seconds), then for the read time and a margin for the test's
// own looks.
inline void LetQuestionBeRead(wxDialog* box, const std::function<void()>& pump)
{
    using Clock = std::chrono::steady_clock;
    for (const auto giveUp = Clock::now() + std::chrono::seconds(5);
         !(wxWindow::FindFocus() && wxGetTopLevelParent(wxWindow::FindFocus()) == box) && Clock::now() < giveUp;)
        pump();
    for (const auto read = Clock::now() + std::chrono::milliseconds(QuestionKeys::ReadMs + 200); Clock::now() < read;)
        pump();
}

}  // namespace testutil
