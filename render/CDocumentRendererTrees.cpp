// CDocumentRenderer: the two built-in trees: a trunk under one spiral of leaf cards, and a
// ring of three smaller leaf masses; each recorded once per detail and pass, placed on the
// CPU so that the cards of a tree replay as one draw.
#include "render/CDocumentRenderer.h"

#include "geometry/FlatCard.h"
#include "geometry/RoundSolid.h"
#include "render/PlacedGeometry.h"

#include <GL/gl.h>

namespace {

constexpr unsigned long kTree1ListBase = 7;
constexpr unsigned long kTree2ListBase = 27;
constexpr SInt32 kLeafTexture = 1;

// The first tree: a trunk of 8 slices near, 3 far, under a crown of 24 cards.
constexpr GLfloat kTrunkColor[3] = {0.29411766f, 0.23529412f, 0.050980393f};
constexpr SInt32 kTrunkSlicesNear = 8;
constexpr SInt32 kTrunkSlicesFar = 3;
constexpr double kTrunkRadius = 0.0625;
constexpr double kTrunkHeight = 0.5;
constexpr double kCrownLift = 0.35;
constexpr double kCrownRadius = 0.31;
constexpr double kCrownHeight = 0.6;
constexpr SInt32 kCrownCards = 24;

// The second tree: three masses of 16 cards in a ring, tinted pale green.
constexpr int kRingMasses = 3;
constexpr double kRingTurn = 120.0;
constexpr double kRingTwist = 25.0;
constexpr double kRingRadius = 0.28;
constexpr double kRingMassRadius = 0.32;
constexpr double kRingStep = 0.15 * 0.0625;
constexpr SInt32 kRingCards = 16;
constexpr RGBColor kRingColor = {58981, 65535, 58981};

// The leaf cards wind three times about the axis; the lower share rises step by step, the
// middle and top shares sit higher, closer in and steeper.
constexpr double kLeafTurns = 3.0;
constexpr double kLowerShare = 0.6;
constexpr double kMiddleShare = 0.8;
constexpr double kUpperLift = 0.05;
constexpr double kUpperReach = 0.6;
constexpr GLfloat kPlainLeafColor[3] = {0.8f, 1.0f, 0.8f};
constexpr double kFullColor = 65535.0;

// The blended, textured state of leaf cards in the colour given (none: the plain leaf
// colour); the shadow pass keeps its own colour and blending.
void BeginLeaves(bool shadow, SInt32 textureName, float alpha, const RGBColor* colour) {
    if (!shadow) {
        if (colour != nullptr)
            placed::Color(GLfloat(colour->red / kFullColor), GLfloat(colour->green / kFullColor),
                          GLfloat(colour->blue / kFullColor), alpha);
        else
            placed::Color(kPlainLeafColor[0], kPlainLeafColor[1], kPlainLeafColor[2], alpha);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthFunc(GL_LESS);
    }
    if (textureName != 0) {
        glEnable(GL_TEXTURE_2D);
        CDocumentRenderer::BindBuildinTextureByName(GLuint(textureName));
    }
}

void EndLeaves() {
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void Card(double size) {
    placed::Emitter out;
    geometry::FlatCard(out, size, size, 1.0, 1.0);
}

// The cards of one mass winding up about the axis, and the top card; c is the cell's size.
void LeafCards(double c, double size, double step, SInt32 count) {
    const double n = count;
    for (SInt32 card = 0; card < count; ++card) {
        const double i = card;
        placed::PushMatrix();
        placed::Translate(0.0, i < kLowerShare * n ? step * i : kUpperLift * c + step * i, 0.0);
        placed::Rotate(-i * (360.0 / n) * kLeafTurns, 0, 1, 0);
        placed::Translate(i <= kLowerShare * n ? size : kUpperReach * size, 0.0, 0.0);
        placed::Rotate(45.0, 1, 0, 0);
        placed::Rotate(i < kLowerShare * n ? 20.0 : i < kMiddleShare * n ? 40.0 : 60.0, 0, 0, 1);
        placed::Rotate(180.0, 0, 1, 0);
        Card(size);
        placed::PopMatrix();
    }
    placed::PushMatrix();
    placed::Translate(0.0, n * step, 0.0);
    placed::Rotate(90.0, 0, 0, 1);
    placed::Rotate(180.0, 0, 1, 0);
    Card(size);
    placed::PopMatrix();
}

} // namespace

void CDocumentRenderer::object_tree_01(bool shadow, CTrackStructureItem* structure, float alpha,
                                       eDetail detail) {
    drawBuildinStructure(structure, kTree1ListBase, shadow, alpha, detail,
                         &CDocumentRenderer::tree01Body);
}

void CDocumentRenderer::object_tree_02(bool shadow, CTrackStructureItem* structure, float alpha,
                                       eDetail detail) {
    drawBuildinStructure(structure, kTree2ListBase, shadow, alpha, detail,
                         &CDocumentRenderer::tree02Body);
}

void CDocumentRenderer::tree01Body(bool shadow, float alpha, eDetail detail) {
    const double c = renderInfo.trackWidth;
    placed::PushMatrix();
    placed::Translate(c / 3.0, 0.0, c / 5.0);
    placed::PushMatrix();
    if (!shadow) {
        glDisable(GL_TEXTURE_2D);
        if (alpha < 1.0f) glEnable(GL_BLEND);
        placed::Color(kTrunkColor[0], kTrunkColor[1], kTrunkColor[2], alpha);
    }
    placed::Translate(0.0, 0.5 * kTrunkHeight * c, 0.0);
    placed::Rotate(-90.0, 1, 0, 0);
    // The trunk is untextured; its caps carry a texture coordinate all the same, as its side
    // does, so that the whole trunk replays as one draw.
    placed::TexCoord(0.0, 0.0);
    placed::Emitter out;
    geometry::Cylinder(out, detail == kDetailFull ? kTrunkSlicesNear : kTrunkSlicesFar,
                       kTrunkRadius * c, kTrunkHeight * c);
    placed::PopMatrix();
    placed::PushMatrix();
    placed::Translate(0.0, kCrownLift * c, 0.0);
    object_tree_leaf_mass(shadow, kCrownRadius * c, kCrownHeight * c / kCrownCards, kCrownCards,
                          SInt32(GetBuildinTextureName(kLeafTexture)), alpha, detail, nullptr);
    placed::PopMatrix();
    placed::PopMatrix();
}

// The three masses share one state.
void CDocumentRenderer::tree02Body(bool shadow, float alpha, eDetail) {
    const double c = renderInfo.trackWidth;
    placed::PushMatrix();
    placed::Translate(0.4 * c, 0.0, 0.4 * c);
    BeginLeaves(shadow, SInt32(GetBuildinTextureName(kLeafTexture)), alpha, &kRingColor);
    for (int i = 0; i < kRingMasses; ++i) {
        placed::PushMatrix();
        placed::Rotate(kRingTurn * i, 0, 1, 0);
        if (i == 1) placed::Translate(0.0, 0.1 * c, 0.0);
        placed::Translate(kRingRadius * c, 0.15 * c, 0.0);
        placed::Rotate(kRingTwist * i, 0, 1, 0);
        LeafCards(c, kRingMassRadius * c, kRingStep * c, kRingCards);
        placed::PopMatrix();
    }
    EndLeaves();
    placed::PopMatrix();
}

void CDocumentRenderer::object_tree_leaf_mass(bool shadow, double size, double step, SInt32 count,
                                              SInt32 textureName, float alpha, eDetail,
                                              RGBColor* colour) {
    placed::PushMatrix();
    BeginLeaves(shadow, textureName, alpha, colour);
    LeafCards(renderInfo.trackWidth, size, step, count);
    EndLeaves();
    placed::PopMatrix();
}
