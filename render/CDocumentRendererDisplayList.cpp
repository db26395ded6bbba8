// CDocumentRenderer: the display-list registry. Builders record their geometry once under
// a logical id and replay it in later frames; the model and the windows drop the ids of
// what they change.
#include "render/CDocumentRenderer.h"

#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "render/RendererShared.h"

#include <GL/gl.h>

#include <vector>

namespace {

using renderershared::DrawsGL;

constexpr unsigned long kTrackLevelBand = 20000000;
constexpr unsigned long kTrackDetailBand = 1000000;
constexpr unsigned long kTrackFirstId = 1000000;
constexpr unsigned long kTrackShadowFirstId = 11000000;
constexpr unsigned long kDetailCount = 10;
constexpr unsigned long kBuildinShadowOffset = 10;
constexpr unsigned long kFirstTerrainId = 328;
constexpr unsigned long kLastTerrainId = 336;

bool IsDetail(eDetail detail) {
    return static_cast<unsigned long>(static_cast<UInt32>(detail)) < kDetailCount;
}

} // namespace

bool CDocumentRenderer::sCreateNewDisplayListFlg = false;

// A start while another list records would nest lists, and the inner end would cut the
// outer one: it records and registers nothing, and its end leaves the outer list open.
void CDocumentRenderer::createNewDisplayList(unsigned long id) {
    if (recordingList != 0) {
        ++nestedRecording;
        return;
    }
    if (!DrawsGL() || displayListMap.contains(id)) return;
    const GLuint name = glGenLists(1);
    if (name == 0) return;
    glNewList(name, GL_COMPILE_AND_EXECUTE);
    recordingList = name;
    sCreateNewDisplayListFlg = true;
    displayListMap[id] = name;
}

bool CDocumentRenderer::callDisplayList(unsigned long id) {
    auto it = displayListMap.find(id);
    if (it == displayListMap.end() || !DrawsGL() || it->second == 0) return false;
    if (glIsList(GLuint(it->second)) != GL_TRUE) {
        it->second = 0; // drawn directly from now on, until the id is disposed
        return false;
    }
    glCallList(GLuint(it->second));
    return true;
}

void CDocumentRenderer::endDisplayList() {
    if (nestedRecording > 0) {
        --nestedRecording;
        return;
    }
    if (recordingList == 0) return;
    recordingList = 0;
    if (DrawsGL()) glEndList();
}

void CDocumentRenderer::setCreateNewDisplayListFlg(bool on) {
    sCreateNewDisplayListFlg = on;
}

bool CDocumentRenderer::getCreateNewDisplayListFlg() {
    return sCreateNewDisplayListFlg;
}

bool CDocumentRenderer::GetCreateNewDisplayListFlg() {
    return getCreateNewDisplayListFlg();
}

void CDocumentRenderer::resetCreateNewDisplayListFlg() {
    sCreateNewDisplayListFlg = false;
}

void CDocumentRenderer::disposeDisplayListIndexID(unsigned long id) {
    if (!DrawsGL()) return;
    auto it = displayListMap.find(id);
    if (it == displayListMap.end()) return;
    const GLuint name = GLuint(it->second);
    if (name != 0 && glIsList(name) == GL_TRUE) glDeleteLists(name, 1);
    displayListMap.erase(it);
}

void CDocumentRenderer::disposeAllDisplayListIndexIDMap() {
    if (!DrawsGL()) return;
    const auto copy = displayListMap;
    for (const auto& [id, name] : copy)
        if (id != 0) disposeDisplayListIndexID(id);
    displayListMap.clear();
}

void CDocumentRenderer::DisposeDisplayList() {
    if (sCDocumentRenderer != nullptr) sCDocumentRenderer->disposeAllDisplayListIndexIDMap();
}

// From outside a frame: the list is freed in the renderer's own context, or, with none
// recorded or usable, only forgotten.
void CDocumentRenderer::DisposeDisplayListIndexID(unsigned long id) {
    if (sCDocumentRenderer == nullptr) return;
    StGLContextMakeCurrent context(sCDocumentRenderer->glContext);
    if (context.IsReady()) sCDocumentRenderer->disposeDisplayListIndexID(id);
    else sCDocumentRenderer->displayListMap.erase(id);
}

// The base board, the ground around the layout, the sky box, the ground meshes and the
// tunnel meshes, with the meshes' draw arrays so that they are built anew.
void CDocumentRenderer::DisposeTerrainDisplayList() {
    for (unsigned long id = kFirstTerrainId; id <= kLastTerrainId; ++id)
        DisposeDisplayListIndexID(id);
    if (sCDocumentRenderer != nullptr) sCDocumentRenderer->disposeTerrainDrawArrays();
}

void CDocumentRenderer::DisposeTrackDisplayList(SInt32 level, SInt32 column, SInt32 row) {
    forgetCullCells();
    for (unsigned long detail = 0; detail < kDetailCount; ++detail)
        DisposeDisplayListIndexID(getTrackDisplayListIndexID(
            column, row, getStartTrackDisplayListIndexID(level, eDetail(detail), false)));
    DisposeDisplayListIndexID(getTrackDisplayListIndexID(
        column, row, getStartTrackDisplayListIndexID(level, kDetailFull, true)));
}

void CDocumentRenderer::DisposeTrackDisplayList(CTrackItem* item) {
    if (CTrackItem::FindTrackCell(item) == nullptr) return;
    const TrackCell cell = item->GetTrackCell();
    DisposeTrackDisplayList(item->GetLevel(), cell.column, cell.row);
    item->InitBoundingBoxDepth();
}

// Every id from the first track band up to the end of the last level's band.
void CDocumentRenderer::DisposeTrackDisplayList() {
    forgetCullCells();
    if (sCDocumentRenderer == nullptr || !DrawsGL()) return;
    auto& lists = sCDocumentRenderer->displayListMap;
    const unsigned long first = kTrackFirstId;
    const unsigned long last = static_cast<unsigned long>(CTrackItem::kLevelCount) * kTrackLevelBand;
    std::vector<unsigned long> ids;
    for (auto it = lists.lower_bound(first); it != lists.end() && it->first < last; ++it)
        ids.push_back(it->first);
    for (unsigned long id : ids)
        sCDocumentRenderer->disposeDisplayListIndexID(id);
}

unsigned long CDocumentRenderer::getStartTrackDisplayListIndexID(SInt32 level, eDetail detail,
                                                                 bool shadow) {
    if (!IsDetail(detail)) return 0;
    const unsigned long levelStart = static_cast<unsigned long>(level) * kTrackLevelBand;
    if (shadow) return levelStart + kTrackShadowFirstId;
    return levelStart + kTrackFirstId + static_cast<unsigned long>(detail) * kTrackDetailBand;
}

unsigned long CDocumentRenderer::getTrackDisplayListIndexID(SInt32 column, SInt32 row,
                                                            unsigned long start) {
    if (sCDocumentRenderer == nullptr) return 0;
    return start +
           static_cast<unsigned long>(row) *
               static_cast<unsigned long>(sCDocumentRenderer->GetCol()) +
           static_cast<unsigned long>(column);
}

unsigned long CDocumentRenderer::getBuildinItemDisplayListIndexID(unsigned long base,
                                                                  eDetail detail, bool shadow) {
    if (base == 0 || !IsDetail(detail)) return 0;
    return base + static_cast<unsigned long>(detail) + (shadow ? kBuildinShadowOffset : 0);
}
