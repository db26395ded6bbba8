// Records read and written through their field lists, beside the same record read and
// written field by field by hand, as records were before the field lists.
#include "model/CVantorelDocument.h"
#include "platform/RecordFields.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Preferences = CVantorelDocument::PreferenceData;
// Records handled in one iteration; both templates below multiply by it again to report bytes, so
// buffer and count stay in step.
constexpr int kRecords = 256;

// The order and widths here must match what WriteRecord produces, because HandRead mirrors this
// order and is run on bytes that WriteRecord wrote.
void HandWrite(ByteWriter& writer, const Preferences& data) {
    writer.WriteU32(data.flags);
    writer.WriteU8(data.backgroundRed);
    writer.WriteU8(data.backgroundGreen);
    writer.WriteU8(data.backgroundBlue);
    writer.WriteU8(data.reserved1);
    writer.WriteS32(data.trainSpeed);
    writer.WriteS32(data.defaultColumns);
    writer.WriteS32(data.defaultRows);
    writer.WriteU32(data.reserved2);
    for (const CVantorelDocument::KeyInfo& key : data.keys) {
        writer.WriteU32(key.code);
        writer.WriteS32(key.modifier);
        for (UInt32 word : key.reserved)
            writer.WriteU32(word);
    }
    writer.WriteBytes(data.reserved3, Preferences::kTailSize);
}

bool HandRead(ByteReader& reader, Preferences& data) {
    // This one check covers the whole fixed-size record, so the results of the reads below are
    // ignored. Returning false leaves data untouched and is what ends the loop in ReadRecords.
    if (reader.Remaining() < Preferences::kSize) return false;
    reader.ReadU32(data.flags);
    reader.ReadU8(data.backgroundRed);
    reader.ReadU8(data.backgroundGreen);
    reader.ReadU8(data.backgroundBlue);
    reader.ReadU8(data.reserved1);
    reader.ReadS32(data.trainSpeed);
    reader.ReadS32(data.defaultColumns);
    reader.ReadS32(data.defaultRows);
    reader.ReadU32(data.reserved2);
    for (CVantorelDocument::KeyInfo& key : data.keys) {
        reader.ReadU32(key.code);
        reader.ReadS32(key.modifier);
        for (UInt32& word : key.reserved)
            reader.ReadU32(word);
    }
    reader.ReadBytes(data.reserved3, Preferences::kTailSize);
    return true;
}

Preferences Sample() {
    Preferences data;
    CVantorelDocument::GetDefaultPreferenceData(data);
    return data;
}

template <class Write> void WriteRecords(benchmark::State& state, Write write) {
    const Preferences data = Sample();
    std::string bytes;
    // Room for all the records is taken before timing starts, and clear() keeps the capacity, so
    // the iterations measure writing rather than growth of the string.
    bytes.reserve(kRecords * Preferences::kSize);
    for (auto _ : state) {
        bytes.clear();
        {
            // The inner block destroys the writer before bytes is examined, so whatever its
            // destructor does is part of the timed work.
            ByteWriter writer(bytes);
            for (int i = 0; i < kRecords; ++i)
                write(writer, data);
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * kRecords * Preferences::kSize);
}

// Both readers get the same input, written by WriteRecord outside the timing. The callable must
// return false once the input is used up, or the loop would not end.
template <class Read> void ReadRecords(benchmark::State& state, Read read) {
    std::string bytes;
    {
        ByteWriter writer(bytes);
        for (int i = 0; i < kRecords; ++i)
            WriteRecord(writer, Sample());
    }
    Preferences data;
    for (auto _ : state) {
        ByteReader reader(bytes);
        // Each iteration starts a new reader at the first byte and makes 257 calls: 256 that yield
        // a record and a last one that finds nothing left.
        while (read(reader, data))
            benchmark::DoNotOptimize(data.trainSpeed);
    }
    state.SetBytesProcessed(state.iterations() * kRecords * Preferences::kSize);
}

void BM_WriteRecordFieldList(benchmark::State& state) {
    WriteRecords(state, [](ByteWriter& w, const Preferences& d) { WriteRecord(w, d); });
}
BENCHMARK(BM_WriteRecordFieldList);

void BM_WriteRecordByHandBaseline(benchmark::State& state) {
    WriteRecords(state, HandWrite);
}
BENCHMARK(BM_WriteRecordByHandBaseline);

void BM_ReadRecordFieldList(benchmark::State& state) {
    ReadRecords(state, [](ByteReader& r, Preferences& d) {
        // The size test is the same one HandRead makes, so both sides pay for it, and it stops
        // ReadRecord from being called at the end of the bytes.
        return r.Remaining() >= Preferences::kSize && ReadRecord(r, d);
    });
}
BENCHMARK(BM_ReadRecordFieldList);

void BM_ReadRecordByHandBaseline(benchmark::State& state) {
    ReadRecords(state, HandRead);
}
BENCHMARK(BM_ReadRecordByHandBaseline);

} // namespace
