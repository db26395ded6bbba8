// CDXF: the DXF reader. A DXF text file is a list of groups, each a code line and a value
// line; the reader takes the 3DFACE entities (code 0, value 3DFACE) with their colour (62)
// and corners (10-13, 20-23, 30-33) and passes everything else.
#include "items3d/import/CDXF.h"

#include "items3d/C3DObject.h"
#include "items3d/CDXF_3DFACE.h"
#include "items3d/import/ColladaNumbers.h"
#include "items3d/import/ImportText.h"
#include "items3d/import/ImportTextReader.h"
#include "items3d/import/TextReadGuard.h"
#include "platform/ui/Desktop.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using import_text::Is;

constexpr SInt32 kNoCode = std::numeric_limits<SInt32>::min();
constexpr SInt32 kEntityCode = 0;
constexpr SInt32 kCommentCode = 999;
constexpr SInt32 kColorCode = 62;
constexpr SInt32 kFirstX = 10, kFirstY = 20, kFirstZ = 30;
constexpr SInt32 kCornerCodes = 4;
// The corners a reader makes room for per face, and the fewest bytes of such a face: "0"
// and "3DFACE" on lines of their own, then per corner three groups of a two-digit code and
// a one-digit value.
constexpr auto kFaceCorners = static_cast<std::size_t>(kCornerCodes);
constexpr std::size_t kSmallestFace = 9 + kFaceCorners * 15;
// A face's corner count is stored in 16 bits.
constexpr std::size_t kMaxCorners = std::numeric_limits<SInt16>::max();
constexpr SInt16 kBeepDuration = 30;

// DXF text has no '#' comments: a '#' in a value is part of it.
const ImportTextReader::Options kDXFText{"", false, false};

bool sReading = false;

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && collada_numbers::IsSpace(text[at]))
        ++at;
    return at;
}

std::string_view Trim(std::string_view text) {
    text.remove_prefix(SkipSpace(text, 0));
    while (!text.empty() && collada_numbers::IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

SInt32 GroupCode(std::string_view text) {
    std::size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (at == text.size()) return kNoCode;
    for (; at < text.size(); ++at)
        if (text[at] < '0' || text[at] > '9') return kNoCode;
    return collada_numbers::ParseInt32(text);
}

// A group; its value is valid until the next read.
struct Group {
    SInt32 code = kNoCode;
    std::string_view value;
};

// One read: the groups of the file and the node they fill.
class DXFRead {
public:
    DXFRead(std::FILE* file, C3DObject* node) : mText(file, kDXFText), mNode(node) {}

    SInt32 Check() {
        for (;;) {
            Group group;
            if (ReadGroup(group) != ImportTextReader::kNoErr) return ImportTextReader::kNotFormat;
            if (group.code == kCommentCode) continue;
            return group.code == kEntityCode && Is(group.value, "SECTION")
                       ? ImportTextReader::kNoErr
                       : ImportTextReader::kNotFormat;
        }
    }

    SInt32 Run() {
        if (!mText.Rewind()) return ImportTextReader::kFailed;
        auto* faces = new CDXF_3DFACE(mNode);
        mNode->SetCDXF_3DFACE(faces);
        // Room for every face the file names, with four corners each, but never for more
        // than its bytes can hold.
        const std::size_t expected = std::min(mText.CountInFile("3DFACE"),
                                              static_cast<std::size_t>(mText.Length()) / kSmallestFace);
        faces->Reserve(expected, expected * kFaceCorners);
        Group group;
        for (;;) {
            if (const SInt32 result = ReadGroup(group); result != ImportTextReader::kNoErr)
                return result;
            // A face ends at the next entity, which may be a face again.
            while (group.code == kEntityCode && Is(group.value, "3DFACE"))
                if (const SInt32 result = ReadFace(group); result != ImportTextReader::kNoErr)
                    return result;
            if (group.code == kEntityCode && Is(group.value, "EOF")) return ImportTextReader::kNoErr;
        }
    }

private:
    // A code line and its value: the rest of the code line when it holds more (files
    // written by hand), else the whole next line.
    SInt32 ReadGroup(Group& group) {
        std::string_view line;
        if (const SInt32 result = mText.ReadLine(line); result != ImportTextReader::kNoErr)
            return result;
        std::size_t at = SkipSpace(line, 0);
        const std::size_t start = at;
        while (at < line.size() && !collada_numbers::IsSpace(line[at]))
            ++at;
        group.code = GroupCode(line.substr(start, at - start));
        group.value = Trim(line.substr(at));
        if (group.value.empty()) {
            if (const SInt32 result = mText.ReadLine(line); result != ImportTextReader::kNoErr)
                return result;
            group.value = Trim(line);
        }
        mText.ReportProgress();
        return ImportTextReader::kNoErr;
    }

    // Reads the groups of one face up to the next entity, which is left in group.
    SInt32 ReadFace(Group& group) {
        SInt32 color = CDXF_3DFACE::kDefaultColor;
        mCorners.clear();
        vertex corner;
        for (;;) {
            if (const SInt32 result = ReadGroup(group); result != ImportTextReader::kNoErr)
                return result;
            const SInt32 code = group.code;
            if (code == kEntityCode) break;
            if (code == kColorCode) {
                color = collada_numbers::ParseInt32(group.value);
            } else if (code >= kFirstX && code < kFirstX + kCornerCodes) {
                corner = vertex{collada_numbers::ParseDouble(group.value), 0.0, 0.0};
            } else if (code >= kFirstY && code < kFirstY + kCornerCodes) {
                corner.y = collada_numbers::ParseDouble(group.value);
            } else if (code >= kFirstZ && code < kFirstZ + kCornerCodes) {
                corner.z = collada_numbers::ParseDouble(group.value);
                if (mCorners.size() < kMaxCorners) mCorners.push_back(corner);
            }
        }
        CDXF_3DFACE* faces = mNode->GetCDXF_3DFACE();
        if (faces == nullptr) return ImportTextReader::kFailed;
        faces->AddC3DFACE(color, mCorners);
        return ImportTextReader::kNoErr;
    }

    ImportTextReader mText;
    C3DObject* mNode;
    // The corners of the face being read, kept from face to face.
    std::vector<vertex> mCorners;
};

} // namespace

SInt32 CDXF::DXFCheck(std::FILE* file) {
    if (file == nullptr) return ImportTextReader::kNotFormat;
    return DXFRead(file, nullptr).Check();
}

SInt32 CDXF::DXFReadFile(std::FILE* file, C3DObject* node) {
    if (file == nullptr || node == nullptr || sReading) return ImportTextReader::kFailed;
    const StTextRead reading(sReading);
    SInt32 result = ImportTextReader::kFailed;
    try {
        DXFRead read(file, node);
        if (read.Check() != ImportTextReader::kNoErr) return ImportTextReader::kNotFormat;
        result = read.Run();
    } catch (const std::exception&) {
        SysBeep(kBeepDuration);
        result = ImportTextReader::kFailed;
    }
    return result;
}
