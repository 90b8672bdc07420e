#pragma once

#include "platform/core/MathUtil.h"

// The game's distorted geometry: the camera looks down at an angle, so depth (z) counts half in
// every gameplay distance.
class DMathf {
public:
    static inline const engine::Vector3 DistortionFactor{1.0f, 1.0f, 2.0f};
};
