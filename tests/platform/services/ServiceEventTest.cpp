#include "platform/services/ServiceEvent.h"

#include "platform/services/ServiceEventQueue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rd;

TEST(ServiceEvent, HandlersHearInSubscriptionOrderUntilUnsubscribed) {
    ServiceEvent<int> event;
    std::vector<std::string> heard;
    const auto first = event.subscribe([&](int day) { heard.push_back("first " + std::to_string(day)); });
    event.subscribe([&](int day) { heard.push_back("second " + std::to_string(day)); });
    event.deliver(3);
    EXPECT_TRUE(event.unsubscribe(first));
    EXPECT_FALSE(event.unsubscribe(first));
    event.deliver(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 3", "second 3", "second 4"}));
}

TEST(ServiceEvent, ChangesDuringADeliveryTakeEffectSafely) {
    ServiceEvent<> event;
    std::vector<std::string> heard;
    SubscriptionId self = 0;
    SubscriptionId later = 0;
    self = event.subscribe([&] {
        heard.push_back("self");
        event.unsubscribe(self); // the handler running now goes away
        event.unsubscribe(later);
        event.subscribe([&] { heard.push_back("added"); });
    });
    later = event.subscribe([&] { heard.push_back("later"); });
    event.deliver();
    EXPECT_EQ(heard, (std::vector<std::string>{"self"}));
    event.deliver();
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "added"}));
}

TEST(ServiceEvent, AnEmptyHandlerIsNotSubscribed) {
    ServiceEvent<> event;
    EXPECT_EQ(event.subscribe({}), 0u);
    EXPECT_EQ(event.subscriberCount(), 0u);
    event.deliver();
}

TEST(ServiceEventQueue, DeliveriesPostedWhileDeliveringWaitForTheNextRound) {
    ServiceEventQueue queue;
    int retries = 0;
    std::function<void()> retry = [&] {
        ++retries;
        queue.post(retry);
    };
    queue.post(retry);
    queue.deliverPending();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(queue.pendingCount(), 1u);
    queue.deliverPending();
    EXPECT_EQ(retries, 2);
}
