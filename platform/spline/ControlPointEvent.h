#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/spline/ControlPointReached.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace rd {

// The listeners of a follower's control points. A listener is a component's member function;
// subscribing the same one again keeps a single subscription, and a listener whose component has
// gone is dropped instead of called. Each call goes through the lifecycle's dispatch, so a
// listener that fails is one error line and the others still hear of the point.
class ControlPointEvent {
public:
    template <class C>
    requires std::is_base_of_v<Component, C>
    using Listener = void (C::*)(const ControlPointReached&);

    // The listener's class is taken from the owner, so a handler inherited from a base class
    // subscribes as it is.
    template <class C> void subscribe(C& owner, std::type_identity_t<Listener<C>> listener) {
        auto handler = std::make_shared<MemberHandler<C>>(listener);
        if (find(owner, *handler) == subscriptions_.end())
            subscriptions_.push_back({Ref<Component>(owner), handler});
    }
    // False when the listener was not subscribed.
    template <class C> bool unsubscribe(C& owner, std::type_identity_t<Listener<C>> listener) {
        const MemberHandler<C> handler(listener);
        const auto found = find(owner, handler);
        if (found == subscriptions_.end()) return false;
        subscriptions_.erase(found);
        return true;
    }

    // Listeners whose component is still there.
    std::size_t listenerCount() const;

    // Tells every listener subscribed when the call began, oldest first.
    void raise(const ControlPointReached& reached);

private:
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual bool sameAs(const Handler& other) const = 0;
        virtual void call(Component& owner, const ControlPointReached& reached) const = 0;
    };

    template <class C> class MemberHandler final : public Handler {
    public:
        explicit MemberHandler(Listener<C> listener) : listener_(listener) {}
        bool sameAs(const Handler& other) const override {
            const auto* same = dynamic_cast<const MemberHandler*>(&other);
            return same && same->listener_ == listener_;
        }
        void call(Component& owner, const ControlPointReached& reached) const override {
            (static_cast<C&>(owner).*listener_)(reached);
        }

    private:
        Listener<C> listener_;
    };

    struct Subscription {
        Ref<Component> owner;
        std::shared_ptr<const Handler> handler;
    };

    using Subscriptions = std::vector<Subscription>;
    Subscriptions::const_iterator find(const Component& owner, const Handler& handler) const;
    void dropGoneListeners();

    Subscriptions subscriptions_;
};

} // namespace rd
