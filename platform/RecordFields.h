// One description of a byte record's fields, walked by the reader, the writer and the
// compile-time size check alike. A record declares, in order:
//
//     template <class IO> constexpr void Fields(IO& io) {
//         io(count); io(origin); io(name);      // numbers, arrays, nested records, RGBColor
//         io.Bytes(text, kTextSize);            // fixed strings and opaque bytes
//         io.Reserved(kReservedSize);           // zeros on writing, skipped on reading
//     }
//     static_assert(RecordSize<MyRecord>() == MyRecord::kSize);
//
// and is read with ReadRecord(reader, record) and written with WriteRecord(writer, record).
// Numbers are big-endian; char and UInt8 arrays are bytes as they stand.
#pragma once

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/MacTypes.h"

#include <cassert>
#include <cstddef>
#include <type_traits>

namespace record_fields {

template <class T>
concept Number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 8;

template <class T>
concept ByteElement = std::is_same_v<T, char> || std::is_same_v<T, UInt8> ||
                      std::is_same_v<T, SInt8>;

} // namespace record_fields

// Counts the bytes a record's fields take, at compile time.
class RecordSizer {
public:
    template <record_fields::Number T> constexpr void operator()(T&) { mSize += sizeof(T); }
    constexpr void operator()(RGBColor&) { mSize += kRGBColorSize; }
    template <class T, std::size_t N> constexpr void operator()(T (&items)[N]) {
        for (T& item : items)
            (*this)(item);
    }
    template <class Record>
        requires requires(Record& r, RecordSizer& io) { r.Fields(io); }
    constexpr void operator()(Record& record) {
        record.Fields(*this);
    }
    constexpr void Bytes(void*, std::size_t count) { mSize += count; }
    constexpr void Bytes(const void*, std::size_t count) { mSize += count; }
    constexpr void Reserved(std::size_t count) { mSize += count; }

    constexpr std::size_t Size() const { return mSize; }

    static constexpr std::size_t kRGBColorSize = 6;

private:
    std::size_t mSize = 0;
};

// The number of bytes Record's field list describes; compare it with Record::kSize in a
// static_assert beside the record.
template <class Record> consteval std::size_t RecordSize() {
    Record record{};
    RecordSizer sizer;
    record.Fields(sizer);
    return sizer.Size();
}

// Reads fields in order; a short buffer leaves the reader failed and the rest zero.
class RecordReader {
public:
    explicit RecordReader(ByteReader& reader) : mReader(reader) {}

    void operator()(UInt8& value) { mReader.ReadU8(value); }
    void operator()(SInt8& value) { mReader.ReadS8(value); }
    void operator()(char& value) { mReader.ReadBytes(&value, 1); }
    void operator()(UInt16& value) { mReader.ReadU16(value); }
    void operator()(SInt16& value) { mReader.ReadS16(value); }
    void operator()(UInt32& value) { mReader.ReadU32(value); }
    void operator()(SInt32& value) { mReader.ReadS32(value); }
    void operator()(UInt64& value) { mReader.ReadU64(value); }
    void operator()(SInt64& value) { mReader.ReadS64(value); }
    void operator()(float& value) { mReader.ReadFloat(value); }
    void operator()(double& value) { mReader.ReadDouble(value); }
    void operator()(RGBColor& color) {
        mReader.ReadU16(color.red);
        mReader.ReadU16(color.green);
        mReader.ReadU16(color.blue);
    }
    template <record_fields::ByteElement T, std::size_t N> void operator()(T (&bytes)[N]) {
        mReader.ReadBytes(bytes, N);
    }
    template <class T, std::size_t N>
        requires(!record_fields::ByteElement<T>)
    void operator()(T (&items)[N]) {
        for (T& item : items)
            (*this)(item);
    }
    template <class Record>
        requires requires(Record& r, RecordReader& io) { r.Fields(io); }
    void operator()(Record& record) {
        record.Fields(*this);
    }
    void Bytes(void* bytes, std::size_t count) { mReader.ReadBytes(bytes, count); }
    void Reserved(std::size_t count) { mReader.Skip(count); }

private:
    ByteReader& mReader;
};

// Writes fields in order into the block claimed for the whole record.
class RecordWriter {
public:
    explicit RecordWriter(ByteBlock& writer) : mWriter(writer) {}

    void operator()(const UInt8& value) { mWriter.WriteU8(value); }
    void operator()(const SInt8& value) { mWriter.WriteU8(static_cast<UInt8>(value)); }
    void operator()(const char& value) { mWriter.WriteBytes(&value, 1); }
    void operator()(const UInt16& value) { mWriter.WriteU16(value); }
    void operator()(const SInt16& value) { mWriter.WriteS16(value); }
    void operator()(const UInt32& value) { mWriter.WriteU32(value); }
    void operator()(const SInt32& value) { mWriter.WriteS32(value); }
    void operator()(const UInt64& value) { mWriter.WriteU64(value); }
    void operator()(const SInt64& value) { mWriter.WriteU64(static_cast<UInt64>(value)); }
    void operator()(const float& value) { mWriter.WriteFloat(value); }
    void operator()(const double& value) { mWriter.WriteDouble(value); }
    void operator()(const RGBColor& color) {
        mWriter.WriteU16(color.red);
        mWriter.WriteU16(color.green);
        mWriter.WriteU16(color.blue);
    }
    template <record_fields::ByteElement T, std::size_t N> void operator()(const T (&bytes)[N]) {
        mWriter.WriteBytes(bytes, N);
    }
    template <class T, std::size_t N>
        requires(!record_fields::ByteElement<T>)
    void operator()(const T (&items)[N]) {
        for (const T& item : items)
            (*this)(item);
    }
    // The field list is shared with the reader, so it takes the record by reference; the
    // writer only reads through it.
    template <class Record>
        requires requires(Record& r, RecordWriter& io) { r.Fields(io); }
    void operator()(const Record& record) {
        const_cast<Record&>(record).Fields(*this);
    }
    void Bytes(const void* bytes, std::size_t count) { mWriter.WriteBytes(bytes, count); }
    void Reserved(std::size_t count) { mWriter.WriteZeros(count); }

private:
    ByteBlock& mWriter;
};

// Reads a whole record; false (reader failed, record partly read) when the bytes ran out.
template <class Record> bool ReadRecord(ByteReader& reader, Record& record) {
    RecordReader io(reader);
    record.Fields(io);
    return reader.Ok();
}

// Claims the record's bytes once, its size counted from its field list at compile time,
// and stores the fields into them.
template <class Record> void WriteRecord(ByteWriter& writer, const Record& record) {
    ByteBlock block = writer.WriteBlock(RecordSize<Record>());
    RecordWriter io(block);
    io(record);
    assert(block.Full());
}
