// A view that fills its frame with an image seen through a mask, both 128 x 128 offscreen
// images in solid colours from the layout ("imageColor" and "maskColor", [red, green,
// blue] 0 to 65535): a black mask shows the image colour, a white one leaves what lies
// behind, greys blend. Stretched over frames of any size.
#pragma once

#include "platform/ui/LView.h"
#include "util/image/OffscreenImages.h"

class CGWorldSkinView : public LView {
public:
    static constexpr SInt16 kSkinSize = 128;

    explicit CGWorldSkinView(LStream* stream);

    void DrawSelf() override;

private:
    // Makes each image still missing and paints it in its colour.
    void FinishCreateSelf();

    UniqueOP mSkinImage;
    UniqueOP mSkinMask;
    RGBColor mImageColor;
    RGBColor mMaskColor;
};
