// Bridge stands: a road pier stacks blocks of the built-in road block from under the road
// down to the ground, and draws none when the block is flat or missing or the span is not
// a number; a deep hollow stacks a bounded number.
#include "tests/render/TrackRenderer.h"

#include "items3d/C3DItemObject.h"
#include "items3d/CPrimitive.h"
#include "tests/support/GLFeedbackCapture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class BridgesTest : public TrackRendererTest {
protected:
    void TearDown() override {
        // The stand-in block was placed under the built-in number by hand: take it out so
        // that later tests load the real one.
        C3DItemObject::GetC3DItemObjectBuildinMap().erase(129);
        C3DItemObject::DisposeAllC3DItemObject();
        TrackRendererTest::TearDown();
    }
    // The built-in road block as a box of the height.
    static void RoadBlock(double height) {
        auto* item = new C3DItemObject();
        PrimitiveParam param;
        CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, param);
        param.SetBoxSize(0.3, height, 0.3);
        item->GetC3DObject()->AddCPrimitive(param);
        C3DItemObject::GetC3DItemObjectBuildinMap()[129] = item;
    }
};

} // namespace

TEST_F(BridgesTest, RoadPierBlocks) {
    TrackRenderer* r = MakeForCapture();
    // The lowest point drawn, or nothing.
    auto lowest = [&](double y, double ground) {
        const auto v = GLFeedbackCapture::AllVertices(GLFeedbackCapture::Capture([&] {
            r->object_bridgeStand_road(nullptr, false, 1.0f, kDetailFull, 0.5, y, 0.5, 0.5, ground);
        }));
        double low = 1e9;
        for (const auto& p : v) low = std::min(low, p.y);
        return low;
    };
    RoadBlock(0.0); // flat: no block height to divide by
    EXPECT_EQ(lowest(2.4, 0.0), 1e9);
    C3DItemObject::DisposeAllC3DItemObject();
    RoadBlock(0.25);
    // The block's height and bottom as the pier measures them, at the cell size.
    vertex lo, hi;
    ASSERT_TRUE(C3DItemObject::FindC3DItemObjectResID(129)->GetBoundingBox(1.0, lo, hi));
    double k = hi.y - lo.y;
    // The span's whole blocks and one more, the first hung 0.1 under the road.
    auto stackBottom = [&](double y, double ground) {
        return y - 0.1 - k * (std::trunc((y - ground) / k) + 1.0) + lo.y;
    };
    EXPECT_NEAR(lowest(2.4, 0.0), stackBottom(2.4, 0.0), 1e-4);
    EXPECT_EQ(lowest(2.4, std::numeric_limits<double>::quiet_NaN()), 1e9);
    EXPECT_EQ(lowest(-1.0, 0.0), 1e9); // below the ground: none
    C3DItemObject::DisposeAllC3DItemObject();
    RoadBlock(0.02);
    ASSERT_TRUE(C3DItemObject::FindC3DItemObjectResID(129)->GetBoundingBox(1.0, lo, hi));
    k = hi.y - lo.y;
    // A deep hollow stacks a bounded number of blocks, all within the capture.
    EXPECT_NEAR(lowest(0.2, -1e12), 0.2 - 0.1 - 256 * k + lo.y, 1e-4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
