/*
 * Keeps a renderer's property overrides per material and tests whether a camera can see it.
 * Setting block 0 resolves it at once into a cached look, so readers of the look need no lookups
 * by property id. The visibility test is separate from that cache and works from the bounds alone.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Shader.h"

namespace engine {

HM_REGISTER(Renderer);

void Renderer::DescribeFields(FieldTable<Renderer>& fields) {
    fields.Field("sortingOrder", &Renderer::sortingOrder);
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0) return;
    // Indices may be set in any order: setting 2 on a fresh renderer makes three blocks, the first
    // two default-made.
    if (static_cast<size_t>(materialIndex) >= _blocks.size())
        _blocks.resize(static_cast<size_t>(materialIndex) + 1);
    _blocks[static_cast<size_t>(materialIndex)] = block;
    if (materialIndex == 0) ResolveLook();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
    if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < _blocks.size()) {
        block = _blocks[static_cast<size_t>(materialIndex)];
    } else {
        block.Clear();
    }
}

bool Renderer::HasPropertyBlock() const {
    return std::any_of(_blocks.begin(), _blocks.end(), [](const auto& block) { return !block.isEmpty(); });
}

// Reads the first block, so one must exist; SetPropertyBlock has made it by the time it calls
// here. Starting from a fresh Look means a colour missing from the new block returns to its
// default instead of lingering from the old one.
void Renderer::ResolveLook() {
    static const int color = Shader::PropertyToID("_Color");
    static const int alpha = Shader::PropertyToID("_Alpha");
    static const int fade = Shader::PropertyToID("_Fade");
    static const int flashColor = Shader::PropertyToID("_FlashColor");
    static const int flashAmount = Shader::PropertyToID("_FlashAmount");
    static const int flash = Shader::PropertyToID("_Flash");
    static const int rimColor = Shader::PropertyToID("_RimColor");
    static const int rimIntensity = Shader::PropertyToID("_RimIntensity");
    static const int mainTexture = Shader::PropertyToID("_MainTex");

    const MaterialPropertyBlock& block = _blocks.front();
    Look look;
    if (block.HasColor(color)) look.tint = block.GetColor(color);
    // Both factors multiply the tint's own alpha: 0.8 with "_Alpha" 0.5 and "_Fade" 0.5 gives 0.2.
    if (block.HasFloat(alpha)) look.tint.a *= block.GetFloat(alpha);
    if (block.HasFloat(fade)) look.tint.a *= block.GetFloat(fade);
    if (block.HasColor(flashColor)) look.flashColor = block.GetColor(flashColor);
    // Either name can drive the flash and the larger wins: 0.3 and 0.7 give 0.7, and 1.5 is held
    // at 1.
    look.flashAmount = std::clamp(std::max(block.GetFloat(flashAmount), block.GetFloat(flash)), 0.0f, 1.0f);
    if (block.HasColor(rimColor)) look.rimColor = block.GetColor(rimColor);
    look.rimIntensity = std::max(0.0f, block.GetFloat(rimIntensity));
    look.mainTexture = block.GetTexture(mainTexture);
    _look = look;
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    const Bounds box = bounds();
    const int layer = gameObject()->layer();
    for (Camera* camera : Camera::allCameras()) {
        if (!camera->cullingMask.Contains(layer)) continue;
        const CameraView view = camera->View();
        const Vector3 centre = view.ToView(box.center);
        // Used as a radius around the centre, so the test does not depend on how the camera is
        // turned: extents (3, 4, 0) reach 5 in every direction.
        const float reach = glm::length(box.extents);
        if (centre.z + reach < view.nearClip || centre.z - reach > view.farClip) continue;
        if (std::abs(centre.x) - reach > view.halfWidth || std::abs(centre.y) - reach > view.halfHeight)
            continue;
        return true;
    }
    return false;
}

}  // namespace engine
