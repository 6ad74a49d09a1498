#pragma once

namespace rd {

class GameObject;
class OverlayPainter;
struct Rect;

// Paints every active canvas of the scene on top of the 3D view: each element laid out by its
// RectTransform inside its parent, in child order, labels with the game's font.
class CanvasDrawer {
public:
    static void draw(OverlayPainter& painter, int width, int height);

private:
    static void drawTree(OverlayPainter& painter, GameObject& object, const Rect& parentPixels, float scale);
};

} // namespace rd
