/*
 * Registers the component type, with no fields or operations.
 */
#include "game/services/AdTest.h"

#include "platform/core/TypeRegistry.h"

RD_COMPONENT(AdTest) {}
