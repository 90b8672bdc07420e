#pragma once

#include "characters/Character.h"

class PlayerCharacter : public Character {};
