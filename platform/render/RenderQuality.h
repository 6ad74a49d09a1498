#pragma once

namespace rd {

// How much the renderer draws, for the whole run rather than one scene: the quality choice of
// the settings panel sets it, and it lasts until the game ends (it is never stored). The
// renderer reads it every frame, so a change shows in the next frame.
struct RenderQuality {
    enum class Level { Low, High };

    Level level = Level::High;
    // The 3D view is drawn at this fraction of the window's size and scaled up; the
    // interface is always drawn at full size, so text stays sharp.
    float renderScale = 1.0f;
    // Multisampling of the 3D view; 0 is off.
    int multisamples = 0;
    // Scenery that is only decoration (trees, rocks, far buildings) is left out beyond this
    // distance from the camera, in metres.
    float sceneryDistance = 1000.0f;

    // The settings of a level of quality on this machine: a software renderer gets less.
    static RenderQuality forLevel(Level level);
    // Told by the renderer once it knows what draws (false until then, and when headless).
    static void setSoftwareRenderer(bool software);
    static bool softwareRenderer();

    static const RenderQuality& current();
    static void set(const RenderQuality& quality);
};

} // namespace rd
