#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/render/FrameBuffer.h"
#include "platform/render/GlContext.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

enum class RenderShape;

// Everything made in one GL context: the shape and quad shaders, the shape meshes (built once,
// capsules once per size), the quad buffers, small built-in textures and the off-screen target
// (the headless screen, and the picture screenshots of a window are read from).
class RenderDevice {
public:
    // Null with `error` saying what is missing.
    static std::unique_ptr<RenderDevice> Create(std::unique_ptr<GlContext> context, std::string& error);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    GlContext& context() { return *_context; }
    uint64_t id() const { return _id; }

    struct LitUniforms {
        int viewProjection, textured, lightDirection, viewForward;
    };
    ShaderProgram& litProgram() { return _lit; }
    const LitUniforms& lit() const { return _litUniforms; }
    ShaderProgram& quadProgram() { return _quad; }
    int quadViewProjection() const { return _quadViewProjection; }

    const GpuMesh& Mesh(RenderShape shape, const Vector3& size);
    QuadBatch& quads() { return _quads; }
    // Fills the shape instance buffer (grown as needed) and returns its name.
    unsigned UploadInstances(const void* data, size_t bytes);
    unsigned whiteTexture() const { return _white; }
    unsigned shadowTexture() const { return _shadow; }
    FrameBuffer& offscreen() { return _offscreen; }

private:
    RenderDevice() = default;
    bool Build(std::string& error);
    static unsigned MakeTexture(int size, bool round);

    std::unique_ptr<GlContext> _context;
    uint64_t _id = 0;
    ShaderProgram _lit;
    LitUniforms _litUniforms{};
    ShaderProgram _quad;
    int _quadViewProjection = -1;
    std::array<GpuMesh, 4> _shapes;  // box, ellipsoid, cylinder, ground quad
    std::map<std::array<float, 3>, std::unique_ptr<GpuMesh>> _capsules;
    QuadBatch _quads;
    unsigned _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    FrameBuffer _offscreen;
    unsigned _white = 0;
    unsigned _shadow = 0;
};

}  // namespace engine
