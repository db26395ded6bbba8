// LivePointerSet: the objects of one kind that live, checked far more often than changed (every
// step along the track checks its lines and cells). A flat hash set holds them all; a small
// table of recently confirmed members stands in front of it, as one walk meets the same
// few objects again and again.
#pragma once

#include <absl/container/flat_hash_set.h>

#include <array>
#include <cstddef>
#include <cstdint>

template <class T> class LivePointerSet {
public:
    void Insert(const T* object) { mSet.insert(object); }
    void Erase(const T* object) {
        mSet.erase(object);
        const T*& recent = Recent(object);
        if (recent == object) recent = nullptr;
    }
    bool Contains(const T* object) const {
        if (object == nullptr) return false;
        const T*& recent = Recent(object);
        if (recent == object) return true;
        if (!mSet.contains(object)) return false;
        recent = object;
        return true;
    }
    std::size_t size() const { return mSet.size(); }
    bool empty() const { return mSet.empty(); }

private:
    static constexpr std::size_t kRecentBits = 8;
    // Fibonacci hashing: the top bits of the address times 2^64 / golden ratio.
    static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;

    const T*& Recent(const T* object) const {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
        return mRecent[(address * kSpread) >> (64 - kRecentBits)];
    }

    absl::flat_hash_set<const T*> mSet;
    mutable std::array<const T*, std::size_t{1} << kRecentBits> mRecent{};
};
