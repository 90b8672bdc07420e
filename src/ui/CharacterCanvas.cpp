#include "ui/CharacterCanvas.h"

#include <string>

#include "characters/CharacterData.h"
#include "platform/core/Transform.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/WorldText.h"

void CharacterCanvas::DescribeFields(engine::FieldTable<CharacterCanvas>& f) {
    f.Field("_healthFill", &CharacterCanvas::_healthFill)
        .Field("_healthText", &CharacterCanvas::_healthText)
        .Field("_barWidth", &CharacterCanvas::_barWidth);
}

void CharacterCanvas::Init(CharacterData* data) {
    Unsubscribe();
    _data = data;
    if (data) _subscription = data->OnHealthChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void CharacterCanvas::Refresh() {
    CharacterData* data = _data.get();
    _shownFraction = data ? data->Health01() : 0.0f;
    if (engine::ShapeRenderer* fill = _healthFill.get()) {
        fill->size.x = _barWidth * _shownFraction;
        fill->offset.x = -0.5f * (_barWidth - fill->size.x);
        fill->SetEnabled(_shownFraction > 0.0f);
    }
    if (engine::WorldText* text = _healthText.get())
        text->text = data ? std::to_string(data->CurrentHealth()) : "";
}

void CharacterCanvas::Unsubscribe() {
    if (CharacterData* data = _data.get()) data->OnHealthChanged.Unsubscribe(_subscription);
    _data.reset();
    _subscription = 0;
}

void CharacterCanvas::LateUpdate() {
    transform()->SetRotation(engine::Quat::Identity());
}

void CharacterCanvas::OnDestroy() {
    Unsubscribe();
}

HM_REGISTER(CharacterCanvas);
