#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/MathUtil.h"

// The camera's shakes by kind, by name and by strength.
class CameraShakePresets : public engine::DataAsset {
public:
    enum class ShakeType : int32_t {
        Light = 0,
        Medium = 1,
        Hard = 2,
        Headshot = 3,
        LevelUp = 4,
        CollectPickables = 5,
        BossKill = 6,
        Charge = 7,
    };

    class ShakePreset : public engine::Serializable {
    public:
        ShakePreset() = default;
        ShakePreset(float duration, engine::Vector3 strength, int vibrato, float randomness)
            : _duration(duration), _strength(strength), _vibrato(vibrato), _randomness(randomness) {}

        std::string _name;
        ShakeType _shakeType = ShakeType::Light;
        float _force = 0.0f;
        float _duration = 0.0f;
        engine::Vector3 _strength{0.0f};
        float _strengthMultiplier = 1.0f;
        int _vibrato = 0;
        float _randomness = 0.0f;
        bool _previewCurrent = false;

        static void DescribeFields(engine::FieldTable<ShakePreset>& f);
    };

    std::vector<ShakePreset> _shakePresets;

    // The first preset of that kind; null (with a warning) when there is none.
    const ShakePreset* GetPreset(ShakeType type) const;
    const ShakePreset* GetPreset(const std::string& name) const;
    // The preset of the nearest force, the first among equals; null only for an empty list.
    const ShakePreset* GetPreset(float force) const;

    static void DescribeFields(engine::FieldTable<CameraShakePresets>& f);
};
