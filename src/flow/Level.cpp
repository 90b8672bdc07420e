/*
 * Registers the Level type, whose fields DescribeFields lists, for serialization.
 */
#include "flow/Level.h"

HM_REGISTER(Level);
