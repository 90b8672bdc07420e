/*
 * Hands animated values to one process-wide writer, kept in a function-local static so that it
 * exists however early it is installed; a later writer replaces the earlier one.
 */
#include "platform/animation/AnimatedProperties.h"

namespace engine {
namespace {
AnimatedProperties::Writer& Installed() {
    static AnimatedProperties::Writer writer;
    return writer;
}
}  // namespace

bool AnimatedProperties::SetWriter(Writer writer) {
    Installed() = std::move(writer);
    return true;
}

bool AnimatedProperties::HasWriter() {
    return static_cast<bool>(Installed());
}

void AnimatedProperties::Write(GameObject& target, const std::string& property, float value) {
    if (auto& writer = Installed()) writer(target, property, value);
}

}  // namespace engine
