#pragma once

#include "platform/ui/CanvasLayout.h"

namespace rd {

class Button;
class InputField;
class OverlayPainter;
class Slider;
class Toggle;

// The built-in looks of the widgets, in the game's palette, for the parts that the scene gives
// no pictures of their own: a raised rounded button, a slider's track, fill and knob, a sliding
// switch, and a text field's box; and the text, placeholder and caret of every text field.
// Each takes the widget's tint.
class WidgetPainter {
public:
    static void button(OverlayPainter& painter, const Button& button, const CanvasElement& at);
    static void slider(OverlayPainter& painter, const Slider& slider, const CanvasElement& at);
    static void toggle(OverlayPainter& painter, const Toggle& toggle, const CanvasElement& at);
    static void inputField(OverlayPainter& painter, const InputField& field, const CanvasElement& at);
};

} // namespace rd
