// C3DObject: the 3D object archive of a node and its subtree: a 528-byte header, then the
// children, primitives, face set, textures, DXF faces and embedded model record.
#include "items3d/C3DObject.h"

#include "items3d/C3DObjectRecords.h"
#include "items3d/CDXF_3DFACE.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "items3d/CPrimitive.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Endian.h"

#include <algorithm>

namespace {

using namespace objectarchive;

// Indexes into the header's offsets, in the order the sections are written. A section has no
// stored end: it stops where the next begins, so the order is part of the format.
enum Section { kChildren, kPrimitives, kFaceSet, kTextures, kDXF, kModel };

// Records carry their code and length in their first 8 bytes.
constexpr std::size_t kRecordHead = 8;
constexpr std::size_t kLengthAt = 4;

// A byte range of the archive.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool Empty() const { return end <= begin; }
};

// Walks the records of a section by their own lengths; a record shorter than minimum or
// running past the section ends the walk.
template <class Visit>
void WalkRecords(std::string_view bytes, Span section, std::size_t minimum, Visit visit) {
    // Each length is checked against what is left of the section before the record is cut out. In
    // a section 100..150 with two lengths of 30, the first record is visited at 100 and the second
    // is dropped, as 20 bytes remain. The minimum must be above zero, or a zero length would hold
    // the loop in place.
    std::size_t at = section.begin;
    while (at < section.end && section.end - at >= kRecordHead) {
        const std::size_t length = endian::Load32(bytes.data() + at + kLengthAt);
        if (length < minimum || length > section.end - at) return;
        visit(bytes.substr(at, length));
        at += length;
    }
}

void ConvertHeader0100(const C3DObjectHeader_0100& old, C3DObjectHeader_0200& header) {
    header.code = old.code;
    header.totalLength = old.totalLength;
    header.version = kVersion0200;
    std::copy(std::begin(old.translation), std::end(old.translation), header.translation);
    std::copy(std::begin(old.rotationAxis), std::end(old.rotationAxis), header.rotationAxis);
    header.rotationAngle = old.rotationAngle;
    std::copy(std::begin(old.diffuse), std::end(old.diffuse), header.diffuse);
    std::copy(std::begin(old.offsets), std::end(old.offsets), header.offsets);
}

} // namespace

void C3DObject::Archive(std::string& out) {
    out.clear();
    AppendArchive(out);
}

// Offsets and total are known once the sections are written, so zeros hold the header's place
// until then. Offsets count from start, not from the beginning of out, which lets a child's bytes
// be read as an archive of their own. With one child that is just a header, the child sits at 528
// and takes 528 bytes, so the parent's later offsets and, if it holds nothing else, its total are
// 1056.
void C3DObject::AppendArchive(std::string& out) {
    const std::size_t start = out.size();
    out.append(C3DObjectHeader_0200::kSize, '\0');
    C3DObjectHeader_0200 header;
    std::string record;
    auto section = [&](int index) {
        header.offsets[index] = static_cast<UInt32>(out.size() - start);
    };
    section(kChildren);
    // Children go out in serial order and are created in that order on reading, so sibling order
    // survives the round trip.
    for (auto& entry : mChildren) {
        if (entry.second != nullptr) entry.second->AppendArchive(out);
    }
    section(kPrimitives);
    for (auto& entry : mPrimitives) {
        if (entry.second == nullptr) continue;
        entry.second->Archive(record);
        out += record;
    }
    section(kFaceSet);
    if (mFaceSet != nullptr) mFaceSet->AppendArchive(out);
    section(kTextures);
    for (auto& entry : mTextures) {
        if (entry.second == nullptr) continue;
        entry.second->Archive(record);
        out += record;
    }
    section(kDXF);
    if (mDXF != nullptr) {
        mDXF->Archive(record);
        out += record;
    }
    section(kModel);
    // The model's record, read with the archive or made when the model was imported.
    out += mModelRecord;

    header.code = kCode;
    header.totalLength = static_cast<UInt32>(out.size() - start);
    header.version = kVersion0200;
    header.translation[0] = mTranslation.x;
    header.translation[1] = mTranslation.y;
    header.translation[2] = mTranslation.z;
    header.rotationAxis[0] = mRotationAxis.x;
    header.rotationAxis[1] = mRotationAxis.y;
    header.rotationAxis[2] = mRotationAxis.z;
    header.scale[0] = mScale.x;
    header.scale[1] = mScale.y;
    header.scale[2] = mScale.z;
    header.rotationAngle = mRotationAngle;
    std::copy(std::begin(mDiffuse), std::end(mDiffuse), header.diffuse);
    header.infoFlg = mInfoFlg;
    header.blendColor = mTextureBlendColor;
    std::string head;
    head.reserve(C3DObjectHeader_0200::kSize);
    {
        ByteWriter writer(head);
        WriteRecord(writer, header);
    }
    // Replaces as many bytes as head holds, so nothing after the header moves and the offsets stay
    // right.
    out.replace(start, head.size(), head);
}

bool C3DObject::UnArchive(std::string_view in) {
    return UnArchiveBytes(in, 0);
}

// Size, code and version are checked before Clear, so input refused here leaves the node as it
// was. Clear has to come before the sections are read, since ReadSections adds to what the node
// holds.
bool C3DObject::UnArchiveBytes(std::string_view in, int depth) {
    if (in.size() < C3DObjectHeader_0200::kSize) return false;
    ByteReader reader(in);
    C3DObjectHeader_0200 stored;
    ReadRecord(reader, stored);
    if (stored.code != kCode || stored.version > kVersion0200) return false;
    Clear();
    C3DObjectHeader_0200 header;
    if (stored.version == kVersion0200) {
        header = stored;
    } else if (stored.version == kVersion0100) {
        // The older header has its own layout, so it is read again from the first byte; the first
        // read served for the code and version.
        ByteReader oldReader(in);
        C3DObjectHeader_0100 old;
        ReadRecord(oldReader, old);
        ConvertHeader0100(old, header);
    }
    mTranslation = {header.translation[0], header.translation[1], header.translation[2]};
    mScale = {header.scale[0], header.scale[1], header.scale[2]};
    mRotationAxis = {header.rotationAxis[0], header.rotationAxis[1], header.rotationAxis[2]};
    mRotationAngle = header.rotationAngle;
    std::copy(std::begin(header.diffuse), std::end(header.diffuse), mDiffuse);
    mInfoFlg = header.infoFlg;
    mTextureBlendColor = header.blendColor;
    return ReadSections(in, header, depth);
}

// A refused child or texture turns the result false, but its siblings and the later sections are
// still read.
bool C3DObject::ReadSections(std::string_view in, const C3DObjectHeader_0200& header,
                             int depth) {
    bool complete = true;
    // Every section lies within the smaller of the stated total and the bytes present.
    const std::size_t limit = std::min<std::size_t>(header.totalLength, in.size());
    const UInt32* offset = header.offsets;
    // Clamps both ends: with a limit of 1000, 900..1200 becomes 900..1000 and 1500..1600 becomes
    // an empty 1000..1000.
    auto span = [limit](std::size_t begin, std::size_t end) {
        return Span{std::min(begin, limit), std::min(end, limit)};
    };
    // A zero offset means the next section is absent, so this one runs to the limit.
    auto endOr = [&](UInt32 next) { return next != 0 ? std::size_t(next) : limit; };

    // The top node has depth 0, so nodes down to depth 64 are read; one at 64 gets its own parts,
    // while its children are skipped without making the result false.
    if (depth < kMaxArchiveDepth) {
        WalkRecords(in, span(offset[kChildren], offset[kPrimitives]), kRecordHead,
                    [&](std::string_view record) {
                        if (!CreateChilde()->UnArchiveBytes(record, depth + 1)) complete = false;
                    });
    }
    WalkRecords(in, span(offset[kPrimitives], offset[kFaceSet]), CPrimitive::kRecordSize,
                [&](std::string_view record) {
                    ByteReader primitive(record.substr(kRecordHead));
                    PrimitiveParam param;
                    ReadRecord(primitive, param);
                    AddCPrimitive(param);
                });
    if (const Span faces = span(offset[kFaceSet], offset[kTextures]); !faces.Empty()) {
        mFaceSet = new CIndexedFaceSet(this);
        mFaceSet->UnArchive(in.substr(faces.begin, faces.end - faces.begin));
    }
    WalkRecords(in, span(offset[kTextures], endOr(offset[kDXF])), kRecordHead,
                [&](std::string_view record) {
                    auto* texture = new CPixelTexture(this);
                    // The id is the count of textures already held, so in an empty map the records
                    // become 0, 1, 2 in stored order. The node owns the texture before its record
                    // is read.
                    SetCPixelTexture(static_cast<UInt32>(mTextures.size()), texture);
                    // A refused texture keeps its place, so later ids stay as stored.
                    if (!texture->UnArchive(record)) complete = false;
                });
    // Zero means no such section; without this test the span would start at the archive's own
    // header.
    if (offset[kDXF] != 0) {
        if (const Span dxf = span(offset[kDXF], endOr(offset[kModel])); !dxf.Empty()) {
            mDXF = new CDXF_3DFACE(this);
            mDXF->UnArchive(in.substr(dxf.begin, dxf.end - dxf.begin));
        }
    }
    if (offset[kModel] != 0) {
        if (const Span model = span(offset[kModel], limit); !model.Empty()) {
            // Kept byte for byte, because AppendArchive writes this record back rather than
            // building one from the model.
            mModelRecord.assign(in.substr(model.begin, model.end - model.begin));
            RestoreModel();
        }
    }
    return complete;
}
