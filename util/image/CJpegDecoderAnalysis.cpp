// The own JPEG decoder's marker analysis: start of image, tables, frame, restart
// interval, JFIF and comment segments, up to the scan header.
#include "util/image/CJpegDecoder.h"

#include "util/image/JpegDecoderFault.h"

namespace {

using Fault = JpegDecoderFault;

constexpr UInt8 kSOI = 0xD8, kEOI = 0xD9, kSOF0 = 0xC0, kDHT = 0xC4, kDQT = 0xDB, kSOS = 0xDA;
constexpr UInt8 kDNL = 0xDC, kDRI = 0xDD, kAPP0 = 0xE0, kAPP1 = 0xE1, kAPP15 = 0xEF, kCOM = 0xFE;
constexpr SInt32 kMaxSampling = 4;
constexpr SInt32 kMaxTable = 3;
constexpr SInt32 kMaxHuffmanCodeLength = 16;

bool IsUnsupportedFrame(UInt8 m) {
    return (m >= 0xC1 && m <= 0xCF && m != kDHT && m != 0xC8) || m == 0xDE || m == 0xDF;
}

} // namespace

CJpegDecoder::CJpegDecoder() = default;

UInt8 CJpegDecoder::GetByte() {
    if (mPos >= mEnd) ThrowJpegFault(Fault::kBuffer, "GetByte");
    return *mPos++;
}

UInt16 CJpegDecoder::GetWord() {
    if (mEnd - mPos < 2) ThrowJpegFault(Fault::kBuffer, "GetWord");
    const UInt16 w = UInt16(mPos[0] << 8 | mPos[1]);
    mPos += 2;
    return w;
}

void CJpegDecoder::SkipByte(SInt32 count) {
    if (count < 0 || mEnd - mPos < count) ThrowJpegFault(Fault::kBuffer, "SkipByte");
    mPos += count;
}

UInt8 CJpegDecoder::GetMarker() {
    for (;;) {
        if (GetByte() != 0xFF) continue;
        UInt8 code = GetByte();
        while (code == 0xFF)
            code = GetByte();
        if (code != 0) return code >= 0x03 && code <= 0xBF ? 0xFF : code;
    }
}

OSErr CJpegDecoder::SetJpegData(const char* bytes, SInt32 length) {
    mData = mPos = reinterpret_cast<const UInt8*>(bytes);
    mEnd = mData + (length > 0 ? length : 0);
    try {
        DoAnalysis();
    } catch (const JpegDecoderFault& fault) {
        return fault.kind == Fault::kMemory ? kJpegDecoderMemoryErr : kJpegDecoderDataErr;
    }
    return 0;
}

void CJpegDecoder::DoAnalysis() {
    while (GetMarker() != kSOI) {
    }
    bool started = true;
    while (started && (mFlags & kFlagSOS) == 0) {
        const UInt8 marker = GetMarker();
        if (marker == kEOI)
            started = false;
        else
            mFlags |= AnalysisMarker(marker);
    }
}

UInt32 CJpegDecoder::AnalysisMarker(UInt8 marker) {
    if (marker == kSOF0) {
        GetWord();
        AnalysisFrame();
        return 0;
    }
    if (IsUnsupportedFrame(marker)) ThrowJpegFault(Fault::kNotSupported, "frame");
    switch (marker) {
    case kDHT:
        AnalysisDHT(GetWord() - 2);
        return kFlagDHT;
    case kDQT:
        AnalysisDQT(GetWord() - 2);
        return kFlagDQT;
    case kSOS:
        GetWord();
        AnalysisScan();
        return kFlagSOS;
    case kDNL:
        GetWord();
        mHeight = GetWord();
        return 0;
    case kDRI:
        GetWord();
        mRestartInterval = GetWord();
        return 0;
    case kAPP0:
        AnalysisAPP0(GetWord());
        return kFlagJFIF;
    case kCOM: {
        const SInt32 length = GetWord() - 2;
        SkipByte(length);
        mComment.assign(reinterpret_cast<const char*>(mPos - length), std::size_t(length));
        return kFlagCOM;
    }
    default:
        if (marker >= kAPP1 && marker <= kAPP15) {
            SkipByte(GetWord() - 2);
            return 0;
        }
        ThrowJpegFault(Fault::kDataFormat, "Marker error");
    }
}

void CJpegDecoder::AnalysisFrame() {
    mPrecision = GetByte();
    mHeight = GetWord();
    mWidth = GetWord();
    mComponentCount = GetByte();
    if (mComponentCount != 1 && mComponentCount != 3)
        ThrowJpegFault(Fault::kNotSupported, "components");
    mMaxH = mMaxV = 1;
    for (SInt32 i = 0; i < mComponentCount; ++i) {
        Component& c = mComponents[i];
        c.id = GetByte();
        const UInt8 sampling = GetByte();
        c.h = sampling >> 4;
        c.v = sampling & 0x0F;
        c.quantTable = GetByte();
        if (c.h < 1 || c.h > kMaxSampling || c.v < 1 || c.v > kMaxSampling)
            ThrowJpegFault(Fault::kDataFormat, "sampling factor");
        if (c.quantTable > kMaxTable) ThrowJpegFault(Fault::kIndex, "quantisation table");
        mMaxH = std::max<SInt32>(mMaxH, c.h);
        mMaxV = std::max<SInt32>(mMaxV, c.v);
    }
    mFrameSeen = true;
}

void CJpegDecoder::AnalysisScan() {
    if (!mFrameSeen) ThrowJpegFault(Fault::kDataFormat, "scan before frame");
    const SInt32 count = GetByte();
    if (count < 1 || count > mComponentCount) ThrowJpegFault(Fault::kDataFormat, "scan components");
    for (SInt32 i = 0; i < count; ++i) {
        const UInt8 selector = GetByte();
        const UInt8 tables = GetByte();
        Component* found = nullptr;
        for (SInt32 k = 0; k < mComponentCount; ++k)
            if (mComponents[k].id == selector) found = &mComponents[k];
        if (found == nullptr) ThrowJpegFault(Fault::kDataFormat, "scan selector");
        found->dcTable = tables >> 4;
        found->acTable = tables & 0x0F;
        if (found->dcTable > 2) ThrowJpegFault(Fault::kIndex, "AnalysisScan:Td Over");
        if (found->acTable > 2) ThrowJpegFault(Fault::kIndex, "AnalysisScan:Ta Over");
        found->inScan = true;
    }
    SkipByte(3); // spectral selection and successive approximation
}

void CJpegDecoder::AnalysisDQT(SInt32 length) {
    const UInt8* end = mPos + length;
    if (length < 0 || end > mEnd) ThrowJpegFault(Fault::kBuffer, "DQT length");
    while (mPos < end) {
        const UInt8 pq = GetByte();
        auto& table = mQuant[pq & 0x03];
        for (const UInt8 at : kZigzag)
            table[at] = float((pq >> 4) == 0 ? GetByte() : GetWord());
    }
}

void CJpegDecoder::AnalysisDHT(SInt32 length) {
    const UInt8* end = mPos + length;
    if (length <= 0 || end > mEnd) ThrowJpegFault(Fault::kBuffer, "AnalysisDHT:DHT Length");
    while (mPos < end) {
        const UInt8 tcth = GetByte();
        if ((tcth >> 4) > 1) ThrowJpegFault(Fault::kDataFormat, "AnalysisDHT:Tc");
        if ((tcth & 0x0F) > kMaxTable) ThrowJpegFault(Fault::kIndex, "AnalysisDHT:Th");
        SHuffmanDecodeTable& t = ((tcth >> 4) == 0 ? mDC : mAC)[tcth & 0x0F];
        t = SHuffmanDecodeTable{};
        UInt8 counts[kMaxHuffmanCodeLength + 1] = {};
        SInt32 total = 0;
        for (SInt32 l = 1; l <= kMaxHuffmanCodeLength; ++l)
            total += counts[l] = GetByte();
        if (total > SInt32(t.values.size()))
            ThrowJpegFault(Fault::kIndex, "AnalysisDHT:Size Table Index over");
        for (SInt32 i = 0; i < total; ++i)
            t.values[i] = GetByte();
        // Canonical codes (T.81 Annex C and F.2.2.3).
        SInt32 code = 0, k = 0;
        for (SInt32 l = 1; l <= kMaxHuffmanCodeLength; ++l) {
            t.valPtr[l] = k;
            t.minCode[l] = code;
            code += counts[l];
            k += counts[l];
            t.maxCode[l] = counts[l] != 0 ? code - 1 : -1;
            code <<= 1;
        }
        t.maxCode[kMaxHuffmanCodeLength + 1] = 0x7FFFFFFF;
        t.defined = true;
    }
}

void CJpegDecoder::AnalysisAPP0(SInt32 length) {
    SkipByte(length - 2);
}
