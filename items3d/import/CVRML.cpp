// CVRML: the VRML reader. The tokenizer keeps the structure: every "{" or "[" pushes the
// word before it on a stack of names and opens a child node for children, Transform and
// Shape; every "}" or "]" pops it. Node readers interpret words and numbers. Readers of
// grouping and geometry nodes read on to the end of the file and hand every bracket to the
// reader its word selects; they never return to the reader that called them, so each one
// replaces its caller. Readers of single nodes (primitives, Material, PixelTexture, number
// lists) stop at their closing bracket and return to their caller.
#include "items3d/import/CVRML.h"

#include "items3d/C3DObject.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "items3d/CPrimitive.h"
#include "items3d/import/ColladaNumbers.h"
#include "items3d/import/ImportText.h"
#include "items3d/import/ImportTextReader.h"
#include "items3d/import/TextReadGuard.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

using import_text::Is;

using Text = ImportTextReader;

// The end of a single node: its closing bracket.
constexpr SInt32 kEndOfNode = -4;
// A reader handed the rest of the file to another reader of the kind in mNext.
constexpr SInt32 kHandOver = 1;

constexpr std::size_t kMaxCheckLine = 63;
constexpr std::size_t kVersionFirst = 6;
constexpr std::size_t kVersionLast = 55;
constexpr std::size_t kAxisValues = 3;
constexpr std::size_t kColorValues = 3;
constexpr SInt64 kFirstPixel = 3;
constexpr int kRgbShift = 8;
constexpr SInt32 kRgb = 3;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

const ImportTextReader::Options kVRMLText{"{}[],", true, true};
const ImportTextReader::Options kFirstLine{"", false, false};

bool sReading = false;

bool IsOpen(const std::string& token) {
    return !token.empty() && (token[0] == '{' || token[0] == '[');
}
bool IsClose(const std::string& token) {
    return !token.empty() && (token[0] == '}' || token[0] == ']');
}
bool IsGrouping(const std::string& name) {
    return Is(name, "children") || Is(name, "Transform") || Is(name, "Shape");
}

// The readers that read on to the end of the file.
enum class ReadOn { kGeneral, kTransform, kFaceSet, kCoordinate, kTextureCoordinate };

// A name given with DEF: its type and the face set that holds the coordinates, with the
// node that owns it, so that a face set replaced since is never used.
struct DefineNodeInfo {
    std::string type;
    C3DObject* node = nullptr;
    CIndexedFaceSet* faceSet = nullptr;
};

class VRMLRead {
public:
    VRMLRead(std::FILE* file, C3DObject* node) : mText(file, kVRMLText), mHeld(node) {}

    // The readers from the top of the file, each taking over from the one before.
    SInt32 Run() {
        ReadOn reader = ReadOn::kGeneral;
        for (;;) {
            SInt32 result = kHandOver;
            switch (reader) {
            case ReadOn::kGeneral: result = General(); break;
            case ReadOn::kTransform: result = Transform(); break;
            case ReadOn::kFaceSet: result = FaceSet(); break;
            case ReadOn::kCoordinate: result = Coordinate(false); break;
            case ReadOn::kTextureCoordinate: result = Coordinate(true); break;
            }
            if (result != kHandOver) return result;
            reader = mNext;
        }
    }

    bool LeftOut() const { return mLeftOut; }

private:
    C3DObject* Current() const { return mLevel >= 1 ? mHeld : nullptr; }

    // --- Tokens and structure ------------------------------------------------------------
    SInt32 ReadToken(std::string& token) {
        if (const SInt32 result = mText.ReadToken(token); result != Text::kNoErr)
            return result;
        if (IsOpen(token)) {
            if (!PushName(mLastToken)) return Text::kFailed;
        } else if (IsClose(token)) {
            PopName();
        }
        mLastToken = token;
        return Text::kNoErr;
    }
    // As ReadToken, with kEndOfNode for a closing bracket.
    SInt32 ReadNodeToken(std::string& token) {
        const SInt32 result = ReadToken(token);
        return result == Text::kNoErr && IsClose(token) ? kEndOfNode : result;
    }

    // False when the name would open a node deeper than a tree is archived.
    bool PushName(const std::string& name) {
        if (IsGrouping(name)) {
            if (mLevel >= C3DObject::kMaxArchiveDepth) return false;
            mHeld = mHeld->CreateChilde();
            ++mLevel;
        }
        mNames.push_back(name);
        return true;
    }
    // A closing bracket without an open one (unbalanced files) pops nothing.
    void PopName() {
        if (mNames.empty()) return;
        if (IsGrouping(mNames.back()) && mLevel >= 1) {
            mHeld = mHeld->GetParent();
            --mLevel;
        }
        mNames.pop_back();
    }

    // --- Dispatch --------------------------------------------------------------------
    // Runs the reader of a single node, or hands over to a reader that reads on.
    SInt32 Dispatch(const std::string& name) {
        mText.ReportProgress();
        if (Is(name, "Transform")) return HandOver(ReadOn::kTransform);
        if (Is(name, "IndexedFaceSet")) return HandOver(ReadOn::kFaceSet);
        if (Is(name, "Coordinate")) return HandOver(ReadOn::kCoordinate);
        if (Is(name, "TextureCoordinate")) return HandOver(ReadOn::kTextureCoordinate);
        if (Is(name, "Box")) return Box();
        if (Is(name, "Sphere")) return Round(CPrimitive::kSphere);
        if (Is(name, "Cylinder")) return Round(CPrimitive::kCylinder);
        if (Is(name, "coordIndex")) return IndexList(false);
        if (Is(name, "texCoordIndex")) return IndexList(true);
        if (Is(name, "PixelTexture")) return PixelTexture();
        if (Is(name, "Material")) return Material();
        return HandOver(ReadOn::kGeneral);
    }
    SInt32 HandOver(ReadOn next) {
        mNext = next;
        return kHandOver;
    }

    // --- Readers that read on -----------------------------------------------------------
    SInt32 General() {
        std::string token;
        for (;;) {
            if (const SInt32 result = ReadToken(token); result != Text::kNoErr) return result;
            if (token.empty() || IsClose(token) || Is(token, ",")) continue;
            if (IsOpen(token)) {
                if (const SInt32 result = Dispatch(mPrevious); result != Text::kNoErr)
                    return result;
                continue;
            }
            if (Is(token, "DEF")) mPendingDefineType = mPrevious;
            if (Is(token, "USE")) mPendingUseType = mPrevious;
            if (Is(mPrevious, "DEF"))
                mPendingDefineName = token;
            else if (Is(mPrevious, "USE"))
                Use(token);
            mPrevious = token;
        }
    }

    SInt32 Transform() {
        C3DObject* const node = Current();
        vertex translation, axis;
        vertex scale{1.0, 1.0, 1.0};
        double angle = 0.0;
        if (node != nullptr) {
            node->GetTranslation(translation);
            node->GetRotation(axis);
            angle = node->GetRotationAngle();
        }
        std::string token, name, field;
        std::size_t index = 0;
        for (;;) {
            if (const SInt32 result = ReadToken(token); result != Text::kNoErr) return result;
            // Commas are white space in VRML.
            if (token.empty() || IsClose(token) || Is(token, ",")) continue;
            if (IsOpen(token)) {
                if (const SInt32 result = Dispatch(name); result != Text::kNoErr) return result;
                continue;
            }
            name = token;
            if (Is(token, "translation") || Is(token, "scale") || Is(token, "rotation") ||
                Is(token, "children") || Is(token, "DEF") || Is(token, "USE")) {
                field = token;
                index = 0;
                continue;
            }
            const double value = collada_numbers::ParseDouble(token);
            if (Is(field, "translation") || Is(field, "scale")) {
                vertex& v = Is(field, "translation") ? translation : scale;
                if (index < kAxisValues) (&v.x)[index] = value;
                if (index + 1 == kAxisValues && node != nullptr)
                    Is(field, "translation") ? node->SetTranslation(v) : node->SetScale(v);
            } else if (Is(field, "rotation")) {
                if (index < kAxisValues) (&axis.x)[index] = value;
                if (index == kAxisValues) angle = value * kDegreesPerRadian;
                if (index == kAxisValues && node != nullptr) {
                    node->SetRotation(axis);
                    node->SetRotationAngle(angle);
                }
            } else if ((Is(field, "DEF") || Is(field, "USE")) && index == 0 && Current() != nullptr) {
                if (Is(field, "DEF"))
                    Current()->SetC3DObjectDefineName(token);
                else
                    Current()->SetC3DObjectAliasName(token);
            }
            ++index;
        }
    }

    SInt32 FaceSet() {
        if (C3DObject* node = Current()) {
            mFaceSet = new CIndexedFaceSet(node);
            node->SetCIndexedFaceSet(mFaceSet);
        }
        return General();
    }

    SInt32 Coordinate(bool texture) {
        std::string token, previous, field;
        std::size_t index = 0;
        for (;;) {
            if (const SInt32 result = ReadToken(token); result != Text::kNoErr) return result;
            if (token.empty()) continue;
            if (IsClose(token) || Is(token, ",")) {
                if (Is(mPendingDefineType, "coord") && !texture) Define("coord");
                continue;
            }
            if (IsOpen(token)) {
                const SInt32 result = Is(previous, "point") ? PointList(texture) : Dispatch(previous);
                if (result != Text::kNoErr) return result;
                continue;
            }
            previous = token;
            if (texture || mFaceSet == nullptr) continue;
            if (Is(token, "colorPerVertex") || Is(token, "creaseAngle") || Is(token, "solid") ||
                Is(token, "ccw")) {
                field = token;
                index = 0;
                continue;
            }
            if (index++ != 0) continue;
            if (Is(field, "colorPerVertex")) mFaceSet->SetColorPerVertex(Is(token, "TRUE"));
            if (Is(field, "creaseAngle")) mFaceSet->SetCreaseAngle(collada_numbers::ParseDouble(token));
            if (Is(field, "solid")) mFaceSet->SetSolid(Is(token, "TRUE"));
            if (Is(field, "ccw")) mFaceSet->SetCcw(Is(token, "TRUE"));
        }
    }

    // --- Names ---------------------------------------------------------------------------
    void Define(const std::string& type) {
        mDefines[mPendingDefineName] = {type, Current(), mFaceSet};
        mPendingDefineName.clear();
        mPendingDefineType.clear();
    }

    void Use(const std::string& name) {
        const auto found = mDefines.find(name);
        if (found == mDefines.end() || mFaceSet == nullptr) return;
        const DefineNodeInfo& info = found->second;
        // The defined face set counts only while its node still holds it.
        if (info.faceSet == nullptr || C3DObject::IsValidC3DObject(info.node) == nullptr ||
            info.node->GetCIndexedFaceSet() != info.faceSet)
            return;
        if (Is(mPendingUseType, "coord")) mFaceSet->CopyCoordinatePoint(info.faceSet);
        if (Is(mPendingUseType, "texCoord")) mFaceSet->CopyTextureCoordinatePoint(info.faceSet);
    }

    // --- Readers of single nodes --------------------------------------------------------
    // Calls each(token) for the tokens of the node up to its closing bracket.
    template <class Each> SInt32 ReadNode(Each&& each) {
        std::string token;
        for (;;) {
            const SInt32 result = ReadNodeToken(token);
            if (result == kEndOfNode) return Text::kNoErr;
            if (result != Text::kNoErr) return result;
            each(token);
        }
    }

    SInt32 PointList(bool texture) {
        return ReadNode([this, texture](const std::string& token) {
            if (Is(token, ",") || mFaceSet == nullptr) return;
            const double value = collada_numbers::ParseDouble(token);
            texture ? mFaceSet->AddTextureCoordinatePoint(value) : mFaceSet->AddCoordinatePoint(value);
        });
    }

    SInt32 IndexList(bool texture) {
        return ReadNode([this, texture](const std::string& token) {
            if (Is(token, ",") || mFaceSet == nullptr) return;
            const SInt32 value = collada_numbers::ParseInt32(token);
            texture ? mFaceSet->AddTexCoordIndex(value) : mFaceSet->AddCoordIndex(value);
        });
    }

    SInt32 Material() {
        C3DObject* const node = Current();
        bool color = false;
        std::size_t index = 0;
        return ReadNode([&](const std::string& token) {
            if (Is(token, "diffuseColor")) {
                color = true;
                index = 0;
                return;
            }
            // Exactly three values: a field that follows is no alpha.
            if (color && index < kColorValues && node != nullptr)
                node->SetDiffuseColor(SInt32(index), collada_numbers::ParseDouble(token));
            ++index;
        });
    }

    SInt32 PixelTexture() {
        C3DObject* const node = Current();
        if (node == nullptr) return Text::kNoErr;
        auto* texture = new CPixelTexture(node);
        node->SetCPixelTexture(0, texture);
        SInt64 index = 0;
        const SInt32 result = ReadNode([&](const std::string& token) {
            if (Is(token, "image")) {
                index = 0;
                return;
            }
            const SInt64 at = index++;
            if (at == 0) texture->SetCol(collada_numbers::ParseInt32(token));
            if (at == 1) texture->SetRow(collada_numbers::ParseInt32(token));
            if (at == 2) texture->SetPixelColorNum(collada_numbers::ParseInt32(token));
            if (at < kFirstPixel) return;
            // Pixels only for a size a texture can hold; the texture checks the index.
            if (!CPixelTexture::IsValidSize(texture->GetCol(), texture->GetRow(),
                                            texture->GetPixelColorNum()))
                return;
            const bool hex = token.size() > 1 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X');
            UInt32 value = hex ? collada_numbers::ParseHex32(std::string_view(token).substr(2))
                               : static_cast<UInt32>(collada_numbers::ParseInt32(token));
            if (texture->GetPixelColorNum() == kRgb) value <<= kRgbShift;
            const UInt8 bytes[4] = {UInt8(value >> 24), UInt8(value >> 16), UInt8(value >> 8),
                                    UInt8(value)};
            if (at - kFirstPixel <= std::numeric_limits<SInt32>::max())
                texture->SetPixelColor(SInt32(at - kFirstPixel), bytes);
        });
        // A texture whose sizes would not read back from its record is not kept.
        if (!texture->HasStorableSize()) {
            node->SetCPixelTexture(0, nullptr);
            mLeftOut = true;
        }
        return result;
    }

    SInt32 Box() {
        PrimitiveParam param;
        CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, param);
        double size[kAxisValues] = {param.SizeX(), param.SizeY(), param.SizeZ()};
        std::size_t index = kAxisValues;
        const SInt32 result = ReadNode([&](const std::string& token) {
            if (Is(token, "size"))
                index = 0;
            else if (index < kAxisValues)
                size[index++] = collada_numbers::ParseDouble(token);
        });
        param.SetBoxSize(size[0], size[1], size[2]);
        return AddPrimitive(param, result);
    }

    SInt32 Round(CPrimitive::ePrimitiveType type) {
        PrimitiveParam param;
        CPrimitive::GetDefaultPrimitiveParam(type, param);
        double radius = param.Radius(), height = param.Height();
        double* field = nullptr;
        const SInt32 result = ReadNode([&](const std::string& token) {
            if (Is(token, "radius")) {
                field = &radius;
            } else if (Is(token, "height") && type == CPrimitive::kCylinder) {
                field = &height;
            } else if (field != nullptr) {
                *field = collada_numbers::ParseDouble(token);
                field = nullptr;
            }
        });
        param.SetRound(radius, param.Slices(), height);
        return AddPrimitive(param, result);
    }

    // Adds a primitive read to its end to the current node.
    SInt32 AddPrimitive(const PrimitiveParam& param, SInt32 result) {
        if (result != Text::kNoErr) return result;
        if (C3DObject* node = Current()) node->AddCPrimitive(param);
        return Text::kNoErr;
    }

    ImportTextReader mText;
    C3DObject* mHeld;
    SInt32 mLevel = 0;
    ReadOn mNext = ReadOn::kGeneral;
    CIndexedFaceSet* mFaceSet = nullptr;
    std::vector<std::string> mNames;
    std::map<std::string, DefineNodeInfo> mDefines;
    std::string mPendingDefineName;
    std::string mPendingDefineType;
    std::string mPendingUseType;
    std::string mLastToken;
    // The general readers' previous word, shared by all of them.
    std::string mPrevious;
    // A part of the file was left out because it could not be stored.
    bool mLeftOut = false;
};

} // namespace

SInt32 CVRML::vrmlCheck(std::FILE* file) {
    if (file == nullptr) return ImportTextReader::kNotFormat;
    ImportTextReader text(file, kFirstLine);
    std::string_view line;
    if (text.ReadLine(line) != ImportTextReader::kNoErr) return ImportTextReader::kNotFormat;
    line = line.substr(0, kMaxCheckLine);
    const std::size_t version = line.find("2.0", kVersionFirst);
    return line.starts_with("#VRML") && version != std::string_view::npos && version <= kVersionLast
               ? ImportTextReader::kNoErr
               : ImportTextReader::kNotFormat;
}

SInt32 CVRML::vrmlReadFile(std::FILE* file, C3DObject* node) {
    if (file == nullptr || node == nullptr || sReading) return ImportTextReader::kFailed;
    const StTextRead reading(sReading);
    try {
        if (vrmlCheck(file) != ImportTextReader::kNoErr) return ImportTextReader::kNotFormat;
        // The first line, which begins with '#', is a comment to the tokenizer.
        if (std::fseek(file, 0, SEEK_SET) != 0) return ImportTextReader::kFailed;
        VRMLRead read(file, node);
        const SInt32 result = read.Run();
        node->MergeRootTexture();
        const bool readThrough =
            result == ImportTextReader::kNoErr || result == ImportTextReader::kEndOfFile;
        return readThrough && read.LeftOut() ? ImportTextReader::kPartial : result;
    } catch (const std::exception&) {
        return ImportTextReader::kFailed;
    }
}
