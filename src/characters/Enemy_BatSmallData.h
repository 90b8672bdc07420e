/*
 * Gives the small bat its own type with Enemy_BatData's fields and defaults.
 */
#pragma once

#include "characters/Enemy_BatData.h"

class Enemy_BatSmallData : public Enemy_BatData {};
