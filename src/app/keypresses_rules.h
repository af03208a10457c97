#pragma once
// The operator's presses and clicks as the program reads them, as rules over
// plain values (no window): how often a press repeats a key held down, and
// the display's time while the program works on what the operator did.

// A key press as the program reads it.
struct PressRead {
    int key = 0;                // the key (the display's key number)
    unsigned long time = 0;     // when it was typed: the display's clock, ms, wrapping at 2^32
    // The presses of the key since it went down before this one: 0 for a new
    // press, 1 for the display's first repeat of the key held down, and on.
    int repeats = 0;
};

// The repeats told of a press: `repeat` says whether the display repeats a
// key held down (the kit's watch of held keys tells), `before` is the press
// read before it. The same press read again (the framework shows one press
// to the window and then to its control) is the press it was.
PressRead CountRepeats(const PressRead& before, int key, unsigned long time, bool repeat);

// What the operator did that the program is working on.
struct OperatorInput {
    enum class Kind { None, Key, Click };
    Kind kind = Kind::None;
    PressRead press;             // of a key: the press (its time, its repeats)
    unsigned long time = 0;     // when it was typed or clicked, on the display's clock
    long long readAtMs = 0;     // when the program read it, on the program's own clock
};

// The display's time at `nowMs` on the program's own clock, from `input`
// read before: its time and the program's time since it read it. Never
// later than the display's time then (the time the input waited before it
// was read is not counted); false without an input with a time.
bool DisplayTimeWhileHandling(const OperatorInput& input, long long nowMs, unsigned long& time);
