// Item icons as pictures: the icon of an item file read as a picture, the icon block an
// item writes, and an icon picture fitted into a frame.
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/C3DObjectUtil.h"
#include "platform/Errors.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/Rects.h"
#include "util/CFileUtil.h"
#include "util/CPng.h"
#include "util/image/PictImages.h"
#include "util/image/RectFunctions.h"

namespace {

// Icon bytes as a new picture: picture data copied, PNG data converted; null otherwise.
Handle IconPicture(const std::string& icon) {
    const auto length = static_cast<SInt32>(icon.size());
    if (CFileUtil::IsPngData(icon.data(), length)) return CPng::Png2PictH(icon.data(), length);
    Handle picture = nullptr;
    if (!CFileUtil::IsPictData(icon.data(), length) ||
        PtrToHand(icon.data(), &picture, length) != noErr)
        return nullptr;
    return picture;
}

} // namespace

Handle C3DItemObjectControler::LoadArchiveIconDataH(const FSSpec& file) {
    std::string path, icon;
    if (!C3DObjectUtil::FSpGetFullPath(file, path) || !LoadArchiveIconData(path.c_str(), icon))
        return nullptr;
    return IconPicture(icon);
}

Handle C3DItemObjectControler::LoadArchiveIconDataH(std::string_view name) {
    std::string icon;
    if (!LoadArchiveIconDataByName(name, icon)) return nullptr;
    return IconPicture(icon);
}

void C3DItemObjectControler::resizeIconData(C3DItemObject* item, Rect& frame) {
    if (item == nullptr || item->GetIconDataHandle() == nullptr) return;
    Rect fitted = GetFitRect(PictureFrame(item->GetIconDataHandle()), frame);
    OffsetRect(&fitted, SInt16(-fitted.left), SInt16(-fitted.top));
    // The resize disposes of the old picture, which the item gives up first.
    Handle picture = item->DetachIconDataHandle();
    ResizePicHandleFrame(picture, fitted);
    item->SetIconDataHandle(picture);
}

void C3DItemObject::resizeIconData(Rect& frame) {
    C3DItemObjectControler::resizeIconData(this, frame);
}

void C3DItemObject::ArchiveIconBytes(std::string& icon) {
    icon.clear();
    Handle library = nullptr;
    Handle picture = mIconPicture;
    if (picture == nullptr && mIconPng.empty())
        picture = library = C3DItemObjectControler::LoadArchiveIconDataH(mName);
    if (picture != nullptr) {
        std::string png;
        if (CPng::PictH2Png(picture, png)) {
            mIconPng = png;
            icon.swap(png);
        } else {
            icon.assign(*picture, std::size_t(GetHandleSize(picture)));
        }
    } else {
        icon = mIconPng;
    }
    DisposeHandle(library);
}
