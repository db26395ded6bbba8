// Attachments that fill their host's frame before it draws: LPaintAttachment paints it in
// a foreground colour, LColorEraseAttachment erases it to a background colour. Layouts
// give the colour as "color" [red, green, blue], each 0 to 65535.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/LAttachment.h"

class LStream;

class LPaintAttachment : public LAttachment {
public:
    explicit LPaintAttachment(const RGBColor& color, Boolean executeHost = true);
    explicit LPaintAttachment(LStream* stream);

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;
    // Fills the local frame rectangle (the current port is focused on the host).
    virtual void Fill(const Rect& frame) const;

    RGBColor mColor;
};

class LColorEraseAttachment : public LPaintAttachment {
public:
    using LPaintAttachment::LPaintAttachment;

protected:
    void Fill(const Rect& frame) const override;
};
