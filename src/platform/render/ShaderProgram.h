#pragma once

#include <string>
#include <vector>

#include "platform/render/MaterialPropertyBlock.h"

namespace engine {

// A linked vertex and fragment shader. Uniforms whose names start with '_' are material
// properties: a renderer's property block sets them by name, and they return to their defaults
// (white for colours named "..Color", 1 for "_Alpha" and "_Fade", 0 otherwise) for the next
// renderer.
class ShaderProgram {
public:
    // Attribute slots shared by every program and mesh.
    static constexpr unsigned kPosition = 0;
    static constexpr unsigned kNormal = 1;
    static constexpr unsigned kUv = 2;
    static constexpr unsigned kColor = 3;         // per quad corner, or per shape instance
    static constexpr unsigned kModel = 4;         // per instance, a mat4: four slots
    static constexpr unsigned kNormalMatrix = 8;  // per instance, a mat3: three slots

    ShaderProgram() = default;
    ~ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Release();
    void Use() const;
    int Location(const char* name) const;

    // Sets the block's values (defaults first when the last renderer changed any).
    void ApplyProperties(const MaterialPropertyBlock* block);

private:
    struct Uniform {
        std::string name;
        int location;
        unsigned type;
        float defaults[4];
    };
    struct Slot {
        int uniform = -2;  // index into _properties; -2 not looked up yet, -1 none
    };
    void ResetDefaults();
    int SlotFor(int propertyId);

    unsigned _program = 0;
    std::vector<Uniform> _properties;
    std::vector<Slot> _byPropertyId;
    bool _changed = true;
};

}  // namespace engine
