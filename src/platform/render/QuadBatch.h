#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"

namespace engine {

// Textured, vertex-coloured quads in world space (particles, texts, sprites, decals, shadows),
// collected for a whole camera, uploaded at once and drawn in ranges. The vertex memory is kept
// between frames; the GPU buffers grow when a frame needs more.
class QuadBatch {
public:
    struct Vertex {
        Vector3 position;
        glm::vec2 uv;
        uint8_t color[4];
    };

    QuadBatch() = default;
    ~QuadBatch() = default;  // GL names go with Release
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Corners in order around the quad; uv (0, 0) is the image's top-left.
    void Add(const Vector3 corners[4], const Color& color, bool flipV = false);
    void Add(const Vector3 corners[4], const Color& color, const glm::vec2 uvs[4]);
    size_t quadCount() const { return _vertices.size() / 4; }
    void Clear() { _vertices.clear(); }
    // Sends every quad added since Clear to the GPU.
    void Upload();
    // Draws uploaded quads with the bound program and that texture.
    void Draw(size_t first, size_t count, unsigned texture);
    void Release();

private:
    void Grow(size_t quads);

    std::vector<Vertex> _vertices;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    size_t _capacity = 0;  // quads the GPU buffers hold
};

}  // namespace engine
