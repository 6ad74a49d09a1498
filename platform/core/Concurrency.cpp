#include "platform/core/Concurrency.h"

#include <atomic>

namespace rd {
namespace {

// The build says whether the platform has threads at all (the browser build has none).
std::atomic<bool> allowed{RAILDRIVE_THREADS != 0};

} // namespace

bool Concurrency::threadsAllowed() {
    return allowed.load();
}

void Concurrency::setThreadsAllowed(bool threads) {
    allowed.store(threads);
}

} // namespace rd
