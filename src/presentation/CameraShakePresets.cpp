/*
 * Finds a camera shake in the asset's list by kind, name or nearest force, scanning in list order.
 * A kind or name that isn't there logs a warning and gives null, while a force settles for the
 * closest preset. The returned pointers lead into _shakePresets, so they hold only while that
 * vector is left unchanged.
 */
#include "presentation/CameraShakePresets.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/EnumNames.h"

namespace {
using ShakeType = CameraShakePresets::ShakeType;
// The warning in GetPreset takes its readable kind from this table, so a new ShakeType needs an
// entry here as well.
const bool g_shakeTypeNames = engine::EnumNames::Register<ShakeType>({
    {"Light", ShakeType::Light},
    {"Medium", ShakeType::Medium},
    {"Hard", ShakeType::Hard},
    {"Headshot", ShakeType::Headshot},
    {"LevelUp", ShakeType::LevelUp},
    {"CollectPickables", ShakeType::CollectPickables},
    {"BossKill", ShakeType::BossKill},
    {"Charge", ShakeType::Charge},
});
}  // namespace

void CameraShakePresets::ShakePreset::DescribeFields(engine::FieldTable<ShakePreset>& f) {
    f.Field("_name", &ShakePreset::_name)
        .Field("_shakeType", &ShakePreset::_shakeType)
        .Field("_force", &ShakePreset::_force)
        .Field("_duration", &ShakePreset::_duration)
        .Field("_strength", &ShakePreset::_strength)
        .Field("_strengthMultiplier", &ShakePreset::_strengthMultiplier)
        .Field("_vibrato", &ShakePreset::_vibrato)
        .Field("_randomness", &ShakePreset::_randomness);
}

void CameraShakePresets::DescribeFields(engine::FieldTable<CameraShakePresets>& f) {
    f.Field("_shakePresets", &CameraShakePresets::_shakePresets);
}

const CameraShakePresets::ShakePreset* CameraShakePresets::GetPreset(ShakeType type) const {
    for (const ShakePreset& preset : _shakePresets) {
        if (preset._shakeType == type) return &preset;
    }
    engine::Debug::LogWarning(
        "Cannot find shake preset by type " +
        engine::EnumNames::Name(std::type_index(typeid(ShakeType)), static_cast<int>(type)));
    return nullptr;
}

const CameraShakePresets::ShakePreset* CameraShakePresets::GetPreset(const std::string& name) const {
    for (const ShakePreset& preset : _shakePresets) {
        // The match is exact, including upper and lower case, and the first of several equal names
        // wins.
        if (preset._name == name) return &preset;
    }
    engine::Debug::LogWarning("Cannot find shake preset by name " + name);
    return nullptr;
}

const CameraShakePresets::ShakePreset* CameraShakePresets::GetPreset(float force) const {
    const ShakePreset* nearest = nullptr;
    for (const ShakePreset& preset : _shakePresets) {
        // The strict comparison keeps the earlier preset on a tie: with forces 1 and 3, a request
        // for 2 gives the one listed first. There is no limit on the distance, so a request for 10
        // still gives 3.
        if (!nearest || std::abs(preset._force - force) < std::abs(nearest->_force - force))
            nearest = &preset;
    }
    return nearest;
}

HM_REGISTER(CameraShakePresets);
HM_REGISTER_AS(CameraShakePresets::ShakePreset, "ShakePreset", void);
