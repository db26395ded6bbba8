// CImageUtil: pictures turned into the grids and pixel arrays of 3D items and landscape:
// the depth list of a picture.
#pragma once

#include "platform/MacTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <vector>

class CImageUtil {
public:
    // The heights 0 to 1 of the picture at columns x rows samples: the picture scaled to
    // that size (cut to the scaled image's), each sample the mean of its three channels,
    // the outer rows and columns 0.0. The grid is emptied first; it stays empty for a null
    // picture or when the scaled image cannot be made.
    static void convertImage2DepthList(GWorldPtr const& picture, SInt32 columns, SInt32 rows,
                                       std::vector<std::vector<double>>& grid);
};
