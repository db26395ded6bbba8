// CTrackItem: the cell picture, kept as PNG bytes, also made from pictures.
#include "model/CImageItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackItemPaneHook.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/resources/ResourceManager.h"
#include "util/CFileUtil.h"
#include "util/CPng.h"

namespace {

// The cell's pane keeps its decoded picture until told that the picture changed.
void DropPaneIcon(CTrackItem* item) {
    if (CTrackItemPane* pane = item->GetLPane()) CTrackItemPaneHook::Get().ClearIconImage(pane);
}

} // namespace

// Without a picture this returns before touching the pane, so a caller that needs the icon dropped
// regardless must do that itself, as ClearTrack does.
void CTrackItem::ClearImage() {
    if (mImage == nullptr) return;
    delete mImage;
    mImage = nullptr;
    DropPaneIcon(this);
}

// The old picture goes first, so bytes that are not PNG leave the cell without one. For the same
// reason bytes must not point into the cell's current picture, which is deleted before they are
// read.
void CTrackItem::SetPngImage(char const* bytes, SInt32 length) {
    ClearImage();
    if (CFileUtil::IsPngData(bytes, length)) {
        mImage = new CImageItem;
        mImage->SetPNGData(bytes, length);
    }
    RefreshTrack();
}

void CTrackItem::SetImage(std::string& bytes) {
    SetPngImage(bytes.data(), static_cast<SInt32>(bytes.size()));
}

void CTrackItem::SetImage(Handle picture) {
    // Pictures are kept as PNG.
    std::string png;
    CPng::PictH2Png(picture, png);
    SetImage(png);
}

void CTrackItem::SetImage(SInt16 pictureID) {
    PicHandle picture = GetPicture(pictureID);
    SetImage(picture);
    // The resource is released after the conversion, which still reads from the handle.
    if (picture != nullptr) ReleaseResource(picture);
}

// A source without a picture leaves the present one in place rather than clearing it.
void CTrackItem::CopyImage(CTrackItem* source) {
    if (source == nullptr || source == this || source->mImage == nullptr) return;
    if (mImage == nullptr) mImage = new CImageItem;
    mImage->Copy(*source->mImage);
    DropPaneIcon(this);
}

void CTrackItem::AppendImage(CTrackItem* source) {
    if (source == nullptr || source == this || source->mImage == nullptr) return;
    // Appending needs an item to append to, so a cell without a picture starts with a new one.
    if (mImage == nullptr) mImage = new CImageItem;
    mImage->Append(*source->mImage);
    DropPaneIcon(this);
}
