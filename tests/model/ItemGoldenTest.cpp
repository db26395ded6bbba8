// The starter library and the built-in items drawn offscreen by day, at night and in the
// shadow pass, vehicles with their wheel sets: small golden images per pass, a contact
// sheet of all three kept beside the test program (item-contact-sheet.png), and vehicles
// seen from the side: the front lamp ahead, frames of running wheels.
#include "items3d/C3DItemObject.h"
#include "model/CTrainItemWheel.h"
#include "platform/bundle/AppBundle.h"
#include "platform/gl/COffscreenGLContext.h"
#include "platform/time/ManualClock.h"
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
constexpr int kSide = 128; // the side view of one vehicle
constexpr UInt32 kFrontLamp = 1; // lamp 0
constexpr UInt64 kQuarterTurn = 450000; // microseconds: 90 wheel steps of 5 ms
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

    // Fits the item's box into the viewport, seen from the front right and above or, with
    // side, straight from +z (+x to the right, y up); false for an item without a box.
    static bool Frame(C3DItemObject* item, bool side) {
        vertex min, max;
        if (!item->GetBoundingBox(kSize, min, max)) return false;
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
        if (!side) {
            glRotatef(25, 1, 0, 0);
            glRotatef(-35, 0, 1, 0); // +x (the vehicles' front) towards the right
        }
        glTranslated(-centre.x, -centre.y, -centre.z);
        return true;
    }

    // Draws one item into its cell.
    void DrawCell(C3DItemObject* item, int index, Pass pass, CTrainItemWheel& wheels,
                  bool side = false) {
        const int x = (index % kColumns) * kCell;
        const int y = (rows - 1 - index / kColumns) * kCell;
        glViewport(x, y, kCell, kCell);
        if (!Frame(item, side)) return;
        DrawItem(item, pass, wheels, true);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << index;
    }

    // Draws the item, its wheel set and, unless the pass is the shadow's or lamps is false,
    // its lamps and glow, under the present matrices.
    void DrawItem(C3DItemObject* item, Pass pass, CTrainItemWheel& wheels, bool lamps) {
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
        if (!shadow && lamps) {
            item->drawGL_Light(night, kSize, beamTexture, false);
            // Only lit structures glow at night, as the renderer draws them.
            if (!C3DItemObject::IsTrainTypeKind(item->GetItemObjectType()))
                item->drawGL_BoundingBoxLight(night, kSize, 1.0F);
        }
        glColor4f(1, 1, 1, 1);
    }

    // Clears the viewport's frame to the pass's sky and sets the state every pass shares.
    static void BeginPass(Pass pass) {
        const GLfloat sky = pass == Pass::kNight ? 0.05F : 0.6F;
        glClearColor(sky * 0.6F, sky * 0.7F, sky, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_NORMALIZE);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0F);
    }
    static void PlaceLight() {
        const GLfloat direction[4] = {0.3F, 1.0F, 0.6F, 0.0F};
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, direction);
    }

    // The RGBA pixels of the lower left width x height, rows from the bottom.
    static std::vector<std::uint8_t> ReadRgba(int width, int height) {
        std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    std::vector<std::uint8_t> DrawSheet(Pass pass) {
        glViewport(0, 0, kColumns * kCell, rows * kCell);
        BeginPass(pass);
        CTrainItemWheel wheels;
        for (std::size_t i = 0; i < items.size(); ++i) {
            PlaceLight();
            DrawCell(items[i], int(i), pass, wheels);
        }
        const int width = kColumns * kCell;
        const int height = rows * kCell;
        const std::vector<std::uint8_t> bottomUp = ReadRgba(width, height);
        std::vector<std::uint8_t> rgba(bottomUp.size());
        const std::size_t row = std::size_t(width) * 4;
        for (int y = 0; y < height; ++y)
            std::copy_n(&bottomUp[std::size_t(height - 1 - y) * row], row, &rgba[std::size_t(y) * row]);
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        return rgba;
    }

    // One vehicle seen from its side in the lower left kSide x kSide pixels.
    std::vector<std::uint8_t> DrawSide(C3DItemObject* item, Pass pass, CTrainItemWheel& wheels,
                                       bool lamps) {
        glViewport(0, 0, kSide, kSide);
        BeginPass(pass);
        PlaceLight();
        if (Frame(item, true)) DrawItem(item, pass, wheels, lamps);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return ReadRgba(kSide, kSide);
    }

    // Which pixels of the side view the wheel set covers, drawn alone.
    std::vector<bool> WheelCover(C3DItemObject* item, CTrainItemWheel& wheels) {
        glViewport(0, 0, kSide, kSide);
        glClear(GL_DEPTH_BUFFER_BIT);
        PlaceLight();
        std::vector<bool> cover(std::size_t(kSide) * kSide, false);
        if (!Frame(item, true)) return cover;
        CTrainItemWheel::WheelDrawInfo info;
        wheels.GetTrainWheelDrawInfo(item, kSize, kAcross, kRail, info);
        wheels.drawGL(info, kSize, false, 1.0F, kDetailFull);
        std::vector<GLfloat> depth(cover.size());
        glReadPixels(0, 0, kSide, kSide, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        for (std::size_t i = 0; i < depth.size(); ++i) cover[i] = depth[i] < 1.0F;
        return cover;
    }

    std::vector<C3DItemObject*> Vehicles() const {
        std::vector<C3DItemObject*> found;
        for (C3DItemObject* item : items)
            if (C3DItemObject::IsTrainTypeKind(item->GetItemObjectType())) found.push_back(item);
        return found;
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

TEST_F(ItemGolden, VehiclesFacePlusXWithTheFrontLampAheadOfTheBody) {
    int lit = 0;
    for (C3DItemObject* item : Vehicles()) {
        const UInt32 flags = item->GetLightFlg();
        if ((flags & kFrontLamp) == 0) continue;
        ++lit;
        SCOPED_TRACE(item->GetItemObjectType());
        item->SetLightFlg(kFrontLamp);
        CTrainItemWheel wheels;
        const std::vector<std::uint8_t> dark = DrawSide(item, Pass::kNight, wheels, false);
        const std::vector<std::uint8_t> lamps = DrawSide(item, Pass::kNight, wheels, true);
        item->SetLightFlg(flags);
        // The corner is sky: the item is fitted inside the circle the view holds.
        auto differs = [](const std::vector<std::uint8_t>& a, std::size_t i,
                          const std::uint8_t* b) { return !std::equal(b, b + 3, &a[i * 4]); };
        int bodyLeft = kSide, bodyRight = -1, lampLeft = kSide, lampRight = -1;
        for (std::size_t i = 0; i < std::size_t(kSide) * kSide; ++i) {
            const int column = int(i % kSide);
            if (differs(dark, i, dark.data())) {
                bodyLeft = std::min(bodyLeft, column);
                bodyRight = std::max(bodyRight, column);
            }
            if (differs(lamps, i, &dark[i * 4])) {
                lampLeft = std::min(lampLeft, column);
                lampRight = std::max(lampRight, column);
            }
        }
        ASSERT_GE(lampRight, 0) << "the lamp shows";
        EXPECT_GT(lampLeft, (bodyLeft + bodyRight) / 2) << "the lamp sits in the front half";
        EXPECT_GT(lampRight, bodyRight) << "its beam shines ahead, along +x";
    }
    EXPECT_GT(lit, 0);
}

TEST_F(ItemGolden, ARunningWheelSetsFramesDifferOnlyAtWheelsAndRods) {
    ManualClock clock;
    int rods = 0;
    for (C3DItemObject* item : Vehicles()) {
        if (item->GetWheelType() == 0) continue;
        SCOPED_TRACE(item->GetItemObjectType());
        CTrainItemWheel wheels;
        wheels.SetAddAngle(1.0);
        wheels.Step(false); // meets the manual clock
        const std::vector<bool> coverBefore = WheelCover(item, wheels);
        const std::vector<std::uint8_t> before = DrawSide(item, Pass::kDay, wheels, true);
        clock.Advance(kQuarterTurn);
        wheels.Step(false);
        const std::vector<bool> coverAfter = WheelCover(item, wheels);
        const std::vector<std::uint8_t> after = DrawSide(item, Pass::kDay, wheels, true);
        int changed = 0, elsewhere = 0;
        for (std::size_t i = 0; i < coverBefore.size(); ++i) {
            if (std::equal(&before[i * 4], &before[i * 4 + 4], &after[i * 4])) continue;
            ++changed;
            if (!coverBefore[i] && !coverAfter[i]) ++elsewhere;
        }
        EXPECT_EQ(elsewhere, 0) << "pixels changed away from the wheels and rods";
        if (item->GetWheelRod() != 0) {
            ++rods;
            EXPECT_GT(changed, 0) << "the rods move";
        }
    }
    EXPECT_GT(rods, 0);
}

} // namespace
