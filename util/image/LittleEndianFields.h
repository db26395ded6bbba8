// Little-endian byte records (BMP, GIF): the same field lists as platform/RecordFields.h,
// walked by a reader and a writer of little-endian numbers. Sizes are checked with
// RecordSize<R>() from there.
#pragma once

#include "platform/MacTypes.h"
#include "platform/RecordFields.h"

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

// Reads fields from bytes at a position; a short buffer fails the reader once and for all
// and leaves the rest of the record zero.
class LittleEndianReader {
public:
    LittleEndianReader(std::string_view bytes, std::size_t position = 0)
        : mBytes(bytes), mPos(position) {}

    bool Ok() const { return mOk; }

    template <class T>
    requires std::is_integral_v<T>
    void operator()(T& value) {
        value = 0;
        if (!Has(sizeof(T))) return;
        std::make_unsigned_t<T> v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v |= std::make_unsigned_t<T>(UInt8(mBytes[mPos + i])) << (8 * i);
        value = T(v);
        mPos += sizeof(T);
    }
    template <class T, std::size_t N> void operator()(T (&bytes)[N]) {
        for (T& b : bytes)
            (*this)(b);
    }
    void Reserved(std::size_t count) {
        if (Has(count)) mPos += count;
    }

private:
    bool Has(std::size_t count) {
        if (mOk && mPos <= mBytes.size() && count <= mBytes.size() - mPos) return true;
        mOk = false;
        return false;
    }

    std::string_view mBytes;
    std::size_t mPos;
    bool mOk = true;
};

// Appends fields as little-endian numbers.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::string& out) : mOut(out) {}

    template <class T>
    requires std::is_integral_v<T>
    void operator()(const T& value) {
        const auto v = std::make_unsigned_t<T>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            mOut.push_back(char(UInt8(v >> (8 * i))));
    }
    template <class T, std::size_t N> void operator()(const T (&bytes)[N]) {
        for (const T& b : bytes)
            (*this)(b);
    }
    void Reserved(std::size_t count) { mOut.append(count, '\0'); }

private:
    std::string& mOut;
};

template <class Record>
bool ReadLittleEndian(std::string_view bytes, std::size_t at, Record& record) {
    LittleEndianReader reader(bytes, at);
    record.Fields(reader);
    return reader.Ok();
}

template <class Record> void WriteLittleEndian(std::string& out, const Record& record) {
    LittleEndianWriter writer(out);
    const_cast<Record&>(record).Fields(writer);
}
