// The big-endian stores of the byte writers, written once: ByteWriter (which grows its
// buffer) and ByteBlock (a run of bytes claimed whole) give the address of the next
// field's bytes through Take<N>(), and these put the value there.
#pragma once

#include "platform/Endian.h"
#include "platform/MacTypes.h"

#include <cstddef>

template <class Sink> class BigEndianStores {
public:
    void WriteU8(UInt8 value) { *Take<1>() = value; }
    void WriteU16(UInt16 value) { endian::Store16(Take<2>(), value); }
    void WriteS16(SInt16 value) { WriteU16(static_cast<UInt16>(value)); }
    void WriteU32(UInt32 value) { endian::Store32(Take<4>(), value); }
    void WriteS32(SInt32 value) { WriteU32(static_cast<UInt32>(value)); }
    void WriteU64(UInt64 value) { endian::Store64(Take<8>(), value); }
    void WriteFloat(float value) { endian::StoreFloat(Take<4>(), value); }
    void WriteDouble(double value) { endian::StoreDouble(Take<8>(), value); }
    void WriteFourCC(FourCharCode code) { WriteU32(code); }

private:
    template <std::size_t kCount> unsigned char* Take() {
        return static_cast<Sink&>(*this).template Take<kCount>();
    }
};
