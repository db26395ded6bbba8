// CLandscapeItemPane: the conversions between pictures, 'PImg' plane images, JPEG bytes and
// the depth lists of landscape items, and their hook into the layout model. The picture
// panes of the landscape layer come with the editor's landscape panes; until then the model
// reaches these conversions and no pane.
#pragma once

#include "platform/MacTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <string>
#include <vector>

class CLandscapeItem;

class CLandscapeItemPane {
public:
    using DepthList = std::vector<std::vector<double>>;

    // Frees the block held and makes a 128 x 128 'PImg' plane image (malloc) of the
    // picture's brightness with a zero border; true when one was made.
    static bool gworld2PlaneImage(GWorldPtr const& picture, char*& planeImage);
    // Disposes of the image held and makes a 32-bit grey image of a plane image whose
    // pixels fit in its length; true when one was made.
    static bool planeImage2Gworld(char const* data, SInt32 length, GWorldPtr& image);
    // The item's depth list at its mesh size from picture bytes (JPEG, or any format the
    // image readers know).
    static void jpeg2DepthList(CLandscapeItem* item, std::string const& jpeg, DepthList& heights);
    // Frees the block held and makes the plane image of picture bytes (JPEG, or any format
    // the image readers know); true when one was made.
    static bool jpeg2PlaneImage(std::string const& jpeg, char*& planeImage);

    // Lets the layout model reach the conversions.
    static void RegisterWithModel();
};
