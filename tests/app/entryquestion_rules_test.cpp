// How the operator's next step on the entry answers a question the entry
// asked without taking the keyboard, and the question's texts.
#include <gtest/gtest.h>

#include <cstdint>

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

// The question put before the operator just before the display's clock
// wraps; `ms` later on that clock.
const unsigned long Shown = 4294967000UL;
unsigned long After(long ms)
{
    return static_cast<unsigned long>(static_cast<uint32_t>(Shown + static_cast<unsigned long>(ms)));
}
EntryKey KeyAt(long ms, int repeats = 0)
{
    EntryKey key;
    key.typed = true;
    key.time = After(ms);
    key.repeats = repeats;
    return key;
}

// Fault guarded against: Enter twice (or Esc twice) typed at once answered
// the question the first one raised before the operator could read it, and
// a key held down answered it by its repeats. A key answers, Yes or No,
// only when pressed anew more than the question boxes' read time after the
// question was shown; sooner (or before it was shown, read late) it answers
// nothing, with the bell, and the question stands; a repeat never answers,
// and only its first rings the bell. A click answers at once, and keys that
// change the entry or do something else act as before.
TEST(EntryQuestion, AKeyAnswersOnlyOnceTheQuestionCouldBeReadAndNeverHeldDown)
{
    using D = EntryKeyDropped;
    struct Case {
        const char* name;
        K kind;
        S step;
        EntrySnapshot now;
        EntryKey key;
        A answer;
        D dropped;
        bool bell;
        bool stillPending;
    } cases[] = {
        {"save: Enter 12 ms after", K::SaveAnyway, S::Save, Asked, KeyAt(12), A::None, D::TooSoon, true, true},
        {"save: Enter 300 ms after", K::SaveAnyway, S::Save, Asked, KeyAt(300), A::None, D::TooSoon, true, true},
        {"save: Enter at the read time", K::SaveAnyway, S::Save, Asked, KeyAt(400), A::None, D::TooSoon, true, true},
        {"save: Enter typed before it was shown", K::SaveAnyway, S::Save, Asked, KeyAt(-30), A::None, D::TooSoon,
         true, true},
        {"save: Enter once it could be read", K::SaveAnyway, S::Save, Asked, KeyAt(401), A::Yes, D::None, false,
         false},
        {"save: Esc too soon says nothing", K::SaveAnyway, S::Clear, Asked, KeyAt(100), A::None, D::TooSoon, true, true},
        {"save: Esc once it could be read", K::SaveAnyway, S::Clear, Asked, KeyAt(900), A::No, D::None, false, false},
        {"save: a held Enter's first repeat", K::SaveAnyway, S::Save, Asked, KeyAt(700, 1), A::None, D::Repeat, true,
         true},
        {"save: a held Enter's later repeats", K::SaveAnyway, S::Save, Asked, KeyAt(740, 2), A::None, D::Repeat,
         false, true},
        {"save: a click at once", K::SaveAnyway, S::Save, Asked, EntryKey(), A::Yes, D::None, false, false},
        {"save: a key typed on at once changes the entry", K::SaveAnyway, S::Change, Typed, KeyAt(12), A::No, D::None,
         false, false},
        {"save: Enter at once on a changed entry", K::SaveAnyway, S::Save, Typed, KeyAt(12), A::No, D::None, false,
         false},
        {"recall: Esc 12 ms after", K::ClearRecalled, S::Clear, Asked, KeyAt(12), A::None, D::TooSoon, true, true},
        {"recall: Esc once it could be read", K::ClearRecalled, S::Clear, Asked, KeyAt(450), A::Yes, D::None, false,
         false},
        {"recall: Enter too soon", K::ClearRecalled, S::Save, Asked, KeyAt(250), A::None, D::TooSoon, true, true},
        {"recall: a held Esc's repeat", K::ClearRecalled, S::Clear, Asked, KeyAt(2000, 5), A::None, D::Repeat, false,
         true},
        {"recall: another key at once keeps it", K::ClearRecalled, S::Other, Asked, KeyAt(12), A::No, D::None, false,
         false},
    };
    for (const Case& c : cases) {
        EntryQuestion q;
        q.Ask(c.kind, Asked, Shown);
        const EntryVerdict v = q.Step(c.step, c.now, c.key);
        EXPECT_EQ(v.answer, c.answer) << c.name;
        EXPECT_EQ(v.dropped, c.dropped) << c.name;
        EXPECT_EQ(v.bell, c.bell) << c.name;
        if (c.dropped != D::None) {
            EXPECT_FALSE(v.goesOn) << c.name;
        }
        EXPECT_EQ(q.Pending(), c.stillPending ? c.kind : K::None) << c.name;
    }

    // A question taken again about the entry the asking step left keeps the
    // time it was shown; one asked at no known time is answered at once.
    EntryQuestion retaken;
    retaken.Ask(K::SaveAnyway, Asked, Shown);
    retaken.Retake(Typed);
    EXPECT_EQ(retaken.Step(S::Save, Typed, KeyAt(12)).dropped, D::TooSoon);
    EXPECT_EQ(retaken.Step(S::Save, Typed, KeyAt(500)).answer, A::Yes);
    EntryQuestion untimed;
    untimed.Ask(K::ClearRecalled, Asked);
    EXPECT_EQ(untimed.Step(S::Clear, Asked, KeyAt(12)).answer, A::Yes);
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
