// C3DItemObject: the item file: a 548-byte header, then the icon, the scene tree's
// archive and the wheel block.
#include "items3d/C3DItemObject.h"

#include "items3d/C3DItemObjectControler.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Endian.h"
#include "platform/Errors.h"
#include "util/CFileUtil.h"
#include "util/CPng.h"
#include "util/StCFile.h"

#include <cstring>

namespace {

// Loads an item from the bytes of an item file and writes one back. Loading checks the leading
// code, then one routine for both layouts reads the header, clears the item and fills its fields,
// icon, scene tree and wheels in that order. The header's three offsets say where the blocks lie,
// and an offset of 0 means the block is absent. A load by path also registers the item under its
// file name. Writing lays out header, icon, scene and wheel block, but fills the header in last,
// since its offsets depend on the lengths of the blocks.
constexpr std::size_t kHeaderSize = C3DItemObjectHeader_0200::kSize;
// A scene archive is a 528-byte node header and more.
constexpr UInt32 kMinSceneLength = 529;
// Position of the 32-bit archive length, counted from the start of the scene archive and not from
// the start of the file.
constexpr std::size_t kLengthAt = 4;
const vertex kDefaultChaseEye{1.5, 0.25, 0.0};

vertex Widen(const float (&v)[3]) {
    return {v[0], v[1], v[2]};
}

void Narrow(const vertex& v, float (&out)[3]) {
    out[0] = static_cast<float>(v.x);
    out[1] = static_cast<float>(v.y);
    out[2] = static_cast<float>(v.z);
}

// Exact comparison is enough here: a zero float in the header widens to exactly 0.0.
bool IsZero(const vertex& v) {
    return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

} // namespace

// Registration comes last, so a file that cannot be read or parsed never enters the name map.
bool C3DItemObject::UnArchive(const char* path) {
    if (path == nullptr) return false;
    std::string bytes;
    if (CFileUtil::Read(path, bytes, 0, 0) <= 0 || !UnArchive(bytes)) return false;
    RegisterLoadedName(CFileUtil::GetFileName(path, '/'), path);
    return true;
}

// The size test comes first so that the four code bytes can be read. Both codes end in
// UnArchiveImage; the code is handed on because the two layouts treat a PNG icon differently.
bool C3DItemObject::UnArchive(const std::string& bytes) {
    if (bytes.size() < kHeaderSize) return false;
    switch (endian::Load32(bytes.data())) {
    case itemfile::kCode0100:
        return UnArchive_0100(bytes);
    case itemfile::kCode0200:
        return UnArchive_0200(bytes);
    default:
        return false;
    }
}

bool C3DItemObject::UnArchive_0100(const std::string& bytes) {
    return UnArchiveImage(bytes, itemfile::kCode0100);
}

bool C3DItemObject::UnArchive_0200(const std::string& bytes) {
    return UnArchiveImage(bytes, itemfile::kCode0200);
}

// The header is read and checked before Clear, so a rejected image leaves the item as it was. Past
// that point the result is true even when the scene cannot be read; that case shows only in
// mPartiallyLoaded.
bool C3DItemObject::UnArchiveImage(const std::string& bytes, FourCharCode code) {
    ByteReader reader(bytes);
    C3DItemObjectHeader_0200 header;
    if (!ReadRecord(reader, header) || header.code != code) return false;
    Clear();
    ReadHeaderFields(header);
    ReadIcon(header, bytes, code == itemfile::kCode0200);
    UnArchiveC3DObject(header, bytes.data(), static_cast<SInt32>(bytes.size()));
    return true;
}

void C3DItemObject::ReadHeaderFields(const C3DItemObjectHeader_0200& h) {
    mKind = h.kind;
    mScale = h.scale;
    mRotateX = h.rotateX;
    mRotateY = h.rotateY;
    mItemInfoFlg = h.itemInfoFlg;
    mRailInfoFlg = h.railInfoFlg;
    mControlInfoFlg = h.controlInfoFlg;
    mSpeedometerType = h.speedometerType;
    mSpeedometerRotate = h.speedometerRotate;
    mSpeedometerColor = h.speedometerColor;
    mLightFlg = h.lightFlg;
    mLightDoubleFlg = h.lightDoubleFlg;
    mTranslation = Widen(h.translation);
    mCameraEye = Widen(h.cameraEye);
    mChaseEye = Widen(h.chaseEye);
    mSpeedometer = Widen(h.speedometer);
    mSmoke = Widen(h.smoke);
    for (int i = 0; i < kLightCount; ++i) {
        mLightPosition[i] = Widen(h.lightPosition[i]);
        // A scale stored as 0 becomes 1, and below a beam colour stored as 0 becomes white, while
        // other values pass unchanged.
        mLightScale[i] = h.lightScale[i] != 0.0f ? h.lightScale[i] : 1.0f;
        mLightRotateA[i] = h.lightRotateA[i];
        mLightRotateB[i] = h.lightRotateB[i];
        mLightBeamColor[i] = h.lightBeamColor[i] != 0 ? h.lightBeamColor[i] : kWhite;
    }
    // Needs mKind and mChaseEye set above. A train kind whose chase eye is (0, 0, 0) gets (1.5,
    // 0.25, 0); other kinds keep the zero.
    if (IsTrainTypeKind(mKind) && IsZero(mChaseEye)) mChaseEye = kDefaultChaseEye;
}

// The icon has no length field: it runs from iconOffset to the next block present. With the icon
// at 548 and the scene at 2548 it is 2000 bytes long; with neither scene nor wheel block it runs
// to the end of the image.
void C3DItemObject::ReadIcon(const C3DItemObjectHeader_0200& header, const std::string& bytes,
                             bool pictureFromPng) {
    if (bytes.size() <= kHeaderSize || header.iconOffset == 0) return;
    const std::size_t begin = header.iconOffset;
    const std::size_t end = itemfile::IconEnd(header, bytes.size());
    // An empty or reversed range, or one that ends past the image, leaves the item without an
    // icon, and the rest of the load goes on.
    if (end <= begin || end > bytes.size()) return;
    const char* icon = bytes.data() + begin;
    const auto length = static_cast<SInt32>(end - begin);
    // Picture data is copied into a new handle, whereas PNG data is kept as bytes in mIconPng,
    // which ArchiveIconBytes falls back on when there is no picture.
    if (CFileUtil::IsPictData(icon, length)) {
        Handle picture = nullptr;
        if (PtrToHand(icon, &picture, length) == noErr) SetIconDataHandle(picture);
    } else if (CFileUtil::IsPngData(icon, length)) {
        mIconPng.assign(icon, std::size_t(length));
        // The current layout shows a PNG icon as a picture as well; the older keeps PNG only.
        if (pictureFromPng && mIconPicture == nullptr)
            SetIconDataHandle(CPng::Png2PictH(icon, length));
    }
}

void C3DItemObject::UnArchiveC3DObject(const C3DItemObjectHeader_0200& header, const char* data,
                                       SInt32 length) {
    if (data == nullptr || length < SInt32(kHeaderSize)) return;
    // The cached box was measured on the tree that is about to change.
    mBoxCached = false;
    // A scene offset of 0 counts as success and leaves no tree, so the flag is set only when an
    // offset is given but its archive cannot be used.
    mPartiallyLoaded = !UnArchiveC3DObject(data, length, header.sceneOffset, mRoot);
    if (header.wheelOffset == 0) return;
    ByteReader reader(data, std::size_t(length));
    WheelBlock block;
    if (!reader.Seek(header.wheelOffset) || !ReadRecord(reader, block)) return;
    // Both the tag and the length of 96 must match; otherwise mWheel keeps the value it had.
    if (block.tag == itemfile::kWheelTag && block.length == WheelBlock::kSize) mWheel = block.info;
}

// With no data or a zero offset the tree is deleted, root becomes null and the result is true. If
// the length checks fail the result is false and root is untouched. Otherwise the archive is read
// into the existing root, or into a new one that the caller then holds through the reference.
bool C3DItemObject::UnArchiveC3DObject(const char* data, SInt32 length, UInt32 offset,
                                       C3DObject*& root) {
    if (data == nullptr || offset == 0) {
        delete root;
        root = nullptr;
        return true;
    }
    const auto size = static_cast<std::size_t>(std::max<SInt32>(length, 0));
    // The first eight bytes of the archive must lie inside the data before its length is read: an
    // offset of 1000 needs at least 1008 bytes.
    if (std::size_t(offset) + kLengthAt + 4 > size) return false;
    const UInt32 archiveLength = endian::Load32(data + offset + kLengthAt);
    // The subtraction cannot wrap, because the test above has put offset below size. With 3000
    // bytes and an offset of 1000, lengths from 529 to 2000 are accepted.
    if (archiveLength < kMinSceneLength || archiveLength > size - offset) return false;
    if (root == nullptr) root = new C3DObject(nullptr);
    return root->UnArchive(std::string_view(data + offset, archiveLength));
}

// Fills only the scene tree and the wheels, for an item not yet marked as loaded. Header fields,
// icon, name and mLoaded stay as they are, and a scene that fails to load shows in
// mPartiallyLoaded, not in the result.
bool C3DItemObject::UnArchiveC3DObject(const char* path) {
    if (mLoaded || path == nullptr) return false;
    std::string bytes;
    if (CFileUtil::Read(path, bytes, 0, 0) <= SInt32(kHeaderSize)) return false;
    ByteReader reader(bytes);
    C3DItemObjectHeader_0200 header;
    ReadRecord(reader, header);
    UnArchiveC3DObject(header, bytes.data(), static_cast<SInt32>(bytes.size()));
    return true;
}

// Items read from the older layout are written in the current one too.
void C3DItemObject::Archive(std::string& bytes) {
    Archive_0200(bytes);
}

// Leaves out the code, the total length and the block offsets, which Archive_0200 sets. Positions
// are held as doubles and narrowed to floats here.
void C3DItemObject::WriteHeaderFields(C3DItemObjectHeader_0200& h) const {
    h.kind = mKind;
    h.scale = mScale;
    Narrow(mTranslation, h.translation);
    h.rotateY = mRotateY;
    Narrow(mCameraEye, h.cameraEye);
    h.rotateX = mRotateX;
    h.itemInfoFlg = mItemInfoFlg;
    h.railInfoFlg = mRailInfoFlg;
    h.controlInfoFlg = mControlInfoFlg;
    Narrow(mChaseEye, h.chaseEye);
    Narrow(mSpeedometer, h.speedometer);
    h.speedometerType = mSpeedometerType;
    h.speedometerRotate = mSpeedometerRotate;
    h.speedometerColor = mSpeedometerColor;
    Narrow(mSmoke, h.smoke);
    h.lightFlg = mLightFlg;
    h.lightDoubleFlg = mLightDoubleFlg;
    for (int i = 0; i < kLightCount; ++i) {
        Narrow(mLightPosition[i], h.lightPosition[i]);
        h.lightScale[i] = mLightScale[i];
        h.lightRotateA[i] = mLightRotateA[i];
        h.lightRotateB[i] = mLightRotateB[i];
        h.lightBeamColor[i] = mLightBeamColor[i];
    }
}

void C3DItemObject::Archive_0200(std::string& bytes) {
    std::string icon;
    // This can also change the item: a picture that converts to PNG is stored in mIconPng as well.
    ArchiveIconBytes(icon);
    WheelBlock wheel;
    wheel.info = mWheel;

    // The header goes in front once the scene's length is known; the scene is archived
    // straight into the image.
    bytes.assign(kHeaderSize, '\0');
    bytes += icon;
    if (mRoot != nullptr) mRoot->AppendArchive(bytes);
    // The archive's length is taken from how far the image has grown beyond header and icon; it is
    // 0 without a tree.
    const UInt32 sceneLength = static_cast<UInt32>(bytes.size() - kHeaderSize - icon.size());

    C3DItemObjectHeader_0200 header;
    header.code = itemfile::kCode0200;
    WriteHeaderFields(header);
    // Runs through the image block by block. An icon of 1000 bytes and a scene of 2000 give
    // offsets 548, 1548 and 3548, and a total length of 3644 with the 96-byte wheel block. An
    // absent icon or scene keeps offset 0, which loading takes as absent.
    UInt32 at = kHeaderSize;
    if (!icon.empty()) header.iconOffset = at;
    at += static_cast<UInt32>(icon.size());
    if (sceneLength > 0) header.sceneOffset = at;
    at += sceneLength;
    header.wheelOffset = at;
    header.totalLength = at + WheelBlock::kSize;

    std::string head;
    {
        ByteWriter writer(bytes);
        WriteRecord(writer, wheel);
    }
    {
        ByteWriter writer(head);
        WriteRecord(writer, header);
    }
    // The header record is exactly as long as the space reserved for it, so no block moves and the
    // offsets stay right.
    bytes.replace(0, kHeaderSize, head);
}

// Looks at the first four bytes wherever the stream stands, and puts the position back afterwards,
// even when the read fails, so the caller can go on reading.
bool C3DItemObject::isC3DItemObjectFile(std::FILE* stream) {
    if (stream == nullptr) return false;
    const long position = std::ftell(stream);
    unsigned char code[4] = {};
    const bool read = std::fseek(stream, 0, SEEK_SET) == 0 &&
                      std::fread(code, 1, sizeof code, stream) == sizeof code;
    std::fseek(stream, position, SEEK_SET);
    const UInt32 word = endian::Load32(code);
    return read && (word == itemfile::kCode0100 || word == itemfile::kCode0200);
}

bool C3DItemObject::isC3DItemObjectFile(const char* path) {
    if (path == nullptr) return false;
    const StCFile stream(path, "rb");
    return isC3DItemObjectFile(stream.Get());
}
