/*
 * Fits a rectangle to the screen's safe area by polling it each frame and reapplying the anchors
 * when it differs from the last one applied.
 */
#include "ui/SafeArea.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

void SafeArea::DescribeFields(engine::FieldTable<SafeArea>& f) {
    f.Field("_left", &SafeArea::_left)
        .Field("_right", &SafeArea::_right)
        .Field("_top", &SafeArea::_top)
        .Field("_bottom", &SafeArea::_bottom);
}

engine::UiRect SafeArea::Area() {
    return engine::Screen::safeArea();
}

void SafeArea::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
}

void SafeArea::Start() {
    Refresh();
}

void SafeArea::Update() {
    Refresh();
}

void SafeArea::Refresh() {
    const engine::UiRect area = Area();
    if (area != _lastSafeArea) Apply(area);
}

void SafeArea::ForceRefresh() {
    Apply(Area());
}

// On a 2400-high screen, a safe area from y 60 to 2280 gives anchors 0.025 and 0.95. A side not
// chosen stays at 0 or 1. The fractions are of the screen, so the parent has to span all of it.
void SafeArea::Apply(const engine::UiRect& area) {
    _lastSafeArea = area;
    engine::RectTransform* rect = _rectTransform.get();
    const engine::Vector2 screen = engine::Screen::size();
    if (!rect || screen.x <= 0.0f || screen.y <= 0.0f) return;
    rect->anchorMin = {_left ? area.x / screen.x : 0.0f, _bottom ? area.y / screen.y : 0.0f};
    rect->anchorMax = {_right ? area.xMax() / screen.x : 1.0f, _top ? area.yMax() / screen.y : 1.0f};
    // With no extra size or offset, the rectangle matches its anchors exactly.
    rect->sizeDelta = engine::Vector2(0.0f);
    rect->anchoredPosition = engine::Vector2(0.0f);
}

HM_REGISTER(SafeArea);
