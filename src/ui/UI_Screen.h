#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"

// Base of the full screens: one is shown at a time under the interface's screen area.
class UI_Screen : public engine::Component {
public:
    void Awake() override { OnCreated(); }

protected:
    // Screens add their creation work here.
    virtual void OnCreated() {}
};
