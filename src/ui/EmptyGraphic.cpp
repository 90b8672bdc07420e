/*
 * Registers EmptyGraphic as a kind of Graphic in the type registry.
 */
#include "ui/EmptyGraphic.h"

#include "platform/assets/TypeRegistry.h"

HM_REGISTER_DERIVED(EmptyGraphic, engine::Graphic);
