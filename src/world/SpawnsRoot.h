#pragma once

#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Transform;
}

// Tidy named parents in the scene for spawned objects ("CoinPickableBonus Root" ...). Each level
// scene gets its own.
class SpawnsRoot : public engine::Component {
public:
    // The scene's instance, found or created.
    static SpawnsRoot* Instance();
    // The parent for `key`, created on first request.
    static engine::Transform* Get(const std::string& key);

private:
    friend struct SpawnsRootReset;
    static inline engine::ObjectRef<SpawnsRoot> _instance;
    std::map<std::string, engine::ObjectRef<engine::Transform>> _roots;
};
