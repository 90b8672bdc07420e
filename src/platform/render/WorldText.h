#pragma once

#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace engine {

class GeometryBatch;
class TextCache;
struct CameraView;
struct TextImage;

enum class TextAlignment { Left, Center, Right };

// Text drawn at its object's projected position, over the world's shapes, facing the screen.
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
    void Draw(GeometryBatch& batch, const CameraView& view, TextCache& cache);
    // The image now in use (null before the first draw or for empty text).
    const TextImage* image() const { return _image.get(); }

private:
    std::shared_ptr<TextImage> _image;
};

}  // namespace engine
