// The base-call order kept between typed calls follows the kept walk it is
// made from: rows that came in are placed, rows that went are taken out, a
// run handed to a grid never changes under it, and the order is always the
// one a fresh sort gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "store/keptlog.h"

namespace {

struct Row {
    long recNo = 0;
    uint32_t generation = 0;
    char baseSign[12];
};

Row Make(long recNo, const char* base, uint32_t generation)
{
    Row r;
    r.recNo = recNo;
    r.generation = generation;
    std::memset(r.baseSign, ' ', sizeof r.baseSign);
    std::memcpy(r.baseSign, base, std::strlen(base));
    return r;
}

bool Whole(const Row& a, const Row& b)
{
    const int c = std::memcmp(a.baseSign, b.baseSign, sizeof a.baseSign);
    return c != 0 ? c < 0 : a.recNo < b.recNo;
}

std::vector<long> RecNos(const BaseCallOrder<Row>::Run& run)
{
    std::vector<long> out;
    for (size_t i = run.first; run.rows && i < run.first + run.count; ++i)
        out.push_back((*run.rows)[i].recNo);
    return out;
}

// What the run of a typed key should hold: the rows beginning with it,
// sorted afresh.
std::vector<long> Expected(std::vector<Row> rows, const std::string& key)
{
    std::sort(rows.begin(), rows.end(), Whole);
    std::vector<long> out;
    for (const Row& r : rows)
        if (std::memcmp(r.baseSign, key.data(), key.size()) == 0)
            out.push_back(r.recNo);
    return out;
}

TEST(BaseCallOrder, FollowsRowsAddedAndGoneAndLeavesAHeldRunAsItWas)
{
    // The kept walk's rows in time order (record order here).
    std::vector<Row> rows = {Make(1, "VK3AA", 1), Make(2, "VK2BB", 1), Make(3, "VK3AB", 1),
                             Make(4, "ZL1AA", 1), Make(5, "VK3AA", 1)};
    BaseCallOrder<Row> order;
    order.Follow(rows, 7, 1, Whole);
    const BaseCallOrder<Row>::Run held = order.Find("VK3");
    const std::vector<long> heldBefore = RecNos(held);
    EXPECT_EQ(heldBefore, Expected(rows, "VK3"));

    struct Step {
        const char* what;
        std::vector<long> gone;   // rows the walk dropped (records read again that give another row or none)
        std::vector<Row> added;   // rows that came in, of the step's generation
    };
    const std::vector<Step> steps = {
        {"a save", {}, {Make(6, "VK3AAA", 2)}},
        {"two records read again, one giving another row", {3, 4}, {Make(3, "VK3AC", 3)}},
        {"a record gone and saves among the rest", {1}, {Make(7, "VK3A", 4), Make(8, "VK1ZZ", 4)}},
        {"nothing changed", {}, {}},
    };
    uint32_t generation = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const Row& r) {
                                      return std::find(step.gone.begin(), step.gone.end(), r.recNo) !=
                                             step.gone.end();
                                  }),
                   rows.end());
        if (!step.added.empty())
            ++generation;
        for (Row r : step.added) {
            r.generation = generation;
            rows.push_back(r);
        }
        order.Follow(rows, 7, generation, Whole);
        for (const char* key : {"", "V", "VK3", "VK3A", "VK3AA", "ZL", "G"})
            EXPECT_EQ(RecNos(order.Find(key)), Expected(rows, key)) << key;
        EXPECT_EQ(RecNos(held), heldBefore);
    }

    // Another lineage is ordered afresh.
    const std::vector<Row> other = {Make(1, "VK5XX", 1), Make(2, "VK4XX", 1)};
    order.Follow(other, 8, 1, Whole);
    EXPECT_EQ(RecNos(order.Find("VK")), (std::vector<long>{2, 1}));
    EXPECT_EQ(RecNos(held), heldBefore);
}

}  // namespace
