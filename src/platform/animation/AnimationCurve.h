#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/assets/FieldCodec.h"

namespace engine {

// A float curve of Hermite segments between keys ordered by time; before the first and after the
// last key it holds their values. In content: {"keys": [[time, value], [time, value, inTangent,
// outTangent], {"time": t, "value": v, "inTangent": a, "outTangent": b}, ...]} or just the list.
// Keys given without tangents get the slopes to their neighbours, so such a curve is piecewise
// linear.
class AnimationCurve {
public:
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: the usual smooth step.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    bool empty() const { return _keys.empty(); }
    void AddKey(const Keyframe& key);

    // Reads the content form; keys are sorted by time and must not share one.
    static AnimationCurve Read(const nlohmann::json& value, LoadContext& context);
    nlohmann::json Write() const;

private:
    std::vector<Keyframe> _keys;
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(AnimationCurve& out, const nlohmann::json& value, LoadContext& context) {
        out = AnimationCurve::Read(value, context);
    }
    static void Copy(AnimationCurve& destination, const AnimationCurve& source) { destination = source; }
    static nlohmann::json Write(const AnimationCurve& curve) { return curve.Write(); }
};

}  // namespace engine
