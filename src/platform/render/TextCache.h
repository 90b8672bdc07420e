#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RendererTextures.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// One string rasterised at one pixel size, white on clear (tinted when drawn), with a texture
// per renderer made on first use.
struct TextImage {
    std::string text;
    int pixelSize = 0;
    SDL_Surface* surface = nullptr;

    ~TextImage();
    SDL_Texture* TextureFor(SDL_Renderer* renderer);
    void ReleaseRenderer(SDL_Renderer* renderer);
    void ReleaseAll();
    int width() const;
    int height() const;

private:
    RendererTextures _made;
};

// Fonts by pixel size and rasterised strings, shared by every world text. A text holds on to its
// image, so unchanged text costs nothing per frame; images nobody holds are dropped after a while.
class TextCache {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null when the font cannot be opened (logged once) or the text is empty.
    std::shared_ptr<TextImage> Get(const std::string& text, int pixelSize);
    void ReleaseRenderer(SDL_Renderer* renderer);
    // Drops images no text holds any more.
    void Trim();
    // Closes the fonts and forgets every image (held ones stay valid without textures).
    void Clear();

    size_t imageCount() const { return _images.size(); }

private:
    TTF_Font* Font(int pixelSize);

    std::map<int, TTF_Font*> _fonts;
    std::unordered_map<std::string, std::shared_ptr<TextImage>> _images;
    std::string _key;  // reused for lookups
    bool _started = false;
    bool _failed = false;
};

}  // namespace engine
