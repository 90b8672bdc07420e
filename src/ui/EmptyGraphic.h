#pragma once

#include "platform/ui/Graphic.h"

// An invisible area that takes pointers (the joystick's area, click catchers).
class EmptyGraphic : public engine::Graphic {};
