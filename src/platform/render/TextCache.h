#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GpuTexture.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// One string rasterised at one pixel size, white on clear (tinted when drawn), with its GL
// texture made on first draw.
struct TextImage {
    std::string text;
    int pixelSize = 0;
    SDL_Surface* surface = nullptr;

    ~TextImage();
    unsigned GlTexture() { return _gpu.Get(surface); }
    void ReleaseGpu() { _gpu.Release(); }
    int width() const;
    int height() const;

private:
    GpuTexture _gpu;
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
    void ReleaseGpu();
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
