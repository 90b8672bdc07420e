// The sandbox's part of the state dump, written only when a sandbox scene is running:
//   "sandbox": {"walker": {"hits", "lastHit", "followingPath"}, "zone": {"occupied", "color"},
//               "marker": {"state", "beats"}}
#include <nlohmann/json.hpp>

#include "app/sandbox/SandboxPulse.h"
#include "app/sandbox/SandboxTriggerZone.h"
#include "app/sandbox/SandboxWalker.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"

namespace app {
namespace {

const bool g_sandboxWriter = [] {
    engine::StateDump::AddWriter([](nlohmann::ordered_json& root) {
        auto* walker = engine::FindObjectOfType<SandboxWalker>();
        if (!walker) return;
        nlohmann::ordered_json sandbox;
        sandbox["walker"] = {
            {"hits", walker->hits()}, {"lastHit", walker->lastHit()}, {"followingPath", walker->hasPath()}};
        if (auto* zone = engine::FindObjectOfType<SandboxTriggerZone>())
            sandbox["zone"] = {{"occupied", zone->occupied()}, {"color", zone->currentColor().ToHtml()}};
        if (auto* pulse = engine::FindObjectOfType<SandboxPulse>()) {
            auto* animator = pulse->GetComponent<engine::Animator>();
            sandbox["marker"] = {{"state", animator ? animator->GetCurrentStateName() : ""},
                                 {"beats", pulse->beats()}};
        }
        root["sandbox"] = std::move(sandbox);
    });
    return true;
}();

}  // namespace
}  // namespace app
