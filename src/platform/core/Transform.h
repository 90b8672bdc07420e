/*
 * Holds a local position, rotation and scale with links to parent and children, and derives the
 * world pose from them at each call. The pose setters store local values and reach Touch, whose
 * counters let other systems notice a change without comparing poses.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

#include "platform/core/Component.h"

namespace engine {

class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    // Angles are derived from the quaternion, so they may differ from those last set while meaning
    // the same rotation.
    Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
    Vector3 lossyScale() const;

    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) { _localPosition = position; Touch(); }
    const Quaternion& localRotation() const { return _localRotation; }
    // Stored without normalizing, so it is up to the caller to pass a unit quaternion.
    void SetLocalRotation(const Quaternion& rotation) { _localRotation = rotation; Touch(); }
    Vector3 localEulerAngles() const { return Quat::ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { _localScale = scale; Touch(); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Axis::Forward; }
    Vector3 right() const { return rotation() * Axis::Right; }
    Vector3 up() const { return rotation() * Axis::Up; }
    void SetForward(const Vector3& forward) { SetRotation(Quat::LookRotation(forward)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Directions are only rotated: position and scale have no effect, so the length is kept.
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
    // The offset is along world axes, even under a turned parent.
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees);
    void LookAt(const Vector3& worldPoint, const Vector3& up = Axis::Up);

    Transform* parent() const { return _parent; }
    // Keeps the world pose unless worldPositionStays is false. A null parent makes this a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    // Throws std::out_of_range for a bad index; a negative one converts to a huge size and throws
    // too.
    Transform* GetChild(int index) const { return _children.at(index); }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    // Child by name; "A/B" walks down the hierarchy.
    Transform* Find(const std::string& path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    // Bumped on every change of this transform (not of its parents); physics uses it to resync.
    uint32_t version() const { return _version; }
    // Bumped on every change of any transform, so a system can tell at once that nothing moved.
    static uint64_t globalVersion() { return s_globalVersion; }

    glm::mat4 localToWorldMatrix() const;

private:
    friend class GameObject;
    friend class Engine;
    // Code that writes the local fields directly must call this, or readers comparing versions
    // miss the change.
    void Touch() {
        ++_version;
        ++s_globalVersion;
    }
    static inline uint64_t s_globalVersion = 0;
    // Unlinks both sides but leaves the local values and the versions as they are.
    void DetachFromParent();

    Vector3 _localPosition{0.0f};
    // Identity, with w first.
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1.0f};
    // Not owned: the destructor deletes neither parent nor children.
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    // Wraps to 0 after 2^32 changes, so compare for inequality, not order.
    uint32_t _version = 0;
};

}  // namespace engine
