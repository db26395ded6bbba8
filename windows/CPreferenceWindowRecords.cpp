// CPreferenceWindow: generic records, window bounds and the preference block.
#include "windows/CPreferenceWindow.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/RecordFields.h"
#include "util/CMiscUtil.h"

#include <cstdio>

namespace {

// Moves preference records between structs and byte strings, with CMiscUtil doing the storage.
// Loading ignores a record whose length is not the expected one, so the caller keeps its defaults,
// its earlier value or version 0. Saving comes in two forms: the Store methods return the OSErr,
// while the Save methods pass it through NoteUnsaved and return 0 or -1.
constexpr SInt16 kVersionNumber = 1;
constexpr std::size_t kVersionSize = 2;

// A window's global bounds as stored: top, left, bottom, right.
struct BoundsRecord {
    static constexpr std::size_t kSize = CPreferenceWindow::kBoundsSize;
    Rect bounds;
    // One field list serves reading, writing and the size check. Its order is the stored layout:
    // swapping two fields would still pass the size check but misread bounds already stored.
    template <class IO> constexpr void Fields(IO& io) {
        io(bounds.top);
        io(bounds.left);
        io(bounds.bottom);
        io(bounds.right);
    }
};
// Loading compares lengths with these constants, so a field added without changing kSize has to
// stop the build.
static_assert(RecordSize<BoundsRecord>() == BoundsRecord::kSize);
static_assert(RecordSize<CVantorelDocument::PreferenceData>() ==
              CVantorelDocument::PreferenceData::kSize);

template <class Record> std::string RecordBytes(Record const& record) {
    std::string bytes;
    {
        ByteWriter writer(bytes);
        // Fields is not const in BoundsRecord, so the writer works on a copy and the caller's
        // record stays untouched.
        Record copy = record;
        WriteRecord(writer, copy);
    }
    return bytes;
}

} // namespace

// The result is 0 in any case; callers judge by the length of bytes.
SInt32 CPreferenceWindow::LoadPreferenceData(UInt32 type, SInt16 number, std::string& bytes) {
    // Cleared first so that contents from an earlier use cannot pass for a loaded record.
    bytes.clear();
    CMiscUtil::LoadPreferenceData(type, number, bytes);
    return 0;
}

SInt32 CPreferenceWindow::SavePreferenceData(UInt32 type, SInt16 number, char const* bytes,
                                             SInt32 length) {
    return NoteUnsaved(CMiscUtil::StorePreferenceData(type, number, bytes, length));
}

OSErr CPreferenceWindow::StorePreferenceData(UInt32 type, SInt16 number, std::string const& bytes) {
    return CMiscUtil::StorePreferenceData(type, number, bytes.data(), SInt32(bytes.size()));
}

// Maps an error to -1 and prints the message at most once per run, whichever record failed. Pass
// shown as true when the user has already been told.
SInt32 CPreferenceWindow::NoteUnsaved(OSErr err, bool shown) {
    if (err == noErr) return 0;
    static bool sSaid = false;
    if (!sSaid && !shown) std::fprintf(stderr, "vantorel: the preferences could not be saved\n");
    // Set even when shown kept the message back, so later failures stay silent too.
    sSaid = true;
    return -1;
}

// The layout id serves as the record number, which gives each window layout its own bounds.
SInt32 CPreferenceWindow::SaveWindowBounds(SInt16 layoutID, Rect const& bounds) {
    const std::string bytes = RecordBytes(BoundsRecord{bounds});
    return SavePreferenceData(kWindowType, layoutID, bytes.data(), SInt32(bytes.size()));
}

// Returns 0 whether or not bounds were found and leaves the argument alone if not. Callers preset
// it, as the switch panel does with an empty rectangle.
SInt32 CPreferenceWindow::LoadWindowBounds(SInt16 layoutID, Rect& bounds) {
    std::string bytes;
    LoadPreferenceData(kWindowType, layoutID, bytes);
    if (bytes.size() != kBoundsSize) return 0;
    BoundsRecord record;
    ByteReader reader(bytes);
    ReadRecord(reader, record);
    if (reader.Ok()) bounds = record.bounds;
    return 0;
}

SInt32 CPreferenceWindow::LoadPreference(CVantorelDocument::PreferenceData& data) {
    GetDefaultPreference(data);
    std::string bytes;
    LoadPreferenceData(kPreferenceType, kPreferenceNumber, bytes);
    if (bytes.size() != CVantorelDocument::PreferenceData::kSize) return 0;
    CVantorelDocument::PreferenceData stored;
    ByteReader reader(bytes);
    ReadRecord(reader, stored);
    // Reading into a separate struct keeps a record that breaks off halfway from mixing with the
    // defaults.
    if (reader.Ok()) data = stored;
    return 0;
}

SInt32 CPreferenceWindow::SavePreference(CVantorelDocument::PreferenceData const& data) {
    return NoteUnsaved(StorePreference(data));
}

OSErr CPreferenceWindow::StorePreference(CVantorelDocument::PreferenceData const& data) {
    return StorePreferenceData(kPreferenceType, kPreferenceNumber, RecordBytes(data));
}

SInt32 CPreferenceWindow::GetDefaultPreference(CVantorelDocument::PreferenceData& data) {
    CVantorelDocument::GetDefaultPreferenceData(data);
    return 0;
}

// Returns 0 when there is no version record of exactly two bytes, which a stored version of 0
// would look like as well.
UInt16 CPreferenceWindow::GetPreferenceFileVersion() {
    std::string bytes;
    LoadPreferenceData(kVersionType, kVersionNumber, bytes);
    if (bytes.size() != kVersionSize) return 0;
    ByteReader reader(bytes);
    UInt16 version = 0;
    reader.ReadU16(version);
    return version;
}
