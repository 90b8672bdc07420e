#pragma once

namespace engine {

// Frame clock. Written only by the engine's frame loop; game code reads it and sets timeScale.
// Inside a fixed step, deltaTime reads fixedDeltaTime and time reads the fixed-step time.
struct Time {
    static inline float time = 0.0f;
    static inline float deltaTime = 0.0f;
    static inline float timeScale = 1.0f;
    static inline float unscaledTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0.0f;
    static inline int frameCount = 0;
    static inline int targetFrameRate = -1;
    static inline bool inFixedStep = false;
    // Game time as a double, so long runs keep their precision for waits.
    static inline double timeAsDouble = 0.0;
    static inline double unscaledTimeAsDouble = 0.0;

    static void Reset();
};

}  // namespace engine
