// The imported model without OpenGL: boxes, matrices, the id registry, bindings and the
// bounds walk.
#include "items3d/import/GLModel.h"

#include <gtest/gtest.h>

namespace {

using Vertexf3 = GLModel::Vertexf3;

// The tolerance absorbs the rounding that sines and cosines leave in rotated points.
void ExpectVertex(const Vertexf3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

TEST(GLModelBoxTest, ValidityCornersAndRange) {
    // A single point leaves min equal to max, which does not count as a valid box. getRange must
    // still write its result, so the 9s have to turn into zeros.
    GLModel::Box single;
    single.appendVertex(-5, 2, 3);
    EXPECT_FALSE(single.isValid());
    EXPECT_FALSE(single.initVertices());
    Vertexf3 range(9, 9, 9);
    single.getRange(range);
    ExpectVertex(range, 0, 0, 0);

    GLModel::Box box;
    box.appendVertex(1, 2, 3);
    box.appendVertex(0, 0, 0);
    ASSERT_TRUE(box.initVertices());
    box.getRange(range);
    ExpectVertex(range, 1, 3, 2);  // x, z, y
    // Corner 0 takes the smallest x, the largest y and the smallest z; corner 6 is the one
    // diagonally opposite.
    ExpectVertex(box.corners[0], 0, 2, 0);
    ExpectVertex(box.corners[6], 1, 0, 3);
    Vertexf3 centre;
    box.getCenter(centre);
    ExpectVertex(centre, 0.5f, 1, 1.5f);
    EXPECT_FLOAT_EQ(box.getWidth(), 3);
}

TEST(GLModelMatrixTest, ProductsApplyTheRightFactorFirst) {
    GLModel::Matrixf43 translate, scale;
    translate.initTranslate(1, 2, 3);
    scale.initScale(2, 2, 2);
    // Scaling (1, 1, 1) gives (2, 2, 2), and moving that gives (3, 4, 5). The other order would
    // give (4, 6, 8).
    GLModel::Matrixf43 m = translate;
    m.product(scale);  // scale first, then translate
    Vertexf3 p(1, 1, 1);
    m.product(p);
    ExpectVertex(p, 3, 4, 5);
    // The sixteen values go row by row, so the translation is the last number of each of the first
    // three rows.
    const float rows[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1};
    GLModel::Matrixf43 fromRows(rows);
    Vertexf3 q;
    fromRows.product(q);
    ExpectVertex(q, 5, 6, 7);
    GLModel::Matrixf43 rotate;
    rotate.initRotate(90, 0, 0, 1);
    Vertexf3 x(1, 0, 0);
    rotate.product(x);
    ExpectVertex(x, 0, 1, 0);
}

// A model whose scene is: node { translate, rotate, instance of "geo" }.
class GLModelBoundsTest : public testing::Test {
protected:
    void SetUp() override {
        auto* geometry = mModel.newGeometry();
        geometry->sources["pos"] = {0, 0, 0, 2, 1, 1, 5};  // the lone 5 is no triple
        auto* triangles = mModel.newTriangles();
        // This must equal the key used in geometry->sources, as the triangles find their positions
        // by that name.
        triangles->positionSource = "pos";
        mModel.addItem(geometry, triangles);
        mModel.registerIdItem("geo", geometry);
        auto* root = mModel.newItem();
        auto* node = mModel.newNode();
        mModel.addItem(root, node);
        const float move[3] = {10, 0, 0};
        const float turn[4] = {0, 1, 0, 90};
        // The order of adding matters. With the rotation added first, (2, 1, 1) would move to (12,
        // 1, 1) and then turn to (1, 1, -12).
        mModel.addItem(node, mModel.newTranslate(move));
        mModel.addItem(node, mModel.newRotate(turn));
        auto* instance = mModel.newItem();
        // The url is the registered id itself, without the leading "#" that a COLLADA document
        // writes.
        instance->url = "geo";
        mModel.addItem(node, instance);
        mModel.setSceneItem(root);
    }
    GLModel mModel;
};

TEST_F(GLModelBoundsTest, TransformsAndRotationsApply) {
    mModel.buildBoundaryBox();
    const GLModel::Box& box = *mModel.getBoundaryBox();
    ASSERT_TRUE(box.isValid());
    // Turned 90 degrees about y: (2, 1, 1) becomes (1, 1, -2), then moved by 10 in x.
    ExpectVertex(box.min, 10, 0, -2);
    // The origin lands on (10, 0, 0) and supplies the largest z, while the other point supplies
    // the largest x and y.
    ExpectVertex(box.max, 11, 1, 0);
}

TEST_F(GLModelBoundsTest, ReferenceCyclesEnd) {
    // The item "loop" has a child that refers back to "loop", so a walk that follows every
    // reference would not come to an end.
    auto* loop = mModel.newItem();
    auto* back = mModel.newItem();
    back->url = "loop";
    mModel.addItem(loop, back);
    mModel.registerIdItem("loop", loop);
    auto* entry = mModel.newItem();
    entry->url = "loop";
    // The cycle is added beside the node set up by the fixture, so the box must still come out
    // valid from the real geometry.
    mModel.addItem(mModel.getSceneItem(), entry);
    mModel.buildBoundaryBox();
    EXPECT_TRUE(mModel.getBoundaryBox()->isValid());
}

TEST(GLModelRegistryTest, RegisteringAgainReplacesAndEffectsResolveThroughBindings) {
    GLModel model;
    model.registerIdItem("a", model.newItem());
    GLModel::Item* second = model.newNode();
    model.registerIdItem("a", second);
    EXPECT_EQ(model.findIdItem("a"), second);
    EXPECT_EQ(model.findIdItem("none"), nullptr);
    EXPECT_FALSE(model.addItem(second, nullptr));

    GLModel::Effect* effect = model.newEffect();
    model.registerIdItem("fx", effect);
    GLModel::Material* material = model.newMaterial();
    material->instanceEffect = model.newEffect();
    material->instanceEffect->url = "fx";
    model.registerIdItem("mat", material);
    // The material and its effect are both registered, but nothing ties the symbol "m" to "mat",
    // so the lookup has to give null.
    EXPECT_EQ(model.getEffect("m"), nullptr);  // no bindings in force
}

} // namespace
