// A pane that shows one of the application's pictures: the 'PICT' resource of its id (a
// PNG under pictures/), drawn at its own size from the pane's top-left corner and clipped
// to the pane. A missing picture shows nothing.
#pragma once

#include "platform/ui/LPane.h"

class LPicture : public LPane {
public:
    LPicture() = default;
    // Reads "picture", the resource id.
    explicit LPicture(LStream* stream);

    ResIDT GetPictureID() const { return mPictureID; }
    void SetPictureID(ResIDT pictureID);

    void DrawSelf() override;

private:
    ResIDT mPictureID = 0;
};
