#pragma once

#include "platform/render/OverlayPainter.h"

#include <optional>
#include <vector>

namespace rd {

class Canvas;
class GameObject;

// One object of an interface as it lies on the screen this frame.
struct CanvasElement {
    GameObject* object = nullptr;
    Rect pixels;                // screen pixels from the top-left corner
    float scale = 1;            // screen pixels per canvas unit
    float opacity = 1;          // the canvas groups' alpha at and above it
    bool blocksRaycasts = true; // no canvas group at or above lets the pointer through
};

// Where the interface lies on a screen of a given size: the same answers for drawing, for the
// pointer and for scripts, with or without a window. A canvas keeps its reference height on the
// screen (its units scale with the screen's height) and its width follows the screen's shape.
// Each element sits in its parent by its RectTransform, or fills the parent without one.
class CanvasLayout {
public:
    // The active top-level canvases (nested ones are part of their parent's), in drawing order:
    // by sorting order, then scene order.
    static std::vector<Canvas*> canvases();
    // Every active element of those canvases, back to front: each before its children, children
    // in order. The canvas objects themselves cover the whole screen.
    static std::vector<CanvasElement> elements(int width, int height);
    // Where one object lies, whether it is active or not; nothing when it is not on a canvas.
    static std::optional<CanvasElement> locate(const GameObject& object, int width, int height);
    // The top-level canvas an object belongs to, or null.
    static Canvas* canvasOf(const GameObject& object);
    static float scaleOf(const Canvas& canvas, int height);
};

} // namespace rd
