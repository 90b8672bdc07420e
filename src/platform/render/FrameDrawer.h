#pragma once

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshInstance.h"

namespace engine {

class GpuMesh;
class MaterialPropertyBlock;
class ParticleSystem;
class RenderDevice;
class RenderModule;
class ShapeRenderer;
class WorldText;
struct RenderContext;

// Where a frame goes: a framebuffer (0 is the window's) and the rectangle of it the game's
// picture fills (from the bottom-left; a letter-boxed window leaves bars around it).
struct DrawTarget {
    unsigned framebuffer = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool offscreen = false;
};

// Draws one frame: cameras with a target texture first, then the screen's base cameras by depth,
// each followed by the overlay cameras of its stack (over a cleared depth buffer). For each camera
// it builds its draw lists, then submits them: opaque shapes near to far with depth test and write,
// then everything transparent (decals and shadows first, then fading shapes, sprites, particles
// and texts) far to near with depth test but no depth write; `sortingOrder` comes before both
// orders, so it decides between things at the same depth.
class FrameDrawer {
public:
    void Draw(RenderModule& module, RenderDevice& device, const DrawTarget& screen);
    // The CPU side of one camera: culling, sorting, material lookups and quad vertices.
    void Build(RenderModule& module, RenderDevice& device, const CameraView& view, LayerMask mask);

    int drawCalls() const { return _drawCalls; }
    int triangles() const { return _triangles; }

private:
    enum class Kind : uint8_t { Shape, Shadow, Particles, Text };
    struct Item {
        int order;
        int group;  // flat things on the ground first
        float depth;
        int id;
        Kind kind;
        void* what;
        uintptr_t batchKey = 0;  // solids that look alike share one
    };
    // Shapes that go out in one instanced draw: one mesh, texture and winding, and no property
    // block (a block's values are uniforms, so a shape with one is a batch of its own).
    struct MeshBatch {
        const GpuMesh* mesh;
        const MaterialPropertyBlock* block;
        unsigned texture;  // 0: untextured
        bool mirrored;
        size_t first;  // into _instances
        size_t count;
    };
    // One submitted piece of the transparent pass: a shape, or a range of quads with one texture.
    struct Step {
        int mesh;  // index into _batches, or -1 for quads
        unsigned texture;
        size_t firstQuad;
        size_t quadCount;
    };

    void DrawStack(RenderModule& module, RenderDevice& device, Camera& camera, const DrawTarget& target);
    void DrawCamera(RenderModule& module, RenderDevice& device, Camera& camera, const DrawTarget& target,
                    bool overlay);
    void Submit(RenderDevice& device, const CameraView& view);
    void DrawMeshes(RenderDevice& device, const CameraView& view, size_t first, size_t end);
    // False for a shape squashed flat. `batch`: may join the last batch.
    bool AddMesh(RenderDevice& device, ShapeRenderer& shape, bool batch);
    void AddQuads(RenderDevice& device, const Item& item, const CameraView& view, RenderModule& module);

    std::vector<Camera*> _cameras;
    std::vector<Item> _opaqueItems;
    std::vector<Item> _transparentItems;
    std::vector<MeshInstance> _instances;
    std::vector<MeshBatch> _batches;
    size_t _opaqueBatches = 0;
    unsigned _instanceBuffer = 0;
    std::vector<Step> _steps;
    int _drawCalls = 0;
    int _triangles = 0;
};

}  // namespace engine
