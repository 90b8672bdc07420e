/*
 * Keeps a row of pages inside `content` and shows one by moving the content to minus the page
 * index times the page width. Update lays the pages out again each time, then holds the content on
 * `_page` or eases it there while `_settling` is set. A drag takes over the position through
 * `_dragging`, which makes Update leave it alone, and its end picks a page and hands control back
 * through GoToScreen.
 */
#include "platform/ui/PageSwipeView.h"

#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace engine {

HM_REGISTER(PageSwipeView);

namespace {
// Closer than this (canvas units) to its page the content snaps there.
constexpr float kSnapDistance = 0.5f;
}  // namespace

void PageSwipeView::DescribeFields(FieldTable<PageSwipeView>& fields) {
    fields.Field("content", &PageSwipeView::content)
        .Field("screens", &PageSwipeView::screens)
        .Field("startingScreen", &PageSwipeView::startingScreen)
        .Field("swipeThreshold", &PageSwipeView::swipeThreshold)
        .Field("transitionSpeed", &PageSwipeView::transitionSpeed);
}

float PageSwipeView::PageWidth() const {
    const RectTransform* own = GetComponent<RectTransform>();
    return own ? own->rect().width : 0.0f;
}

void PageSwipeView::ArrangePages() {
    RectTransform* list = content.get();
    if (!list) return;
    const float width = PageWidth();
    list->anchorMin = Vector2(0.0f, 0.0f);
    list->anchorMax = Vector2(0.0f, 1.0f);
    list->pivot = Vector2(0.0f, 0.5f);
    // The content stretches to the parent's height through its anchors, so only the width is
    // given. A null entry in `screens` still takes up a page's width.
    list->sizeDelta = Vector2(width * static_cast<float>(screens.size()), 0.0f);
    for (size_t i = 0; i < screens.size(); ++i) {
        RectTransform* page = screens[i].get();
        if (!page) continue;
        page->anchorMin = Vector2(0.0f, 0.0f);
        page->anchorMax = Vector2(0.0f, 1.0f);
        page->pivot = Vector2(0.0f, 0.5f);
        page->sizeDelta = Vector2(width, 0.0f);
        page->anchoredPosition = Vector2(width * static_cast<float>(i), 0.0f);
    }
}

void PageSwipeView::Start() {
    ArrangePages();
    // Set directly, so that JumpToScreen finds the page unchanged and raises no event for the
    // starting page. The inner max keeps the clamp's bounds in order when there are no pages.
    _page = std::clamp(startingScreen, 0, std::max(0, pageCount() - 1));
    JumpToScreen(_page);
}

void PageSwipeView::SetPage(int page) {
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (page == _page) return;
    // Stored before the event, so listeners already read the new currentPage. The event comes when
    // the page is chosen, before the content has moved there.
    _page = page;
    onPageChanged.Raise(page);
}

void PageSwipeView::GoToScreen(int page) {
    SetPage(page);
    // Set even when the page is unchanged; this is how a drag that was too short slides back.
    _settling = true;
}

void PageSwipeView::JumpToScreen(int page) {
    SetPage(page);
    _settling = false;
    if (RectTransform* list = content.get())
        list->anchoredPosition.x = -PageWidth() * static_cast<float>(_page);
}

void PageSwipeView::Update() {
    ArrangePages();
    RectTransform* list = content.get();
    if (!list || _dragging) return;
    const float target = -PageWidth() * static_cast<float>(_page);
    if (!_settling) {
        list->anchoredPosition.x = target;  // follows a resized screen
        return;
    }
    // Exponential easing covers the same share of the distance per second at any frame rate: speed
    // 10 over 0.1 s covers about 63%. It only approaches the target, so the snap below ends it.
    const float t = 1.0f - std::exp(-transitionSpeed * Time::unscaledDeltaTime);
    float x = list->anchoredPosition.x + (target - list->anchoredPosition.x) * t;
    if (std::abs(target - x) < kSnapDistance) {
        x = target;
        _settling = false;
    }
    list->anchoredPosition.x = x;
}

bool PageSwipeView::LocalX(Vector2 screen, float& x) const {
    const RectTransform* own = GetComponent<RectTransform>();
    Vector2 local;
    // Measured in the view's own rectangle, not the content's, which moves during the drag.
    if (!own || !own->ScreenPointToLocal(screen, local)) return false;
    x = local.x;
    return true;
}

void PageSwipeView::OnBeginDrag(const PointerEventData& data) {
    RectTransform* list = content.get();
    // Starts from the press position, so the distance travelled before the drag threshold is
    // included.
    if (!list || !LocalX(data.pressPosition, _startX)) return;
    _startContentX = list->anchoredPosition.x;
    _dragging = true;
    _settling = false;
}

void PageSwipeView::OnDrag(const PointerEventData& data) {
    RectTransform* list = content.get();
    float x = 0.0f;
    if (!_dragging || !list || !LocalX(data.position, x)) return;
    // The content stops at the first and last page: three pages 800 wide allow -1600 to 0.
    const float lowest = -PageWidth() * static_cast<float>(std::max(0, pageCount() - 1));
    list->anchoredPosition.x = std::clamp(_startContentX + (x - _startX), lowest, 0.0f);
}

void PageSwipeView::OnEndDrag(const PointerEventData& /*data*/) {
    RectTransform* list = content.get();
    if (!_dragging || !list) return;
    _dragging = false;
    const float width = PageWidth();
    // Measured from the current page's resting place, even if the drag began while settling. With
    // width 800, page 1 and threshold 0.2, content at -1000 has moved -200, beyond 160, so page 2
    // is chosen.
    const float moved = list->anchoredPosition.x - (-width * static_cast<float>(_page));
    int page = _page;
    if (width > 0.0f && std::abs(moved) > swipeThreshold * width) page += moved < 0.0f ? 1 : -1;
    // A drag turns one page at most, and SetPage clamps a step past either end.
    GoToScreen(page);
}

}  // namespace engine
