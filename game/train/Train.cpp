/*
 * Registers the follower list and the sounds of a train with the type registry.
 */
#include "game/train/Train.h"

#include "platform/core/TypeRegistry.h"

RD_RECORD(Train) {
    type.field("splineController", &Train::splineController)
        .field("Engine", &Train::Engine)
        .field("Brakes", &Train::Brakes)
        .field("hornSFX", &Train::hornSFX);
}
