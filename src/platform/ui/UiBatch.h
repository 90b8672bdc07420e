#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/QuadBatch.h"
#include "platform/ui/UiRect.h"

namespace engine {

class RenderDevice;

// The quads of one canvas draw, in canvas drawing space, cut into runs of one texture and one
// clip rectangle. Its vertex memory and GPU buffers are kept from frame to frame, and quads that
// are the same as last time are not sent again (a still interface costs no upload).
class UiBatch {
public:
    void Clear();
    // Later quads are clipped to `rect` (screen pixels), or not at all.
    void SetClip(bool clipped, const UiRect& rect);
    // Corners in drawing space, uv (0, 0) at the image's top-left.
    void Add(const Vector3 corners[4], const glm::vec2 uvs[4], const Color& color, unsigned texture);
    size_t quadCount() const { return _quads.quadCount(); }
    // How many times the quads were sent to the GPU.
    int uploadCount() const { return _uploads; }
    // Draws with the renderer's quad shader. `screenSize` is the layout's screen: clip rectangles
    // are mapped from it onto the current viewport.
    void Draw(RenderDevice& device, const glm::mat4& viewProjection, Vector2 screenSize);
    // Forgets the GPU buffers (the context is going).
    void Release();

private:
    struct Quad {
        Vector3 corners[4];
        glm::vec2 uvs[4];
        Color color;
        bool operator==(const Quad&) const = default;
    };
    struct Run {
        unsigned texture;
        size_t first;
        size_t count;
        bool clipped;
        UiRect clip;
    };

    QuadBatch _quads;
    std::vector<Run> _runs;
    std::vector<Quad> _added;
    std::vector<Quad> _uploaded;  // what the GPU buffer holds
    int _uploads = 0;
    bool _clipped = false;
    UiRect _clip;
};

}  // namespace engine
