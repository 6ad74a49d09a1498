#pragma once

#include "platform/ui/PointerEvent.h"

namespace rd {

// What a component offers to take the pointer. The pointer router hands each press to the
// nearest handler at or above the top-most interface element under the finger: down when it
// lands, drag while it moves, up when it lifts, and click when it lifts over the same handler.
// Down and click reach only a handler that accepts the pointer; up reaches the handler that got
// the down as long as it is switched on. The selected handler (the last one pressed) hears of
// being selected and deselected.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool acceptsPointer() const { return true; }
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onSelect() {}
    virtual void onDeselect() {}
};

} // namespace rd
