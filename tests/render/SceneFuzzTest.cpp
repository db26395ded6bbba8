// Random cells of every shape and line kind, with odd depths, controls of every type with
// any frame and number, structures of any type and name (none, missing, an empty item, a
// huge one) and vehicles without items, drawn in both passes at details -1 to 11: no
// OpenGL error, no matrix value that is not finite, and the state and matrix stacks as
// they were.
#include "tests/render/TrackRenderer.h"

#include "items3d/C3DItemObject.h"
#include "items3d/CPrimitive.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackControlItemManager.h"
#include "model/CTrackStructureItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

// Random places run from 0 to 7 in both directions, which matches the 8 by 8 track the test makes,
// so no cell is placed beyond the layout's edge.
constexpr SInt32 kSide = 8;
constexpr double kDepths[] = {-100.0, 0.0, 0.5, 1.0, 3.0, 40.0, -3.0};
// The values are cast to the line kind as they stand, so AppnedTrackRail is also handed a negative
// one.
constexpr SInt32 kKinds[] = {0, 1, 2, 3, 4, 100, 101, 7, -1};
constexpr SInt32 kStructureTypes[] = {0, 200, 201, 202, 9000, 5, -1, 9001};
// Items registers only the last two names; a structure may also get no name at all.
const char* const kNames[] = {nullptr, "", "Missing.vn3", "Empty.vn3", "Huge.vn3"};
constexpr SInt32 kNumbers[] = {0, 1, -1, 99, 123456, std::numeric_limits<SInt32>::max(),
                               std::numeric_limits<SInt32>::min()};
// Each edge of a frame is picked from here on its own, so left can exceed right. The widest pick,
// from -32768 to 32767, spans 65535, which does not fit in an SInt16.
constexpr SInt16 kFrameValues[] = {0, 1, 39, 40, 20, -5, 41, 400, -32768, 32767};

// What a builder must leave as it found it.
struct GLSnapshot {
    GLint modelview = 0, projection = 0, texture = 0, frontFace = 0, matrixMode = 0;
    GLboolean texturing = 0, blending = 0, depthWrites = 0, lighting = 0;
    GLfloat matrix[16] = {};

    // Reading the state leaves the GL error flag alone, so an error raised by a draw is still
    // there for glGetError afterwards.
    static GLSnapshot Take() {
        GLSnapshot s;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelview);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projection);
        glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &s.texture);
        glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        s.texturing = glIsEnabled(GL_TEXTURE_2D);
        s.blending = glIsEnabled(GL_BLEND);
        s.lighting = glIsEnabled(GL_LIGHTING);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthWrites);
        // This query reads the top of the modelview stack whatever the current matrix mode is, so
        // a builder that leaves another mode set does not spoil the comparison.
        glGetFloatv(GL_MODELVIEW_MATRIX, s.matrix);
        return s;
    }
    // Empty when other is the same state; else what differs.
    std::string Differences(const GLSnapshot& o) const {
        // This snapshot is the state before and o the state after, so the wording follows o:
        // texturing 0 here and 1 in o gives "texturing-left-on".
        std::string out;
        auto check = [&](bool same, const char* what) {
            if (!same) out += std::string(what) + " ";
        };
        check(modelview == o.modelview, "modelview-depth");
        check(projection == o.projection, "projection-depth");
        check(texture == o.texture, "texture-depth");
        check(frontFace == o.frontFace, "front-face");
        check(matrixMode == o.matrixMode, "matrix-mode");
        check(texturing == o.texturing, o.texturing ? "texturing-left-on" : "texturing-left-off");
        check(blending == o.blending, o.blending ? "blending-left-on" : "blending-left-off");
        check(depthWrites == o.depthWrites, "depth-writes");
        check(lighting == o.lighting, "lighting");
        for (int i = 0; i < 16; ++i) {
            // Only the later matrix is tested for finite values. A NaN there is reported twice,
            // since it also compares unequal to anything; an infinity present in both snapshots is
            // caught by this check alone.
            check(std::isfinite(o.matrix[i]), "matrix-not-finite");
            // The comparison is exact. Popping a pushed matrix brings back the same bits, while
            // undoing a transform with its inverse can leave a rounding difference that fails
            // here.
            check(matrix[i] == o.matrix[i], "matrix");
        }
        return out;
    }
};

class SceneFuzzTest : public TrackRendererTest {
protected:
    void TearDown() override {
        // A failed ASSERT returns from the test in the middle of a round, so the round's objects
        // are released here. After a complete run these calls come a second time and must cope
        // with nothing being left. The vehicles' controller goes before the cells the vehicles
        // were built on.
        CTrainControler::DisposeCTrainControler();
        CTrackControlItemManager::DisposeCTrackControlItemManager();
        C3DItemObject::DisposeAllC3DItemObject();
        CTrackItem::DisposeAllCTrackItem();
        TrackRendererTest::TearDown();
    }

    // Needed again in each round, because the end of a round disposes of all items.
    static void Items() {
        C3DItemObject::GetC3DItemObjectNameMap()["Empty.vn3"] = new C3DItemObject();
        auto* huge = new C3DItemObject();
        PrimitiveParam param;
        CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, param);
        // In single precision, values near the 1e5 offset below are about 0.0078 apart, so a
        // thickness of 1e-9 vanishes and the box's top and bottom coincide.
        param.SetBoxSize(1e6, 1e-9, 1e6);
        huge->GetC3DObject()->AddCPrimitive(param);
        huge->SetTransration({1e5, -1e5, 0.0});
        huge->SetItemInfoFlg(C3DItemObject::kBillboard, true);
        C3DItemObject::GetC3DItemObjectNameMap()["Huge.vn3"] = huge;
    }

    // The four picks are separate statements, which fixes the order in which they draw from the
    // shared generator.
    static Rect RandomFrame(std::mt19937& random) {
        std::uniform_int_distribution<int> pick(0, int(std::size(kFrameValues)) - 1);
        Rect frame;
        frame.left = kFrameValues[pick(random)];
        frame.top = kFrameValues[pick(random)];
        frame.right = kFrameValues[pick(random)];
        frame.bottom = kFrameValues[pick(random)];
        return frame;
    }

    // Runs after Items, so the registered names are already in the map when the structures are
    // given theirs.
    static void RandomCells(std::mt19937& random) {
        std::uniform_int_distribution<int> place(0, kSide - 1), level(0, 4), shape(-1, 6);
        std::uniform_int_distribution<int> kind(0, int(std::size(kKinds)) - 1), turns(0, 3);
        std::uniform_int_distribution<int> depth(0, int(std::size(kDepths)) - 1);
        std::uniform_int_distribution<int> control(300, 316), count(0, 3);
        std::uniform_int_distribution<int> structure(0, int(std::size(kStructureTypes)) - 1);
        std::uniform_int_distribution<int> name(0, int(std::size(kNames)) - 1);
        std::uniform_int_distribution<int> number(0, int(std::size(kNumbers)) - 1);
        for (int n = 0; n < 40; ++n) {
            const TrackCell at{SInt16(place(random)), SInt16(place(random))};
            const SInt32 l = level(random);
            // A place picked twice keeps its first cell, so the 40 tries give at most 40 cells
            // among the 8 x 8 x 5 = 320 places.
            if (CTrackItem::FindTrackCell(l, at) != nullptr) continue;
            CTrackItem* cell = CTrackItem::CreateCTrackItem(at, l);
            for (int lines = count(random); lines > 0; --lines)
                cell->AppnedTrackRail(eTrackType(shape(random)),
                                      LineItem::eLineItemType(kKinds[kind(random)]));
            for (int i = turns(random); i > 0; --i) cell->Rotate();
            // The list can be null, as a cell may have drawn a count of 0 lines.
            if (auto* list = cell->GetLineItemList())
                for (LineItem* line : *list)
                    for (Pt& point : line->GetPtList()) point.depth = float(kDepths[depth(random)]);
            for (int controls = count(random); controls > 0; --controls) {
                const auto type = CTrackControlItem::eControlType(control(random));
                cell->AppnedTrackControl(type);
                // The control is looked up again rather than assumed, so a type the cell did not
                // take is passed over.
                if (CTrackControlItem* c = cell->HasControl(type)) {
                    c->SetFrame(RandomFrame(random));
                    c->SetControlValue(kNumbers[number(random)]);
                    c->SetControlIndexNumber(kNumbers[number(random)]);
                }
            }
            // The count is 0 to 3, so about three cells in four get a structure.
            if (count(random) > 0) {
                auto* s = new CTrackStructureItem(
                    CTrackStructureItem::eStructureType(kStructureTypes[structure(random)]), cell,
                    kNames[name(random)]);
                s->SetFrame(RandomFrame(random));
                cell->SetTrackStructureItem(s);
            }
        }
    }
};

// The cell's lines, structure and controls, for a failure's message.
std::string Describe(CTrackItem* cell) {
    std::string out = " lines:";
    if (auto* list = cell->GetLineItemList())
        for (LineItem* line : *list) out += " " + std::to_string(line->GetLineItemType());
    if (CTrackStructureItem* s = cell->GetCTrackStructureItem())
        out += " structure " + std::to_string(s->GetStructureType());
    // A control whose type lies outside 301 to 315 is not listed in the message.
    for (UInt32 type = 301; type <= 315; ++type)
        if (cell->HasControl(CTrackControlItem::eControlType(type)))
            out += " control " + std::to_string(type);
    return out;
}

} // namespace

TEST_F(SceneFuzzTest, RandomCellsDrawSafelyInBothPasses) {
    // One generator runs through all rounds, so a round's layout depends on the picks before it.
    // The fixed seed repeats a run on the same build; another standard library may map the same
    // numbers to other picks.
    std::mt19937 random(20261216);
    for (int round = 0; round < 3; ++round) {
        TrackRenderer* r = MakeTrack(kSide, kSide);
        CTrainControler::InitCTrainControler();
        Items();
        RandomCells(random);
        // Vehicles: one whose item is missing, one on a cell without lines.
        CTrackItem* bare = CTrackItem::CreateCTrackItem(TrackCell{0, 0}, 4);
        new CTrainItem(bare, CTrainItem::kSteamLocomotive, "Missing.vn3");
        new CTrainItem(bare, CTrainItem::kLocomotive, "Huge.vn3");
        // Rounds 0 and 2 draw by day and round 1 at the brightness that PlacedItemsTest treats as
        // night.
        r->SetLight0Brightness(round == 1 ? 0.5 : 1.0);
        // The state the frame's passes hand to every builder.
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        TrackRenderer::ItemDataMap all;
        for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level)
            for (const auto& [key, cell] : *CTrackItem::GetTrackCellMap(level)) {
                TrackRenderer::ItemData item;
                item.trackItem = cell;
                for (bool shadow : {false, true})
                    for (int detail = -1; detail <= 11; ++detail) {
                        item.detail = eDetail(detail);
                        // The remainder keeps the sign in C++: detail -1 gives -1 and so alpha 0.
                        // Details 0, 1 and 2 give 1, 0.5 and 0, and the pattern repeats up to 11.
                        item.alpha = detail % 3 == 0 ? 1.0f : detail % 3 == 1 ? 0.5f : 0.0f;
                        const GLSnapshot before = GLSnapshot::Take();
                        r->drawRendererTrack(item, shadow, 0);
                        r->drawRendererStructureGL(item, shadow, 0);
                        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << detail << " " << shadow;
                        // Stopping at the first difference keeps a leaked state from being blamed
                        // on the cells drawn after it.
                        ASSERT_EQ(before.Differences(GLSnapshot::Take()), "")
                            << "detail " << detail << (shadow ? " shadow" : "") << Describe(cell);
                    }
                // The loop ends at detail 11 with alpha 0, so both are set anew before the cell
                // joins the combined pass.
                item.detail = kDetailFull;
                item.alpha = 1.0f;
                // The running count serves as the distance: 0, 1, 2 and so on. Keys never repeat,
                // so no entry is lost to an equal key, and the vehicles below follow the cells.
                all.emplace(double(all.size()), item);
            }
        for (CTrainItem* vehicle : CTrainControler::GetCTrainControler()->GetCTrainItemList()) {
            TrackRenderer::ItemData item;
            item.trainItem = vehicle;
            item.alpha = 1.0f;
            all.emplace(double(all.size()), item);
        }
        // One snapshot spans the blended pass, the vehicles and the smoke, so a difference found
        // at the end does not tell which of them caused it.
        const GLSnapshot before = GLSnapshot::Take();
        r->drawRendererTrackBlendObjectGL(all);
        for (auto& [distance, item] : all)
            if (item.trainItem != nullptr)
                for (bool shadow : {false, true}) r->drawRendererTrainGL(item, shadow, 0);
        r->drawRendererTrainSmoke();
        // EXPECT lets the round go on to its clean-up after a failure.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(before.Differences(GLSnapshot::Take()), "");
        CTrainControler::DisposeCTrainControler();
        CTrackControlItemManager::DisposeCTrackControlItemManager();
        C3DItemObject::DisposeAllC3DItemObject();
        CTrackItem::DisposeAllCTrackItem();
    }
}
