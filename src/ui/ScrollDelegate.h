#pragma once

#include <optional>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {
class PageSwipeView;
class ScrollRect;
}  // namespace engine

// One drag, two receivers: once the drag has gone far enough to tell its direction, it goes to
// the page swipe (horizontal) or the scroll list (vertical), the held begin event first.
class ScrollDelegate : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IPointerClickHandler {
public:
    enum class ResolveType { Horizontal = 0, Vertical = 1 };

    // A click that reaches nothing clickable under the delegate.
    engine::Event<> OnClick;

    bool IsNeedResolve() const;
    ResolveType ResolveTo() const;
    engine::Vector2 Delta() const { return _delta; }

    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

    static void DescribeFields(engine::FieldTable<ScrollDelegate>& f);

private:
    template <typename Call>
    void ToResolved(Call&& call);

    engine::ObjectRef<engine::ScrollRect> _delegateVetical;
    engine::ObjectRef<engine::PageSwipeView> _delegateHorizontal;
    engine::Vector2 _delta{0.0f};
    engine::Vector2 _threshold{70.0f, 50.0f};
    std::optional<engine::PointerEventData> _beginDragCache;
};
