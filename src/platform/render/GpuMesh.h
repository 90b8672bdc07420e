#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct ShapeMesh;

// A shape's triangles in GPU buffers, uploaded once, drawn as instances whose placement and
// colour come from an instance buffer. Needs the GL context it was made in.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const ShapeMesh& mesh);
    // Deletes the buffers (with the context current).
    void Release();
    // Draws `count` instances starting at `first` in the bound-to-be instance buffer.
    void DrawInstances(unsigned instanceBuffer, size_t first, size_t count) const;
    int triangles() const { return _indexCount / 3; }

private:
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    int _indexCount = 0;
};

}  // namespace engine
