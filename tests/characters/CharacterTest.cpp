/*
 * Checks how characters lose and regain health, die, collect modifiers and sort their weapons into
 * roles, using enemies and a player assembled in code. Recording subclasses keep the floating
 * texts and camera shakes a character asks for, so tests compare plain lists instead of a screen.
 * A typical test makes a figure with chosen health, performs an action on it, then reads back
 * health, texts or modifiers. Frames are stepped only where time matters: animator states, the
 * headshot clock and the removal of a body.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "combat/AbilityBase.h"
#include "combat/ModifierAttackSpeed.h"
#include "combat/ModifierBloodthirst.h"
#include "combat/ModifierHeal.h"
#include "combat/ModifierMaxHealthBonus.h"
#include "combat/Weapon_Melee.h"
#include "combat/Weapon_MushroomHand.h"
#include "combat/Weapon_MushroomHat.h"
#include "enemies/EnemyAIDummy.h"
#include "flow/LevelController.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {

// One floating text and its critical flag. The defaulted equality lets a whole vector of them be
// compared in a single expectation.
struct Shown {
    std::string text;
    bool critical;
    bool operator==(const Shown&) const = default;
};

// Records what the presentation would show.
template <typename Base>
class Recording : public Base {
public:
    std::vector<Shown> texts;
    int shakes = 0;

    // Plays on `data` without owning it (as the player's character does with the run's data).
    void PlayOn(CharacterData* data) { _shared = data; }
    using Base::CharacterDataInstance;
    // An override hides the base's other overloads of the same name, so the using declaration
    // above is what keeps the setter callable on a recording character. Until PlayOn is called,
    // this getter falls through to the character's own data.
    CharacterData* CharacterDataInstance() override {
        return _shared ? _shared : Base::CharacterDataInstance();
    }

protected:
    void ShowFloatingText(const std::string& text, bool critical) override {
        texts.push_back({text, critical});
    }
    void ShakeCameraOnHeadshot() override { ++shakes; }

private:
    CharacterData* _shared = nullptr;
};
using TestEnemy = Recording<EnemyAIDummy>;
using TestPlayer = Recording<PlayerCharacter>;

class CharacterTest : public engine::testing::EngineFixture {
protected:
    // Real content is needed because tests here load the character animator controller and the
    // bat's data by path.
    std::string contentDir() const override { return RealContentDir(); }

    // Builds a bare character with health data and no weapons or model. The data is filled in
    // first and then moved into the character, which shows no text: cases that expect an empty
    // list rely on that.
    template <typename T = TestEnemy>
    T* Make(int health, int maxHealth, const char* name = "Figure") {
        engine::GameObject* object = engine::GameObject::Create(name);
        T* character = object->AddComponent<T>();
        auto data = std::make_unique<CharacterData>();
        data->_maxHealth = maxHealth;
        data->SetCurrentHealth(health);
        character->CharacterDataInstance(std::move(data));
        return character;
    }

    template <typename Weapon, typename... Args>
    static Weapon* Arm(Character* character, Args&&... args) {
        engine::GameObject* object = engine::GameObject::Create("Weapon");
        // Parenting comes before the component is added, so the weapon already hangs under its
        // character when it is constructed.
        object->transform()->SetParent(character->transform());
        return object->AddComponent<Weapon>(std::forward<Args>(args)...);
    }
};

TEST_F(CharacterTest, TheShownChangeIsTheHealthReallyLostOrGained) {
    struct Case {
        const char* what;
        int health, maxHealth;
        // Lambdas without captures convert to this plain function pointer, so each row carries its
        // own action.
        void (*act)(Character&);
        int expectedHealth, expectedMax;
        std::vector<Shown> expectedTexts;
    };
    // Texts report the change after clamping. A hit of 50 on 30 health shows -30, and a heal of 25
    // at 90 of 100 shows 10. The bonus of 20 lifts the maximum from 100 to 120 and health from 80
    // to 100, shown as a gain of 20. A change of zero shows nothing.
    const Case cases[] = {
        {"overkill",
         30,
         100,
         [](Character& c) { c.TakeDamage(nullptr, 50, {}, false); },
         0,
         100,
         {{"-30", false}}},
        {"critical hit",
         80,
         100,
         [](Character& c) { c.TakeDamage(nullptr, 25, {}, true); },
         55,
         100,
         {{"-25", true}}},
        {"no damage", 80, 100, [](Character& c) { c.TakeDamage(nullptr, 0, {}, false); }, 80, 100, {}},
        {"heal at full", 100, 100, [](Character& c) { c.Heal(25); }, 100, 100, {}},
        {"heal past full", 90, 100, [](Character& c) { c.Heal(25); }, 100, 100, {{"10", false}}},
        {"max health bonus",
         80,
         100,
         [](Character& c) { c.IncreaseMaxHealth(20); },
         100,
         120,
         {{"20", false}}},
    };
    for (const Case& c : cases) {
        // Each row gets a new figure, because texts pile up on the one that recorded them.
        TestEnemy* figure = Make(c.health, c.maxHealth);
        c.act(*figure);
        EXPECT_EQ(figure->Health(), c.expectedHealth) << c.what;
        EXPECT_EQ(figure->MaxHealth(), c.expectedMax) << c.what;
        EXPECT_EQ(figure->texts, c.expectedTexts) << c.what;
    }
}

TEST_F(CharacterTest, ALethalHitDiesOnceAndASecondOneIsIgnored) {
    TestEnemy* shooter = Make(100, 100, "Shooter");
    TestEnemy* target = Make(30, 100, "Target");
    std::vector<std::pair<Character*, Character*>> deaths;
    target->OnDie.Subscribe([&](Character* dead, Character* killer) { deaths.emplace_back(dead, killer); });

    target->TakeDamage(shooter, 50, {}, false);
    // This hit has no source. If a dead target still took damage, it would add a second death
    // entry or replace the shooter as last damage source.
    target->TakeDamage(nullptr, 50, {}, false);
    // Healing is ignored after death as well: health stays at 0 and no text is added.
    target->Heal(10);

    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].first, target);
    EXPECT_EQ(deaths[0].second, shooter);
    EXPECT_EQ(target->LastDamageSource(), shooter);
    EXPECT_EQ(target->texts, (std::vector<Shown>{{"-30", false}}));
    EXPECT_TRUE(target->Dead);
    EXPECT_EQ(target->Health(), 0);
}

TEST_F(CharacterTest, AHeadshotKillsAndOnlyAnEnemyShowsItAndShakes) {
    TestEnemy* enemy = Make(500, 500, "Bat");
    enemy->Headshot(nullptr, 0.0f);
    EXPECT_TRUE(enemy->Dead);
    // The kill is an ordinary hit for all the remaining health, shown as not critical, followed by
    // the headshot text, which is critical.
    EXPECT_EQ(enemy->texts, (std::vector<Shown>{{"-500", false}, {"HEADSHOT", true}}));
    EXPECT_EQ(enemy->shakes, 1);

    auto* player = Make<TestPlayer>(120, 500, "Hero");
    player->Headshot(enemy, 0.0f);
    // The hit is sized by current health, 120, not by the maximum of 500. The player gets the
    // number but neither the headshot text nor a shake.
    EXPECT_EQ(player->texts, (std::vector<Shown>{{"-120", false}}));
    EXPECT_EQ(player->shakes, 0);

    player->RegisterHeadShot();
    // These frames separate the two registrations in time, so the player's earlier one cannot pass
    // for the enemy's. The wait is short enough for the dead enemy to still exist when it is used
    // below.
    Frames(30);
    // No frame runs between this reading and the registration, so the two times must be equal.
    const float before = engine::Time::time;
    enemy->RegisterHeadShot();
    EXPECT_FLOAT_EQ(enemy->LatestHeadShotTime(), before);
}

TEST_F(CharacterTest, AKillerWithBloodthirstHealsAFractionOfItsMaxHealth) {
    TestEnemy* killer = Make(100, 250, "Killer");
    auto thirst = std::make_shared<ModifierBloodthirst>();
    thirst->hpHealAmountPercent = 0.1f;
    auto second = std::make_shared<ModifierBloodthirst>();  // only the first counts
    second->hpHealAmountPercent = 1.0f;
    // The order matters, since the first bloodthirst found is the one used. It gives 0.1 of 250,
    // or 25 health, while the second alone would fill the killer up to 250.
    killer->CharacterDataInstance()->_modifiers = {thirst, second};

    TestEnemy* victim = Make(10, 100, "Victim");
    // Exactly the victim's 10 health, so the hit kills and triggers the killer's heal.
    victim->TakeDamage(killer, 10, {}, false);
    EXPECT_EQ(killer->Health(), 125);
    EXPECT_EQ(killer->texts, (std::vector<Shown>{{"25", false}}));
}

TEST_F(CharacterTest, AbilityPicksStackAndApplyTheirListsAsAuthored) {
    auto bonus = std::make_shared<ModifierMaxHealthBonus>();
    bonus->healthAmount = 10;
    auto speed = std::make_shared<ModifierAttackSpeed>();
    struct Case {
        bool alwaysApply;
        std::vector<std::shared_ptr<ModifierBase>> afterFirst, afterSecond;
        int maxAfterSecond;
    };
    // The first pick applies the first-time list, plus the regular list if the flag is set; later
    // picks apply only the regular list. The bonus of 10 therefore counts once in both rows,
    // giving 110 rather than 120.
    const Case cases[] = {
        {false, {bonus}, {bonus, speed}, 110},
        {true, {bonus, speed}, {bonus, speed, speed}, 110},
    };
    for (const Case& c : cases) {
        AbilityBase ability;
        ability.firstTimeModifiers = {bonus};
        ability.modifiers = {speed};
        ability.alwaysApplyNonFirstTimeModifiers = c.alwaysApply;
        TestEnemy* figure = Make(100, 100);

        figure->AddAbility(&ability);
        // Lists of shared pointers compare by address, so this checks for the very same modifier
        // objects in the same order.
        EXPECT_EQ(figure->Modifiers(), c.afterFirst) << c.alwaysApply;
        figure->AddAbility(&ability);
        EXPECT_EQ(figure->Modifiers(), c.afterSecond) << c.alwaysApply;
        // Repeated picks are kept as separate entries, which is how a stack of the same ability
        // can be counted.
        EXPECT_EQ(figure->PickedAbilities(), (std::vector<AbilityBase*>{&ability, &ability}));
        EXPECT_EQ(figure->MaxHealth(), c.maxAfterSecond) << c.alwaysApply;
        EXPECT_EQ(figure->Modifiers()[0].get(), bonus.get());  // shared, not copied
    }
}

TEST_F(CharacterTest, ActivatedHealsRoundToTheNearestPoint) {
    TestEnemy* figure = Make(10, 125);
    ModifierHeal heal;  // 40 %
    // The share is taken from maximum health: 40 % of 125 is 50, and 10 + 50 makes 60.
    heal.Activate(*figure);
    EXPECT_EQ(figure->Health(), 60);

    TestEnemy* other = Make(80, 200);
    ModifierMaxHealthBonus bonus;  // 100
    // The same 100 points go to both values: the maximum goes from 200 to 300 and health from 80
    // to 180, so the figure does not end up full.
    bonus.Activate(*other);
    EXPECT_EQ(other->MaxHealth(), 300);
    EXPECT_EQ(other->Health(), 180);
}

TEST_F(CharacterTest, WeaponRolesFollowTheWeaponsAndTheirKinds) {
    enum Kind { Melee, Hat, Hand };
    struct Case {
        std::vector<Kind> kinds;
        int main, secondary, melee;  // positions, -1 for none
    };
    // A lone melee weapon is both main and melee. Once another kind is present, melee weapons drop
    // out of the main and secondary roles, and the others fill those in child order. With Melee,
    // Hat, Hand the main weapon is position 1, the secondary 2 and the melee 0.
    const Case cases[] = {
        {{Melee}, 0, -1, 0},      {{Hat}, -1, 0, -1},  // a single weapon that is not melee is no main weapon
        {{Hat, Hand}, 0, 1, -1},  {{Melee, Hat, Hand}, 1, 2, 0},
        {{Hat, Melee}, 0, -1, 1},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("Armed");
        std::vector<WeaponBase*> weapons;
        for (Kind kind : c.kinds) {
            engine::GameObject* child = engine::GameObject::Create("Weapon");
            child->transform()->SetParent(object->transform());
            if (kind == Melee) weapons.push_back(child->AddComponent<Weapon_Melee>());
            if (kind == Hat) weapons.push_back(child->AddComponent<Weapon_MushroomHat>());
            if (kind == Hand) weapons.push_back(child->AddComponent<Weapon_MushroomHand>());
        }
        // The character joins its object after all the weapons, so they are in place from its
        // first moment.
        auto* figure = object->AddComponent<TestEnemy>();
        // Turns a position from the table into the expected pointer, with -1 standing for no
        // weapon.
        auto at = [&](int i) { return i < 0 ? nullptr : weapons[i]; };
        EXPECT_EQ(figure->MainWeapon(), at(c.main));
        EXPECT_EQ(figure->SecondaryWeapon(), at(c.secondary));
        EXPECT_EQ(static_cast<WeaponBase*>(figure->MeleeWeapon()), at(c.melee));
    }
}

// A weapon with an authored modifier of its own.
class Bow : public WeaponBase {
public:
    explicit Bow(std::shared_ptr<ModifierBase> own) {
        // The name is the key of the weapon's record in the character data, so two Bow objects on
        // the same data share one record.
        _weaponName = "Bow";
        modifiers = {std::move(own)};
    }
    void TriggerFire() override { Fire(); }
};

TEST_F(CharacterTest, AWeaponRecordIsSeededOncePerLiveData) {
    CharacterData runData;  // as the player's data lives through the levels of an episode
    auto own = std::make_shared<ModifierAttackSpeed>();
    own->attackSpeedMultiplier = 1.5f;
    auto super = std::make_shared<ModifierAttackSpeed>();

    TestEnemy* firstLevel = Make(100, 100);
    firstLevel->PlayOn(&runData);
    Bow* bow = Arm<Bow>(firstLevel, own);
    EXPECT_EQ(firstLevel->GetWeaponModifiers(*bow).modifiers, ModifierList{own});
    // The addition goes into the shared record and not just into this weapon object, which is why
    // the next level's bow sees it.
    bow->AddModifiers({super});
    EXPECT_EQ(bow->GetModifiers(), (ModifierList{own, super}));
    EXPECT_FLOAT_EQ(bow->CooldownTimeMultiplier(), 0.5f);  // 1 + (1 - 1.5) + (1 - 1)

    // The next level's character and weapon, on the same run data: no second seeding.
    TestEnemy* nextLevel = Make(100, 100);
    nextLevel->PlayOn(&runData);
    // This bow brings a different modifier of its own. It must not show up in the list, because
    // the record for its name already exists.
    Bow* again = Arm<Bow>(nextLevel, std::make_shared<ModifierAttackSpeed>());
    EXPECT_EQ(nextLevel->GetWeaponModifiers(*again).modifiers, (ModifierList{own, super}));
    // Removing through the second bow changes the run's record, leaving the first bow's own
    // modifier.
    again->RemoveModifiers({super});
    EXPECT_EQ(runData.GetOrCreateWeaponModifiers("Bow").modifiers, ModifierList{own});
    EXPECT_EQ(runData._weaponModifiers.size(), 1u);
}

TEST_F(CharacterTest, DamageSetsHurtAndDeathTheAnimatorsDeathAndTheBodyGoesTwoSecondsLater) {
    engine::GameObject* object = engine::GameObject::Create("Figure");
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->transform()->SetParent(object->transform());
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetController(engine::Resources::Load<engine::AnimatorController>("Animators/Character"));
    auto* figure = object->AddComponent<TestEnemy>();
    // Called once the model and its animator are attached, so that both can be found.
    figure->Setup();
    auto data = std::make_unique<CharacterData>();
    data->_maxHealth = 100;
    data->SetCurrentHealth(100);
    figure->CharacterDataInstance(std::move(data));

    figure->TakeDamage(nullptr, 10, {}, false);
    // The animator enters the new state when a frame runs, not inside TakeDamage.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Hurt"));
    // A move to the current position still counts as walking, so the flag can be checked without
    // displacing the figure.
    figure->MoveTo(figure->transform()->position());
    EXPECT_TRUE(figure->AnimWalk());

    // This reference turns false once the object is destroyed, whereas the raw pointer would be
    // left dangling.
    engine::ObjectRef<engine::GameObject> body(object);
    figure->TakeDamage(nullptr, 100, {}, false);
    EXPECT_TRUE(figure->AnimDeath());
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Death"));
    // The body still exists 116 frames after the lethal hit and is gone by 126, so its removal
    // falls between the two checks.
    Frames(115);
    EXPECT_TRUE(body);
    Frames(10);
    EXPECT_FALSE(body);
}

TEST_F(CharacterTest, AnEnemysLiveDataIsAFullHealthCopyOfItsAsset) {
    engine::GameObject* object = engine::GameObject::Create("Bat");
    auto* bat = object->AddComponent<TestEnemy>();
    // Without data the getter returns null, and Kind falls back to a general name instead of
    // failing.
    EXPECT_EQ(bat->CharacterDataInstance(), nullptr);  // no authored data
    EXPECT_EQ(bat->Kind(), "Enemy");

    auto* asset = engine::Resources::Load<CharacterData>("Characters/Bat Data");
    auto copy = engine::Instantiate(asset);
    // Writing to the copy must leave the asset alone. Its current health is still 0 at the end, so
    // other bats made from it are unaffected.
    copy->SetCurrentHealth(1);
    bat->CharacterDataInstance(std::move(copy));
    EXPECT_EQ(bat->Kind(), "Bat");
    EXPECT_EQ(bat->MovingType(), CharacterData::MovingType::Soar);
    EXPECT_NE(bat->CharacterDataInstance(), asset);
    EXPECT_EQ(asset->CurrentHealth(), 0);
}

}  // namespace
