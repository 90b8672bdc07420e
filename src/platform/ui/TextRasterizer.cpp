/*
 * Cuts the runs into words, spaces and breaks, and LineBreaker gathers these into lines of
 * coloured pieces whose positions are measured with the font. Only when all lines are known does
 * Render size one surface to the widest of them, draw the pieces and copy them in. The returned
 * surface belongs to the caller, who has to free it.
 */
#include "platform/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// A stretch of one colour; `x` counts pixels from the start of its line, before alignment.
struct Piece {
    std::string text;
    Color color;
    int x = 0;
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    // Pieces are appended left to right, so the end of the last one is the line's width.
    int width() const { return pieces.empty() ? 0 : pieces.back().x + pieces.back().width; }
};

int Measure(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// Holds at least one line from construction on, so `_lines.back()` is valid in every method.
// Spaces wait in `_pending` until a word follows, which drops them at the end of a line.
class LineBreaker {
public:
    LineBreaker(TTF_Font* font, int wrapWidth) : _font(font), _wrap(wrapWidth) { _lines.emplace_back(); }

    void Word(const std::string& word, const Color& color) {
        const int pendingWidth = _pending.empty() ? 0 : Measure(_font, _pending);
        // With a wrap of 100, a line of 60, a space of 10 and a word of 40, the sum 110 starts a
        // new line and the space is dropped. A word wider than the wrap stays whole on an empty
        // line.
        if (_wrap > 0 && !_lines.back().pieces.empty() &&
            _lines.back().width() + pendingWidth + Measure(_font, word) > _wrap) {
            _lines.emplace_back();
            _pending.clear();
        }
        Append(_pending + word, color);
        _pending.clear();
    }
    void Space(const std::string& spaces) { _pending += spaces; }
    void Break() {
        _lines.emplace_back();
        _pending.clear();
    }
    std::vector<Line>& lines() { return _lines; }

private:
    void Append(const std::string& text, const Color& color) {
        Line& line = _lines.back();
        if (!line.pieces.empty() && line.pieces.back().color == color) {
            Piece& last = line.pieces.back();
            last.text += text;
            // Measured again as a whole, since kerning can make joined text differ from the sum of
            // its parts.
            last.width = Measure(_font, last.text);
            return;
        }
        line.pieces.push_back({text, color, line.width(), Measure(_font, text)});
    }

    TTF_Font* _font;
    int _wrap;
    std::vector<Line> _lines;
    std::string _pending;
};

SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

}  // namespace

SDL_Surface* TextRasterizer::Render(const std::vector<TextRun>& runs, TTF_Font* font, int wrapWidth,
                                    float alignX, const Color& baseColor, float lineSpacing) {
    if (!font) return nullptr;
    LineBreaker breaker(font, wrapWidth);
    bool any = false;
    for (const TextRun& run : runs) {
        const Color color = run.colored ? run.color : baseColor;
        size_t at = 0;
        while (at < run.text.size()) {
            const char c = run.text[at];
            if (c == '\n') {
                breaker.Break();
                ++at;
            } else if (c == ' ' || c == '\t') {
                const size_t end = run.text.find_first_not_of(" \t", at);
                breaker.Space(run.text.substr(at, end == std::string::npos ? std::string::npos : end - at));
                at = end == std::string::npos ? run.text.size() : end;
            } else {
                const size_t end = std::min(run.text.find_first_of(" \t\n", at), run.text.size());
                breaker.Word(run.text.substr(at, end - at), color);
                any = true;
                at = end;
            }
        }
    }
    // Text of nothing but spaces and breaks gives no picture either.
    if (!any) return nullptr;
    const std::vector<Line>& lines = breaker.lines();
    int width = 1;
    for (const Line& line : lines) width = std::max(width, line.width());
    const int lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
    // The last line needs its full font height, not a line step: three lines with step 24 and
    // height 20 take 24 * 2 + 20 = 68 pixels.
    const int height = std::max(TTF_FontHeight(font),
                                lineHeight * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, 0);
    int y = 0;
    for (const Line& line : lines) {
        // A line of 120 in a picture of 200 at alignX 0.5 starts at 40.
        const int offset = static_cast<int>(std::lround((width - line.width()) * alignX));
        for (const Piece& piece : line.pieces) {
            SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, piece.text.c_str(), ToSdl(piece.color));
            if (!drawn) continue;
            // Copies the pixels with their alpha; blending onto the transparent target would
            // darken the soft glyph edges.
            SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
            SDL_Rect at{offset + piece.x, y, drawn->w, drawn->h};
            SDL_BlitSurface(drawn, nullptr, target, &at);
            SDL_FreeSurface(drawn);
        }
        y += lineHeight;
    }
    return target;
}

}  // namespace engine
