#pragma once

#include <algorithm>

#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Renderer.h"

namespace engine::draw {

inline Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
inline Color Mix(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, from.a};
}

// The fixed light: from above, a little to the left and towards the viewer. The shape shader has
// the same ambient and diffuse amounts.
inline const Vector3& LightDirection() {
    static const Vector3 towardsLight = Vec3::Normalized(Vector3(-0.35f, 1.0f, -0.55f));
    return towardsLight;
}
constexpr float kAmbient = 0.55f;
constexpr float kDiffuse = 0.45f;

// Colour of a face: base colour tinted, lit by the face normal (when `lit`), then the rim glow for
// faces turned away from the viewer, then the flash.
inline Color Shade(const Color& base, const Renderer::Look& look, const Vector3& normal, float facing,
                   bool lit) {
    Color c = Multiply(base, look.tint);
    if (lit) {
        const float light = kAmbient + kDiffuse * std::max(0.0f, glm::dot(normal, LightDirection()));
        c.r *= light;
        c.g *= light;
        c.b *= light;
    }
    if (look.rimIntensity > 0.0f) {
        const float edge = 1.0f - std::min(1.0f, std::abs(facing));
        c = Mix(c, look.rimColor, std::clamp(look.rimIntensity * (0.25f + 0.75f * edge), 0.0f, 1.0f));
    }
    if (look.flashAmount > 0.0f) c = Mix(c, look.flashColor, look.flashAmount);
    return c;
}

}  // namespace engine::draw
