#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

// Base of every popup: opened and closed by the interface, optionally animated through the
// "Visible" parameter, and holding the game's pause while it is enabled.
class Popup : public engine::Component {
public:
    static constexpr const char* VisibleParameter = "Visible";

    void Show();
    void CloseWithAnimation();
    void CloseImmediately();
    // Closing work of the popup; nothing in the base.
    virtual void OnClose() {}
    void Visible(bool visible);

    bool Pauses() const { return _pause; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<Popup>& f);

protected:
    Popup() = default;

    bool _pause = true;
    engine::ObjectRef<engine::Button> _closeButton;
    bool _haveOnShowAnimation = false;
    bool _haveOnCloseAnimation = false;
    engine::ObjectRef<engine::Animator> _animator;

private:
    engine::SubscriptionToken _closeToken = 0;
};
