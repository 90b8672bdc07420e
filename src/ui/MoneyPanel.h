#pragma once

#include <limits>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The profile's coins. Its coin button doubles as the testers' hidden way into the debug
// console: a quick series of taps opens it, and each further quick tap of the series toggles it.
class MoneyPanel : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    int CheatClicks() const { return _cheatClicks; }

    static void DescribeFields(engine::FieldTable<MoneyPanel>& f);

private:
    void RefreshCoins();
    void OnCheatClick();

    engine::ObjectRef<engine::Text> _coinsText;
    engine::ObjectRef<engine::Button> _cheatButton;
    // Seconds of game time within which a tap follows the one before to count as quick.
    float _quickClickInterval = 0.5f;
    // Quick taps in a row (the series' first tap not counted) that open the console.
    int _requiredQuickClicks = 4;

    int _cheatClicks = 0;
    // The first tap is never quick.
    float _lastClickTime = -std::numeric_limits<float>::infinity();
    engine::SubscriptionToken _coinsToken = 0;
    engine::SubscriptionToken _clickToken = 0;
};
