/*
 * Holds image pixels as RGBA surfaces, read from files or built from packed values, and hands them
 * to the GPU wrapper when a GL texture is wanted. Each constructor path enters the texture in one
 * shared list and the destructor takes it out, which lets ReleaseAllGpu reach them all when the
 * context goes.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"

namespace engine {
namespace {

std::vector<Texture*>& LiveTextures() {
    // A function-local static is built on first use, so a texture made during static
    // initialisation finds the list ready.
    static std::vector<Texture*> live;
    return live;
}

// Takes over the surface: it is either returned as it is or freed after conversion. A failed
// conversion gives null, and the input is gone then too.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

const bool g_pngLoader = [] {
    Resources::RegisterLoader(".png",
                              [](const std::string& file, const std::string&) -> std::unique_ptr<Object> {
                                  return Texture::LoadFile(file);
                              });
    return true;
}();

}  // namespace

HM_REGISTER(Texture);

Texture::Texture() {
    LiveTextures().push_back(this);
}

// Delegating to the default constructor is what puts the texture in the live list.
Texture::Texture(SDL_Surface* surface) : Texture() {
    _surface = ToRgba(surface);
}

Texture::~Texture() {
    if (_surface) SDL_FreeSurface(_surface);
    auto& live = LiveTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::unique_ptr<Texture> Texture::LoadFile(const std::string& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        Debug::LogError("Texture: cannot read image '" + file + "': " + IMG_GetError());
        return nullptr;
    }
    return std::make_unique<Texture>(surface);
}

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint32_t>& pixels) {
    // The product is computed as size_t so that large sizes do not overflow int. Surplus pixels
    // are accepted and ignored.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, because SDL may pad them beyond width * 4 bytes.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            uint32_t value = pixels[static_cast<size_t>(y) * width + x];
            // The value 0xFF8000C0 is stored as the bytes FF, 80, 00, C0. RGBA32 names a byte
            // order, so this holds on little and big endian machines alike.
            row[x * 4 + 0] = static_cast<uint8_t>(value >> 24);
            row[x * 4 + 1] = static_cast<uint8_t>(value >> 16);
            row[x * 4 + 2] = static_cast<uint8_t>(value >> 8);
            row[x * 4 + 3] = static_cast<uint8_t>(value);
        }
    }
    return std::make_unique<Texture>(surface);
}

int Texture::width() const {
    return _surface ? _surface->w : 0;
}
int Texture::height() const {
    return _surface ? _surface->h : 0;
}

uint32_t Texture::GetPixel(int x, int y) const {
    // The result 0 is also what a clear black pixel gives, so callers cannot tell the two apart.
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return 0;
    const auto* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

unsigned Texture::GlTexture() {
    return _gpu.Get(_surface);
}

void Texture::ReleaseGpu() {
    _gpu.Release();
}

void Texture::ReleaseAllGpu() {
    // The call is virtual, so derived textures release their own GPU objects. It must not create
    // or destroy textures, since that would change the list during the loop.
    for (Texture* texture : LiveTextures()) texture->ReleaseGpu();
}

}  // namespace engine
