#pragma once

#include "characters/Character.h"

class Enemy : public Character {};
