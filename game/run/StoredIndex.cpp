/*
 * Checks a stored index against the size of the list it selects from.
 */
#include "game/run/StoredIndex.h"

#include "platform/core/Component.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

int StoredIndex::within(int value, std::size_t count, std::string_view key, const rd::Component& reader,
                        std::string_view list) {
    if (value >= 0 && static_cast<std::size_t>(value) < count) return value;
    rd::Log::error(rd::format("{}: \"{}\" holds {}, outside the {} entries of {}; entry 0 is used instead",
                              reader.describe(), key, value, count, list));
    // An empty list also gives 0, which is no valid index there, so callers need at least one
    // entry.
    return 0;
}
