// CJpegDecoder: the system's own decoder of baseline sequential JPEG (Huffman coding, one
// scan, one or three components, sampling factors 1 to 4) into 16 or 32-bit offscreen
// images. Faults inside it are thrown and become result codes at its entry points:
// memory, index and buffer faults -9100 (-9101 during analysis), data faults and what it
// does not support -9101.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <array>
#include <string>

enum : OSErr {
    kJpegDecoderMemoryErr = -9100,
    kJpegDecoderDataErr = -9101,
};

class CJpegDecoder {
public:
    CJpegDecoder();

    // The bytes' image into a new image: paramErr unless out points to null and depth is
    // 16 or 32; the decoder's codes. *out is null on any failure.
    static OSErr ReadJPEG(const char* bytes, SInt32 length, GWorldPtr* out, SInt16 depth);
    // The file's image: kImageFormatErr for a file that is not JPEG, then as above.
    static OSErr ReadJPEG(const FSSpec& file, GWorldPtr* out, SInt16 depth);

    // Sets the reader on the bytes and analyses the markers up to the scan: 0, -9100, -9101.
    OSErr SetJpegData(const char* bytes, SInt32 length);
    // Decodes the analysed scan: -9101 when no tables or scan were met.
    OSErr DoDecode(GWorldPtr* out, SInt16 depth);

    // The standard zigzag order: coefficient k of a segment lies at natural position
    // kZigzag[k].
    static constexpr UInt8 kZigzag[64] = {
        0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
        41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
        30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

    // Segment flags of the analysis.
    enum : UInt32 { kFlagDHT = 1, kFlagDQT = 2, kFlagJFIF = 4, kFlagCOM = 8, kFlagSOS = 16 };

    struct Component {
        UInt8 id = 0;
        UInt8 h = 1;
        UInt8 v = 1;
        UInt8 quantTable = 0;
        UInt8 dcTable = 0;
        UInt8 acTable = 0;
        bool inScan = false;
    };
    // A Huffman table in the canonical form of the standard: codes by length.
    struct SHuffmanDecodeTable {
        bool defined = false;
        std::array<SInt32, 18> maxCode{};
        std::array<SInt32, 17> valPtr{};
        std::array<SInt32, 17> minCode{};
        std::array<UInt8, 256> values{};
    };

    SInt32 Width() const { return mWidth; }
    SInt32 Height() const { return mHeight; }
    UInt32 Flags() const { return mFlags; }
    const std::string& Comment() const { return mComment; }

private:
    friend class JpegScanDecoder;

    // --- Reader of the marker segments ---
    UInt8 GetByte();
    UInt16 GetWord();
    void SkipByte(SInt32 count);
    UInt8 GetMarker();

    // --- Analysis ---
    void DoAnalysis();
    UInt32 AnalysisMarker(UInt8 marker);
    void AnalysisFrame();
    void AnalysisScan();
    void AnalysisDQT(SInt32 length);
    void AnalysisDHT(SInt32 length);
    void AnalysisAPP0(SInt32 length);

    const UInt8* mData = nullptr;
    const UInt8* mEnd = nullptr;
    const UInt8* mPos = nullptr;

    std::array<std::array<float, 64>, 4> mQuant{};
    std::array<SHuffmanDecodeTable, 4> mDC{};
    std::array<SHuffmanDecodeTable, 4> mAC{};
    std::array<Component, 3> mComponents{};
    SInt32 mComponentCount = 0;
    SInt32 mWidth = 0;
    SInt32 mHeight = 0;
    SInt32 mPrecision = 8;
    SInt32 mMaxH = 1;
    SInt32 mMaxV = 1;
    SInt32 mRestartInterval = 0;
    UInt32 mFlags = 0;
    bool mFrameSeen = false;
    std::string mComment;
};
