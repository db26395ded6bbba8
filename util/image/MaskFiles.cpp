// Masks read from graphic files: the file's picture at a depth, inverted on request.
#include "platform/Errors.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/GraphicFiles.h"

namespace {

constexpr unsigned char kInvert = 1;

} // namespace

OSErr CGWorldUtil::LoadMaskFSSpec(FSSpec file, GWorldPtr* image, SInt16 depth,
                                  unsigned char invert) {
    if (image == nullptr || *image != nullptr) return noErr;
    if (OSErr err = CGraphicUtil::ReadGraphicFile(file, image, depth); err != noErr) return err;
    if (invert == kInvert) ReversMaskGworld(image);
    return noErr;
}
