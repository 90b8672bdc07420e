/*
 * Collects quads as four vertices each in CPU memory, then sends them to one vertex buffer and
 * draws ranges of them through a fixed index pattern. A frame goes Clear, Add, Upload, Draw:
 * Upload makes or enlarges the GPU buffers when the quads outnumber _capacity, and Draw counts in
 * quads, not vertices. Upload, Draw and Release make GL calls, so they need the owning context
 * current.
 */
#include "platform/render/QuadBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/ShaderProgram.h"

namespace engine {
namespace {

constexpr size_t kFirstCapacity = 1024;

// Clamps first because converting an out-of-range float to uint8_t is undefined. Adding 0.5 rounds
// to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void QuadBatch::Add(const Vector3 corners[4], const Color& color, bool flipV) {
    static const glm::vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static const glm::vec2 kFlipped[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Add(corners, color, flipV ? kFlipped : kUv);
}

void QuadBatch::Add(const Vector3 corners[4], const Color& color, const glm::vec2 uvs[4]) {
    const uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    for (int i = 0; i < 4; ++i) {
        Vertex& v = _vertices.emplace_back();
        v.position = corners[i];
        v.uv = uvs[i];
        std::copy(rgba, rgba + 4, v.color);
    }
}

// The vertex array and buffers are made once and keep their names, so later growth replaces only
// their storage and the attribute setup stays valid.
void QuadBatch::Grow(size_t quads) {
    if (!_vertexArray) {
        glGenVertexArrays(1, &_vertexArray);
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        glBindVertexArray(_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        constexpr GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(ShaderProgram::kPosition);
        glVertexAttribPointer(ShaderProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(ShaderProgram::kUv);
        glVertexAttribPointer(ShaderProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(ShaderProgram::kColor);
        glVertexAttribPointer(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    }
    // At least doubling keeps reallocation rare: 10 quads in a new batch give 1024, 1025 then give
    // 2048, while 5000 after 1024 give 5000.
    _capacity = std::max({quads, kFirstCapacity, _capacity * 2});
    std::vector<uint32_t> indices(_capacity * 6);
    for (size_t q = 0; q < _capacity; ++q) {
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6 and 4,
        // 6, 7.
        const auto first = static_cast<uint32_t>(q * 4);
        const uint32_t quad[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // The index buffer binding is part of the vertex array's state, so without this the indices
    // could land in another array's buffer.
    glBindVertexArray(_vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * 4 * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
}

void QuadBatch::Upload() {
    const size_t quads = quadCount();
    if (quads == 0) return;
    if (quads > _capacity) Grow(quads);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                    _vertices.data());
}

void QuadBatch::Draw(size_t first, size_t count, unsigned texture) {
    // _capacity is 0 until quads are first uploaded, so an earlier call draws nothing.
    if (count == 0 || first + count > _capacity) return;
    glBindVertexArray(_vertexArray);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The offset is in bytes: first = 2 starts at 2 * 6 * 4 = 48.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(uint32_t)));
}

void QuadBatch::Release() {
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    _vertexArray = _vertexBuffer = _indexBuffer = 0;
    _capacity = 0;
    _vertices.clear();
}

}  // namespace engine
