/*
 * Checks how the cheats console is found or made and how it is shown. ConsoleInstance adopts a
 * console that already stands in the scene, or else creates a hidden one, and it keeps returning
 * the same object after a level load, with its visibility unchanged.
 */
#include <gtest/gtest.h>

#include "devtools/CheatsConsoleController.h"
#include "flow/GameBoot.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace {

class CheatsConsoleControllerTest : public flowtest::GameFixture {};

TEST_F(CheatsConsoleControllerTest, TheConsoleIsMadeHiddenTogglesOpenAndShutAndOutlivesALevelLoad) {
    Boot("Level_1_1");
    EXPECT_EQ(engine::FindObjectOfType<engine::DebugConsole>(true), nullptr);
    engine::DebugConsole* console = CheatsConsoleController::ConsoleInstance();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->gameObject()->name(), "Debug Console(Clone)");  // from the settings' template
    EXPECT_FALSE(console->isVisible());
    EXPECT_FALSE(CheatsConsoleController::ConsoleActive());

    CheatsConsoleController::ToggleConsole();
    EXPECT_TRUE(console->isVisible());
    EXPECT_TRUE(CheatsConsoleController::ConsoleActive());
    engine::SceneManager::LoadSceneNow("Level_1_2");
    Frames(2);
    // Comparing pointers proves that the console survived the load, since one rebuilt in the new
    // level would be another object.
    EXPECT_EQ(CheatsConsoleController::ConsoleInstance(), console);
    EXPECT_TRUE(console->isVisible());
    CheatsConsoleController::ToggleConsole();
    EXPECT_FALSE(console->isVisible());
    EXPECT_FALSE(CheatsConsoleController::ConsoleActive());
    // The search asks for inactive objects too, so a second console made by a toggle or by the
    // load would raise this to 2.
    EXPECT_EQ(engine::FindObjectsOfType<engine::DebugConsole>(true).size(), 1u);
}

TEST_F(CheatsConsoleControllerTest, AConsoleAlreadyInTheSceneIsTheOneUsed) {
    Boot("Level_1_1");
    auto* own = engine::GameObject::Create("Scene Console")->AddComponent<engine::DebugConsole>();
    own->Show();
    EXPECT_EQ(CheatsConsoleController::ConsoleInstance(), own);
    EXPECT_TRUE(own->isVisible());  // taken as it is: only a console made here starts hidden
    EXPECT_TRUE(own->gameObject()->keptAcrossLoads());
}

}  // namespace
