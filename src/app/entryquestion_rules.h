#pragma once
// A question the entry asks while the operator types in the main window
// (save a doubtful exchange anyway? clear a recalled contact?), as rules
// over plain values (no window). Such a question takes no keyboard: it is
// told under the fields and in a notice, and the operator's next step on the
// entry answers it. Only the step the question names, on the entry exactly
// as it was asked about, answers Yes; Esc, a change of the entry, or another
// step answers No. Keys typed on therefore never say Yes, however they come.
// A key answers (Yes or No) only once the question could be read, as at the
// program's question boxes: a key pressed sooner answers nothing, and a
// key held down answers nothing by its repeats; the question stands.
#include <optional>
#include <vector>

#include <wx/string.h>

enum class EntryQuestionKind {
    None,
    SaveAnyway,      // a received exchange the contest does not know: save it anyway?
    ClearRecalled,   // Clear while a recalled contact is in the entry: it would be lost
};

// What the entry holds: the texts of its fields and its choices (band,
// mode), in an order the frame keeps.
using EntrySnapshot = std::vector<wxString>;

// The operator's steps on the entry that bear on a pending question.
enum class EntryStep {
    Save,     // Enter that logs (Log QSO)
    Clear,    // Esc or Clear
    Change,   // a field or choice of the entry changed by the operator
    Other,    // another key acted on the entry (a field changed to, and such)
    Reset,    // the program empties or replaces the entry (its own clear, a recall)
};

enum class EntryAnswer {
    None,   // nothing was pending, or the question still waits
    Yes,
    No,
};

// The key that brought a step: when it was typed (the display's clock, ms,
// wrapping at 2^32) and how many presses of it came before since it went
// down (a key held down repeats). A step no key brought (a click, the
// program's own) has none.
struct EntryKey {
    bool typed = false;
    unsigned long time = 0;
    int repeats = 0;
};

// Why a step that would answer the question answered nothing.
enum class EntryKeyDropped {
    None,
    TooSoon,   // typed before the question could be read
    Repeat,    // a repeat of a key held down
};

struct EntryVerdict {
    EntryAnswer answer = EntryAnswer::None;
    // The question answered (or still pending) by this step.
    EntryQuestionKind kind = EntryQuestionKind::None;
    // Whether the step goes on to do what it does without a question (a
    // Save saves, a Clear clears); false: it only answered the question, or
    // its key answered nothing.
    bool goesOn = true;
    // The step's key answered nothing: the question stands.
    EntryKeyDropped dropped = EntryKeyDropped::None;
    // The bell says so: for a key typed too soon, and for the first repeat
    // of a key held down (not for each of the repeats after it).
    bool bell = false;
};

class EntryQuestion {
public:
    // The question `kind` is asked about the entry `asked`, put before the
    // operator at `shownAt` (the display's clock; none when not known: then
    // no key is too soon); one asked before is replaced.
    void Ask(EntryQuestionKind kind, const EntrySnapshot& asked, std::optional<unsigned long> shownAt = {});
    // The pending question is about the entry `asked` (as the program left
    // it after the step that asked), still from when it was put up.
    void Retake(const EntrySnapshot& asked);
    // The operator's step `step` with the entry `now`, brought by `key`: how
    // it answers the pending question, which is then no longer pending
    // (unless it still waits).
    EntryVerdict Step(EntryStep step, const EntrySnapshot& now, const EntryKey& key = EntryKey());
    EntryQuestionKind Pending() const { return kind_; }

private:
    EntryQuestionKind kind_ = EntryQuestionKind::None;
    EntrySnapshot asked_;
    std::optional<unsigned long> shownAt_;
};

// The question in short with what answers it, for the error line under the
// fields; and its words in full with what answers it, for the notice.
wxString EntryQuestionLine(EntryQuestionKind kind);
wxString EntryQuestionNotice(EntryQuestionKind kind, const wxString& words);
