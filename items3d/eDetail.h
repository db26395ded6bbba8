// eDetail: the drawing detail handed down with every draw of the 3D view: -1 not drawn,
// 0 nearest and full detail, higher values farther away.
#pragma once

#include "platform/MacTypes.h"

enum eDetail : SInt32 {
    kDetailHidden = -1,
    kDetailFull = 0,
};
