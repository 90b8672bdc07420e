/*
 * Answers clip lookups from a map in the engine's module and asks Resources only about paths not
 * seen before.
 */
#include "platform/audio/AudioClipCache.h"

#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace engine {

AudioClip* AudioClipCache::Load(std::string_view path) {
    auto& cache = Engine::Current().Module<AudioClipCache>();
    if (auto found = cache._byPath.find(path); found != cache._byPath.end()) return found->second;
    std::string key(path);
    // Exists comes first because Load would log a warning for a missing path.
    AudioClip* clip = Resources::Exists(key) ? Resources::Load<AudioClip>(key) : nullptr;
    cache._byPath.emplace(std::move(key), clip);
    return clip;
}

}  // namespace engine
