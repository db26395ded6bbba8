// CImageItem: making the cell picture from bytes, pictures and resources, and writing it
// back as the bytes it came from or as PNG.
#include "model/CImageItem.h"

#include "platform/Errors.h"
#include "platform/Memory.h"
#include "util/CFileUtil.h"
#include "util/CPng.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictImages.h"

// Keeps an offscreen image, the mask derived from it and the bytes it was decoded from in step.
// Bytes enter through UnArchive, which clears the old state, stores them and lets DecodeBytes fill
// the image. Archive hands those bytes back while they are held and encodes the image once they
// are gone, so an edit has to call PictureChanged or the old picture would be saved.
CImageItem::CImageItem(PicHandle picture) {
    SetImageFromPicture(picture);
}

CImageItem::CImageItem(SInt16 pictureId) {
    rsrc2GWorld(&mImage, pictureId);
    if (mImage != nullptr) updateMask(mImage, mMask);
}

CImageItem::~CImageItem() {
    DisposeImages();
}

void CImageItem::DisposeImages() {
    DisposeOP(mImage);
    DisposeOP(mMask);
    mImage = nullptr;
    mMask = nullptr;
}

void CImageItem::Clear() {
    DisposeImages();
    mBytes.clear();
}

void CImageItem::PictureChanged() {
    mBytes.clear();
}

void CImageItem::SetImageFromPicture(PicHandle picture) {
    if (picture == nullptr) return;
    pictH2GWorld(picture, &mImage, nullptr, 0);
    if (mImage != nullptr) updateMask(mImage, mMask);
}

void CImageItem::DecodeBytes() {
    const char* bytes = mBytes.data();
    const auto length = static_cast<SInt32>(mBytes.size());
    if (CFileUtil::IsPngData(bytes, length)) {
        CPng::Png2GWorld(bytes, length, mImage);
        if (mImage != nullptr) updateMask(mImage, mMask);
    } else if (CFileUtil::IsPictData(bytes, length)) {
        Handle picture = nullptr;
        // The handle is this method's own copy, disposed of once the picture is drawn.
        if (PtrToHand(bytes, &picture, length) != noErr) return;
        SetImageFromPicture(picture);
        DisposeHandle(picture);
    }
}

void CImageItem::UnArchive(std::string const& bytes) {
    Clear();
    mBytes = bytes;
    // Bytes of neither kind leave the image null, yet HasImage is true and Archive still returns
    // them.
    DecodeBytes();
}

bool CImageItem::SetPNGData(char const* bytes, SInt32 length) {
    // Tested before UnArchive, which clears the old picture first.
    if (!CFileUtil::IsPngData(bytes, length)) return false;
    UnArchive(std::string(bytes, static_cast<std::size_t>(length)));
    return true;
}

void CImageItem::Archive(std::string& bytes) {
    if (!mBytes.empty()) {
        bytes = mBytes;
        return;
    }
    bytes.clear();
    if (mImage != nullptr) CPng::GWorld2Png(mImage, bytes);
}

void CImageItem::GetPNGData(std::string& bytes) {
    // Kept PICT bytes fail this test, so the image is encoded while they stay for Archive.
    const bool keptPng = CFileUtil::IsPngData(mBytes.data(), static_cast<SInt32>(mBytes.size()));
    if (keptPng) {
        bytes = mBytes;
        return;
    }
    bytes.clear();
    if (mImage != nullptr) CPng::GWorld2Png(mImage, bytes);
}

void CImageItem::Copy(CImageItem& source) {
    if (&source == this) return;
    if (!source.mBytes.empty()) {
        UnArchive(source.mBytes);
        return;
    }
    // Clearing first makes Append start a new image instead of overlaying the old one.
    Clear();
    Append(source);
}
