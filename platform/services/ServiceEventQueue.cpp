/*
 * Holds posted callbacks in order and runs them batch by batch; the swap lets a handler post
 * without disturbing the loop.
 */
#include "platform/services/ServiceEventQueue.h"

#include <utility>

namespace rd {

void ServiceEventQueue::post(std::function<void()> delivery) {
    if (delivery) pending_.push_back(std::move(delivery));
}

void ServiceEventQueue::deliverPending() {
    std::vector<std::function<void()>> due;
    due.swap(pending_);
    for (const auto& delivery : due)
        delivery();
}

} // namespace rd
