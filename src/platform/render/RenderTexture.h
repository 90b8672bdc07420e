#pragma once

#include "platform/render/Texture.h"

namespace engine {

// A texture cameras draw into (Camera::targetTexture); images can show it like any texture.
// The depth value is kept for callers that ask for it: shapes are ordered, not depth-tested.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0);

    int width() const override { return _width; }
    int height() const override { return _height; }
    int depth() const { return _depth; }

    SDL_Texture* GetSDLTexture(SDL_Renderer* renderer) override;

private:
    int _width;
    int _height;
    int _depth;
};

}  // namespace engine
