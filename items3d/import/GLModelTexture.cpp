// The imported model's textures: the loading thread that reads one image per step, the
// upload of at most one texture per frame for all models, and the lookup while drawing.
#include "items3d/import/GLModel.h"

#include "platform/threads/LThread.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <exception>

// Takes a model's textures from image files to OpenGL names, with mTextureState marking how far it
// has come. The first draw starts a thread whose steps read the files into mTextureBitmapMap; once
// each has been tried, bindTexture uploads them, at most one a call, into mTextureIdMap, where
// getTextureId finds them. Until then the lookup gives 0 and triangles are drawn untextured.
// disposeTexture returns to the first state, so that the next draw reads the files again.
// Uploading and deleting need the OpenGL context to be current.
SInt32 GLModel::mBindTextureCount = 0;
// The count is shared by all models and has to go back to 0 between frames; once it reaches this
// maximum, no model uploads anything.
SInt32 GLModel::mBindTextureMax = 1;

namespace {
constexpr int kBytesPerTexel = 4;
}

// Reads the model's texture images, one per step, then ends; the model deletes it when it
// goes first.
class GLModel::InitTextureThread : public LThread {
public:
    explicit InitTextureThread(GLModel* model) : mModel(model) {}
    // Calls back into the model, so the model must still be alive when its thread is deleted.
    ~InitTextureThread() override { mModel->threadEnded(); }

protected:
    bool Step() override {
        try {
            return mModel->initTextureStep();
        } catch (const std::exception&) {
            return false;  // the model stays in the loading state, untextured
        }
    }

private:
    GLModel* mModel;
};

void GLModel::setTextureFilePath(const std::string& name, const std::string& path) {
    // emplace keeps the first path given for a name; a later one is ignored.
    mTextureFilePathMap.emplace(name, path);
}

std::unique_ptr<GLModel::Bitmap> GLModel::getImageTextureBitmap(const char* path) {
    return path != nullptr ? RoadImageFile(path) : nullptr;
}

void GLModel::startInitTextureThread() {
    if (mTextureState != kTextureNone || mTextureThread != nullptr)
        return;
    mTextureThread = new InitTextureThread(this);
    mTextureThread->Resume();
}

void GLModel::stopTextureThread() {
    delete mTextureThread;  // its destructor clears mTextureThread
}

void GLModel::initTexture() {
    // Reads whatever is left in one go, and lets through an exception that the thread's Step would
    // catch.
    while (initTextureStep()) {
    }
}

bool GLModel::initTextureStep() {
    if (mTextureState == kTextureNone) {
        mTextureState = kTextureLoading;
        mNextTextureToLoad = 0;
    } else if (mTextureState != kTextureLoading) {
        return false;
    }
    // With three files, three steps return true and the fourth comes here, so the state changes
    // only after the last file has been tried.
    if (mNextTextureToLoad >= mTextureFilePathMap.size()) {
        mTextureState = kTextureRead;
        return false;
    }
    // The position is counted from the start of the map, so paths have to be set before loading: a
    // name inserted ahead of it would shift the entries, and one file would be read twice and the
    // new one passed over.
    auto entry = std::next(mTextureFilePathMap.begin(),
                           static_cast<std::ptrdiff_t>(mNextTextureToLoad++));
    if (!mTextureIdMap.contains(entry->first))
        if (std::unique_ptr<Bitmap> bitmap = getImageTextureBitmap(entry->second.c_str()))
            mTextureBitmapMap[entry->first] = std::move(bitmap);
    return true;
}

void GLModel::bindTexture() {
    if (mTextureState != kTextureRead && mTextureState != kTextureUploading)
        return;
    mTextureState = kTextureUploading;
    if (mTextureFilePathMap.empty())
        return;
    auto allUploaded = [this] { return mTextureIdMap.size() == mTextureFilePathMap.size(); };
    if (mBindTextureCount < mBindTextureMax && !mTextureBitmapMap.empty()) {
        auto first = mTextureBitmapMap.begin();
        mTextureIdMap.emplace(first->first, addTexture(first->second.get()));
        // The bitmap can go now, because glTexImage2D has copied its texels.
        mTextureBitmapMap.erase(first);
        ++mBindTextureCount;
    }
    if (allUploaded())
        mTextureState = kTextureUploaded;
}

void GLModel::bindTexture(int name) {
    if (name != 0) {
        glShadeModel(GL_SMOOTH);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glEnable(GL_TEXTURE_2D);
    } else {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
}

SInt32 GLModel::addTexture(const Bitmap* bitmap, char) {
    if (bitmap == nullptr)
        return 0;
    // OpenGL's first row is the bottom one, where texture coordinate t is 0: rows go up
    // bottom-first so that images stand as their files show them.
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap->width) * kBytesPerTexel;
    std::vector<UInt8> rows(bitmap->pixels.size());
    for (SInt32 row = 0; row < bitmap->height; ++row)
        std::memcpy(rows.data() + static_cast<std::size_t>(row) * rowBytes,
                    bitmap->pixels.data() +
                        static_cast<std::size_t>(bitmap->height - 1 - row) * rowBytes,
                    rowBytes);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Only one level is uploaded, and OpenGL's default minifying filter needs mipmaps; without
    // this line the texture would be incomplete and not be applied.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // This setting belongs to the texture unit, not to the texture. GL_REPLACE takes colour and
    // alpha from the texel alone, and that alpha drives the blending in drawTriangles.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap->width, bitmap->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rows.empty() ? nullptr : rows.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return static_cast<SInt32>(name);
}

SInt32 GLModel::getTextureId(const char* symbol) const {
    if (symbol == nullptr)
        return 0;
    // The symbol is tried first as a texture's own name, then as a material whose effect names the
    // image; a stored 0 counts as not found.
    if (auto own = mTextureIdMap.find(symbol); own != mTextureIdMap.end() && own->second != 0)
        return own->second;
    const Effect* effect = getEffect(symbol);
    if (effect == nullptr || effect->textureImage.empty())
        return 0;
    auto found = mTextureIdMap.find(effect->textureImage);
    return found != mTextureIdMap.end() ? found->second : 0;
}

void GLModel::deleteTextureNames() {
    for (auto& [name, texture] : mTextureIdMap) {
        const GLuint id = static_cast<GLuint>(texture);
        glDeleteTextures(1, &id);
    }
    mTextureIdMap.clear();
}

void GLModel::disposeTexture() {
    // A model that could not read every image stays uploading: its textures die with the
    // context all the same.
    if (mTextureState != kTextureUploaded && mTextureState != kTextureUploading)
        return;
    deleteTextureNames();
    mTextureBitmapMap.clear();
    mTextureState = kTextureNone;
}
