// CDocumentRenderer: the 62 built-in textures, each loaded from the PNG file numbered
// 1000 + id the first time a builder binds it, and kept until the renderer's teardown.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGL.h"
#include "geometry/COpenGLUtil.h"
#include "items3d/CPixelTexture.h"
#include "render/RendererShared.h"
#include "util/CFileUtil.h"
#include "util/CPng.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

using renderershared::DrawsGL;

constexpr SInt32 kFileNumberBase = 1000;
constexpr SInt32 kFirstMipmapped = 58;
constexpr SInt32 kLastMipmapped = 60;
constexpr SInt32 kRGB = 3;
constexpr SInt32 kRGBA = 4;

// The PNG header's image description: bit depth and colour type at fixed offsets.
constexpr SInt32 kHeaderBytes = 26;
constexpr SInt32 kBitDepthOffset = 24;
constexpr SInt32 kColourTypeOffset = 25;
constexpr char kEightBits = 8;
constexpr char kColourTypeRGB = 2;
constexpr char kColourTypeRGBA = 6;

bool IsId(SInt32 id) {
    return id >= 0 && id < CDocumentRenderer::kBuildinTextureCount;
}

// Whether the file holds 8-bit RGB or RGBA samples, the only ones uploaded: 16-bit, grey
// and palette images give other byte counts or the same count with other meanings.
bool IsEightBitColourPng(const std::string& path) {
    std::string header;
    if (CFileUtil::Read(path.c_str(), header, 0, kHeaderBytes) < kHeaderBytes) return false;
    const char type = header[kColourTypeOffset];
    return header[kBitDepthOffset] == kEightBits &&
           (type == kColourTypeRGB || type == kColourTypeRGBA);
}

// The path of the PNG file of a file number; empty when there is none.
std::string BuildinTexturePath(SInt32 number) {
    char name[16];
    std::snprintf(name, sizeof name, "%d", int(number));
    std::string path;
    COpenGL::GetAppBuildinTexturePath(name, path);
    return path;
}

void Upload(SInt32 id, const char* pixels, SInt32 width, SInt32 height, SInt32 channels) {
    const GLenum format = channels == kRGBA ? GL_RGBA : GL_RGB;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (id >= kFirstMipmapped && id <= kLastMipmapped)
        gluBuild2DMipmaps(GL_TEXTURE_2D, GLint(format), width, height, format, GL_UNSIGNED_BYTE,
                          pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, channels == kRGBA ? GL_RGBA : kRGB, width, height, 0, format,
                     GL_UNSIGNED_BYTE, pixels);
}

} // namespace

GLuint CDocumentRenderer::_sBuildinTexture[kBuildinTextureCount] = {};
bool CDocumentRenderer::sBuildinTextureFailed[kBuildinTextureCount] = {};

void CDocumentRenderer::clearBuildinTextureSlots() {
    std::fill(std::begin(_sBuildinTexture), std::end(_sBuildinTexture), 0u);
    std::fill(std::begin(sBuildinTextureFailed), std::end(sBuildinTextureFailed), false);
}

char* CDocumentRenderer::UnArchiveBuildinTexture(SInt32 number, char*& pixels, SInt32& width,
                                                 SInt32& height, SInt32& channels) {
    pixels = nullptr;
    width = height = channels = 0;
    const std::string path = BuildinTexturePath(number);
    if (path.empty()) return nullptr;
    SInt32 w = 0;
    SInt32 h = 0;
    SInt32 c = 0;
    char* decoded = nullptr;
    if (!CPng::ReadPng(path.c_str(), &w, &h, &c, &decoded) || decoded == nullptr) return nullptr;
    pixels = decoded;
    width = w;
    height = h;
    channels = c;
    // Pixels that make no pixel block (grey, grey with alpha) stay decoded for the caller,
    // which makes a texture without an image of them.
    const std::vector<UInt8> plane =
        CPixelTexture::CreatePixelsPlaneData(decoded, w * h * c, w, h, c);
    char* block = plane.empty() ? nullptr : static_cast<char*>(std::malloc(plane.size()));
    if (block != nullptr) std::memcpy(block, plane.data(), plane.size());
    return block;
}

bool CDocumentRenderer::createBuildinTextureByID(SInt32 id) {
    return !DrawsGL() || createBuildinTextureByID_GL(id);
}

// The file is decoded before a texture name is made, so that a missing or broken file
// binds nothing and is not read again until the textures are disposed. Images other than
// 8-bit RGB or RGBA, or too large for OpenGL, give a texture without an image. A texture is
// made on first use, in the middle of drawing: texturing and the binding stay as they were.
bool CDocumentRenderer::createBuildinTextureByID_GL(SInt32 id) {
    if (!IsId(id) || _sBuildinTexture[id] != 0 || sBuildinTextureFailed[id]) return false;
    char* pixels = nullptr;
    SInt32 width = 0;
    SInt32 height = 0;
    SInt32 channels = 0;
    char* block = UnArchiveBuildinTexture(kFileNumberBase + id, pixels, width, height, channels);
    if (pixels == nullptr) {
        sBuildinTextureFailed[id] = true;
        return false;
    }
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    COpenGLUtil::GenRepeatingTexture(_sBuildinTexture[id]);

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if ((channels == kRGB || channels == kRGBA) && width <= maxSize && height <= maxSize &&
        IsEightBitColourPng(BuildinTexturePath(kFileNumberBase + id)))
        Upload(id, pixels, width, height, channels);
    std::free(block);
    std::free(pixels);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    if (!texturing) glDisable(GL_TEXTURE_2D);
    return true;
}

GLuint CDocumentRenderer::GetBuildinTextureName(SInt32 id) {
    if (!IsId(id)) return 0;
    if (_sBuildinTexture[id] == 0) createBuildinTextureByID(id);
    return _sBuildinTexture[id];
}

void CDocumentRenderer::BindBuildinTextureByName(GLuint name) {
    if (DrawsGL() && name != 0) glBindTexture(GL_TEXTURE_2D, name);
}

// A texture that cannot be loaded binds nothing: the previous binding stays.
void CDocumentRenderer::BindBuildinTextureByID(SInt32 id) {
    if (DrawsGL()) BindBuildinTextureByName(GetBuildinTextureName(id));
}

void CDocumentRenderer::disposeBuildinTexture() {
    if (DrawsGL()) disposeBuildinTexture_GL();
}

void CDocumentRenderer::disposeBuildinTexture_GL() {
    for (GLuint& name : _sBuildinTexture)
        if (name != 0) glDeleteTextures(1, &name);
    clearBuildinTextureSlots();
}
