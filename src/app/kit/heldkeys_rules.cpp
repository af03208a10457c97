/*
 * Judges each press as new or repeated when it arrives, from the keys then down and the latest
 * release, and stores the verdict for later lookup.
 */
#include "app/kit/heldkeys_rules.h"

#include <algorithm>
#include <cstdint>

namespace {

// The display's times wrap at 2^32 milliseconds; the toolkit keeps 32 bits.
bool SameTime(unsigned long a, unsigned long b)
{
    // On a 64-bit long, 4294967301 and 5 count as equal.
    return uint32_t(a) == uint32_t(b);
}

}  // namespace

void HeldKeys::Pressed(unsigned code, unsigned long time, DisplaySays says)
{
    const auto down = std::find(down_.begin(), down_.end(), code);
    bool repeat;
    if (says == DisplaySays::Nothing)
        repeat = down != down_.end() || (released_ && releasedCode_ == code && SameTime(releasedAt_, time));
    else
        repeat = says == DisplaySays::Repeat;
    if (down == down_.end())
        down_.push_back(code);
    // Any press ends the release's effect, so only a press directly following it can match its
    // time.
    released_ = false;
    presses_.push_back(Press{code, time, repeat});
    if (presses_.size() > Remembered)
        presses_.pop_front();
}

void HeldKeys::Released(unsigned code, unsigned long time)
{
    down_.erase(std::remove(down_.begin(), down_.end(), code), down_.end());
    released_ = true;
    releasedCode_ = code;
    releasedAt_ = time;
}

bool HeldKeys::IsRepeat(unsigned code, unsigned long time) const
{
    // Latest first: of presses sharing code and time, the last one's verdict counts.
    for (auto it = presses_.rbegin(); it != presses_.rend(); ++it)
        if (it->code == code && SameTime(it->time, time))
            return it->repeat;
    return false;
}
