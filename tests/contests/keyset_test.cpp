// The key set of the rescoring passes: it must answer as a set of strings
// does, past its growth and for keys that differ only in length or in bytes
// after a NUL.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "contests/keyset.h"

TEST(KeySet, AnswersAsASetOfStringsThroughGrowth)
{
    KeySet keys;
    std::set<std::string> model;
    unsigned seed = 11;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int i = 0; i < 20000; ++i) {
        // Short keys over a small alphabet: many repeats, many near neighbours.
        std::string key(size_t(next() % 5), 'A');
        for (char& c : key)
            c = char('A' + next() % 3);
        EXPECT_EQ(keys.insert(key), model.insert(key).second) << key;
    }
    EXPECT_EQ(keys.size(), model.size());
    for (const std::string& k : model)
        EXPECT_TRUE(keys.contains(k)) << k;
    EXPECT_FALSE(keys.contains("AAAAA"));
    EXPECT_FALSE(keys.contains("D"));
}

// Room taken ahead, before any key and between keys, changes no answer: the
// keys already there are found after the table is rebuilt larger.
TEST(KeySet, ReserveKeepsTheKeysAndTheAnswers)
{
    KeySet keys;
    keys.reserve(0, 10);
    EXPECT_FALSE(keys.contains("A"));
    std::set<std::string> model;
    for (int i = 0; i < 3000; ++i) {
        if (i == 1000)
            keys.reserve(50000, 18);
        if (i == 2000)
            keys.reserve(10, 18);   // less than held: nothing is lost
        const std::string key = "K" + std::to_string(i * 7 % 2500);
        EXPECT_EQ(keys.insert(key), model.insert(key).second) << key;
    }
    EXPECT_EQ(keys.size(), model.size());
    for (const std::string& k : model)
        EXPECT_TRUE(keys.contains(k)) << k;
    EXPECT_FALSE(keys.contains("K2500"));
}

TEST(KeySet, KeysDifferingInLengthOrAfterANulAreDifferent)
{
    KeySet keys;
    EXPECT_FALSE(keys.contains(""));
    EXPECT_TRUE(keys.insert(std::string("AB\0C", 4)));
    EXPECT_TRUE(keys.insert("AB"));
    EXPECT_TRUE(keys.insert(""));
    EXPECT_FALSE(keys.insert("AB"));
    EXPECT_TRUE(keys.contains(std::string("AB\0C", 4)));
    EXPECT_FALSE(keys.contains(std::string("AB\0D", 4)));
    EXPECT_FALSE(keys.contains("AB "));
    EXPECT_TRUE(keys.contains(""));
}

// An insert that takes the slot of an earlier probe of the same key answers
// as a plain insert, also when other keys were added between the two (the
// slot may be taken) or the table grew: a probe gone stale is not used.
TEST(KeySet, InsertAfterAProbeAnswersAsAPlainInsert)
{
    KeySet keys;
    std::set<std::string> model;
    unsigned seed = 5;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int i = 0; i < 20000; ++i) {
        const std::string key = "S" + std::to_string(next() % 3000);
        const KeySet::Probe probe = keys.find(key);
        EXPECT_EQ(probe.found, model.count(key) == 1) << key;
        if (next() % 3 == 0) {
            // Between the probe and the insert: the same key, or another.
            const std::string other = next() % 2 ? key : "S" + std::to_string(next() % 3000);
            EXPECT_EQ(keys.insert(other), model.insert(other).second) << other;
        }
        EXPECT_EQ(keys.insert(key, probe), model.insert(key).second) << key;
    }
    EXPECT_EQ(keys.size(), model.size());
    for (const std::string& k : model)
        EXPECT_TRUE(keys.contains(k)) << k;
    EXPECT_FALSE(keys.contains("S3000"));
}
