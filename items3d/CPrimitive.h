// CPrimitive: a box, sphere or cylinder centred on its node's origin, described by the
// 132-byte parameter block that its 'Prmv' archive record carries.
#pragma once

#include "geometry/vertex.h"
#include "platform/MacTypes.h"
#include "platform/RecordFields.h"

#include <string>

// The parameter block: the type, then type-dependent big-endian values kept as stored,
// so that a block reads and writes back byte for byte.
struct PrimitiveParam {
    static constexpr std::size_t kSize = 132;
    static constexpr std::size_t kDataSize = kSize - 4;

    SInt32 type = 0;
    UInt8 data[kDataSize] = {};

    template <class IO> constexpr void Fields(IO& io) {
        io(type);
        io(data);
    }

    // Box sizes along x, y, z.
    double SizeX() const;
    double SizeY() const;
    double SizeZ() const;
    void SetBoxSize(double x, double y, double z);
    // Sphere and cylinder.
    double Radius() const;
    SInt32 Slices() const;
    double Height() const; // cylinder
    void SetRound(double radius, SInt32 slices, double height);
};
static_assert(RecordSize<PrimitiveParam>() == PrimitiveParam::kSize);

class CPrimitive {
public:
    enum ePrimitiveType : SInt32 { kNone = 0, kBox = 1, kSphere = 2, kCylinder = 3 };
    using PrimitiveParam = ::PrimitiveParam;

    static constexpr FourCharCode kTag = FOUR_CHAR_CODE("Prmv");
    static constexpr SInt32 kRecordSize = 140;
    static constexpr SInt32 kHeadSize = 8;
    // Slice counts are counted within this range, whatever a file says.
    static constexpr SInt32 kMaxSlices = 360;

    CPrimitive() = default;
    explicit CPrimitive(const PrimitiveParam& param) : mParam(param) {}

    static void GetDefaultPrimitiveParam(ePrimitiveType type, PrimitiveParam& param);

    ePrimitiveType GetType() const { return static_cast<ePrimitiveType>(mParam.type); }
    void GetPrimitiveParam(PrimitiveParam& out) const { out = mParam; }
    void Get3DInfo(SInt32& vertices, SInt32& faces) const;
    void GetMinMaxVertex(vertex& min, vertex& max) const;
    void UnArchive(const std::string& in);
    void Archive(std::string& out) const;
    CPrimitive* Copy() const { return new CPrimitive(mParam); }

    // --- Drawing (CPrimitiveDraw.cpp), sizes times the draw scale -----------------------
    void DrawGL(double scale) const;
    // Each draws only a primitive of its own kind.
    void draw_Box(double scale) const;
    void draw_Sphere(double scale) const;
    void draw_Cylinder(double scale) const;

private:
    PrimitiveParam mParam;
};
