// Drawing an imported model (the duck) beside the bare calls it makes: one glDrawArrays per
// triangle set from the same arrays.
#include "items3d/import/Collada.h"
#include "items3d/import/GLModel.h"
#include "platform/gl/COffscreenGLContext.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSide = 64;
const std::string kDuck = "/usr/share/assimp/models/Collada/duck_triangulate.dae";

struct DuckScene {
    DuckScene() : context(kSide, kSide) {
        context.MakeCurrent();
        std::unique_ptr<Collada> reader(Collada::ColladaReadFile(kDuck.c_str(), &model));
    }
    // Members are destroyed in reverse order, so keeping the context ahead of the model means it
    // still exists while the model is torn down.
    COffscreenGLContext context;
    GLModel model;
};

// The returned pointers lead into the model's own items and are good only while it lives. An id
// that finds nothing, or an item that is not a Geometry, makes the cast null and the list empty;
// the baseline then draws nothing and its "sets" counter reads 0.
std::vector<GLModel::Triangles*> TriangleSets(GLModel& model, const char* geometryId) {
    std::vector<GLModel::Triangles*> sets;
    if (auto* geometry = dynamic_cast<GLModel::Geometry*>(model.findIdItem(geometryId)))
        for (GLModel::Item* child : geometry->children)
            if (auto* set = dynamic_cast<GLModel::Triangles*>(child))
                sets.push_back(set);
    return sets;
}

void BM_GLModelDraw(benchmark::State& state) {
    DuckScene scene;
    for (auto _ : state) {
        scene.model.draw();
        // GL may queue commands, so waiting here charges the rendering to the iteration that asked
        // for it.
        glFinish();
    }
}
BENCHMARK(BM_GLModelDraw);

// Baseline: the same triangle sets drawn with one glDrawArrays each.
void BM_DrawArraysPerSet(benchmark::State& state) {
    DuckScene scene;
    const std::vector<GLModel::Triangles*> sets = TriangleSets(scene.model, "LOD3spShape-lib");
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    for (auto _ : state) {
        for (GLModel::Triangles* set : sets) {
            glVertexPointer(3, GL_FLOAT, 0, set->positions.data());
            glNormalPointer(GL_FLOAT, 0, set->normals.data());
            glTexCoordPointer(2, GL_FLOAT, 0, set->texCoords.data());
            // Positions are packed as three floats a vertex, so 18 floats give a count of 6, or
            // two triangles.
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(set->positions.size() / 3));
        }
        glFinish();
    }
    state.counters["sets"] = static_cast<double>(sets.size());
}
BENCHMARK(BM_DrawArraysPerSet);

} // namespace
