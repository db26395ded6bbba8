// LiveRegistry: the set of live objects of one class, in creation order, so that holders
// of plain pointers can test them and walks over all objects do not depend on the heap.
// A pointer alone cannot tell its object from a later one made at the same address, so
// holders that keep a pointer while its object may be deleted keep a LiveRef instead.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

// A kept reference to a live object: its address and its creation serial.
template <class T> struct LiveRef {
    T* object = nullptr;
    std::uint64_t serial = 0;
    bool operator==(const LiveRef&) const = default;
};

template <class T> class LiveRegistry {
public:
    // Registers an object; its place in walks is after every object added before.
    void Add(const T* object) {
        if (mSerials.contains(object)) return;
        const std::uint64_t serial = mNextSerial++;
        mSerials.emplace(object, serial);
        mOrder.emplace(serial, const_cast<T*>(object));
    }
    void Remove(const T* object) {
        auto found = mSerials.find(object);
        if (found == mSerials.end()) return;
        mOrder.erase(found->second);
        mSerials.erase(found);
    }
    // The pointer itself when it is a live object, else null.
    T* Find(const T* object) const {
        auto found = mSerials.find(object);
        return found != mSerials.end() ? mOrder.at(found->second) : nullptr;
    }
    bool Contains(const T* object) const { return mSerials.contains(object); }
    // The creation serial of a live object (0 for an unknown one); serials start at 1.
    std::uint64_t SerialOf(const T* object) const {
        auto found = mSerials.find(object);
        return found != mSerials.end() ? found->second : 0;
    }
    // The reference to keep for a live object; an empty one for anything else.
    LiveRef<T> RefOf(const T* object) const {
        const std::uint64_t serial = SerialOf(object);
        return serial != 0 ? LiveRef<T>{const_cast<T*>(object), serial} : LiveRef<T>{};
    }
    // The referenced object while that very object lives, else null (also when another
    // object now lives at its address).
    T* Find(const LiveRef<T>& ref) const {
        return ref.serial != 0 && SerialOf(ref.object) == ref.serial ? ref.object : nullptr;
    }
    std::size_t Size() const { return mOrder.size(); }
    // The live objects by creation serial.
    const std::map<std::uint64_t, T*>& InCreationOrder() const { return mOrder; }
    // A copy of the live objects in creation order, safe to walk while deleting them.
    std::vector<T*> Snapshot() const {
        std::vector<T*> objects;
        objects.reserve(mOrder.size());
        for (const auto& entry : mOrder)
            objects.push_back(entry.second);
        return objects;
    }

private:
    std::uint64_t mNextSerial = 1;
    std::unordered_map<const T*, std::uint64_t> mSerials;
    std::map<std::uint64_t, T*> mOrder;
};
