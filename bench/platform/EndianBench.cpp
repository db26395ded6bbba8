// The big-endian accessors run for every field of every record read or written. Each is
// measured beside its baseline: the same fields stored or loaded by memcpy and a byte swap
// into or out of a buffer of the right size.
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/RecordFields.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <string>

namespace {

// Times writing and reading 1024 small records in big-endian order, through the byte streams and
// by memcpy. The three write benchmarks lay out the same five fields, 16 bytes a record: call by
// call, through a field list, and as swapped stores. The two read benchmarks sum the same input,
// which ReadInput prepares before timing starts. Items are counted as fields, not records, so
// rates compare directly within each group.
constexpr int kFields = 1024;
constexpr std::size_t kWrittenRecordSize = 4 + 2 + 4 + 2 + 4;
constexpr std::size_t kReadRecordSize = 4 + 8;

// The byte swaps of the baseline (the compiler's, one instruction each).
UInt16 Swap(UInt16 bits) {
    // The argument's type alone picks the overload, so signed and float values are first turned
    // into the unsigned type of their width.
    return __builtin_bswap16(bits);
}
UInt32 Swap(UInt32 bits) {
    return __builtin_bswap32(bits);
}
UInt64 Swap(UInt64 bits) {
    return __builtin_bswap64(bits);
}

// The baseline's store: the value's bytes swapped and copied, the address moved on.
template <class Bits> void StoreBits(unsigned char*& at, Bits bits) {
    // On a little-endian machine 258, or 0x00000102, ends up in memory as 00 00 01 02. Copying
    // with memcpy also allows unaligned targets, such as the float at offset 6 of a record.
    bits = Swap(bits);
    std::memcpy(at, &bits, sizeof bits);
    at += sizeof bits;
}
void StoreSwapped(unsigned char*& at, SInt16 value) {
    StoreBits(at, UInt16(value));
}
void StoreSwapped(unsigned char*& at, UInt16 value) {
    StoreBits(at, value);
}
void StoreSwapped(unsigned char*& at, SInt32 value) {
    StoreBits(at, UInt32(value));
}
void StoreSwapped(unsigned char*& at, UInt32 value) {
    StoreBits(at, value);
}
void StoreSwapped(unsigned char*& at, float value) {
    // Keeps the float's bit pattern instead of converting its value: 1.0f is stored as 3F 80 00
    // 00.
    StoreBits(at, std::bit_cast<UInt32>(value));
}

void BM_ByteWriterFields(benchmark::State& state) {
    std::string bytes;
    // Room for all 16384 bytes is claimed before timing, and clear() keeps it, so the passes do
    // not measure the string growing.
    bytes.reserve(kFields * kWrittenRecordSize);
    for (auto _ : state) {
        bytes.clear();
        {
            ByteWriter writer(bytes);
            for (int i = 0; i < kFields; ++i) {
                writer.WriteS32(i);
                writer.WriteS16(static_cast<SInt16>(i));
                writer.WriteFloat(static_cast<float>(i));
                writer.WriteU16(0);
                writer.WriteU32(0);
            }
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kFields * 5);
}
BENCHMARK(BM_ByteWriterFields);

// The same fields as a record written through its field list, its bytes claimed at once.
struct WrittenRecord {
    SInt32 count = 0;
    SInt16 kind = 0;
    float scale = 0;
    UInt16 reserved1 = 0;
    UInt32 reserved2 = 0;

    // The order of these calls is the order of the fields in the bytes. Their sizes add up to 16,
    // without the padding that aligns the members in memory.
    template <class IO> constexpr void Fields(IO& io) {
        io(count);
        io(kind);
        io(scale);
        io(reserved1);
        io(reserved2);
    }
};
static_assert(RecordSize<WrittenRecord>() == kWrittenRecordSize);

void BM_ByteWriterRecords(benchmark::State& state) {
    std::string bytes;
    bytes.reserve(kFields * kWrittenRecordSize);
    for (auto _ : state) {
        bytes.clear();
        {
            ByteWriter writer(bytes);
            for (int i = 0; i < kFields; ++i)
                WriteRecord(writer,
                            WrittenRecord{i, static_cast<SInt16>(i), static_cast<float>(i), 0, 0});
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kFields * 5);
}
BENCHMARK(BM_ByteWriterRecords);

void BM_MemcpyWriteFieldsBaseline(benchmark::State& state) {
    std::string bytes(kFields * kWrittenRecordSize, '\0');
    for (auto _ : state) {
        auto* at = reinterpret_cast<unsigned char*>(bytes.data());
        for (int i = 0; i < kFields; ++i) {
            // The casts choose how many bytes are stored: a bare 0 is an int and would not select
            // the two-byte overload that UInt16(0) does.
            StoreSwapped(at, SInt32(i));
            StoreSwapped(at, static_cast<SInt16>(i));
            StoreSwapped(at, static_cast<float>(i));
            StoreSwapped(at, UInt16(0));
            StoreSwapped(at, UInt32(0));
        }
        benchmark::DoNotOptimize(bytes.data());
        // Makes the stores count as seen, so that a pass overwritten by the next is not dropped as
        // dead.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFields * 5);
}
BENCHMARK(BM_MemcpyWriteFieldsBaseline);

std::string ReadInput() {
    std::string bytes;
    ByteWriter writer(bytes);
    for (int i = 0; i < kFields; ++i) {
        writer.WriteS32(i);
        writer.WriteDouble(i * 0.5);
    }
    // Comes before the return because the writer is destroyed only after the result has been
    // formed.
    writer.Flush();
    return bytes;
}

void BM_ByteReaderFields(benchmark::State& state) {
    const std::string bytes = ReadInput();
    for (auto _ : state) {
        ByteReader reader(bytes);
        SInt32 n = 0;
        double d = 0;
        double sum = 0;
        // Ends at the first read that fails, after the 1024th pair; the sum is then 1.5 * 523776 =
        // 785664.
        while (reader.ReadS32(n) && reader.ReadDouble(d))
            sum += n + d;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFields * 2);
}
BENCHMARK(BM_ByteReaderFields);

void BM_MemcpyReadFieldsBaseline(benchmark::State& state) {
    const std::string bytes = ReadInput();
    for (auto _ : state) {
        const char* at = bytes.data();
        const char* end = at + bytes.size();
        double sum = 0;
        // Goes on only while a whole 12-byte record is left, so neither copy passes the end.
        while (end - at >= std::ptrdiff_t(kReadRecordSize)) {
            UInt32 n;
            UInt64 d;
            std::memcpy(&n, at, sizeof n);
            std::memcpy(&d, at + sizeof n, sizeof d);
            at += kReadRecordSize;
            sum += SInt32(Swap(n)) + std::bit_cast<double>(Swap(d));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFields * 2);
}
BENCHMARK(BM_MemcpyReadFieldsBaseline);

} // namespace
