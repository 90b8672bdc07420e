#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class CharacterData;

// The small interface above a character: a filled health bar and, when one is set, the current
// health as a number. It only shows its character's live data and follows its health event, so
// a still fight costs it nothing.
class CharacterCanvas : public engine::Component {
public:
    // Shows `data` from now on, following its changes.
    virtual void Init(CharacterData* data);
    CharacterData* Data() const { return characterData.get(); }

    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<CharacterCanvas>& f);

protected:
    // Stops following the data shown; subclasses stop their own events too.
    virtual void Unsubscribe();

    engine::ObjectRef<CharacterData> characterData;

private:
    void RefreshHealth();

    engine::ObjectRef<engine::Image> _healthBar;
    engine::ObjectRef<engine::Text> _healthText;
    engine::SubscriptionToken _healthToken = 0;
};
