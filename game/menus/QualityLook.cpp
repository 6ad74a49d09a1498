/*
 * Applies the level chosen in the scene data each time the component is enabled, so switching its
 * object on changes the quality.
 */
#include "game/menus/QualityLook.h"

#include "platform/core/TypeRegistry.h"

// Scene data names the levels.
[[maybe_unused]] static const bool registeredLevels =
    rd::TypeRegistry::registerEnum<rd::RenderQuality::Level>("QualityLevel", {"Low", "High"});

RD_COMPONENT(QualityLook) {
    type.field("level", &QualityLook::level);
}

void QualityLook::onEnable() {
    rd::RenderQuality::set(rd::RenderQuality::forLevel(level));
}
