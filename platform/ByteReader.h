// Bounds-checked reader of big-endian fields from a byte buffer. A read past the end
// fails: it returns false, yields zero, and leaves the reader failed (Ok() is false) so
// that a codec can read a whole record and check once.
#pragma once

#include "platform/Endian.h"
#include "platform/MacTypes.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

class ByteReader {
public:
    ByteReader(const void* data, std::size_t size)
        : mData(static_cast<const unsigned char*>(data)), mSize(data != nullptr ? size : 0) {}
    explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}

    std::size_t Size() const { return mSize; }
    std::size_t Position() const { return mPos; }
    std::size_t Remaining() const { return mSize - mPos; }
    bool AtEnd() const { return mPos == mSize; }
    bool Ok() const { return mOk; }
    // eofErr once any read or seek has gone past the end, noErr otherwise.
    OSErr Error() const;

    // Moves to an absolute position (at most Size()) or skips ahead.
    bool Seek(std::size_t position);
    bool Skip(std::size_t count) { return Take(count) != nullptr || count == 0; }

    bool ReadU8(UInt8& out) {
        return Load(out, 1, [](const unsigned char* at) { return *at; });
    }
    bool ReadS8(SInt8& out) {
        return Load(out, 1, [](const unsigned char* at) { return static_cast<SInt8>(*at); });
    }
    bool ReadU16(UInt16& out) { return Load(out, 2, endian::Load16); }
    bool ReadS16(SInt16& out) {
        return Load(out, 2, [](const unsigned char* at) {
            return static_cast<SInt16>(endian::Load16(at));
        });
    }
    bool ReadU32(UInt32& out) { return Load(out, 4, endian::Load32); }
    bool ReadS32(SInt32& out) {
        return Load(out, 4, [](const unsigned char* at) {
            return static_cast<SInt32>(endian::Load32(at));
        });
    }
    bool ReadU64(UInt64& out) { return Load(out, 8, endian::Load64); }
    bool ReadS64(SInt64& out) {
        return Load(out, 8, [](const unsigned char* at) {
            return static_cast<SInt64>(endian::Load64(at));
        });
    }
    bool ReadFloat(float& out) { return Load(out, 4, endian::LoadFloat); }
    bool ReadDouble(double& out) { return Load(out, 8, endian::LoadDouble); }
    bool ReadFourCC(FourCharCode& out) { return ReadU32(out); }
    // Copies count bytes; on failure the destination is zero-filled.
    bool ReadBytes(void* out, std::size_t count) {
        const unsigned char* at = Take(count);
        if (count > 0) {
            if (at != nullptr)
                std::memcpy(out, at, count);
            else
                std::memset(out, 0, count);
        }
        return at != nullptr;
    }
    bool ReadBytes(std::string& out, std::size_t count);

    // The bytes from the current position, without moving.
    const unsigned char* Current() const { return mData + mPos; }

private:
    // Returns the address of the next count bytes and advances, or null (and fails).
    const unsigned char* Take(std::size_t count) {
        if (count > Remaining()) {
            Fail();
            return nullptr;
        }
        const unsigned char* at = mData + mPos;
        mPos += count;
        return at;
    }
    // Reads one field of width bytes through decode, or yields zero and fails.
    template <class T, class Decode> bool Load(T& out, std::size_t width, Decode decode) {
        const unsigned char* at = Take(width);
        out = at != nullptr ? static_cast<T>(decode(at)) : T{};
        return at != nullptr;
    }
    void Fail() {
        mOk = false;
        mPos = mSize;
    }

    const unsigned char* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
    bool mOk = true;
};
