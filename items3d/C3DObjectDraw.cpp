// C3DObject drawing: a node with its colour, parts and children, aliases resolved at draw
// time, the box outline, the shadow-volume walk and the display-list helpers.
#include "items3d/C3DObject.h"

#include "geometry/COpenGLUtil.h"
#include "items3d/CDXF_3DFACE.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CItemDrawingHook.h"
#include "items3d/CPixelTexture.h"
#include "items3d/CPolygonMesh.h"
#include "items3d/CPrimitive.h"
#include "items3d/CRIB_Attribute.h"
#include "items3d/StGLColor.h"
#include "items3d/import/GLModel.h"
#include "platform/gl/CGLContextHandle.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

// Each drawn node pushes two matrices; one more is left for its parts (a cylinder's turn).
constexpr GLint kMatricesPerNode = 3;
// RGBColor channels are 16 bits wide while GL takes 0 to 1, so 65535 becomes 1.0 and 32768 about
// 0.5.
constexpr double kWideChannel = 65535.0;
constexpr GLfloat kRootOutlineWidth = 2.0F;
constexpr GLfloat kOutlineWidth = 1.0F;
constexpr GLfloat kOutlineColours[][4] = {
    {1, 0, 0, 1}, // the root
    {1, 1, 1, 1}, // level 1
    {0, 0, 1, 1}, // level 2
    {0, 1, 1, 1}, // deeper
};
// Last index of kOutlineColours; a colour added to or taken from the table has to change this too,
// or the clamp in DrawGL_BoundingBox points at the wrong row.
constexpr int kDeepestOutline = 3;

// One switch shared by every C3DObject; DrawParts reads it at each node.
bool sDrawWireFrame = false;

// The nodes being drawn, outermost first, and the model-view stack room left for them.
struct DrawPath {
    // Borrowed pointers: a node is listed only while its own drawing call is running.
    std::vector<const C3DObject*> nodes;
    GLint room = 0;
};

// DrawGL and DrawGL_ShadowVolume share this one path without a lock, so both belong on the same
// thread.
DrawPath& Path() {
    static DrawPath path;
    return path;
}

// Enters a node on the path when the stack has room for it; leaves it when it goes.
class StPathEntry {
public:
    explicit StPathEntry(const C3DObject* node) {
        DrawPath& path = Path();
        // Only the outermost node asks GL; nested nodes count down from that answer. With a limit
        // of 32 and a depth of 1 the room is 31, which admits ten nested nodes; the eleventh finds
        // 1 left and is refused.
        if (path.nodes.empty()) {
            GLint depth = 0;
            GLint most = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
            glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &most);
            path.room = most - depth;
        }
        if (path.room < kMatricesPerNode) return;
        path.nodes.push_back(node);
        path.room -= kMatricesPerNode;
        mEntered = true;
    }
    ~StPathEntry() {
        // A refused entry pushed nothing; popping here would take its parent off the path.
        if (!mEntered) return;
        DrawPath& path = Path();
        path.nodes.pop_back();
        path.room += kMatricesPerNode;
    }
    // A copy would pop the same node twice and give its room back twice.
    StPathEntry(const StPathEntry&) = delete;
    StPathEntry& operator=(const StPathEntry&) = delete;

    bool Entered() const { return mEntered; }
    static bool OnPath(const C3DObject* node) {
        const auto& nodes = Path().nodes;
        return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
    }

private:
    bool mEntered = false;
};

// Offsets are multiplied by the drawing scale before they reach GL: t.x of 1.5 at scale 2 moves by
// 3.
void Translate(const vertex& t, double scale) {
    glTranslatef(static_cast<GLfloat>(t.x * scale), static_cast<GLfloat>(t.y * scale),
                 static_cast<GLfloat>(t.z * scale));
}

} // namespace

// Draws the node and, through DrawParts, its subtree. An alias node draws its target in its own
// place and skips its own parts and children. Each push is matched by a pop on the way out, so the
// caller's model-view matrix comes back unchanged.
void C3DObject::DrawGL(double scale, bool keepColor, float alpha, eDetail detail,
                       bool clockwise, bool twoSided) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (!(alpha > 0.0F)) return;
    alpha = std::min(alpha, 1.0F);
    const StGLCurrentContextCache context; // lists and textures ask at every node
    const StPathEntry entry(this);
    // Leaves before the first glPushMatrix, so a refused node neither overflows the stack nor
    // unbalances it.
    if (!entry.Entered()) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Texturing left on by something drawn earlier must not carry over into this node.
    glDisable(GL_TEXTURE_2D);
    // GL applies the later call to the vertices first: they are scaled, then moved. At drawing
    // scale 1, x = 2 with mScale.x = 3 and mTranslation.x = 5 lands at 11, in agreement with
    // GetMinMaxVertex.
    Translate(mTranslation, scale);
    glScaled(mScale.x, mScale.y, mScale.z);
    if (!mAliasName.empty()) {
        C3DObject* target = IsValidC3DObject(FindC3DObjectDefineName(mAliasName));
        // A target already being drawn would recurse into itself, for example an alias placed
        // inside the node it names. Two sibling aliases of one target both draw, because the first
        // has left the path by then.
        if (target != nullptr && !StPathEntry::OnPath(target)) {
            glPushMatrix();
            // The target adds its own translation again in DrawGL, so it is cancelled beforehand:
            // an alias at 20 with a target at 5 gives 20 - 5 + 5 = 20. The target's own scale
            // still applies.
            Translate({-target->mTranslation.x, -target->mTranslation.y, -target->mTranslation.z},
                      scale);
            target->DrawGL(scale, keepColor, alpha, detail, clockwise, twoSided);
            glPopMatrix();
        }
    } else {
        glPushMatrix();
        {
            const StGLColor color;
            DrawParts(scale, keepColor, alpha, detail, clockwise, twoSided);
        }
        glPopMatrix();
    }
    glPopMatrix();
}

// The colour is set before any part is drawn, since GL keeps it as current state for what follows.
// Children come last and set up their own matrices through DrawGL.
void C3DObject::DrawParts(double scale, bool keepColor, float alpha, eDetail detail,
                          bool clockwise, bool twoSided) {
    // With keepColor the caller's current colour stays in force for this node and, as the flag is
    // passed on, for its subtree.
    if (!keepColor && GetRootColorEnabled()) {
        RGBColor root;
        // The root colour takes alpha as it is, while the node's own diffuse colour multiplies it:
        // alpha 0.5 with mDiffuse[3] of 0.5 gives 0.25.
        if (GetRootColor(root))
            glColor4f(static_cast<GLfloat>(root.red / kWideChannel),
                      static_cast<GLfloat>(root.green / kWideChannel),
                      static_cast<GLfloat>(root.blue / kWideChannel), alpha);
        else
            glColor4f(static_cast<GLfloat>(mDiffuse[0]), static_cast<GLfloat>(mDiffuse[1]),
                      static_cast<GLfloat>(mDiffuse[2]),
                      static_cast<GLfloat>(alpha * mDiffuse[3]));
    }
    // In wire-frame mode the face set is the only part drawn; the children below are visited in
    // both modes.
    if (!sDrawWireFrame) {
        if (mDXF != nullptr) mDXF->DrawGL(scale, keepColor, detail, clockwise, twoSided);
        if (mRIB != nullptr) mRIB->DrawGL(scale, keepColor, detail, clockwise, twoSided);
        if (mFaceSet != nullptr)
            mFaceSet->DrawGL(scale, keepColor, alpha, detail, clockwise, twoSided);
        if (mModel != nullptr) mModel->draw(scale, keepColor, alpha);
        DrawPrimitives(scale);
    } else if (mFaceSet != nullptr) {
        mFaceSet->DrawGL_WireFrame(scale, keepColor, detail, clockwise, twoSided);
    }
    for (auto& [serial, child] : mChildren) {
        if (IsValidC3DObject(child) != nullptr)
            child->DrawGL(scale, keepColor, alpha, detail, clockwise, twoSided);
    }
}

void C3DObject::DrawPrimitives(double scale) {
    // A node without primitives never reaches mPrimitiveList.
    if (mPrimitives.empty()) return;
    mPrimitiveList.Draw(scale, [&] {
        for (auto& [type, primitive] : mPrimitives) primitive->DrawGL(scale);
    });
}

void C3DObject::DisposePrimitiveList() {
    mPrimitiveList.Dispose();
}

// Drops the cached drawing data of the whole subtree, not just of this node; the geometry itself
// stays.
void C3DObject::DisposeDrawElementsArray() {
    if (mFaceSet != nullptr) mFaceSet->DisposeDrawElementsArray();
    DisposePrimitiveList();
    for (auto& [serial, child] : mChildren) child->DisposeDrawElementsArray();
}

// The box already contains this node's scale and translation, so it has to be drawn under the
// parent's matrix, not the node's own.
void C3DObject::DrawGL_BoundingBox(double scale) {
    vertex min;
    vertex max;
    GetBoundingBox(scale, vertex{}, min, max);
    // With lighting on, GL would shade the lines instead of using the plain outline colour.
    glDisable(GL_LIGHTING);
    // Levels past the table share its last colour: level 5 becomes 3. Level 0 alone gets the wide
    // line.
    const int level = std::min<int>(GetHierarchyLebel(), kDeepestOutline);
    glLineWidth(level == 0 ? kRootOutlineWidth : kOutlineWidth);
    glColor4fv(kOutlineColours[level]);
    vertexBox box;
    COpenGLUtil::convertMinMaxVertex2VertexBox(min, max, box);
    COpenGLUtil::cube(box, true);
    glEnable(GL_LIGHTING);
}

// Walks the tree as DrawGL does, with the same path and matrix steps, but an alias node adds
// nothing: its target is not looked up.
void C3DObject::DrawGL_ShadowVolume(const vertex& light, double scale) {
    const StPathEntry entry(this);
    if (!entry.Entered()) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const StGLFrontFace winding;
    glDisable(GL_TEXTURE_2D);
    Translate(mTranslation, scale);
    glScaled(mScale.x, mScale.y, mScale.z);
    // Moves the light by the node's offset: light.x 10 with mTranslation.x 2 at scale 3 gives 4.
    // Children receive this result and take off their own offset in turn.
    const vertex local = {light.x - mTranslation.x * scale, light.y - mTranslation.y * scale,
                          light.z - mTranslation.z * scale};
    if (mAliasName.empty()) {
        glPushMatrix();
        if (mMesh != nullptr) mMesh->DrawGL_ShadowVolume(local, scale);
        for (auto& [serial, child] : mChildren)
            if (child != nullptr) child->DrawGL_ShadowVolume(local, scale);
        glPopMatrix();
    }
    glPopMatrix();
}

// Merges lazily: the first call for a node with a usable texture fills mRootTexture from the
// root's pool, and later calls return at the first line. Zero means no texture.
UInt32 C3DObject::GetTextureName() {
    if (mRootTexture != nullptr) return mRootTexture->GetTextureName();
    if (IsRoot() || mTextures.empty()) return 0;
    const CPixelTexture* first = mTextures.begin()->second;
    if (first == nullptr || (first->GetPixels() == nullptr && !first->HasImageBytes()))
        return 0;
    // Also visits this node's children, so one call can set mRootTexture throughout the subtree.
    AppendMergeRootTexture();
    return mRootTexture != nullptr ? mRootTexture->GetTextureName() : 0;
}

void C3DObject::SetDrawWireFrame(bool on) {
    sDrawWireFrame = on;
}

bool C3DObject::GetDrawWireFrame() {
    return sDrawWireFrame;
}

// Opens a list only when id is 0; a non-zero id is taken as a list that exists already.
void C3DObject::createNewDisplayList(UInt32& id) {
    if (!CItemDrawingHook::Get().DrawsOpenGL() || id != 0) return;
    id = glGenLists(1);
    // Compile-and-execute draws while recording, so the pass that builds the list needs no
    // callDisplayList afterwards.
    if (id != 0) glNewList(id, GL_COMPILE_AND_EXECUTE);
}

// False tells the caller to draw the content itself.
bool C3DObject::callDisplayList(UInt32& id) {
    if (!CItemDrawingHook::Get().DrawsOpenGL() || id == 0) return false;
    if (glIsList(id) == GL_FALSE) {
        // The name is no longer a list in the current context; zero lets createNewDisplayList make
        // a new one.
        id = 0;
        return false;
    }
    glCallList(id);
    return true;
}

// Belongs after a createNewDisplayList that really opened a list, since glEndList without an open
// list is a GL error.
void C3DObject::endDisplayList() {
    if (CItemDrawingHook::Get().DrawsOpenGL()) glEndList();
}

void C3DObject::disposeDisplayList(UInt32& id) {
    if (!CItemDrawingHook::Get().DrawsOpenGL() || id == 0) return;
    if (glIsList(id) == GL_TRUE) glDeleteLists(id, 1);
    // Cleared even when the list was already gone, so the stale name is not used again.
    id = 0;
}
