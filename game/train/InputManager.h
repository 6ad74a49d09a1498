#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

// Picks up a finger's (the mouse's) drag once per frame and passes it on as MouseMoved.
class InputManager : public rd::Component {
public:
    using Handler = std::function<void(float xMovement, float yMovement)>;

    float _xMovement = 0;
    float _yMovement = 0;

    // The drag event outlives scene loads: handlers stay until they are removed.
    struct MouseMovedEvent {
        std::uint64_t subscribe(Handler handler);
        void unsubscribe(std::uint64_t id);
        std::size_t handlerCount() const { return handlers.size(); }
        std::vector<std::pair<std::uint64_t, Handler>> handlers;
        std::uint64_t nextId = 1;
    };
    static MouseMovedEvent MouseMoved;

    static void OnMouseMoved(float xmovement, float ymovement);
    void InvokeActionOnInput();

    void update() override;
};
