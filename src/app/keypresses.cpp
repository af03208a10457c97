// The framework's events watched before any window sees them: a key's press
// reaches the frame (its key hook) and then the control that has the
// keyboard, its release only that control, in whichever window of the
// program has the keyboard.
#include "app/keypresses.h"

#include "app/kit/heldkeys.h"

#include <chrono>

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>

namespace {

long long ProgramClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class InputWatch : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) {
            const auto& key = static_cast<wxKeyEvent&>(event);
            // The key's number on the display: a key pressed with Shift and
            // let go without it is one key.
            lastPress_ = CountRepeats(lastPress_, static_cast<int>(key.GetRawKeyFlags()), key.GetTimestamp(),
                                      KeyPressIsRepeat(key));
            Read(OperatorInput{OperatorInput::Kind::Key, lastPress_, lastPress_.time, ProgramClockMs()});
        } else if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_UP || type == wxEVT_LEFT_DCLICK ||
                   type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_UP || type == wxEVT_RIGHT_DOWN ||
                   type == wxEVT_RIGHT_UP) {
            Read(OperatorInput{OperatorInput::Kind::Click, PressRead(),
                               static_cast<unsigned long>(event.GetTimestamp()), ProgramClockMs()});
        } else if (type == wxEVT_IDLE) {
            // The program waits for input again: what it read has been done
            // (not within work that lets events through on its way).
            const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
            if (!loop || !loop->IsYielding())
                now_ = OperatorInput();
        }
        return Event_Skip;
    }
    const OperatorInput& Now() const { return now_; }
    const OperatorInput& Last() const { return last_; }

private:
    void Read(const OperatorInput& input)
    {
        now_ = input;
        // A time of the display's clock the program has seen: an event the
        // program made up has none.
        if (input.time != 0)
            last_ = input;
    }
    // The last key press read, to count the repeats of a key held down.
    PressRead lastPress_;
    // What the program works on now, and the last input read with a time.
    OperatorInput now_, last_;
};

// Made once and never destroyed: the framework keeps it in its list of
// filters to the end of the process.
InputWatch& Watch()
{
    static InputWatch* watch = new InputWatch;
    return *watch;
}

}  // namespace

void WatchOperatorInput()
{
    static bool watching = false;
    if (watching)
        return;
    wxEvtHandler::AddFilter(&Watch());
    watching = true;
}

OperatorInput InputBeingHandled()
{
    return Watch().Now();
}

bool DisplayTimeNow(unsigned long& time)
{
    return DisplayTimeWhileHandling(Watch().Last(), ProgramClockMs(), time);
}
