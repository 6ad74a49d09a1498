/*
 * Registers the probe's fields and its Ping operation by name, and keeps the journal that its
 * lifecycle calls are written to.
 */
#include "support/LifecycleProbe.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneManager.h"

RD_COMPONENT(LifecycleProbe) {
    type.field("label", &LifecycleProbe::label)
        .field("peer", &LifecycleProbe::peer)
        .field("keep", &LifecycleProbe::keep)
        .field("calls", &LifecycleProbe::calls)
        .operation("Ping", &LifecycleProbe::Ping);
}

std::vector<std::string>& LifecycleProbe::journal() {
    static std::vector<std::string> j;
    return j;
}

std::vector<std::string> LifecycleProbe::callsOf(const std::string& label) {
    std::vector<std::string> out;
    // The dot belongs to the prefix, so label "a" picks "a.start", returned as "start", but not
    // "ab.start".
    for (const auto& e : journal())
        if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
    return out;
}

void LifecycleProbe::awake() {
    note("awake");
    if (keep) rd::SceneManager::keepAcrossLoads(gameObject());
}
