#pragma once

#include "characters/EnemyCharacterData.h"

// Its own type so that the kind's asset is told apart; no fields of its own.
class Enemy_SkeletonArcherData : public EnemyCharacterData {};
