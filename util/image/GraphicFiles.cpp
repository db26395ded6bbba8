// Recognition and dispatch of image files to their readers and writers.
#include "util/image/GraphicFiles.h"

#include "platform/Errors.h"
#include "platform/files/FinderInfo.h"
#include "platform/quicktime/ImageCompression.h"
#include "util/CQuickTimeUtil.h"
#include "util/FSpUtil.h"
#include "util/image/BMPFile.h"
#include "util/image/GIFFile.h"
#include "util/image/ImageFiles.h"
#include "util/image/JPEGFile.h"
#include "util/image/PictFileReader.h"
#include "util/image/PictFiles.h"
#include "util/image/TIFFFile.h"

#include <string>

namespace {

// Chooses a reader, measurer or writer for an image file by its format code. Reading first
// recognises the file by running the format tests in turn, while GetImageRect and SaveGraphicFile
// trust the code their caller passes. The format readers do the decoding; for PICT and BMP saves
// the bytes are built in memory here and then written in one call.
constexpr SInt32 kExportResolution = 72;
constexpr OSType kJPEGFileType = FOUR_CHAR_CODE("JPEG");
// The creator of a new PICT or BMP file: four zero bytes.
constexpr OSType kNoCreator = 0;

} // namespace

// The first test that holds decides, so reordering these lines can change which reader a file
// gets. The importer test comes last and takes only files that the others refuse.
SInt16 isSupportedGraphicFormat(const FSSpec& file) {
    if (isJPEGFileFSSpec(file)) return kGraphicJPEG;
    if (isPICTFileFSSpec(file)) return kGraphicPICT;
    if (isBMPFileFSSpec(file)) return kGraphicBMP;
    if (isTIFFFileFSSpec(file)) return kGraphicTIFF;
    if (CQuickTimeUtil::isSupportQTGraphicsImport(file)) return kGraphicImporter;
    return kGraphicUnknown;
}

OSErr ReadGraphicFile(const FSSpec& file, GWorldPtr* out, SInt16 depth) {
    if (!IsReaderArgument(out, depth)) return paramErr;
    switch (isSupportedGraphicFormat(file)) {
    case kGraphicJPEG:
        return ReadJPEG(file, out, depth);
    case kGraphicBMP:
        return ReadBMP(file, out, depth);
    case kGraphicPICT:
        return ReadPICT(file, out, depth);
    case kGraphicTIFF:
        return ReadTIFF(file, out, depth);
    case kGraphicImporter:
        // The importer call has no depth parameter, so depth is only checked, not used, on this
        // path.
        return CQuickTimeUtil::ReadGraphicsImporterForFile(file, out, nullptr);
    default:
        return kImageFormatErr;
    }
}

OSErr CGraphicUtil::ReadGraphicFile(const FSSpec& file, GWorldPtr* out, SInt16 depth) {
    if (!IsReaderArgument(out, depth)) return paramErr;
    // The global function recognises the file again, so the tests run twice for a file that is
    // read.
    if (isSupportedGraphicFormat(file) == kGraphicUnknown) return kImageFormatErr;
    return ::ReadGraphicFile(file, out, depth);
}

OSErr GetImageRect(const FSSpec& file, SInt16 format, Rect* rect) {
    // Measured into a local so that the caller's rectangle stays as it was on failure. With a null
    // rect the file is still measured and the error returned.
    Rect measured{};
    OSErr err = kImageFormatErr;
    switch (format) {
    case kGraphicJPEG:
        err = getImageRect_JPEG(file, &measured);
        break;
    case kGraphicBMP:
        err = getImageRect_BMP(file, &measured);
        break;
    case kGraphicTIFF:
        err = getImageRect_TIFF(file, &measured);
        break;
    case kGraphicPICT:
        err = getImageRect_PICT(file, &measured);
        break;
    case kGraphicImporter:
        // A null image pointer with a rectangle asks the importer for the size; ReadGraphicFile
        // passes the opposite pair.
        err = CQuickTimeUtil::ReadGraphicsImporterForFile(file, nullptr, &measured);
        break;
    default:
        break;
    }
    if (err == noErr && rect != nullptr) *rect = measured;
    return err;
}

OSErr SaveGraphicFile(const FSSpec& file, GWorldPtr const* image, SInt16 format) {
    // The format is checked before the image, so an unsupported format with a null image gives
    // kImageFormatErr.
    if (format != kGraphicJPEG && format != kGraphicPICT && format != kGraphicBMP)
        return kImageFormatErr;
    if (image == nullptr || *image == nullptr) return paramErr;
    if (format == kGraphicJPEG)
        return SaveJPEG(*image, file, kUnknownType, kJPEGFileType, codecNormalQuality);
    // The whole file is encoded before anything is saved, so an encoding error returns with the
    // existing file untouched.
    std::string bytes;
    const OSErr err = format == kGraphicPICT ? GWorld2PictFileBytes(*image, bytes)
                                             : GWorld_BMPBytes(*image, kExportResolution, bytes);
    if (err != noErr) return err;
    return SaveFileKeepingType(file, bytes, kUnknownType, kNoCreator);
}

// A separate order from isSupportedGraphicFormat, with no PICT or importer test. TGA is judged by
// name and comes before JPEG, so JPEG data in a file named .tga is reported as TGA unless an
// earlier test takes it.
SInt16 getGraphicFileType(const FSSpec& file) {
    if (isTIFFFileFSSpec(file)) return kGraphicTIFF;
    if (isBMPFileFSSpec(file)) return kGraphicBMP;
    if (isTGAFileFSSpec(file)) return kGraphicTGA;
    if (isJPEGFileFSSpec(file)) return kGraphicJPEG;
    if (isPCXFileFSSpec(file)) return kGraphicPCX;
    return kGraphicUnknown;
}
