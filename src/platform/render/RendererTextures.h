#pragma once

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The SDL textures made from one image, one per renderer (the window's, and the software one
// screenshots draw with). Owns them: they are destroyed with the set or when a renderer goes.
class RendererTextures {
public:
    RendererTextures() = default;
    ~RendererTextures();
    RendererTextures(const RendererTextures&) = delete;
    RendererTextures& operator=(const RendererTextures&) = delete;

    SDL_Texture* Find(SDL_Renderer* renderer) const;
    // Keeps a texture just made for that renderer, set up for alpha blending. Null stays null.
    SDL_Texture* Keep(SDL_Renderer* renderer, SDL_Texture* texture);
    void Release(SDL_Renderer* renderer);
    void ReleaseAll();

private:
    struct Made {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
    };
    std::vector<Made> _made;
};

}  // namespace engine
