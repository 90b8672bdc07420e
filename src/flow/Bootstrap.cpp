/*
 * Leaves the first scene for build index 1 as soon as it starts.
 */
#include "flow/Bootstrap.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/scene/SceneManager.h"

void Bootstrap::Start() {
    engine::SceneManager::LoadScene(1);
}

HM_REGISTER(Bootstrap);
