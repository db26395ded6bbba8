// Deterministic damage to seed files for the fuzz-style tests of the readers of outside
// bytes: cuts, flipped bytes, and fields set to 0 or to extremes (big-endian, or in either
// byte order for formats that store little-endian numbers).
#pragma once

#include <cstddef>
#include <random>
#include <string>

class ByteMutator {
public:
    explicit ByteMutator(unsigned seed, bool eitherByteOrder = false)
        : mRandom(seed), mEitherByteOrder(eitherByteOrder) {}

    // A copy of seed with one to three random changes; bytes before protectedPrefix keep
    // their value (a signature the reader must see to go further).
    std::string Mutate(const std::string& seed, std::size_t protectedPrefix = 0);

private:
    std::size_t Below(std::size_t n);
    void MutateOnce(std::string& bytes, std::size_t from);

    std::mt19937 mRandom;
    bool mEitherByteOrder;
};
