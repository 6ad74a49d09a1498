/*
 * Registers the component without fields and gives it an empty trigger handler.
 */
#include "game/run/TurnTutorial.h"

#include "platform/core/TypeRegistry.h"

RD_COMPONENT(TurnTutorial) {}

void TurnTutorial::onTriggerEnter(rd::Collider&) {}
