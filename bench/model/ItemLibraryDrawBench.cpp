// Drawing 1,000 items cycling through the starter library's structures and vehicles (with
// their wheel sets) beside the same triangles, captured from the items' own drawing, in one
// vertex buffer per item kind drawn under the same matrices, and in one buffer for all.
#define GL_GLEXT_PROTOTYPES
#include "items3d/C3DItemObject.h"
#include "model/CTrainItemWheel.h"
#include "platform/bundle/AppBundle.h"
#include "platform/gl/CGLContextHandle.h"
#include "platform/gl/COffscreenGLContext.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kItems = 1000;
constexpr double kSize = 1.0;
constexpr float kExtent = 4.0F; // every item at size 1 lies within this
// Room for 4,194,304 values. A captured triangle takes 11: the token, the corner count and three
// corners of three values.
constexpr int kFeedbackFloats = 1 << 22;

// Fixed before Mesa reads it, at program start.
const bool sThreadsFixed = setenv("LP_NUM_THREADS", "2", 1) == 0;

// DrawBuffer relies on this layout: 24 bytes a vertex, with the normal 12 bytes in.
struct Vertex {
    float position[3];
    float normal[3];
};

struct Library {
    Library() : context(kWidth, kHeight) {
        context.MakeCurrent();
        AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
        std::vector<std::string> files;
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(VANTOREL_APP_FOLDER) / "data"))
            if (entry.is_regular_file() && entry.path().string().find("/Track/") == std::string::npos)
                files.push_back(entry.path().string());
        // Directory iteration has no fixed order. Sorting gives each kind the same index in every
        // run, so the three benchmarks place the same kinds at the same spots.
        std::sort(files.begin(), files.end());
        for (const std::string& path : files)
            if (C3DItemObject* item = C3DItemObject::CreateC3DItemObjectFromPath(path.c_str());
                item != nullptr && !item->IsEmpty())
                items.push_back(item);
        // Items, wheels and info are parallel: one index selects a kind in all three. The
        // reference from emplace_back is used only during this call, so later growth of the vector
        // doesn't matter.
        for (C3DItemObject* item : items) {
            wheels.push_back(std::make_unique<CTrainItemWheel>());
            wheels.back()->GetTrainWheelDrawInfo(item, kSize, 0.15, 0.02, info.emplace_back());
        }
        SetView();
    }
    // The destructor body runs before the members are destroyed, so the items are disposed of
    // while the context still exists.
    ~Library() { C3DItemObject::DisposeAllC3DItemObject(); }

    static void SetView() {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The 2 by 1.5 opening has the same 4:3 shape as the 800 by 600 viewport, so nothing is
        // stretched.
        glFrustum(-1, 1, -0.75, 0.75, 1, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, -3, -40);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
    }
    // Lays the items out 40 to a row, in 25 rows going away from the viewer: item 85 goes to x
    // -15, z -2. The translation multiplies the current matrix, so callers push and pop around it.
    static void Place(int i) { glTranslatef(float(i % 40) - 20.0F, 0.0F, -float(i / 40)); }

    void DrawItem(std::size_t kind) {
        items[kind]->drawGL(kSize, false, 1.0F, kDetailFull);
        wheels[kind]->drawGL(info[kind], kSize, false, 1.0F, kDetailFull);
    }

    // The triangles an item kind draws, in its own coordinates, with face normals.
    std::vector<Vertex> Capture(std::size_t kind) {
        std::vector<GLfloat> buffer(kFeedbackFloats);
        // An identity modelview and an orthographic box make window coordinates a plain scaling of
        // the item's own, which can be undone exactly enough below. Both matrices are pushed first
        // so that the view from SetView comes back afterwards.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-kExtent, kExtent, -kExtent, kExtent, -kExtent, kExtent);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        // GL requires the buffer to be given before feedback mode is entered. In that mode the
        // item's drawing is written here as transformed primitives, and no pixels are produced.
        glFeedbackBuffer(kFeedbackFloats, GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        DrawItem(kind);
        // Leaving feedback mode returns the number of values written, or a negative number if the
        // buffer overflowed, in which case the loop below reads nothing.
        const GLint used = glRenderMode(GL_RENDER);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        // Reverses the viewport and projection: window x 600 gives (600 / 800 * 2 - 1) * 4 = 2.
        // Depth runs away from the viewer, hence the minus sign: depth 0 is z 4 and depth 1 is z
        // -4. This relies on the viewport set by SetView and the default depth range.
        auto back = [&](const GLfloat* w) {
            return Vertex{{(w[0] / kWidth * 2 - 1) * kExtent, (w[1] / kHeight * 2 - 1) * kExtent,
                           -(w[2] * 2 - 1) * kExtent},
                          {0, 0, 0}};
        };
        std::vector<Vertex> out;
        // Each record has its own length, and i must move past exactly that many values or the
        // next token is misread. With GL_3D a vertex is three values: a line has two vertices, a
        // pass-through one value, and the remaining kinds a single vertex.
        for (GLint i = 0; i < used;) {
            const auto token = GLint(buffer[std::size_t(i++)]);
            if (token == GL_POLYGON_TOKEN) {
                const auto n = GLint(buffer[std::size_t(i++)]);
                std::vector<Vertex> polygon;
                for (GLint k = 0; k < n; ++k, i += 3) polygon.push_back(back(&buffer[std::size_t(i)]));
                // Clipping can give a polygon more than three corners, so it is split into a fan:
                // corners 0, 1, 2, 3 become triangles 0-1-2 and 0-2-3.
                for (GLint k = 1; k + 1 < n; ++k)
                    for (const Vertex& v : {polygon[0], polygon[std::size_t(k)], polygon[std::size_t(k + 1)]})
                        out.push_back(v);
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                i += 6;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                i += 1;
            } else {
                i += 3;
            }
        }
        // Feedback in GL_3D form carries no normals, so each triangle gets the cross product of
        // two of its edges, shared by its three corners.
        for (std::size_t t = 0; t + 2 < out.size(); t += 3) {
            const float* a = out[t].position;
            const float* b = out[t + 1].position;
            const float* c = out[t + 2].position;
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                u[0] * v[1] - u[1] * v[0]};
            for (std::size_t k = 0; k < 3; ++k) std::copy(n, n + 3, out[t + k].normal);
        }
        return out;
    }

    COffscreenGLContext context;
    std::vector<C3DItemObject*> items;
    std::vector<std::unique_ptr<CTrainItemWheel>> wheels;
    std::vector<CTrainItemWheel::WheelDrawInfo> info;
};

void BM_LibraryItems(benchmark::State& state) {
    Library library;
    auto frame = [&library] {
        const StGLCurrentContextCache context; // as the renderer holds it for a frame
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < kItems; ++i) {
            glPushMatrix();
            Library::Place(i);
            // Kinds repeat in turn, with the same remainder in all three benchmarks. At least one
            // item must have loaded, since the remainder divides by their number.
            library.DrawItem(std::size_t(i) % library.items.size());
            glPopMatrix();
        }
        glFinish();
    };
    // The first frame records the lists and uploads the textures, as the baselines fill
    // their buffers before they are timed.
    frame();
    for (auto _ : state) frame();
    state.counters["kinds"] = double(library.items.size());
}
BENCHMARK(BM_LibraryItems)->Unit(benchmark::kMillisecond);

// The buffer must be bound before the pointers are set, because they are then offsets into it. The
// caller enables the vertex and normal arrays beforehand.
void DrawBuffer(GLuint buffer, GLsizei count) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), nullptr);
    glNormalPointer(GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(sizeof(float) * 3));
    glDrawArrays(GL_TRIANGLES, 0, count);
}

GLuint Upload(const std::vector<Vertex>& vertices) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // Left bound, this buffer would make a later client pointer, such as one set while the next
    // kind is captured, count as an offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}

// Baseline: each kind's captured triangles in its own buffer, drawn under each item's
// placement.
void BM_LibraryBufferPerKind(benchmark::State& state) {
    Library library;
    std::vector<GLuint> buffers;
    std::vector<GLsizei> counts;
    double triangles = 0;
    for (std::size_t k = 0; k < library.items.size(); ++k) {
        const auto vertices = library.Capture(k);
        buffers.push_back(Upload(vertices));
        counts.push_back(GLsizei(vertices.size()));
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glColor4f(1, 1, 1, 1);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < kItems; ++i) {
            const std::size_t kind = std::size_t(i) % buffers.size();
            glPushMatrix();
            Library::Place(i);
            DrawBuffer(buffers[kind], counts[kind]);
            glPopMatrix();
            // Summed over all frames and divided by the iterations below, giving the average per
            // frame; 36 vertices count as 12 triangles.
            triangles += counts[kind] / 3.0;
        }
        glFinish();
    }
    state.counters["triangles_per_frame"] =
        benchmark::Counter(triangles / double(state.iterations()));
    glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
}
BENCHMARK(BM_LibraryBufferPerKind)->Unit(benchmark::kMillisecond);

// Baseline: all 1,000 placed items' triangles in one buffer and one draw.
void BM_LibraryOneBuffer(benchmark::State& state) {
    Library library;
    std::vector<std::vector<Vertex>> kinds;
    for (std::size_t k = 0; k < library.items.size(); ++k) kinds.push_back(library.Capture(k));
    std::vector<Vertex> all;
    // Each vertex is copied, so the captured kind stays unshifted for its next use. The offsets
    // repeat those of Library::Place and must change together with it; normals need no change
    // under a translation.
    for (int i = 0; i < kItems; ++i)
        for (Vertex v : kinds[std::size_t(i) % kinds.size()]) {
            v.position[0] += float(i % 40) - 20.0F;
            v.position[2] += -float(i / 40);
            all.push_back(v);
        }
    const GLuint buffer = Upload(all);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glColor4f(1, 1, 1, 1);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawBuffer(buffer, GLsizei(all.size()));
        glFinish();
    }
    glDeleteBuffers(1, &buffer);
}
BENCHMARK(BM_LibraryOneBuffer)->Unit(benchmark::kMillisecond);

} // namespace
