#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace rd {

// Deliveries that a service's operations have caused and that wait for the service's next
// update() on the main thread. Keeping them here is what stops a handler from running inside
// the call that caused it.
class ServiceEventQueue {
public:
    void post(std::function<void()> delivery);

    // Runs the deliveries posted before this call, oldest first. Those that a handler posts
    // meanwhile wait for the next call, so a handler that answers a failure by retrying cannot
    // keep one frame busy forever.
    void deliverPending();

    std::size_t pendingCount() const { return pending_.size(); }

private:
    std::vector<std::function<void()>> pending_;
};

} // namespace rd
