#include "characters/Enemy.h"

#include "characters/EnemyCharacterData.h"
#include "platform/core/TypeNames.h"

EnemyCharacterData* Enemy::GetEnemyCharacterData() {
    return dynamic_cast<EnemyCharacterData*>(CharacterDataInstance());
}

std::string Enemy::Kind() {
    CharacterData* data = CharacterDataInstance();
    if (!data) return "Enemy";
    std::string kind = engine::TypeNames::Of(typeid(*data));
    for (const char* prefix : {"EnemyAI", "Enemy_"}) {
        const std::string p(prefix);
        if (kind.rfind(p, 0) == 0) kind.erase(0, p.size());
    }
    const std::string suffix = "Data";
    if (kind.size() > suffix.size() && kind.compare(kind.size() - suffix.size(), suffix.size(), suffix) == 0)
        kind.erase(kind.size() - suffix.size());
    return kind;
}

void Enemy::DescribeFields(engine::FieldTable<Enemy>& f) {
    f.Field("_experienceReward", &Enemy::_experienceReward)
        .Field("_chargeReward", &Enemy::_chargeReward)
        .Field("_coinsReward", &Enemy::_coinsReward)
        .Field("_recoveryHealthPart", &Enemy::_recoveryHealthPart);
}
#include "platform/assets/TypeRegistry.h"

HM_REGISTER_DERIVED(Enemy, Character);
