#pragma once

#include <string>
#include <string_view>

namespace rd {

// What the services need of the game's persistent key-value store: text by key, empty when the
// key was never written.
class StringStore {
public:
    virtual ~StringStore() = default;
    virtual std::string readString(std::string_view key) const = 0;
    virtual void writeString(std::string_view key, std::string_view value) = 0;
};

} // namespace rd
