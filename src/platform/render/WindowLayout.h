#pragma once

#include <vector>

namespace engine {

// Rectangles in pixels: x, y and a size.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
    bool Overlaps(const PixelRect& other) const;
};

// Where the window goes and where the picture goes inside it.
class WindowLayout {
public:
    // The largest rectangle of the picture's aspect centred in the drawable area (bars on two sides).
    static PixelRect Letterbox(int drawableWidth, int drawableHeight, int pictureWidth, int pictureHeight);
    // A remembered window rectangle that no screen shows enough of to grab is replaced by one of the
    // same size centred on the first screen (shrunk to fit it).
    static PixelRect Place(const PixelRect& remembered, const std::vector<PixelRect>& screens);

    // How much of the window must lie on a screen to count as shown.
    static constexpr int kVisibleMargin = 48;
};

}  // namespace engine
