#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// Where animation curves that name a renderer property ("property": "_Glow") send their values.
// The rendering module installs the writer (it owns property blocks); without one such curves
// are evaluated and dropped, which is what a headless build without renderers needs.
class AnimatedProperties {
public:
    using Writer = std::function<void(GameObject& target, const std::string& property, float value)>;
    static bool SetWriter(Writer writer);
    static bool HasWriter();
    static void Write(GameObject& target, const std::string& property, float value);
};

}  // namespace engine
