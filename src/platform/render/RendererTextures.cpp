/*
 * Caches one image's SDL textures in a list searched by renderer pointer. Keep takes ownership and
 * appends without looking for an earlier entry; Find returns the first match, while Release
 * destroys all of them.
 */
#include "platform/render/RendererTextures.h"

#include <SDL.h>

namespace engine {

RendererTextures::~RendererTextures() { ReleaseAll(); }

SDL_Texture* RendererTextures::Find(SDL_Renderer* renderer) const {
    for (const auto& made : _made) {
        if (made.renderer == renderer) return made.texture;
    }
    return nullptr;
}

SDL_Texture* RendererTextures::Keep(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _made.push_back({renderer, texture});
    return texture;
}

// Call this before destroying the renderer: SDL frees a renderer's textures along with it, which
// would leave dangling pointers here.
void RendererTextures::Release(SDL_Renderer* renderer) {
    for (auto it = _made.begin(); it != _made.end();) {
        if (it->renderer == renderer) {
            SDL_DestroyTexture(it->texture);
            it = _made.erase(it);
        } else {
            ++it;
        }
    }
}

void RendererTextures::ReleaseAll() {
    for (const auto& made : _made) SDL_DestroyTexture(made.texture);
    _made.clear();
}

}  // namespace engine
