// Helpers of the item tests.
#include "tests/items3d/ItemTestSupport.h"

#include "items3d/CDXF_3DFACE.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "items3d/CPrimitive.h"

#include <bit>

namespace itemtest {

// Builds byte strings and a sample scene tree for the archive tests. Numbers are split by shifts,
// so the bytes come out high byte first whatever the host's own order; the float and double forms
// reuse the 32-bit one, and WordAt reads such a word back. MakeRichTree assembles the nodes, using
// Decorate for their transforms and colours and Texture for their images.
std::string Be32(UInt32 value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string Be16(UInt16 value) {
    return {char(value >> 8), char(value)};
}

// Keeps the bit pattern and does not convert the value: 1.0f becomes the bytes 3F 80 00 00.
std::string BeFloat(float value) {
    return Be32(std::bit_cast<UInt32>(value));
}

// The high word goes first, so 1.0 becomes 3F F0 followed by six zero bytes.
std::string BeDouble(double value) {
    const auto bits = std::bit_cast<UInt64>(value);
    return Be32(UInt32(bits >> 32)) + Be32(UInt32(bits));
}

std::string Zeros(std::size_t count) {
    return std::string(count, '\0');
}

// Does no bounds check: offset + 4 must not exceed the string's size. Reading through unsigned
// char keeps bytes of 0x80 and above from being sign-extended.
UInt32 WordAt(const std::string& bytes, std::size_t offset) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    return (UInt32(b[0]) << 24) | (UInt32(b[1]) << 16) | (UInt32(b[2]) << 8) | b[3];
}

namespace {

// The seed makes nodes differ, so mixed-up nodes show. Seed 2 gives translation (2, 4, -2), angle
// 20 and z scale 2.25.
void Decorate(C3DObject* node, double seed) {
    node->SetTranslation({seed, seed * 2, -seed});
    node->SetRotation({0.0, 1.0, seed});
    node->SetRotationAngle(seed * 10);
    node->SetScale({1.5, 2.0, 0.25 + seed});
    node->SetDiffuseColor(0, 0.1 * seed);
    node->SetDiffuseColor(3, 0.5);
    node->SetObjectInfoFlg(0x10, true);
}

CPixelTexture* Texture(C3DObject* owner, const std::string& jpeg) {
    auto* texture = new CPixelTexture(owner);
    texture->SetCol(2);
    texture->SetRow(2);
    texture->SetPixelColorNum(3);
    *texture->GetPixelsJPEGData() = jpeg;
    return texture;
}

} // namespace

// The caller owns the returned root.
C3DObject* MakeRichTree() {
    auto* root = new C3DObject(nullptr);
    Decorate(root, 1.0);
    root->SetRootTextureBlendColor(0xFF000000);
    C3DObject* first = root->CreateChilde();
    Decorate(first, 2.0);
    C3DObject* second = root->CreateChilde();
    Decorate(second, 3.0);
    C3DObject* third = second->CreateChilde();
    Decorate(third, 4.0);

    for (auto type : {CPrimitive::kCylinder, CPrimitive::kBox, CPrimitive::kSphere}) {
        PrimitiveParam param;
        CPrimitive::GetDefaultPrimitiveParam(type, param);
        first->AddCPrimitive(param);
    }
    auto* faces = new CIndexedFaceSet(second);
    // Nine numbers, three to a point: (0,0,0), (1,0,0) and (1,1,0.5).
    for (double v : {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1.0, 0.5})
        faces->AddCoordinatePoint(v);
    for (double v : {0.0, 0.0, 1.0, 0.0, 1.0, 1.0})
        faces->AddTextureCoordinatePoint(v);
    // One triangle over the three points, closed by -1.
    for (SInt32 i : {0, 1, 2, -1})
        faces->AddCoordIndex(i);
    for (SInt32 i : {0, 1, 2, -1})
        faces->AddTexCoordIndex(i);
    second->SetCIndexedFaceSet(faces);
    // Keys 3 and 7 leave gaps on purpose for the round-trip test, which expects them back as 0 and
    // 1.
    second->SetCPixelTexture(3, Texture(second, "jpeg-bytes-one"));
    second->SetCPixelTexture(7, Texture(second, "jpeg-bytes-two"));

    auto* dxf = new CDXF_3DFACE(third);
    CDXF_3DFACE::C3DFACE face;
    face.color = 3;
    face.corners = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    dxf->AddC3DFACE(face);
    third->SetCDXF_3DFACE(dxf);
    // The length word counts the whole record: 4 bytes of tag, 4 of length and 300 of body make
    // 308.
    third->SetModelRecord("glMF" + Be32(308) + Zeros(300));
    return root;
}

} // namespace itemtest
