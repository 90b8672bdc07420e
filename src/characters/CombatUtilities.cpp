/*
 * Ranks the level's enemies by distance from a point, measuring each once and returning only the
 * sorted pointers.
 */
#include "characters/CombatUtilities.h"

#include <algorithm>

#include "characters/Enemy.h"
#include "flow/LevelController.h"

std::vector<Enemy*> CombatUtilities::GetClosestEnemies(const engine::Vector3& point) {
    struct Entry {
        Enemy* enemy;
        float distance;
    };
    std::vector<Entry> entries;
    for (const auto& reference : LevelController::Enemies()) {
        if (Enemy* enemy = reference.get())
            entries.push_back({enemy, engine::Vec3::Distance(point, enemy->transform()->position())});
    }
    // Sorting stored distances avoids recomputing them in each comparison; stability matters for
    // ties, as an unstable sort could swap equally distant enemies between calls.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.distance < b.distance; });
    std::vector<Enemy*> ordered;
    ordered.reserve(entries.size());
    for (const Entry& entry : entries) ordered.push_back(entry.enemy);
    return ordered;
}
