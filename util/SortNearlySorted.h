// SortNearlySorted: sorts a range that is expected to be in order or nearly so (the same
// items as last time, a little moved) in time proportional to its length and the moves it
// needs; past a budget of moves it sorts the range in full instead.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace sortnearly {

// Element moves allowed per element before the insertion sort gives way to a full sort.
constexpr std::size_t kMovesPerElement = 8;

} // namespace sortnearly

template <typename Iterator, typename Less>
void SortNearlySorted(Iterator first, Iterator last, Less less) {
    const auto count = static_cast<std::size_t>(std::distance(first, last));
    std::size_t budget = count * sortnearly::kMovesPerElement;
    for (Iterator i = first; i != last; ++i) {
        if (i == first || !less(*i, *std::prev(i))) continue;
        auto value = std::move(*i);
        Iterator hole = i;
        do {
            *hole = std::move(*std::prev(hole));
            --hole;
            if (budget-- == 0) {
                *hole = std::move(value);
                std::sort(first, last, less);
                return;
            }
        } while (hole != first && less(value, *std::prev(hole)));
        *hole = std::move(value);
    }
}
