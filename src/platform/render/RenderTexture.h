#pragma once

#include <cstdint>

#include "platform/render/FrameBuffer.h"
#include "platform/render/Texture.h"

namespace engine {

// A texture cameras draw into (Camera::targetTexture): a framebuffer object with its own depth
// buffer. Images can show it like any texture.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0);
    ~RenderTexture() override;

    int width() const override { return _width; }
    int height() const override { return _height; }
    int depth() const { return _depth; }

    unsigned GlTexture() override;
    bool bottomUp() const override { return true; }
    void ReleaseGpu() override;
    // The framebuffer to draw into, made in the live context; null if it cannot be.
    FrameBuffer* Target();

private:
    FrameBuffer _target;
    uint64_t _context = 0;
    int _width;
    int _height;
    int _depth;
};

}  // namespace engine
