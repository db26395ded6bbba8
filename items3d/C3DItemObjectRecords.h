// The byte records of an item file: the 548-byte header and the 88-byte wheel record.
#pragma once

#include "platform/MacTypes.h"
#include "platform/RecordFields.h"

namespace itemfile {

constexpr FourCharCode kCode0100 = FOUR_CHAR_CODE("3dOj");
constexpr FourCharCode kCode0200 = FOUR_CHAR_CODE("3dO2");
constexpr FourCharCode kWheelTag = FOUR_CHAR_CODE("Whel");

} // namespace itemfile

// The wheels a vehicle item runs on; the reserved bytes are kept as read.
struct WheelObjectInfo {
    static constexpr std::size_t kSize = 88;
    static constexpr std::size_t kReservedSize = 60;

    SInt32 wheelType = 0;
    SInt32 wheelCount = 0;
    double wheelScale = 0.0;
    double wheelLocationX = 0.0;
    SInt32 wheelRod = 0;
    UInt8 reserved[kReservedSize] = {};

    template <class IO> constexpr void Fields(IO& io) {
        io(wheelType);
        io(wheelCount);
        io(wheelScale);
        io(wheelLocationX);
        io(wheelRod);
        io(reserved);
    }
};
static_assert(RecordSize<WheelObjectInfo>() == WheelObjectInfo::kSize);

// The wheel block of an item file: tag, length, wheel record.
struct WheelBlock {
    static constexpr std::size_t kSize = 96;

    UInt32 tag = itemfile::kWheelTag;
    UInt32 length = kSize;
    WheelObjectInfo info;

    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(info);
    }
};
static_assert(RecordSize<WheelBlock>() == WheelBlock::kSize);

// The item file header (current code '3dO2'; the older '3dOj' has the same layout).
struct C3DItemObjectHeader_0200 {
    static constexpr std::size_t kSize = 548;
    static constexpr int kLights = 2;

    UInt32 code = 0;
    UInt32 totalLength = 0;
    SInt32 kind = 0;
    float scale = 0.0f;
    float translation[3] = {};
    float rotateY = 0.0f;
    float cameraEye[3] = {};
    float rotateX = 0.0f;
    UInt32 itemInfoFlg = 0;
    UInt32 railInfoFlg = 0;
    UInt32 controlInfoFlg = 0;
    float chaseEye[3] = {};
    float speedometer[3] = {};
    SInt32 speedometerType = 0;
    float speedometerRotate = 0.0f;
    UInt32 speedometerColor = 0;
    float smoke[3] = {};
    UInt32 lightFlg = 0;
    UInt32 lightDoubleFlg = 0;
    float lightPosition[kLights][3] = {};
    float lightScale[kLights] = {};
    float lightRotateA[kLights] = {};
    UInt32 lightBeamColor[kLights] = {};
    float lightRotateB[kLights] = {};
    UInt32 iconOffset = 0;
    UInt32 sceneOffset = 0;
    UInt32 wheelOffset = 0;

    template <class IO> constexpr void Fields(IO& io) {
        io(code);
        io(totalLength);
        io(kind);
        io(scale);
        io(translation);
        io(rotateY);
        io(cameraEye);
        io(rotateX);
        io(itemInfoFlg);
        io(railInfoFlg);
        io(controlInfoFlg);
        io(chaseEye);
        io(speedometer);
        io(speedometerType);
        io(speedometerRotate);
        io(speedometerColor);
        io(smoke);
        io(lightFlg);
        io(lightDoubleFlg);
        io(lightPosition);
        io(lightScale);
        io(lightRotateA);
        io(lightBeamColor);
        io.Reserved(8);
        io(lightRotateB);
        io.Reserved(104);
        io(iconOffset);
        io(sceneOffset);
        io(wheelOffset);
        io.Reserved(252);
    }
};
static_assert(RecordSize<C3DItemObjectHeader_0200>() == C3DItemObjectHeader_0200::kSize);
using C3DItemObjectHeader_0100 = C3DItemObjectHeader_0200;

namespace itemfile {

// Where an item file's icon block ends: at the next block that is present, else at the
// end of the image (size bytes). An end past the image means the icon is not all there.
inline std::size_t IconEnd(const C3DItemObjectHeader_0200& header, std::size_t size) {
    if (header.sceneOffset != 0) return header.sceneOffset;
    if (header.wheelOffset != 0) return header.wheelOffset;
    return size;
}

} // namespace itemfile
