#pragma once
// Which key presses are repeats of a key held down.
//
// A key held down is pressed once by the operator; the display then repeats
// its press while it stays down (after a delay, some 25 times a second), with
// no release between the repeats. The display marks each repeat as one where
// it can tell (its input extension); where it cannot (its core events), a
// press of a key already down with no release since, or a press at the very
// time of a release of the same key (a display that sends a release before
// each repeat), is a repeat.
#include <cstddef>
#include <deque>
#include <vector>

enum class DisplaySays {
    NewPress,   // the display marks the press as a new one
    Repeat,     // the display marks it as a repeat of a key held down
    Nothing,    // the display tells neither (a core key event)
};

class HeldKeys {
public:
    // Presses remembered, the latest ones: far more than the keys the
    // program holds unread at any time (typed ahead at a box).
    static constexpr size_t Remembered = 1024;

    // The key `code` pressed at the display's time `time` (milliseconds), in
    // the order the display sends the presses and releases.
    void Pressed(unsigned code, unsigned long time, DisplaySays says);
    void Released(unsigned code, unsigned long time);

    // Whether the press of `code` at `time`, one of those seen, repeats a key
    // held down. False for a press not seen (or no longer remembered).
    bool IsRepeat(unsigned code, unsigned long time) const;

private:
    struct Press {
        unsigned code;
        unsigned long time;
        bool repeat;
    };
    std::deque<Press> presses_;
    std::vector<unsigned> down_;
    bool released_ = false;
    unsigned releasedCode_ = 0;
    unsigned long releasedAt_ = 0;
};
