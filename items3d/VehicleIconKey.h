// The grey that keys a vehicle icon's mask on the editor's grid: an icon's pixels whose
// channel average is above it are left out, so a vehicle icon is drawn darker than it.
#pragma once

#include "platform/MacTypes.h"

constexpr UInt16 kVehicleIconMaskKey = 0xD0FF;
// The key as a fraction of full intensity.
constexpr double kVehicleIconMaskKeyLevel = double(kVehicleIconMaskKey) / 0xFFFF;
