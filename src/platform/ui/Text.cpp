/*
 * Renders the text into an SDL surface at its on-screen pixel size and draws that picture as one
 * quad. Populate works out the size and wrap width, calls Raster only when NeedsRaster finds a
 * difference, then aligns the quad and snaps it to pixels. Layout is in canvas units and the
 * surface in pixels, with pixelsPerUnit converting between them. The surface is owned here and
 * freed on each new raster and in the destructor.
 */
#include "platform/ui/Text.h"

#include <SDL.h>

#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/EnumNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiModule.h"

namespace engine {

HM_REGISTER_DERIVED(Text, Graphic);
static const bool g_fontStyleNames =
    EnumNames::Register<FontStyle>({{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});

void Text::DescribeFields(FieldTable<Text>& fields) {
    fields.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
}

Text::Text() = default;

Text::~Text() {
    _gpu.Release();
    if (_surface) SDL_FreeSurface(_surface);
}

int Text::imageWidth() const {
    return _surface ? _surface->w : 0;
}
int Text::imageHeight() const {
    return _surface ? _surface->h : 0;
}

// Compares everything the picture was made from with the current values. Alpha is left out because
// Populate applies it to the quad, so fading the text costs no new raster.
bool Text::NeedsRaster(int pixelSize, int wrapWidth) const {
    return _rasterCount == 0 || _madeText != text || _pixelSize != pixelSize || _wrapWidth != wrapWidth ||
           _madeStyle != fontStyle || _madeAlignment != alignment || _madeRich != richText ||
           _madeSpacing != lineSpacing || _madeColor.r != color.r || _madeColor.g != color.g ||
           _madeColor.b != color.b;
}

void Text::Raster(int pixelSize, int wrapWidth) {
    // The texture made from the old surface goes together with it.
    _gpu.Release();
    if (_surface) SDL_FreeSurface(_surface);
    _surface = nullptr;
    if (richText) {
        RichText::Parse(text, _runs);
    } else {
        // One run marked as uncoloured, so tags show as written and the white is only a filler.
        _runs.assign(1, TextRun{text, Color::White(), false});
    }
    const float alignX = static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
    TTF_Font* font = UiModule::Get().fonts().Get(fontStyle, pixelSize);
    _surface = TextRasterizer::Render(_runs, font, wrapWidth, alignX, color, lineSpacing);
    _madeText = text;
    _pixelSize = pixelSize;
    _wrapWidth = wrapWidth;
    _madeStyle = fontStyle;
    _madeAlignment = alignment;
    _madeRich = richText;
    _madeSpacing = lineSpacing;
    _madeColor = color;
    // Counted even when no surface came back, so a failed render is not tried again until an input
    // changes.
    ++_rasterCount;
}

void Text::Populate(UiBatch& batch, const RectTransform& rect, float pixelsPerUnit) {
    if (pixelsPerUnit <= 0.0f) return;
    // A font size of 24 at 1.5 pixels per unit gives 36; tiny scales are held at 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
    const UiRect area = rect.rect();
    // Rounded down so lines never get wider than the area: 150.7 units at 2 pixels each give 301.
    // Zero stands for no wrapping, so a very narrow area is held at 1 instead.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(area.width * pixelsPerUnit))) : 0;
    if (text.empty()) return;
    if (NeedsRaster(pixelSize, wrapWidth)) Raster(pixelSize, wrapWidth);
    if (!_surface) return;
    const unsigned texture = _gpu.Get(_surface);
    if (!texture) return;

    const float width = static_cast<float>(_surface->w) / pixelsPerUnit;
    const float height = static_cast<float>(_surface->h) / pixelsPerUnit;
    // The alignment counts in rows of three: 5 is column 2 and row 1, giving 1.0 across and 0.5
    // down.
    const int anchor = static_cast<int>(alignment);
    const float alignX = static_cast<float>(anchor % 3) * 0.5f,
                alignY = static_cast<float>(anchor / 3) * 0.5f;
    // Vertical alignment runs from the top: in an area from -50 to 50, a picture 20 high sits at y
    // 30 for 0 and at y -50 for 1.
    UiRect local{area.x + (area.width - width) * alignX,
                 area.yMax() - height - (area.height - height) * alignY, width, height};
    // Whole pixels on screen, so the picture is drawn one texel per pixel.
    if (const Canvas* canvas = rect.canvas()) {
        // The upper-left corner is the one snapped. At a scale of 2, a corner at 10.4 is moved by
        // -0.2 units, which is back to pixel 10.
        const glm::vec4 corner = rect.drawMatrix() * glm::vec4(local.x, local.yMax(), 0.0f, 1.0f);
        Vector2 pixel;
        if (canvas->isScreenSpace()) {
            const float scale = canvas->scaleFactor();
            local.x += (std::round(corner.x) - corner.x) / scale;
            local.y += (std::round(corner.y) - corner.y) / scale;
        } else if (canvas->TargetPixel(Vector3(corner), pixel)) {
            // Facing the camera, canvas axes run along the target's.
            local.x += (std::round(pixel.x) - pixel.x) / pixelsPerUnit;
            local.y += (std::round(pixel.y) - pixel.y) / pixelsPerUnit;
        }
    }
    // The text colour is already in the picture from Raster, so multiplying it in again would
    // darken it; only tint and the alphas are applied here.
    const Color alphaOnly{tint.r, tint.g, tint.b, color.a * tint.a * rect.groupAlpha};
    AddQuad(batch, rect, local, UiRect{0, 0, 1, 1}, alphaOnly, texture);
}

}  // namespace engine
