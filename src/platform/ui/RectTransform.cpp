/*
 * Turns anchors, pivot and size into a rectangle and a matrix, working from parent to child. Place
 * computes both and writes the position into the Transform. The corner, bounds and hit-test
 * queries read what the last Place or PlaceRoot stored, so a changed field shows up in them only
 * after the next layout.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace engine {

HM_REGISTER(RectTransform);

void RectTransform::DescribeFields(FieldTable<RectTransform>& fields) {
    fields.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

// Moves the lower-left corner and holds the upper-right one: with pivot 0.5, raising the offset by
// 10 takes 10 off sizeDelta and adds 5 to anchoredPosition, which leaves offsetMax unchanged.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::Stretch() {
    anchorMin = Vector2(0.0f);
    anchorMax = Vector2(1.0f);
    anchoredPosition = Vector2(0.0f);
    sizeDelta = Vector2(0.0f);
}

void RectTransform::SetSize(Vector2 size) {
    // The anchored span is only known after a layout; with anchors at one point it is zero.
    const Vector2 anchoredSpan = _placed ? _rect.size() - sizeDelta : Vector2(0.0f);
    sizeDelta = size - anchoredSpan;
}

void RectTransform::Place(const UiRect& parentRect, const glm::mat4& parentMatrix, Canvas* canvas) {
    // For a parent reaching from -100 to 100, anchors 0.25 and 0.75 land on -50 and 50; a
    // sizeDelta of -20 then gives a size of 80, and a pivot of 0.25 puts the reference at -25.
    const Vector2 lowAnchor = parentRect.min() + anchorMin * parentRect.size();
    const Vector2 highAnchor = parentRect.min() + anchorMax * parentRect.size();
    const Vector2 size = highAnchor - lowAnchor + sizeDelta;
    const Vector2 reference = lowAnchor + (highAnchor - lowAnchor) * pivot;

    Transform* own = transform();
    const Vector3 local = own->localPosition();
    // Someone moved the Transform and left the anchored position alone: follow the move.
    if (_placed && anchoredPosition == _placedAnchored && local != _placedLocal)
        anchoredPosition = Vector2(local) - reference;
    const Vector2 at = reference + anchoredPosition;
    // Layout decides x and y only; depth stays with the Transform.
    const Vector3 placed(at, local.z);
    if (placed != local) own->SetLocalPosition(placed);
    // Kept as exact copies for the comparison in the next pass. They are stored after the follow
    // step, so one move of the Transform is taken over once.
    _placedAnchored = anchoredPosition;
    _placedLocal = placed;
    _placed = true;

    // The pivot is the origin: a size of 100 by 40 with pivot (0.5, 0) spans x -50 to 50 and y 0
    // to 40.
    _rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    _matrix = glm::translate(parentMatrix, placed) * glm::mat4_cast(own->localRotation()) *
              glm::scale(glm::mat4(1.0f), own->localScale());
    _canvas = canvas;
}

// Takes the rectangle and matrix as given and leaves the Transform and the placement bookkeeping
// untouched.
void RectTransform::PlaceRoot(const UiRect& rect, const glm::mat4& matrix, Canvas* canvas) {
    _rect = rect;
    _matrix = matrix;
    _canvas = canvas;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Vector2 points[4] = {
        {_rect.x, _rect.y}, {_rect.x, _rect.yMax()}, {_rect.xMax(), _rect.yMax()}, {_rect.xMax(), _rect.y}};
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(_matrix * glm::vec4(points[i], 0.0f, 1.0f));
}

UiRect RectTransform::screenRect() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    Vector2 low(corners[0]), high(corners[0]);
    // A rotated rectangle can have any corner outermost, so each one is compared.
    for (const Vector3& corner : corners) {
        low = glm::min(low, Vector2(corner));
        high = glm::max(high, Vector2(corner));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    // The drawing plane is z = 0 of the local space; screen canvases map it straight to pixels.
    const glm::mat2 linear{Vector2(_matrix[0]), Vector2(_matrix[1])};
    // A zero scale on either axis leaves nothing to invert.
    if (std::abs(glm::determinant(linear)) < 1e-9f) return false;
    local = glm::inverse(linear) * (screen - Vector2(_matrix[3]));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && _rect.Contains(local);
}

}  // namespace engine
