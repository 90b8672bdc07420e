/*
 * Adds up the movement of a drag and, once the sum passes a threshold on either axis, forwards
 * drag events to the receiver that matches the larger axis. The begin event is held back until
 * then and delivered just before the first forwarded drag event. Ending the drag clears the sum
 * and the held event for the next one. Clicks take a separate path, to the object beneath or to
 * OnClick.
 */
#include "ui/ScrollDelegate.h"

#include <cmath>

#include "platform/ui/EventSystem.h"
#include "platform/ui/PageSwipeView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiModule.h"

void ScrollDelegate::DescribeFields(engine::FieldTable<ScrollDelegate>& f) {
    f.Field("_delegateVetical", &ScrollDelegate::_delegateVetical)
        .Field("_delegateHorizontal", &ScrollDelegate::_delegateHorizontal)
        .Field("_threshold", &ScrollDelegate::_threshold);
}

bool ScrollDelegate::IsNeedResolve() const {
    // The axes are tested separately and strictly: with the default threshold (70, 50), a sum of
    // (60, 51) is enough and (70, 50) is not.
    return std::abs(_delta.x) > std::abs(_threshold.x) || std::abs(_delta.y) > std::abs(_threshold.y);
}

ScrollDelegate::ResolveType ScrollDelegate::ResolveTo() const {
    // A sum of (60, 51) is horizontal; equal amounts count as vertical.
    return std::abs(_delta.x) > std::abs(_delta.y) ? ResolveType::Horizontal : ResolveType::Vertical;
}

template <typename Call>
void ScrollDelegate::ToResolved(Call&& call) {
    if (ResolveTo() == ResolveType::Horizontal) {
        if (engine::PageSwipeView* swipe = _delegateHorizontal.get()) call(*swipe);
    } else if (engine::ScrollRect* list = _delegateVetical.get()) {
        call(*list);
    }
}

void ScrollDelegate::OnBeginDrag(const engine::PointerEventData& data) {
    _beginDragCache = data;
    _delta += data.delta;
}

void ScrollDelegate::OnDrag(const engine::PointerEventData& data) {
    _delta += data.delta;
    if (!IsNeedResolve()) return;
    if (_beginDragCache) {
        // Copied out and cleared before forwarding, so later drag events do not deliver the begin
        // event again.
        const engine::PointerEventData begin = *_beginDragCache;
        _beginDragCache.reset();
        ToResolved([&begin](auto& receiver) { receiver.OnBeginDrag(begin); });
    }
    ToResolved([&data](auto& receiver) { receiver.OnDrag(data); });
}

void ScrollDelegate::OnEndDrag(const engine::PointerEventData& data) {
    ToResolved([&data](auto& receiver) { receiver.OnEndDrag(data); });
    _delta = engine::Vector2(0.0f);
    _beginDragCache.reset();
}

void ScrollDelegate::OnPointerClick(const engine::PointerEventData& data) {
    const auto& hits = engine::UiModule::Get().eventSystem().RaycastAll(data.position);
    // The second hit is read below, so at least two are needed.
    if (hits.size() <= 1) return;
    // The element directly under the delegate.
    engine::GameObject* under = hits[1].gameObject;
    const bool handled = engine::EventSystem::Execute<engine::IPointerClickHandler>(
        under, [&data](engine::IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    if (!handled) OnClick.Raise();
}

HM_REGISTER(ScrollDelegate);
