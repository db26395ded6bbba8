// Standard compression: a sequence of 32-bit images compressed frame by frame with the
// codec, quality, frame rate and key frame rate that the user picks in the sequence
// settings dialog (Photo JPEG, PNG, MPEG-4 or H.264 on libavcodec). The dialog belongs to
// the windows above, which register it; until then the settings are accepted as set.
#pragma once

#include "platform/MacTypes.h"
#include "platform/Memory.h"
#include "platform/quicktime/ImageCompression.h"

#include <functional>

struct ComponentInstanceRecord;
using ComponentInstance = ComponentInstanceRecord*;
using ComponentResult = SInt32;

constexpr OSType StandardCompressionType = FOUR_CHAR_CODE("scdi");
constexpr OSType StandardCompressionSubTypeImage = FOUR_CHAR_CODE("imag");
// SCGetInfo and SCSetInfo kinds.
constexpr OSType scSpatialSettingsType = FOUR_CHAR_CODE("sptl");
constexpr OSType scTemporalSettingsType = FOUR_CHAR_CODE("tprl");
// SCSetTestImagePixMap: the dialog may show the test image scaled.
constexpr SInt16 scPreferScaling = 2;

struct SCSpatialSettings {
    CodecType codecType = kJPEGCodecType;
    SInt16 depth = 0; // the source's
    CodecQ spatialQuality = codecNormalQuality;
};

// The frame rate of a new compressor.
constexpr SInt32 kDefaultFrameRate = 30;

struct SCTemporalSettings {
    CodecQ temporalQuality = codecNormalQuality;
    Fixed frameRate = Long2Fix(kDefaultFrameRate); // frames a second
    SInt32 keyFrameRate = 0; // a key frame every so many frames; 0 for the codec's choice
};

// What the sequence settings dialog shows and changes: the settings and the test image's
// size.
struct SCSequenceSettings {
    SCSpatialSettings spatial;
    SCTemporalSettings temporal;
    Rect testImage;
};
// The dialog: noErr when the user confirms (settings changed in place), userCanceledErr.
using SCSequenceSettingsDialog = std::function<ComponentResult(SCSequenceSettings& settings)>;
// Registers the dialog; null goes back to accepting the settings as they stand.
void SetSCSequenceSettingsDialog(SCSequenceSettingsDialog dialog);

// A compressor for ('scdi', 'imag'); null for any other component.
ComponentInstance OpenDefaultComponent(OSType componentType, OSType componentSubType);
ComponentResult CloseComponent(ComponentInstance ci);

ComponentResult SCSetTestImagePixMap(ComponentInstance ci, PixMapHandle testPixMap,
                                     const Rect* testRect, SInt16 testFlags);
ComponentResult SCRequestSequenceSettings(ComponentInstance ci);
// info points to the SCSpatialSettings or SCTemporalSettings of the kind.
ComponentResult SCGetInfo(ComponentInstance ci, OSType infoType, void* info);
ComponentResult SCSetInfo(ComponentInstance ci, OSType infoType, void* info);

// Starts a sequence of images of the rectangle's size (32-bit pixel maps): *desc, owned
// by the compressor until the sequence ends, describes its frames. H.264's frames leave an
// odd image's last column or row out (players expect even sizes); noCodecErr when the
// codec is missing.
ComponentResult SCCompressSequenceBegin(ComponentInstance ci, PixMapHandle src,
                                        const Rect* srcRect, ImageDescriptionHandle* desc);
// Compresses the next image, top row first: *data (the compressor's, valid until the next
// frame) holds *dataSize bytes; *notSyncFlag is mediaSampleNotSync for a frame that is
// no key frame, else 0. The description's dataSize follows the frame.
ComponentResult SCCompressSequenceFrame(ComponentInstance ci, PixMapHandle src,
                                        const Rect* srcRect, Handle* data, SInt32* dataSize,
                                        SInt16* notSyncFlag);
ComponentResult SCCompressSequenceEnd(ComponentInstance ci);
