// How the operator's next step on the entry answers a question the entry
// asked without taking the keyboard, and the question's texts.
#include <gtest/gtest.h>

#include "app/entryquestion_rules.h"

namespace {

using K = EntryQuestionKind;
using S = EntryStep;
using A = EntryAnswer;

const EntrySnapshot Asked = {"SP5XXA", "599", "599X", "", " 40 m ", "CW "};
const EntrySnapshot Typed = {"SP5XXA", "599", "599XS", "", " 40 m ", "CW "};
const EntrySnapshot OtherBand = {"SP5XXA", "599", "599X", "", " 20 m ", "CW "};
const EntrySnapshot Cleared = {"", "599", "", "", " 40 m ", "CW "};

// Fault guarded against: a question raised by Enter was answered Yes by the
// keys typed on after it. Only the step the question names, on the entry it
// was asked about, says Yes; each other step says No or leaves it waiting.
TEST(EntryQuestion, OnlyTheNamedStepOnTheUnchangedEntrySaysYes)
{
    struct Case {
        const char* name;
        K kind;
        S step;
        EntrySnapshot now;
        A answer;
        bool goesOn;
        bool stillPending;
    } cases[] = {
        {"save: Enter again on the same entry", K::SaveAnyway, S::Save, Asked, A::Yes, true, false},
        {"save: Enter on a changed entry asks anew", K::SaveAnyway, S::Save, Typed, A::No, true, false},
        {"save: Esc says No and clears nothing", K::SaveAnyway, S::Clear, Asked, A::No, false, false},
        {"save: a key typed on says No", K::SaveAnyway, S::Change, Typed, A::No, true, false},
        {"save: another band says No", K::SaveAnyway, S::Change, OtherBand, A::No, true, false},
        {"save: a change undone leaves it waiting", K::SaveAnyway, S::Change, Asked, A::None, true, true},
        {"save: a field changed to leaves it waiting", K::SaveAnyway, S::Other, Asked, A::None, true, true},
        {"save: the program's reset says No", K::SaveAnyway, S::Reset, Asked, A::No, true, false},
        {"save: Esc after a change clears as Esc does", K::SaveAnyway, S::Clear, Typed, A::No, true, false},
        {"recall: Esc again on the same entry", K::ClearRecalled, S::Clear, Asked, A::Yes, true, false},
        {"recall: Esc on a changed entry asks anew", K::ClearRecalled, S::Clear, Typed, A::No, true, false},
        {"recall: Enter keeps it and logs it", K::ClearRecalled, S::Save, Asked, A::No, true, false},
        {"recall: a key typed on keeps it", K::ClearRecalled, S::Change, Typed, A::No, true, false},
        {"recall: a field changed to keeps it", K::ClearRecalled, S::Other, Asked, A::No, true, false},
        {"recall: the program's reset", K::ClearRecalled, S::Reset, Cleared, A::No, true, false},
        {"nothing asked", K::None, S::Save, Asked, A::None, true, false},
    };
    for (const Case& c : cases) {
        EntryQuestion q;
        if (c.kind != K::None)
            q.Ask(c.kind, Asked);
        const EntryVerdict v = q.Step(c.step, c.now);
        EXPECT_EQ(v.answer, c.answer) << c.name;
        EXPECT_EQ(v.goesOn, c.goesOn) << c.name;
        EXPECT_EQ(v.kind, c.kind) << c.name;
        EXPECT_EQ(q.Pending(), c.stillPending ? c.kind : K::None) << c.name;
    }
}

// A question answered or withdrawn is over: the same step again acts as
// without a question, and keys typed on never bring a Yes later.
TEST(EntryQuestion, AnAnsweredQuestionIsOver)
{
    EntryQuestion q;
    q.Ask(K::SaveAnyway, Asked);
    EXPECT_EQ(q.Step(S::Change, Typed).answer, A::No);
    // The change typed back out, then Enter: no question is pending.
    const EntryVerdict v = q.Step(S::Save, Asked);
    EXPECT_EQ(v.answer, A::None);
    EXPECT_EQ(v.kind, K::None);
    EXPECT_TRUE(v.goesOn);

    // A new question replaces the one before and is about the new entry.
    q.Ask(K::SaveAnyway, Asked);
    q.Ask(K::ClearRecalled, Cleared);
    EXPECT_EQ(q.Step(S::Clear, Cleared).answer, A::Yes);
}

}  // namespace
