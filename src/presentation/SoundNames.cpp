/*
 * Builds each family's numbered clip names on first use and returns the same list by reference
 * from then on, so callers can hold it without copying.
 */
#include "presentation/SoundNames.h"

#include <fmt/format.h>

const std::vector<std::string>& SoundNames::Coins() {
    // The count must match the clips that exist, since a picked name without a clip plays nothing.
    static const std::vector<std::string> names = Family("coin_bag_ring_gemstone_item_", 4);
    return names;
}

const std::vector<std::string>& SoundNames::BodyThumps() {
    static const std::vector<std::string> names = Family("bullet_impact_body_thump_", 8);
    return names;
}

const std::vector<std::string>& SoundNames::GrassImpacts() {
    static const std::vector<std::string> names = Family("bullet_impact_grass_", 6);
    return names;
}

const std::vector<std::string>& SoundNames::BodyFleshImpacts() {
    static const std::vector<std::string> names = Family("bullet_impact_body_flesh_", 4);
    return names;
}

std::vector<std::string> SoundNames::Family(const std::string& prefix, int count) {
    std::vector<std::string> names;
    // Numbers start at 1 and are padded to two digits, so 3 becomes "03"; a count of zero gives an
    // empty list.
    for (int i = 1; i <= count; ++i) names.push_back(fmt::format("{}{:02}", prefix, i));
    return names;
}
