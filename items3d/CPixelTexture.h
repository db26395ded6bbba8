// CPixelTexture: one texture of a scene node: its pixels (3 or 4 bytes each, held in a
// 'TxIm' pixel block) and the image bytes they came from (JPEG, PICT or PNG), with its
// 'PxTx' archive record. OpenGL binding lives with the drawing code.
#pragma once

#include "platform/MacTypes.h"
#include "platform/gl/CGLContextName.h"
#include "platform/RecordFields.h"

#include <string>
#include <string_view>
#include <vector>

class C3DObject;

// The head of a 'PxTx' texture record; the image parts follow it.
struct PxTxHead {
    static constexpr std::size_t kSize = 156;

    UInt32 code = 0;
    UInt32 length = 0;
    SInt32 width = 0;
    SInt32 height = 0;
    SInt32 components = 0;
    UInt32 jpegOffset = 0;
    UInt32 jpegLength = 0;
    UInt32 pictOffset = 0;
    UInt32 pictLength = 0;
    UInt32 rawOffset = 0;
    UInt32 rawLength = 0;
    UInt32 pngOffset = 0;
    UInt32 pngLength = 0;

    template <class IO> constexpr void Fields(IO& io) {
        io(code);
        io(length);
        io(width);
        io(height);
        io(components);
        io(jpegOffset);
        io(jpegLength);
        io(pictOffset);
        io(pictLength);
        io(rawOffset);
        io(rawLength);
        io(pngOffset);
        io(pngLength);
        io.Reserved(104);
    }
};
static_assert(RecordSize<PxTxHead>() == PxTxHead::kSize);

class CPixelTexture {
public:
    static constexpr FourCharCode kTag = FOUR_CHAR_CODE("PxTx");
    static constexpr FourCharCode kPlaneTag = FOUR_CHAR_CODE("TxIm");
    static constexpr SInt32 kPlaneHeadSize = 32;
    static constexpr SInt32 kMaxSide = 4096;
    static constexpr UInt8 kOpaque = 255;

    explicit CPixelTexture(C3DObject* owner);
    ~CPixelTexture();
    CPixelTexture(const CPixelTexture&) = delete;
    CPixelTexture& operator=(const CPixelTexture&) = delete;

    // Sizes may be set only while the texture has no pixels.
    void SetCol(SInt32 width);
    void SetRow(SInt32 height);
    void SetPixelColorNum(SInt32 components);
    // Copies one pixel's colour (as many bytes as the texture has components).
    void SetPixelColor(SInt32 index, const UInt8* color);
    SInt32 GetCol() const { return mWidth; }
    SInt32 GetRow() const { return mHeight; }
    SInt32 GetPixelColorNum() const { return mComponents; }
    // The pixel bytes, or null while there is no pixel block.
    UInt8* GetPixels();
    const UInt8* GetPixels() const;
    std::string* GetPixelsJPEGData() { return &mJpeg; }
    std::string* GetPixelsPICTData() { return &mPict; }
    std::string* GetPixelsPNGData() { return &mPng; }
    const std::string& GetJPEG() const { return mJpeg; }
    const std::string& GetPICT() const { return mPict; }
    const std::string& GetPNG() const { return mPng; }
    C3DObject* GetOwner() const { return mOwner; }
    // The whole 'TxIm' block (head and pixels); empty while there is none.
    const std::vector<UInt8>& GetPlaneData() const { return mBlock; }
    // Whether the pixels were decoded or set, not the white stand-in of a new block.
    bool HasImagePixels() const { return mImagePixels; }
    // Whether the texture holds PNG, PICT or JPEG bytes.
    bool HasImageBytes() const { return !mPng.empty() || !mPict.empty() || !mJpeg.empty(); }

    // Empties the texture: no sizes, no pixels, no image bytes of any form.
    void Clear();
    // Reads a 'PxTx' record; false for a record that is not one (the texture unchanged) and
    // for sizes that are not positive (all three zero is an empty texture), more than four
    // components or more pixel bytes than a record can hold (the texture left empty).
    bool UnArchive(std::string_view in);
    // Images are written only for a texture whose sizes could be read back.
    void Archive(std::string& out);
    void CopyTexture(const CPixelTexture* source);
    void allocPixelsPlaneData();
    void deallocPixelsPlaneData();

    // Whether width, height and components can make a pixel block.
    static bool IsValidSize(SInt32 width, SInt32 height, SInt32 components);
    // Whether sizes from outside make a texture that can be stored again: all positive, at
    // most four components, their product (in 64 bits) within a record.
    static bool IsStorableSize(SInt32 width, SInt32 height, SInt32 components);
    // Whether the texture's sizes read back as written: storable, or all three zero (an
    // empty texture).
    bool HasStorableSize() const;
    // A new 'TxIm' block holding a copy of the pixels; empty when the pixels are null or
    // the size is not width x height x components of a valid size.
    static std::vector<UInt8> CreatePixelsPlaneData(const char* pixels, SInt32 size,
                                                    SInt32 width, SInt32 height,
                                                    SInt32 components);
    static bool IsSameImage(const CPixelTexture* a, const CPixelTexture* b);

    // --- OpenGL (CPixelTextureGL.cpp) ---------------------------------------------------
    // Bind and unbind act only while the document draws with OpenGL; the last flag of
    // BindTexture is not used.
    void BindTexture(bool blend, UInt32 key, bool unused);
    void UnBindTexture();
    // Uploads the pixels (decoding the image bytes first when there are none) as the
    // texture of the current context's share group; nothing without a current context.
    void BindTextureGL(bool blend, UInt32 key);
    // Frees the texture in its own context, or forgets it once that context is gone.
    void UnBindTextureGL();
    // The texture usable in the current context, bound first with the owner's blend
    // settings when there is none; 0 when it cannot be made.
    UInt32 GetTextureName();
    bool IsValidate() const { return mTexture.Name() != 0; }
    static UInt8 createPixelAlpha(UInt8 red, UInt8 green, UInt8 blue, UInt32 key);
    static UInt32 RGBColor2CPixelTextureColor(const RGBColor& color);
    static SInt32 GetCPixelTextureCount();

private:
    bool ByteCountOfPixels(std::size_t count) const;
    void ReadPart(std::string_view in, UInt32 offset, UInt32 length, std::string& out) const;
    // Decodes the first image present into a block of the texture's size; nothing when
    // the image has another size or does not decode.
    void DecodeImage();
    void DecodeImage(bool blend, UInt32 key);
    // Image bytes read on loading: the pixels (a malloc block) and their size.
    struct DecodedImage {
        unsigned char* pixels = nullptr;
        SInt32 width = 0;
        SInt32 height = 0;
    };
    // Holds the bytes at the texture size limit and, given decoded, takes their pixels
    // from the same read.
    void LimitImage(FourCharCode kind, std::string& bytes, DecodedImage* decoded);
    using ImageDecoder = void (*)(char const*, SInt32, SInt32&, SInt32&, SInt32, unsigned char*&,
                                  bool, UInt32);
    void DecodePng(bool blend, UInt32 key);
    void DecodeWith(ImageDecoder decoder, const std::string& bytes, bool blend, UInt32 key);
    void TakeDecodedPixels(const UInt8* pixels, SInt32 width, SInt32 height, std::size_t count);

    C3DObject* mOwner;
    SInt32 mWidth = 0;
    SInt32 mHeight = 0;
    SInt32 mComponents = 0;
    std::vector<UInt8> mBlock;
    bool mImagePixels = false;
    // The image bytes were read on loading and gave no pixels.
    bool mImageUnreadable = false;
    std::string mJpeg;
    std::string mPict;
    std::string mPng;
    CGLContextName mTexture;
};
