#include "app/keypresses_rules.h"

#include <algorithm>
#include <cstdint>

KeyPress HeldKeys::Pressed(int key, unsigned long time)
{
    if (any_ && last_.key == key && last_.time == time)
        return last_;
    const auto it = std::find_if(down_.begin(), down_.end(), [key](const Down& d) { return d.key == key; });
    KeyPress press;
    press.key = key;
    press.time = time;
    if (it == down_.end()) {
        down_.push_back(Down{key, 0});
    } else {
        press.repeats = ++it->repeats;
    }
    last_ = press;
    any_ = true;
    return press;
}

void HeldKeys::Released(int key)
{
    down_.erase(std::remove_if(down_.begin(), down_.end(), [key](const Down& d) { return d.key == key; }),
                down_.end());
}

void HeldKeys::Forget()
{
    down_.clear();
}

bool DisplayTimeWhileHandling(const OperatorInput& input, long long nowMs, unsigned long& time)
{
    if (input.kind == OperatorInput::Kind::None || input.time == 0)
        return false;
    const long long work = std::max(0LL, nowMs - input.readAtMs);
    time = static_cast<unsigned long>(static_cast<uint32_t>(input.time + static_cast<unsigned long>(work)));
    return true;
}
