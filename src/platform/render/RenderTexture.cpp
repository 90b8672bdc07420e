#include "platform/render/RenderTexture.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Debug.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : _width(std::max(1, width)), _height(std::max(1, height)), _depth(depth) {
    SetName("RenderTexture");
}

SDL_Texture* RenderTexture::GetSDLTexture(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    if (SDL_Texture* found = _made.Find(renderer)) return found;
    SDL_Texture* texture = _made.Keep(
        renderer, SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, _width, _height));
    if (!texture) Debug::LogError(std::string("RenderTexture: cannot create a drawing target: ") + SDL_GetError());
    return texture;
}

}  // namespace engine
