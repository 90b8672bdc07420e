#pragma once

#include "platform/core/Component.h"

namespace engine {

// The ears of the scene: while no listener is enabled, sources play unheard.
class AudioListener : public Component {
public:
    // The master volume of everything heard (0..1).
    static float volume();
    static void SetVolume(float volume);

    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
