// CacheFetch: asking for memory a walk will read soon, without waiting for it, so that the
// loads of data scattered in memory overlap instead of following one another.
#pragma once

#include <cstdint>

namespace cachefetch {

constexpr std::uintptr_t kCacheLine = 64;

// Asks for every cache line of [begin, end).
inline void Fetch(const void* begin, const void* end) {
    auto at = reinterpret_cast<std::uintptr_t>(begin) & ~(kCacheLine - 1);
    for (; at < reinterpret_cast<std::uintptr_t>(end); at += kCacheLine)
        __builtin_prefetch(reinterpret_cast<const void*>(at));
}

} // namespace cachefetch
