/*
 * A component that notes its lifecycle calls, so that tests can check their order across objects.
 * Entries from different probes interleave in the order they happen, and callsOf picks out those
 * of one label.
 */
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

// Records every lifecycle call it gets, as "label.call", into one shared journal.
class LifecycleProbe : public rd::Component {
public:
    std::string label;
    rd::Ref<LifecycleProbe> peer;
    bool keep = false;
    int calls = 0;

    // Returned by reference, so a test can clear what earlier ones left.
    static std::vector<std::string>& journal();
    static std::vector<std::string> callsOf(const std::string& label);

    void awake() override;
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void Ping() {
        note("Ping");
        ++calls;
    }

private:
    void note(const char* call) { journal().push_back(label + "." + call); }
};
