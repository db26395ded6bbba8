// CIndexedFaceSet: building, bounds, counts and the 'IxFS' record.
#include "items3d/CIndexedFaceSet.h"

#include "items3d/CPolygonMesh.h"
#include "items3d/MinMaxDefaults.h"
#include "platform/ByteWriter.h"
#include "platform/Endian.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace {

// Holds a mesh as four flat lists: coordinates, texture coordinates and an index list for each,
// with polygons in the coordinate index closed by -1. The record is a head of five offsets
// followed by the four lists as 4-byte big-endian values. AppendArchive and UnArchive depend on
// the same list order, and each block ends where the next begins. Bounds are kept up point by
// point in AddCoordinatePoint, or in one pass by WidenBounds after a record is read.
constexpr std::size_t kOffsetsAt = 8;
constexpr std::size_t kOffsetCount = 5; // four blocks and the end
constexpr std::size_t kValueSize = 4;
constexpr SInt32 kPolygonEnd = -1;
constexpr int kAxes = 3;

// How many values of the block from..to begin before limit and lie whole within the
// bytes.
std::size_t BlockCount(std::string_view in, SInt64 from, SInt64 to, SInt64 limit) {
    const SInt64 end = std::min(to, limit);
    // Offsets that run backwards or start past the bytes make an empty block instead of failing
    // the whole record.
    if (from < 0 || end <= from || from >= SInt64(in.size())) return 0;
    // Rounded up, so a value that begins before the end still counts, while whole drops one that
    // the bytes cut short. A block from 140 to 150 has 3 values begun; if the bytes stop at 150,
    // only 2 are whole and 2 are read.
    const SInt64 begun = (end - from + SInt64(kValueSize) - 1) / SInt64(kValueSize);
    const SInt64 whole = (SInt64(in.size()) - from) / SInt64(kValueSize);
    return static_cast<std::size_t>(std::min(begun, whole));
}

// Reads count values from the bytes at from, each converted by convert.
template <class T, class Convert>
void ReadValues(std::string_view in, SInt64 from, std::size_t count, std::vector<T>& out,
                Convert convert) {
    // The count must come from BlockCount, as the loop below does not check the end of the bytes.
    out.resize(count);
    const char* at = in.data() + from;
    for (std::size_t i = 0; i < count; ++i, at += kValueSize)
        out[i] = convert(endian::Load32(at));
}

// Stores every value as 4 big-endian bytes (reals narrowed to 32-bit floats); returns
// the end.
template <class T> char* StoreValues(char* at, const std::vector<T>& values) {
    // The caller must have made room for 4 bytes per value; the returned end is where the next
    // list starts.
    for (T v : values) {
        if constexpr (std::is_floating_point_v<T>)
            endian::StoreFloat(at, static_cast<float>(v));
        else
            endian::Store32(at, static_cast<UInt32>(v));
        at += kValueSize;
    }
    return at;
}

} // namespace

CIndexedFaceSet::CIndexedFaceSet(C3DObject* owner) : mOwner(owner) {
    Clear();
}

void CIndexedFaceSet::Clear() {
    mCoords.clear();
    mTexCoords.clear();
    mCoordIndex.clear();
    mTexCoordIndex.clear();
    mColorPerVertex = mSolid = mCcw = true;
    mCreaseAngle = kDefaultCreaseAngle;
    mMax = minmax::StartMax();
    mMin = minmax::StartMin();
    DisposeDrawElementsArray();
}

void CIndexedFaceSet::AddCoordinatePoint(double value) {
    double* max[kAxes] = {&mMax.x, &mMax.y, &mMax.z};
    double* min[kAxes] = {&mMin.x, &mMin.y, &mMin.z};
    // Points arrive as single numbers in the order x, y, z, so the count held so far tells the
    // axis. With 4 values held, the next is a y. This has to be worked out before the push.
    const std::size_t axis = mCoords.size() % kAxes;
    if (value > *max[axis]) *max[axis] = value;
    if (value < *min[axis]) *min[axis] = value;
    mCoords.push_back(value);
}

void CIndexedFaceSet::Get3DInfo(SInt32& vertices, SInt32& faces) const {
    // The indices 0 1 2 -1 0 2 3 -1 give 2 faces and 8 - 2 = 6 vertices; a corner shared by two
    // faces counts twice. A last polygon without its -1 adds vertices but no face.
    faces = static_cast<SInt32>(std::count(mCoordIndex.begin(), mCoordIndex.end(), kPolygonEnd));
    vertices = static_cast<SInt32>(mCoordIndex.size()) - faces;
}

void CIndexedFaceSet::GetMinMaxVertex(vertex& min, vertex& max) const {
    min = mMin;
    max = mMax;
    minmax::Settle(min, max);
}

std::unique_ptr<CPolygonMesh> CIndexedFaceSet::CreateCPolygonMesh() const {
    vertex min;
    vertex max;
    GetMinMaxVertex(min, max);
    return CPolygonMesh::NewBoxMesh(min, max);
}

void CIndexedFaceSet::CopyCoordinatePoint(const CIndexedFaceSet* other) {
    if (other != nullptr) mCoords = other->mCoords;
}

void CIndexedFaceSet::CopyTextureCoordinatePoint(const CIndexedFaceSet* other) {
    if (other != nullptr) mTexCoords = other->mTexCoords;
}

void CIndexedFaceSet::UnArchive(std::string_view in) {
    // Bytes that are too short or carry another tag leave the present mesh as it was.
    if (in.size() < static_cast<std::size_t>(kHeadSize) || endian::Load32(in.data()) != kTag)
        return;
    // The record holds only the four lists, so the flags and the crease angle go back to their
    // defaults here.
    Clear();
    const SInt64 total = endian::Load32(in.data() + 4);
    // Kept in 64 bits, so an offset above the SInt32 range stays positive and the sums in
    // BlockCount cannot overflow.
    SInt64 offsets[kOffsetCount];
    for (std::size_t i = 0; i < kOffsetCount; ++i)
        offsets[i] = endian::Load32(in.data() + kOffsetsAt + i * kValueSize);
    auto toFloat = [](UInt32 v) { return double(std::bit_cast<float>(v)); };
    auto toIndex = [](UInt32 v) { return static_cast<SInt32>(v); };
    ReadValues(in, offsets[0], BlockCount(in, offsets[0], offsets[1], total), mCoords, toFloat);
    ReadValues(in, offsets[1], BlockCount(in, offsets[1], offsets[2], total), mTexCoords, toFloat);
    ReadValues(in, offsets[2], BlockCount(in, offsets[2], offsets[3], total), mCoordIndex, toIndex);
    ReadValues(in, offsets[3], BlockCount(in, offsets[3], offsets[4], total), mTexCoordIndex,
               toIndex);
    // ReadValues fills the list without AddCoordinatePoint, so the bounds still stand at their
    // start values from Clear.
    WidenBounds();
}

void CIndexedFaceSet::WidenBounds() {
    double* max[kAxes] = {&mMax.x, &mMax.y, &mMax.z};
    double* min[kAxes] = {&mMin.x, &mMin.y, &mMin.z};
    std::size_t axis = 0;
    for (double value : mCoords) {
        if (value > *max[axis]) *max[axis] = value;
        if (value < *min[axis]) *min[axis] = value;
        axis = axis + 1 == kAxes ? 0 : axis + 1;
    }
}

void CIndexedFaceSet::Archive(std::string& out) const {
    out.clear();
    AppendArchive(out);
}

void CIndexedFaceSet::AppendArchive(std::string& out) const {
    // This order must match both the StoreValues calls below and the reads in UnArchive, or lists
    // would trade places.
    const std::size_t sizes[] = {mCoords.size(), mTexCoords.size(), mCoordIndex.size(),
                                 mTexCoordIndex.size()};
    // The string may already hold other data. Offsets count from this record's own start, so
    // UnArchive needs a view that begins at the tag.
    const std::size_t start = out.size();
    std::size_t total = kHeadSize;
    for (std::size_t size : sizes)
        total += size * kValueSize;
    out.reserve(start + total);
    {
        ByteWriter writer(out);
        writer.WriteU32(kTag);
        writer.WriteU32(static_cast<UInt32>(total));
        std::size_t offset = kHeadSize;
        writer.WriteU32(static_cast<UInt32>(offset));
        // Each pass writes the end of one list, which is the start of the next. Sizes 12, 0, 5 and
        // 0 give the head size plus 48, 48, 68 and 68; an empty list shows as two equal offsets.
        for (std::size_t size : sizes) {
            offset += size * kValueSize;
            writer.WriteU32(static_cast<UInt32>(offset));
        }
        // The writer's size includes what stood before start, so start is added to get the zeros
        // that fill up the head.
        writer.WriteZeros(start + kHeadSize - writer.Size());
    }
    // Values go straight into the string: this runs per item file and per large mesh.
    out.resize(start + total);
    // Taken after the resize, which sets the final length and could move the bytes.
    char* at = out.data() + start + kHeadSize;
    at = StoreValues(at, mCoords);
    at = StoreValues(at, mTexCoords);
    at = StoreValues(at, mCoordIndex);
    StoreValues(at, mTexCoordIndex);
}
