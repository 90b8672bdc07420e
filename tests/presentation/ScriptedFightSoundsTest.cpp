#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "combat/AbilityBase.h"
#include "flow/GameBoot.h"
#include "flow/GameplayController.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioModule.h"
#include "platform/input/Input.h"
#include "presentation/SoundNames.h"
#include "progression/Player.h"
#include "progression/WalletDataManager.h"
#include "world/LevelEnder.h"

namespace {

using engine::AudioPlay;

class ScriptedFightSoundsTest : public flowtest::GameFixture {
protected:
    // Holds the stick for `seconds`, then lets go.
    void Walk(float horizontal, float vertical, float seconds) {
        engine::Input::SetScriptedAxis(horizontal, vertical);
        Seconds(seconds);
        engine::Input::SetScriptedAxis(0.0f, 0.0f);
    }

    static bool ExitOpen() {
        const auto* ender = engine::FindObjectOfType<LevelEnder>();
        return ender && ender->Open();
    }

    static std::vector<AudioPlay> PlaysOf(const std::vector<std::string>& family) {
        std::vector<AudioPlay> plays;
        for (const AudioPlay& play : engine::AudioModule::Get().plays().Entries())
            if (std::find(family.begin(), family.end(), play.clip) != family.end()) plays.push_back(play);
        return plays;
    }

    // The most plays that fall within any one second.
    static int BusiestSecond(const std::vector<AudioPlay>& plays) {
        int most = 0;
        for (size_t first = 0; first < plays.size(); ++first) {
            size_t last = first;
            while (last < plays.size() && plays[last].time - plays[first].time < 1.0) ++last;
            most = std::max(most, static_cast<int>(last - first));
        }
        return most;
    }
};

// The fight of the combat script on the first level: a step aside, then the hero stands and
// shoots until every enemy is down, and the level gathers its pick-ups. What it sounds like is
// what the player hears.
TEST_F(ScriptedFightSoundsTest, AFightThrottlesImpactsRingsForCoinsAndCastsTheSpellOnce) {
    Boot("Level_1_1");
    // Volleys that land many spores at once, so that hits crowd together.
    for (const char* name : {"Fan of Spores", "Double Shot", "Quick Spores"})
        GameplayController::AddAbilityToPlayer(
            engine::Resources::Load<AbilityBase>(std::string("Abilities/") + name));
    const int coinsBefore = Hollowmere::Player::Wallet()->Coins();
    Walk(1, 0, 0.5f);
    Walk(0, 1, 0.6f);
    ASSERT_TRUE(FramesUntil([] { return LevelController::Enemies().empty(); }, 60 * 90))
        << "the hero standing still shoots every enemy down";
    ASSERT_TRUE(FramesUntil(&ScriptedFightSoundsTest::ExitOpen, 60 * 10));
    Seconds(2.0f);

    ASSERT_LT(engine::AudioModule::Get().plays().total(), engine::AudioPlayLog::kCapacity)
        << "every play of the fight is still in the log";
    for (const auto* family :
         {&SoundNames::BodyThumps(), &SoundNames::GrassImpacts(), &SoundNames::BodyFleshImpacts()}) {
        const auto plays = PlaysOf(*family);
        SCOPED_TRACE(family->front());
        EXPECT_LE(BusiestSecond(plays), 10) << "one impact of a family per 0.1 s at most";
        double closest = 1e9;
        for (size_t i = 1; i < plays.size(); ++i)
            closest = std::min(closest, plays[i].time - plays[i - 1].time);
        EXPECT_GE(closest, 0.1 - 1e-6) << "the closest two of " << plays.size();
    }
    EXPECT_FALSE(PlaysOf(SoundNames::BodyThumps()).empty() && PlaysOf(SoundNames::BodyFleshImpacts()).empty())
        << "hits on the enemies were heard";

    const int coinsGathered = Hollowmere::Player::Wallet()->Coins() - coinsBefore;
    EXPECT_GT(coinsGathered, 0);
    EXPECT_FALSE(PlaysOf(SoundNames::Coins()).empty()) << "coins ring as they reach the hero";

    const auto spells = PlaysOf({SoundNames::HealingMagicSpell});
    EXPECT_EQ(spells.size(), 1u);
}

}  // namespace
