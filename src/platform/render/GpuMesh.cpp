/*
 * Puts a shape's vertices and indices into GPU buffers and draws many copies of it in one call.
 * Upload records the per-vertex layout in a vertex array and switches on the per-instance
 * attributes; DrawInstances supplies the pointers for those, since they depend on the instance
 * buffer and the starting instance. Each of these steps needs the owning context current.
 */
#include "platform/render/GpuMesh.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "platform/render/MeshInstance.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShapeMesh.h"

namespace engine {

GpuMesh::~GpuMesh() = default;  // buffers go with their context (Release while it is current)

void GpuMesh::Upload(const ShapeMesh& mesh) {
    // Frees the buffers of an earlier upload, whose names would otherwise be overwritten and lost.
    Release();
    glGenVertexArrays(1, &_vertexArray);
    // Bound before the rest because it records the attribute settings and the index buffer binding
    // made below.
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeMesh::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    // Indices are 16 bits, matching GL_UNSIGNED_SHORT in the draw call, so a mesh can address
    // vertices 0 to 65535 at most.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(ShapeMesh::Vertex);
    glEnableVertexAttribArray(ShaderProgram::kPosition);
    // With a buffer bound, the pointer argument is a byte offset into it, and the attribute
    // remembers that buffer even after another is bound.
    glVertexAttribPointer(ShaderProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ShapeMesh::Vertex, position)));
    glEnableVertexAttribArray(ShaderProgram::kNormal);
    glVertexAttribPointer(ShaderProgram::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ShapeMesh::Vertex, normal)));
    glEnableVertexAttribArray(ShaderProgram::kUv);
    glVertexAttribPointer(ShaderProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ShapeMesh::Vertex, uv)));
    glEnableVertexAttribArray(ShaderProgram::kColor);
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(ShaderProgram::kColor, 1);
    // A matrix attribute takes one location per column: four for the model matrix, three for the
    // normal matrix.
    for (unsigned i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(ShaderProgram::kModel + i);
        glVertexAttribDivisor(ShaderProgram::kModel + i, 1);
    }
    for (unsigned i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(ShaderProgram::kNormalMatrix + i);
        glVertexAttribDivisor(ShaderProgram::kNormalMatrix + i, 1);
    }
    // Unbinding keeps later index buffer bindings elsewhere from being recorded in this vertex
    // array.
    glBindVertexArray(0);
    _indexCount = static_cast<int>(mesh.indices.size());
}

void GpuMesh::Release() {
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    // Zeroed names make a second Release do nothing and a later Upload start afresh.
    _vertexArray = _vertexBuffer = _indexBuffer = 0;
    _indexCount = 0;
}

void GpuMesh::DrawInstances(unsigned instanceBuffer, size_t first, size_t count) const {
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // No base instance in ES 3.0: the attribute pointers start at the first instance instead.
    constexpr GLsizei stride = sizeof(MeshInstance);
    // With tightly packed floats an instance is 64 + 36 + 16 = 116 bytes: for `first` 3 the base
    // is 348, and column 2 of the model matrix starts at 348 + 32 = 380.
    const size_t base = first * sizeof(MeshInstance);
    auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glVertexAttribPointer(ShaderProgram::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, color)));
    for (unsigned i = 0; i < 4; ++i)
        glVertexAttribPointer(ShaderProgram::kModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, model) + i * sizeof(float) * 4));
    for (unsigned i = 0; i < 3; ++i)
        glVertexAttribPointer(ShaderProgram::kNormalMatrix + i, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, normalMatrix) + i * sizeof(float) * 3));
    // The null pointer means offset 0 in the index buffer held by the vertex array, which stays
    // bound after the call.
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
}

}  // namespace engine
