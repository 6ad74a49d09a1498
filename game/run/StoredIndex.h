#pragma once

#include <cstddef>
#include <string_view>

namespace rd {
class Component;
}

// An index that the game reads back from the player's store (the mode, the level, the train).
// The store is a file on the player's disk and may hold anything, so an index outside the list
// that it selects falls back to entry 0, with one error line naming the key and the value,
// instead of taking the game down.
class StoredIndex {
public:
    // `value` when the list has an entry there, else 0. `list` names the list in the message.
    static int within(int value, std::size_t count, std::string_view key, const rd::Component& reader,
                      std::string_view list);
};
