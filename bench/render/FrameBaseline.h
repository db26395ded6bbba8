// The baseline of the whole-frame benchmarks: a frame's triangles captured once in feedback
// mode and drawn from one vertex buffer with one glDrawArrays, orthographic over the same
// viewport, one texture bound: the least work that puts the same triangles on the screen.
#pragma once

#define GL_GLEXT_PROTOTYPES
#include "render/CDocumentRenderer.h"
#include "tests/support/GLFeedbackCapture.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace framebaseline {

// The baseline's one texture: a 256 x 256 RGB picture.
constexpr GLsizei kTextureSide = 256;

// One vertex of the baseline's buffer.
struct BaselineVertex {
    float x, y, z;
    std::uint8_t r, g, b, a;
    float s, t;
};

inline std::uint8_t Byte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The frame's polygons, each as a fan of triangles, in window space as the capture maps it.
inline std::vector<BaselineVertex> CaptureFrame(CDocumentRenderer* renderer,
                                                std::size_t feedbackFloats) {
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const auto primitives = GLFeedbackCapture::Capture(
        [&] {
            // The frame sets no projection of its own: it keeps the view's.
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixd(projection);
            glMatrixMode(GL_MODELVIEW);
            renderer->drawRenderer();
        },
        GLFeedbackCapture::Content::kTextureCoordinates, feedbackFloats);
    std::vector<BaselineVertex> triangles;
    const auto put = [&](const GLFeedbackCapture::Vertex& v) {
        triangles.push_back({float(v.x), float(v.y), float(v.z), Byte(v.r), Byte(v.g), Byte(v.b),
                             Byte(v.a), float(v.s), float(v.t)});
    };
    for (const auto& p : primitives) {
        if (p.kind != GL_POLYGON_TOKEN) continue;
        for (std::size_t k = 1; k + 1 < p.vertices.size(); ++k) {
            put(p.vertices[0]);
            put(p.vertices[k]);
            put(p.vertices[k + 1]);
        }
    }
    return triangles;
}

inline GLuint BaselineTexture() {
    std::vector<GLubyte> rgb(std::size_t(kTextureSide) * kTextureSide * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = GLubyte(i * 7 % 251);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, kTextureSide, kTextureSide, GL_RGB, GL_UNSIGNED_BYTE,
                      rgb.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    return name;
}

} // namespace framebaseline

// Captures the renderer's frame and draws it the baseline's way for every run.
inline void RunOneVertexBuffer(benchmark::State& state, CDocumentRenderer* renderer,
                               std::size_t feedbackFloats) {
    using namespace framebaseline;
    const std::vector<BaselineVertex> triangles = CaptureFrame(renderer, feedbackFloats);
    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangles.size() * sizeof(BaselineVertex)),
                 triangles.data(), GL_STATIC_DRAW);
    const GLuint texture = BaselineTexture();
    constexpr double kExtent = GLFeedbackCapture::kExtent;
    constexpr GLsizei kStride = sizeof(BaselineVertex);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kExtent, kExtent, -kExtent, kExtent, -kExtent, kExtent);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_DEPTH_TEST);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, kStride,
                        reinterpret_cast<const void*>(offsetof(BaselineVertex, x)));
        glColorPointer(4, GL_UNSIGNED_BYTE, kStride,
                       reinterpret_cast<const void*>(offsetof(BaselineVertex, r)));
        glTexCoordPointer(2, GL_FLOAT, kStride,
                          reinterpret_cast<const void*>(offsetof(BaselineVertex, s)));
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(triangles.size()));
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glFinish();
    }
    state.counters["triangles"] = double(triangles.size() / 3);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &vbo);
    glDeleteTextures(1, &texture);
}

