#include <gtest/gtest.h>

#include <vector>

#include "app/refresh.h"

TEST(RefreshRequests, NothingPendingDrawsNothing)
{
    RefreshRequests r;
    int calls = 0;
    EXPECT_EQ(r.Run([&](const RefreshPass&) { ++calls; }), 0);
    EXPECT_EQ(calls, 0);
}

TEST(RefreshRequests, SeveralRequestsGiveOnePassThatDoesAllTheyAsked)
{
    struct Case {
        std::vector<std::pair<bool, bool>> requests;  // (all windows, keep)
        bool all, keep;
    } cases[] = {
        {{{false, false}}, false, false},
        {{{true, false}, {false, false}}, true, false},  // the views are not dropped
        {{{false, false}, {true, false}}, true, false},
        {{{false, true}, {false, false}}, false, true},  // a keep is not undone
        {{{false, false}, {false, true}}, false, true},
        {{{true, true}, {false, false}, {false, false}}, true, true},
    };
    for (const Case& c : cases) {
        RefreshRequests r;
        for (auto [all, keep] : c.requests)
            r.Request(all, keep);
        std::vector<RefreshPass> passes;
        EXPECT_EQ(r.Run([&](const RefreshPass& p) { passes.push_back(p); }), 1);
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_EQ(passes[0].allWindows, c.all);
        EXPECT_EQ(passes[0].keepControls, c.keep);
        EXPECT_FALSE(r.Pending());
    }
}

// A request made while a refresh draws (a grid member asking again) must not
// be cleared by the end of that refresh.
TEST(RefreshRequests, RequestDuringARefreshMakesAnotherPass)
{
    RefreshRequests r;
    r.Request(false, true);
    std::vector<RefreshPass> passes;
    int n = r.Run([&](const RefreshPass& p) {
        passes.push_back(p);
        if (passes.size() == 1)
            r.Request(true, false);
    });
    EXPECT_EQ(n, 2);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_TRUE(passes[0].keepControls);
    EXPECT_FALSE(passes[0].allWindows);
    EXPECT_TRUE(passes[1].allWindows);
    EXPECT_FALSE(passes[1].keepControls);  // the second pass has only its own wishes
    EXPECT_FALSE(r.Pending());
}

// In the manual date/time mode a request runs the refresh at once; one made
// from inside the drawing must not start a nested refresh.
TEST(RefreshRequests, NoNestedRefresh)
{
    RefreshRequests r;
    r.Request(false, false);
    int depth = 0, maxDepth = 0, passes = 0;
    r.Run([&](const RefreshPass&) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (++passes == 1) {
            r.Request(false, false);
            EXPECT_EQ(r.Run([&](const RefreshPass&) { ++depth; }), 0);
        }
        --depth;
    });
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(passes, 2);
    EXPECT_FALSE(r.Running());
}
