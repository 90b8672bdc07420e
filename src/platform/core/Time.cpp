/*
 * Puts every clock field back to the value its initialiser gives, including the timeScale that
 * game code may have set.
 */
#include "platform/core/Time.h"

namespace engine {

void Time::Reset() {
    time = 0.0f;
    deltaTime = 0.0f;
    timeScale = 1.0f;
    unscaledTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    fixedTime = 0.0f;
    frameCount = 0;
    targetFrameRate = -1;
    inFixedStep = false;
    timeAsDouble = 0.0;
    unscaledTimeAsDouble = 0.0;
}

}  // namespace engine
