/*
 * Fetches the owner's AI component once and reuses it for later calls.
 */
#include "enemies/EnemyAIAction.h"

EnemyAIActionsBase* EnemyAIAction::EnemyAI() {
    if (!_enemyAIAiBase) _enemyAIAiBase = GetComponent<EnemyAIActionsBase>();
    return _enemyAIAiBase.get();
}

HM_REGISTER_DERIVED(EnemyAIAction, engine::Action);
