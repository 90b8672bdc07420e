#pragma once

#include <vector>

#include "ui/CharacterCanvas.h"

namespace engine {
class GameObject;
}
class PlayerCharacterData;

// The hero's canvas: the health bar plus the charge gauge. Every charge field fills to the
// meter; the active look shows while super mode spends the charge, the default look otherwise.
class PlayerCharacterCanvas : public CharacterCanvas {
public:
    void Init(CharacterData* data) override;
    // The data shown when it is the player's, else null.
    ::PlayerCharacterData* PlayerCharacterData() const;

    static void DescribeFields(engine::FieldTable<PlayerCharacterCanvas>& f);

protected:
    void Unsubscribe() override;

private:
    void RefreshCharge();

    // The authored canvas supplies both.
    std::vector<engine::ObjectRef<engine::Image>> _chargeFields{2};
    engine::ObjectRef<engine::GameObject> _activeCharge;
    engine::ObjectRef<engine::GameObject> _defaultCharge;
    engine::SubscriptionToken _chargeToken = 0;
};
