/*
 * Turns an SDL surface into a GL texture on demand and caches its name together with the number of
 * the context it was made in. A cached name counts only while that number equals the live one.
 */
#include "platform/render/GpuTexture.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace engine {
namespace {
uint64_t g_liveContext = 0;
}  // namespace

void GpuTexture::SetLiveContext(uint64_t context) {
    g_liveContext = context;
}
uint64_t GpuTexture::liveContext() {
    return g_liveContext;
}

unsigned GpuTexture::Get(SDL_Surface* surface) {
    if (_name && _context == g_liveContext) return _name;
    // Dropped without deleting: in the new context the same number may name somebody else's
    // texture.
    _name = 0;
    if (!surface || g_liveContext == 0) return 0;
    glGenTextures(1, &_name);
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL counts the row length in pixels, so four bytes per pixel are assumed: a pitch of 1040
    // bytes gives 260, even if the image is 256 wide.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, surface->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surface->w, surface->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 surface->pixels);
    // This is global GL state; left set, it would skew later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _context = g_liveContext;
    return _name;
}

void GpuTexture::Release() {
    if (_name && _context == g_liveContext) glDeleteTextures(1, &_name);
    _name = 0;
    _context = 0;
}

}  // namespace engine
