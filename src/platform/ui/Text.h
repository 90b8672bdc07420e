#pragma once

#include <string>
#include <vector>

#include "platform/render/GpuTexture.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RichText.h"

struct SDL_Surface;

namespace engine {

// A text drawn with a real font inside its rectangle. `fontSize` is in canvas units; the text is
// rasterised at the size it has on screen, so it stays sharp at every screen size, and it is
// made again only when the text, its size, its wrap width, its style or its colour change (a fade
// changes only the alpha and costs nothing). Colour tags colour parts of it (see RichText).
class Text : public Graphic {
public:
    Text();
    ~Text() override;

    std::string text;
    float fontSize = 40.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;  // wrap words at the rectangle's width
    float lineSpacing = 1.0f;

    static void DescribeFields(FieldTable<Text>& fields);
    void Populate(UiBatch& batch, const RectTransform& rect, float pixelsPerUnit) override;

    // The picture last rasterised: its size in pixels and the pixel size of its font.
    int imageWidth() const;
    int imageHeight() const;
    int rasterPixelSize() const { return _pixelSize; }
    // How many times it was rasterised (a changed text, size or colour makes it again).
    int rasterCount() const { return _rasterCount; }
    SDL_Surface* surface() const { return _surface; }

private:
    bool NeedsRaster(int pixelSize, int wrapWidth) const;
    void Raster(int pixelSize, int wrapWidth);

    SDL_Surface* _surface = nullptr;
    GpuTexture _gpu;
    std::vector<TextRun> _runs;
    // What the picture was made from.
    std::string _madeText;
    int _pixelSize = 0;
    int _wrapWidth = 0;
    FontStyle _madeStyle = FontStyle::Normal;
    TextAnchor _madeAlignment = TextAnchor::UpperLeft;
    bool _madeRich = true;
    float _madeSpacing = 1.0f;
    Color _madeColor;
    int _rasterCount = 0;
};

}  // namespace engine
