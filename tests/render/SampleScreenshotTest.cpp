// Screenshots of the sample layout for a person to look at: the whole renderer at 800 x 600
// from the overview, the walk-through, a train in the tunnel and the chase view of it, and
// the sample's steam train from its cab and the chase view, by day and by night, and a train
// on the raised track passing a lone raised ground point, seen from the side. The
// pictures go to "ground_screenshots" in the test's working folder; the test checks that each
// frame drew without an OpenGL error and shows more than the clear colour.
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "platform/bundle/AppBundle.h"
#include "platform/gl/COffscreenGLContext.h"
#include "render/CDocumentRenderer.h"
#include "tests/render/GroundCell.h"
#include "tests/render/LandscapeFixture.h"
#include "tests/support/TestPaths.h"
#include "util/CPng.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kNight = 0.15;
constexpr const char* kLocomotive = "Locomotive01.vn3";
// The lone raised point: the middle sample of a 2 x 2 cell item over (6, 4) to (7, 5), right
// under the raised track of row 5, about one cell high.
constexpr double kPointDepth = 0.26;

class SampleScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        mContext = std::make_unique<COffscreenGLContext>(kWidth, kHeight);
        ASSERT_TRUE(mContext->IsValid());
        mContext->MakeCurrent();
        AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
        AppBundle::SetResourceFolder(testpaths::ResourcesDir().string());
        CDocumentRenderer::RegisterWithModel();
        CTrainControler::InitCTrainControler();
        CVantorelDocument* document = CVantorelDocument::CreateCVantorelDocument(1, 1);
        // The library first, as the program scans it: the layout's vehicles and its water
        // tower name items of it.
        ASSERT_GT(C3DItemObjectControler::InitC3DItemObjectFullPath(true), 0);
        const std::string item =
            std::string(VANTOREL_APP_FOLDER) + "/data/Train/Locomotive/" + kLocomotive;
        ASSERT_NE(C3DItemObject::CreateC3DItemObjectFromPath(item.c_str()), nullptr) << item;
        const std::string sample = std::string(VANTOREL_APP_FOLDER) + "/Samples/Sample Layout.vnl";
        ASSERT_TRUE(document->LoadFile(sample.c_str(), nullptr)) << sample;
        std::filesystem::create_directories(kFolder);
    }
    void TearDown() override {
        CDocumentRenderer::DisposeCDocumentRenderer();
        CTrainControler::DisposeCTrainControler();
        CLandscapeItem::ClearAll();
        CTrackItem::DisposeAllCTrackItem();
        C3DItemObject::DisposeAllC3DItemObject();
        CVantorelDocument::DisposeCVantorelDocument();
        AppBundle::SetApplicationFolder("");
        AppBundle::SetResourceFolder("");
        mContext.reset();
    }

    CDocumentRenderer* MakeRenderer() {
        CDocumentRenderer* renderer =
            CDocumentRenderer::CreateCDocumentRenderer(CVantorelDocument::GetCVantorelDocument());
        renderer->InitRenderer(kWidth, kHeight, false);
        return renderer;
    }
    static CTrainItem* Locomotive(SInt16 column, SInt16 row, SInt32 level) {
        CTrackItem* cell = CTrackItem::FindTrackCell(level, CellAt(column, row));
        EXPECT_NE(cell, nullptr) << column << ", " << row;
        return cell == nullptr ? nullptr
                               : new CTrainItem(cell, CTrainItem::kLocomotive, kLocomotive);
    }
    // Draws two frames (the sky's list is recorded in the second) and saves the last.
    void Shoot(CDocumentRenderer* renderer, const std::string& name) {
        renderer->drawRenderer();
        renderer->drawRenderer();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << name;
        std::vector<unsigned char> bottomUp(std::size_t(kWidth) * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<unsigned char> rows(bottomUp.size());
        std::set<unsigned> colours;
        const std::size_t stride = std::size_t(kWidth) * 3;
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(bottomUp.begin() + std::ptrdiff_t(std::size_t(kHeight - 1 - y) * stride),
                        stride, rows.begin() + std::ptrdiff_t(std::size_t(y) * stride));
        for (std::size_t i = 0; i < rows.size(); i += 3)
            colours.insert(unsigned(rows[i]) << 16 | unsigned(rows[i + 1]) << 8 | rows[i + 2]);
        EXPECT_GT(colours.size(), 100u) << name << " shows next to nothing";
        const std::string path = kFolder + "/" + name + ".png";
        EXPECT_TRUE(CPng::WritePng(path.c_str(), rows.data(), kWidth, kHeight, 3)) << path;
    }

    static inline const std::string kFolder = "ground_screenshots";
    std::unique_ptr<COffscreenGLContext> mContext;
};

} // namespace

TEST_F(SampleScreenshotTest, ViewsByDayAndNight) {
    // The sample's own steam train comes first among the vehicles.
    CTrainItem* steam = CTrainItem::GetCameraTrain();
    ASSERT_NE(steam, nullptr);
    EXPECT_EQ(steam->GetTrainType(), CTrainItem::kSteamLocomotive);
    CTrainItem* tunnel = Locomotive(11, 8, 0); // in the straight tunnel
    CDocumentRenderer* renderer = MakeRenderer();
    for (const bool night : {false, true}) {
        renderer->SetLight0Brightness(night ? kNight : 1.0);
        renderer->CreateTerrainLightmapTexture();
        const std::string when = night ? "_night" : "_day";
        renderer->Set3DViewType(CDocumentRenderer::kOverviewView);
        Shoot(renderer, "overview" + when);
        renderer->Set3DViewType(CDocumentRenderer::kWalkthroughView);
        Shoot(renderer, "walkthrough" + when);
        CTrainItem::SetCameraTrain(tunnel);
        renderer->Set3DViewType(CDocumentRenderer::kTrainViewAhead);
        Shoot(renderer, "tunnel_from_train" + when);
        renderer->Set3DViewType(CDocumentRenderer::kChaseView);
        Shoot(renderer, "chase" + when);
        CTrainItem::SetCameraTrain(steam);
        renderer->Set3DViewType(CDocumentRenderer::kTrainViewAhead);
        Shoot(renderer, "steam_train_cab" + when);
        renderer->Set3DViewType(CDocumentRenderer::kChaseView);
        Shoot(renderer, "steam_train_chase" + when);
    }
}

TEST_F(SampleScreenshotTest, ATrainPassingALoneRaisedPointFromTheSide) {
    LandscapeOver(6, 4, 7, 5, [](double u, double v) {
        return std::abs(u - 0.5) < 1e-9 && std::abs(v - 0.5) < 1e-9 ? kPointDepth : 0.0;
    });
    Locomotive(6, 5, 1);
    CDocumentRenderer* renderer = MakeRenderer();
    renderer->Set3DViewType(CDocumentRenderer::kWalkthroughView);
    // Standing in row 3, looking across at the raised track of row 5.
    renderer->SetCameraEye(vertex{7.0, 1.0, 3.2}, vertex{7.0, 0.9, 6.0});
    Shoot(renderer, "train_past_raised_point_side");
    // The point's height as the ground grid holds it, and as the height query reads it.
    const double grid = renderer->GetLandscapeDepth(7.0, 5.0);
    EXPECT_GT(grid, 0.0);
}
