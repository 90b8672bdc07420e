/*
 * Loads assets by resource path, which is relative to the resources folder and has no extension,
 * and keeps them in a cache that owns them. LoadObject looks in the cache, then for a .json file,
 * then asks the registered loaders; folder loading and field loading both go through it. A JSON
 * file becomes a Prefab if it has "objects" and a typed data asset otherwise. Callers get raw
 * pointers that stay valid as long as the cache entry does.
 */
#include "platform/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/assets/ContentError.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// A function-local static is built on first use, so loaders can be registered during static
// initialisation. It is separate from the cache, and its order is the order in which LoadObject
// tries loaders.
std::vector<std::pair<std::string, Resources::Loader>>& Loaders() {
    static std::vector<std::pair<std::string, Resources::Loader>> loaders;
    return loaders;
}

// The cache lives with the engine, so every boot starts with fresh assets.
class ResourceCache : public EngineModule {
public:
    // byPath owns the assets and pathOf maps the raw pointers back, so an entry has to be added to
    // or removed from both.
    std::map<std::string, std::unique_ptr<Object>> byPath;
    std::unordered_map<const Object*, std::string> pathOf;
};

// For root/Characters/Bat.json this gives Characters/Bat; generic_string keeps forward slashes on
// Windows too.
std::string Relative(const fs::path& file, const fs::path& root) {
    std::string relative = fs::relative(file, root).replace_extension("").generic_string();
    return relative;
}

// Returns a Prefab for the caller to cache, or null for a data asset that is already cached.
// Errors are thrown, so null does not mean failure.
std::unique_ptr<Object> LoadJsonAsset(const std::string& file, const std::string& path, ResourceCache& cache) {
    std::ifstream in(file);
    if (!in) throw ContentError(file, "", "a readable file");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file, "", std::string("valid JSON (") + e.what() + ")");
    }
    if (document.is_object() && document.contains("objects")) {
        return std::make_unique<Prefab>(path, file, std::move(document));
    }
    LoadContext context(file);
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string())
        context.Fail("a data asset with a \"type\" name, or a template with \"objects\"");
    const std::string typeName = document["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || !info->create) {
        LoadContext::Scope scope(context, "type");
        context.Fail("a registered data asset type (unknown type '" + typeName + "')");
    }
    auto made = info->create();
    // The cast comes before release(), so made still frees the object if the type is not an Object
    // and Fail throws.
    auto* asset = dynamic_cast<Object*>(made.get());
    if (!asset) {
        LoadContext::Scope scope(context, "type");
        context.Fail("a data asset type ('" + typeName + "' is not one)");
    }
    made.release();
    std::unique_ptr<Object> owned(asset);
    asset->SetName(fs::path(path).filename().string());
    // In the cache before its fields are read, so assets that refer to each other resolve.
    Object* raw = owned.get();
    cache.byPath[path] = std::move(owned);
    cache.pathOf[raw] = path;
    try {
        // Can re-enter LoadObject for assets named in fields; one that points back here gets this
        // object while its fields are still being filled.
        TypeRegistry::ReadFields(*raw, *info, document, context);
    } catch (...) {
        // Removes the partly read asset, which byPath owns, so a later load starts again from the
        // file.
        cache.pathOf.erase(raw);
        cache.byPath.erase(path);
        throw;
    }
    return nullptr;  // already cached
}

}  // namespace

std::string Resources::ResourcesDir() { return Application::contentPath() + "/resources"; }

void Resources::RegisterLoader(const std::string& extension, Loader loader) {
    Loaders().emplace_back(extension, std::move(loader));
}

bool Resources::Exists(const std::string& path) {
    const std::string base = ResourcesDir() + "/" + path;
    if (fs::is_regular_file(base + ".json")) return true;
    for (const auto& [extension, loader] : Loaders()) {
        if (fs::is_regular_file(base + extension)) return true;
    }
    return false;
}

Object* Resources::LoadObject(const std::string& path, std::type_index wanted, bool required) {
    auto& cache = Engine::Current().Module<ResourceCache>();
    if (auto found = cache.byPath.find(path); found != cache.byPath.end()) return found->second.get();

    const std::string base = ResourcesDir() + "/" + path;
    std::unique_ptr<Object> loaded;
    if (fs::is_regular_file(base + ".json")) {
        loaded = LoadJsonAsset(base + ".json", path, cache);
        if (!loaded) return cache.byPath.at(path).get();
    } else {
        for (const auto& [extension, loader] : Loaders()) {
            if (!fs::is_regular_file(base + extension)) continue;
            loaded = loader(base + extension, path);
            if (loaded) break;
        }
    }
    if (!loaded) {
        // LoadAssetForField searches for the words "there is none" in this message, so they must
        // stay the same in both places.
        if (required) throw ContentError(base, "", "an asset at resource path '" + path + "' (there is none)");
        Debug::LogWarning("Resources.Load: nothing at resource path '" + path + "'");
        return nullptr;
    }
    (void)wanted;
    if (loaded->name().empty()) loaded->SetName(fs::path(path).filename().string());
    Object* raw = loaded.get();
    cache.pathOf[raw] = path;
    cache.byPath[path] = std::move(loaded);
    return raw;
}

std::vector<Object*> Resources::LoadAllObjects(const std::string& folder) {
    std::vector<std::string> paths;
    const fs::path root = ResourcesDir();
    const fs::path dir = root / folder;
    std::error_code error;
    if (!fs::is_directory(dir, error)) return {};
    for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const std::string extension = it->path().extension().string();
        bool known = extension == ".json" ||
                     std::any_of(Loaders().begin(), Loaders().end(), [&](const auto& l) { return l.first == extension; });
        if (known) paths.push_back(Relative(it->path(), root));
    }
    // With a loader for .png, Bat.json and Bat.png both give the path Bat; sorting puts such twins
    // side by side for unique and makes the result order independent of the directory walk.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::vector<Object*> found;
    for (const auto& path : paths) {
        if (Object* object = LoadObject(path, std::type_index(typeid(Object)), true)) found.push_back(object);
    }
    return found;
}

std::string Resources::PathOf(const Object* asset) {
    if (!Engine::HasCurrent()) return "";
    auto* cache = Engine::Current().FindModule<ResourceCache>();
    if (!cache) return "";
    auto found = cache->pathOf.find(asset);
    return found == cache->pathOf.end() ? "" : found->second;
}

Object* LoadAssetForField(const std::string& path, std::type_index wanted, LoadContext& context) {
    Object* asset = nullptr;
    try {
        asset = Resources::LoadObject(path, wanted, true);
    } catch (const ContentError& error) {
        // Only a missing asset is turned into an error at the referring field. A file that exists
        // but fails to load, or an error from deeper inside it, is rethrown with its own file and
        // pointer.
        if (error.file().ends_with(path + ".json") || error.expected().find("there is none") == std::string::npos) throw;
        context.Fail("an existing asset (nothing at resource path '" + path + "')");
    }
    const TypeInfo* wantedInfo = TypeRegistry::Find(wanted);
    const TypeInfo* own = TypeRegistry::Of(*asset);
    // Accepts a field of type Object, an exact type match or a registered derived type. The two
    // checks after it use dynamic_cast, so Prefab and DataAsset fields do not depend on registry
    // entries.
    bool fits = wanted == std::type_index(typeid(Object)) || wanted == std::type_index(typeid(*asset)) ||
                (wantedInfo && own && TypeRegistry::IsDerivedFrom(*own, wanted));
    if (!fits && wanted == std::type_index(typeid(Prefab))) fits = dynamic_cast<Prefab*>(asset) != nullptr;
    if (!fits && wanted == std::type_index(typeid(DataAsset))) fits = dynamic_cast<DataAsset*>(asset) != nullptr;
    if (!fits) context.Fail("an asset of the field's type ('" + path + "' is a " + TypeNames::Of(*asset) + ")");
    return asset;
}

std::string AssetPathOf(const Object* asset) { return Resources::PathOf(asset); }

}  // namespace engine
