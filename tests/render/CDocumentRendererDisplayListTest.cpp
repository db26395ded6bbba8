// The display-list registry: ids, recording and replay, lists gone missing, nested starts
// and disposal.
#include "tests/render/TestRenderer.h"

#include <GL/gl.h>

namespace {

using DisplayListTest = RendererTest;

// Records a point list under id with the registry's pattern; true when it was replayed.
bool DrawRecorded(TestRenderer* r, unsigned long id) {
    if (r->callDisplayList(id)) return true;
    r->createNewDisplayList(id);
    glBegin(GL_POINTS);
    glVertex3d(0.0, 0.0, 0.0);
    glEnd();
    r->endDisplayList();
    return false;
}

} // namespace

TEST_F(DisplayListTest, IdsOfTrackCellsAndBuiltInItems) {
    Make(30, 20);
    const unsigned long start =
        CDocumentRenderer::getStartTrackDisplayListIndexID(2, eDetail(3), false);
    EXPECT_EQ(CDocumentRenderer::getTrackDisplayListIndexID(5, 4, start), 44000125ul);
    const unsigned long shadow =
        CDocumentRenderer::getStartTrackDisplayListIndexID(2, eDetail(3), true);
    EXPECT_EQ(CDocumentRenderer::getTrackDisplayListIndexID(5, 4, shadow), 51000125ul);
    for (SInt32 detail : {-1, 10, 11})
        EXPECT_EQ(CDocumentRenderer::getStartTrackDisplayListIndexID(0, eDetail(detail), false),
                  0ul);
    EXPECT_EQ(CDocumentRenderer::getBuildinItemDisplayListIndexID(47, kDetailFull, false), 47ul);
    EXPECT_EQ(CDocumentRenderer::getBuildinItemDisplayListIndexID(47, eDetail(9), true), 66ul);
    EXPECT_EQ(CDocumentRenderer::getBuildinItemDisplayListIndexID(47, eDetail(10), false), 0ul);
    EXPECT_EQ(CDocumentRenderer::getBuildinItemDisplayListIndexID(0, kDetailFull, false), 0ul);
    CDocumentRenderer::DisposeCDocumentRenderer();
    EXPECT_EQ(CDocumentRenderer::getTrackDisplayListIndexID(5, 4, start), 0ul);
}

TEST_F(DisplayListTest, RecordsOnceReplaysAndDisposes) {
    TestRenderer* r = Make(30, 20);
    EXPECT_FALSE(DrawRecorded(r, 328));
    EXPECT_TRUE(r->getCreateNewDisplayListFlg());
    EXPECT_TRUE(DrawRecorded(r, 328));
    const GLuint name = GLuint(r->displayListMap.at(328));
    EXPECT_TRUE(glIsList(name));

    // A list deleted behind the registry's back is drawn directly until its id is disposed.
    glDeleteLists(name, 1);
    EXPECT_FALSE(r->callDisplayList(328));
    EXPECT_EQ(r->displayListMap.at(328), 0ul);
    EXPECT_FALSE(DrawRecorded(r, 328));
    EXPECT_EQ(r->displayListMap.at(328), 0ul);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); // no unmatched glEndList

    DrawRecorded(r, 330);
    const GLuint sky = GLuint(r->displayListMap.at(330));
    CDocumentRenderer::DisposeTerrainDisplayList();
    EXPECT_TRUE(r->displayListMap.empty());
    EXPECT_FALSE(glIsList(sky));

    // The ten detail lists and the shadow list of one cell.
    for (SInt32 detail = 0; detail < 10; ++detail)
        DrawRecorded(
            r, CDocumentRenderer::getTrackDisplayListIndexID(
                   3, 2,
                   CDocumentRenderer::getStartTrackDisplayListIndexID(1, eDetail(detail), false)));
    DrawRecorded(
        r, CDocumentRenderer::getTrackDisplayListIndexID(
               3, 2, CDocumentRenderer::getStartTrackDisplayListIndexID(1, kDetailFull, true)));
    DrawRecorded(r, 7);
    EXPECT_EQ(r->displayListMap.size(), 12u);
    CDocumentRenderer::DisposeTrackDisplayList(1, 3, 2);
    CDocumentRenderer::DisposeTrackDisplayList(1, 4, 2); // a cell without lists
    EXPECT_EQ(r->displayListMap.size(), 1u);
    CDocumentRenderer::DisposeDisplayList();
    EXPECT_TRUE(r->displayListMap.empty());
}

// A start during a recording must neither nest lists nor end the outer one early: the
// outer list keeps everything drawn after the inner end.
TEST_F(DisplayListTest, NestedStartRecordsNothingAndKeepsTheOuterListOpen) {
    TestRenderer* r = Make(10, 10);
    r->createNewDisplayList(100);
    glBegin(GL_POINTS);
    glVertex3d(0.0, 0.0, 0.0);
    glEnd();
    r->createNewDisplayList(101);
    r->endDisplayList();
    glColor3f(0.25f, 0.5f, 0.75f); // after the inner end: still recorded in 100
    r->endDisplayList();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(r->displayListMap.contains(101));

    glColor3f(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(r->callDisplayList(100));
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);
}
