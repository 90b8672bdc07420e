#pragma once

#include "platform/core/Component.h"

// The first scene's only job: go on to the scene with build index 1, the main menu.
class Bootstrap : public engine::Component {
public:
    void Start() override;
};
