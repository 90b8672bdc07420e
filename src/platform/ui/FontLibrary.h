#pragma once

#include <map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle { Normal, Bold };

// The interface's fonts (DejaVu Sans, regular and bold) opened once per pixel size. A font that
// cannot be opened is reported once and later asks get null.
class FontLibrary {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    TTF_Font* Get(FontStyle style, int pixelSize);
    void Clear();

private:
    std::map<std::pair<int, int>, TTF_Font*> _fonts;
    bool _started = false;
    bool _failed = false;
};

}  // namespace engine
