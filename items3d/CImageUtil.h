// CImageUtil: pictures turned into the depth list of a landscape item: a grid of heights
// from 0.0 to 1.0 by the brightness of the picture scaled to the grid.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <vector>

class CImageUtil {
public:
    CImageUtil() = delete;

    using DepthList = std::vector<std::vector<double>>;

    // The grid of columns x rows heights of the picture: the brightness of each pixel of
    // the picture scaled to columns x rows, 0.0 on the border cells. Empty for a null
    // picture or when the scaled image cannot be made.
    static void convertImage2DepthList(GWorldPtr const& picture, SInt32 columns, SInt32 rows,
                                       DepthList& grid);
    // The same for a picture file; the grid is untouched when the file cannot be read.
    static void convertImage2DepthList(const FSSpec& file, SInt32 columns, SInt32 rows,
                                       DepthList& grid);
};
