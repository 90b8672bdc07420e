/*
 * Loads scenes by name from JSON files and answers questions about the build list. LoadScene only
 * notes a name in the engine's scene module, whose FrameEnd then calls LoadSceneNow, so the active
 * scene is not replaced in the middle of a frame. LoadSceneNow does its work at once: it reads the
 * file, swaps the scene, builds the content and raises the event. The build list is read on first
 * use and kept in the same module.
 */
#include "platform/scene/SceneManager.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/assets/ContentBuilder.h"
#include "platform/assets/ContentError.h"
#include "platform/assets/LoadContext.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {

class SceneModule : public EngineModule {
public:
    int Order() const override { return kLastOrder; }
    void FrameEnd() override {
        if (!pending) return;
        std::string name = *pending;
        // The request is cleared before loading starts. A scene that asks for another load while
        // it is being built thus has its request kept for the next FrameEnd, and a load that
        // throws is not repeated.
        pending.reset();
        SceneManager::LoadSceneNow(name);
    }

    const std::vector<std::string>& Build() {
        if (!buildLoaded) LoadBuildList();
        return buildScenes;
    }

    std::optional<std::string> pending;
    Event<const Scene&, LoadSceneMode> loaded;

private:
    void LoadBuildList() {
        // Set before the file is opened, so a missing list is not looked for again on each query.
        buildLoaded = true;
        const std::string file = Application::contentPath() + "/build.json";
        std::ifstream in(file);
        if (!in) return;  // engine-only content has no build list
        nlohmann::json document;
        try {
            document = nlohmann::json::parse(in);
        } catch (const nlohmann::json::parse_error& e) {
            throw ContentError(file, "", std::string("valid JSON (") + e.what() + ")");
        }
        LoadContext context(file);
        if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array())
            context.Fail("an object with a \"scenes\" list of scene names");
        LoadContext::Scope scope(context, "scenes");
        for (size_t i = 0; i < document["scenes"].size(); ++i) {
            // The index is in scope while its entry is checked, so a failure can be tied to that
            // entry.
            LoadContext::Scope item(context, i);
            if (!document["scenes"][i].is_string()) context.Fail("a scene name");
            buildScenes.push_back(document["scenes"][i].get<std::string>());
        }
    }

    bool buildLoaded = false;
    std::vector<std::string> buildScenes;
};

SceneModule& Module() { return Engine::Current().Module<SceneModule>(); }

}  // namespace

// A second request in the same frame replaces the first, so the last name wins.
void SceneManager::LoadScene(const std::string& name) { Module().pending = name; }

void SceneManager::LoadScene(int buildIndex) {
    const std::string name = SceneNameByBuildIndex(buildIndex);
    // An empty name stands for an index outside the list. The error is logged and a load that was
    // already pending stays in place.
    if (name.empty()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in content/build.json");
        return;
    }
    LoadScene(name);
}

bool SceneManager::HasPendingLoad() { return Module().pending.has_value(); }

void SceneManager::LoadSceneNow(const std::string& name) {
    const std::string file = Application::contentPath() + "/scenes/" + name + ".json";
    std::ifstream in(file);
    if (!in) throw ContentError(file, "", "a scene file for the scene '" + name + "' (there is none)");
    nlohmann::json document;
    try {
        // Reading and parsing finish before the engine is touched, so a missing or malformed file
        // throws while the old scene is still active.
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file, "", std::string("valid JSON (") + e.what() + ")");
    }
    Engine& engine = Engine::Current();
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->path = file;
    scene->buildIndex = BuildIndexByName(name);
    // The new scene must be active before the content is built, so that the objects belong to it.
    // Listeners are told last and find the scene filled.
    engine.ReplaceActiveScene(std::move(scene));
    ContentBuilder::Build(document, file);
    Module().loaded.Raise(*engine.activeScene(), LoadSceneMode::Single);
}

// Returns a copy, which does not change when another scene is loaded. There must be an active
// scene to copy.
Scene SceneManager::GetActiveScene() { return *Engine::Current().activeScene(); }

const std::vector<std::string>& SceneManager::BuildScenes() { return Module().Build(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildScenes().size()); }

std::string SceneManager::SceneNameByBuildIndex(int buildIndex) {
    const auto& scenes = BuildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) return "";
    return scenes[buildIndex];
}

int SceneManager::BuildIndexByName(const std::string& name) {
    const auto& scenes = BuildScenes();
    // The first match counts if a name is listed twice. A scene outside the list gets -1 and can
    // still be loaded by name.
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// The event lives in the module of the current engine, so listeners are tied to that engine.
Event<const Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Module().loaded; }

}  // namespace engine
