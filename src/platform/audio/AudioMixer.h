#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerGroupSettings.h"

namespace engine {

template <typename T>
class FieldTable;

// A data asset of named groups with volumes:
// {"type": "AudioMixer", "groups": [{"name": "Master"}, {"name": "Hits", "parent": "Master"}]}.
// A group's parent is declared before it.
class AudioMixer : public DataAsset {
public:
    AudioMixer() = default;

    static void DescribeFields(FieldTable<AudioMixer>& fields);
    void OnAfterDeserialize(LoadContext& context) override;

    // Adds a group under `parent` (a top group when null) and returns it; it lives with the mixer.
    AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr,
                              float volume = 1.0f);

    // The groups whose path starts with `subPath` ("Master" finds Master and all below it), in
    // declaration order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& subPath) const;
    AudioMixerGroup* FindGroup(const std::string& path) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return _groups; }

private:
    std::vector<AudioMixerGroupSettings> _groupSettings;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
};

}  // namespace engine
