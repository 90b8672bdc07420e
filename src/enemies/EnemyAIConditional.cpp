/*
 * Finds the owner's AI component on first use and keeps it for later calls.
 */
#include "enemies/EnemyAIConditional.h"

EnemyAIActionsBase* EnemyAIConditional::EnemyAI() {
    if (!_enemyAIAiBase) _enemyAIAiBase = GetComponent<EnemyAIActionsBase>();
    return _enemyAIAiBase.get();
}

HM_REGISTER_DERIVED(EnemyAIConditional, engine::Conditional);
