// LivePointerSet: the objects of one kind that live, checked far more often than changed (every
// step along the track checks its lines and cells). Each object gets a creation serial that is
// never reused, so a holder that keeps a LiveRef tells its object from a later one made at the
// same address. A flat hash map holds them all; a small table of recently confirmed members
// stands in front of it, as one walk meets the same few objects again and again.
#pragma once

#include "platform/LiveRegistry.h"

#include <absl/container/flat_hash_map.h>

#include <array>
#include <cstddef>
#include <cstdint>

template <class T> class LivePointerSet {
public:
    // Registers an object and answers its serial (serials start at 1).
    std::uint64_t Insert(const T* object) {
        const std::uint64_t serial = mNextSerial++;
        mSet.insert_or_assign(object, serial);
        return serial;
    }
    void Erase(const T* object) {
        mSet.erase(object);
        Member& recent = Recent(object);
        if (recent.object == object) recent = Member{};
    }
    bool Contains(const T* object) const { return SerialOf(object) != 0; }
    // Whether the referenced object itself still lives (not a later one at its address).
    bool Contains(const LiveRef<T>& ref) const {
        return ref.serial != 0 && SerialOf(ref.object) == ref.serial;
    }
    // The serial of a live object, 0 for anything else.
    std::uint64_t SerialOf(const T* object) const {
        if (object == nullptr) return 0;
        Member& recent = Recent(object);
        if (recent.object == object) return recent.serial;
        auto found = mSet.find(object);
        if (found == mSet.end()) return 0;
        recent = Member{object, found->second};
        return found->second;
    }
    // The reference to keep for a live object; an empty one for anything else.
    LiveRef<T> RefOf(const T* object) const {
        const std::uint64_t serial = SerialOf(object);
        return serial != 0 ? LiveRef<T>{const_cast<T*>(object), serial} : LiveRef<T>{};
    }
    std::size_t size() const { return mSet.size(); }
    bool empty() const { return mSet.empty(); }
    // How many objects were ever registered.
    std::uint64_t InsertCount() const { return mNextSerial - 1; }

private:
    struct Member {
        const T* object = nullptr;
        std::uint64_t serial = 0;
    };
    static constexpr std::size_t kRecentBits = 8;
    // Fibonacci hashing: the top bits of the address times 2^64 / golden ratio.
    static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;

    Member& Recent(const T* object) const {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
        return mRecent[(address * kSpread) >> (64 - kRecentBits)];
    }

    std::uint64_t mNextSerial = 1;
    absl::flat_hash_map<const T*, std::uint64_t> mSet;
    mutable std::array<Member, std::size_t{1} << kRecentBits> mRecent{};
};
