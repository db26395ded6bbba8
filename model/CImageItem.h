// CImageItem: the picture of a track cell in the 2D editor, kept as the PNG bytes it was
// given and written back unchanged.
#pragma once

#include "platform/MacTypes.h"

#include <string>

class CImageItem {
public:
    CImageItem() = default;
    virtual ~CImageItem() = default;
    CImageItem(const CImageItem&) = delete;
    CImageItem& operator=(const CImageItem&) = delete;

    // Takes the bytes when they are PNG data; false, with the picture unchanged, otherwise.
    virtual bool SetPNGData(char const* bytes, SInt32 length);
    virtual void GetPNGData(std::string& bytes) const { bytes = mPng; }
    virtual void Clear() { mPng.clear(); }
    virtual void Archive(std::string& bytes) const { GetPNGData(bytes); }
    // Keeps the picture part of a record as it stands, so that it is written back byte
    // for byte; pictures in other forms than PNG are converted when the picture changes.
    virtual void UnArchive(std::string const& bytes) { mPng = bytes; }
    virtual void Copy(CImageItem& source);
    // Overlays the source's picture; until pictures are composed, a picture that is
    // already there stays as it is and an empty one takes the source's.
    virtual void Append(CImageItem& source);
    // Whether the picture holds an image.
    bool HasImage() const { return !mPng.empty(); }

private:
    std::string mPng;
};
