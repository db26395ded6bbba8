// A growable byte buffer whose new bytes are left as they are rather than zeroed: for
// outputs written straight after they are sized, such as a picture being recorded, where
// clearing megabytes first would cost as much as writing them.
#pragma once

#include <memory>
#include <utility>
#include <vector>

// An allocator that leaves the values it makes default-initialised: bytes unwritten.
template <class T> struct DefaultInitAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = DefaultInitAllocator<U>; };
    DefaultInitAllocator() = default;
    template <class U> DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    template <class U> void construct(U* at) noexcept(noexcept(::new (static_cast<void*>(at)) U)) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// resize() grows it without writing the new bytes; capacity grows geometrically and is
// kept when it shrinks.
using RawBytes = std::vector<unsigned char, DefaultInitAllocator<unsigned char>>;
