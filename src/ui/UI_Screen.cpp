/*
 * Registers the base screen class, whose methods are inline in the header.
 */
#include "ui/UI_Screen.h"

HM_REGISTER(UI_Screen);
