#pragma once

#include "platform/render/RendererTextures.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// An image asset. The pixels stay in memory (RGBA, 8 bits each); a GPU texture is made lazily
// for each SDL renderer that draws it, and dropped when that renderer goes away.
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

    // The texture for one renderer, made on first use. Null if it cannot be made.
    virtual SDL_Texture* GetSDLTexture(SDL_Renderer* renderer);
    // Drops what was made for that renderer (before it is destroyed).
    void ReleaseRenderer(SDL_Renderer* renderer);
    // Every live texture drops what it made for that renderer.
    static void ReleaseAll(SDL_Renderer* renderer);

protected:
    RendererTextures _made;
    SDL_Surface* _surface = nullptr;
};

}  // namespace engine
