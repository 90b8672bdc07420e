#pragma once

#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace engine {

class QuadBatch;
class TextCache;
struct CameraView;
struct TextImage;

enum class TextAlignment { Left, Center, Right };

// Text drawn at its object's position, facing the screen and lifted towards the camera by its own
// height, so the ground under it never cuts it while walls in front still hide it.
// `fontSize` is in pixels on a 960-pixel-high screen and follows the screen's height; the object's
// scale (x and y) stretches it, so scale tweens animate it without making new images.
class WorldText : public Renderer {
public:
    WorldText();
    ~WorldText() override;

    std::string text;
    float fontSize = 32.0f;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;

    static void DescribeFields(FieldTable<WorldText>& fields);

    Bounds bounds() const override;

    static constexpr float kReferenceHeight = 960.0f;
    // Makes the image for the view's pixel size when the text or size changed; null for empty text.
    TextImage* Prepare(const CameraView& view, TextCache& cache);
    // Appends the prepared image's quad.
    void AppendQuad(QuadBatch& quads, const CameraView& view) const;
    // The image now in use (null before the first draw or for empty text).
    const TextImage* image() const { return _image.get(); }

private:
    std::shared_ptr<TextImage> _image;
};

}  // namespace engine
