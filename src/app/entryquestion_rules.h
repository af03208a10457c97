#pragma once
// A question the entry asks while the operator types in the main window
// (save a doubtful exchange anyway? clear a recalled contact?), as rules
// over plain values (no window). Such a question takes no keyboard: it is
// told under the fields and in a notice, and the operator's next step on the
// entry answers it. Only the step the question names, on the entry exactly
// as it was asked about, answers Yes; Esc, a change of the entry, or another
// step answers No. Keys typed on therefore never say Yes, however they come.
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

struct EntryVerdict {
    EntryAnswer answer = EntryAnswer::None;
    // The question answered (or still pending) by this step.
    EntryQuestionKind kind = EntryQuestionKind::None;
    // Whether the step goes on to do what it does without a question (a
    // Save saves, a Clear clears); false: it only answered the question.
    bool goesOn = true;
};

class EntryQuestion {
public:
    // The question `kind` is asked about the entry `asked`; one asked
    // before is replaced.
    void Ask(EntryQuestionKind kind, const EntrySnapshot& asked);
    // The operator's step `step` with the entry `now`: how it answers the
    // pending question, which is then no longer pending (unless it still
    // waits).
    EntryVerdict Step(EntryStep step, const EntrySnapshot& now);
    EntryQuestionKind Pending() const { return kind_; }

private:
    EntryQuestionKind kind_ = EntryQuestionKind::None;
    EntrySnapshot asked_;
};

// The question in short with what answers it, for the error line under the
// fields; and its words in full with what answers it, for the notice.
wxString EntryQuestionLine(EntryQuestionKind kind);
wxString EntryQuestionNotice(EntryQuestionKind kind, const wxString& words);
