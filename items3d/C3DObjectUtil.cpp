// C3DObjectUtil: file specifications and full paths.
#include "items3d/C3DObjectUtil.h"

#include "platform/Errors.h"
#include "util/CMiscUtil.h"

bool C3DObjectUtil::FSpLocationFromFullPath(const char* path, FSSpec& spec) {
    spec = FSSpec{};
    if (path == nullptr) return false;
    const OSErr err = CMiscUtil::FSPathMakeFSSpec(path, &spec, nullptr);
    return err == noErr || err == fnfErr;
}

bool C3DObjectUtil::FSpGetFullPath(const FSSpec& spec, std::string& path) {
    path.clear();
    if (FSMakePath(spec, path) != noErr) path.clear();
    return !path.empty();
}
