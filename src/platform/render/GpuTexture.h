#pragma once

#include <cstdint>

struct SDL_Surface;

namespace engine {

// The GL texture made from one image in the live GL context. A context that went away takes its
// textures with it: a name from an earlier context is forgotten and the image uploaded again.
class GpuTexture {
public:
    GpuTexture() = default;
    ~GpuTexture() { Release(); }
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // Uploads on first use in this context; 0 when there is no context or no pixels.
    unsigned Get(SDL_Surface* surface);
    // Deletes the texture if its context is the live one.
    void Release();

    // Set by the renderer as a context becomes live (a new number each time) or goes (0).
    static void SetLiveContext(uint64_t context);
    static uint64_t liveContext();

private:
    unsigned _name = 0;
    uint64_t _context = 0;
};

}  // namespace engine
