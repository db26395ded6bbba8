// The inside of tunnels: a floor flat under the hill and a vault raised along the tunnel's
// track, both kept in their display lists.
#include "model/CLandscapeItem.h"
#include "render/CTerrain.h"
#include "tests/render/GroundCell.h"
#include "tests/render/TestRenderer.h"

#include <algorithm>

namespace {

class TunnelTerrainTest : public RendererTest {
protected:
    void TearDown() override {
        CLandscapeItem::ClearAll();
        CTrackItem::DisposeAllCTrackItem();
        RendererTest::TearDown();
    }
    static void Heights(const CTerrain* mesh, float& low, float& high) {
        low = 1e9f;
        high = -1e9f;
        const CTerrain::TrianglesElements* e = const_cast<CTerrain*>(mesh)->GetTrianglesElementsArray();
        for (SInt32 k = 0; e != nullptr && k < const_cast<CTerrain*>(mesh)->GetTrianglesElementsCount(); ++k) {
            low = std::min(low, e[k].position[1]);
            high = std::max(high, e[k].position[1]);
        }
    }
};

} // namespace

TEST_F(TunnelTerrainTest, WithoutTunnelsNothingIsDrawnButBothListsExist) {
    TestRenderer* r = Make(5, 5);
    r->realGround = true;
    r->Ground(true);
    r->Tunnels();
    EXPECT_TRUE(r->displayListMap.contains(334));
    EXPECT_TRUE(r->displayListMap.contains(335));
    EXPECT_EQ(r->tunnelWallTerrain->GetTrianglesElementsCount(), 0);
    EXPECT_EQ(r->tunnelFloorTerrain->GetTrianglesElementsCount(), 0);
}

// Three tunnel cells along row 2 of a 7 x 5 layout under a hill.
TEST_F(TunnelTerrainTest, TheFloorLiesFlatUnderTheHillAndTheVaultRisesOneCell) {
    TestRenderer* r = Make(7, 5);
    auto* hill = new CLandscapeItem;
    Rect frame;
    frame.left = 39, frame.top = 39, frame.right = 240, frame.bottom = 160;
    hill->SetFrameRect(frame);
    SInt32 columns = 0, rows = 0;
    hill->calcMeshCount(columns, rows);
    hill->GetDepthList().assign(std::size_t(rows), std::vector<double>(std::size_t(columns), 0.5));
    for (SInt16 c = 2; c <= 4; ++c)
        (new GroundCell(c, 2, 0))->tunnel = true;
    r->realGround = true;
    r->Ground(true);
    r->Tunnels();
    float low = 0, high = 0;
    Heights(r->tunnelFloorTerrain, low, high);
    // At 0 under the hill, a ground lift below the ground where it lies at 0.
    const float lift = float(r->GetRenderInfo()->groundLift);
    EXPECT_GT(r->tunnelFloorTerrain->GetTrianglesElementsCount(), 0);
    EXPECT_FLOAT_EQ(low, -lift);
    EXPECT_EQ(high, 0.0f);
    Heights(r->tunnelWallTerrain, low, high);
    EXPECT_GT(r->tunnelWallTerrain->GetTrianglesElementsCount(), 0);
    EXPECT_FLOAT_EQ(low, -lift);
    EXPECT_EQ(high, 1.0f);
    // Replayed from the lists afterwards: the meshes are not built again.
    const CTerrain* wall = r->tunnelWallTerrain;
    r->Tunnels();
    EXPECT_EQ(r->tunnelWallTerrain, wall);
}
