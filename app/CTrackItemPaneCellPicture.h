// The decoded picture of a track cell, shared by every pane whose cell carries the same
// PNG bytes: the picture, its mask (from the alpha, or keyed on the top-left pixel for a
// picture without alpha) and the faded cell (the picture over white), each made once. A
// layout repeats a few pictures over many thousand cells, so panes keep no images of
// their own.
#pragma once

#include "platform/quickdraw/QDTypes.h"

#include <memory>
#include <string>

class CellPicture {
public:
    // The picture of the PNG bytes, decoded when no pane holds it yet. Bytes that cannot be
    // decoded give a picture that draws nothing.
    static std::shared_ptr<CellPicture> Find(const std::string& png);
    // The picture of a cell without one: it draws nothing and fades to white.
    static CellPicture& None();
    // The cell-sized mask of the fade, one light grey that keeps 37.5 % of a faded cell
    // over what lies below; null when it cannot be made.
    static GWorldPtr BlendMask();

    CellPicture() = default;
    ~CellPicture();
    CellPicture(const CellPicture&) = delete;
    CellPicture& operator=(const CellPicture&) = delete;

    // Draws the picture through its mask into the port at the rectangle.
    void Draw(GWorldPtr port, const Rect& rect) const;
    // The cell's picture over white, cell-sized, for the faded drawing; null when it cannot
    // be made.
    GWorldPtr FadedCell();

private:
    void Decode(const std::string& png);

    GWorldPtr mPicture = nullptr;
    GWorldPtr mMask = nullptr;
    GWorldPtr mFaded = nullptr;
};
