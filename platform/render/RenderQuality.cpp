/*
 * Holds the run's one quality setting and the software-renderer flag, and works out a level's
 * values from that flag. setSoftwareRenderer changes only the flag, so the settings in force stay
 * until a new forLevel result is passed to set.
 */
#include "platform/render/RenderQuality.h"

namespace rd {

namespace {
RenderQuality& currentQuality() {
    static RenderQuality quality;
    return quality;
}
bool& drawnBySoftware() {
    static bool software = false;
    return software;
}
} // namespace

RenderQuality RenderQuality::forLevel(Level level) {
    const bool software = softwareRenderer();
    RenderQuality quality;
    quality.level = level;
    if (level == Level::High) {
        quality.renderScale = 1.0f;
        quality.multisamples = software ? 0 : 4;
        quality.sceneryDistance = 1000.0f;
    } else {
        // A window 1920 pixels wide is drawn 1152 wide in software, otherwise 1440.
        quality.renderScale = software ? 0.6f : 0.75f;
        quality.multisamples = 0;
        quality.sceneryDistance = 250.0f;
    }
    return quality;
}

void RenderQuality::setSoftwareRenderer(bool software) {
    drawnBySoftware() = software;
}

bool RenderQuality::softwareRenderer() {
    return drawnBySoftware();
}

const RenderQuality& RenderQuality::current() {
    return currentQuality();
}

void RenderQuality::set(const RenderQuality& quality) {
    currentQuality() = quality;
}

} // namespace rd
