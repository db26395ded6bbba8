// DistanceOrdered: a frame's visible items by their distance from the eye, nearest first;
// equal distances keep the order they came in. A sorted array: a frame fills it once and
// walks it, and its storage is handed on from frame to frame.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

template <typename T>
class DistanceOrdered {
public:
    using value_type = std::pair<double, T>;
    using Storage = std::vector<value_type>;
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;
    using reverse_iterator = typename Storage::reverse_iterator;
    using const_reverse_iterator = typename Storage::const_reverse_iterator;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    reverse_iterator rbegin() { return entries.rbegin(); }
    reverse_iterator rend() { return entries.rend(); }
    const_reverse_iterator rbegin() const { return entries.rbegin(); }
    const_reverse_iterator rend() const { return entries.rend(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() { entries.clear(); }

    // Enters one item after those at the same or a smaller distance.
    iterator emplace(double distance, const T& item) {
        const auto at = std::upper_bound(
            entries.begin(), entries.end(), distance,
            [](double d, const value_type& entry) { return d < entry.first; });
        return entries.emplace(at, distance, item);
    }

    // The sorted array itself, for filling a whole frame at once; it must stay sorted.
    Storage& Entries() { return entries; }

private:
    Storage entries;
};
