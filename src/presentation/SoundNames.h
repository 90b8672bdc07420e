#pragma once

#include <string>
#include <vector>

// The clips the game plays by name (under "Audio/Sounds/"), and the families that one of is
// picked from at random.
struct SoundNames {
    static constexpr const char* ButtonMain = "ButtonMain";
    static constexpr const char* HealingMagicSpell = "healing_magic_spell_03";
    static constexpr const char* NewAbilityAvailable = "magic_light_bubble_04";
    static constexpr const char* AbilityPicked = "magic_light_bubble_05";
    static constexpr const char* SuperModeStarted = "magic_flame_of_light_02";

    static const std::vector<std::string>& Coins();             // coin_bag_ring_gemstone_item_01..04
    static const std::vector<std::string>& BodyThumps();        // bullet_impact_body_thump_01..08
    static const std::vector<std::string>& GrassImpacts();      // bullet_impact_grass_01..06
    static const std::vector<std::string>& BodyFleshImpacts();  // bullet_impact_body_flesh_01..04

    // "<prefix>01" ... for `count` variants.
    static std::vector<std::string> Family(const std::string& prefix, int count);
};
