#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/TypeRegistry.h"
#include "platform/behavior/Action.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/behavior/Conditional.h"
#include "support/EngineFixture.h"

namespace engine::testing {

// What the probe tasks did, in order: "A+" start, "A" update, "A-" end, "A!" conditional abort,
// "A||" pause, "A>" resume, "A?" a condition's update.
struct ProbeLog {
    static inline std::vector<std::string> events;
    static inline std::map<std::string, bool> flags;  // what the probe conditions answer

    static void Reset() {
        events.clear();
        flags.clear();
    }
    // The events since the last call, space-separated.
    static std::string Take() {
        std::string joined;
        for (const auto& event : events) joined += (joined.empty() ? "" : " ") + event;
        events.clear();
        return joined;
    }
};

// An action that runs `runningTicks` updates and then answers the next of `results` (cycling
// over runs).
class ProbeAction : public Action {
public:
    static void DescribeFields(FieldTable<ProbeAction>& fields) {
        fields.Field("name", &ProbeAction::name)
            .Field("results", &ProbeAction::results)
            .Field("runningTicks", &ProbeAction::runningTicks)
            .Field("target", &ProbeAction::target);
    }
    void OnAwake() override { owner = gameObject(); }
    void OnStart() override {
        ProbeLog::events.push_back(name + "+");
        _ticks = 0;
    }
    TaskStatus OnUpdate() override {
        ProbeLog::events.push_back(name);
        if (_ticks++ < runningTicks) return TaskStatus::Running;
        TaskStatus result = results.empty() ? TaskStatus::Success : results[_run % results.size()];
        ++_run;
        return result;
    }
    void OnEnd() override { ProbeLog::events.push_back(name + "-"); }
    void OnConditionalAbort() override { ProbeLog::events.push_back(name + "!"); }
    void OnPause(bool paused) override { ProbeLog::events.push_back(name + (paused ? "||" : ">")); }

    std::string name = "A";
    std::vector<TaskStatus> results;
    int runningTicks = 0;
    ObjectRef<GameObject> target;
    GameObject* owner = nullptr;  // seen from OnAwake

private:
    int _ticks = 0;
    size_t _run = 0;
};

// A condition that answers ProbeLog::flags[name].
class ProbeCondition : public Conditional {
public:
    static void DescribeFields(FieldTable<ProbeCondition>& fields) {
        fields.Field("name", &ProbeCondition::name);
    }
    TaskStatus OnUpdate() override {
        ProbeLog::events.push_back(name + "?");
        return ProbeLog::flags[name] ? TaskStatus::Success : TaskStatus::Failure;
    }

    std::string name = "c";
};

inline const bool g_probeTasksRegistered =
    TypeRegistry::Register<ProbeAction, Action>("ProbeAction") &&
    TypeRegistry::Register<ProbeCondition, Conditional>("ProbeCondition");

// Short JSON builders for the tables of trees.
inline std::string Act(const std::string& name, const std::string& results = "\"Success\"",
                       int runningTicks = 0) {
    return "{\"type\": \"ProbeAction\", \"name\": \"" + name + "\", \"results\": [" + results +
           "], \"runningTicks\": " + std::to_string(runningTicks) + "}";
}
// An action that runs until interrupted.
inline std::string Busy(const std::string& name) {
    return Act(name, "\"Running\"", 0);
}
inline std::string Cond(const std::string& name) {
    return "{\"type\": \"ProbeCondition\", \"name\": \"" + name + "\"}";
}
inline std::string Parent(const std::string& type, const std::vector<std::string>& children,
                          const std::string& extra = "") {
    std::string list;
    for (const auto& child : children) list += (list.empty() ? "" : ", ") + child;
    return "{\"type\": \"" + type + "\"" + (extra.empty() ? "" : ", " + extra) + ", \"children\": [" + list +
           "]}";
}

// A headless engine on tests/fixtures/behavior, with helpers that make trees from JSON text.
class BehaviorFixture : public EngineFixture {
protected:
    std::string contentDir() const override { return FixturePath("behavior"); }
    void SetUp() override {
        EngineFixture::SetUp();
        ProbeLog::Reset();
    }

    static std::shared_ptr<Task> TaskFromJson(const std::string& text) {
        LoadContext context("test tree");
        auto made = TypeRegistry::CreateFromJson(nlohmann::json::parse(text), context, typeid(Task));
        return std::shared_ptr<Task>(dynamic_cast<Task*>(made.release()));
    }
    // A tree on a new object; ticked by hand unless the test runs frames.
    BehaviorTree* MakeTree(const std::string& rootJson, const std::string& objectName = "Agent") {
        auto* tree = GameObject::Create(objectName)->AddComponent<BehaviorTree>();
        tree->SetRoot(TaskFromJson(rootJson));
        return tree;
    }
};

}  // namespace engine::testing
