/*
 * Binds a health bar and an optional number to one character's data at a time. Init drops the old
 * subscription, stores the new data, subscribes and draws once; after that each health event
 * redraws both from the current data.
 */
#include "ui/CharacterCanvas.h"

#include <string>

#include "characters/CharacterData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void CharacterCanvas::DescribeFields(engine::FieldTable<CharacterCanvas>& f) {
    f.Field("_healthBar", &CharacterCanvas::_healthBar).Field("_healthText", &CharacterCanvas::_healthText);
}

void CharacterCanvas::Init(CharacterData* data) {
    // Must come first: it needs the old data and token, which the next lines overwrite.
    Unsubscribe();
    characterData = data;
    if (data) _healthToken = data->OnHealthChanged.Subscribe([this] { RefreshHealth(); });
    // With null data this returns early, so the bar and number keep their last values.
    RefreshHealth();
}

void CharacterCanvas::RefreshHealth() {
    const CharacterData* data = characterData.get();
    if (!data) return;
    if (engine::Image* bar = _healthBar.get()) bar->fillAmount = data->Health01();
    if (engine::Text* text = _healthText.get()) {
        // The same number again keeps the text's picture.
        std::string shown = std::to_string(data->CurrentHealth());
        if (text->text != shown) text->text = std::move(shown);
    }
}

void CharacterCanvas::Unsubscribe() {
    if (CharacterData* data = characterData.get()) data->OnHealthChanged.Unsubscribe(_healthToken);
    characterData.reset();
    _healthToken = 0;
}

void CharacterCanvas::OnDestroy() {
    Unsubscribe();
}

HM_REGISTER(CharacterCanvas);
