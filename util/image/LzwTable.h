// The string table of the LZW decoders (TIFF, GIF): entries of a prefix code and a suffix
// byte, codes below the first free code being the roots. Chains are walked with a bound,
// so no table a file makes can loop or run past the table.
#pragma once

#include "platform/MacTypes.h"

#include <array>

class LzwTable {
public:
    static constexpr UInt16 kMaxCodes = 4096;
    static constexpr UInt16 kMaxCodeBits = 12;

    // Roots 0 .. firstFree - 1; the next free code is firstFree.
    void Reset(UInt16 firstFree) {
        mFirstFree = mNext = firstFree;
        for (UInt16 i = 0; i < firstFree; ++i) {
            mPrefix[i] = 0;
            mSuffix[i] = UInt8(i);
            mLength[i] = 1;
        }
    }
    UInt16 Next() const { return mNext; }
    bool Defined(UInt16 code) const { return code < mNext; }
    // Adds prefix's string followed by suffix, while the table has room.
    void Add(UInt16 prefix, UInt8 suffix) {
        if (mNext >= kMaxCodes) return;
        mPrefix[mNext] = prefix;
        mSuffix[mNext] = suffix;
        mLength[mNext] = UInt16(mLength[prefix] + 1);
        ++mNext;
    }
    // The string of a defined code: its length, and its bytes written at out (which must
    // hold Length(code) bytes), first byte first.
    UInt16 Length(UInt16 code) const { return mLength[code]; }
    UInt8 First(UInt16 code) const {
        while (code >= mFirstFree)
            code = mPrefix[code];
        return mSuffix[code];
    }
    void Write(UInt16 code, UInt8* out) const {
        for (UInt16 i = mLength[code]; i > 0; --i) {
            out[i - 1] = mSuffix[code];
            code = mPrefix[code];
        }
    }

private:
    UInt16 mFirstFree = 0;
    UInt16 mNext = 0;
    std::array<UInt16, kMaxCodes> mPrefix{};
    std::array<UInt8, kMaxCodes> mSuffix{};
    std::array<UInt16, kMaxCodes> mLength{};
};
