// Text put into an entry field for the operator, refresh by refresh: put in
// for the station typed, taken out again when another station is typed or
// the call removed, and never put back into a field the operator emptied or
// changed until the next contact.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/kit/prefill_rules.h"

namespace {

// Each scenario is a list of refreshes replayed in order against one FieldPrefill, so what a row
// expects depends on the rows before it. A row holds the arguments of one Next call and the action
// wanted back. No real field exists here: the field text of a row has to be written as the
// previous action left it, or as the operator then changed it. The second test runs one such
// sequence by hand to follow Declined through it.
struct Refresh {
    const char* station;   // the typed station ("" no call)
    const char* field;     // the field's text before the refresh
    // May carry blanks at its ends: "  QF12VI " is expected to come back as "QF12VI".
    const char* offer;     // the text remembered for the station
    // False holds back a Put but not a Clear: VK3NDY with QF33AB on offer first gets Clear, and
    // its Put only on the next refresh, when this is true.
    bool mayPut;
    PrefillAction want;
    // Compared only where want is Put; the "" in the other rows is not checked.
    const char* text;      // what a Put puts in
};

struct Scenario {
    const char* what;
    std::vector<Refresh> steps;
};

using A = PrefillAction;

TEST(FieldPrefill, ThePutTextBelongsToTheStationTyped)
{
    // One changed letter makes the text the operator's: with QF12VI put in and QF12VJ found,
    // typing VK3NDY gives None, where the untouched text would give Clear.
    const Scenario scenarios[] = {
        {"put once, then left alone while untouched",
         {{"VK3NDX", "", "QF12VI", true, A::Put, "QF12VI"},
          {"VK3NDX", "QF12VI", "QF12VI", true, A::None, ""}}},
        {"the offer waits until the contest allows it",
         {{"VK3NDX", "", "QF12VI", false, A::None, ""},
          {"VK3NDX", "", "QF12VI", true, A::Put, "QF12VI"}}},
        {"blanks around the offer are not put in",
         {{"VK3NDX", "", "  QF12VI ", true, A::Put, "QF12VI"}}},
        {"a field the operator filled first is theirs",
         {{"VK3NDX", "QF22", "QF12VI", true, A::None, ""}}},
        {"another station typed: the untouched text goes (ZL2AB, then ZL2ABC)",
         {{"ZL2AB", "", "M: Mary", true, A::Put, "M: Mary"},
          {"ZL2ABC", "M: Mary", "", true, A::Clear, ""},
          {"ZL2ABC", "", "", true, A::None, ""}}},
        {"another station with its own text: replaced",
         {{"ZL2AB", "", "M: Mary", true, A::Put, "M: Mary"},
          {"ZL2AC", "M: Mary", "N: Jane", true, A::Put, "N: Jane"}}},
        {"taken out even while the contest puts nothing in",
         {{"VK3NDX", "", "QF12VI", true, A::Put, "QF12VI"},
          {"VK3NDY", "QF12VI", "QF33AB", false, A::Clear, ""},
          {"VK3NDY", "", "QF33AB", true, A::Put, "QF33AB"}}},
        {"the call removed: the untouched text goes, the next contact is offered again",
         {{"ZL2AB", "", "M: Mary", true, A::Put, "M: Mary"},
          {"", "M: Mary", "", true, A::Clear, ""},
          {"ZL2AB", "", "M: Mary", true, A::Put, "M: Mary"}}},
        {"emptied by the operator: not put back, not for another station either",
         {{"ZL2AB", "", "M: Mary", true, A::Put, "M: Mary"},
          {"ZL2AB", "", "M: Mary", true, A::None, ""},
          {"ZL2ABC", "", "N: Jane", true, A::None, ""},
          {"ZL2AB", "", "M: Mary", true, A::None, ""}}},
        {"emptied, then the contact ends: the next one is offered again",
         {{"ZL2AB", "", "M: Mary", true, A::Put, "M: Mary"},
          {"ZL2AB", "", "M: Mary", true, A::None, ""},
          {"", "", "", true, A::None, ""},
          {"ZL2AB", "", "M: Mary", true, A::Put, "M: Mary"}}},
        {"changed by the operator: kept for another station, not refilled when emptied",
         {{"VK3NDX", "", "QF12VI", true, A::Put, "QF12VI"},
          {"VK3NDX", "QF12VJ", "QF12VI", true, A::None, ""},
          {"VK3NDY", "QF12VJ", "", true, A::None, ""},
          {"VK3NDY", "", "QF33AB", true, A::None, ""}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        // New for each scenario, because the object carries the text put in and the operator's
        // refusal from one Next to the next; a shared one would let the emptied-field rows
        // suppress the first Put of the scenario after them.
        FieldPrefill prefill;
        int n = 0;
        for (const Refresh& r : s.steps) {
            SCOPED_TRACE("refresh " + std::to_string(++n));
            const PrefillStep step = prefill.Next(r.station, r.field, r.offer, r.mayPut);
            EXPECT_EQ(int(step.action), int(r.want));
            if (r.want == A::Put) {
                EXPECT_EQ(step.text, r.text);
            }
        }
    }
}

// The first and third calls pass the same arguments, yet only the third leaves Declined true: an
// empty field means a refusal only once a text has been put into it.
TEST(FieldPrefill, DeclinedOnlyAfterTheOperatorTookTheTextOver)
{
    FieldPrefill prefill;
    prefill.Next("UA3ABC", "", "MA", true);
    EXPECT_FALSE(prefill.Declined());
    prefill.Next("UA3ABC", "MA", "MA", true);
    EXPECT_FALSE(prefill.Declined());
    prefill.Next("UA3ABC", "", "MA", true);
    EXPECT_TRUE(prefill.Declined());
    // An empty station ends the contact, and the refusal with it.
    prefill.Next("", "", "", true);
    EXPECT_FALSE(prefill.Declined());
}

}  // namespace
