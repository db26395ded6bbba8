// The layout's preference flags that the 3D renderer reads.
#pragma once

#include "platform/MacTypes.h"

namespace rendererflags {

constexpr UInt32 kShadowsOff = 0x40;
constexpr UInt32 kDetailAndFarLimitOff = 0x100;
constexpr UInt32 kDetailOff = 0x200;
constexpr UInt32 kBlendStripsOff = 0x800;
constexpr UInt32 kMultiTextureGroundOff = 0x1000;

// The layout's environment control flags.
constexpr UInt32 kEnvironmentNoWater = 0x2;

} // namespace rendererflags
