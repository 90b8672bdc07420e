#pragma once

#include <string>

#include "platform/core/Object.h"

namespace engine {

template <typename T>
class FieldTable;

// One group of a mixer as authored: {"name": "Effects", "parent": "Master", "volume": 0.8}.
struct AudioMixerGroupSettings : Serializable {
    std::string name;
    std::string parent;  // empty for a top group
    float volume = 1.0f;

    static void DescribeFields(FieldTable<AudioMixerGroupSettings>& fields);
};

}  // namespace engine
