#pragma once

#include <gtest/gtest.h>

#include <string>

#include "characters/Enemy.h"
#include "enemies/EnemyTriggerZone.h"
#include "flow/GameBoot.h"
#include "flow/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiModule.h"
#include "ui/GameplayScreen.h"
#include "ui/UIController.h"

namespace uitest {

// The first level with its interface at phone size, its enemies gone (no fight changes the
// numbers under test) and the start-of-episode offer taken, so nothing covers the screen.
class HudFixture : public flowtest::GameFixture {
protected:
    void BootLevel(const std::string& level = "Level_1_1") {
        engine::Input::SetScreenSize(540, 960);
        Boot(level, true);
        for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) engine::DestroyImmediate(enemy->gameObject());
        for (EnemyTriggerZone* zone : engine::FindObjectsOfType<EnemyTriggerZone>())
            engine::DestroyImmediate(zone->gameObject());
        LevelController::SetEnemies({});
        Frames(2);
        screen = dynamic_cast<GameplayScreen*>(UIController::CurrentScreen());
        ASSERT_NE(screen, nullptr);
        Seconds(2.1f);
        Tap("Ability 1");
        Tap("Accept");
        ASSERT_EQ(UIController::CurrentPopup(), nullptr);
    }
    void Tap(const std::string& name, int frames = 2) {
        ASSERT_EQ(engine::UiModule::Get().Tap(name), "") << name;
        Frames(frames);
    }
    template <typename T>
    T* OnScreen(const std::string& path) const {
        engine::Transform* found = screen->transform()->Find(path);
        return found ? found->GetComponent<T>() : nullptr;
    }

    GameplayScreen* screen = nullptr;
};

}  // namespace uitest
