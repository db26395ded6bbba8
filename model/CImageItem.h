// CImageItem: the picture of a track cell in the 2D editor: an offscreen image with a mask
// derived from it, made from PNG or PICT bytes, a picture or a picture resource, turned,
// mirrored, overlaid and drawn centred through its mask. The bytes it was made from are
// written back unchanged until the picture changes, so a cell picture made by any program
// round-trips byte for byte.
#pragma once

#include "platform/MacTypes.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/QDTypes.h"

#include <string>

class CImageItem {
public:
    CImageItem() = default;
    // The picture drawn into a new image of its frame; a null picture gives an empty one.
    explicit CImageItem(PicHandle picture);
    // The 'PICT' resource drawn the same way.
    explicit CImageItem(SInt16 pictureId);
    virtual ~CImageItem();
    CImageItem(const CImageItem&) = delete;
    CImageItem& operator=(const CImageItem&) = delete;

    // Disposes of the image, its mask and the bytes kept.
    virtual void Clear();
    // This picture becomes the source's.
    virtual void Copy(CImageItem& source);
    // Draws the source's picture centred over this one (through its mask), growing this
    // image when the source is wider or taller.
    virtual void Append(CImageItem& source);
    // A quarter turn clockwise within the image's bounds.
    virtual void Rotate();
    virtual void Reverse_H();
    virtual void Reverse_V();
    // Draws the image centred on the rectangle through its mask into the port.
    virtual void Draw(GrafPtr port, Rect const& rect);
    virtual GWorldPtr GetImage() const { return mImage; }
    virtual GWorldPtr GetMask() const { return mMask; }

    // The picture part of a cell record: PNG or PICT bytes become the image; any bytes are
    // kept as given and written back by Archive until the picture changes.
    virtual void UnArchive(std::string const& bytes);
    // The kept bytes, else the image as PNG bytes; empty without either.
    virtual void Archive(std::string& bytes);
    // The picture as PNG bytes: the kept bytes when they are PNG data, else the image's.
    virtual void GetPNGData(std::string& bytes);
    // Takes PNG bytes; false, with the picture unchanged, for bytes that are not PNG data.
    virtual bool SetPNGData(char const* bytes, SInt32 length);

    // Mirrors the image through a temporary image of its size.
    virtual void reverseGWorld(bool horizontal);
    // Copies the rectangle of the source mirrored into the destination (depth 0: the
    // source's); paramErr (nothing written) below 16 bits, else 0.
    virtual OSErr reversImage(GrafPtr source, GrafPtr destination, Rect* rect, SInt16 depth,
                              bool horizontal);
    // Rebuilds the black-and-white mask of the image (white where the image is white).
    virtual void updateMask(GWorldPtr image, GWorldPtr& mask);

    // Whether the picture holds an image or bytes to write back.
    bool HasImage() const { return mImage != nullptr || !mBytes.empty(); }

private:
    void DisposeImages();
    // Makes the image from the bytes kept, when they are PNG or PICT data.
    void DecodeBytes();
    void SetImageFromPicture(PicHandle picture);
    // The pixels changed: the kept bytes no longer describe them.
    void PictureChanged();

    GWorldPtr mImage = nullptr;
    GWorldPtr mMask = nullptr;
    std::string mBytes;
};
