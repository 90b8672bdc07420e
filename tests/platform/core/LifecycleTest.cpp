/*
 * Pins down the ordinary order of component hooks, the timing of Destroy, what survives a scene
 * load, and how references inside a prefab are copied. A recorder component appends each hook to a
 * shared list, and the tests build or load objects, step frames and compare that list. Awake and
 * OnEnable come at once on an active object, while Start waits for the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Shared by all recorders, so it also shows the order between objects. The fixture empties it
// before each test.
std::vector<std::string> g_calls;

// Records every hook as "<object>.<hook>".
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordUpdates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Off by default, so that tests that step frames aren't flooded with Update entries.
    bool recordUpdates = false;
    // Described as a field so that a prefab can link two of its own components through it.
    ObjectRef<Recorder> partner;
    static void DescribeFields(FieldTable<Recorder>& fields) {
        fields.Field("recordUpdates", &Recorder::recordUpdates).Field("partner", &Recorder::partner);
    }

private:
    void Note(const char* hook) { g_calls.push_back(name() + "." + hook); }
};
HM_REGISTER(Recorder);

class LifecycleTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, SceneObjectsAwakeAndEnableBeforeAnyStartThenUpdate) {
    SceneManager::LoadSceneNow("First");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    g_calls.clear();
    Frames(1);
    // All Starts come before the first Update. B has no Update entry, since only A's recorder is
    // set to log them.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "B.Start", "A.Update"}));
}

TEST_F(LifecycleTest, RuntimeInstanceAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject* object = GameObject::Create("R");
    // Awake and OnEnable have already run when the flag is set, which is early enough because no
    // Update comes before the next frame.
    object->AddComponent<Recorder>()->recordUpdates = true;
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    g_calls.clear();
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Start", "R.Update", "R.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    GameObject* object = GameObject::Create("L");
    object->SetActive(false);
    object->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
    object->SetActive(true);
    Frames(1);
    object->SetActive(false);
    // The frame stepped while inactive leaves no trace. Awake, OnEnable and Start all come from
    // the activation and the frame after it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"L.Awake", "L.OnEnable", "L.Start", "L.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndImmediateAtOnce) {
    GameObject* later = GameObject::Create("Later");
    later->AddComponent<Recorder>();
    GameObject* now = GameObject::Create("Now");
    now->AddComponent<Recorder>();
    ObjectRef<GameObject> laterRef(later), nowRef(now);
    ObjectRef<Recorder> laterComponent(later->GetComponent<Recorder>());

    Destroy(later);
    EXPECT_TRUE(laterRef);
    DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
    Frames(1);
    EXPECT_FALSE(laterRef);
    EXPECT_FALSE(laterComponent);
    // Searched for rather than compared as a list, because the hooks of both objects are in the
    // log.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "Later.OnDestroy"), g_calls.end());
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneLoadAndSceneObjectsDoNot) {
    SceneManager::LoadSceneNow("First");
    ObjectRef<GameObject> sceneObject(GameObject::Find("A"));
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    ObjectRef<GameObject> keptRef(kept);
    // Deferred, unlike LoadSceneNow, so the frame below is needed before the switch can be
    // checked.
    SceneManager::LoadScene("Second");
    Frames(1);
    EXPECT_FALSE(sceneObject);
    ASSERT_TRUE(keptRef);
    EXPECT_TRUE(keptRef->keptAcrossLoads());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(LifecycleTest, TemplateReferencesPointIntoTheNewCopy) {
    auto* prefab = Resources::Load<Prefab>("Pair");
    ASSERT_NE(prefab, nullptr);
    GameObject* first = Instantiate(prefab);
    GameObject* second = Instantiate(prefab);
    auto* firstChild = first->transform()->GetChild(0)->GetComponent<Recorder>();
    auto* secondChild = second->transform()->GetChild(0)->GetComponent<Recorder>();
    // Each copy's partner must be the child made with it. Pointing into the prefab or the other
    // copy would let instances change each other.
    EXPECT_EQ(first->GetComponent<Recorder>()->partner.get(), firstChild);
    EXPECT_EQ(second->GetComponent<Recorder>()->partner.get(), secondChild);
    EXPECT_EQ(first->name(), "Pair(Clone)");
}

// Adds the next link of a chain from its Start, on an object of its own.
class ChainLink : public Component {
public:
    // Counts the links still to be made. With 2 on "L3", its Start makes "L2" with 1, whose Start
    // makes "L1" with 0, where the chain ends.
    int remaining = 0;
    void Start() override {
        g_calls.push_back(name() + ".Start");
        if (remaining == 0) return;
        auto* next = GameObject::Create("L" + std::to_string(remaining))->AddComponent<ChainLink>();
        // Set after AddComponent, which works because the new link's Start doesn't run inside that
        // call.
        next->remaining = remaining - 1;
    }
    void Update() override { g_calls.push_back(name() + ".Update"); }
};

TEST_F(LifecycleTest, ComponentsAddedInStartStartBeforeTheFirstUpdateOfThatFrame) {
    GameObject::Create("L3")->AddComponent<ChainLink>()->remaining = 2;
    Frames(1);
    // Start must be repeated until no new component is waiting, and only then do updates begin, so
    // even L1, created two steps deep, starts and updates in the same frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"L3.Start", "L2.Start", "L1.Start", "L3.Update", "L2.Update",
                                                 "L1.Update"}));
}

}  // namespace
}  // namespace engine
