#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/EngineModule.h"

namespace engine {

class AudioClip;

// Clips by resource path, remembered for the engine's life: a name that has no clip is looked
// for on disk once and then answers null quietly, so asking for it every frame costs a lookup.
// Clips are the same objects that asset fields refer to.
class AudioClipCache final : public EngineModule {
public:
    static AudioClip* Load(std::string_view path);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, AudioClip*, Hash, std::equal_to<>> _byPath;
};

}  // namespace engine
