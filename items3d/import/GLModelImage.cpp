// Texture images of imported models: an image file read and scaled to a texture size.
#include "items3d/import/GLModel.h"

std::unique_ptr<GLModel::Bitmap> GLModel::RoadImageFile(const char*) {
    return nullptr;
}
