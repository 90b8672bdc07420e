#include "world/LevelGround.h"

#include "platform/physics/BoxCollider.h"

engine::BoxCollider* LevelGround::BoxCollider() {
    if (!_boxCollider) _boxCollider = GetComponent<engine::BoxCollider>();
    return _boxCollider.get();
}

HM_REGISTER(LevelGround);
