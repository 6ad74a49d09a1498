/*
 * Registers the list of a train set's objects as a field.
 */
#include "game/run/TrainObjects.h"

#include "platform/core/TypeRegistry.h"

RD_RECORD(TrainObjects) {
    type.field("trainObjs", &TrainObjects::trainObjs);
}
