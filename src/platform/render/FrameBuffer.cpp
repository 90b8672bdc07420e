/*
 * Makes, binds and deletes a framebuffer with its colour and depth storage, and copies pixels from
 * GL into an SDL surface. Ensure is the way in: it keeps matching buffers and otherwise releases
 * the old ones and builds anew. A framebuffer name of 0 means nothing is made, and both Release
 * and Forget return to that state. All calls but Forget and the getters need the owning context to
 * be current.
 */
#include "platform/render/FrameBuffer.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstring>

namespace engine {

bool FrameBuffer::Ensure(int width, int height, bool colorTexture) {
    // A match returns without binding, whereas a rebuild leaves the new framebuffer bound, so
    // callers must not count on the binding after this call.
    if (_framebuffer && _width == width && _height == height && _textured == colorTexture) return true;
    Release();
    // Stored only after Release, which sets the sizes back to zero.
    _width = width;
    _height = height;
    _textured = colorTexture;
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    if (colorTexture) {
        glGenTextures(1, &_colorTexture);
        glBindTexture(GL_TEXTURE_2D, _colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with only level 0 present the texture
        // would be incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);
    } else {
        glGenRenderbuffers(1, &_colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    }
    glGenRenderbuffers(1, &_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Back to name 0, so the next Ensure tries again instead of taking the failed buffers for a
    // match.
    if (!complete) Release();
    return complete;
}

void FrameBuffer::Release() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colorTexture) glDeleteTextures(1, &_colorTexture);
    if (_colorBuffer) glDeleteRenderbuffers(1, &_colorBuffer);
    if (_depthBuffer) glDeleteRenderbuffers(1, &_depthBuffer);
    Forget();
}

void FrameBuffer::Forget() {
    // The textured flag may stay as it was: Ensure tests the framebuffer name first, and 0 forces
    // a rebuild.
    _framebuffer = _colorTexture = _colorBuffer = _depthBuffer = 0;
    _width = _height = 0;
}

void FrameBuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

// Static, since it reads whatever framebuffer is bound. The caller owns the returned surface and
// frees it with SDL_FreeSurface.
SDL_Surface* FrameBuffer::ReadPixels(int x, int y, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    while (glGetError() != GL_NO_ERROR) {
    }  // only the read's own errors count here
    // A row is width * 4 bytes, a multiple of 4, so GL adds no padding between rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, surface->pixels);
    if (glGetError() != GL_NO_ERROR) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // GL rows run bottom-up; images top-down.
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const size_t row = static_cast<size_t>(width) * 4;
    auto* swap = static_cast<uint8_t*>(SDL_malloc(row));
    // Swaps rows from the outside in. With height 5 it swaps 0 with 4 and 1 with 3, and the middle
    // row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap, pixels + top * surface->pitch, row);
        std::memcpy(pixels + top * surface->pitch, pixels + bottom * surface->pitch, row);
        std::memcpy(pixels + bottom * surface->pitch, swap, row);
    }
    SDL_free(swap);
    return surface;
}

}  // namespace engine
