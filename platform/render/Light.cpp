/*
 * Registers a light's colour and intensity as fields and lists the light among the enabled ones
 * while enabled.
 */
#include "platform/render/Light.h"

#include "platform/core/EnabledList.h"
#include "platform/core/TypeRegistry.h"

namespace rd {

RD_COMPONENT(Light) {
    type.field("color", &Light::color).field("intensity", &Light::intensity);
}

void Light::onEnable() {
    EnabledList<Light>::add(*this);
}
void Light::onDisable() {
    EnabledList<Light>::remove(*this);
}

} // namespace rd
