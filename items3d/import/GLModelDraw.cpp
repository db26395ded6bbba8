// The imported model's bounds walk and its OpenGL drawing.
#include "items3d/import/GLModel.h"

#include <GL/gl.h>

namespace {

// Walks a model's item tree in two ways under the same rules: once to gather its bounding box with
// matrices kept in mMatrixStack, and on each draw to issue calls on OpenGL's own matrix stack. An
// item with a url hands the walk to the item of that id, transforms change the current matrix,
// nodes save and restore it, and triangles end a branch. Since draw centres the model by the box,
// buildBoundaryBox has to run first, and a change to how one walk treats transforms has to be made
// in the other too.
constexpr int kValuesPerPosition = 3;
constexpr int kValuesPerTexCoord = 2;
constexpr GLfloat kZupTurn = -90.0f;

// Points mCurrentBindMap at an item's bindings while the item is walked and restores the
// enclosing bindings afterwards.
class StBindings {
public:
    using Map = std::map<std::string, std::string>;
    // An empty map leaves the enclosing bindings in force; a filled one replaces them whole
    // instead of adding to them. Only its address is kept, so the map has to outlive the walk of
    // its item.
    StBindings(const Map*& current, const Map& bindings) : mCurrent(current), mSaved(current) {
        if (!bindings.empty())
            mCurrent = &bindings;
    }
    ~StBindings() { mCurrent = mSaved; }
    StBindings(const StBindings&) = delete;
    StBindings& operator=(const StBindings&) = delete;

private:
    const Map*& mCurrent;
    const Map* mSaved;
};

} // namespace

void GLModel::Matrix::draw() {
    glMultMatrixf(column);
}

// Multiplies in the same order as glMultMatrixf does in draw, so that the box follows the drawn
// shape; the Matrixf43 constructor turns rowOrder into OpenGL's column order.
void GLModel::Matrix::apply(Matrixf43& current) const {
    current.product(Matrixf43(rowOrder));
}

void GLModel::Rotate::draw() {
    glRotatef(angle, x, y, z);
}

void GLModel::Rotate::apply(Matrixf43& current) const {
    Matrixf43 rotation;
    rotation.initRotate(angle, x, y, z);
    current.product(rotation);
}

void GLModel::Scale::draw() {
    glScalef(x, y, z);
}

void GLModel::Scale::apply(Matrixf43& current) const {
    Matrixf43 scale;
    scale.initScale(x, y, z);
    current.product(scale);
}

void GLModel::Translate::draw() {
    glTranslatef(x, y, z);
}

void GLModel::Translate::apply(Matrixf43& current) const {
    Matrixf43 translation;
    translation.initTranslate(x, y, z);
    current.product(translation);
}

// Starts from nothing each time. The walk pops every matrix it pushes, which leaves only the base
// matrix to free here, and the corners can be worked out only once the last vertex is in.
void GLModel::buildBoundaryBox() {
    delete mBoundaryBox;
    for (Matrixf43* matrix : mMatrixStack)
        delete matrix;
    mMatrixStack.clear();
    mBoundaryBox = new Box;
    mMatrixStack.push_back(new Matrixf43);
    Walk walk;
    buildBoundaryBox(mSceneItem, walk, 0);
    delete mMatrixStack.back();
    mMatrixStack.pop_back();
    mBoundaryBox->initVertices();
}

void GLModel::buildBoundaryBox(Item* item, Walk& walk, int depth) {
    // A url can lead back to an enclosing item; walk.enter is the only check here that can end
    // such a loop.
    if (item == nullptr || !walk.enter(depth))
        return;
    if (!item->url.empty()) {
        buildBoundaryBox(findIdItem(item->url.c_str()), walk, depth + 1);
        return;
    }
    if (auto* transform = dynamic_cast<Transform*>(item)) {
        // The top matrix is changed in place, so a transform acts on the siblings after it until
        // the enclosing node ends.
        transform->apply(*mMatrixStack.back());
        return;
    }
    if (auto* triangles = dynamic_cast<Triangles*>(item)) {
        auto* geometry = dynamic_cast<Geometry*>(triangles->parent);
        if (geometry == nullptr || triangles->positionSource.empty())
            return;
        auto source = geometry->sources.find(triangles->positionSource);
        if (source == geometry->sources.end())
            return;
        const std::vector<float>& values = source->second;
        const Matrixf43& current = *mMatrixStack.back();
        // Takes every position of the source, whether a triangle uses it or not, and drops an
        // incomplete last triple: 8 values give two points.
        for (std::size_t i = 0; i + kValuesPerPosition <= values.size(); i += kValuesPerPosition) {
            Vertexf3 p(values[i], values[i + 1], values[i + 2]);
            current.product(p);
            mBoundaryBox->appendVertex(p);
        }
        return;
    }
    const bool node = dynamic_cast<Node*>(item) != nullptr;
    if (node)
        mMatrixStack.push_back(new Matrixf43(*mMatrixStack.back()));
    for (Item* child : item->children)
        buildBoundaryBox(child, walk, depth + 1);
    if (node) {
        delete mMatrixStack.back();
        mMatrixStack.pop_back();
    }
}

void GLModel::drawBoundaryBox() {
    if (mBoundaryBox == nullptr || !mBoundaryBox->isValid())
        return;
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    mBoundaryBox->draw();
    glEnable(GL_LIGHTING);
}

void GLModel::draw(double scale, bool flag, float) {
    mDrawFlag = flag ? 1 : 0;
    if (mTextureState == kTextureNone)
        startInitTextureThread();
    bindTexture();
    bindTexture(0);
    glPushMatrix();
    glScaled(scale, scale, scale);
    Vertexf3 centre;
    if (mBoundaryBox != nullptr)
        mBoundaryBox->getCenter(centre);
    // OpenGL applies the last call first: the model is moved, then turned, then scaled, so the
    // move is in the model's own axes. Turning by -90 about x takes (0, 0, 1) to (0, 1, 0), z up
    // to y up. Height is not centred: a base at 0 stays at 0.
    if (isZup()) {
        glRotatef(kZupTurn, 1, 0, 0);
        glTranslatef(-centre.x, -centre.y, 0);
    } else {
        glTranslatef(-centre.x, 0, -centre.z);
    }
    Walk walk;
    drawItem(mSceneItem, walk, 0);
    glPopMatrix();
    bindTexture(0);
}

void GLModel::drawItem(Item* item, Walk& walk, int depth) {
    if (item == nullptr || !walk.enter(depth))
        return;
    StBindings bindings(mCurrentBindMap, item->bindings);
    if (!item->url.empty()) {
        drawItem(findIdItem(item->url.c_str()), walk, depth + 1);
        return;
    }
    if (auto* transform = dynamic_cast<Transform*>(item)) {
        transform->draw();
        return;
    }
    if (auto* triangles = dynamic_cast<Triangles*>(item)) {
        drawTriangles(triangles);
        return;
    }
    const bool node = dynamic_cast<Node*>(item) != nullptr;
    if (node)
        glPushMatrix();
    for (Item* child : item->children)
        drawItem(child, walk, depth + 1);
    if (node)
        glPopMatrix();
}

void GLModel::drawTriangles(Triangles* triangles) {
    GLuint texture = 0;
    bool doubleSided = false;
    if (mDrawFlag == 0) {
        if (triangles->effect == nullptr)
            triangles->effect = getEffect(triangles->material.c_str());
        // Looked up on every draw, because uploads are spread over frames and a texture missing
        // now may be there at the next one.
        texture = static_cast<GLuint>(getTextureId(triangles->material.c_str()));
        if (texture != 0) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        doubleSided = triangles->effect != nullptr && triangles->effect->doubleSided != 0;
        if (doubleSided)
            glDisable(GL_CULL_FACE);
    }
    if (!triangles->positions.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(kValuesPerPosition, GL_FLOAT, 0, triangles->positions.data());
        if (!triangles->normals.empty()) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, triangles->normals.data());
        } else {
            // An array left enabled by earlier drawing would be read through its old pointer, so a
            // missing one is turned off.
            glDisableClientState(GL_NORMAL_ARRAY);
        }
        if (!triangles->texCoords.empty()) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(kValuesPerTexCoord, GL_FLOAT, 0, triangles->texCoords.data());
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        glEnable(GL_TEXTURE_2D);
        // 18 floats make 6 vertices, or two triangles; normals and texCoords, when present, need
        // an entry for each vertex.
        glDrawArrays(GL_TRIANGLES, 0,
                     static_cast<GLsizei>(triangles->positions.size() / kValuesPerPosition));
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (mDrawFlag == 0) {
        if (doubleSided)
            glEnable(GL_CULL_FACE);
        if (texture != 0)
            glBindTexture(GL_TEXTURE_2D, 0);
    }
}
