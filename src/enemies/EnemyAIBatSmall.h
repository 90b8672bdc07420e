#pragma once

#include "enemies/EnemyAIBat.h"

// The bat that comes out of a splitting bat.
class EnemyAIBatSmall : public EnemyAIBat {};
