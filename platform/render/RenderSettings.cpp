/*
 * Registers the component's look values by name and keeps the component in the shared list of
 * enabled RenderSettings from onEnable to onDisable.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/EnabledList.h"
#include "platform/core/TypeRegistry.h"

namespace rd {

RD_COMPONENT(RenderSettings) {
    // The string is separate from the member's C++ name, so renaming a member leaves the
    // registered name as it was.
    type.field("ambientSky", &RenderSettings::ambientSky)
        .field("ambientGround", &RenderSettings::ambientGround)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .field("skyZenith", &RenderSettings::skyZenith)
        .field("skyHorizon", &RenderSettings::skyHorizon)
        .field("skyGround", &RenderSettings::skyGround);
}

void RenderSettings::onEnable() {
    EnabledList<RenderSettings>::add(*this);
}
void RenderSettings::onDisable() {
    EnabledList<RenderSettings>::remove(*this);
}

} // namespace rd
