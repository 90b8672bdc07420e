/*
 * Runs Seeker components in the engine's frame loop and checks when, where and whether their path
 * callbacks arrive. StartPath returns a path that is still to be computed; the shared PathService
 * finishes it in a later step of the loop and the callback then receives it. Small helper
 * components issue requests from inside Update, while other tests call StartPath between frames.
 * Canceling, reuse of path objects and graphs authored in JSON are tested on the same service,
 * whose graph the fixture sets up first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/assets/ContentBuilder.h"
#include "platform/assets/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavigationGraphs.h"
#include "platform/navigation/PathService.h"
#include "platform/navigation/Seeker.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Asks for one path from its first Update and notes what its callback saw.
class Walker : public Component {
public:
    // Records IsDone once right after the request and once inside the callback, so the test can
    // tell both moments apart. The callback holds raw pointers to this component and its seeker,
    // so both must outlive the request.
    void Update() override {
        if (requested) return;
        requested = true;
        requestFrame = Time::frameCount;
        auto* seeker = GetComponent<Seeker>();
        seeker->StartPath(from, to, [this, seeker](Path& path) {
            ++callbacks;
            callbackFrame = Time::frameCount;
            callbackThread = std::this_thread::get_id();
            doneInCallback = seeker->IsDone();
            error = path.error;
            // Copied because the path object may be emptied and reused for a later request.
            points = path.vectorPath;
        });
        doneAfterRequest = seeker->IsDone();
    }

    Vector3 from{1.5f, 0, 1.5f};
    Vector3 to{8.5f, 0, 8.5f};
    bool requested = false;
    int requestFrame = -1;
    int callbacks = 0;
    int callbackFrame = -1;
    std::thread::id callbackThread;
    // This flag and the next start at the opposite of what the test expects, so an Update or
    // callback that did not run can't pass for a correct one.
    bool doneAfterRequest = true;
    bool doneInCallback = false;
    bool error = false;
    std::vector<Vector3> points;
};

class SeekerTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        // The base fixture goes first so that the engine is set up before the graph is added to
        // the shared service.
        EngineFixture::SetUp();
        GridGraph& graph = PathService::Instance().AddGridGraph("GroundGraph");
        graph.SetDimensions(10, 10);
        graph.SetCenter({5, 0, 5});
    }
    Walker* MakeWalker() {
        GameObject* object = GameObject::Create("Walker");
        // Walker looks the Seeker up without a null check, so it must be on the object before the
        // first Update.
        object->AddComponent<Seeker>();
        return object->AddComponent<Walker>();
    }
};

TEST_F(SeekerTest, CallbackRunsOnTheMainThreadOnTheFrameAfterTheRequest) {
    Walker* walker = MakeWalker();
    // The first frame only issues the request; the second one delivers the result.
    Frames(1);
    ASSERT_TRUE(walker->requested);
    EXPECT_FALSE(walker->doneAfterRequest);
    EXPECT_EQ(walker->callbacks, 0);
    EXPECT_FALSE(walker->GetComponent<Seeker>()->IsDone());
    Frames(1);
    ASSERT_EQ(walker->callbacks, 1);
    EXPECT_EQ(walker->callbackFrame, walker->requestFrame + 1);
    EXPECT_EQ(walker->callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(walker->doneInCallback);
    EXPECT_FALSE(walker->error);
    EXPECT_EQ(walker->points.front(), walker->from);
    EXPECT_EQ(walker->points.back(), walker->to);

    Seeker* seeker = walker->GetComponent<Seeker>();
    EXPECT_TRUE(seeker->IsDone());
    EXPECT_EQ(seeker->GetCurrentPath()->vectorPath, walker->points);
    // Further frames must not deliver the same path again.
    Frames(3);
    EXPECT_EQ(walker->callbacks, 1);
}

// Runs `action` in its first Update: requests made there complete on the next frame.
class OnFirstUpdate : public Component {
public:
    // The action is moved out before it runs. That makes it run once, and it keeps the function
    // alive in a local variable even if it destroys this component.
    void Update() override {
        if (auto run = std::exchange(action, nullptr)) run(*this);
    }
    std::function<void(Component&)> action;
};

// Each case stops the seeker in the same Update that made the request, before the result could be
// delivered.
TEST_F(SeekerTest, NoCallbackOnceTheSeekerIsGoneOrOff) {
    struct Case {
        const char* name;
        std::function<void(Component&)> stop;
    };
    for (const Case& c : {
             Case{"object destroyed at once", [](Component& self) { DestroyImmediate(self.gameObject()); }},
             Case{"object destroyed at the end of the frame",
                  [](Component& self) { Destroy(self.gameObject()); }},
             Case{"seeker destroyed", [](Component& self) { Destroy(self.GetComponent<Seeker>()); }},
             Case{"seeker disabled", [](Component& self) { self.GetComponent<Seeker>()->SetEnabled(false); }},
             Case{"object deactivated", [](Component& self) { self.gameObject()->SetActive(false); }},
         }) {
        SCOPED_TRACE(c.name);
        // Shared and captured by value, so the counter stays valid however long the callback is
        // kept.
        auto callbacks = std::make_shared<int>(0);
        // Holding the path here keeps it from being reused, so its final state can still be read
        // after the seeker is gone.
        std::shared_ptr<Path> path;
        GameObject* object = GameObject::Create("Agent");
        object->AddComponent<Seeker>();
        object->AddComponent<OnFirstUpdate>()->action = [&](Component& self) {
            path = self.GetComponent<Seeker>()->StartPath({1.5f, 0, 1.5f}, {8.5f, 0, 8.5f},
                                                          [callbacks](Path&) { ++*callbacks; });
            c.stop(self);
        };
        // Tests as false once the object is destroyed, which tells the first two cases from the
        // three in which the object survives.
        ObjectRef<GameObject> left(object);
        Frames(3);
        EXPECT_EQ(*callbacks, 0);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->state(), PathState::Canceled);
        if (left) {
            // Switched back on, the cancelled request stays cancelled.
            left->SetActive(true);
            // Null in the case that destroyed only the seeker.
            if (Seeker* seeker = left->GetComponent<Seeker>()) {
                seeker->SetEnabled(true);
                EXPECT_TRUE(seeker->IsDone());
            }
            Frames(2);
            EXPECT_EQ(*callbacks, 0);
            DestroyImmediate(left.get());
        }
    }
    // A canceled request must not linger in the service's queue either.
    EXPECT_EQ(PathService::Instance().pendingRequests(), 0);
}

TEST_F(SeekerTest, NewRequestCancelsThePreviousOne) {
    GameObject* object = GameObject::Create("Agent");
    Seeker* seeker = object->AddComponent<Seeker>();
    std::vector<std::string> calls;
    auto first =
        seeker->StartPath({1.5f, 0, 1.5f}, {3.5f, 0, 1.5f}, [&](Path&) { calls.push_back("first"); });
    auto second =
        seeker->StartPath({1.5f, 0, 1.5f}, {5.5f, 0, 1.5f}, [&](Path&) { calls.push_back("second"); });
    // The earlier request is canceled inside the second StartPath, before a frame has passed.
    EXPECT_EQ(first->state(), PathState::Canceled);
    EXPECT_FALSE(seeker->IsDone());
    // Requests made between frames are delivered within the next one, unlike those made during
    // Update, which take one frame more.
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(seeker->GetCurrentPath(), second);
    // Nodes 1 to 5 of one row, both ends counted.
    EXPECT_EQ(second->path.size(), 5u);

    // Cancelling by hand: done at once, never called back.
    seeker->StartPath({1.5f, 0, 1.5f}, {5.5f, 0, 1.5f}, [&](Path&) { calls.push_back("third"); });
    seeker->CancelCurrentPathRequest();
    EXPECT_TRUE(seeker->IsDone());
    Frames(2);
    EXPECT_EQ(calls.size(), 1u);
}

// Follows two path objects by address: the first is claimed in its callback, so the second request
// must get another object; once released, the first is handed out again.
TEST_F(SeekerTest, ClaimedPathOutlivesTheNextRequest) {
    GameObject* object = GameObject::Create("Agent");
    Seeker* seeker = object->AddComponent<Seeker>();
    // A weak pointer watches the path without holding it, so the claim alone must keep it alive.
    std::weak_ptr<Path> kept;
    int owner = 0;
    seeker->StartPath({1.5f, 0, 1.5f}, {8.5f, 0, 1.5f}, [&](Path& path) {
        path.Claim(&owner);
        kept = path.shared_from_this();
    });
    Frames(1);
    seeker->StartPath({1.5f, 0, 1.5f}, {8.5f, 0, 8.5f}, nullptr);
    Frames(1);
    ASSERT_FALSE(kept.expired());
    EXPECT_EQ(kept.lock()->vectorPath.back(), Vector3(8.5f, 0, 1.5f));
    const Path* first = kept.lock().get();
    const Path* second = seeker->GetCurrentPath().get();
    EXPECT_NE(first, second);  // a claimed path is not handed out again
    kept.lock()->Release(&owner);

    // Released and held by nobody, it is emptied and reused; the seeker's latest path is not.
    seeker->StartPath({1.5f, 0, 1.5f}, {1.5f, 0, 8.5f}, nullptr);
    EXPECT_EQ(seeker->GetCurrentPath().get(), first);
    // StartPath has only cleared the reused object; its new points appear after the next frame.
    EXPECT_TRUE(seeker->GetCurrentPath()->vectorPath.empty());
    EXPECT_EQ(seeker->GetCurrentPath()->claimCount(), 0);
    Frames(1);
    EXPECT_EQ(seeker->GetCurrentPath()->vectorPath.back(), Vector3(1.5f, 0, 8.5f));
}

TEST_F(SeekerTest, AuthoredGraphsAndSeekerGraphNames) {
    PathService& service = PathService::Instance();
    // Drops the fixture's graph so that the one found later under this name can only come from the
    // document.
    service.RemoveGraph("GroundGraph");
    const nlohmann::json document = nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "Level", "components": [{"type": "NavigationGraphs", "graphs": [
            {"name": "GroundGraph", "width": 10, "depth": 10, "center": [5, 0, 5], "collisionMask": ["Wall"],
             "collisionHeight": 1.5},
            {"name": "FreeGraph", "width": 10, "depth": 10, "center": [5, 0, 5], "rotation": [0, 0, 0]}]}]},
        {"id": 2, "name": "Bat", "components": [{"type": "Seeker", "graphs": ["FreeGraph"]}]}]})");
    ContentBuilder::Build(document, "navigation test");

    // The authored settings stay templates without nodes; the service holds sized copies.
    const GridGraph& authored = GameObject::Find("Level")->GetComponent<NavigationGraphs>()->graphs().at(0);
    EXPECT_EQ(authored.width(), 10);
    EXPECT_EQ(authored.nodeCount(), 0);
    EXPECT_FALSE(authored.IsWalkable(0, 0));
    EXPECT_FALSE(authored.GetNearest({5, 0, 5}).has_value());
    GridGraph* ground = service.FindGraph("GroundGraph");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(service.FindGraph("FreeGraph"), nullptr);
    EXPECT_EQ(ground->nodeCount(), 100);
    // The layer names in the document become a bit mask, one bit for each layer's index.
    EXPECT_EQ(ground->collisionMask().value, 1 << LayerMask::NameToLayer("Wall"));
    EXPECT_FLOAT_EQ(ground->collisionHeight(), 1.5f);
    // A wall across the ground graph only.
    ground->ScanWith([](const Vector3& center, const Vector3&) { return center.x > 5 && center.x < 6; });

    Seeker* seeker = GameObject::Find("Bat")->GetComponent<Seeker>();
    EXPECT_EQ(seeker->graphMask(), service.GraphMask("FreeGraph"));
    std::vector<bool> errors;
    auto record = [&](Path& path) { errors.push_back(path.error); };
    // From x = 1.5 to 8.5 the walk must cross column 5, whose centres lie at x = 5.5. The scan
    // blocked that whole column in the ground graph, so a path exists only in the free one.
    seeker->StartPath({1.5f, 0, 4.5f}, {8.5f, 0, 4.5f}, record);
    Frames(1);
    seeker->SetGraphMask(service.GraphMask("GroundGraph"));
    seeker->StartPath({1.5f, 0, 4.5f}, {8.5f, 0, 4.5f}, record);
    Frames(1);
    seeker->SetGraphs({});  // every graph: the ground graph comes first
    seeker->StartPath({1.5f, 0, 4.5f}, {8.5f, 0, 4.5f}, record);
    Frames(1);
    seeker->SetGraphs({"FreeGraph"});
    // A mask passed with the request takes precedence over the seeker's own graphs, so this one
    // fails on the ground graph.
    seeker->StartPath({1.5f, 0, 4.5f}, {8.5f, 0, 4.5f}, record, service.GraphMask("GroundGraph"));
    Frames(1);
    // In order: free graph, ground by mask, any graph, ground by the request's mask.
    EXPECT_EQ(errors, (std::vector<bool>{false, true, true, true}));

    // The graphs leave with their scene object; graphs added by others stay.
    service.AddGridGraph("SoarGraph");
    // Destroying the object must take both of its graphs out of the service.
    DestroyImmediate(GameObject::Find("Level"));
    EXPECT_EQ(service.FindGraph("GroundGraph"), nullptr);
    EXPECT_EQ(service.FindGraph("FreeGraph"), nullptr);
    EXPECT_NE(service.FindGraph("SoarGraph"), nullptr);
}

TEST_F(SeekerTest, AuthoredGraphSettingsAreChecked) {
    // The settings in turn: a missing name, a negative width, a node size of 0 and a negative
    // collision height.
    for (const char* graph : {R"({"width": 10, "depth": 10})", R"({"name": "G", "width": -1, "depth": 10})",
                              R"({"name": "G", "width": 10, "depth": 10, "nodeSize": 0})",
                              R"({"name": "G", "collisionHeight": -2})"}) {
        SCOPED_TRACE(graph);
        const std::string text = std::string(R"({"objects": [{"id": 1, "name": "Level", "components": [)") +
                                 R"({"type": "NavigationGraphs", "graphs": [)" + graph + "]}]}]}";
        EXPECT_THROW(ContentBuilder::Build(nlohmann::json::parse(text), "graphs.json"), ContentError);
        // The build throws as a whole: the object being built when the error came up must not stay
        // in the scene.
        EXPECT_EQ(GameObject::Find("Level"), nullptr);
    }
}

}  // namespace
}  // namespace engine
