#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rd {

// The listeners that code attaches to a widget's event (a click, a new value). Widgets call
// them in the order they were added, after the scene's bindings, each guarded so that a
// failing listener is one error line and the others still run.
template <class... Args> class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId addListener(Handler handler) {
        listeners_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void removeListener(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // The handlers as they are now: a listener added or removed while they run counts from the
    // next event on.
    std::vector<Handler> handlers() const {
        std::vector<Handler> copy;
        for (const auto& [id, handler] : listeners_)
            copy.push_back(handler);
        return copy;
    }

private:
    std::vector<std::pair<ListenerId, Handler>> listeners_;
    ListenerId lastId_ = 0;
};

} // namespace rd
