#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

template <typename T>
class FieldTable;
class RectTransform;

// Pages side by side, one screen wide each, swiped horizontally. It sizes `content` to hold
// `screens` (each as wide as its own rectangle, in list order) and moves the content; a drag
// follows the finger, and on release the view settles on the next page when the drag went
// farther than `swipeThreshold` of a page that way, else back on the page it started from.
// Settling runs on real time. Drags can also be handed in by another component.
class PageSwipeView : public Component,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    ObjectRef<RectTransform> content;
    std::vector<ObjectRef<RectTransform>> screens;
    int startingScreen = 0;
    float swipeThreshold = 0.2f;    // of a page width
    float transitionSpeed = 10.0f;  // settling rate per second
    Event<int> onPageChanged;

    static void DescribeFields(FieldTable<PageSwipeView>& fields);

    int currentPage() const { return _page; }
    int pageCount() const { return static_cast<int>(screens.size()); }
    // Moves to that page (clamped), smoothly.
    void GoToScreen(int page);
    // At once, with no settling.
    void JumpToScreen(int page);
    bool isSettling() const { return _settling; }

    void Start() override;
    void Update() override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    float PageWidth() const;
    void ArrangePages();
    void SetPage(int page);
    bool LocalX(Vector2 screen, float& x) const;

    int _page = 0;
    bool _settling = false;
    bool _dragging = false;
    float _startX = 0.0f;
    float _startContentX = 0.0f;
};

}  // namespace engine
