#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/GeometryBatch.h"

namespace engine {

class Camera;
class ParticleSystem;
class RenderModule;
class ShapeRenderer;
class WorldText;
struct RenderContext;

// Draws one frame: cameras with a target texture first, then the screen's base cameras by depth,
// each followed by the overlay cameras of its stack. A camera draws the shapes of its layers far to
// near (flat decals first), then particles, then world texts, then the camera hook runs.
class FrameDrawer {
public:
    void Draw(RenderModule& module, SDL_Renderer* renderer, int width, int height, bool offscreen);
    int drawCalls() const { return _drawCalls; }
    int triangles() const { return _triangles; }

private:
    void DrawStack(RenderModule& module, Camera& camera, const RenderContext& target);
    void DrawCamera(RenderModule& module, Camera& camera, const RenderContext& target, bool overlay);

    template <typename T>
    struct Item {
        int order;
        int group;
        float depth;
        int id;
        T* what;
        bool operator<(const Item& other) const {
            if (order != other.order) return order < other.order;
            if (group != other.group) return group < other.group;
            if (depth != other.depth) return depth > other.depth;  // far first
            return id < other.id;
        }
    };

    GeometryBatch _batch;
    std::vector<Camera*> _cameras;
    std::vector<Item<ShapeRenderer>> _shapes;
    std::vector<Item<ParticleSystem>> _systems;
    std::vector<Item<WorldText>> _texts;
    std::vector<glm::vec2> _scratch;
    int _drawCalls = 0;
    int _triangles = 0;
};

}  // namespace engine
