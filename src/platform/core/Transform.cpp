/*
 * Computes world poses on demand by walking up the parent chain; nothing is cached, so the cost of
 * a query grows with depth. World setters convert to the parent's space, store local values and
 * call Touch to move the version counters on. SetParent also keeps both sides of the parent and
 * child link in step and has the game object take over scene and active state.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine {

Transform::Transform() = default;

Transform::~Transform() = default;

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation, then the parent's matrix.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    if (!_parent) return _localPosition;
    return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(const Vector3& position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    Touch();
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // From world = parent * local follows local = inverse(parent) * world; normalizing keeps
    // rounding errors from piling up.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * rotation) : rotation;
    Touch();
}

// A product per axis that ignores rotation, so it is only approximate when a turned child sits
// under an unevenly scaled parent. Parent 2 and local 3 give 6.
Vector3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 point = _localRotation * (_localScale * local) + _localPosition;
    return _parent ? _parent->TransformPoint(point) : point;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint from the outside in: first the ancestors, then offset, rotation and
    // scale.
    Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    Vector3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
    // A scale near 0 is replaced by 1e-12, giving a huge coordinate instead of a division by zero.
    auto safe = [](float s) { return std::abs(s) < 1e-12f ? 1e-12f : s; };
    return {unrotated.x / safe(_localScale.x), unrotated.y / safe(_localScale.y), unrotated.z / safe(_localScale.z)};
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplied on the right, so the turn is about the transform's own axes.
    SetLocalRotation(glm::normalize(_localRotation * Quat::Euler(eulerDegrees)));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 direction = worldPoint - position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (Vec3::SqrMagnitude(direction) < 1e-12f) return;
    SetRotation(Quat::LookRotation(direction, up));
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    // An object being destroyed goes with its whole subtree; nothing moves into or out of it.
    if (gameObject()->_destroying || (parent && parent->gameObject()->_destroying)) {
        Debug::LogWarning("Can't set the parent of '" + gameObject()->name() + "' while " +
                          (gameObject()->_destroying ? "it" : "the new parent") + " is being destroyed.");
        return;
    }
    // Read before the link changes, as all three depend on the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        gameObject()->SetSceneRecursive(parent->gameObject()->scene());
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 6 under a parent scaled by 2 becomes local 3.
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        auto safe = [](float s) { return std::abs(s) < 1e-12f ? 1e-12f : s; };
        _localScale = {worldScale.x / safe(parentScale.x), worldScale.y / safe(parentScale.y),
                       worldScale.z / safe(parentScale.z)};
    }
    Touch();
    // A root counts as having an active parent.
    gameObject()->RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    // Among siblings of the same name, the search moves on when the rest of the path fails: for
    // "A/B", an A without a B is passed over.
    for (Transform* child : _children) {
        if (child->gameObject()->name() != head) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::root() const {
    const Transform* at = this;
    while (at->_parent) at = at->_parent;
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this, so a transform counts as its own child; a null ancestor gives false.
    for (const Transform* at = this; at; at = at->_parent) {
        if (at == ancestor) return true;
    }
    return false;
}

}  // namespace engine
