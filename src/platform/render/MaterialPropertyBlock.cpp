/*
 * Keeps a flat list of values keyed by property id and kind. Setters go through Slot, which finds
 * or appends an entry, and getters through Find, which may come back empty. The overloads taking a
 * name turn it into an id through Shader::PropertyToID and then share the same path.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/render/Shader.h"

namespace engine {

// Id and kind must both match, so one id can hold a float and a colour side by side without either
// replacing the other.
const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id, Kind kind) const {
    for (const auto& entry : _entries) {
        if (entry.id == id && entry.kind == kind) return &entry;
    }
    return nullptr;
}

// Reusing the existing entry keeps each id and kind pair unique, which operator== depends on. The
// reference is good only until the next append, which may move the list.
MaterialPropertyBlock::Entry& MaterialPropertyBlock::Slot(int id, Kind kind) {
    for (auto& entry : _entries) {
        if (entry.id == id && entry.kind == kind) return entry;
    }
    _entries.push_back({id, kind, glm::vec4(0.0f), nullptr});
    return _entries.back();
}

void MaterialPropertyBlock::SetFloat(int id, float value) {
    Slot(id, Kind::Float).value = glm::vec4(value, 0, 0, 0);
}
void MaterialPropertyBlock::SetColor(int id, const Color& value) {
    // Kept apart from vectors although both fill four floats: GetVector does not see a value set
    // here.
    Slot(id, Kind::Color).value = glm::vec4(value.r, value.g, value.b, value.a);
}
void MaterialPropertyBlock::SetVector(int id, const glm::vec4& value) {
    Slot(id, Kind::Vector).value = value;
}
void MaterialPropertyBlock::SetTexture(int id, Texture* value) {
    // Only the pointer is stored, so the texture must outlive its use through this block. Setting
    // null still makes an entry, and HasTexture then answers true.
    Slot(id, Kind::Texture).texture = value;
}

void MaterialPropertyBlock::SetFloat(const std::string& name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(const std::string& name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetVector(const std::string& name, const glm::vec4& value) {
    SetVector(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(const std::string& name, Texture* value) {
    SetTexture(Shader::PropertyToID(name), value);
}

float MaterialPropertyBlock::GetFloat(int id) const {
    const Entry* entry = Find(id, Kind::Float);
    // A value of another kind under the same id also reads as missing.
    return entry ? entry->value.x : 0.0f;
}
Color MaterialPropertyBlock::GetColor(int id) const {
    const Entry* entry = Find(id, Kind::Color);
    return entry ? Color(entry->value.x, entry->value.y, entry->value.z, entry->value.w) : Color::Clear();
}
glm::vec4 MaterialPropertyBlock::GetVector(int id) const {
    const Entry* entry = Find(id, Kind::Vector);
    return entry ? entry->value : glm::vec4(0.0f);
}
Texture* MaterialPropertyBlock::GetTexture(int id) const {
    const Entry* entry = Find(id, Kind::Texture);
    return entry ? entry->texture : nullptr;
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
    return GetFloat(Shader::PropertyToID(name));
}
Color MaterialPropertyBlock::GetColor(const std::string& name) const {
    return GetColor(Shader::PropertyToID(name));
}
glm::vec4 MaterialPropertyBlock::GetVector(const std::string& name) const {
    return GetVector(Shader::PropertyToID(name));
}
Texture* MaterialPropertyBlock::GetTexture(const std::string& name) const {
    return GetTexture(Shader::PropertyToID(name));
}
bool MaterialPropertyBlock::HasFloat(const std::string& name) const {
    return HasFloat(Shader::PropertyToID(name));
}
bool MaterialPropertyBlock::HasColor(const std::string& name) const {
    return HasColor(Shader::PropertyToID(name));
}

// Order does not matter: a block set as colour then float equals one set as float then colour.
// Checking one direction is enough, because the counts are equal and no id and kind pair occurs
// twice.
bool MaterialPropertyBlock::operator==(const MaterialPropertyBlock& other) const {
    if (_entries.size() != other._entries.size()) return false;
    for (const auto& entry : _entries) {
        const Entry* match = other.Find(entry.id, entry.kind);
        if (!match || !(*match == entry)) return false;
    }
    return true;
}

}  // namespace engine
