#include "app/entryquestion_rules.h"

#include "app/kit/keyhandover_rules.h"

void EntryQuestion::Ask(EntryQuestionKind kind, const EntrySnapshot& asked, std::optional<unsigned long> shownAt)
{
    kind_ = kind;
    asked_ = asked;
    shownAt_ = shownAt;
}

void EntryQuestion::Retake(const EntrySnapshot& asked)
{
    asked_ = asked;
}

EntryVerdict EntryQuestion::Step(EntryStep step, const EntrySnapshot& now, const EntryKey& key)
{
    EntryVerdict v;
    v.kind = kind_;
    if (kind_ == EntryQuestionKind::None)
        return v;
    // Enter or Esc on the entry asked about answers the question, Yes or No,
    // but only by a key pressed anew once the question could be read: one
    // typed sooner, or a repeat of a key held down, does nothing at all and
    // the question stands.
    const bool answers = (step == EntryStep::Save || step == EntryStep::Clear) && now == asked_;
    if (answers && key.typed) {
        if (key.repeats > 0)
            v.dropped = EntryKeyDropped::Repeat;
        else if (shownAt_ && !QuestionKeys::CouldBeRead(*shownAt_, key.time))
            v.dropped = EntryKeyDropped::TooSoon;
        if (v.dropped != EntryKeyDropped::None) {
            v.goesOn = false;
            v.bell = v.dropped == EntryKeyDropped::TooSoon || key.repeats == 1;
            return v;
        }
    }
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
