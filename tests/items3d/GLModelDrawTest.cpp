// The imported model drawn offscreen: textures stand right side up on Y-up and Z-up
// files, bindings nest, uploads are spread over frames, and textures die with a context.
#include "items3d/import/Collada.h"
#include "items3d/import/GLModel.h"
#include "platform/threads/ThreadScheduler.h"
#include "tests/items3d/ImportTestSupport.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/ScratchFolder.h"

#include <memory>

using importtest::ColladaDocument;
using importtest::ColladaGeometry;
using importtest::ColladaSceneInstancingGeo;

namespace {

// Colours are packed as red, green, blue, alpha from the highest byte down, so this is an opaque
// red.
constexpr unsigned kRed = 0xFF0000FF;
constexpr unsigned kBlue = 0x0000FFFF;
constexpr int kImageSide = 64;

// A textured square of side 1.6 standing upright: in the x-y plane for a Y-up file, in
// the x-z plane for a Z-up one; texture coordinate t grows upwards.
std::string UprightQuad(const std::string& upAxis) {
    // Both variants put the first two corners at the bottom once drawn, where t is 0, so one pair
    // of expected pixels serves both axes.
    const std::string positions = upAxis == "Z_UP"
        ? "3:-0.8 0 -0.8  0.8 0 -0.8  0.8 0 0.8  -0.8 0 0.8"
        : "3:-0.8 -0.8 0  0.8 -0.8 0  0.8 0.8 0  -0.8 0.8 0";
    // The texture is found through a chain: symbol m is bound to material mat, that points to
    // effect fx, and fx names the image img. The tests therefore give their picture file under the
    // name img. The index list alternates position and texture coordinate, two numbers a corner.
    const std::string libraries =
        "<library_effects><effect id=\"fx\"><profile_COMMON><newparam sid=\"s\"><surface>"
        "<init_from>img</init_from></surface></newparam></profile_COMMON></effect>"
        "</library_effects><library_materials><material id=\"mat\">"
        "<instance_effect url=\"#fx\"/></material></library_materials>" +
        ColladaGeometry({{"pos", positions}, {"uv", "2:0 0  1 0  1 1  0 1"}},
                        "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
                        "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"1\"/>"
                        "<p>0 0 1 1 2 2  0 0 2 2 3 3</p>", 2) +
        ColladaSceneInstancingGeo("", "<bind_material><technique_common><instance_material "
                                      "symbol=\"m\" target=\"#mat\"/></technique_common></bind_material>");
    return ColladaDocument(libraries, upAxis);
}

class GLModelDrawTest : public GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        // The upload count is static, shared by all models, and would otherwise carry over from
        // the test before.
        GLModel::mBindTextureCount = 0;
    }
    void TearDown() override {
        mModels.clear();  // their textures go while the context lives
        GLTestFixture::TearDown();
    }
    // The reference stays valid when further models are read, since the vector holds pointers and
    // its growth does not move the models. It ends when mModels is cleared.
    GLModel& ReadModel(const std::string& document, const std::string& name = "m.dae") {
        mFolder.Write(name, document);
        mModels.push_back(std::make_unique<GLModel>());
        // The reader fills the model it is given and is freed on return; the model stays behind in
        // mModels.
        std::unique_ptr<Collada> reader(Collada::ColladaReadFile(mFolder.PathOf(name).c_str(),
                                                                 mModels.back().get()));
        EXPECT_NE(reader, nullptr);
        return *mModels.back();
    }
    std::string Png(const std::string& name, unsigned top, unsigned bottom) {
        EXPECT_TRUE(importtest::WritePng(mFolder.PathOf(name), kImageSide, kImageSide,
                                         importtest::TwoColourPixels(kImageSide, kImageSide, top, bottom)));
        return mFolder.PathOf(name);
    }
    // A new frame: cleared, with a fresh upload allowance.
    void Frame() {
        ResetView();
        GLModel::mBindTextureCount = 0;
    }

    ScratchFolder mFolder;
    std::vector<std::unique_ptr<GLModel>> mModels;
};

TEST_F(GLModelDrawTest, TexturesStandRightSideUpOnYUpAndZUpFiles) {
    for (const char* axis : {"Y_UP", "Z_UP"}) {
        GLModel& model = ReadModel(UprightQuad(axis));
        model.setTextureFilePath("img", Png("two.png", kRed, kBlue));
        model.initTexture();
        // The images have been read by now; the fresh allowance lets the draw below upload the one
        // it needs.
        Frame();
        model.draw();
        EXPECT_EQ(model.getTextureCount(), 1) << axis;
        // Three quarters up lies in the upper half of the square, which must show the picture's
        // top colour; an image upside down would swap the two. Pixel (1, 1) lies in the margin
        // around the square and stays clear.
        EXPECT_EQ(ReadPixel(kWidth / 2, kHeight * 3 / 4), (Pixel{255, 0, 0, 255})) << axis;
        EXPECT_EQ(ReadPixel(kWidth / 2, kHeight / 4), (Pixel{0, 0, 255, 255})) << axis;
        EXPECT_EQ(ReadPixel(1, 1), (Pixel{0, 0, 0, 0})) << axis;
    }
}

TEST_F(GLModelDrawTest, AfterANestedBindingTheEnclosingOneHolds) {
    GLModel& model = ReadModel(UprightQuad("Y_UP"));
    model.setTextureFilePath("img", Png("red.png", kRed, kRed));
    model.initTexture();
    // Scene: a node binding m to mat; inside it an item with other bindings, then the
    // geometry instance without bindings of its own.
    GLModel::Item* root = model.newItem();
    GLModel::Node* node = model.newNode();
    node->bindings["m"] = "mat";
    model.addItem(root, node);
    GLModel::Item* nested = model.newItem();
    // These bindings do not mention m. If they replaced the enclosing set for good, the geometry
    // drawn after this item would find no material for m and the centre would not be red.
    nested->bindings["other"] = "none";
    model.addItem(node, nested);
    GLModel::Item* instance = model.newItem();
    instance->url = "geo";
    model.addItem(node, instance);
    // Replaces the scene read from the document, so only the items built here are drawn.
    model.setSceneItem(root);
    Frame();
    model.draw();
    EXPECT_EQ(ReadPixel(kWidth / 2, kHeight / 2), (Pixel{255, 0, 0, 255}));
}

TEST_F(GLModelDrawTest, OneUploadPerFrameSharedByAllModels) {
    GLModel& first = ReadModel(UprightQuad("Y_UP"), "a.dae");
    GLModel& second = ReadModel(UprightQuad("Y_UP"), "b.dae");
    for (const char* name : {"img", "x", "y"})
        first.setTextureFilePath(name, Png(std::string(name) + ".png", kRed, kBlue));
    second.setTextureFilePath("img", Png("img.png", kRed, kBlue));
    first.initTexture();
    second.initTexture();
    // Counts after each frame for both models. The first model draws first and takes the single
    // upload for its three images in frames 1 to 3; the second gets its turn in frame 4.
    const int expected[][2] = {{1, 0}, {2, 0}, {3, 0}, {3, 1}};
    for (const auto& counts : expected) {
        Frame();
        first.draw();
        second.draw();
        EXPECT_EQ(first.getTextureCount(), counts[0]);
        EXPECT_EQ(second.getTextureCount(), counts[1]);
    }
    EXPECT_EQ(first.getTextureState(), GLModel::kTextureUploaded);
    first.disposeTexture();
    EXPECT_EQ(first.getTextureCount(), 0);
    // Disposal returns the state to the beginning and not merely to images read.
    EXPECT_EQ(first.getTextureState(), GLModel::kTextureNone);
}

TEST_F(GLModelDrawTest, TexturesOfAModelWithAnUnreadableImageAreDisposedToo) {
    GLModel& model = ReadModel(UprightQuad("Y_UP"));
    model.setTextureFilePath("img", Png("img.png", kRed, kBlue));
    model.setTextureFilePath("missing", mFolder.PathOf("missing.png"));
    model.initTexture();
    Frame();
    model.draw();
    Frame();
    model.draw();
    // Two frames give time for two uploads, but the missing image never becomes one, so the model
    // stays in the uploading state. Disposal must not depend on the finished state, or the one
    // texture would be left behind.
    EXPECT_EQ(model.getTextureState(), GLModel::kTextureUploading);
    EXPECT_EQ(model.getTextureCount(), 1);
    model.disposeTexture();
    EXPECT_EQ(model.getTextureCount(), 0);
    EXPECT_EQ(model.getTextureState(), GLModel::kTextureNone);
}

TEST_F(GLModelDrawTest, TheLoadingThreadReadsOneImagePerStepThenEnds) {
    GLModel& model = ReadModel(UprightQuad("Y_UP"));
    model.setTextureFilePath("img", Png("img.png", kRed, kBlue));
    model.setTextureFilePath("x", Png("x.png", kRed, kBlue));
    model.draw();  // starts the thread
    // The draw only creates the thread; nothing is read until the scheduler runs a round.
    EXPECT_EQ(model.getTextureState(), GLModel::kTextureNone);
    ThreadScheduler::RunRound();
    EXPECT_EQ(model.getTextureState(), GLModel::kTextureLoading);
    ThreadScheduler::RunRound();
    ThreadScheduler::RunRound();
    // Two images take three rounds in all, after which the thread has ended and the images wait
    // for a draw to upload them.
    EXPECT_EQ(model.getTextureState(), GLModel::kTextureRead);
    EXPECT_FALSE(ThreadScheduler::HasLiveThreads());
    Frame();
    model.draw();
    // One of the two images, because a frame allows a single upload.
    EXPECT_EQ(model.getTextureCount(), 1);
}

} // namespace

TEST_F(GLModelDrawTest, AModelGoingWhileItsThreadLoadsEndsTheThread) {
    GLModel& model = ReadModel(UprightQuad("Y_UP"));
    model.setTextureFilePath("img", Png("img.png", kRed, kBlue));
    model.draw();
    ThreadScheduler::RunRound();
    // Destroys the model in the middle of loading, so its end must also stop the thread that works
    // on it. The reference above is dangling from here on.
    mModels.clear();
    EXPECT_FALSE(ThreadScheduler::HasLiveThreads());
    // One more round, to show that nothing scheduled still reaches for the destroyed model.
    ThreadScheduler::RunRound();
}
