#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rd {

// Names one handler's place on one event, so that a component can stop listening when it is
// switched off. 0 is never handed out.
using SubscriptionId = std::uint64_t;

// An announcement of an outside service (an ad was shown, a prize was claimed). Components listen
// by subscribing a handler; the service delivers from its update() on the main thread only, never
// from inside one of its own operations, so a handler may call the service back freely.
template <typename... Args> class ServiceEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    // An empty handler is not subscribed and gets 0.
    SubscriptionId subscribe(Handler handler) {
        if (!handler) return 0;
        const SubscriptionId id = nextId_++;
        subscribers_.push_back({id, std::move(handler)});
        return id;
    }

    // False when the id is not (or no longer) subscribed.
    bool unsubscribe(SubscriptionId id) {
        const auto found = findSubscriber(id);
        if (found == subscribers_.end()) return false;
        subscribers_.erase(found);
        return true;
    }

    std::size_t subscriberCount() const { return subscribers_.size(); }

    // Calls the handlers that were subscribed when the delivery began, oldest first. A handler
    // removed by an earlier one during the same delivery is skipped; one added during it hears
    // the next delivery only.
    void deliver(const Args&... args) {
        for (const SubscriptionId id : subscribedIds()) {
            const auto found = findSubscriber(id);
            if (found == subscribers_.end()) continue;
            // A copy, because the handler may unsubscribe itself while it runs.
            const Handler handler = found->handler;
            handler(args...);
        }
    }

private:
    struct Subscriber {
        SubscriptionId id;
        Handler handler;
    };

    std::vector<SubscriptionId> subscribedIds() const {
        std::vector<SubscriptionId> ids;
        ids.reserve(subscribers_.size());
        for (const auto& subscriber : subscribers_)
            ids.push_back(subscriber.id);
        return ids;
    }

    typename std::vector<Subscriber>::iterator findSubscriber(SubscriptionId id) {
        return std::find_if(subscribers_.begin(), subscribers_.end(),
                            [id](const Subscriber& s) { return s.id == id; });
    }

    std::vector<Subscriber> subscribers_;
    SubscriptionId nextId_ = 1;
};

} // namespace rd
