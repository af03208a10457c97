#include "app/entryquestion_rules.h"

void EntryQuestion::Ask(EntryQuestionKind kind, const EntrySnapshot& asked)
{
    kind_ = kind;
    asked_ = asked;
}

EntryVerdict EntryQuestion::Step(EntryStep step, const EntrySnapshot& now)
{
    EntryVerdict v;
    v.kind = kind_;
    if (kind_ == EntryQuestionKind::None)
        return v;
    // Each outcome below but the wait ends the question.
    const EntryQuestionKind kind = kind_;
    kind_ = EntryQuestionKind::None;
    if (step == EntryStep::Reset || now != asked_) {
        // The entry is no longer what was asked about: the question is
        // withdrawn, and the step acts on the new entry as on any other.
        v.answer = EntryAnswer::No;
        return v;
    }
    switch (step) {
    case EntryStep::Change:
        // Nothing of the entry changed after all (a text put back as it was).
        kind_ = kind;
        return v;
    case EntryStep::Save:
        // Enter again saves; Enter on a recalled contact keeps it and logs it.
        v.answer = kind == EntryQuestionKind::SaveAnyway ? EntryAnswer::Yes : EntryAnswer::No;
        return v;
    case EntryStep::Clear:
        // Esc again clears; Esc after a save's question only says No to it,
        // the entry kept for correction.
        v.answer = kind == EntryQuestionKind::ClearRecalled ? EntryAnswer::Yes : EntryAnswer::No;
        v.goesOn = kind == EntryQuestionKind::ClearRecalled;
        return v;
    case EntryStep::Reset:
    case EntryStep::Other:
        // A field changed to, and such: the save's question waits for Enter
        // or Esc; the recalled contact is kept by anything but Clear.
        if (kind == EntryQuestionKind::SaveAnyway) {
            kind_ = kind;
            return v;
        }
        v.answer = EntryAnswer::No;
        return v;
    }
    return v;
}

wxString EntryQuestionLine(EntryQuestionKind kind)
{
    // Short enough for the error line beside the warning line's note.
    return kind == EntryQuestionKind::ClearRecalled ? "CLEAR entries? (Esc: Yes, other: No)"
                                                    : "Save it anyway? (Enter: Yes, Esc: No)";
}

wxString EntryQuestionNotice(EntryQuestionKind kind, const wxString& words)
{
    return words + "\n\n" +
           (kind == EntryQuestionKind::ClearRecalled ? "Yes: Esc (or Clear) again.\nNo: anything else."
                                                     : "Yes: Enter again.\nNo: Esc, or a change of the entry.");
}
