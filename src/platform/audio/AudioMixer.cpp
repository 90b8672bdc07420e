/*
 * Builds a mixer's tree of groups from its authored settings and finds groups by path. Loading
 * fills _groupSettings, then OnAfterDeserialize checks each entry and turns it into a live group
 * through AddGroup. Groups are kept in one flat list in declaration order, and the tree exists
 * only in their parent pointers.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"

namespace engine {

HM_REGISTER(AudioMixerGroupSettings);
HM_REGISTER(AudioMixer);

void AudioMixerGroupSettings::DescribeFields(FieldTable<AudioMixerGroupSettings>& fields) {
    fields.Field("name", &AudioMixerGroupSettings::name)
        .Field("parent", &AudioMixerGroupSettings::parent)
        .Field("volume", &AudioMixerGroupSettings::volume);
}

void AudioMixer::DescribeFields(FieldTable<AudioMixer>& fields) {
    fields.Field("groups", &AudioMixer::_groupSettings);
}

void AudioMixer::OnAfterDeserialize(LoadContext& context) {
    // Groups from an earlier load are destroyed here, so pointers to them do not survive a reload.
    _groups.clear();
    for (size_t i = 0; i < _groupSettings.size(); ++i) {
        const AudioMixerGroupSettings& settings = _groupSettings[i];
        LoadContext::Scope groups(context, "groups");
        LoadContext::Scope index(context, i);
        if (settings.name.empty() || settings.name.find('/') != std::string::npos) {
            LoadContext::Scope name(context, "name");
            context.Fail("a group name without '/'");
        }
        AudioMixerGroup* parent = nullptr;
        if (!settings.parent.empty()) {
            // Only entries before this one have groups yet, so a parent must be declared first and
            // cycles cannot form.
            parent = FindGroup(settings.parent);
            if (!parent) {
                LoadContext::Scope field(context, "parent");
                context.Fail("the path of a group declared earlier (no group '" + settings.parent + "')");
            }
        }
        const std::string path = parent ? parent->path() + "/" + settings.name : settings.name;
        // Paths must be unique, not names: "Master/Hits" and "Music/Hits" can live side by side.
        if (FindGroup(path)) {
            LoadContext::Scope name(context, "name");
            context.Fail("a group path used once ('" + path + "' is used twice)");
        }
        AddGroup(settings.name, parent, settings.volume);
    }
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent, float volume) {
    // Each group has its own allocation, so parent pointers stay valid as the vector grows.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, name, parent, volume));
    return _groups.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (const auto& group : _groups) {
        const std::string& path = group->path();
        // The match must end at a whole name: "Master" finds "Master/Hits" but not "Mastering",
        // whose next character is 'i'. An empty `subPath` matches every group.
        const bool matches = path.starts_with(subPath) && (path.size() == subPath.size() || subPath.empty() ||
                                                           path[subPath.size()] == '/');
        if (matches) found.push_back(group.get());
    }
    return found;
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& path) const {
    auto found = std::find_if(_groups.begin(), _groups.end(),
                              [&](const auto& group) { return group->path() == path; });
    return found == _groups.end() ? nullptr : found->get();
}

}  // namespace engine
