#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

class GameObject;
class Transform;

// Builds game objects from a content document's "objects" list (a scene or a template).
// Lifecycle hooks run only once everything, fields and references included, is in place.
class ContentBuilder {
public:
    struct Result {
        std::vector<GameObject*> roots;
        std::vector<GameObject*> all;
    };

    struct Options {
        // World pose given to the roots before any hook runs (run-time instances).
        std::optional<Vector3> position;
        std::optional<Quaternion> rotation;
        std::string rootNameSuffix;
    };

    // `document` holds "objects"; `parent` (may be null) receives the document's roots.
    // Throws ContentError naming `file` and the JSON pointer; nothing is left half-built.
    static Result Build(const nlohmann::json& document, const std::string& file, Transform* parent = nullptr,
                        const Options& options = {});
};

}  // namespace engine
