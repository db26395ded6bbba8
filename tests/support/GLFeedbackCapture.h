// Records what a drawing call sends to OpenGL, through feedback mode: every primitive that
// survives clipping and culling, with its vertices back in eye coordinates.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class GLFeedbackCapture {
public:
    struct Vertex {
        double x, y, z;   // eye coordinates (object coordinates under an identity model-view)
        float r, g, b, a; // the colour, lit when lighting is on
        float s, t, p, q; // texture unit 0, or the eye-space normal when capturing normals
    };
    struct Primitive {
        GLenum kind; // GL_POLYGON_TOKEN, GL_LINE_TOKEN, GL_LINE_RESET_TOKEN, GL_POINT_TOKEN
        std::vector<Vertex> vertices;
    };
    enum class Content { kTextureCoordinates, kNormals };

    // Everything the drawing call emits lies within +-kExtent on each axis. The projection
    // is set for the capture and restored afterwards; the model-view matrix is the caller's.
    static constexpr double kExtent = 32.0;

    // Room for some eighty thousand vertices.
    static constexpr std::size_t kDefaultBufferFloats = std::size_t(1) << 20;

    // Runs draw in feedback mode. With kNormals, texture generation replaces the texture
    // coordinates of every vertex by its eye-space normal (s, t, p), not normalised. A
    // larger buffer takes whole frames.
    static std::vector<Primitive> Capture(const std::function<void()>& draw,
                                          Content content = Content::kTextureCoordinates,
                                          std::size_t bufferFloats = kDefaultBufferFloats);

    // The vertices of all primitives in order, each triangle's in its feedback order.
    static std::vector<Vertex> AllVertices(const std::vector<Primitive>& primitives);
    // The vertices in order of first appearance: the sequence sent for a single strip.
    static std::vector<Vertex> DistinctVertices(const std::vector<Primitive>& primitives);
    // The number of primitives of one kind.
    static int Count(const std::vector<Primitive>& primitives, GLenum kind);
    // (b - a) x (c - a) of a polygon's first three vertices: its front side by the
    // right-hand rule, of twice the triangle's area.
    static std::array<double, 3> FrontNormal(const Primitive& polygon);
};
