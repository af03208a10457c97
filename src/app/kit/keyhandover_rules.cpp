/*
 * Decides which window a typed key belongs to, working only on window ids, key values and display
 * times. Departures maps a window that left to the one now in front, QuestionKeys groups presses
 * into runs and judges a box's answer by the latest run, and ClosingHold tells by a key's time
 * whether it must wait. A key has to go through Pressed before Judge can take it into account.
 */
#include "app/kit/keyhandover_rules.h"

#include <algorithm>
#include <cstdint>

bool HandKeyboardToFront(const LeavingScene& scene)
{
    return scene.keyboard == KeyboardOn::LeavingWindow && !scene.otherApplicationActive && scene.frontShown;
}

void Departures::Left(const std::vector<unsigned long>& ids, unsigned long front)
{
    if (ids.empty() || !front)
        return;
    // The window in front has not left (or has come back): an older
    // departure of it is forgotten, so that a chain of fronts has no loop.
    Back(front);
    left_.push_back(Left_{ids, front});
    if (left_.size() > Kept)
        left_.erase(left_.begin(), left_.begin() + std::ptrdiff_t(left_.size() - Kept));
}

void Departures::Back(unsigned long id)
{
    // One matching id drops the whole record, including the other ids that left with it.
    left_.erase(std::remove_if(left_.begin(), left_.end(),
                               [id](const Left_& l) { return std::find(l.ids.begin(), l.ids.end(), id) != l.ids.end(); }),
                left_.end());
}

const Departures::Left_* Departures::Find(unsigned long id) const
{
    // Newest first, so a later departure of the same id wins.
    for (auto it = left_.rbegin(); it != left_.rend(); ++it)
        if (std::find(it->ids.begin(), it->ids.end(), id) != it->ids.end())
            return &*it;
    return nullptr;
}

unsigned long Departures::FrontFor(unsigned long id) const
{
    const Left_* l = Find(id);
    if (!l)
        return 0;
    unsigned long front = l->front;
    // No loop (see Left); the bound only guards it.
    for (size_t step = 0; step < left_.size(); ++step) {
        // Follows the chain: if 5 left for 7 and 7 later left for 9, FrontFor(5) gives 9.
        const Left_* next = Find(front);
        if (!next || next == l)
            break;
        l = next;
        front = l->front;
    }
    return front;
}

namespace {

// `b` - `a` on the display's clock, which wraps at 2^32 milliseconds.
long Since(unsigned long a, unsigned long b)
{
    // The signed 32-bit difference survives the wrap: from 0xfffffff0 to 0x10 is 32, and the
    // reverse is -32.
    return long(int32_t(uint32_t(b) - uint32_t(a)));
}

}  // namespace

bool TypesText(unsigned long character, bool ctrlOrAltHeld)
{
    return !ctrlOrAltHeld && character > 0x20 && character != 0x7f && !(character >= 0x80 && character < 0xa0) &&
           character != 0xa0;
}

bool IsModifierKey(unsigned long keyval)
{
    return (keyval >= 0xffe1 && keyval <= 0xffee) ||   // Shift_L .. Hyper_R
           (keyval >= 0xfe01 && keyval <= 0xfe0f) ||   // ISO_Lock .. ISO_Level5_Lock
           keyval == 0xff7e || keyval == 0xff7f;       // Mode_switch, Num_Lock
}

void QuestionKeys::Pressed(unsigned long time, bool typesText, bool modifier)
{
    const long gap = Since(last_, time);
    if (!any_ || gap < 0 || gap >= long(RunGapMs)) {
        runStart_ = time;
        runTypes_ = runTold_ = false;
    }
    // A modifier leaves the run undecided, so Shift followed by a letter still counts as typing
    // text.
    if (!runTold_ && !modifier) {
        runTypes_ = typesText;
        runTold_ = true;
    }
    last_ = time;
    any_ = true;
}

bool QuestionKeys::CouldBeRead(unsigned long shownAt, unsigned long pressedAt)
{
    return Since(shownAt, pressedAt) > long(ReadMs);
}

QuestionKey QuestionKeys::Judge(bool hasKeyboard, unsigned long keyboardAt) const
{
    if (!hasKeyboard || !any_)
        return QuestionKey::TypedAhead;
    // A run begun before the box had the keyboard stays typed ahead, even if its latest key came
    // afterwards.
    if (Since(keyboardAt, runStart_) < 0 || runTypes_)
        return QuestionKey::TypedAhead;
    return CouldBeRead(keyboardAt, runStart_) ? QuestionKey::Answers : QuestionKey::TooEarly;
}

void ClosingHold::Begin()
{
    ++depth_;
    afterEnd_ = false;
}

void ClosingHold::End(unsigned long at, bool dialogStays)
{
    if (depth_ == 0 || --depth_ > 0)
        return;
    afterEnd_ = dialogStays;
    endAt_ = at;
}

bool ClosingHold::Holds(unsigned long time)
{
    if (Active())
        return true;
    // Keys stamped up to the end time are still held; the first later one clears the flag for
    // good.
    if (afterEnd_ && Since(endAt_, time) <= 0)
        return true;
    afterEnd_ = false;
    return false;
}
