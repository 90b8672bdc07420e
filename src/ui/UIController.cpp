/*
 * Manages the root of the interface: finds or creates the one UIController, loads the popup and
 * screen templates, and tracks what is shown. This state is static, so Init has to fill the
 * template lists before ShowScreen or ShowPopup can make anything. Both build through Make, which
 * picks a template by the class on its root, and then record the result with ReplaceScreen or
 * ReplacePopup. The state dump reads the same records.
 */
#include "ui/UIController.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "ui/LoaderScreen.h"

// Static members would otherwise carry handles and template pointers over a reset. UIController
// names this struct a friend so that it can reach them.
struct UIControllerReset {
    static void Reset() {
        UIController::_instance.reset();
        UIController::_popups.clear();
        UIController::_screens.clear();
        UIController::_currentScreen.reset();
        UIController::_currentPopup.reset();
    }
};

namespace {
// An explicit null keeps the key in the dump when nothing is shown.
nlohmann::ordered_json ClassOrNull(const engine::Object* shown) {
    return shown ? nlohmann::ordered_json(engine::TypeNames::Of(*shown)) : nlohmann::ordered_json(nullptr);
}

// Initialized for its side effects, before any code calls into the controller; the stored value
// itself carries no information.
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&UIControllerReset::Reset);
    engine::StateDump::AddWriter([](nlohmann::ordered_json& root) {
        root["screen"] = ClassOrNull(UIController::CurrentScreen());
        root["popup"] = ClassOrNull(UIController::CurrentPopup());
    });
    return true;
}();

// The first object of a template without a parent is its root.
bool RootHasComponent(const engine::Prefab& prefab, const std::string& className) {
    // value() returns a copy, or the empty array when the key is absent, and the const reference
    // keeps that copy alive through the loop.
    const nlohmann::json& objects = prefab.definition().value("objects", nlohmann::json::array());
    for (const nlohmann::json& object : objects) {
        if (object.contains("parent")) continue;
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", std::string()) == className) return true;
        }
        // The root has been searched without a match. Stopping here means a component of that
        // class on a child does not select the template.
        return false;
    }
    return false;
}
}  // namespace

void UIController::DescribeFields(engine::FieldTable<UIController>& f) {
    f.Field("_uiCamera", &UIController::_uiCamera)
        .Field("_popupArea", &UIController::_popupArea)
        .Field("_screenArea", &UIController::_screenArea);
}

UIController* UIController::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<UIController>();
    if (!_instance) {
        const engine::Prefab* prefab = engine::Resources::Load<engine::Prefab>(PrefabPath);
        engine::GameObject* made = prefab ? engine::Instantiate(prefab) : nullptr;
        if (made) _instance = made->GetComponent<UIController>();
    }
    if (!_instance)
        engine::Debug::LogError(std::string("The interface template ") + PrefabPath + " has no UIController");
    return _instance.get();
}

UIController* UIController::Existing() {
    if (!_instance) _instance = engine::FindObjectOfType<UIController>();
    return _instance.get();
}

engine::Camera* UIController::UICamera() {
    UIController* ui = Existing();
    return ui ? ui->_uiCamera.get() : nullptr;
}

void UIController::Init() {
    // A program without interface templates (a bare test world) runs without an interface.
    if (!engine::Resources::Exists(PrefabPath)) return;
    UIController* ui = Instance();
    if (!ui) return;
    engine::DontDestroyOnLoad(ui->gameObject());
    LoaderScreen* loader = LoaderScreen::Instance();
    engine::Debug::Log("Init " +
                       (loader ? loader->gameObject()->name() : std::string("without a loader screen")));
    _popups = engine::Resources::LoadAll<engine::Prefab>(PopupsPath);
    _screens = engine::Resources::LoadAll<engine::Prefab>(ScreensPath);
    ui->AdoptExistingScreens();
}

void UIController::Awake() {
    if (!_instance) _instance = this;
    // A second root, such as one in a later scene, removes its whole object and leaves the first
    // in charge.
    if (_instance.get() != this) engine::Destroy(gameObject());
}

void UIController::AdoptExistingScreens() {
    std::vector<UI_Screen*> found = GetComponentsInChildren<UI_Screen>(true);
    // back() below needs a non-empty list; with no screens found, the current record stays as it
    // is.
    if (found.empty()) return;
    // Stops one short of the end: of three screens found, the first two are destroyed and the
    // third becomes current.
    for (size_t i = 0; i + 1 < found.size(); ++i) engine::Destroy(found[i]->gameObject());
    _currentScreen = found.back();
}

engine::GameObject* UIController::Make(const std::vector<engine::Prefab*>& templates,
                                       const std::string& className, engine::RectTransform* parent) const {
    for (engine::Prefab* prefab : templates) {
        // The first match wins, so a later template with the same root class is not reached.
        // Without an area the new object goes under the controller itself.
        if (prefab && RootHasComponent(*prefab, className))
            return engine::Instantiate(prefab, parent ? parent->transform() : transform());
    }
    engine::Debug::LogError("UIController: no template of class " + className + " under " +
                            std::string(ScreensPath) + " or " + PopupsPath);
    return nullptr;
}

void UIController::ReplaceScreen(UI_Screen* screen) {
    // ShowScreen calls this only once the new screen exists, so a failed creation leaves the old
    // screen in place.
    if (UI_Screen* previous = _currentScreen.get()) engine::Destroy(previous->gameObject());
    _currentScreen = screen;
}

void UIController::ReplacePopup(Popup* popup) {
    // Destroys nothing, unlike ReplaceScreen, because ShowPopup has already closed the previous
    // popup before making this one.
    _currentPopup = popup;
}

void UIController::ClosePopup(Popup* popup) {
    if (!popup) return;
    // Closing some other popup must not clear the record of the current one.
    if (_currentPopup.get() == popup) _currentPopup.reset();
    engine::Destroy(popup->gameObject());
}

void UIController::CloseAllPopups() {
    // Uses Existing rather than Instance, so that a request to close popups does not create an
    // interface.
    UIController* ui = Existing();
    engine::RectTransform* area = ui ? ui->_popupArea.get() : nullptr;
    // Gathered from the area because _currentPopup can name only one, and gathered before the
    // first is destroyed.
    std::vector<Popup*> open = area ? area->GetComponentsInChildren<Popup>(true) : std::vector<Popup*>{};
    for (Popup* popup : open) ClosePopup(popup);
    // Clears the record even when there was no area to search.
    _currentPopup.reset();
}

HM_REGISTER(UIController);
