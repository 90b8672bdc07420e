#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/GpuTexture.h"

struct SDL_Surface;

namespace engine {

// An image asset. The pixels stay in memory (RGBA, 8 bits each); the GL texture is made on first
// draw in the live context and made again after the context changes.
// ".png" files under content/resources load as textures: Resources::Load<Texture>("Sprites/Coin").
class Texture : public Object {
public:
    Texture();
    // Takes the surface (any format; converted to RGBA).
    explicit Texture(SDL_Surface* surface);
    ~Texture() override;

    // Null (and an error logged) when the file cannot be read as an image.
    static std::unique_ptr<Texture> LoadFile(const std::string& file);
    // A solid-colour or generated image: `pixels` are width*height RGBA values, 0xRRGGBBAA.
    static std::unique_ptr<Texture> FromPixels(int width, int height, const std::vector<uint32_t>& pixels);

    virtual int width() const;
    virtual int height() const;
    // RGBA pixels; null for render textures.
    SDL_Surface* surface() const { return _surface; }
    // Colour (0xRRGGBBAA) at a pixel, 0 outside.
    uint32_t GetPixel(int x, int y) const;

    // The GL texture in the live context, made on first use; 0 if it cannot be made.
    virtual unsigned GlTexture();
    // Rows stored bottom-up (pictures drawn by GL): drawing flips them.
    virtual bool bottomUp() const { return false; }
    // Deletes what was made in the live context (before it goes).
    virtual void ReleaseGpu();
    // Every live texture does so.
    static void ReleaseAllGpu();

protected:
    GpuTexture _gpu;
    SDL_Surface* _surface = nullptr;
};

}  // namespace engine
