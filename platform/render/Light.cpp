#include "platform/render/Light.h"

#include "platform/core/EnabledList.h"
#include "platform/core/TypeRegistry.h"

namespace rd {

RD_COMPONENT(Light) {
    type.field("color", &Light::color).field("intensity", &Light::intensity);
}

} // namespace rd
