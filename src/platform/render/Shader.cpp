/*
 * Interns property names for the whole process: an id is the name's index in a list that only
 * grows, so the first name gets 0 and the next 1. One mutex guards both directions of the lookup.
 */
#include "platform/render/Shader.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names;  // stable references for PropertyName
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

}  // namespace

int Shader::PropertyToID(const std::string& name) {
    auto& table = Names();
    std::lock_guard lock(table.mutex);
    auto [it, added] = table.ids.try_emplace(name, static_cast<int>(table.names.size()));
    if (added) table.names.push_back(name);
    return it->second;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    auto& table = Names();
    std::lock_guard lock(table.mutex);
    if (id < 0 || id >= static_cast<int>(table.names.size())) return none;
    // The reference outlives the lock because appending to a deque does not move its elements.
    return table.names[static_cast<size_t>(id)];
}

}  // namespace engine
