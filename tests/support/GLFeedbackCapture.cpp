// Feedback-mode capture of drawing calls.
#include "tests/support/GLFeedbackCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

// GL_4D_COLOR_TEXTURE: x, y, z, w, r, g, b, a, s, t, p, q.
constexpr std::size_t kValuesPerVertex = 12;

// Window coordinates back to eye coordinates under the capture's projection.
GLFeedbackCapture::Vertex ReadVertex(const float* v, const GLint viewport[4]) {
    const double extent = GLFeedbackCapture::kExtent;
    GLFeedbackCapture::Vertex out{};
    out.x = ((v[0] - viewport[0]) / viewport[2] * 2.0 - 1.0) * extent;
    out.y = ((v[1] - viewport[1]) / viewport[3] * 2.0 - 1.0) * extent;
    out.z = (1.0 - 2.0 * v[2]) * extent;
    out.r = v[4];
    out.g = v[5];
    out.b = v[6];
    out.a = v[7];
    out.s = v[8];
    out.t = v[9];
    out.p = v[10];
    out.q = v[11];
    return out;
}

// Texture generation that writes each vertex's eye-space normal into its texture
// coordinates. Mesa generates them only for a texture unit with a complete texture, so a
// white 1 x 1 texture is bound while it lasts; the caller's texture state is restored.
class StNormalTexGen {
public:
    StNormalTexGen() {
        glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT);
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        const GLubyte white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glEnable(GL_TEXTURE_2D);
        for (GLenum coordinate : {GL_S, GL_T, GL_R})
            glTexGeni(coordinate, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glEnable(GL_TEXTURE_GEN_R);
    }
    ~StNormalTexGen() {
        glPopAttrib();
        glDeleteTextures(1, &mTexture);
    }
    StNormalTexGen(const StNormalTexGen&) = delete;
    StNormalTexGen& operator=(const StNormalTexGen&) = delete;

private:
    GLuint mTexture = 0;
};

bool SameVertex(const GLFeedbackCapture::Vertex& a, const GLFeedbackCapture::Vertex& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.r == b.r && a.g == b.g && a.b == b.b &&
           a.a == b.a && a.s == b.s && a.t == b.t && a.p == b.p && a.q == b.q;
}

} // namespace

std::vector<GLFeedbackCapture::Primitive>
GLFeedbackCapture::Capture(const std::function<void()>& draw, Content content,
                           std::size_t bufferFloats) {
    std::vector<float> buffer(bufferFloats);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-kExtent, kExtent, -kExtent, kExtent, -kExtent, kExtent);
    glMatrixMode(GL_MODELVIEW);

    GLint used = 0;
    {
        std::optional<StNormalTexGen> normals;
        if (content == Content::kNormals) normals.emplace();
        glFeedbackBuffer(GLsizei(buffer.size()), GL_4D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        used = glRenderMode(GL_RENDER);
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GLenum(matrixMode));

    std::vector<Primitive> primitives;
    EXPECT_GE(used, 0) << "feedback buffer overflow";
    for (std::size_t i = 0; used > 0 && i < std::size_t(used);) {
        const GLenum token = GLenum(buffer[i++]);
        std::size_t count = 0;
        switch (token) {
        case GL_PASS_THROUGH_TOKEN:
            ++i; // its value
            continue;
        case GL_POLYGON_TOKEN:
            count = std::size_t(buffer[i++]);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            count = 2;
            break;
        default: // points, bitmaps and pixel operations carry one vertex
            count = 1;
            break;
        }
        Primitive primitive{token, {}};
        for (std::size_t k = 0; k < count; ++k, i += kValuesPerVertex)
            primitive.vertices.push_back(ReadVertex(&buffer[i], viewport));
        primitives.push_back(std::move(primitive));
    }
    return primitives;
}

std::vector<GLFeedbackCapture::Vertex>
GLFeedbackCapture::AllVertices(const std::vector<Primitive>& primitives) {
    std::vector<Vertex> all;
    for (const Primitive& primitive : primitives)
        all.insert(all.end(), primitive.vertices.begin(), primitive.vertices.end());
    return all;
}

std::vector<GLFeedbackCapture::Vertex>
GLFeedbackCapture::DistinctVertices(const std::vector<Primitive>& primitives) {
    std::vector<Vertex> distinct;
    for (const Vertex& v : AllVertices(primitives)) {
        const bool seen = std::any_of(distinct.begin(), distinct.end(),
                                      [&](const Vertex& d) { return SameVertex(d, v); });
        if (!seen) distinct.push_back(v);
    }
    return distinct;
}

int GLFeedbackCapture::Count(const std::vector<Primitive>& primitives, GLenum kind) {
    return int(std::count_if(primitives.begin(), primitives.end(),
                             [kind](const Primitive& p) { return p.kind == kind; }));
}

std::array<double, 3> GLFeedbackCapture::FrontNormal(const Primitive& polygon) {
    const Vertex& a = polygon.vertices.at(0);
    const Vertex& b = polygon.vertices.at(1);
    const Vertex& c = polygon.vertices.at(2);
    const double e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const double e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    return {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
            e1[0] * e2[1] - e1[1] * e2[0]};
}
