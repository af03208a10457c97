#include "app/keypresses_rules.h"

#include <algorithm>
#include <cstdint>

PressRead CountRepeats(const PressRead& before, int key, unsigned long time, bool repeat)
{
    if (before.key == key && before.time == time)
        return before;
    PressRead press;
    press.key = key;
    press.time = time;
    if (repeat)
        press.repeats = before.key == key ? before.repeats + 1 : 1;
    return press;
}

bool DisplayTimeWhileHandling(const OperatorInput& input, long long nowMs, unsigned long& time)
{
    if (input.kind == OperatorInput::Kind::None || input.time == 0)
        return false;
    const long long work = std::max(0LL, nowMs - input.readAtMs);
    time = static_cast<unsigned long>(static_cast<uint32_t>(input.time + static_cast<unsigned long>(work)));
    return true;
}
