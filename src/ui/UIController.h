#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeNames.h"
#include "ui/Popup.h"
#include "ui/UI_Screen.h"

namespace engine {
class Camera;
class Prefab;
class RectTransform;
}  // namespace engine

// The persistent root of the interface: one screen at a time in the screen area and at most one
// popup in the popup area, both made from templates chosen by their class.
class UIController final : public engine::Component {
public:
    static constexpr const char* PrefabPath = "Prefabs/UI/UIControllerPrefab";
    static constexpr const char* PopupsPath = "UI/Popups";
    static constexpr const char* ScreensPath = "UI/Screens";

    // The one in the scene, else a new one from its template; null (logged) without one.
    static UIController* Instance();
    // Null while no interface exists.
    static engine::Camera* UICamera();
    // Start-up: keeps the interface across scenes, makes the loader and reads the templates.
    static void Init();

    template <typename T>
    static T* ShowScreen();
    template <typename T>
    static T* ShowPopup();
    static void ClosePopup(Popup* popup);
    static void CloseAllPopups();

    static UI_Screen* CurrentScreen() { return _currentScreen.get(); }
    static Popup* CurrentPopup() { return _currentPopup.get(); }

    void Awake() override;

    static void DescribeFields(engine::FieldTable<UIController>& f);

private:
    friend struct UIControllerReset;

    // Null (logged) when no template root carries `className`.
    engine::GameObject* Make(const std::vector<engine::Prefab*>& templates, const std::string& className,
                             engine::RectTransform* parent) const;
    void AdoptExistingScreens();
    // The instance if there is one; makes none (a world without interface templates has none).
    static UIController* Existing();
    static void ReplaceScreen(UI_Screen* screen);
    static void ReplacePopup(Popup* popup);

    engine::ObjectRef<engine::Camera> _uiCamera;
    engine::ObjectRef<engine::RectTransform> _popupArea;
    engine::ObjectRef<engine::RectTransform> _screenArea;

    static inline engine::ObjectRef<UIController> _instance;
    static inline std::vector<engine::Prefab*> _popups;
    static inline std::vector<engine::Prefab*> _screens;
    static inline engine::ObjectRef<UI_Screen> _currentScreen;
    static inline engine::ObjectRef<Popup> _currentPopup;
};

template <typename T>
T* UIController::ShowScreen() {
    if (T* shown = dynamic_cast<T*>(_currentScreen.get())) return shown;
    UIController* ui = Existing();
    if (!ui) return nullptr;
    engine::GameObject* made = ui->Make(_screens, engine::TypeNames::Of(typeid(T)), ui->_screenArea.get());
    T* screen = made ? made->GetComponent<T>() : nullptr;
    if (screen) ReplaceScreen(screen);
    return screen;
}

template <typename T>
T* UIController::ShowPopup() {
    UIController* ui = Existing();
    if (!ui) return nullptr;
    // The one open now goes at once: no close animation and no closing work.
    if (Popup* open = _currentPopup.get()) ClosePopup(open);
    engine::GameObject* made = ui->Make(_popups, engine::TypeNames::Of(typeid(T)), ui->_popupArea.get());
    T* popup = made ? made->GetComponent<T>() : nullptr;
    if (!popup) return nullptr;
    popup->Show();
    ReplacePopup(popup);
    return popup;
}
