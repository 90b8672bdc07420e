/*
 * Opens fonts on demand and turns strings into RGBA surfaces that are shared by size and text. Get
 * looks for a stored image first and asks Font for a typeface only on a miss. Images are shared
 * pointers, so Trim can tell from the use count which ones are held elsewhere.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Debug.h"

namespace engine {

TextImage::~TextImage() {
    if (surface) SDL_FreeSurface(surface);
}

int TextImage::width() const {
    return surface ? surface->w : 0;
}
int TextImage::height() const {
    return surface ? surface->h : 0;
}

TextCache::TextCache() = default;

TextCache::~TextCache() {
    Clear();
}

// An already open size is returned before the failure flag is checked. After one failure, unopened
// sizes give null at once, which keeps the error from being logged for each request.
TTF_Font* TextCache::Font(int pixelSize) {
    if (auto found = _fonts.find(pixelSize); found != _fonts.end()) return found->second;
    if (_failed) return nullptr;
    if (!_started) {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("WorldText: cannot start the font library: ") + TTF_GetError());
            _failed = true;
            return nullptr;
        }
        _started = true;
    }
    TTF_Font* font = TTF_OpenFont(kFontPath, pixelSize);
    if (!font) {
        Debug::LogError(std::string("WorldText: cannot open font '") + kFontPath + "': " + TTF_GetError());
        _failed = true;
        return nullptr;
    }
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    _fonts[pixelSize] = font;
    return font;
}

std::shared_ptr<TextImage> TextCache::Get(const std::string& text, int pixelSize) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // The size comes first and holds no separator, so size 1 with "23" and size 12 with "3" get
    // different keys.
    _key.assign(std::to_string(pixelSize));
    _key.push_back('\x1f');
    _key.append(text);
    if (auto found = _images.find(_key); found != _images.end()) return found->second;

    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    // A wrap width of 0 breaks lines only at newlines.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    auto image = std::make_shared<TextImage>();
    image->text = text;
    image->pixelSize = pixelSize;
    image->surface = rgba;
    _images.emplace(_key, image);
    return image;
}

void TextCache::ReleaseGpu() {
    for (auto& [key, image] : _images) image->ReleaseGpu();
}

void TextCache::Trim() {
    // A count of 1 means that only the map still holds the image.
    std::erase_if(_images, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextCache::Clear() {
    _images.clear();
    // Fonts must be closed before TTF_Quit. Clearing _started lets a later request start the
    // library again.
    for (auto& [size, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
    if (_started) TTF_Quit();
    _started = false;
}

}  // namespace engine
