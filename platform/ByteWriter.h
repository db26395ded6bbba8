// Writer of big-endian fields into a byte string (the system's byte buffer), appending
// at the end or patching earlier fields, such as a record length known only at its end.
// Fields are stored straight into a buffer that grows geometrically; the string holds
// exactly the bytes written once the writer is gone or after Flush(); in between it may
// carry unwritten padding past them, so read the string only then (Size() is always
// the written size).
#pragma once

#include "platform/Endian.h"
#include "platform/MacTypes.h"

#include <cassert>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

class ByteWriter {
public:
    // Appends to out, which keeps what it already holds.
    explicit ByteWriter(std::string& out)
        : mOut(out), mBegin(Bytes(out)), mEnd(mBegin + out.size()), mLimit(mEnd) {}
    ~ByteWriter() { Flush(); }
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    std::size_t Size() const { return std::size_t(mEnd - mBegin); }
    // Cuts the string to exactly the bytes written so far.
    void Flush();

    void WriteU8(UInt8 value) { *Claim(1) = value; }
    void WriteU16(UInt16 value) { endian::Store16(Claim(2), value); }
    void WriteS16(SInt16 value) { WriteU16(static_cast<UInt16>(value)); }
    void WriteU32(UInt32 value) { endian::Store32(Claim(4), value); }
    void WriteS32(SInt32 value) { WriteU32(static_cast<UInt32>(value)); }
    void WriteU64(UInt64 value) { endian::Store64(Claim(8), value); }
    void WriteFloat(float value) { endian::StoreFloat(Claim(4), value); }
    void WriteDouble(double value) { endian::StoreDouble(Claim(8), value); }
    void WriteFourCC(FourCharCode code) { WriteU32(code); }
    void WriteBytes(const void* data, std::size_t count) {
        if (count > 0) std::memcpy(Claim(count), data, count);
    }
    void WriteBytes(std::string_view bytes) { WriteBytes(bytes.data(), bytes.size()); }
    void WriteZeros(std::size_t count) {
        if (count > 0) std::memset(Claim(count), 0, count);
    }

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
    static unsigned char* Bytes(std::string& out) {
        return reinterpret_cast<unsigned char*>(out.data());
    }
    // The address of the next count bytes, growing the buffer when they do not fit.
    unsigned char* Claim(std::size_t count) {
        if (count > std::size_t(mLimit - mEnd)) Grow(count);
        unsigned char* at = mEnd;
        mEnd += count;
        return at;
    }
    void Grow(std::size_t count);

    std::string& mOut;
    unsigned char* mBegin; // the string's bytes
    unsigned char* mEnd;   // the end of what is written
    unsigned char* mLimit; // the end of the string's current size
};
