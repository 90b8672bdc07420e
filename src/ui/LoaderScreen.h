#pragma once

#include <string>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

// The persistent overlay that covers scene changes.
class LoaderScreen : public engine::Component {
public:
    static constexpr const char* PATH_IN_RESOURCES = "Prefabs/UI/LoaderScreen";
    static constexpr const char* AppearParameter = "Appear";
    // Covered time before the load, and the disappear time after it.
    static constexpr float AppearSeconds = 0.55f;
    static constexpr float DisappearSeconds = 0.15f;

    static LoaderScreen* Instance();
    // With the animation only where the interface has made the loader (a world without an
    // interface loads at once).
    static void LoadScene(const std::string& name, bool animation);

    void ShowImmediate();
    void HideImmediate();
    bool Covering() const;

    static void DescribeFields(engine::FieldTable<LoaderScreen>& f);

private:
    friend struct LoaderScreenReset;
    engine::Routine LoadWithAnimation(std::string name);
    void SetAppear(bool appear);

    engine::ObjectRef<engine::CanvasGroup> _canvasGroup;
    engine::ObjectRef<engine::Animator> _animator;
    static inline engine::ObjectRef<LoaderScreen> _instance;
};
