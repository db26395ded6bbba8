// The sort for ranges in order or nearly so: it sorts like std::sort whether the range is
// sorted, a little out of order, reversed (past its budget of moves) or empty.
#include "util/SortNearlySorted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

TEST(SortNearlySorted, SortsLikeAFullSort) {
    std::mt19937 random(7);
    const auto less = [](int a, int b) { return a < b; };
    for (int swaps : {0, 1, 20, 5000}) {
        for (std::size_t size : {0u, 1u, 2u, 1000u}) {
            std::vector<int> values(size);
            for (std::size_t i = 0; i < size; ++i) values[i] = int(i / 3); // with equal runs
            std::vector<int> expected = values;
            for (int k = 0; k < swaps && size > 1; ++k)
                std::swap(values[random() % size], values[random() % size]);
            SortNearlySorted(values.begin(), values.end(), less);
            EXPECT_EQ(values, expected) << swaps << " swaps of " << size;
        }
    }
    std::vector<int> reversed(3000);
    for (std::size_t i = 0; i < reversed.size(); ++i) reversed[i] = int(reversed.size() - i);
    SortNearlySorted(reversed.begin(), reversed.end(), less);
    EXPECT_TRUE(std::is_sorted(reversed.begin(), reversed.end()));
    EXPECT_EQ(reversed.front(), 1);
}

} // namespace
