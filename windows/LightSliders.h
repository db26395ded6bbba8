// The light panel's arithmetic between its sliders and the light: a position is a fraction
// from -0.5 to 0.5 of the layout's extent, a brightness a fraction of full light.
#pragma once

#include "platform/MacTypes.h"

namespace light_sliders {

// The slider value that shows a stored position; a position outside -0.5..0.5 shows at the
// nearer end, one that is not a number at the middle.
SInt32 SliderValue(double position, SInt32 minimum, SInt32 maximum);
// The position a slider value stands for (for sliders whose minimum is 0); 0 without a range.
float Position(SInt32 value, SInt32 maximum);
// The brightness of a slider value, never fully dark: 1 / maximum at 0, full light without
// a range.
double Brightness(SInt32 value, SInt32 maximum);

} // namespace light_sliders
