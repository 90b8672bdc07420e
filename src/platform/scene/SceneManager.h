#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Scene.h"

namespace engine {

enum class LoadSceneMode { Single };

// Scenes by name or by build index (the order of content/build.json). A load replaces the
// current scene at the end of the frame; objects kept across loads stay.
class SceneManager {
public:
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // Loads at once (start-up and tests). Throws ContentError for a missing or bad scene file.
    static void LoadSceneNow(const std::string& name);
    static bool HasPendingLoad();

    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    // "" when out of range.
    static std::string SceneNameByBuildIndex(int buildIndex);
    static int BuildIndexByName(const std::string& name);
    static const std::vector<std::string>& BuildScenes();

    // Raised after a scene's objects have run Awake and OnEnable, before their Start.
    static Event<const Scene&, LoadSceneMode>& sceneLoaded();
};

}  // namespace engine
