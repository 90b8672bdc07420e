#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Object.h"

namespace engine {

// Assets by resource path under content/resources: "<path>.json" for data assets and templates,
// other extensions through registered loaders (sounds, images, fonts). A loaded asset is cached
// and shared until the engine shuts down.
class Resources {
public:
    // Null when nothing is at the path (logged as a warning) or it is of another type (an error).
    // A file that exists but does not parse throws ContentError.
    template <typename T>
    static T* Load(const std::string& path) {
        Object* found = LoadObject(path, std::type_index(typeid(T)), false);
        if (!found) return nullptr;
        T* typed = dynamic_cast<T*>(found);
        if (!typed) Debug::LogError("Resources.Load: '" + path + "' is not of the requested type");
        return typed;
    }

    // Every asset of type T in the folder and its subfolders, ordered by path.
    template <typename T>
    static std::vector<T*> LoadAll(const std::string& folder) {
        std::vector<T*> found;
        for (Object* object : LoadAllObjects(folder)) {
            if (T* typed = dynamic_cast<T*>(object)) found.push_back(typed);
        }
        return found;
    }

    // Throws ContentError when `required` and nothing loads; otherwise null.
    static Object* LoadObject(const std::string& path, std::type_index wanted, bool required);
    static std::vector<Object*> LoadAllObjects(const std::string& folder);
    static std::string PathOf(const Object* asset);
    static std::string ResourcesDir();
    static bool Exists(const std::string& path);

    using Loader = std::function<std::unique_ptr<Object>(const std::string& file, const std::string& resourcePath)>;
    // Files with this extension (".wav") load through `loader`.
    static void RegisterLoader(const std::string& extension, Loader loader);
};

}  // namespace engine
