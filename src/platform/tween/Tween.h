#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/RotateMode.h"

namespace engine {

// One pooled tween or sequence as the tween service keeps it. Game code never sees this record;
// it holds TweenHandle / SequenceHandle values that name a record by slot and serial.
struct Tween {
    enum class Kind : uint8_t { Tweener, Sequence };
    // What a tweener writes.
    enum class Value : uint8_t {
        None,  // a timer (delayed calls)
        Position,
        LocalPosition,
        PositionAxis,
        LocalPositionAxis,
        LocalScale,
        Rotation,
        LocalRotation,
        Jump,
        LocalJump,
        Shake,  // local position
        Float,
        Vector2,
        Vector3,
        Color,
        Alpha,  // the alpha of a colour
    };

    // One entry of a sequence's timeline: a nested tween or a callback.
    struct Item {
        double at = 0.0;
        double span = 0.0;
        uint32_t slot = 0;
        uint64_t serial = 0;  // 0 for a callback
        std::function<void()> callback;
        bool reached = false;  // passed in the current loop
    };
    struct Timeline {
        std::vector<Item> items;  // sorted by `at`, ties in the order they were added
        double lastStart = 0.0;   // where Join puts the next tween
        bool locked = false;      // started or nested: no more changes
    };

    // Identity.
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0 while the slot is free
    bool dead = false;    // killed; the slot is freed once no callback is running
    Kind kind = Kind::Tweener;
    int32_t parent = -1;    // slot of the sequence that owns this tween
    int32_t timeline = -1;  // sequences: index of their timeline

    // Settings.
    double duration = 0.0;
    double delay = 0.0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float easeOvershoot = 0.0f;
    float easePeriod = 0.0f;
    bool autoKill = true;
    bool ignoreTimeScale = false;
    bool hasTarget = false;
    ObjectRef<Object> target;

    // Playback.
    bool playing = true;
    bool started = false;  // start values taken
    bool complete = false;
    double delayElapsed = 0.0;
    double local = 0.0;  // position inside the current loop
    int loopIndex = 0;
    uint32_t epoch = 0;  // bumped by kill, restart and complete, so a running pass can tell

    // The value.
    Value value = Value::None;
    ObjectRef<Transform> transform;
    int axis = 0;
    RotateMode rotateMode = RotateMode::Fast;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    Quaternion fromRotation{1, 0, 0, 0};
    Quaternion toRotation{1, 0, 0, 0};
    float jumpPower = 0.0f;
    int jumps = 1;
    glm::vec3 shakeStrength{0.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    uint64_t seed = 0;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<engine::Vector2()> getVector2;
    std::function<void(const engine::Vector2&)> setVector2;
    std::function<engine::Vector3()> getVector3;
    std::function<void(const engine::Vector3&)> setVector3;
    std::function<engine::Color()> getColor;
    std::function<void(const engine::Color&)> setColor;

    // Callbacks.
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;
};

}  // namespace engine
