// CRIB: the RIB reader. Tokens are words and the brackets "[" and "]"; the world loop
// opens a child node per attribute block, and the requests inside a block add colour and
// polygon entries to that node's list.
#include "items3d/import/CRIB.h"

#include "items3d/C3DObject.h"
#include "items3d/CRIB_Attribute.h"
#include "items3d/import/ColladaNumbers.h"
#include "items3d/import/ImportText.h"
#include "items3d/import/ImportTextReader.h"
#include "items3d/import/TextReadGuard.h"
#include "platform/ui/Desktop.h"

#include <exception>
#include <string_view>
#include <utility>

namespace {

using import_text::Is;

constexpr SInt16 kBeepDuration = 30;
constexpr std::size_t kColorComponents = 3;
const ImportTextReader::Options kRIBText{"[]", true, true};

bool sReading = false;

bool StartsNumber(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// The states of a polygon request: before its lists, in the first and the second integer
// list, in the points and in the normals.
enum PolygonState { kBefore, kFirstList, kSecondList, kPoints, kNormals };

class RIBRead {
public:
    RIBRead(std::FILE* file, C3DObject* node) : mText(file, kRIBText), mHeld(node) {}

    SInt32 Check() {
        for (;;) {
            if (mText.ReadToken(mToken) != ImportTextReader::kNoErr)
                return ImportTextReader::kNotFormat;
            if (Is(mToken, "WorldBegin")) return ImportTextReader::kNoErr;
            if (Is(mToken, "WorldEnd")) return ImportTextReader::kNotFormat;
        }
    }

    // The world loop, after the WorldBegin: blocks until the WorldEnd.
    SInt32 World() {
        for (;;) {
            if (const SInt32 result = mText.ReadToken(mToken); result != ImportTextReader::kNoErr)
                return result;
            if (Is(mToken, "AttributeBegin")) {
                if (const SInt32 result = Block(); result != ImportTextReader::kNoErr)
                    return result;
            } else if (Is(mToken, "WorldEnd")) {
                return ImportTextReader::kNoErr;
            }
        }
    }

private:
    C3DObject* Current() const { return mLevel >= 1 ? mHeld : nullptr; }
    CRIB_Attribute* CurrentList() const {
        C3DObject* node = Current();
        return node != nullptr ? node->GetCRIB_Attribute() : nullptr;
    }

    // Opens a block: a child of the node held with an empty list. False when it would
    // make a tree deeper than an archive keeps.
    bool Push() {
        if (mLevel >= C3DObject::kMaxArchiveDepth) return false;
        C3DObject* child = mHeld->CreateChilde();
        mHeld = child;
        ++mLevel;
        child->SetCCRIB_Attribute(new CRIB_Attribute(child));
        return true;
    }
    void Pop() {
        if (mLevel == 0) return;
        mHeld = mHeld->GetParent();
        --mLevel;
    }

    SInt32 Block() {
        if (!Push()) return ImportTextReader::kFailed;
        for (;;) {
            SInt32 result = mText.ReadToken(mToken);
            if (result != ImportTextReader::kNoErr) return result;
            if (Is(mToken, "AttributeEnd")) {
                Pop();
                return ImportTextReader::kNoErr;
            }
            if (Is(mToken, "WorldEnd")) return ImportTextReader::kNoErr;
            if (Is(mToken, "AttributeBegin"))
                result = Block();
            else if (Is(mToken, "Color"))
                result = Color();
            else if (Is(mToken, "GeneralPolygon"))
                result = Polygon(CRIB_Attribute::kGeneralPolygon);
            else if (Is(mToken, "PointsPolygons"))
                result = Polygon(CRIB_Attribute::kPointsPolygons);
            if (result != ImportTextReader::kNoErr) return result;
        }
    }

    SInt32 Color() {
        if (CurrentList() == nullptr) return ImportTextReader::kFailed;
        CRIB_Attribute::RIBAttribute entry;
        entry.type = CRIB_Attribute::kColor;
        float* const components[kColorComponents] = {&entry.red, &entry.green, &entry.blue};
        std::size_t index = 0;
        for (;;) {
            if (const SInt32 result = mText.ReadToken(mToken); result != ImportTextReader::kNoErr)
                return result;
            if (Is(mToken, "[")) {
                index = 0;
            } else if (Is(mToken, "]")) {
                return Append(std::move(entry));
            } else if (Is(mToken, "AttributeEnd")) {
                Pop();
                return ImportTextReader::kNoErr;
            } else if (index < kColorComponents) {
                *components[index++] = collada_numbers::ParseFloat(mToken);
            }
        }
    }

    SInt32 Polygon(CRIB_Attribute::eRIBAttributeType type) {
        if (CurrentList() == nullptr) return ImportTextReader::kFailed;
        CRIB_Attribute::RIBAttribute& entry = mPolygon;
        entry.type = type;
        for (auto* list : {&entry.counts, &entry.indices})
            list->clear();
        for (auto* list : {&entry.points, &entry.normals})
            list->clear();
        PolygonState state = kBefore;
        for (;;) {
            if (const SInt32 result = mText.ReadToken(mToken); result != ImportTextReader::kNoErr)
                return result;
            // Numbers first: they are nearly every token, and none is a word below.
            if (StartsNumber(mToken.front())) {
                AddNumber(entry, state);
            } else if (Is(mToken, "[")) {
                if (state == kBefore)
                    state = kFirstList;
                else if (state == kFirstList)
                    state = kSecondList;
            } else if (Is(mToken, "\"P\"")) {
                state = kPoints;
            } else if (Is(mToken, "\"N\"")) {
                state = kNormals;
            } else if (Is(mToken, "]")) {
                // A general polygon ends with its points, a points polygon with its normals.
                if ((type == CRIB_Attribute::kGeneralPolygon && state == kPoints) ||
                    (type == CRIB_Attribute::kPointsPolygons && state == kNormals))
                    return Append(ExactCopy(entry));
            } else if (Is(mToken, "AttributeEnd")) {
                Pop();
                return ImportTextReader::kNoErr;
            } else {
                AddNumber(entry, state);
            }
        }
    }

    void AddNumber(CRIB_Attribute::RIBAttribute& entry, PolygonState state) const {
        switch (state) {
        case kFirstList: entry.counts.push_back(collada_numbers::ParseInt32(mToken)); break;
        case kSecondList: entry.indices.push_back(collada_numbers::ParseInt32(mToken)); break;
        case kPoints: entry.points.push_back(collada_numbers::ParseFloat(mToken)); break;
        case kNormals: entry.normals.push_back(collada_numbers::ParseFloat(mToken)); break;
        case kBefore: break;
        }
    }

    // The polygon read, in lists of its own size: the lists it was read into grow as they
    // fill and are kept for the next polygon.
    static CRIB_Attribute::RIBAttribute ExactCopy(const CRIB_Attribute::RIBAttribute& read) {
        CRIB_Attribute::RIBAttribute entry;
        entry.type = read.type;
        entry.counts.assign(read.counts.begin(), read.counts.end());
        entry.indices.assign(read.indices.begin(), read.indices.end());
        entry.points.assign(read.points.begin(), read.points.end());
        entry.normals.assign(read.normals.begin(), read.normals.end());
        return entry;
    }

    SInt32 Append(CRIB_Attribute::RIBAttribute entry) {
        CRIB_Attribute* list = CurrentList();
        if (list == nullptr) return ImportTextReader::kFailed;
        list->AddRIBAttribute(std::move(entry));
        return ImportTextReader::kNoErr;
    }

    ImportTextReader mText;
    C3DObject* mHeld;
    SInt32 mLevel = 0;
    // The token read last, valid until the next read.
    std::string_view mToken;
    // The polygon being read.
    CRIB_Attribute::RIBAttribute mPolygon;
};

} // namespace

SInt32 CRIB::RIBCheck(std::FILE* file) {
    if (file == nullptr) return ImportTextReader::kNotFormat;
    return RIBRead(file, nullptr).Check();
}

SInt32 CRIB::RIBReadFile(std::FILE* file, C3DObject* node) {
    if (file == nullptr || node == nullptr || sReading) return ImportTextReader::kFailed;
    const StTextRead reading(sReading);
    try {
        RIBRead read(file, node);
        if (read.Check() != ImportTextReader::kNoErr) return ImportTextReader::kNotFormat;
        return read.World();
    } catch (const std::exception&) {
        SysBeep(kBeepDuration);
        return ImportTextReader::kFailed;
    }
}
