// Handles and pointers over the C heap. A Handle points at the first member of a small
// block that records the data's address and size; a Ptr carries its size in front.
#include "platform/Memory.h"

#include "platform/Errors.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

OSErr sMemError = noErr;

struct HandleBlock {
    char* data; // must stay the first member: a Handle is the address of this field
    Size size;
};

HandleBlock* BlockOf(Handle h) {
    return reinterpret_cast<HandleBlock*>(h);
}

// Room in front of a Ptr's bytes for its size, keeping the bytes maximally aligned.
constexpr std::size_t kPtrHeader = alignof(std::max_align_t);

Handle MakeHandle(Size byteCount, bool clear) {
    if (byteCount < 0) {
        sMemError = paramErr;
        return nullptr;
    }
    auto* block = static_cast<HandleBlock*>(std::malloc(sizeof(HandleBlock)));
    char* data = static_cast<char*>(clear ? std::calloc(1, std::size_t(byteCount) + 1)
                                          : std::malloc(std::size_t(byteCount) + 1));
    if (block == nullptr || data == nullptr) {
        std::free(block);
        std::free(data);
        sMemError = memFullErr;
        return nullptr;
    }
    block->data = data;
    block->size = byteCount;
    sMemError = noErr;
    return &block->data;
}

// Resizes the block keeping its leading bytes; the new bytes are zeroed when clear, and
// left as they are for a caller that writes them straight away.
void ResizeHandle(Handle h, Size newSize, bool clear) {
    if (h == nullptr) {
        sMemError = nilHandleErr;
        return;
    }
    if (newSize < 0) {
        sMemError = paramErr;
        return;
    }
    HandleBlock* block = BlockOf(h);
    char* data = static_cast<char*>(std::realloc(block->data, std::size_t(newSize) + 1));
    if (data == nullptr) {
        sMemError = memFullErr;
        return;
    }
    if (clear && newSize > block->size)
        std::memset(data + block->size, 0, std::size_t(newSize - block->size));
    block->data = data;
    block->size = newSize;
    sMemError = noErr;
}

} // namespace

Handle NewHandle(Size byteCount) {
    return MakeHandle(byteCount, false);
}
Handle NewHandleClear(Size byteCount) {
    return MakeHandle(byteCount, true);
}

void DisposeHandle(Handle h) {
    if (h == nullptr) {
        sMemError = nilHandleErr;
        return;
    }
    std::free(*h);
    std::free(BlockOf(h));
    sMemError = noErr;
}

Size GetHandleSize(Handle h) {
    if (h == nullptr) {
        sMemError = nilHandleErr;
        return 0;
    }
    sMemError = noErr;
    return BlockOf(h)->size;
}

void SetHandleSize(Handle h, Size newSize) {
    ResizeHandle(h, newSize, true);
}

OSErr HandToHand(Handle* h) {
    if (h == nullptr || *h == nullptr) return sMemError = nilHandleErr;
    Handle copy = NewHandle(GetHandleSize(*h));
    if (copy == nullptr) return sMemError;
    std::memcpy(*copy, **h, std::size_t(GetHandleSize(*h)));
    *h = copy;
    return sMemError = noErr;
}

OSErr PtrToHand(const void* source, Handle* out, Size byteCount) {
    if (out == nullptr || (source == nullptr && byteCount > 0)) return sMemError = paramErr;
    *out = NewHandle(byteCount);
    if (*out == nullptr) return sMemError;
    if (byteCount > 0) std::memcpy(**out, source, std::size_t(byteCount));
    return sMemError = noErr;
}

OSErr PtrAndHand(const void* source, Handle h, Size byteCount) {
    if (h == nullptr) return sMemError = nilHandleErr;
    if (byteCount < 0 || (source == nullptr && byteCount > 0)) return sMemError = paramErr;
    const Size oldSize = GetHandleSize(h);
    if (byteCount > INT32_MAX - oldSize) return sMemError = memFullErr;
    ResizeHandle(h, oldSize + byteCount, false);
    if (sMemError != noErr) return sMemError;
    if (byteCount > 0) std::memcpy(*h + oldSize, source, std::size_t(byteCount));
    return sMemError = noErr;
}

Ptr NewPtr(Size byteCount) {
    if (byteCount < 0) {
        sMemError = paramErr;
        return nullptr;
    }
    char* raw = static_cast<char*>(std::malloc(kPtrHeader + std::size_t(byteCount)));
    if (raw == nullptr) {
        sMemError = memFullErr;
        return nullptr;
    }
    std::memcpy(raw, &byteCount, sizeof byteCount);
    sMemError = noErr;
    return raw + kPtrHeader;
}

Ptr NewPtrClear(Size byteCount) {
    Ptr p = NewPtr(byteCount);
    if (p != nullptr) std::memset(p, 0, std::size_t(byteCount));
    return p;
}

void DisposePtr(Ptr p) {
    if (p != nullptr) std::free(p - kPtrHeader);
    sMemError = noErr;
}

Size GetPtrSize(Ptr p) {
    if (p == nullptr) {
        sMemError = nilHandleErr;
        return 0;
    }
    Size size;
    std::memcpy(&size, p - kPtrHeader, sizeof size);
    sMemError = noErr;
    return size;
}

void BlockMove(const void* source, void* dest, Size byteCount) {
    if (byteCount > 0) std::memmove(dest, source, std::size_t(byteCount));
}

void BlockMoveData(const void* source, void* dest, Size byteCount) {
    BlockMove(source, dest, byteCount);
}

OSErr MemError() {
    return sMemError;
}
