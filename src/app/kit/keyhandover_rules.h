#pragma once
// Where the keyboard goes when a window of the program leaves the screen, as
// rules over plain values (no window, no display): whether the display's
// keyboard is handed to the window in front, and which window a key that was
// sent to a window that left belongs to now.
#include <cstddef>
#include <vector>

// Where the display's keyboard is when a window of the program (an answered
// box, a dialog that ends) is about to leave the screen.
enum class KeyboardOn {
    LeavingWindow,        // the window that leaves
    OtherProgramWindow,   // another window of the program
    NoProgramWindow,      // another application's window, or none
};

struct LeavingScene {
    KeyboardOn keyboard = KeyboardOn::NoProgramWindow;
    // The window manager names a window of another application the active one.
    bool otherApplicationActive = false;
    // The window that will be in front is on the screen and can take keys.
    bool frontShown = false;
};

// Whether the display's keyboard is given to the window in front before the
// leaving window goes: only when the leaving window has it, so that no key
// falls between the two while the window manager finds the next window, and
// never when another application has it or is active. Nothing is held: once
// given, the window manager and other applications take the keyboard as
// they always do, whatever the program is doing.
bool HandKeyboardToFront(const LeavingScene& scene);

// The windows of the program that left the screen, each with the window that
// was in front after it (display window ids). A key the display had already
// sent to a window that left, read by the program whenever it gets to it
// (at once or after long work), belongs to the window in front after it; when
// that one left too, to the one in front after that.
class Departures {
public:
    // `ids` left (a top-level window and the windows inside it); `front` is
    // the top-level window in front after them.
    void Left(const std::vector<unsigned long>& ids, unsigned long front);
    // `id`, a top-level window that left, is on the screen again (a dialog
    // shown anew): the keys sent to it are its own again.
    void Back(unsigned long id);
    // The window a key sent to `id` goes to: 0 when `id` never left (the key
    // stays where it is), else the first window in the chain of fronts that
    // has not left itself.
    unsigned long FrontFor(unsigned long id) const;
    size_t size() const { return left_.size(); }

    // How many departures are remembered: a key is read at most a few boxes
    // after the one it was typed into.
    static constexpr size_t Kept = 64;

private:
    struct Left_ {
        std::vector<unsigned long> ids;
        unsigned long front;
    };
    const Left_* Find(unsigned long id) const;
    std::vector<Left_> left_;
};


// Whether a key press types text: a character that is neither a blank nor
// a control character (`character` is the key's character, 0 for a key with
// none), with neither Ctrl nor Alt held. No box takes such a key as an
// answer: a run of keys it begins is typing.
bool TypesText(unsigned long character, bool ctrlOrAltHeld);
// Whether the key of `keyval` (the toolkit's key value) is a modifier (Shift,
// Ctrl, Alt, the Level 3 shift, the locks): pressed alone it types nothing
// and answers nothing, and it says nothing of the run it is in (the Shift
// pressed for a capital letter comes before the letter).
bool IsModifierKey(unsigned long keyval);

// What a key typed while a box asks a question (Yes/No, Cancel) is, by the
// display's times of the keys (milliseconds, wrapping at 2^32): the operator
// answers only once the box has had the keyboard long enough to be read.
// Keys typed before the box got the keyboard (they reach it only because it
// is modal), and every key of a run of keys (gaps under RunGapMs) begun by
// then, were typed for the window under the box. So was every key of a run
// begun by a key that types text (TypesText), whenever it began: it is
// typing, and none of its keys (its blanks and Enters included) answers the
// box. Another run begun after the box got the keyboard was typed at the
// box: within ReadMs it came too early to answer what the box asks.
enum class QuestionKey {
    TypedAhead,   // for the window under the box: kept, and delivered there after the answer
    TooEarly,     // pressed at the box before it could be read: the bell, and nothing else
    Answers,      // the box takes it
};

struct QuestionKeys {
    static constexpr unsigned long ReadMs = 400;
    static constexpr unsigned long RunGapMs = 250;

    // Whether a key pressed at `pressedAt` came once a question put before
    // the operator at `shownAt` could be read: more than ReadMs later.
    static bool CouldBeRead(unsigned long shownAt, unsigned long pressedAt);

    // A key press typed at `time`, for every press the program reads, in the
    // order read: it continues the run of the press before it when it came
    // less than RunGapMs after it. `typesText`: the press types text
    // (TypesText), which makes a run it begins typing. A modifier's press
    // (`modifier`) continues or begins a run as any other, but the run is
    // typing or not by its first press of another key.
    void Pressed(unsigned long time, bool typesText = false, bool modifier = false);
    // The time the run of the last press began.
    unsigned long RunStart() const { return runStart_; }

    // What the last press is to a box that got the keyboard at `keyboardAt`
    // (`hasKeyboard` false: the box has not had it yet).
    QuestionKey Judge(bool hasKeyboard, unsigned long keyboardAt) const;

private:
    bool any_ = false, runTypes_ = false, runTold_ = false;
    unsigned long runStart_ = 0, last_ = 0;
};

// The keys typed from the key or click that begins a step closing a dialog
// (its Save, Delete or Cancel) on are for the window in front once the
// dialog has gone, whatever the step asks or refuses on the way: while the
// step runs, every key read is held for that window (a box's answer
// excepted); when the step ends with the dialog still open, the keys typed
// before its end and read after it are held as well, and the first key
// typed after its end is the dialog's again. Times are the display's.
class ClosingHold {
public:
    void Begin();
    // The step ended at `at`, with the dialog open (`dialogStays`) or gone.
    void End(unsigned long at, bool dialogStays);
    bool Active() const { return depth_ > 0; }
    // Whether a key press read now, typed at `time`, is held for the window
    // in front after the dialog. A press that is not ends the holding of
    // presses typed before the step's end.
    bool Holds(unsigned long time);

private:
    int depth_ = 0;
    bool afterEnd_ = false;
    unsigned long endAt_ = 0;
};
