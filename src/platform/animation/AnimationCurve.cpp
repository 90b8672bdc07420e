/*
 * Builds, reads and samples curves whose keys stay ordered by time. The constructor and key
 * insertion keep that order by sorting or by searching for the place, while reading content
 * refuses a list that is out of order. Sampling relies on the order for its binary search and
 * blends the two keys around the asked time. Missing tangents are marked with NaN while reading
 * and replaced before the curve is handed out.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {
namespace {

constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

float Slope(const AnimationCurve::Keyframe& a, const AnimationCurve::Keyframe& b) {
    // Keys that share a time have no usable slope; returning 0 avoids a division by zero.
    const float span = b.time - a.time;
    return span > 0.0f ? (b.value - a.value) / span : 0.0f;
}

AnimationCurve::Keyframe ReadKey(const nlohmann::json& value, LoadContext& context) {
    // Tangents begin as NaN so that Read can tell one left out from one given as 0.
    AnimationCurve::Keyframe key{0.0f, 0.0f, kUnset, kUnset};
    if (value.is_array()) {
        if (value.size() != 2 && value.size() != 4)
            context.Fail("a key [time, value] or [time, value, inTangent, outTangent]");
        auto numbers = detail::ReadFloats(value, value.size(), context);
        key.time = numbers[0];
        key.value = numbers[1];
        if (numbers.size() == 4) {
            key.inTangent = numbers[2];
            key.outTangent = numbers[3];
        }
        return key;
    }
    if (!value.is_object()) context.Fail("a key: [time, value] or {\"time\": t, \"value\": v}");
    for (const auto& [name, item] : value.items()) {
        LoadContext::Scope scope(context, name);
        if (name == "time")
            key.time = detail::ReadFloat(item, context);
        else if (name == "value")
            key.value = detail::ReadFloat(item, context);
        else if (name == "inTangent")
            key.inTangent = detail::ReadFloat(item, context);
        else if (name == "outTangent")
            key.outTangent = detail::ReadFloat(item, context);
        else
            context.Fail("time, value, inTangent or outTangent (not '" + name + "')");
    }
    // The loop accepts the names in whatever order and number, so the two required ones are
    // checked here.
    if (!value.contains("time") || !value.contains("value")) context.Fail("a key with a time and a value");
    return key;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // The stable sort leaves keys of equal time in the order they were given.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    Keyframe a{timeStart, valueStart, 0.0f, 0.0f};
    Keyframe b{timeEnd, valueEnd, 0.0f, 0.0f};
    const float slope = Slope(a, b);
    // The tangent must equal the slope for the Hermite segment to be a straight line: from (0, 1)
    // to (2, 5) it is 2 at both ends.
    a.inTangent = a.outTangent = b.inTangent = b.outTangent = slope;
    return AnimationCurve({a, b});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    // A key with the time of an existing one goes after it, as the stable sort in the constructor
    // would place it.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // The two end checks also guarantee that the search below finds a key with another one before
    // it, so next - 1 is valid.
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor span beside them
    // below. For an ease from (0, 0) to (1, 1) at time 0.25, h01 is 0.15625, which is the result
    // since both tangents are 0.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Read(const nlohmann::json& value, LoadContext& context) {
    const nlohmann::json* list = &value;
    // Optional because the scope is opened only for the object form, yet has to last through the
    // loop that reads the keys.
    std::optional<LoadContext::Scope> keysScope;
    if (value.is_object()) {
        for (const auto& [name, item] : value.items()) {
            if (name != "keys") {
                LoadContext::Scope scope(context, name);
                context.Fail("only \"keys\" in a curve");
            }
        }
        if (!value.contains("keys")) context.Fail("a curve with a \"keys\" list");
        list = &value["keys"];
        keysScope.emplace(context, "keys");
    }
    if (!list->is_array()) context.Fail("a curve: a list of keys");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < list->size(); ++i) {
        LoadContext::Scope scope(context, i);
        keys.push_back(ReadKey((*list)[i], context));
        if (i > 0 && keys[i].time <= keys[i - 1].time) context.Fail("keys in increasing order of time");
    }
    // Tangents left out follow the neighbouring keys (linear pieces).
    for (size_t i = 0; i < keys.size(); ++i) {
        // For keys (0, 0), (1, 2), (3, 2) the middle one gets 2 coming in and 0 going out. The
        // outer sides of the end keys get 0, which sampling does not use.
        if (std::isnan(keys[i].inTangent)) keys[i].inTangent = i > 0 ? Slope(keys[i - 1], keys[i]) : 0.0f;
        if (std::isnan(keys[i].outTangent))
            keys[i].outTangent = i + 1 < keys.size() ? Slope(keys[i], keys[i + 1]) : 0.0f;
    }
    AnimationCurve curve;
    // Assigned directly, without the sorting constructor, because the loop above has already
    // checked the order.
    curve._keys = std::move(keys);
    return curve;
}

nlohmann::json AnimationCurve::Write() const {
    auto keys = nlohmann::json::array();
    for (const auto& key : _keys) keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
    return {{"keys", keys}};
}

}  // namespace engine
