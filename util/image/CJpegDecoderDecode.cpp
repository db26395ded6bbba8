// The own JPEG decoder's scan: Huffman-coded blocks, dequantisation, the inverse
// transform, upsampling by replication, colour conversion and the entry points.
#include "util/image/CJpegDecoder.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PixelWords.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImageFiles.h"
#include "util/image/JpegDecoderFault.h"
#include "util/image/OffscreenImages.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

namespace {

using Fault = JpegDecoderFault;

constexpr float kPiOver16 = 0.19634955f;
constexpr float kDisSqrt2 = 0.70710677f;
constexpr float kLevelShift8 = 128.0f;
constexpr float kLevelShift12 = 2048.0f;
constexpr SInt32 kBlock = 8;
constexpr SInt32 kCoefficients = 64;
constexpr SInt32 kLargestMagnitudeBits = 15;
constexpr UInt8 kRST0 = 0xD0, kRST7 = 0xD7;

// cos((2k + 1) u pi / 16), with the 1/sqrt(2) of u = 0 folded in.
struct CosineTable {
    float c[kBlock][kBlock];
    CosineTable() {
        for (SInt32 u = 0; u < kBlock; ++u)
            for (SInt32 k = 0; k < kBlock; ++k)
                c[u][k] =
                    std::cos(float(2 * k + 1) * float(u) * kPiOver16) * (u == 0 ? kDisSqrt2 : 1.0f);
    }
};

const CosineTable& Cosines() {
    static const CosineTable table;
    return table;
}

// Entropy-coded bits, most significant first; 0xFF 0x00 is a data 0xFF, any other byte
// after 0xFF a marker that must not be met inside a block.
class BitReader {
public:
    BitReader(const UInt8*& pos, const UInt8* end) : mPos(pos), mEnd(end) {}

    SInt32 Bit() {
        if (mCount == 0) Fill();
        --mCount;
        return (mByte >> mCount) & 1;
    }
    SInt32 Bits(SInt32 n) {
        SInt32 v = 0;
        for (SInt32 i = 0; i < n; ++i)
            v = v << 1 | Bit();
        return v;
    }
    // Drops the rest of the byte, before a restart marker.
    void Align() { mCount = 0; }

private:
    void Fill() {
        if (mPos >= mEnd) ThrowJpegFault(Fault::kBuffer, "GetBits");
        mByte = *mPos;
        if (mByte == 0xFF) {
            if (mEnd - mPos < 2) ThrowJpegFault(Fault::kBuffer, "GetBits");
            if (mPos[1] != 0) ThrowJpegFault(Fault::kDataFormat, "DecodeHuffman:Error Marker");
            ++mPos;
        }
        ++mPos;
        mCount = 8;
    }

    const UInt8*& mPos;
    const UInt8* mEnd;
    UInt32 mByte = 0;
    SInt32 mCount = 0;
};

SInt32 Extend(SInt32 v, SInt32 t) {
    return t == 0 ? 0 : (v < (1 << (t - 1)) ? v - (1 << t) + 1 : v);
}

} // namespace

// Decodes the analysed scan into an image.
class JpegScanDecoder {
public:
    explicit JpegScanDecoder(CJpegDecoder& d) : mD(d), mBits(d.mPos, d.mEnd) {}

    void Run(GWorldPtr image) {
        const SInt32 n = mD.mComponentCount;
        for (SInt32 i = 0; i < n; ++i)
            if (!mD.mComponents[i].inScan)
                ThrowJpegFault(Fault::kNotSupported, "component outside the scan");
        if (n == 1) { // a scan of one component is made of single blocks
            mD.mComponents[0].h = mD.mComponents[0].v = 1;
            mD.mMaxH = mD.mMaxV = 1;
        }
        for (SInt32 i = 0; i < n; ++i) {
            const CJpegDecoder::Component& c = mD.mComponents[i];
            mPlanes[i].assign(std::size_t(c.h * c.v * kCoefficients), 0.0f);
        }
        const SInt32 mcuWidth = mD.mMaxH * kBlock, mcuHeight = mD.mMaxV * kBlock;
        const SInt32 columns = (mD.mWidth + mcuWidth - 1) / mcuWidth;
        const SInt32 rows = (mD.mHeight + mcuHeight - 1) / mcuHeight;
        PixMapHandle pm = GetGWorldPixMap(image);
        const SInt32 bytes = GetPixDepth(pm) / 8;
        SInt32 sinceRestart = 0;
        for (SInt32 my = 0; my < rows; ++my)
            for (SInt32 mx = 0; mx < columns; ++mx) {
                if (mD.mRestartInterval > 0 && sinceRestart == mD.mRestartInterval) {
                    Restart();
                    sinceRestart = 0;
                }
                DecodeMCU();
                Store(pm, bytes, mx * mcuWidth, my * mcuHeight);
                ++sinceRestart;
            }
    }

private:
    void Restart() {
        mBits.Align();
        const UInt8 marker = mD.GetMarker();
        if (marker >= kRST0 && marker <= kRST7)
            std::fill(std::begin(mPredictor), std::end(mPredictor), 0);
    }

    SInt32 DecodeHuffman(const CJpegDecoder::SHuffmanDecodeTable& t) {
        if (!t.defined) ThrowJpegFault(Fault::kDataFormat, "undefined Huffman table");
        SInt32 code = 0;
        for (SInt32 l = 1; l <= 16; ++l) {
            code = code << 1 | mBits.Bit();
            if (code <= t.maxCode[l])
                return t.values[std::size_t(t.valPtr[l] + code - t.minCode[l])];
        }
        ThrowJpegFault(Fault::kDataFormat, "Decode1HuffmanCode:length over");
    }

    SInt32 Receive(SInt32 size) {
        if (size > kLargestMagnitudeBits)
            ThrowJpegFault(Fault::kDataFormat, "DecodeHuffman:wrong Huffman value");
        return Extend(mBits.Bits(size), size);
    }

    // One block: coefficients in natural order, dequantised.
    void DecodeBlock(SInt32 component, float* coefficients) {
        const CJpegDecoder::Component& c = mD.mComponents[component];
        std::fill(coefficients, coefficients + kCoefficients, 0.0f);
        mPredictor[component] += Receive(DecodeHuffman(mD.mDC[c.dcTable]));
        coefficients[0] = float(mPredictor[component]);
        for (SInt32 k = 1; k < kCoefficients;) {
            const SInt32 rs = DecodeHuffman(mD.mAC[c.acTable]);
            const SInt32 run = rs >> 4, size = rs & 0x0F;
            if (size == 0) {
                if (run == 0) break;
                if (run != 15)
                    ThrowJpegFault(Fault::kDataFormat, "DecodeHuffman:wrong Huffman value");
                k += 16;
                continue;
            }
            k += run;
            if (k >= kCoefficients)
                ThrowJpegFault(Fault::kDataFormat, "DecodeHuffman:wrong Run length");
            coefficients[CJpegDecoder::kZigzag[k++]] = float(Receive(size));
        }
        const auto& q = mD.mQuant[c.quantTable];
        for (SInt32 i = 0; i < kCoefficients; ++i)
            coefficients[i] *= q[i];
    }

    // The inverse transform of a block into 8 x 8 samples at out (rowStride floats a row).
    void Inverse(const float* f, float* out, SInt32 rowStride) const {
        const auto& cs = Cosines().c;
        const float shift = mD.mPrecision == 8 ? kLevelShift8 : kLevelShift12;
        float columns[kCoefficients];
        for (SInt32 v = 0; v < kBlock; ++v)
            for (SInt32 x = 0; x < kBlock; ++x) {
                float s = 0;
                for (SInt32 u = 0; u < kBlock; ++u)
                    s += f[v * kBlock + u] * cs[u][x];
                columns[v * kBlock + x] = s;
            }
        for (SInt32 y = 0; y < kBlock; ++y)
            for (SInt32 x = 0; x < kBlock; ++x) {
                float s = 0;
                for (SInt32 v = 0; v < kBlock; ++v)
                    s += columns[v * kBlock + x] * cs[v][y];
                out[y * rowStride + x] = 0.25f * s + shift;
            }
    }

    void DecodeMCU() {
        float coefficients[kCoefficients];
        for (SInt32 i = 0; i < mD.mComponentCount; ++i) {
            const CJpegDecoder::Component& c = mD.mComponents[i];
            const SInt32 stride = c.h * kBlock;
            for (SInt32 by = 0; by < c.v; ++by)
                for (SInt32 bx = 0; bx < c.h; ++bx) {
                    DecodeBlock(i, coefficients);
                    Inverse(coefficients, mPlanes[i].data() + by * kBlock * stride + bx * kBlock,
                            stride);
                }
        }
    }

    // The sample of component i under pixel (px, py) of the MCU.
    float Sample(SInt32 i, SInt32 px, SInt32 py) const {
        const CJpegDecoder::Component& c = mD.mComponents[i];
        const SInt32 sx = px * c.h / mD.mMaxH, sy = py * c.v / mD.mMaxV;
        return mPlanes[i][std::size_t(sy * c.h * kBlock + sx)];
    }

    static UInt8 Clamp(float value) { return UInt8(std::clamp(SInt32(value), 0, 255)); }

    void Store(PixMapHandle pm, SInt32 bytes, SInt32 left, SInt32 top) const {
        const SInt32 right = std::min(mD.mWidth, left + mD.mMaxH * kBlock);
        const SInt32 bottom = std::min(mD.mHeight, top + mD.mMaxV * kBlock);
        char* base = GetPixBaseAddr(pm);
        const SInt32 rowBytes = GetPixRowBytes(pm);
        for (SInt32 y = top; y < bottom; ++y)
            for (SInt32 x = left; x < right; ++x) {
                const float yy = Sample(0, x - left, y - top);
                const float cb =
                    mD.mComponentCount == 3 ? Sample(1, x - left, y - top) - 128.0f : 0.0f;
                const float cr =
                    mD.mComponentCount == 3 ? Sample(2, x - left, y - top) - 128.0f : 0.0f;
                const UInt8 r = Clamp(yy + 1.402f * cr);
                const UInt8 g = Clamp(yy - 0.3441f * cb - 0.7139f * cr);
                const UInt8 b = Clamp(yy + 1.7718f * cb);
                StorePixelWord(base + y * rowBytes + x * bytes, bytes, PackPixel(r, g, b, bytes));
            }
    }

    CJpegDecoder& mD;
    BitReader mBits;
    std::vector<float> mPlanes[3];
    SInt32 mPredictor[3] = {};
};

OSErr CJpegDecoder::DoDecode(GWorldPtr* out, SInt16 depth) {
    constexpr UInt32 kNeeded = kFlagDHT | kFlagDQT | kFlagSOS;
    if ((mFlags & kNeeded) != kNeeded) return kJpegDecoderDataErr;
    if (depth < 16) return kImageDepthTooLowErr;
    if (mWidth < 1 || mHeight < 1) return paramErr;
    if (!FitsImageLimits(mWidth, mHeight)) return kImageMemoryErr;
    UniqueOP image(NewReaderImage(mWidth, mHeight, depth));
    if (image == nullptr) return kImageMemoryErr;
    try {
        JpegScanDecoder(*this).Run(image.get());
    } catch (const JpegDecoderFault& fault) {
        const bool memory = fault.kind == Fault::kMemory || fault.kind == Fault::kIndex ||
                            fault.kind == Fault::kBuffer;
        return memory ? kJpegDecoderMemoryErr : kJpegDecoderDataErr;
    } catch (const std::bad_alloc&) {
        return kJpegDecoderMemoryErr;
    }
    *out = image.release();
    return noErr;
}

OSErr CJpegDecoder::ReadJPEG(const char* bytes, SInt32 length, GWorldPtr* out, SInt16 depth) {
    if (!IsReaderArgument(out, depth)) return paramErr;
    SavedGWorld saved;
    CJpegDecoder decoder;
    const OSErr err = decoder.SetJpegData(bytes, length);
    return err != noErr ? err : decoder.DoDecode(out, depth);
}

OSErr CJpegDecoder::ReadJPEG(const FSSpec& file, GWorldPtr* out, SInt16 depth) {
    if (!isJPEGFileFSSpec(file)) return kImageFormatErr;
    if (!IsReaderArgument(out, depth)) return paramErr;
    std::string bytes;
    const OSErr err = ReadImageFileBytes(file, bytes);
    if (err != noErr || bytes.empty()) return kJpegDecoderDataErr;
    return ReadJPEG(bytes.data(), SInt32(bytes.size()), out, depth);
}
