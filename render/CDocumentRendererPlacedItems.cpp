// CDocumentRenderer: a 3D item placed on a cell: found by its name, turned and mirrored by
// its frame, replaced at night by its night variant with a glow, and its lamps lit at
// night; and the shadow volume and soft shadow card under an item.
#include "render/CDocumentRenderer.h"

#include "items3d/C3DItemObject.h"
#include "items3d/StGLColor.h"
#include "model/CLightControler.h"
#include "model/CTrackStructureItem.h"
#include "render/RendererShared.h"

#include <GL/gl.h>

namespace {

using renderershared::DrawsGL;

constexpr SInt32 kBeamTexture = 11;
constexpr SInt32 kShadowCardTexture = 47;

// The beams' texture; loading it on first use leaves 2D texturing as it was.
GLuint BeamTexture() {
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    const GLuint name = CDocumentRenderer::GetBuildinTextureName(kBeamTexture);
    if (texturing == GL_FALSE) glDisable(GL_TEXTURE_2D);
    return name;
}

} // namespace

void CDocumentRenderer::object_3DItemObject(bool shadow, CTrackStructureItem* structure,
                                            float alpha, eDetail detail) {
    if (DrawsGL()) object_3DItemObject_GL(shadow, structure, alpha, detail);
}

void CDocumentRenderer::object_3DItemObject_GL(bool shadow, CTrackStructureItem* structure,
                                               float alpha, eDetail detail) {
    // A structure whose track cell is no longer found is skipped before its item is looked up or
    // the matrix touched.
    if (structure == nullptr || CTrackItem::FindTrackCell(structure->GetCTrackItem()) == nullptr)
        return;
    C3DItemObject* item = C3DItemObject::FindC3DItemObjectName(structure->Get3DItemObjectName());
    if (item == nullptr) return;
    const double c = renderInfo.trackWidth;
    // Night is any brightness other than exactly 1.0, so 0.99 already lights the lamps. Without a
    // light controller GetLight0Brightness gives 1.0, which is day.
    const bool night = GetLight0Brightness() != 1.0;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        // The block ends the life of face before the matrix is popped. Mirroring an item reverses
        // its triangle winding, which matters because initAttributeGL turns face culling on.
        StGLFrontFace face;
        turnStructure(structure, face);
        glTranslated(0.5 * c, 0.0, 0.5 * c);
        // The night variant is sought in the visible pass alone; the shadow pass draws the day
        // item at any hour.
        C3DItemObject* nightItem =
            night && !shadow ? C3DItemObject::FindNightC3DObject(structure->Get3DItemObjectName())
                          : nullptr;
        if (nightItem != nullptr) {
            nightItem->drawGL_BoundingBoxLight(true, c, alpha);
            nightItem->drawGL(c, false, alpha, detail);
        } else {
            item->drawGL(c, shadow, alpha, detail);
        }
        // The lamps come from the day item even when the night variant was drawn. With the lights
        // off the texture name is 0, so BeamTexture is not called and loads nothing by day.
        const bool lightsOn = night && !shadow;
        item->drawGL_Light(lightsOn, c, lightsOn ? BeamTexture() : 0, shadow);
    }
    glPopMatrix();
}

void CDocumentRenderer::object_3DItemObjectShadowVolume(CTrackStructureItem* structure) {
    if (structure == nullptr || CTrackItem::FindTrackCell(structure->GetCTrackItem()) == nullptr)
        return;
    C3DItemObject* item = structure->GetC3DItemObject();
    if (item == nullptr || lightControler == nullptr) return;
    const double c = renderInfo.trackWidth;
    const TrackCell cell = structure->GetCTrackItem()->GetTrackCell();
    // These are layout coordinates of the cell's middle: with c 40, column 3 and row 2 give x 140
    // and z 100.
    const double x = c * cell.column + 0.5 * c, z = c * cell.row + 0.5 * c;
    const double y = getLandscapeDepth(x, z);
    float light[4] = {};
    lightControler->GetLight0FloatArray(GL_POSITION, light);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(0.5 * c, 0.0, 0.5 * c);
    // The light is passed relative to the item's foot: a light at (200, 300, 100) over that cell,
    // with ground at 0, becomes (60, 300, 0). The matrix moves by half a cell alone, so the caller
    // must already have put the origin at the cell's corner.
    item->drawGL_ShadowVolume({light[0] - x, light[1] - y, light[2] - z}, c);
    glPopMatrix();
}

void CDocumentRenderer::object_round_shadow(C3DItemObject* item) {
    if (item == nullptr) return;
    vertex min, max;
    if (!item->GetBoundingBox(renderInfo.trackWidth, min, max)) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The card blends over the ground without writing depth, so it cannot hide things drawn later
    // at nearly the same height.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    BindBuildinTextureByID(kShadowCardTexture);
    // The vertex order runs counterclockwise seen from above, so the card survives back-face
    // culling for an eye over the ground.
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3d(0.0, 1.0, 0.0);
    glTexCoord2d(0.0, 0.0), glVertex3d(min.x, min.y, min.z);
    glTexCoord2d(0.0, 1.0), glVertex3d(min.x, min.y, max.z);
    glTexCoord2d(1.0, 0.0), glVertex3d(max.x, min.y, min.z);
    glTexCoord2d(1.0, 1.0), glVertex3d(max.x, min.y, max.z);
    glEnd();
    // Blending and texturing end up off and depth writing on, whatever they were before; a caller
    // that needs other settings has to set them again.
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_TRUE);
    glPopMatrix();
}
