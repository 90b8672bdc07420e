/*
 * Loads scenes by name, either directly or behind a cover that outlives the scene change. Instance
 * makes the loader from its template on first use and keeps it hidden. With animation, a routine
 * raises the cover, waits, loads, lets a frame pass, then plays the disappearance and hides the
 * cover.
 */
#include "ui/LoaderScreen.h"

#include "platform/animation/Animator.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"

struct LoaderScreenReset {
    static void Reset() { LoaderScreen::_instance.reset(); }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&LoaderScreenReset::Reset);
    return true;
}();
}  // namespace

void LoaderScreen::DescribeFields(engine::FieldTable<LoaderScreen>& f) {
    f.Field("_canvasGroup", &LoaderScreen::_canvasGroup).Field("_animator", &LoaderScreen::_animator);
}

LoaderScreen* LoaderScreen::Instance() {
    if (_instance) return _instance.get();
    const engine::Prefab* prefab = engine::Resources::Load<engine::Prefab>(PATH_IN_RESOURCES);
    engine::GameObject* made = prefab ? engine::Instantiate(prefab) : nullptr;
    LoaderScreen* loader = made ? made->GetComponent<LoaderScreen>() : nullptr;
    if (!loader) {
        engine::Debug::LogError(std::string("The loader template ") + PATH_IN_RESOURCES +
                                " has no LoaderScreen");
        return nullptr;
    }
    engine::DontDestroyOnLoad(made);
    // Hidden before it is handed out, so a template stored visible does not cover the screen or
    // block pointers.
    loader->HideImmediate();
    _instance = loader;
    return loader;
}

void LoaderScreen::ShowImmediate() {
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        group->alpha = 1.0f;
        // While the cover is up, it also keeps pointers from the interface beneath it.
        group->blocksRaycasts = true;
    }
}

void LoaderScreen::HideImmediate() {
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
}

bool LoaderScreen::Covering() const {
    const engine::CanvasGroup* group = _canvasGroup.get();
    return group && group->alpha > 0.0f;
}

void LoaderScreen::SetAppear(bool appear) {
    if (engine::Animator* animator = _animator.get()) animator->SetBool(AppearParameter, appear);
}

void LoaderScreen::LoadScene(const std::string& name, bool animation) {
    engine::Debug::Log("Load scene: " + name);
    if (!animation) {
        engine::SceneManager::LoadScene(name);
        return;
    }
    // Reads _instance and does not call Instance(), so no loader is created here: unless one was
    // made earlier, the scene loads uncovered even when animation is asked for.
    LoaderScreen* loader = _instance.get();
    if (!loader) {
        engine::SceneManager::LoadScene(name);
        return;
    }
    loader->StartRoutine(loader->LoadWithAnimation(name));
}

// Takes the name by value because the routine lives on after LoadScene returns; a reference could
// dangle across the waits.
engine::Routine LoaderScreen::LoadWithAnimation(std::string name) {
    SetAppear(true);
    ShowImmediate();
    // Real seconds: a paused game (an open popup) must not hold the load back.
    co_await engine::WaitRealSeconds{AppearSeconds};
    engine::SceneManager::LoadScene(name);
    co_await engine::NextFrame{};
    SetAppear(false);
    // Hiding at once would cut the disappearance short; pointers stay blocked until it ends.
    co_await engine::WaitRealSeconds{DisappearSeconds};
    HideImmediate();
}

HM_REGISTER(LoaderScreen);
