/*
 * Opens fonts through SDL_ttf on first request, caches them by style and pixel size, and closes
 * them together when cleared or destroyed.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <string>

#include "platform/core/Debug.h"

namespace engine {

FontLibrary::~FontLibrary() {
    Clear();
}

TTF_Font* FontLibrary::Get(FontStyle style, int pixelSize) {
    const std::pair<int, int> key(static_cast<int>(style), pixelSize);
    // The cache comes before the failure check, so fonts already open are still returned after
    // another one failed to open.
    if (auto found = _fonts.find(key); found != _fonts.end()) return found->second;
    if (_failed || pixelSize <= 0) return nullptr;
    if (!_started) {
        // The library counts its users, so the renderer's own fonts are not disturbed.
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("Text: cannot start the font library: ") + TTF_GetError());
            _failed = true;
            return nullptr;
        }
        _started = true;
    }
    const char* path = style == FontStyle::Bold ? kBoldPath : kRegularPath;
    TTF_Font* font = TTF_OpenFont(path, pixelSize);
    if (!font) {
        Debug::LogError(std::string("Text: cannot open font '") + path + "': " + TTF_GetError());
        _failed = true;
        return nullptr;
    }
    _fonts[key] = font;
    return font;
}

void FontLibrary::Clear() {
    // Fonts must be closed before TTF_Quit. Pointers handed out by Get dangle from here on.
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
    if (_started) TTF_Quit();
    _started = false;
}

}  // namespace engine
