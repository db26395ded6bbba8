// The standard compression component: its settings, the registered settings dialog, and
// a sequence of frames compressed by one encoder into one handle.
#include "platform/quicktime/StandardCompression.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/Movies.h"
#include "platform/quicktime/QuickTimeErrors.h"
#include "platform/quicktime/SequenceEncoder.h"

#include <cstring>
#include <memory>

struct ComponentInstanceRecord {
    ~ComponentInstanceRecord() { DisposeHandle(frameData); }

    SCSequenceSettings settings;
    std::unique_ptr<SequenceEncoder> encoder;
    ImageDescriptionBlock description;
    Handle frameData = nullptr;
};

namespace {

SCSequenceSettingsDialog& Dialog() {
    static SCSequenceSettingsDialog dialog;
    return dialog;
}

constexpr SInt16 kTrueColourDepth = 24;
constexpr SInt16 kNoColourTable = -1;
constexpr Fixed kScreenResolution = Long2Fix(72);

bool IsSourceOf(PixMapHandle src, const Rect* srcRect) {
    return src != nullptr && srcRect != nullptr && GetPixDepth(src) == 32;
}

void Describe(ImageDescriptionBlock& desc, const SCSequenceSettings& settings,
              const SequenceEncoder& encoder) {
    ImageDescription& r = desc.record;
    r = ImageDescription{};
    r.cType = settings.spatial.codecType;
    r.temporalQuality = settings.temporal.temporalQuality;
    r.spatialQuality = settings.spatial.spatialQuality;
    r.width = SInt16(encoder.Width());
    r.height = SInt16(encoder.Height());
    r.hRes = r.vRes = kScreenResolution;
    r.frameCount = 1;
    r.depth = kTrueColourDepth;
    r.clutID = kNoColourTable;
    desc.extension = encoder.GlobalHeader();
    r.idSize = SInt32(ImageDescription::kSize + desc.extension.size());
}

} // namespace

void SetSCSequenceSettingsDialog(SCSequenceSettingsDialog dialog) {
    Dialog() = std::move(dialog);
}

ComponentInstance OpenDefaultComponent(OSType componentType, OSType componentSubType) {
    if (componentType != StandardCompressionType ||
        componentSubType != StandardCompressionSubTypeImage)
        return nullptr;
    return new ComponentInstanceRecord;
}

ComponentResult CloseComponent(ComponentInstance ci) {
    if (ci == nullptr) return paramErr;
    delete ci;
    return noErr;
}

ComponentResult SCSetTestImagePixMap(ComponentInstance ci, PixMapHandle testPixMap,
                                     const Rect* testRect, SInt16) {
    if (ci == nullptr) return paramErr;
    Rect bounds;
    if (testRect != nullptr)
        bounds = *testRect;
    else if (testPixMap != nullptr)
        GetPixBounds(testPixMap, &bounds);
    ci->settings.testImage = bounds;
    if (testPixMap != nullptr) ci->settings.spatial.depth = GetPixDepth(testPixMap);
    return noErr;
}

ComponentResult SCRequestSequenceSettings(ComponentInstance ci) {
    if (ci == nullptr) return paramErr;
    if (!Dialog()) return noErr;
    SCSequenceSettings asked = ci->settings;
    const ComponentResult result = Dialog()(asked);
    if (result == noErr) ci->settings = asked;
    return result;
}

ComponentResult SCGetInfo(ComponentInstance ci, OSType infoType, void* info) {
    if (ci == nullptr || info == nullptr) return paramErr;
    if (infoType == scSpatialSettingsType)
        *static_cast<SCSpatialSettings*>(info) = ci->settings.spatial;
    else if (infoType == scTemporalSettingsType)
        *static_cast<SCTemporalSettings*>(info) = ci->settings.temporal;
    else
        return paramErr;
    return noErr;
}

ComponentResult SCSetInfo(ComponentInstance ci, OSType infoType, void* info) {
    if (ci == nullptr || info == nullptr) return paramErr;
    if (infoType == scSpatialSettingsType)
        ci->settings.spatial = *static_cast<const SCSpatialSettings*>(info);
    else if (infoType == scTemporalSettingsType)
        ci->settings.temporal = *static_cast<const SCTemporalSettings*>(info);
    else
        return paramErr;
    return noErr;
}

ComponentResult SCCompressSequenceBegin(ComponentInstance ci, PixMapHandle src,
                                        const Rect* srcRect, ImageDescriptionHandle* desc) {
    if (ci == nullptr || !IsSourceOf(src, srcRect)) return paramErr;
    auto encoder = std::make_unique<SequenceEncoder>();
    const OSErr err = encoder->Open(ci->settings.spatial, ci->settings.temporal,
                                    srcRect->right - srcRect->left, srcRect->bottom - srcRect->top);
    if (err != noErr) return err;
    ci->encoder = std::move(encoder);
    Describe(ci->description, ci->settings, *ci->encoder);
    if (desc != nullptr) *desc = &ci->description;
    return noErr;
}

ComponentResult SCCompressSequenceFrame(ComponentInstance ci, PixMapHandle src,
                                        const Rect* srcRect, Handle* data, SInt32* dataSize,
                                        SInt16* notSyncFlag) {
    if (ci == nullptr || ci->encoder == nullptr || !IsSourceOf(src, srcRect)) return paramErr;
    Rect bounds;
    GetPixBounds(src, &bounds);
    // The rectangle must lie in the image and have the sequence's size.
    if (srcRect->left < bounds.left || srcRect->top < bounds.top ||
        srcRect->right > bounds.right || srcRect->bottom > bounds.bottom ||
        srcRect->right - srcRect->left != ci->encoder->ImageWidth() ||
        srcRect->bottom - srcRect->top != ci->encoder->ImageHeight())
        return paramErr;
    const SInt32 rowBytes = GetPixRowBytes(src);
    const char* base = GetPixBaseAddr(src) + SInt64(srcRect->top - bounds.top) * rowBytes +
                       SInt64(srcRect->left - bounds.left) * 4;
    UniquePacket packet(av_packet_alloc());
    if (packet == nullptr) return memFullErr;
    bool key = false;
    OSErr err = ci->encoder->Encode(base, rowBytes, packet.get(), key);
    if (err != noErr) return err;
    if (ci->frameData == nullptr) ci->frameData = NewHandle(0);
    if (ci->frameData == nullptr) return memFullErr;
    SetHandleSize(ci->frameData, packet->size);
    if ((err = MemError()) != noErr) return err;
    std::memcpy(*ci->frameData, packet->data, std::size_t(packet->size));
    ci->description.record.dataSize = packet->size;
    if (data != nullptr) *data = ci->frameData;
    if (dataSize != nullptr) *dataSize = packet->size;
    if (notSyncFlag != nullptr) *notSyncFlag = key ? 0 : mediaSampleNotSync;
    return noErr;
}

ComponentResult SCCompressSequenceEnd(ComponentInstance ci) {
    if (ci == nullptr || ci->encoder == nullptr) return paramErr;
    ci->encoder.reset();
    return noErr;
}
