// CPixelTexture binding: the pixels become an OpenGL texture of the current context's share
// group on first use; the name remembers its context and is freed there.
#include "items3d/CPixelTexture.h"

#include "items3d/C3DObject.h"
#include "items3d/CItemDrawingHook.h"

#include <GL/gl.h>

namespace {

constexpr SInt32 kRGB = 3;
constexpr SInt32 kRGBA = 4;

void DeleteTexture(unsigned int name) {
    const GLuint texture = name;
    glDeleteTextures(1, &texture);
}

// Rows of any width are packed tightly: alignment 1 for the upload, then put back.
class StUnpackAlignment {
public:
    StUnpackAlignment() {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &mSaved);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~StUnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, mSaved); }
    StUnpackAlignment(const StUnpackAlignment&) = delete;
    StUnpackAlignment& operator=(const StUnpackAlignment&) = delete;

private:
    GLint mSaved = 4;
};

} // namespace

void CPixelTexture::BindTexture(bool blend, UInt32 key, bool) {
    if (CItemDrawingHook::Get().DrawsOpenGL()) BindTextureGL(blend, key);
}

void CPixelTexture::UnBindTexture() {
    if (CItemDrawingHook::Get().DrawsOpenGL()) UnBindTextureGL();
}

void CPixelTexture::BindTextureGL(bool blend, UInt32 key) {
    if (!CGLContextHandle::Current().IsValid() || mTexture.UsableHere()) return;
    // A texture of another share group stays there: this group gets its own.
    UnBindTextureGL();
    if (GetPixels() == nullptr && HasImageBytes()) {
        const bool unreadable = mImageUnreadable;
        allocPixelsPlaneData(); // white where no decoder reads the image
        if (!unreadable) DecodeImage(blend, key);
    }
    const UInt8* pixels = GetPixels();
    if (pixels == nullptr || (mComponents != kRGB && mComponents != kRGBA)) return;
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return;
    mTexture.Set(name);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, name);
    {
        const StUnpackAlignment packed;
        const GLenum format = mComponents == kRGBA ? GL_RGBA : GL_RGB;
        const GLint internal = mComponents == kRGBA ? GL_RGBA : kRGB;
        glTexImage2D(GL_TEXTURE_2D, 0, internal, mWidth, mHeight, 0, format, GL_UNSIGNED_BYTE,
                     pixels);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

void CPixelTexture::UnBindTextureGL() {
    mTexture.Free(DeleteTexture);
}

UInt32 CPixelTexture::GetTextureName() {
    if (!mTexture.UsableHere()) {
        if (mOwner != nullptr)
            BindTexture(mOwner->GetRootTextureBlend(), mOwner->GetRootTextureBlendColor(), false);
        else
            BindTexture(false, 0, false);
    }
    return mTexture.UsableHere() ? mTexture.Name() : 0;
}
