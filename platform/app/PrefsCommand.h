#pragma once

#include <ostream>
#include <string>

namespace rd {

// `raildrive prefs` prints the whole store as one JSON object from key to value;
// `raildrive prefs set KEY int|float|string VALUE` writes one value and returns once it is
// committed. A value that does not fit its kind is refused (status 2) and the store keeps
// what it had.
class PrefsCommand {
public:
    static int show(const std::string& dataDir, std::ostream& out);
    static int set(const std::string& dataDir, const std::string& key, const std::string& kind,
                   const std::string& value, std::ostream& err);
};

} // namespace rd
