// CPrimitive: parameters, counts, box and 'Prmv' record of a primitive.
#include "items3d/CPrimitive.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Endian.h"

#include <algorithm>

namespace {

// Offsets in the block after its type word.
constexpr std::size_t kFirst = 0;
// Holds the y size of a box as a double, but the 32-bit slice count of a sphere or cylinder, so
// the type decides how these bytes are read.
constexpr std::size_t kSecond = 8;
constexpr std::size_t kThird = 16;
// Directly after the four-byte slice count: 8 + 4.
constexpr std::size_t kCylinderHeight = 12;
constexpr SInt32 kDefaultSlices = 16;

constexpr SInt32 kBoxVertices = 24;
constexpr SInt32 kBoxFaces = 6;
constexpr SInt32 kSphereVerticesPerSquare = 4;
constexpr SInt32 kCylinderVerticesPerSlice = 9;
constexpr SInt32 kCylinderFacesPerSlice = 3;

} // namespace

double PrimitiveParam::SizeX() const {
    return endian::LoadDouble(data + kFirst);
}
double PrimitiveParam::SizeY() const {
    return endian::LoadDouble(data + kSecond);
}
double PrimitiveParam::SizeZ() const {
    return endian::LoadDouble(data + kThird);
}
void PrimitiveParam::SetBoxSize(double x, double y, double z) {
    endian::StoreDouble(data + kFirst, x);
    endian::StoreDouble(data + kSecond, y);
    endian::StoreDouble(data + kThird, z);
}
double PrimitiveParam::Radius() const {
    return endian::LoadDouble(data + kFirst);
}
SInt32 PrimitiveParam::Slices() const {
    return static_cast<SInt32>(endian::Load32(data + kSecond));
}
double PrimitiveParam::Height() const {
    return endian::LoadDouble(data + kCylinderHeight);
}
void PrimitiveParam::SetRound(double radius, SInt32 slices, double height) {
    endian::StoreDouble(data + kFirst, radius);
    endian::Store32(data + kSecond, static_cast<UInt32>(slices));
    // The type must be set before this call. For a sphere the height is dropped and those bytes
    // keep their earlier contents.
    if (type == CPrimitive::kCylinder) endian::StoreDouble(data + kCylinderHeight, height);
}

void CPrimitive::GetDefaultPrimitiveParam(ePrimitiveType type, PrimitiveParam& param) {
    // Clears the whole block first, so bytes the type does not use are zero in the record; a type
    // of none stays all zero after its type word.
    param = PrimitiveParam{};
    param.type = type;
    if (type == kBox) param.SetBoxSize(1.0, 1.0, 1.0);
    if (type == kSphere || type == kCylinder) param.SetRound(1.0, kDefaultSlices, 1.0);
}

void CPrimitive::Get3DInfo(SInt32& vertices, SInt32& faces) const {
    vertices = faces = 0;
    // Limits the counts, not the stored value. At 360 slices a sphere gives 4 x 360 x 360 = 518400
    // vertices, well within 32 bits; the default 16 gives 1024 vertices and 256 faces. For a box
    // the value read is part of its y size and goes unused.
    const SInt32 n = std::clamp(mParam.Slices(), 0, kMaxSlices);
    switch (GetType()) {
    case kBox:
        vertices = kBoxVertices;
        faces = kBoxFaces;
        break;
    case kSphere:
        vertices = kSphereVerticesPerSquare * n * n;
        faces = n * n;
        break;
    case kCylinder:
        vertices = kCylinderVerticesPerSlice * n;
        faces = kCylinderFacesPerSlice * n;
        break;
    default:
        break;
    }
}

void CPrimitive::GetMinMaxVertex(vertex& min, vertex& max) const {
    min = max = vertex{};
    switch (GetType()) {
    case kBox:
        max = {mParam.SizeX() / 2, mParam.SizeY() / 2, mParam.SizeZ() / 2};
        break;
    case kSphere: {
        const double r = mParam.Radius();
        max = {r, r, r};
        break;
    }
    case kCylinder:
        // The cylinder's axis is y: radius 1 and height 4 give a box from (-1, -2, -1) to (1, 2,
        // 1).
        max = {mParam.Radius(), mParam.Height() / 2, mParam.Radius()};
        break;
    default:
        return;
    }
    min = {-max.x, -max.y, -max.z};
}

void CPrimitive::UnArchive(const std::string& in) {
    // A short record or a wrong tag leaves the current parameters unchanged.
    if (in.size() < static_cast<std::size_t>(kRecordSize)) return;
    ByteReader reader(in);
    UInt32 tag = 0;
    reader.ReadU32(tag);
    if (tag != kTag) return;
    // Skips the length word without checking it.
    reader.Seek(kHeadSize);
    ReadRecord(reader, mParam);
}

void CPrimitive::Archive(std::string& out) const {
    out.clear();
    ByteWriter writer(out);
    writer.WriteU32(kTag);
    // The length counts the whole record: 8 head bytes plus the 132-byte block.
    writer.WriteU32(kRecordSize);
    WriteRecord(writer, mParam);
}
