// The entry's questions on the frame: asked under the fields and in a notice
// that takes no key, answered by the operator's next step on the entry (the
// rules are in entryquestion_rules.h; here the controls are read and the
// lines and the notice shown and taken away).
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/keypresses.h"
#include "app/kit/controls.h"
#include "app/kit/windowsvc.h"
#include "app/kvtextctrl.h"
#include "app/tesk.h"
#include "store/appstate.h"
#include "store/msgroad.h"
#include "store/msgsink.h"

EntrySnapshot TeskFrame::EntryNow() const
{
    EntrySnapshot now;
    for (const kvTextCtrl* field : {callEntry, sentEntry, rcvdEntry, nameEntry})
        now.push_back(field ? field->GetValue() : wxString());
    for (const wxRadioBox* box : {bandRadio, modeRadio, rangeRadio, hpmRadio, catgRadio, ctryRadio})
        now.push_back(box ? RadioLabel(box) : wxString());
    // The date and time typed in the manual mode are the contact's.
    if (ManualDTime) {
        now.push_back(qsoDate);
        now.push_back(qsoTime);
    }
    return now;
}

namespace {

// The key press the program is working on, which brings the step on the
// entry; none for a click or a step of the program's own.
EntryKey KeyOfTheStep()
{
    const OperatorInput input = InputBeingHandled();
    EntryKey key;
    if (input.kind != OperatorInput::Kind::Key)
        return key;
    key.typed = true;
    key.time = input.press.time;
    key.repeats = input.press.repeats;
    return key;
}

// When the question asked now is put before the operator, on the display's
// clock: from the last press or click read (the one that asks it) and the
// program's work since.
std::optional<unsigned long> ShownNow()
{
    unsigned long time = 0;
    if (!DisplayTimeNow(time))
        return std::nullopt;
    return time;
}

}  // namespace

void TeskFrame::AskInEntry(EntryQuestionKind kind, const wxString& caption, const wxString& words,
                           const wxString& refusal)
{
    if (entryQuestion_.Pending() != EntryQuestionKind::None)
        EndEntryQuestion();
    entryQuestion_.Ask(kind, EntryNow(), ShownNow());
    questionJustAsked_ = true;
    questionLine_ = EntryQuestionLine(kind);
    questionRefusal_ = refusal;
    if (errText) {
        ShowEntryMessage(errText, questionLine_);
        HoldEntryLine(errText);
    }
    RingBell();
    ShowNotice(EntryQuestionNotice(kind, words), caption, wxICON_QUESTION,
               NoticeCause(NoticeAbout::EntryQuestion, wxString()));
}

void TeskFrame::EndEntryQuestion()
{
    WithdrawNotice(NoticeCause(NoticeAbout::EntryQuestion, wxString()));
    if (errText && errText->GetLabel() == questionLine_)
        ClearEntryLine(errText);
    questionJustAsked_ = false;
}

EntryVerdict TeskFrame::StepOnEntry(EntryStep step)
{
    if (entryQuestion_.Pending() == EntryQuestionKind::None)
        return EntryVerdict();
    const EntryVerdict v = entryQuestion_.Step(step, EntryNow(), KeyOfTheStep());
    if (v.dropped != EntryKeyDropped::None) {
        // Too soon, or held down: the key answers nothing and the question
        // stands, its line and notice with it.
        if (v.bell)
            RingBell();
        return v;
    }
    if (v.answer == EntryAnswer::None)
        return v;
    EndEntryQuestion();
    // A save's question answered No: the contact is not saved and the entry
    // stays for correction, with the reason under the fields (not when the
    // program emptied the entry).
    if (v.answer == EntryAnswer::No && v.kind == EntryQuestionKind::SaveAnyway && step != EntryStep::Reset &&
        warnText && !questionRefusal_.empty()) {
        ShowEntryMessage(warnText, questionRefusal_);
        HoldEntryLine(warnText);
        if (step == EntryStep::Clear)
            RingBell();
    }
    return v;
}

bool TeskFrame::SaveAnsweredYes() const
{
    return saveVerdict_.answer == EntryAnswer::Yes && saveVerdict_.kind == EntryQuestionKind::SaveAnyway;
}
