/*
 * Pins down which lookups change the two-key dictionary: indexing by a new first key inserts an
 * empty inner dictionary, while ContainsKey, with one key or two, leaves the count as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/multi_key_dictionary.h"

namespace sk::test {
namespace {

TEST(MultiKeyDictionary, ReadingByAFirstKeyAddsAnEmptyInnerDictionary) {
    MultiKeyDictionary<std::string, int, float> d;
    EXPECT_TRUE(d["mode0"].empty());
    EXPECT_EQ(d.Count(), 1u);
    EXPECT_TRUE(d.ContainsKey("mode0"));

    d["mode0"][3] = 1.5f;
    d["mode1"][3] = 2.5f;
    EXPECT_EQ(d["mode0"].at(3), 1.5f);
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_TRUE(d.ContainsKey("mode1", 3));
    EXPECT_FALSE(d.ContainsKey("mode1", 4));
}

TEST(MultiKeyDictionary, ContainsKeyCreatesNothing) {
    MultiKeyDictionary<int, int, int> d;
    EXPECT_FALSE(d.ContainsKey(7, 1));
    EXPECT_FALSE(d.ContainsKey(7));
    EXPECT_EQ(d.Count(), 0u);
    // The bare index expression is enough to insert key 7, which takes the count from 0 to 1.
    d[7];
    EXPECT_FALSE(d.ContainsKey(7, 1));
    EXPECT_TRUE(d[7].empty());  // the inner lookup did not add the second key
    EXPECT_EQ(d.Count(), 1u);
}

}  // namespace
}  // namespace sk::test
