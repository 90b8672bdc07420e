#pragma once

#include "platform/core/LayerMask.h"

class LayerUtils {
public:
    // What a shot of that side can hit, from the global settings.
    static engine::LayerMask GetProjectilesLayerMask(bool isPlayer);
};
