#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/RichText.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Lays rich-text runs out in lines (words wrapped at `wrapWidth` pixels when it is above 0, and
// at every '\n') and draws them into one RGBA picture, each line aligned by `alignX` (0 left,
// 0.5 centre, 1 right). Untagged runs take `baseColor`'s RGB, tagged ones their own colour; the
// alpha is left to the drawing. Null for empty text.
class TextRasterizer {
public:
    static SDL_Surface* Render(const std::vector<TextRun>& runs, TTF_Font* font, int wrapWidth, float alignX,
                               const Color& baseColor, float lineSpacing);
};

}  // namespace engine
