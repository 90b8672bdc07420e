/*
 * Computes window and picture rectangles with plain integer results and no window calls, so
 * everything depends on the arguments alone.
 */
#include "platform/render/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool PixelRect::Overlaps(const PixelRect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
}

PixelRect WindowLayout::Letterbox(int drawableWidth, int drawableHeight, int pictureWidth,
                                  int pictureHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return {0, 0, std::max(drawableWidth, 0), std::max(drawableHeight, 0)};
    const double aspect = static_cast<double>(pictureWidth) / pictureHeight;
    // Full width is tried first, then full height if the result is too tall. A 4:3 picture in 1920
    // by 1080 would need height 1440, so it becomes 1440 by 1080 at x = 240. The min keeps
    // rounding from exceeding the drawable width.
    int width = drawableWidth;
    int height = static_cast<int>(std::lround(width / aspect));
    if (height > drawableHeight) {
        height = drawableHeight;
        width = std::min(drawableWidth, static_cast<int>(std::lround(height * aspect)));
    }
    return {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

PixelRect WindowLayout::Place(const PixelRect& remembered, const std::vector<PixelRect>& screens) {
    if (screens.empty()) return remembered;
    for (const PixelRect& screen : screens) {
        // The top strip (the title bar) must be on a screen, or the player cannot move it back.
        const PixelRect grip{remembered.x + kVisibleMargin, remembered.y,
                             std::max(1, remembered.width - 2 * kVisibleMargin), kVisibleMargin};
        // One shared pixel is enough. A window at x = 100 that is 800 wide has a grip from 148 to
        // 852, and its remembered size is kept.
        if (grip.Overlaps(screen)) return remembered;
    }
    const PixelRect& first = screens.front();
    const int width = std::min(remembered.width, first.width),
              height = std::min(remembered.height, first.height);
    return {first.x + (first.width - width) / 2, first.y + (first.height - height) / 2, width, height};
}

}  // namespace engine
