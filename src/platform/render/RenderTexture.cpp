/*
 * Gives a texture a framebuffer of its own, made on demand and made again when the GL context has
 * changed. Drawing and sampling both go through Target, so they use the same picture.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : _width(std::max(1, width)), _height(std::max(1, height)), _depth(depth) {
    SetName("RenderTexture");
}

RenderTexture::~RenderTexture() {
    ReleaseGpu();
}

FrameBuffer* RenderTexture::Target() {
    const uint64_t live = GpuTexture::liveContext();
    if (live == 0) return nullptr;
    // Handles from an earlier context mean nothing in this one, so they are forgotten rather than
    // released.
    if (_context != live) _target.Forget();
    _context = live;
    if (_target.Ensure(_width, _height, true)) return &_target;
    Debug::LogError("RenderTexture: cannot make a " + std::to_string(_width) + "x" + std::to_string(_height) +
                    " framebuffer");
    return nullptr;
}

unsigned RenderTexture::GlTexture() {
    FrameBuffer* target = Target();
    return target ? target->colorTexture() : 0;
}

void RenderTexture::ReleaseGpu() {
    if (_context != 0 && _context == GpuTexture::liveContext()) _target.Release();
    _target.Forget();
    _context = 0;
}

}  // namespace engine
