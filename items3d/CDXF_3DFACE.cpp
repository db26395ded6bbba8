// CDXF_3DFACE: faces, bounds, counts and the 'Dx3D' record.
#include "items3d/CDXF_3DFACE.h"

#include "items3d/MinMaxDefaults.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <limits>

namespace {

// Holds faces as entries of start index, corner count and colour over one shared corner array, and
// widens the bounds as each face is added. Archive writes a fixed head, then for each face a
// 4-byte colour and count followed by three 32-bit floats per corner. UnArchive feeds the faces
// back through AddC3DFACE, which rebuilds the bounds, as the record does not carry them.
constexpr std::size_t kHeadLengthAt = 8;
constexpr std::size_t kCornerSize = 12;
constexpr std::size_t kFaceHeadSize = 4;
constexpr std::size_t kMaxCount = std::numeric_limits<SInt32>::max();

} // namespace

CDXF_3DFACE::CDXF_3DFACE(C3DObject* owner) : mOwner(owner) {
    Clear();
}

void CDXF_3DFACE::Clear() {
    mFaces.clear();
    mCorners.clear();
    // AddC3DFACE can only widen the bounds, so they have to restart together with the list.
    mMax = minmax::StartMax();
    mMin = minmax::StartMin();
}

void CDXF_3DFACE::AddC3DFACE(SInt32 color, std::span<const vertex> corners) {
    for (const vertex& corner : corners)
        minmax::Widen(corner, mMin, mMax);
    // The start index is the array size before the corners go in: a quad and then a triangle start
    // at 0 and 4. An index stays valid when the array grows and moves, which a pointer would not.
    // The corners must not be a span from GetFace of this same list, since insert cannot take a
    // range of its own vector.
    mFaces.push_back({mCorners.size(), static_cast<UInt32>(corners.size()), color});
    mCorners.insert(mCorners.end(), corners.begin(), corners.end());
}

void CDXF_3DFACE::Reserve(std::size_t faces, std::size_t corners) {
    mFaces.reserve(faces);
    mCorners.reserve(corners);
}

void CDXF_3DFACE::Get3DInfo(SInt32& vertices, SInt32& faces) const {
    // Capped at the largest SInt32, so the cast cannot turn a huge count negative.
    vertices = static_cast<SInt32>(std::min<std::size_t>(mCorners.size(), kMaxCount));
    faces = static_cast<SInt32>(std::min<std::size_t>(mFaces.size(), kMaxCount));
}

void CDXF_3DFACE::GetMinMaxVertex(vertex& min, vertex& max) const {
    min = mMin;
    max = mMax;
    minmax::Settle(min, max);
}

void CDXF_3DFACE::UnArchive(std::string_view in) {
    ByteReader reader(in);
    UInt32 tag = 0;
    // A short record or another tag returns before Clear, so the faces already held stay.
    if (in.size() < static_cast<std::size_t>(kHeadSize) || !reader.ReadU32(tag) || tag != kTag)
        return;
    Clear();
    UInt32 headLength = 0;
    reader.Seek(kHeadLengthAt);
    reader.ReadU32(headLength);
    // Faces begin where the head says it ends, not at kHeadSize, so a head of another length is
    // stepped over.
    if (!reader.Seek(headLength)) return;
    std::vector<vertex> corners;
    while (reader.Remaining() >= kFaceHeadSize) {
        SInt16 color = 0;
        SInt16 count = 0;
        reader.ReadS16(color);
        reader.ReadS16(count);
        // A face whose corners run past the record is incomplete and dropped.
        if (count > 0 && reader.Remaining() < std::size_t(count) * kCornerSize) return;
        corners.clear();
        // A count of zero or less reads no corners, yet the face is still added, empty.
        for (SInt16 i = 0; i < count; ++i) {
            float x = 0.0f, y = 0.0f, z = 0.0f;
            reader.ReadFloat(x);
            reader.ReadFloat(y);
            reader.ReadFloat(z);
            corners.push_back({x, y, z});
        }
        AddC3DFACE(color, corners);
    }
}

void CDXF_3DFACE::Archive(std::string& out) const {
    out.clear();
    ByteWriter writer(out);
    writer.WriteU32(kTag);
    writer.WriteU32(0); // total length, patched below
    writer.WriteU32(kHeadSize);
    writer.WriteZeros(kHeadSize - writer.Size());
    for (const Face face : GetFaces()) {
        writer.WriteS16(static_cast<SInt16>(face.color));
        writer.WriteS16(static_cast<SInt16>(face.corners.size()));
        for (const vertex& corner : face.corners) {
            writer.WriteFloat(static_cast<float>(corner.x));
            writer.WriteFloat(static_cast<float>(corner.y));
            writer.WriteFloat(static_cast<float>(corner.z));
        }
    }
    // The length is known only now: one triangle gives 140 + 4 + 36 = 180.
    writer.PatchU32(4, static_cast<UInt32>(writer.Size()));
}
