/*
 * Checks when characters enter, stay in and leave a trigger zone, and how enemies are sorted by
 * distance. The two measure differently: the zone counts z at half its length, while the sorting
 * uses plain distance. Enemies are placed at positions where the two measures would give different
 * results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CombatUtilities.h"
#include "characters/Enemy.h"
#include "characters/TriggerZone.h"
#include "enemies/EnemyAIDummy.h"
#include "flow/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

class TriggerZoneTest : public engine::testing::EngineFixture {
protected:
    // Uses a small content folder made for tests instead of the real game content.
    std::string contentDir() const override { return FixturePath("characters"); }

    static Enemy* Place(const char* name, const Vector3& at) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(at);
        return object->AddComponent<EnemyAIDummy>();
    }
};

TEST_F(TriggerZoneTest, CharactersEnterStayAndLeaveTheCircle) {
    engine::GameObject* zoneObject = engine::GameObject::Create("Zone");
    auto* zone = zoneObject->AddComponent<TriggerZone>();  // radius 10, distorted
    std::vector<std::string> events;
    zone->OnCharacterEnter.Subscribe([&](Character* c) { events.push_back("enter " + c->name()); });
    zone->OnCharacterStay.Subscribe([&](Character* c) { events.push_back("stay " + c->name()); });
    zone->OnCharacterExit.Subscribe([&](Character* c) { events.push_back("exit " + c->name()); });

    // The boundary belongs to the zone, so this enemy enters and stays.
    Enemy* edge = Place("Edge", {0, 0, 20});      // 20 along z is 10 distorted: on the boundary
    Enemy* passer = Place("Passer", {0, 0, 19});  // inside for one frame only
    Frames(1);
    // The passer moves from a distance of 9.5 to 10.5. It goes straight from enter to exit without
    // a stay, and as an outsider it causes no further events.
    passer->transform()->SetPosition({0, 0, 21});
    Frames(1);
    Frames(1);
    // The first two events come from the first frame, the next two from the second and the last
    // from the third.
    EXPECT_EQ(events, (std::vector<std::string>{"enter Edge", "enter Passer", "stay Edge", "exit Passer",
                                                "stay Edge"}));
    EXPECT_EQ(zone->StateOf(edge), TriggerZone::CharacterTriggerState::Stay);
    EXPECT_EQ(zone->StateOf(passer), TriggerZone::CharacterTriggerState::Outside);
}

TEST_F(TriggerZoneTest, ClosestEnemiesArePlainDistanceOrderedAndStable) {
    EXPECT_TRUE(CombatUtilities::GetClosestEnemies({0, 0, 0}).empty());
    // Measured with z halved, this enemy would come before the two tied at 2; in plain distance it
    // comes last.
    Enemy* far = Place("Far", {0, 0, 3});  // 3 plain, 1.5 distorted
    Enemy* tiedA = Place("TiedA", {2, 0, 0});
    Enemy* near = Place("Near", {1, 0, 0});
    Enemy* tiedB = Place("TiedB", {-2, 0, 0});
    // The tied enemies keep the order in which they were created.
    EXPECT_EQ(CombatUtilities::GetClosestEnemies({0, 0, 0}), (std::vector<Enemy*>{near, tiedA, tiedB, far}));
    // The order is worked out anew for each call, so a distance of 9 now puts this enemy last.
    near->transform()->SetPosition({0, 0, 9});
    EXPECT_EQ(CombatUtilities::GetClosestEnemies({0, 0, 0}), (std::vector<Enemy*>{tiedA, tiedB, far, near}));
}

}  // namespace
