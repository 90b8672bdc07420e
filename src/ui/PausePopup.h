#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "ui/Popup.h"

namespace engine {
class Button;
class GridLayoutGroup;
}  // namespace engine
class AbilityBase;

// The pause menu: the abilities picked so far, leave to the menu or restart the episode.
class PausePopup : public Popup {
public:
    void Init(const std::vector<AbilityBase*>& abilities);
    void GoToMainMenu();
    void Restart();

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldTable<PausePopup>& f);

private:
    engine::ObjectRef<engine::Button> _menuButton;
    engine::ObjectRef<engine::Button> _restartButton;
    engine::ObjectRef<engine::GridLayoutGroup> _abilitiesArea;
    engine::SubscriptionToken _menuToken = 0;
    engine::SubscriptionToken _restartToken = 0;
};
