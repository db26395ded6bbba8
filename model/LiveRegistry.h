// LiveRegistry: the live objects of a class: a hash set for the liveness test that every
// holder of a plain pointer makes, and a map by creation serial for walks, so that walks
// never depend on heap addresses.
#pragma once

#include "platform/MacTypes.h"

#include <map>
#include <unordered_set>

template <class T> class LiveRegistry {
public:
    // Registers the object; returns its creation serial.
    UInt64 Add(T* object) {
        const UInt64 serial = mNextSerial++;
        mLive.insert(object);
        mByCreation.emplace(serial, object);
        return serial;
    }
    void Remove(T* object, UInt64 serial) {
        mLive.erase(object);
        mByCreation.erase(serial);
    }
    bool Contains(const T* object) const {
        return object != nullptr && mLive.count(const_cast<T*>(object)) != 0;
    }
    const std::map<UInt64, T*>& InCreationOrder() const { return mByCreation; }

private:
    std::unordered_set<T*> mLive;
    std::map<UInt64, T*> mByCreation;
    UInt64 mNextSerial = 0;
};
