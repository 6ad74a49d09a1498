/*
 * Reads the pointer once a frame and, while button 0 is held, sends its movement to the
 * subscribers of a static event. Handlers are kept with an id, which is the only means of removing
 * them.
 */
#include "game/train/InputManager.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

#include <algorithm>

InputManager::MouseMovedEvent InputManager::MouseMoved;

RD_COMPONENT(InputManager) {
    type.field("_xMovement", &InputManager::_xMovement).field("_yMovement", &InputManager::_yMovement);
}

std::uint64_t InputManager::MouseMovedEvent::subscribe(Handler handler) {
    const std::uint64_t id = nextId++;
    handlers.emplace_back(id, std::move(handler));
    return id;
}

void InputManager::MouseMovedEvent::unsubscribe(std::uint64_t id) {
    // An id that is not in the list removes nothing, so a repeated call has no effect.
    std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
}

void InputManager::OnMouseMoved(float xmovement, float ymovement) {
    if (MouseMoved.handlers.empty()) return;
    // A copy: a handler may unsubscribe while the event goes round.
    const auto handlers = MouseMoved.handlers;
    // Because the copy is walked, a handler removed during the round is still called in it, and
    // one added waits for the next.
    for (const auto& [id, handler] : handlers)
        handler(xmovement, ymovement);
}

void InputManager::InvokeActionOnInput() {
    if (!rd::Input::getMouseButton(0)) return;
    _xMovement = rd::Input::getAxis("Mouse X");
    _yMovement = rd::Input::getAxis("Mouse Y");
    OnMouseMoved(_xMovement, _yMovement);
}

void InputManager::update() {
    InvokeActionOnInput();
}
