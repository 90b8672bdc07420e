/*
 * Loads authored JSON through Resources, ContentBuilder and SceneManager and checks both the
 * objects that come out and the errors raised for bad input. The small types at the top are
 * registered during static initialisation, so the loader can match their names in JSON before any
 * test body runs. ContentLoadTest reads content by resource path or scene name, while
 * ContentErrorTest writes one bad document per case and builds it. A failed load is judged by
 * three parts of ContentError: the file, the JSON pointer and the description of what was
 * expected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/ContentBuilder.h"
#include "platform/assets/ContentError.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

enum class Kind { Walk, Soar, Free };
// The constant exists so that its initialiser calls Register before main. The order of the names
// matters too: the error for a bad kind is expected to list them as "Walk, Soar, Free".
const bool kKindNames = EnumNames::Register<Kind>({{"Walk", Kind::Walk}, {"Soar", Kind::Soar}, {"Free", Kind::Free}});

class Bonus : public Serializable {
public:
    virtual ~Bonus() = default;
    int amount = 0;
    static void DescribeFields(FieldTable<Bonus>& f) { f.Field("amount", &Bonus::amount); }
};
class DoubleBonus : public Bonus {
public:
    float factor = 2.0f;
    static void DescribeFields(FieldTable<DoubleBonus>& f) { f.Field("factor", &DoubleBonus::factor); }
};

// Puts a number, an enum, a layer mask, a colour, a polymorphic list and a link to another asset
// in one type, so a single load covers these kinds of field.
class Tuning : public DataAsset {
public:
    float speed = 1.0f;
    Kind kind = Kind::Walk;
    LayerMask mask;
    Color tint;
    // Entries are held by base pointer, so the loader has to create the type named in the content;
    // a plain Bonus would fail the dynamic_cast to DoubleBonus in the test.
    std::vector<std::shared_ptr<Bonus>> bonuses;
    Tuning* fallback = nullptr;
    static void DescribeFields(FieldTable<Tuning>& f) {
        f.Field("speed", &Tuning::speed)
            .Field("kind", &Tuning::kind)
            .Field("mask", &Tuning::mask)
            .Field("tint", &Tuning::tint)
            .Field("bonuses", &Tuning::bonuses)
            .Field("fallback", &Tuning::fallback);
    }
};

// Carries the two kinds of reference: tuning is written as {"asset": path} and target as {"ref":
// id}, where the id names an object in the same document.
class Holder : public Component {
public:
    Tuning* tuning = nullptr;
    ObjectRef<Transform> target;
    static void DescribeFields(FieldTable<Holder>& f) {
        f.Field("tuning", &Holder::tuning).Field("target", &Holder::target);
    }
};

HM_REGISTER(Bonus);
// The base is named as well, which lets a DoubleBonus take "amount" from Bonus beside its own
// "factor".
HM_REGISTER_DERIVED(DoubleBonus, Bonus);
HM_REGISTER(Tuning);
HM_REGISTER(Holder);

class ContentLoadTest : public testing::EngineFixture {};

TEST_F(ContentLoadTest, DataAssetFieldsLoadAndCopiesAreDeep) {
    Tuning* tuning = Resources::Load<Tuning>("Tunings/Fast");
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->speed, 3.5f);
    EXPECT_EQ(tuning->kind, Kind::Soar);
    // The mask has one bit per named layer. If Wall were layer 8 and Enemy layer 9, the value
    // would be 256 | 512 = 768.
    EXPECT_EQ(tuning->mask.value, (1 << LayerMask::NameToLayer("Wall")) | (1 << LayerMask::NameToLayer("Enemy")));
    EXPECT_EQ(tuning->tint, Color(1, 0, 0, 1));
    ASSERT_EQ(tuning->bonuses.size(), 2u);
    auto* doubled = dynamic_cast<DoubleBonus*>(tuning->bonuses[1].get());
    ASSERT_NE(doubled, nullptr);
    EXPECT_FLOAT_EQ(doubled->factor, 3.0f);
    // An asset link resolves to the same object that a direct load of that path returns, so
    // comparing pointers is enough.
    EXPECT_EQ(tuning->fallback, Resources::Load<Tuning>("Tunings/Slow"));
    EXPECT_EQ(Resources::Load<Tuning>("Tunings/Fast"), tuning);  // one shared object

    // The copy must own its bonuses. Were the shared_ptr entries merely copied, writing 99 through
    // the copy would also change the loaded asset, which has to stay at 5.
    auto copy = Instantiate(tuning);
    copy->bonuses[0]->amount = 99;
    EXPECT_EQ(tuning->bonuses[0]->amount, 5);
    EXPECT_NE(copy->bonuses[0].get(), tuning->bonuses[0].get());
    // The instantiated copy is not counted as an asset. Adding another Tuning to the content
    // folder changes this number.
    EXPECT_EQ(Resources::LoadAll<Tuning>("Tunings").size(), 2u);
}

// Code that asks for an absent path gets null and a logged warning, whereas a reference to an
// absent asset inside a document is a ContentError, as the "missing asset" case below shows.
TEST_F(ContentLoadTest, MissingAssetFromCodeIsNullWithAWarning) {
    EXPECT_EQ(Resources::Load<Tuning>("Tunings/None"), nullptr);
    EXPECT_TRUE(log().Contains("Tunings/None", LogLevel::Warning));
}

// One row of the error table. The pointer must match exactly, expected need only occur within the
// message, and file is compared as a path ending.
struct BadContent {
    const char* name;
    const char* json;
    const char* pointer;
    const char* expected;
    const char* file = nullptr;  // the file the error names, when not the one loaded
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure; without
// it the struct would be shown as raw bytes.
void PrintTo(const BadContent& bad, std::ostream* out) { *out << bad.name; }

// Inside namespace engine, plain testing means engine::testing, so GoogleTest's own namespace
// needs the leading colons.
class ContentErrorTest : public testing::EngineFixture, public ::testing::WithParamInterface<BadContent> {};

TEST_P(ContentErrorTest, LoadErrorsNameTheFileThePointerAndWhatWasExpected) {
    const BadContent& bad = GetParam();
    const std::string file = dataDir() + "/bad.json";
    // The temporary stream is closed at the end of this statement, so the text is fully on disk
    // before the file is opened for reading.
    std::ofstream(file) << bad.json;
    try {
        std::ifstream in(file);
        auto document = nlohmann::json::parse(in);
        ContentBuilder::Build(document, file);
        FAIL() << "no error for " << bad.name;
    } catch (const ContentError& error) {
        // When the fault lies in a template that the document pulls in, the error names the
        // template's file, and its pointer is relative to that file.
        if (bad.file)
            EXPECT_TRUE(error.file().ends_with(bad.file)) << error.file();
        else
            EXPECT_EQ(error.file(), file);
        EXPECT_EQ(error.pointer(), bad.pointer);
        EXPECT_NE(error.expected().find(bad.expected), std::string::npos) << error.what();
    }
    // Nothing is left half-built.
    EXPECT_EQ(GameObject::Find("Built"), nullptr);
}

// Pointer indexes count from 0: in position [1, "x", 3] the bad entry is /position/1. For a
// duplicate id the second user is blamed, hence /objects/1/id. A dangling reference is reported at
// the field, /target, not at the ref inside it. Except for the row without an objects list, the
// documents name an object "Built", which is what the final check in the test looks for.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrorTest,
    ::testing::Values(
        BadContent{"unknown component",
                   R"({"objects": [{"id": 1, "name": "Built", "components": [{"type": "Nope"}]}]})",
                   "/objects/0/components/0/type", "unknown type 'Nope'"},
        BadContent{
            "unknown field",
            R"({"objects": [{"id": 1, "name": "Built", "components": [{"type": "Holder", "speed": 1}]}]})",
            "/objects/0/components/0/speed", "no field 'speed'"},
        BadContent{"wrong type",
                   R"({"objects": [{"id": 1, "name": "Built", "transform": {"position": [1, "x", 3]}}]})",
                   "/objects/0/transform/position/1", "a number"},
        BadContent{
            "dangling id",
            R"({"objects": [{"id": 1, "name": "Built", "components": [{"type": "Holder", "target": {"ref": 7}}]}]})",
            "/objects/0/components/0/target", "7 is none"},
        BadContent{
            "missing asset",
            R"({"objects": [{"id": 1, "name": "Built", "components": [{"type": "Holder", "tuning": {"asset": "Tunings/None"}}]}]})",
            "/objects/0/components/0/tuning", "nothing at resource path 'Tunings/None'"},
        BadContent{"duplicate id", R"({"objects": [{"id": 1, "name": "Built"}, {"id": 1}]})", "/objects/1/id",
                   "not used by another"},
        BadContent{"unknown parent", R"({"objects": [{"id": 1, "name": "Built", "parent": 4}]})",
                   "/objects/0/parent", "4 is none"},
        BadContent{"bad layer", R"({"objects": [{"id": 1, "name": "Built", "layer": "Nowhere"}]})",
                   "/objects/0/layer", "layer name"},
        BadContent{"no objects list", R"({"things": []})", "", "\"objects\" list"},
        BadContent{"template inside itself",
                   R"({"objects": [{"id": 1, "name": "Built", "instance": "Broken/Self"}]})",
                   "/objects/1/instance", "nested less than 16 deep", "Broken/Self.json"},
        BadContent{
            "enabled not a flag on a component",
            R"({"objects": [{"id": 1, "name": "Built", "components": [{"type": "Holder", "enabled": "no"}]}]})",
            "/objects/0/components/0/enabled", "a boolean"},
        BadContent{
            "enabled not a flag in an override",
            R"({"objects": [{"id": 1, "name": "Built", "instance": "Holding", "overrides": {"Holder": {"enabled": "no"}}}]})",
            "/objects/0/overrides/Holder/enabled", "a boolean"}),
    [](const ::testing::TestParamInfo<BadContent>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "bad layer" becomes
        // "bad_layer". Case names must stay unique, because they become test names.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(ContentLoadTest, BadDataAssetAndMissingSceneNameTheirFiles) {
    try {
        Resources::Load<Tuning>("Broken/Tuning");
        FAIL();
    } catch (const ContentError& error) {
        EXPECT_NE(error.file().find("Broken/Tuning.json"), std::string::npos);
        EXPECT_EQ(error.pointer(), "/kind");
        EXPECT_NE(error.expected().find("Walk, Soar, Free"), std::string::npos);
    }
    // A scene that does not exist throws, unlike an absent resource requested from code.
    try {
        SceneManager::LoadSceneNow("NoSuchScene");
        FAIL();
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("NoSuchScene"), std::string::npos);
    }
}

// The third object uses the same template after the second has overridden it, so it would come out
// disabled if an override were written into the shared template.
TEST_F(ContentLoadTest, EnabledIsReadOnComponentsAndInOverrides) {
    const auto document = nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "Listed", "components": [{"type": "Holder", "enabled": false}]},
        {"id": 2, "instance": "Holding", "name": "Overridden", "overrides": {"Holder": {"enabled": false}}},
        {"id": 3, "instance": "Holding", "name": "AsAuthored"}]})");
    // The document is already parsed, so the second argument is just the name to report; no such
    // file is written by this test.
    ContentBuilder::Build(document, "enabled.json");
    EXPECT_FALSE(GameObject::Find("Listed")->GetComponent<Holder>()->enabled());
    EXPECT_FALSE(GameObject::Find("Overridden")->GetComponent<Holder>()->enabled());
    EXPECT_TRUE(GameObject::Find("AsAuthored")->GetComponent<Holder>()->enabled());
}

TEST_F(ContentLoadTest, TemplateInstanceInASceneTakesOverrides) {
    SceneManager::LoadSceneNow("WithInstance");
    GameObject* placed = GameObject::Find("Placed");
    ASSERT_NE(placed, nullptr);
    auto* holder = placed->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->tuning, Resources::Load<Tuning>("Tunings/Slow"));
    // The reference authored inside the template has to lead to this instance's own child, not to
    // an object of the template or of another instance.
    EXPECT_EQ(holder->target.get(), placed->transform()->GetChild(0));
    EXPECT_FLOAT_EQ(placed->transform()->position().x, 4.0f);
}

}  // namespace
}  // namespace engine
