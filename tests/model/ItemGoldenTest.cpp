// The starter library and the built-in items drawn offscreen by day, at night and in the
// shadow pass, vehicles with their wheel sets: small golden images per pass, and a contact
// sheet of all three kept beside the test program (item-contact-sheet.png).
#include "items3d/C3DItemObject.h"
#include "model/CTrainItemWheel.h"
#include "platform/bundle/AppBundle.h"
#include "platform/gl/COffscreenGLContext.h"
#include "tests/support/GoldenPng.h"
#include "tests/support/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 48;
constexpr int kColumns = 10;
constexpr double kSize = 1.0;
constexpr double kAcross = 0.15; // track lengths of the renderer at size 1
constexpr double kRail = 0.02;
enum class Pass { kDay, kNight, kShadow };

std::vector<std::string> StarterFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VANTOREL_APP_FOLDER) / "data"))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

class ItemGolden : public ::testing::Test {
protected:
    void SetUp() override {
        AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
        for (const std::string& path : StarterFiles())
            // Track palette items carry only their icon: the renderer draws the track.
            if (C3DItemObject* item = C3DItemObject::CreateC3DItemObjectFromPath(path.c_str());
                item != nullptr && !item->IsEmpty())
                items.push_back(item);
        for (SInt16 id = C3DItemObject::kFirstBuildinID; id <= C3DItemObject::kLastBuildinID; ++id)
            if (C3DItemObject* item = C3DItemObject::FindC3DItemObjectResID(id)) items.push_back(item);
        rows = int(items.size() + kColumns - 1) / kColumns;
        context = std::make_unique<COffscreenGLContext>(kColumns * kCell, rows * kCell);
        ASSERT_TRUE(context->IsValid());
        ASSERT_TRUE(context->MakeCurrent());
        // The beam texture: white, fading out along the beam and towards its rim.
        constexpr int kBeam = 16;
        std::vector<GLubyte> beam(kBeam * kBeam * 4, 255);
        for (int t = 0; t < kBeam; ++t)
            for (int u = 0; u < kBeam; ++u)
                beam[std::size_t(t * kBeam + u) * 4 + 3] =
                    GLubyte(160 * (kBeam - 1 - t) / (kBeam - 1) * (kBeam - u) / kBeam);
        glGenTextures(1, &beamTexture);
        glBindTexture(GL_TEXTURE_2D, beamTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kBeam, kBeam, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     beam.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    void TearDown() override {
        context.reset();
        C3DItemObject::DisposeAllC3DItemObject();
        AppBundle::SetApplicationFolder({});
    }

    // Draws one item into its cell: seen from the front right and above, fitted to the cell.
    void DrawCell(C3DItemObject* item, int index, Pass pass, CTrainItemWheel& wheels) {
        const int x = (index % kColumns) * kCell;
        const int y = (rows - 1 - index / kColumns) * kCell;
        glViewport(x, y, kCell, kCell);
        vertex min, max;
        if (!item->GetBoundingBox(kSize, min, max)) return;
        const vertex centre = {(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2};
        const double radius =
            std::max(0.05, 0.5 * std::sqrt((max.x - min.x) * (max.x - min.x) +
                                           (max.y - min.y) * (max.y - min.y) +
                                           (max.z - min.z) * (max.z - min.z)));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-radius, radius, -radius, radius, -10 * radius, 10 * radius);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(25, 1, 0, 0);
        glRotatef(-35, 0, 1, 0); // +x (the vehicles' front) towards the right
        glTranslated(-centre.x, -centre.y, -centre.z);
        const bool shadow = pass == Pass::kShadow;
        const bool night = pass == Pass::kNight;
        if (shadow) {
            glDisable(GL_LIGHTING);
            glColor4f(0.2F, 0.2F, 0.2F, 1.0F);
        } else {
            glEnable(GL_LIGHTING);
            const GLfloat ambient[4] = {night ? 0.1F : 0.35F, night ? 0.1F : 0.35F,
                                        night ? 0.2F : 0.35F, 1.0F};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
        }
        item->drawGL(kSize, shadow, 1.0F, kDetailFull);
        if (item->GetWheelType() != 0) {
            CTrainItemWheel::WheelDrawInfo info;
            wheels.GetTrainWheelDrawInfo(item, kSize, kAcross, kRail, info);
            wheels.drawGL(info, kSize, shadow, 1.0F, kDetailFull);
        }
        if (!shadow) {
            item->drawGL_Light(night, kSize, beamTexture, false);
            // Only lit structures glow at night, as the renderer draws them.
            if (!C3DItemObject::IsTrainTypeKind(item->GetItemObjectType()))
                item->drawGL_BoundingBoxLight(night, kSize, 1.0F);
        }
        glColor4f(1, 1, 1, 1);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << index;
    }

    std::vector<std::uint8_t> DrawSheet(Pass pass) {
        const GLfloat sky = pass == Pass::kNight ? 0.05F : 0.6F;
        glViewport(0, 0, kColumns * kCell, rows * kCell);
        glClearColor(sky * 0.6F, sky * 0.7F, sky, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_NORMALIZE);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0F);
        const GLfloat direction[4] = {0.3F, 1.0F, 0.6F, 0.0F};
        CTrainItemWheel wheels;
        for (std::size_t i = 0; i < items.size(); ++i) {
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glLightfv(GL_LIGHT0, GL_POSITION, direction);
            DrawCell(items[i], int(i), pass, wheels);
        }
        const int width = kColumns * kCell;
        const int height = rows * kCell;
        std::vector<std::uint8_t> bottomUp(std::size_t(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<std::uint8_t> rgba(bottomUp.size());
        const std::size_t row = std::size_t(width) * 4;
        for (int y = 0; y < height; ++y)
            std::copy_n(&bottomUp[std::size_t(height - 1 - y) * row], row, &rgba[std::size_t(y) * row]);
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        return rgba;
    }

    std::vector<C3DItemObject*> items;
    int rows = 0;
    std::unique_ptr<COffscreenGLContext> context;
    GLuint beamTexture = 0;
};

TEST_F(ItemGolden, DayNightAndShadowPassesMatchTheirGoldenImages) {
    ASSERT_GT(items.size(), 30u);
    const int width = kColumns * kCell;
    const int height = rows * kCell;
    std::vector<std::uint8_t> sheet;
    const std::pair<Pass, const char*> passes[] = {
        {Pass::kDay, "items-day"}, {Pass::kNight, "items-night"}, {Pass::kShadow, "items-shadow"}};
    for (const auto& [pass, name] : passes) {
        const std::vector<std::uint8_t> rgba = DrawSheet(pass);
        sheet.insert(sheet.end(), rgba.begin(), rgba.end());
        EXPECT_EQ(CompareRgbaWithGolden(rgba, width, height,
                                        testpaths::SourceDir() / "tests/model/golden" /
                                            (std::string(name) + ".png"),
                                        name),
                  "");
    }
    EXPECT_TRUE(SaveRgbaPng(sheet, width, height * 3, fs::current_path() / "item-contact-sheet.png"));
}

} // namespace
