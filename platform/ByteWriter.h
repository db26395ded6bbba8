// Writer of big-endian fields into a byte string (the system's byte buffer), appending
// at the end or patching earlier fields, such as a record length known only at its end.
// Fields are stored straight into a buffer that grows geometrically; the string holds
// exactly the bytes written once the writer is gone or after Flush(); in between it may
// carry unwritten padding past them, so read the string only then (Size() is always
// the written size). A record of known size claims its bytes once, as a ByteBlock.
#pragma once

#include "platform/BigEndianStores.h"
#include "platform/Endian.h"
#include "platform/MacTypes.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

// A run of bytes claimed whole from a ByteWriter, for a record whose size is known before
// it is written. Its number fields are stored without a room check each: the claim
// covered them. Byte runs, whose counts are given at run time, are checked against the
// block's end, and a run past it ends the program rather than write past the buffer.
class ByteBlock : public BigEndianStores<ByteBlock> {
public:
    void WriteBytes(const void* data, std::size_t count) {
        if (count > 0) std::memcpy(TakeRun(count), data, count);
    }
    void WriteZeros(std::size_t count) {
        if (count > 0) std::memset(TakeRun(count), 0, count);
    }
    // Whether every claimed byte is written.
    bool Full() const { return mAt == mEnd; }

private:
    friend class ByteWriter;
    friend class BigEndianStores<ByteBlock>;
    ByteBlock(unsigned char* at, std::size_t count) : mAt(at), mEnd(at + count) {}

    template <std::size_t kCount> unsigned char* Take() {
        assert(kCount <= std::size_t(mEnd - mAt));
        unsigned char* at = mAt;
        mAt += kCount;
        return at;
    }
    unsigned char* TakeRun(std::size_t count) {
        if (count > std::size_t(mEnd - mAt)) std::terminate();
        unsigned char* at = mAt;
        mAt += count;
        return at;
    }

    unsigned char* mAt;
    unsigned char* mEnd;
};

class ByteWriter : public BigEndianStores<ByteWriter> {
public:
    // Appends to out, which keeps what it already holds.
    explicit ByteWriter(std::string& out)
        : mOut(out), mBegin(Bytes(out)), mEnd(mBegin + out.size()), mLimit(mEnd) {}
    ~ByteWriter() { Flush(); }
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    std::size_t Size() const { return std::size_t(mEnd - mBegin); }
    // Cuts the string to exactly the bytes written so far.
    void Flush() {
        const std::size_t size = Size();
        mBegin = Cut(mOut, size);
        mEnd = mBegin + size;
        mLimit = mEnd;
    }

    void WriteBytes(const void* data, std::size_t count) {
        if (count > 0) std::memcpy(Claim(count), data, count);
    }
    void WriteBytes(std::string_view bytes) { WriteBytes(bytes.data(), bytes.size()); }
    void WriteZeros(std::size_t count) {
        if (count > 0) std::memset(Claim(count), 0, count);
    }
    // The next count bytes, claimed at once and written through the block before any
    // other write to this writer.
    ByteBlock WriteBlock(std::size_t count) { return ByteBlock(Claim(count), count); }

    // Overwrites a field written earlier; the field must lie inside what is written.
    void PatchU16(std::size_t offset, UInt16 value) {
        assert(offset + 2 <= Size());
        endian::Store16(mBegin + offset, value);
    }
    void PatchU32(std::size_t offset, UInt32 value) {
        assert(offset + 4 <= Size());
        endian::Store32(mBegin + offset, value);
    }

private:
    friend class BigEndianStores<ByteWriter>;

    static unsigned char* Bytes(std::string& out) {
        return reinterpret_cast<unsigned char*>(out.data());
    }
    // The address of the next count bytes, growing the buffer when they do not fit.
    unsigned char* Claim(std::size_t count) {
        if (count > std::size_t(mLimit - mEnd)) [[unlikely]]
            GrowFor(count);
        unsigned char* at = mEnd;
        mEnd += count;
        return at;
    }
    // Claim for a number field: the end it moves to is compared with the limit as an
    // address, one subtraction fewer than Claim's room check. A field is a few bytes, so
    // the address cannot wrap.
    template <std::size_t kCount> unsigned char* Take() {
        static_assert(kCount <= sizeof(UInt64));
        if (Address(mEnd) + kCount > Address(mLimit)) [[unlikely]]
            GrowFor(kCount);
        unsigned char* at = mEnd;
        mEnd += kCount;
        return at;
    }
    static std::uintptr_t Address(const unsigned char* at) {
        return reinterpret_cast<std::uintptr_t>(at);
    }
    void GrowFor(std::size_t count) {
        const std::size_t size = Size();
        const std::size_t grown = Grow(mOut, size, count);
        mBegin = Bytes(mOut);
        mEnd = mBegin + size;
        mLimit = mBegin + grown;
    }
    // The growth and the cut of the string. They take the string, never the writer, so
    // that the writer's pointers stay out of reach of the bytes it stores and need not be
    // reloaded after every field; and they throw nothing (running out of memory ends the
    // program, as an uncaught bad_alloc would), so that the pointers need not be stored
    // back after every field either, for an exception's way out.
    static std::size_t Grow(std::string& out, std::size_t size, std::size_t count) noexcept;
    static unsigned char* Cut(std::string& out, std::size_t size) noexcept;

    std::string& mOut;
    unsigned char* mBegin; // the string's bytes
    unsigned char* mEnd;   // the end of what is written
    unsigned char* mLimit; // the end of the string's current size
};
