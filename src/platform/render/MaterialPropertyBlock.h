#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace engine {

class Texture;

// Named material values for one renderer, set by effects and animation drivers. A renderer keeps
// a copy: change a block, then hand it back with Renderer::SetPropertyBlock.
//
// Every value reaches the shape shader as the uniform of the same name (floats, colours and
// vectors by the uniform's type; names the shader lacks are kept for the effects that set them).
// What the shaders do with them:
//   "_Color"         colour  multiplies the renderer's colour (rgb and alpha)
//   "_Alpha", "_Fade" float  multiply the alpha; below 1 the shape is drawn as transparent
//   "_EmissionColor" colour  added to the lit colour
//   "_FlashColor"    colour  colour of a hit flash (white when unset)
//   "_FlashAmount"   float   0..1 blend of the shaded colour towards "_FlashColor" ("_Flash" alike)
//   "_RimIntensity"  float   glow on faces turned away from the viewer, towards "_RimColor" (white)
//   "_MainTex"       texture replaces the sprite of Sprite and Decal shapes
//   "_MainTex_ST"    vector  texture scale (x, y) and offset (z, w)
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value);
    void SetFloat(int id, float value);
    void SetColor(const std::string& name, const Color& value);
    void SetColor(int id, const Color& value);
    void SetVector(const std::string& name, const glm::vec4& value);
    void SetVector(int id, const glm::vec4& value);
    void SetTexture(const std::string& name, Texture* value);
    void SetTexture(int id, Texture* value);

    // Missing values read as 0, a clear colour, a zero vector and no texture.
    float GetFloat(const std::string& name) const;
    float GetFloat(int id) const;
    Color GetColor(const std::string& name) const;
    Color GetColor(int id) const;
    glm::vec4 GetVector(const std::string& name) const;
    glm::vec4 GetVector(int id) const;
    Texture* GetTexture(const std::string& name) const;
    Texture* GetTexture(int id) const;

    bool HasFloat(int id) const { return Find(id, Kind::Float) != nullptr; }
    bool HasColor(int id) const { return Find(id, Kind::Color) != nullptr; }
    bool HasVector(int id) const { return Find(id, Kind::Vector) != nullptr; }
    bool HasTexture(int id) const { return Find(id, Kind::Texture) != nullptr; }
    bool HasFloat(const std::string& name) const;
    bool HasColor(const std::string& name) const;

    void Clear() { _entries.clear(); }
    bool isEmpty() const { return _entries.empty(); }

    bool operator==(const MaterialPropertyBlock& other) const;

    enum class Kind { Float, Color, Vector, Texture };
    struct Entry {
        int id;
        Kind kind;
        glm::vec4 value;  // a float in x
        Texture* texture;
        bool operator==(const Entry&) const = default;
    };
    // In the order they were first set; the shaders read them as uniforms of the same names.
    const std::vector<Entry>& entries() const { return _entries; }

private:
    const Entry* Find(int id, Kind kind) const;
    Entry& Slot(int id, Kind kind);

    std::vector<Entry> _entries;  // a handful per renderer: a flat list beats a map
};

}  // namespace engine
