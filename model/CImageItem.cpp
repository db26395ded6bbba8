// CImageItem: a cell picture as PNG bytes.
#include "model/CImageItem.h"

#include "util/CFileUtil.h"

bool CImageItem::SetPNGData(char const* bytes, SInt32 length) {
    if (!CFileUtil::IsPngData(bytes, length)) return false;
    mPng.assign(bytes, static_cast<std::size_t>(length));
    return true;
}

void CImageItem::Copy(CImageItem& source) {
    if (&source != this) mPng = source.mPng;
}

void CImageItem::Append(CImageItem& source) {
    if (!HasImage()) Copy(source);
}
