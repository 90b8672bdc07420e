#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace engine {

template <typename T>
class FieldTable;
class Camera;
class Texture;

// Base of everything drawn in the world. Effects reach every renderer of an object tree through
// this type and change its look with property blocks.
class Renderer : public Component {
public:
    int sortingOrder = 0;  // lower draws first, before any depth ordering

    static void DescribeFields(FieldTable<Renderer>& fields);

    virtual Bounds bounds() const = 0;
    // Enabled on an active object and inside the view of an enabled camera that draws its layer.
    bool isVisible() const;

    // The renderer keeps a copy; an empty block removes every override. Only the first material's
    // block changes the drawing; the others are kept for the effects that set them.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { SetPropertyBlock(block, 0); }
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    // Fills `block` with the renderer's current values (empty if none were set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { GetPropertyBlock(block, 0); }
    void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
    bool HasPropertyBlock() const;
    // The first material's block, or null when none was set.
    const MaterialPropertyBlock* firstBlock() const { return _blocks.empty() ? nullptr : &_blocks.front(); }

    // What the block of the first material does to the drawing.
    struct Look {
        Color tint = Color::White();  // alpha includes "_Alpha" and "_Fade"
        Color flashColor = Color::White();
        float flashAmount = 0.0f;
        Color rimColor = Color::White();
        float rimIntensity = 0.0f;
        Texture* mainTexture = nullptr;
    };
    const Look& look() const { return _look; }

private:
    void ResolveLook();

    std::vector<MaterialPropertyBlock> _blocks;
    Look _look;
};

}  // namespace engine
